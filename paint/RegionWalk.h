#pragma once

#include <cstddef>
#include <vector>

// The painter's region walk over a width × height grid: the 4-connected region of pixels that `passes` around a
// start pixel, each handed once to `reach`, which must make it fail `passes` from then on (by painting or marking
// it). The start pixel is only reached through a neighbour: a start with no passing neighbour is left alone, and
// a start that fails itself still has each passing neighbour's region walked. The region is taken a row span at
// a time, each span looking on into the next row and back only where it reaches past the span that found it.
// The span stack keeps its memory between walks, so a walk allocates nothing once the first has run.
class RegionWalk
{
public:
    template <typename Passes, typename Reach>
    void Run(int width, int height, int x, int y, Passes&& passes, Reach&& reach)
    {
        if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height)
            return;
        const auto w = static_cast<std::size_t>(width);
        const auto p = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w;
        if (y > 0 && passes(p - w))
            Walk(width, height, x, y - 1, passes, reach);
        if (x + 1 < width && passes(p + 1))
            Walk(width, height, x + 1, y, passes, reach);
        if (x > 0 && passes(p - 1))
            Walk(width, height, x - 1, y, passes, reach);
        if (y + 1 < height && passes(p + w))
            Walk(width, height, x, y + 1, passes, reach);
    }

private:
    // Pixels [left, right] of row `y` may continue the region found on row y - dy.
    struct Span
    {
        int y;
        int left;
        int right;
        int dy;
    };

    // Reaches the run of passing pixels through column x of row `row`, and returns its ends.
    template <typename Passes, typename Reach>
    static void Extend(std::size_t row, int width, int x, int& left, int& right, Passes& passes, Reach& reach)
    {
        reach(row + static_cast<std::size_t>(x));
        left = x;
        while (left > 0 && passes(row + static_cast<std::size_t>(left - 1)))
            reach(row + static_cast<std::size_t>(--left));
        right = x;
        while (right + 1 < width && passes(row + static_cast<std::size_t>(right + 1)))
            reach(row + static_cast<std::size_t>(++right));
    }

    void Push(int height, int y, int left, int right, int dy)
    {
        if (y >= 0 && y < height && left <= right)
            _spans.push_back({y, left, right, dy});
    }

    template <typename Passes, typename Reach>
    void Walk(int width, int height, int x, int y, Passes& passes, Reach& reach)
    {
        const auto w = static_cast<std::size_t>(width);
        int left = 0;
        int right = 0;
        Extend(static_cast<std::size_t>(y) * w, width, x, left, right, passes, reach);
        _spans.clear();
        Push(height, y - 1, left, right, -1);
        Push(height, y + 1, left, right, 1);
        while (!_spans.empty())
        {
            const Span s = _spans.back();
            _spans.pop_back();
            const std::size_t row = static_cast<std::size_t>(s.y) * w;
            for (int at = s.left; at <= s.right; ++at)
            {
                if (!passes(row + static_cast<std::size_t>(at)))
                    continue;
                Extend(row, width, at, left, right, passes, reach);
                Push(height, s.y + s.dy, left, right, s.dy);
                // The row behind was walked under [s.left, s.right] only.
                Push(height, s.y - s.dy, left, s.left - 1, -s.dy);
                Push(height, s.y - s.dy, s.right + 1, right, -s.dy);
                at = right + 1;
            }
        }
    }

    std::vector<Span> _spans;
};
