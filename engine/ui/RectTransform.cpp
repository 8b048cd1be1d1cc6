/*
 * Turns anchors, pivot, offset and size delta into a rectangle and a local position. Sizes are not
 * cached: GetRect asks the parent's rectangle on each call, up the tree, while Apply writes
 * positions downwards, parent before child. Screen points go through the object's plane into the
 * same local units, so they can be compared with GetRect directly.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(RectTransform)

void RectTransform::Describe(TypeBuilder<RectTransform>& type)
{
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot)
        .Operation("Apply", &RectTransform::Apply);
}

// Gives a default Rect when the parent has no RectTransform, which ends the climb at the topmost
// rectangle.
Rect RectTransform::ParentRect() const
{
    const GameObject* parent = GetGameObject().Parent();
    const RectTransform* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const
{
    const Rect parent = ParentRect();
    // The anchors' share of the parent plus the size delta: a parent 400 wide, anchors 0.25 and
    // 0.75 and a delta of 20 give 400 * 0.5 + 20 = 220. With the pivot at 0.5 the rectangle then
    // starts at x = -110.
    const glm::vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::AnchoredPosition3D() const
{
    return {anchoredPosition, GetTransform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 value)
{
    anchoredPosition = {value.x, value.y};
    glm::vec3 local = GetTransform().LocalPosition();
    local.z = value.z;
    GetTransform().SetLocalPosition(local);
    Apply();
}

void RectTransform::SetWidth(float width)
{
    // Solves GetRect's formula for the delta: a width of 220 with 200 from the anchors stores 20.
    // With separate anchors the width still changes when the parent's does.
    sizeDelta.x = width - ParentRect().width * (anchorMax.x - anchorMin.x);
    Apply();
}

void RectTransform::SetHeight(float height)
{
    sizeDelta.y = height - ParentRect().height * (anchorMax.y - anchorMin.y);
    Apply();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = GetRect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const
{
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    for (glm::vec3& c : corners)
        c = GetTransform().TransformPoint(c);
    return corners;
}

void RectTransform::Apply()
{
    const GameObject* parent = GetGameObject().Parent();
    // A rectangle at the top of its tree is placed by whoever owns it (the canvas).
    if (parent && parent->GetComponent<RectTransform>())
    {
        const Rect p = ParentRect();
        // The pivot picks the point between the anchors: for a parent from -200 to 200, anchors
        // 0.25 and 0.75 and pivot 0, it is -200 + 400 * 0.25 = -100. The parent's rectangle is
        // relative to its own pivot, so this is already a local position.
        const glm::vec2 reference = p.Min() + p.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
        const glm::vec2 local = reference + anchoredPosition;
        GetTransform().SetLocalPosition({local, GetTransform().LocalPosition().z});
    }
    // Inactive children are placed too; a child without a RectTransform ends the descent on its
    // branch.
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i)
        if (RectTransform* child = GetGameObject().Child(i)->GetComponent<RectTransform>())
            child->Apply();
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, const Camera* camera, glm::vec2& local) const
{
    const Transform& t = GetTransform();
    // Without a camera the screen point serves as the world position unchanged, at this object's
    // depth.
    glm::vec3 world{screen, t.Position().z};
    if (camera)
    {
        const Ray ray = camera->ScreenPointToRay(screen);
        const glm::vec3 normal = t.Forward();
        const float facing = glm::dot(ray.direction, normal);
        // A ray almost parallel to the plane has no usable hit, and the division by `facing` below
        // would blow up. Here, and when the plane lies behind the ray, `local` is not written.
        if (std::abs(facing) < 1e-6f)
            return false;
        const float distance = glm::dot(t.Position() - ray.origin, normal) / facing;
        if (distance < 0.0f)
            return false;
        world = ray.origin + ray.direction * distance;
    }
    const glm::vec3 p = t.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const
{
    glm::vec2 local;
    if (!ScreenPointToLocalPoint(screen, camera, local))
        return false;
    const Rect r = GetRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

} // namespace engine
