#include "paint/RegionFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A small picture drawn in letters, row 0 at the bottom (the last string): . white, # opaque black, r the paint
// colour, g light grey 127, h grey 126, w white less one (254), o transparent black, b blue, G green.
struct Grid
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> mask;
    std::vector<std::uint8_t> lock;

    static constexpr Color32 RED{230, 20, 40, 255};

    static Color32 Of(char c)
    {
        switch (c)
        {
        case '#':
            return {0, 0, 0, 255};
        case 'r':
            return RED;
        case 'g':
            return {127, 127, 127, 255};
        case 'h':
            return {126, 126, 126, 255};
        case 'w':
            return {254, 255, 255, 255};
        case 'o':
            return {0, 0, 0, 0};
        case 'b':
            return {20, 40, 220, 255};
        case 'G':
            return {30, 200, 60, 255};
        default:
            return {255, 255, 255, 255};
        }
    }

    static std::vector<std::uint8_t> Bytes(const std::vector<std::string>& rows)
    {
        std::vector<std::uint8_t> out;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            for (char c : *row)
            {
                const Color32 k = Of(c);
                out.insert(out.end(), {k.r, k.g, k.b, k.a});
            }
        return out;
    }

    explicit Grid(const std::vector<std::string>& rows)
        : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())), pixels(Bytes(rows))
    {
    }

    RegionFill::Target Target(bool canDrawOnBlack = true)
    {
        return {pixels, mask, lock, width, height, RED, 128, canDrawOnBlack};
    }

    // The picture back in letters, '?' for a colour without one.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const std::uint8_t* p = pixels.data() + (x + y * width) * 4;
                char letter = '?';
                for (char c : std::string(".#rghwobG"))
                    if (Of(c) == Color32(p[0], p[1], p[2], p[3]))
                        letter = c;
                rows[static_cast<std::size_t>(height - 1 - y)] += letter;
            }
        return rows;
    }

    std::vector<std::string> Locked() const
    {
        std::vector<std::string> rows(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                rows[static_cast<std::size_t>(height - 1 - y)] +=
                    lock.empty() ? '-' : (lock[(x + y * width) * 4] == 1 ? 'L' : '.');
        return rows;
    }
};
} // namespace

TEST(RegionFill, ExactFillPaintsTheConnectedRegionAndStopsAtOtherColours)
{
    Grid g({"...#....", //
            "...#.w..", //
            "...#....", //
            "........"});
    RegionFill fill;
    fill.FloodFill(g.Target(), 1, 2);
    // The region joins under the line; the pixel one unit off white stays.
    EXPECT_EQ(g.Rows(), (std::vector<std::string>{"rrr#rrrr", "rrr#rwrr", "rrr#rrrr", "rrrrrrrr"}));
    EXPECT_TRUE(g.lock.empty()); // the exact fill needs no visited set
}

TEST(RegionFill, ToleranceAcceptsGreysWithinTheThresholdAndStopsAtBlackLines)
{
    Grid g({"..g#..", //
            ".hg#..", //
            "..w#.."});
    RegionFill fill;
    fill.FloodFillWithTreshold(g.Target(), 0, 0);
    // 127 differs from white by 128 (accepted), 126 by 129 (not); black by 255.
    EXPECT_EQ(g.Rows(), (std::vector<std::string>{"rrr#..", "rhr#..", "rrr#.."}));
    EXPECT_EQ(g.Locked(), (std::vector<std::string>{"LLL...", "L.L...", "LLL..."}));
}

