/*
 * Does the limiting in the parent's coordinates, so the rectangle moves and turns with the parent,
 * and hands the result back as a world direction for the force.
 */
#include "touch/vyx/VyxDragableLimitedLocal.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <glm/common.hpp>

#include <optional>

ENGINE_DEFINE_TYPE(VyxDragableLimitedLocal)

void VyxDragableLimitedLocal::Describe(engine::TypeBuilder<VyxDragableLimitedLocal>&) {}

void VyxDragableLimitedLocal::InitDrag()
{
    target = this;
    if (setDefaultOnCreate)
        defPos = glm::vec2(GetTransform().LocalPosition());
    // Read only here, whereas LocalPosition follows the current parent, so the object should keep
    // its parent afterwards.
    parent = GetTransform().Parent();
}

glm::vec2 VyxDragableLimitedLocal::CalcDistance()
{
    const std::optional<glm::vec3> finger = FingerPoint(eventData);
    if (!finger)
        return glm::vec2(0.0f);
    // The grab offset was measured in world space, so it is taken off before the conversion.
    const glm::vec3 grab(glm::vec2(*finger) - diffFromPivot, finger->z);
    const engine::Transform* space = parent.Get();
    const glm::vec2 q = glm::vec2(space ? space->InverseTransformPoint(grab) : grab);
    const glm::vec2 d = ClampToLimit(q - defPos);
    const glm::vec3 localDelta(defPos + d - glm::vec2(GetTransform().LocalPosition()), 0.0f);
    return glm::vec2(space ? space->TransformDirection(localDelta) : localDelta);
}

void VyxDragableLimitedLocal::ReleaseUpdate()
{
    engine::Transform& own = GetTransform();
    // Runs each frame while not grabbed and needs half-extents of zero or more. With defPos (1,
    // 0), limit (2, 1) and local position (4, 0.5), the object goes to (3, 0.5); local depth is
    // set to 0 even inside the rectangle.
    const glm::vec2 offset = glm::clamp(glm::vec2(own.LocalPosition()) - defPos, -limitDistance, limitDistance);
    own.SetLocalPosition(glm::vec3(defPos + offset, 0.0f));
}
