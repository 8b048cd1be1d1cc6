/*
 * Changes the bytes of an RGBA canvas in place, under round and textured brushes. Disc works out a
 * clipped span for each row and either writes the colour or looks each byte up in a BlendTable,
 * which Prepare must have filled for the same colour and factor beforehand. TextureBrush walks the
 * brush's pixels instead and applies one rule to the canvas pixel below each. Both blend through
 * truncated float steps, and nothing is kept between calls except what the caller holds in the
 * table.
 */
#include "paint/BrushStamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The largest k with k² < limit, for limit ≥ 1.
long long WidestBelow(long long limit)
{
    // The floating-point root is just a first guess; the two loops correct it in exact integers. A
    // limit of 25 gives 4, since 5² is not below it.
    auto k = static_cast<long long>(std::sqrt(static_cast<double>(limit - 1)));
    while (k * k >= limit)
        --k;
    while ((k + 1) * (k + 1) < limit)
        ++k;
    return k;
}
} // namespace

std::uint8_t BrushStamp::MoveToward(std::uint8_t current, std::uint8_t target, float factor)
{
    // Written so that NaN lands on 0 as well.
    const float f = factor > 0.0f ? std::min(factor, 1.0f) : 0.0f;
    const float c = current;
    // Truncation favours the way down: at factor 0.5, 100 toward 101 stays at 100, while 101
    // toward 100 arrives. Repeated weak stamps can therefore stop short of a brighter target.
    return static_cast<std::uint8_t>(c + (static_cast<float>(target) - c) * f);
}

void BrushStamp::Prepare(BlendTable& table, Color32 target, float factor)
{
    // A new table holds factor -1, so the first call with a factor from 0 to 1 fills it. NaN
    // equals nothing, itself included, and causes a rebuild each time.
    if (table.factor == factor && table.target == target)
        return;
    const std::array<std::uint8_t, 4> to{target.r, target.g, target.b, target.a};
    for (std::size_t ch = 0; ch < 4; ++ch)
        for (int c = 0; c < 256; ++c)
            table.channels[ch][static_cast<std::size_t>(c)] = MoveToward(static_cast<std::uint8_t>(c), to[ch], factor);
    table.target = target;
    table.factor = factor;
}

void BrushStamp::Disc(std::span<std::uint8_t> pixels, int width, int height, int x, int y, int radius, Color32 color,
                      const BlendTable* blend, std::span<const std::uint8_t> lock)
{
    if (radius <= 0 || width <= 0 || height <= 0)
        return;
    const long long r = radius;
    // The rows at a distance of exactly the radius are left out because the circle is strict; the
    // other bounds keep y + dy on the canvas.
    const long long rowFrom = std::max(-r + 1, -static_cast<long long>(y));
    const long long rowTo = std::min(r - 1, static_cast<long long>(height) - 1 - y);
    const bool locked = !lock.empty();
    for (long long dy = rowFrom; dy <= rowTo; ++dy)
    {
        // For radius 3, the row at dy = 2 has a limit of 9 - 4 = 5 and so a half width of 2.
        // Radius 1 paints the centre cell alone.
        const long long half = WidestBelow(r * r - dy * dy);
        const long long from = std::max(-half, -static_cast<long long>(x));
        const long long to = std::min(half, static_cast<long long>(width) - 1 - x);
        // A row that misses the canvas sideways has to leave here, before its offsets are cast to
        // unsigned indices.
        if (from > to)
            continue;
        const std::size_t row = static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(width);
        for (std::size_t i = row + static_cast<std::size_t>(x + from), end = row + static_cast<std::size_t>(x + to);
             i <= end; ++i)
        {
            if (locked && lock[i * 4] != 1)
                continue;
            std::uint8_t* p = pixels.data() + i * 4;
            if (blend)
            {
                p[0] = blend->channels[0][p[0]];
                p[1] = blend->channels[1][p[1]];
                p[2] = blend->channels[2][p[2]];
                p[3] = blend->channels[3][p[3]];
            }
            else
            {
                p[0] = color.r;
                p[1] = color.g;
                p[2] = color.b;
                p[3] = color.a;
            }
        }
    }
}

std::uint8_t BrushStamp::Tint(std::uint8_t current, std::uint8_t custom, std::uint8_t color, std::uint8_t alpha)
{
    // Integer division truncates: a brush byte of 200 with a paint byte of 128 gives 100.
    const int tint = custom * color / 255;
    const float f = std::min(static_cast<float>(alpha) / 255.0f, 1.0f);
    const float c = current;
    return static_cast<std::uint8_t>(c + (static_cast<float>(tint) - c) * f);
}

void BrushStamp::TextureBrush(std::span<std::uint8_t> pixels, int width, int startX, int startY,
                              std::span<const std::uint8_t> brush, int brushWidth, int brushHeight,
                              TextureBrushRule rule, Color32 color, float strength)
{
    const std::array<std::uint8_t, 4> paint{color.r, color.g, color.b, color.a};
    // Does not depend on the brush pixel, so it is computed once. MoveToward clamps it, so a
    // strength above 1 cannot overshoot.
    const float paintFactor = strength * static_cast<float>(color.a) / 255.0f;
    for (int by = 0; by < brushHeight; ++by)
        for (int bx = 0; bx < brushWidth; ++bx)
        {
            const std::uint8_t* s =
                brush.data() + (static_cast<std::size_t>(bx) + static_cast<std::size_t>(by) * brushWidth) * 4;
            // Comes before the rule is chosen, so clear brush pixels neither erase nor copy.
            if (s[3] == 0)
                continue;
            std::uint8_t* p =
                pixels.data() + (static_cast<std::size_t>(startX + bx) +
                                 static_cast<std::size_t>(startY + by) * static_cast<std::size_t>(width)) *
                                    4;
            switch (rule)
            {
            case TextureBrushRule::Eraser:
                p[3] = 0;
                break;
            case TextureBrushRule::Tint:
            {
                // Past 255 the byte would wrap: a strength above 1 saturates instead (NaN lands on 0).
                const float a = strength * static_cast<float>(s[3]);
                const auto alpha = static_cast<std::uint8_t>(a > 0.0f ? std::min(a, 255.0f) : 0.0f);
                for (std::size_t ch = 0; ch < 3; ++ch)
                    p[ch] = Tint(p[ch], s[ch], paint[ch], alpha);
                break;
            }
            case TextureBrushRule::AdditiveBrushAlpha:
            {
                // Strength 0.5 with a brush alpha of 128 gives about 0.251, which moves a canvas
                // byte of 0 toward 200 to 50.
                const float f = strength * static_cast<float>(s[3]) / 255.0f;
                for (std::size_t ch = 0; ch < 4; ++ch)
                    p[ch] = MoveToward(p[ch], s[ch], f);
                break;
            }
            case TextureBrushRule::AdditivePaintAlpha:
                // The brush's own alpha acts as a mask here: above 0, its amount does not change
                // the factor.
                for (std::size_t ch = 0; ch < 4; ++ch)
                    p[ch] = MoveToward(p[ch], s[ch], paintFactor);
                break;
            case TextureBrushRule::Copy:
                std::memcpy(p, s, 4);
                break;
            }
        }
}