TEST(RegionFill, FillsThatMustDoNothingLeaveThePictureAsItWas)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        int x, y;
        bool canDrawOnBlack;
        bool tolerant;
    };
    const Case cases[] = {
        {"exact on the paint colour", {"rr.", "rr."}, 0, 0, true, false},
        {"tolerant on the paint colour", {"rr.", "rr."}, 0, 0, true, true},
        {"exact on a lone pixel", {"#.#", "b#b"}, 1, 1, true, false},
        {"tolerant on a lone pixel", {"b#b", "#.#", "b#b"}, 1, 1, true, true},
        {"exact on black when black is refused", {"##.", "##."}, 0, 0, false, false},
        {"tolerant on black when black is refused", {"##.", "##."}, 1, 1, false, true},
    };
    RegionFill fill;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Grid g(c.rows);
        const auto before = g.Rows();
        if (c.tolerant)
            fill.FloodFillWithTreshold(g.Target(c.canDrawOnBlack), c.x, c.y);
        else
            fill.FloodFill(g.Target(c.canDrawOnBlack), c.x, c.y);
        EXPECT_EQ(g.Rows(), before);
    }
    // Transparent black is not refused.
    Grid clear({"oo#", "oo#"});
    fill.FloodFill(clear.Target(false), 0, 0);
    EXPECT_EQ(clear.Rows(), (std::vector<std::string>{"rr#", "rr#"}));
    // A start off the canvas is ignored.
    fill.FloodFill(clear.Target(), 3, 0);
    fill.FloodFillWithTreshold(clear.Target(), 0, -1);
}

TEST(RegionFill, MaskFillsDecideTheRegionOnTheMaskAndPaintThePicture)
{
    Grid g({"......", //
            "......", //
            "......"});
    g.mask = Grid::Bytes({"bbbGGG", //
                          "bbGGGo", //
                          "bbbGGo"});
    RegionFill fill;
    fill.FloodFillMaskOnly(g.Target(), 0, 0);
    EXPECT_EQ(g.Rows(), (std::vector<std::string>{"rrr...", "rr....", "rrr..."}));
    EXPECT_EQ(g.Locked(), (std::vector<std::string>{"LLL...", "LL....", "LLL..."}));

    // A transparent mask pixel refuses the fill when black is refused.
    Grid h({"...", "..."});
    h.mask = Grid::Bytes({"ooo", "ooo"});
    fill.FloodFillMaskOnly(h.Target(false), 0, 0);
    fill.FloodFillMaskOnlyWithThreshold(h.Target(false), 0, 0);
    EXPECT_EQ(h.Rows(), (std::vector<std::string>{"...", "..."}));
    fill.FloodFillMaskOnlyWithThreshold(h.Target(true), 0, 0);
    EXPECT_EQ(h.Rows(), (std::vector<std::string>{"rrr", "rrr"}));
}

TEST(RegionFill, LockAreaCoversThePaintedPartOfARegionAndKeepsThePreviousOneOnBlack)
{
    Grid g({"..rr#...", //
            "r...#...", //
            "..rr#..."});
    RegionFill fill;
    fill.LockAreaFill(g.Target(false), 1, 1);
    const std::vector<std::string> left{"LLLL....", "LLLL....", "LLLL...."};
    EXPECT_EQ(g.Locked(), left);
    EXPECT_EQ(g.Rows(), (std::vector<std::string>{"..rr#...", "r...#...", "..rr#..."})); // nothing painted

    // Started on the black line with black refused: the left area stays in force.
    fill.LockAreaFill(g.Target(false), 4, 1);
    EXPECT_EQ(g.Locked(), left);
    fill.LockMaskFillWithThreshold(g.Target(false), 4, 1);
    EXPECT_EQ(g.Locked(), left);
    // Allowed, the area of the line takes in the paint-coloured pixels that touch it.
    fill.LockAreaFill(g.Target(true), 4, 1);
    EXPECT_EQ(g.Locked(), (std::vector<std::string>{"..LLL...", "....L...", "..LLL..."}));
}

