#pragma once

#include "paint/Color32.h"

#include <array>
#include <cstdint>
#include <span>

// Where every byte value lands when moved toward one colour by one factor, per channel: a stamp then costs one
// look-up a byte instead of a multiplication. Rebuilt only when the colour or the factor changes.
struct BlendTable
{
    std::array<std::array<std::uint8_t, 256>, 4> channels{};
    Color32 target;
    float factor = -1.0f;
};

// How a texture brush's pixel changes the canvas pixel under it; the first rule that applies is chosen once a stamp.
enum class TextureBrushRule
{
    Eraser,             // alpha to 0, colour kept
    Tint,               // colour toward brush × paint colour by strength × brush alpha; alpha kept
    AdditiveBrushAlpha, // all four channels toward the brush by strength × brush alpha / 255
    AdditivePaintAlpha, // all four channels toward the brush by strength × paint alpha / 255
    Copy
};

// The painter's stamping kernels over an RGBA byte canvas (pixel (x, y) at byte 4 × (x + y × width)).
class BrushStamp
{
public:
    // current + (target − current) × factor in real numbers, truncated; the factor is clamped to 0..1 first.
    static std::uint8_t MoveToward(std::uint8_t current, std::uint8_t target, float factor);
    static void Prepare(BlendTable& table, Color32 target, float factor);

    // The cells (x + dx, y + dy) with dx² + dy² < radius² (strict). Cells off the canvas are skipped; with a lock
    // buffer (same layout) only cells whose first lock byte is 1 are painted. Without a table the colour replaces
    // the pixel.
    static void Disc(std::span<std::uint8_t> pixels, int width, int height, int x, int y, int radius, Color32 color,
                     const BlendTable* blend, std::span<const std::uint8_t> lock);

    // One channel of the tinting rule: the brush channel × the paint channel / 255 (truncated), then the current
    // byte moved toward it by min(alpha / 255, 1).
    static std::uint8_t Tint(std::uint8_t current, std::uint8_t custom, std::uint8_t color, std::uint8_t alpha);

    // The brush's pixels laid from (startX, startY) up and to the right, which the caller has fitted onto the
    // canvas; brush pixels with alpha 0 are skipped.
    static void TextureBrush(std::span<std::uint8_t> pixels, int width, int startX, int startY,
                             std::span<const std::uint8_t> brush, int brushWidth, int brushHeight,
                             TextureBrushRule rule, Color32 color, float strength);

    // Bresenham's walk from (x0, y0) through (x1, y1) inclusive; every point after which a counter, starting at 0,
    // exceeds brushSize / 2 (halved as an integer) gets `stamp` and restarts the counter.
    template <typename Stamp>
    static void Line(int x0, int y0, int x1, int y1, int brushSize, Stamp&& stamp)
    {
        const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
        const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        const int spacing = brushSize / 2;
        int err = dx - dy;
        int counter = 0;
        for (;;)
        {
            if (++counter > spacing)
            {
                stamp(x0, y0);
                counter = 0;
            }
            if (x0 == x1 && y0 == y1)
                break;
            const int e2 = 2 * err;
            if (e2 > -dy)
            {
                err -= dy;
                x0 += sx;
            }
            if (e2 < dx)
            {
                err += dx;
                y0 += sy;
            }
        }
    }
};
