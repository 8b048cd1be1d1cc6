#include "paint/RegionFill.h"

#include <gtest/gtest.h>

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