TEST(RegionFill, MaskLockAreasAcceptThePaintColourOnlyWithoutTolerance)
{
    Grid g({"....", "...."});
    g.mask = Grid::Bytes({"bbr#", "bbrG"});
    RegionFill fill;
    fill.LockAreaFillMaskOnly(g.Target(), 0, 0);
    EXPECT_EQ(g.Locked(), (std::vector<std::string>{"LLL.", "LLL."}));
    fill.LockAreaFillWithThresholdMaskOnly(g.Target(), 0, 0);
    // Red differs from blue by 210 in red: outside the tolerance, and the paint colour is not accepted here.
    EXPECT_EQ(g.Locked(), (std::vector<std::string>{"LL..", "LL.."}));
    EXPECT_EQ(g.Rows(), (std::vector<std::string>{"....", "...."}));
}

namespace
{
// Pictures large enough to give the region walk many spans, with greys so the tolerance matters.
struct Picture
{
    static constexpr int W = 61;
    static constexpr int H = 47;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(W) * H * 4, 255);

    void Set(int x, int y, std::uint8_t grey)
    {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return;
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * W + x) * 4];
        p[0] = p[1] = p[2] = grey;
        p[3] = 255;
    }

    static Picture Blank() { return {}; }

    // Rings and a zigzag in black with grey fringes, as an outline drawing scaled up has.
    static Picture LineDrawing()
    {
        Picture p;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const int dx = x - 30;
                const int dy = y - 22;
                const int d = dx * dx + dy * dy;
                if ((d >= 81 && d <= 110) || (d >= 324 && d <= 361) || y == 40 - std::abs((x % 16) - 8))
                    p.Set(x, y, 0);
                else if (d == 80 || d == 111 || d == 323 || d == 362)
                    p.Set(x, y, static_cast<std::uint8_t>(100 + x));
            }
        return p;
    }

    // One-pixel walls and corridors: a maze dug on the odd cells from a fixed seed.
    static Picture Maze()
    {
        Picture p;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                p.Set(x, y, 0);
        std::uint32_t seed = 12345;
        const auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
        std::vector<std::pair<int, int>> stack{{1, 1}};
        p.Set(1, 1, 255);
        while (!stack.empty())
        {
            const auto [x, y] = stack.back();
            const int dirs[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
            int open[4];
            int count = 0;
            for (int d = 0; d < 4; ++d)
            {
                const int nx = x + dirs[d][0];
                const int ny = y + dirs[d][1];
                if (nx > 0 && ny > 0 && nx < W - 1 && ny < H - 1 && p.pixels[(ny * W + nx) * 4] == 0)
                    open[count++] = d;
            }
            if (count == 0)
            {
                stack.pop_back();
                continue;
            }
            const int d = open[next() % count];
            p.Set(x + dirs[d][0] / 2, y + dirs[d][1] / 2, 255);
            p.Set(x + dirs[d][0], y + dirs[d][1], 255);
            stack.push_back({x + dirs[d][0], y + dirs[d][1]});
        }
        return p;
    }

    // A frame that runs along every edge around a black block with notches, a grey strip, a wall of translucent
    // white and a lone pixel.
    static Picture EdgeRegion()
    {
        Picture p;
        for (int y = 5; y < H - 5; ++y)
            for (int x = 5; x < W - 5; ++x)
                p.Set(x, y, (x % 9 == 0 && y > 30) ? 255 : 0);
        for (int x = 0; x < W; ++x)
            p.Set(x, 2, 160);
        // White but for its alpha, past the tolerance: a wall across the bottom rows only alpha tells apart.
        for (int y = 0; y < 5; ++y)
            p.pixels[(static_cast<std::size_t>(y) * W + W - 3) * 4 + 3] = 100;
        p.Set(W - 1, H - 1, 0);
        p.Set(W - 1, H - 2, 90);
        return p;
    }
};

