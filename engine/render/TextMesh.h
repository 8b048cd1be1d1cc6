/*
 * Declares the text component, whose picture and size both derive from its public fields. Those
 * fields can be set directly with no notification: the cached picture is checked against them
 * whenever it is asked for.
 */
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine
{

// The order carries meaning: LocalCorners takes the column from the value modulo 3 and the row
// from the value divided by 3. Reordering the names would misplace text.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                  {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                  {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                  {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                  {TextAnchor::LowerRight, "LowerRight"})

// Text in the world: `fontSize` pixels at 100 pixels a unit, times `characterSize`, placed by its anchor.
class TextMesh final : public Renderer
{
    ENGINE_TYPE(TextMesh, Renderer)
public:
    std::string text;
    int fontSize = 32;
    // Scales the quad only, so changing it does not rasterise the text again.
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.0f;
    bool richText = true;

    // The drawn picture, made again when the text or its style changed.
    std::shared_ptr<Texture> RenderedTexture() const;

    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;

private:
    void LocalCorners(glm::vec2& min, glm::vec2& max) const;

    // Mutable because const calls such as GetBounds fill the cache. `_renderedKey` describes the
    // inputs `_texture` was made from, so the two change together.
    mutable std::shared_ptr<Texture> _texture;
    mutable std::string _renderedKey;
};

} // namespace engine
