#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Color.h"

namespace engine
{

class Canvas;
class RectTransform;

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

protected:
    Graphic() = default;
    void Awake() override;
};

} // namespace engine
