/*
 * Draws text as a single textured quad. RenderedTexture rasterizes the string and keeps the result
 * until its key changes; AddQuads places that texture at its own size inside the rectangle. The
 * colour's red, green and blue are baked into the texture while alpha goes on the quad, so fading
 * does not rasterize again.
 */
#include "engine/ui/Text.h"

#include "engine/object/TypeBuilder.h"
#include "engine/render/TextRasterizer.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(Text)

void Text::Describe(TypeBuilder<Text>& type)
{
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Operation("SetText", &Text::SetText);
}

} // namespace engine

namespace engine
{
namespace
{

TextAlignment LineAlignment(TextAnchor anchor)
{
    // Anchors count three to a row, so the remainder is the column: 5 gives 2, right.
    const int column = static_cast<int>(anchor) % 3;
    return column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
}

} // namespace

std::shared_ptr<Texture> Text::RenderedTexture() const
{
    const RectTransform* rect = GetRectTransform();
    TextStyle style;
    style.fontSize = std::max(1, fontSize);
    style.color = {color.r, color.g, color.b, 1.0f};
    style.alignment = LineAlignment(alignment);
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    // Whole pixels only, so a resize within the same pixel keeps the texture. Without a rectangle
    // the width is 0.
    style.wrapWidth = rect ? std::max(0, static_cast<int>(std::floor(rect->GetRect().width))) : 0;
    // Whatever changes the rasterized result must be part of this key, or the old texture stays on
    // screen. It always holds separators, so it differs from the empty initial key and the first
    // call renders.
    const std::string key = text + '\x1f' + std::to_string(style.fontSize) + '/' + std::to_string(style.wrapWidth) +
                            '/' + std::to_string(static_cast<int>(style.alignment)) + '/' +
                            std::to_string(style.lineSpacing) + '/' + (richText ? "r" : "p") + '/' +
                            std::to_string(color.r) + std::to_string(color.g) + std::to_string(color.b);
    if (key != _renderedKey)
    {
        _texture = TextRasterizer::Render(text, style);
        // Stored even when the result is null, so a failed render is not repeated until the text
        // or style changes.
        _renderedKey = key;
    }
    return _texture;
}

void Text::AddQuads(std::vector<UiQuad>& out) const
{
    const RectTransform* rect = GetRectTransform();
    if (text.empty() || !rect)
        return;
    const std::shared_ptr<Texture> texture = RenderedTexture();
    if (!texture || texture->Width() == 0 || texture->Height() == 0)
        return;
    const Rect r = rect->GetRect();
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    // One canvas unit a text pixel, placed by the anchor inside the rectangle.
    const glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float x = r.x + (r.width - size.x) * (column * 0.5f);
    // Row 0 puts the text against the top edge, since y grows upwards, and row 2 at the bottom.
    const float y = r.y + (r.height - size.y) * (1.0f - row * 0.5f);
    // The quad is given in fractions of the rectangle: a texture 100 wide centred in 200 runs from
    // 0.25 to 0.75. Text larger than the rectangle gives fractions outside 0 to 1 and so spills
    // over its edges.
    const glm::vec2 from = (glm::vec2(x, y) - r.Min()) / r.Size();
    const glm::vec2 to = (glm::vec2(x, y) + size - r.Min()) / r.Size();
    const Color c = DrawnColor();
    AddRectQuad(out, texture, from, to, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, c.a});
}

} // namespace engine
