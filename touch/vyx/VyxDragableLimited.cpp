/*
 * Limits a drag by clamping the point the object should reach, not the object itself. CalcDistance
 * gives the base class's DragUpdate the way from the current position to that clamped point.
 */
#include "touch/vyx/VyxDragableLimited.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>
#include <optional>

ENGINE_DEFINE_TYPE(VyxDragableLimited)

void VyxDragableLimited::Describe(engine::TypeBuilder<VyxDragableLimited>& type)
{
    type.Field("defPos", &VyxDragableLimited::defPos)
        .Field("limitDistance", &VyxDragableLimited::limitDistance)
        .Field("setDefaultOnCreate", &VyxDragableLimited::setDefaultOnCreate);
}

void VyxDragableLimited::InitDrag()
{
    target = this;
    if (setDefaultOnCreate)
        defPos = Position2D();
}

glm::vec2 VyxDragableLimited::ClampToLimit(glm::vec2 offset)
{
    // An offset exactly on the edge is not flagged. Copysign keeps the side: with limit 2, an
    // offset of -5 becomes -2.
    isLimitX = std::abs(offset.x) > limitDistance.x;
    if (isLimitX)
        offset.x = std::copysign(limitDistance.x, offset.x);
    isLimitY = std::abs(offset.y) > limitDistance.y;
    if (isLimitY)
        offset.y = std::copysign(limitDistance.y, offset.y);
    return offset;
}

glm::vec2 VyxDragableLimited::CalcDistance()
{
    const std::optional<glm::vec3> finger = FingerPoint(eventData);
    // A zero distance means no pull; the axis flags keep their last values.
    if (!finger)
        return glm::vec2(0.0f);
    // With defPos (0, 0), limit (2, 1), no grab offset and the finger at (5, 0.5), d is (2, 0.5);
    // an object at (1, 0) gets (1, 0.5).
    const glm::vec2 d = ClampToLimit(glm::vec2(*finger) - diffFromPivot - defPos);
    return defPos + d - Position2D();
}

void VyxDragableLimited::OnTouchEnd(engine::PointerEventData& e)
{
    VyxDragable::OnTouchEnd(e);
    isLimitX = false;
    isLimitY = false;
}
