/*
 * Renders a label's text to a texture of its own, then blends it over the shape's pixels one at a
 * time on the CPU. An empty label or a failed text render leaves the target unchanged.
 */
#include "engine/render/ShapeLabelPainter.h"

#include "engine/render/TextRasterizer.h"
#include "engine/runtime/Color.h"

#include <cmath>

namespace engine
{

void ShapeLabelPainter::Paint(Texture& target, const ShapeLabel& label)
{
    if (label.text.empty())
        return;
    TextStyle style;
    style.fontSize = static_cast<int>(std::lround(label.size));
    style.color = label.color;
    style.alignment = TextAlignment::Center;
    const std::shared_ptr<Texture> text = TextRasterizer::Render(label.text, style);
    if (!text)
        return;
    // Halving drops any fraction: a 64 pixel target and 21 pixel text give 21, and an offset of
    // 3.6 rounds to 4, so left is 25. Text larger than the target can start below zero; the loop
    // skips what falls outside.
    const int left = (target.Width() - text->Width()) / 2 + static_cast<int>(std::lround(label.offset.x));
    const int bottom = (target.Height() - text->Height()) / 2 + static_cast<int>(std::lround(label.offset.y));
    for (int y = 0; y < text->Height(); ++y)
        for (int x = 0; x < text->Width(); ++x)
        {
            const Color src = text->GetPixel(x, y);
            const int tx = left + x;
            const int ty = bottom + y;
            if (src.a <= 0.0f || tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height())
                continue;
            const Color dst = target.GetPixel(tx, ty);
            const float a = src.a + dst.a * (1.0f - src.a);
            // Colours are not premultiplied, so the weighted sum is divided by the result's alpha:
            // 1 at alpha 0.5 over 0 at alpha 0.5 gives 0.5 / 0.75, about 0.67.
            const auto blend = [&](float s, float d)
            { return a > 0.0f ? (s * src.a + d * dst.a * (1.0f - src.a)) / a : 0.0f; };
            target.SetPixel(tx, ty, {blend(src.r, dst.r), blend(src.g, dst.g), blend(src.b, dst.b), a});
        }
    target.Apply();
}

} // namespace engine
