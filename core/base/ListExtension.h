#pragma once

#include "engine/runtime/Random.h"

#include <utility>
#include <vector>

// List shuffling and swapping, drawing from the shared random source.
class ListExtension
{
public:
    // count <= 0: every element leaves its place (a random cyclic permutation); count > 0: that many swaps of two
    // independently drawn indices.
    template <typename T>
    static void Shuffle(std::vector<T>& list, int count)
    {
        const int size = static_cast<int>(list.size());
        if (count <= 0)
        {
            for (int i = size - 1; i >= 1; --i)
                Swap(list, i, engine::Random::Range(0, i));
            return;
        }
        if (size == 0)
            return;
        for (int n = 0; n < count; ++n)
        {
            const int a = engine::Random::Range(0, size);
            const int b = engine::Random::Range(0, size);
            Swap(list, a, b);
        }
    }

    // Indices at or past the end change nothing.
    template <typename T>
    static void Swap(std::vector<T>& list, int index1, int index2)
    {
        const int size = static_cast<int>(list.size());
        if (index1 < 0 || index2 < 0 || index1 >= size || index2 >= size)
            return;
        std::swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
    }
};
