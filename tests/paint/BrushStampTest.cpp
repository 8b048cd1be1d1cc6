/*
 * Checks the brush's pixel arithmetic on the CPU. The disc stamp is compared byte for byte with a
 * slow cell-by-cell reference, both starting from the same patterned picture, so a pixel wrongly
 * touched shows as clearly as one wrongly coloured. Single-channel blending and line stepping are
 * checked against numbers worked out by hand. The blend table has to be prepared from the same
 * colour and factor that the reference receives, or the blended cases cannot agree.
 */
#include "paint/BrushStamp.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace
{
// The disc as the painter's rule states it: (2r)² cells in row-major order, dx² + dy² < r². Cells off the canvas
// are left out, which the rule itself never needs for a clamped centre.
void ReferenceDisc(std::vector<std::uint8_t>& pixels, int width, int height, int x, int y, int r, Color32 color,
                   float factor, bool blend, const std::vector<std::uint8_t>* lock)
{
    // One index walks the square: the row is i / 2r and the column i % 2r, so offsets run from -r
    // to r - 1. With r = 1 the offsets are -1 and 0, and only (0, 0) passes the strict test, so a
    // single pixel is painted.
    for (int i = 0; i < 4 * r * r; ++i)
    {
        const int dy = i / (2 * r) - r;
        const int dx = i % (2 * r) - r;
        if (dx * dx + dy * dy >= r * r)
            continue;
        const int px = x + dx;
        const int py = y + dy;
        if (px < 0 || py < 0 || px >= width || py >= height)
            continue;
        const std::size_t at = (static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * width) * 4;
        // The lock has the picture's layout, four bytes a pixel, and only the first byte is read.
        // A pixel is open when that byte is exactly 1; a null lock opens them all.
        if (lock && (*lock)[at] != 1)
            continue;
        const std::uint8_t target[4] = {color.r, color.g, color.b, color.a};
        // Alpha is blended like the colours. The cast drops the fraction: from 0 toward 200 at
        // factor 0.353 gives 70.6, stored as 70.
        for (int ch = 0; ch < 4; ++ch)
            pixels[at + ch] = blend ? static_cast<std::uint8_t>(
                                          pixels[at + ch] + (target[ch] - static_cast<float>(pixels[at + ch])) * factor)
                                    : target[ch];
    }
}

std::vector<std::uint8_t> Gradient(int width, int height)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    // 37 shares no factor with 256, so all 256 byte values occur before the sequence repeats, and
    // neighbouring pixels differ.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>((i * 37) % 256);
    return out;
}
} // namespace

TEST(BrushStamp, DiscMatchesTheCellRuleAtEdgesAndInsideALock)
{
    constexpr int W = 40;
    constexpr int H = 30;
    struct Case
    {
        int x, y, r;
        bool blend;
        bool locked;
    };
    // Besides discs well inside, these take in the corners, a disc that just reaches the last
    // column (32 + 7 = 39), one larger than the canvas, and one centred at (-3, 40) whose rows 36
    // to 43 all miss a canvas 30 high.
    const Case cases[] = {
        {20, 15, 1, true, false}, {20, 15, 2, true, false}, {20, 15, 7, true, false},  {7, 7, 7, false, false},
        {32, 22, 8, true, false}, {0, 0, 5, true, false},   {39, 29, 6, false, false}, {20, 15, 30, true, false},
        {10, 12, 9, true, true},  {25, 5, 11, false, true}, {-3, 40, 4, true, false},
    };
    std::vector<std::uint8_t> lock(static_cast<std::size_t>(W) * H * 4, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            lock[(static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * W) * 4] = (x + y) % 3 != 0 ? 1 : 0;
    const Color32 color{200, 30, 90, 180};
    const float factor = 0.5f * 180.0f / 255.0f;
    BlendTable table;
    BrushStamp::Prepare(table, color, factor);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " r " << c.r);
        std::vector<std::uint8_t> ours = Gradient(W, H);
        std::vector<std::uint8_t> reference = ours;
        // A null table means overwrite instead of blend, and an empty span means no lock.
        BrushStamp::Disc(ours, W, H, c.x, c.y, c.r, color, c.blend ? &table : nullptr,
                         c.locked ? std::span<const std::uint8_t>(lock) : std::span<const std::uint8_t>());
        ReferenceDisc(reference, W, H, c.x, c.y, c.r, color, factor, c.blend, c.locked ? &lock : nullptr);
        EXPECT_EQ(ours, reference);
    }
}

TEST(BrushStamp, BlendingTruncatesAndClampsTheFactor)
{
    // 127.5 becomes 127 whether the value falls from 255 or rises from 0: the fraction is dropped,
    // not rounded toward the target.
    EXPECT_EQ(BrushStamp::MoveToward(255, 0, 0.5f), 127);
    EXPECT_EQ(BrushStamp::MoveToward(127, 0, 0.5f), 63);
    EXPECT_EQ(BrushStamp::MoveToward(0, 255, 0.5f), 127);
    EXPECT_EQ(BrushStamp::MoveToward(10, 200, 3.0f), 200);
    EXPECT_EQ(BrushStamp::MoveToward(10, 200, -1.0f), 10);
    // NaN leaves the value alone. It fails every ordered comparison, so a plain clamp can let it
    // through, and converting it to an integer is undefined.
    EXPECT_EQ(BrushStamp::MoveToward(10, 200, std::numeric_limits<float>::quiet_NaN()), 10);
    // The tinting channel: tint = 200 × 128 / 255 = 100; 0 + 100 × 64 / 255 = 25.09 -> 25.
    EXPECT_EQ(BrushStamp::Tint(0, 200, 128, 64), 25);
    EXPECT_EQ(BrushStamp::Tint(250, 255, 255, 255), 255);
    EXPECT_EQ(BrushStamp::Tint(250, 0, 255, 255), 0);
}

TEST(BrushStamp, LineStampsOnTheBrushCadence)
{
    const auto stamps = [](int x0, int y0, int x1, int y1, int size)
    {
        std::vector<std::pair<int, int>> out;
        BrushStamp::Line(x0, y0, x1, y1, size, [&](int x, int y) { out.emplace_back(x, y); });
        return out;
    };
    // 41 points 40 apart with brush 24: the 13th, 26th and 39th are stamped.
    EXPECT_EQ(stamps(10, 5, 50, 5, 24), (std::vector<std::pair<int, int>>{{22, 5}, {35, 5}, {48, 5}}));
    // Points are counted from the start of the stroke, so the reversed line stamps other pixels:
    // 50 - 12 = 38, not 35. Both directions fit one stamp each size / 2 + 1 points.
    EXPECT_EQ(stamps(50, 5, 10, 5, 24), (std::vector<std::pair<int, int>>{{38, 5}, {25, 5}, {12, 5}}));
    // Size 0 and 1 stamp every point, the start and end included.
    EXPECT_EQ(stamps(0, 0, 3, 3, 0), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(stamps(0, 0, 2, 1, 1).size(), 3u);
    // A steep line visits one point a row.
    EXPECT_EQ(stamps(0, 0, 1, 9, 4).size(), 3u);
    // A line of no length is a single point, short of the 13th, so nothing is stamped.
    EXPECT_EQ(stamps(4, 4, 4, 4, 24).size(), 0u);
}
