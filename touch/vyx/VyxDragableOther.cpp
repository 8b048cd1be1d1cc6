/*
 * Redirects the base drag to another object, either by force on its body or by placing its
 * transform directly. Press and grab state stay with the touched object, while the distance is
 * measured from the dragged one.
 */
#include "touch/vyx/VyxDragableOther.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <optional>

ENGINE_DEFINE_TYPE(VyxDragableOther)

void VyxDragableOther::Describe(engine::TypeBuilder<VyxDragableOther>& type)
{
    type.Field("dragTarget", &VyxDragableOther::dragTarget)
        .Field("directTransform", &VyxDragableOther::directTransform)
        .Field("releaseToRuturnPos", &VyxDragableOther::releaseToRuturnPos);
}

void VyxDragableOther::InitDrag()
{
    // The base DragUpdate pulls target, so a dragTarget assigned later takes effect there only
    // after InitDrag runs again.
    target = dragTarget;
    rate = 1000.0f;
    if (releaseToRuturnPos && dragTarget)
        tgtDefPos = dragTarget->GetTransform().Position();
}

void VyxDragableOther::DragUpdate()
{
    VyxBase* moved = dragTarget.Get();
    if (!moved)
        return;
    if (!directTransform)
    {
        // The base method calls back into this class's CalcDistance for the distance.
        VyxDragable::DragUpdate();
        return;
    }
    // Needs no body, and puts the target at world depth 0.
    if (const std::optional<glm::vec3> finger = FingerPoint(eventData))
        moved->GetTransform().SetPosition(glm::vec3(finger->x, finger->y, 0.0f));
}

glm::vec2 VyxDragableOther::CalcDistance()
{
    const VyxBase* moved = dragTarget.Get();
    const std::optional<glm::vec3> finger = FingerPoint(eventData);
    if (!moved || !finger)
        return glm::vec2(0.0f);
    // The grab offset is left out, so the target's own position is drawn to the finger.
    return glm::vec2(*finger) - glm::vec2(moved->GetTransform().Position());
}

void VyxDragableOther::OnTouchEnd(engine::PointerEventData& e)
{
    // The event is cleared before the target is put back, at its stored depth too.
    VyxDragable::OnTouchEnd(e);
    if (releaseToRuturnPos && dragTarget)
        dragTarget->GetTransform().SetPosition(tgtDefPos);
}