// The rule written plainly: a breadth-first walk over the 4-connected pixels that `accepts` takes around the
// start; a start with no accepted neighbour marks nothing.
template <typename Accepts>
std::vector<bool> BreadthFirst(const Picture& p, int x, int y, Accepts accepts)
{
    std::vector<bool> marked(static_cast<std::size_t>(Picture::W) * Picture::H, false);
    std::vector<int> queue{x + y * Picture::W};
    for (std::size_t head = 0; head < queue.size(); ++head)
    {
        const int a = queue[head] % Picture::W;
        const int b = queue[head] / Picture::W;
        const int next[4][2] = {{a, b - 1}, {a + 1, b}, {a - 1, b}, {a, b + 1}};
        for (const auto& n : next)
        {
            if (n[0] < 0 || n[1] < 0 || n[0] >= Picture::W || n[1] >= Picture::H)
                continue;
            const int i = n[0] + n[1] * Picture::W;
            if (!marked[static_cast<std::size_t>(i)] && accepts(&p.pixels[static_cast<std::size_t>(i) * 4]))
            {
                marked[static_cast<std::size_t>(i)] = true;
                queue.push_back(i);
            }
        }
    }
    return marked;
}
} // namespace

TEST(RegionFill, ExactAndTolerantFillsReachWhatAPlainBreadthFirstWalkReaches)
{
    struct Case
    {
        const char* what;
        Picture picture;
        int x, y;
    };
    const Case cases[] = {
        {"blank", Picture::Blank(), 30, 20},
        {"line drawing, outside the rings", Picture::LineDrawing(), 2, 2},
        {"line drawing, inside a ring", Picture::LineDrawing(), 30, 22},
        {"maze of one-pixel walls", Picture::Maze(), 1, 1},
        {"maze, started on a wall", Picture::Maze(), 0, 0},
        {"region along every edge", Picture::EdgeRegion(), 0, 0},
        {"region along every edge, started at the top corner", Picture::EdgeRegion(), 0, Picture::H - 1},
        {"lone pixel in a corner", Picture::EdgeRegion(), Picture::W - 1, Picture::H - 1},
    };
    const std::uint8_t threshold = 100;
    RegionFill fill;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::uint8_t* s = &c.picture.pixels[(static_cast<std::size_t>(c.y) * Picture::W + c.x) * 4];
        const std::vector<std::uint8_t> from(s, s + 4);
        const auto exact = BreadthFirst(c.picture, c.x, c.y,
                                        [&](const std::uint8_t* p) { return std::equal(from.begin(), from.end(), p); });
        const auto near = BreadthFirst(c.picture, c.x, c.y,
                                       [&](const std::uint8_t* p)
                                       {
                                           for (int k = 0; k < 4; ++k)
                                               if (std::abs(p[k] - from[static_cast<std::size_t>(k)]) > threshold)
                                                   return false;
                                           return true;
                                       });

        std::vector<std::uint8_t> painted = c.picture.pixels;
        std::vector<std::uint8_t> lock;
        const RegionFill::Target exactTarget{painted, {}, lock, Picture::W, Picture::H, Grid::RED, threshold, true};
        fill.FloodFill(exactTarget, c.x, c.y);
        std::vector<std::uint8_t> tolerant = c.picture.pixels;
        const RegionFill::Target nearTarget{tolerant, {}, lock, Picture::W, Picture::H, Grid::RED, threshold, true};
        fill.FloodFillWithTreshold(nearTarget, c.x, c.y);

        int exactCount = 0;
        for (std::size_t i = 0; i < exact.size(); ++i)
        {
            const std::uint8_t* was = &c.picture.pixels[i * 4];
            const std::uint8_t* now = &painted[i * 4];
            const std::uint8_t red[4] = {Grid::RED.r, Grid::RED.g, Grid::RED.b, Grid::RED.a};
            ASSERT_TRUE(std::equal(now, now + 4, exact[i] ? red : was)) << "exact fill at pixel " << i;
            ASSERT_EQ(lock[i * 4] == 1, near[i]) << "tolerant fill at pixel " << i;
            ASSERT_TRUE(std::equal(&tolerant[i * 4], &tolerant[i * 4] + 4, near[i] ? red : was));
            exactCount += exact[i] ? 1 : 0;
        }
        // Each picture's region is more than a handful of pixels, save the lone one.
        EXPECT_EQ(exactCount > 50, std::string(c.what).find("lone") == std::string::npos) << exactCount;
    }
}
