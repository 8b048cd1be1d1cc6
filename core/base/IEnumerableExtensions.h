#pragma once

#include <algorithm>
#include <iterator>

// The first element whose key is the smallest (or largest) of the sequence. The sequence must not be empty.
class IEnumerableExtensions
{
public:
    template <typename Range, typename Selector>
    static auto FindMin(const Range& sequence, Selector selector) -> decltype(*std::begin(sequence))
    {
        return Find(sequence, selector, [](const auto& a, const auto& b) { return a < b; });
    }

    template <typename Range, typename Selector>
    static auto FindMax(const Range& sequence, Selector selector) -> decltype(*std::begin(sequence))
    {
        return Find(sequence, selector, [](const auto& a, const auto& b) { return b < a; });
    }

private:
    template <typename Range, typename Selector, typename Better>
    static auto Find(const Range& sequence, Selector selector, Better better) -> decltype(*std::begin(sequence))
    {
        // One pass for the extreme key, then the first element that has it: the earliest of equals wins.
        auto it = std::begin(sequence);
        auto extreme = selector(*it);
        for (auto scan = std::next(it); scan != std::end(sequence); ++scan)
            if (better(selector(*scan), extreme))
                extreme = selector(*scan);
        for (; it != std::end(sequence); ++it)
            if (selector(*it) == extreme)
                return *it;
        return *std::begin(sequence);
    }
};
