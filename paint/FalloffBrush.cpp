/*
 * Paints strokes by blending each pixel of a canvas rectangle according to its offset from the
 * nearest point of the stroke. Around fixes the rectangle, ReadFrom fills its colours, Soft or
 * Template changes them, and WriteTo puts them back; this order matters because each step uses
 * what the one before left in the PixelBlock. SoftStroke runs the whole chain, while Template
 * expects a block that is already filled.
 */
#include "paint/FalloffBrush.h"

#include "engine/assets/Texture.h"
#include "paint/PaintMathfx.h"

#include <algorithm>
#include <cmath>

void PixelBlock::ReadFrom(const engine::Texture& texture)
{
    // An empty rectangle clears the colours and leaves the texture alone, so none from an earlier
    // read remain.
    colors = width > 0 && height > 0 ? texture.GetPixels(x, y, width, height) : std::vector<engine::Color>{};
}

void PixelBlock::WriteTo(engine::Texture& texture) const
{
    if (width > 0 && height > 0)
        texture.SetPixels(x, y, width, height, colors);
}

PixelBlock FalloffBrush::Around(glm::vec2 from, glm::vec2 to, float left, float right, float down, float up,
                                int canvasWidth, int canvasHeight)
{
    // Clamps before the cast, because converting a float beyond the range of int is undefined.
    const auto bound = [](float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, float(limit))); };
    PixelBlock block;
    block.x = bound(std::min(from.x, to.x) - left, canvasWidth);
    block.y = bound(std::min(from.y, to.y) - down, canvasHeight);
    // The right edge is exclusive. A stroke from x = 5 to 8 with margins of 3 on a canvas 10 wide
    // starts at 2, ends at 10 and is 8 wide; one wholly off the canvas gets width 0.
    block.width = std::max(0, bound(std::max(from.x, to.x) + right, canvasWidth) - block.x);
    block.height = std::max(0, bound(std::max(from.y, to.y) + up, canvasHeight) - block.y);
    return block;
}

void FalloffBrush::Soft(PixelBlock& block, glm::vec2 from, glm::vec2 to, float rad, engine::Color color, float hardness)
{
    // Compared with squared distances, so pixels more than one beyond the radius are skipped
    // without a square root.
    const float reach = (rad + 1.0f) * (rad + 1.0f);
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column)
        {
            // Distances are measured from pixel centres, half a pixel in from the corner.
            const glm::vec2 centre(static_cast<float>(block.x + column) + 0.5f,
                                   static_cast<float>(block.y + row) + 0.5f);
            const glm::vec2 off = centre - PaintMathfx::NearestPointStrict(from, to, centre);
            const float d2 = off.x * off.x + off.y * off.y;
            if (d2 > reach)
                continue;
            const float f = PaintMathfx::GaussFalloff(std::sqrt(d2), rad) * hardness;
            // Hardness may lift the falloff above 1; the cap stops the blend at the brush colour.
            if (f > 0.0f)
                block.At(column, row) = engine::Lerp(block.At(column, row), color, std::min(f, 1.0f));
        }
}

void FalloffBrush::SoftStroke(engine::Texture& canvas, glm::vec2 from, glm::vec2 to, float rad, engine::Color color,
                              float hardness)
{
    PixelBlock block = Around(from, to, rad, rad, rad, rad, canvas.Width(), canvas.Height());
    block.ReadFrom(canvas);
    Soft(block, from, to, rad, color, hardness);
    block.WriteTo(canvas);
}

int FalloffBrush::Template(PixelBlock& block, glm::vec2 from, glm::vec2 to, float angle, engine::Color color,
                           const engine::Texture& templete, float scale, Mapping mapping)
{
    const float c = std::cos(angle);
    const float n = std::sin(angle);
    const int w = templete.Width();
    const int h = templete.Height();
    int wiped = 0;
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column)
        {
            const glm::vec2 centre(static_cast<float>(block.x + column) + 0.5f,
                                   static_cast<float>(block.y + row) + 0.5f);
            const glm::vec2 d = centre - PaintMathfx::NearestPointStrict(from, to, centre);
            // Turns the offset back by the angle into the template's own axes: at 90 degrees, an
            // offset of (0, 1) becomes along 1, across 0.
            const float along = c * d.x + n * d.y;
            const float across = c * d.y - n * d.x;
            const bool scaled = mapping == Mapping::Scaled;
            // The two mappings use the scale in opposite ways. With scale 2, an offset of 10 and a
            // template 64 wide, Scaled reads column 52 and the other reads column 37.
            const int u = static_cast<int>((scaled ? scale * along : along / scale) + static_cast<float>(w / 2));
            const int v = static_cast<int>((scaled ? scale * across : across / scale) + static_cast<float>(h / 2));
            if (u < 0 || v < 0 || u >= w || v >= h)
                continue;
            const float a = templete.GetPixel(u, v).a;
            if (a <= 0.0f)
                continue;
            engine::Color& pixel = block.At(column, row);
            const float before = pixel.a;
            pixel = {color.r * a + pixel.r * (1.0f - a), color.g * a + pixel.g * (1.0f - a),
                     color.b * a + pixel.b * (1.0f - a), color.a * a + pixel.a * (1.0f - a)};
            // Counts pixels that lose their last opacity in this call, as when a colour of alpha 0
            // meets a template alpha of 1. Pixels that were already clear do not count again.
            if (before > 0.0f && pixel.a <= 0.0f)
                ++wiped;
        }
    return wiped;
}
