#pragma once

#include "engine/assets/Sprite.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace engine
{

// The text a shape carries, drawn centred (plus `offset` pixels) once the shape is filled.
struct ShapeLabel
{
    std::string text;
    Color color = Color::White();
    float size = 32.0f; // pixel height of the type
    glm::vec2 offset{0.0f};
};

// Draws a shape definition (rectangle, rounded rectangle, circle, ellipse, polygon; fill, outline, label; size
// in pixels; pivot) into a new texture, antialiased, row 0 at the bottom. See docs/scene-format.md.
class ShapeSprite
{
public:
    static constexpr int MAX_SIDE = 4096;

    using LabelPainter = std::function<void(Texture& texture, const ShapeLabel& label)>;

    static bool Build(const nlohmann::json& definition, const std::string& name, Sprite& out, std::string& error);

    // Text rendering sets this once it exists; until then labels are left out. Null clears it.
    static void SetLabelPainter(LabelPainter painter);
};

} // namespace engine
