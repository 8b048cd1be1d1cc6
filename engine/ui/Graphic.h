#pragma once

#include "engine/assets/Texture.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine
{

class Canvas;
class RectTransform;

// One textured rectangle a graphic draws, corners in world space: bottom-left, bottom-right, top-right, top-left.
struct UiQuad
{
    std::shared_ptr<Texture> texture; // none: plain colour
    glm::vec3 corners[4];
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    Color color;
};

// Something a canvas shows in its object's rectangle. A graphic that is a ray-cast target takes the pointer and
// blocks what lies behind it.
class Graphic : public Behaviour
{
    ENGINE_TYPE(Graphic, Behaviour)
public:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White(); // set by a button's colour transition; multiplies `color`

    Color DrawnColor() const; // colour, tint and the alpha of every canvas group above
    Canvas* GetCanvas() const;
    RectTransform* GetRectTransform() const;
    virtual void AddQuads(std::vector<UiQuad>&) const {}

protected:
    Graphic() = default;
    void Awake() override;
    // A quad over the part [from, to] of the rectangle (normalised), showing that part of the uv range.
    void AddRectQuad(std::vector<UiQuad>& out, std::shared_ptr<Texture> texture, glm::vec2 from, glm::vec2 to,
                     glm::vec2 uvMin, glm::vec2 uvMax, Color c) const;
};

} // namespace engine
