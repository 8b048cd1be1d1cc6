/*
 * Gives graphics their shared parts: a rectangle to live in, the final colour, and the step from a
 * normalised part of that rectangle to a world-space quad. Quads are appended to the caller's
 * list, so the order of calls is the drawing order.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Rect.h"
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
    // Group alpha scales only the alpha channel: a colour alpha of 0.8 under a group at 0.5 gives
    // 0.4.
    c.a *= CanvasGroup::AlphaAt(GetGameObject());
    return c;
}

Canvas* Graphic::GetCanvas() const
{
    return GetComponentInParent<Canvas>();
}

void Graphic::AddRectQuad(std::vector<UiQuad>& out, std::shared_ptr<Texture> texture, glm::vec2 from, glm::vec2 to,
                          glm::vec2 uvMin, glm::vec2 uvMax, Color c) const
{
    const RectTransform* rect = GetRectTransform();
    // A fully transparent quad is left out, though the graphic can still be hit by ray casts.
    if (!rect || c.a <= 0.0f)
        return;
    const Rect r = rect->GetRect();
    // In a rectangle from -100 to 100, a part from 0.25 to 0.5 spans -50 to 0.
    const glm::vec2 lo = r.Min() + r.Size() * from;
    const glm::vec2 hi = r.Min() + r.Size() * to;
    const Transform& t = GetTransform();
    UiQuad q;
    q.texture = std::move(texture);
    q.corners[0] = t.TransformPoint({lo.x, lo.y, 0.0f});
    q.corners[1] = t.TransformPoint({hi.x, lo.y, 0.0f});
    q.corners[2] = t.TransformPoint({hi.x, hi.y, 0.0f});
    q.corners[3] = t.TransformPoint({lo.x, hi.y, 0.0f});
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = c;
    out.push_back(std::move(q));
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

} // namespace engine
