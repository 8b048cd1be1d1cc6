/*
 * Shows text as one textured quad whose picture comes from TextRasterizer. RenderedTexture keeps
 * that picture until the text or its style changes, and both GetBounds and Render size the quad
 * from it through LocalCorners. Asking for the bounds can therefore be what first rasterises the
 * text.
 */
#include "engine/render/TextMesh.h"

#include "engine/object/TypeBuilder.h"
#include "engine/render/DrawList.h"

#include <glm/common.hpp>

namespace engine
{
namespace
{
constexpr float PIXELS_PER_UNIT = 100.0f;
}

ENGINE_DEFINE_TYPE(TextMesh)

void TextMesh::Describe(TypeBuilder<TextMesh>& type)
{
    type.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("richText", &TextMesh::richText);
}

// The separator characters keep neighbouring fields of the key from running together. A null
// result is not treated as cached, so the next call tries again.
std::shared_ptr<Texture> TextMesh::RenderedTexture() const
{
    // Colour is applied as a tint, so only what changes the glyphs makes a new picture.
    const std::string key = text + '\x1f' + std::to_string(fontSize) + '\x1f' +
                            std::to_string(static_cast<int>(alignment)) + '\x1f' + std::to_string(lineSpacing) +
                            (richText ? "r" : "p");
    if (!_texture || key != _renderedKey)
    {
        TextStyle style;
        style.fontSize = fontSize;
        style.alignment = alignment;
        style.lineSpacing = lineSpacing;
        style.richText = richText;
        _texture = TextRasterizer::Render(text, style);
        _renderedKey = key;
    }
    return _texture;
}

void TextMesh::LocalCorners(glm::vec2& min, glm::vec2& max) const
{
    const auto texture = RenderedTexture();
    // Empty text still yields a 1 by 1 picture, so it needs its own test to get empty bounds.
    if (!texture || text.empty())
    {
        min = max = glm::vec2(0.0f);
        return;
    }
    const glm::vec2 pixels(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    const int a = static_cast<int>(anchor);
    // Relies on TextAnchor's order, three columns by three rows from the top left. LowerCenter is
    // 7: column 1 gives x = 0.5, row 2 gives y = 0.
    const glm::vec2 pivot{(a % 3) * 0.5f, 1.0f - (a / 3) * 0.5f};
    // Whole pixels from the anchor keep glyphs on the pixel grid, where filtering leaves them sharp.
    const float scale = characterSize / PIXELS_PER_UNIT;
    // A centred 101 by 33 picture is shifted by 51 and 17 whole pixels, not 50.5 and 16.5; at
    // `characterSize` 1 it spans x from -0.51 to 0.50.
    min = -glm::floor(pivot * pixels + 0.5f) * scale;
    max = min + pixels * scale;
}

Bounds TextMesh::GetBounds() const
{
    glm::vec2 lo;
    glm::vec2 hi;
    LocalCorners(lo, hi);
    return WorldBounds(lo, hi);
}

void TextMesh::Render(DrawList& list) const
{
    const auto texture = RenderedTexture();
    if (!texture || text.empty())
        return;
    glm::vec2 lo;
    glm::vec2 hi;
    LocalCorners(lo, hi);
    glm::vec3 corners[4];
    WorldCorners(lo, hi, corners);
    const Color m = MaterialColor();
    list.AddQuad(texture, corners, {0.0f, 0.0f}, {1.0f, 1.0f},
                 {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a});
}

} // namespace engine
