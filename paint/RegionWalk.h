#pragma once

#include <cstddef>
#include <vector>

// The painter's region walk: breadth first from a start pixel over a width × height grid, the neighbours of a
// pixel taken in the order (x, y − 1), (x + 1, y), (x − 1, y), (x, y + 1). A neighbour that `passes` is queued
// and handed to `reach` at once, which must make it fail `passes` from then on (by painting or marking it), so
// each pixel is queued at most once. The start pixel is only reached as a neighbour's neighbour. The queue keeps
// its memory between walks, so a walk allocates nothing once the first has run.
class RegionWalk
{
public:
    template <typename Passes, typename Reach>
    void Run(int width, int height, int x, int y, Passes&& passes, Reach&& reach)
    {
        if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height)
            return;
        const auto w = static_cast<std::size_t>(width);
        const auto h = static_cast<std::size_t>(height);
        _queue.clear();
        _queue.push_back(static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w);
        const auto visit = [&](std::size_t index)
        {
            if (passes(index))
            {
                _queue.push_back(index);
                reach(index);
            }
        };
        for (std::size_t head = 0; head < _queue.size(); ++head)
        {
            const std::size_t p = _queue[head];
            const std::size_t a = p % w;
            const std::size_t b = p / w;
            if (b > 0)
                visit(p - w);
            if (a + 1 < w)
                visit(p + 1);
            if (a > 0)
                visit(p - 1);
            if (b + 1 < h)
                visit(p + w);
        }
    }

private:
    std::vector<std::size_t> _queue;
};
