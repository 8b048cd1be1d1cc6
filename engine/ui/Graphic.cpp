#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

ENGINE_DEFINE_TYPE(Graphic)

void Graphic::Describe(TypeBuilder<Graphic>& type)
{
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake()
{
    if (!GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
}

Color Graphic::DrawnColor() const
{
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= CanvasGroup::AlphaAt(GetGameObject());
    return c;
}

Canvas* Graphic::GetCanvas() const
{
    return GetComponentInParent<Canvas>();
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

} // namespace engine
