/*
 * Keeps the finger's event from press to release and turns it into a force on the target's body at
 * each physics step. Press records the grab offset, moves only refresh the event pointer, and
 * FixedUpdate pulls while the object is grabbed. Derived drags change the pull through
 * CalcDistance or replace DragUpdate, and use ReleaseUpdate for work while the object is free.
 */
#include "touch/vyx/VyxDragable.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "touch/vyx/VyxExtendMethod.h"

ENGINE_DEFINE_TYPE(VyxDragable)

void VyxDragable::Describe(engine::TypeBuilder<VyxDragable>& type)
{
    type.Field("target", &VyxDragable::target)
        .Field("diffFromPivot", &VyxDragable::diffFromPivot)
        .Field("rate", &VyxDragable::rate);
}

void VyxDragable::InitDrag()
{
    target = this;
}

void VyxDragable::OnTouchBegan(engine::PointerEventData& e)
{
    // Borrowed, not owned: the event must outlive the hold, so release and disabling both clear
    // this pointer.
    eventData = &e;
    const glm::vec3 grab = VyxExtendMethod::GetWorldPosition(&e);
    SetDiffFromPivot(glm::vec2(grab) - Position2D());
}

void VyxDragable::OnTouchMove(engine::PointerEventData& e)
{
    eventData = &e;
}

void VyxDragable::OnTouchEnd(engine::PointerEventData&)
{
    eventData = nullptr;
}

void VyxDragable::FixedUpdate()
{
    // Pulling here rather than in OnTouchMove keeps the force going while the finger rests.
    if (IsGrabbed() && eventData)
        DragUpdate();
}

void VyxDragable::Update()
{
    if (!IsGrabbed())
        ReleaseUpdate();
}

void VyxDragable::OnDisable()
{
    // A release while switched off never reaches this component, and the finger's record may be gone by the
    // time it is switched on again.
    eventData = nullptr;
}

void VyxDragable::DragUpdate()
{
    VyxBase* pulled = target.Get();
    engine::Rigidbody2D* body = pulled ? pulled->GetRigidbody2D() : nullptr;
    if (!body)
        return;
    // Cleared first so that speed from earlier steps does not build up and carry the body past the
    // finger.
    body->SetVelocity(glm::vec2(0.0f));
    const glm::vec2 d = CalcDistance();
    // Scaling by mass makes the acceleration the same for light and heavy bodies: distance 0.1,
    // mass 2 and rate 1000 give force 200, an acceleration of 100.
    body->AddForce(d * (body->Mass() * rate));
}

glm::vec2 VyxDragable::CalcDistance()
{
    return glm::vec2(VyxExtendMethod::GetWorldDistance(eventData)) - diffFromPivot;
}

std::optional<glm::vec3> VyxDragable::FingerPoint(const engine::PointerEventData* e)
{
    const engine::Camera* camera = e ? e->pressEventCamera.Get() : nullptr;
    if (!camera)
        return std::nullopt;
    return camera->ScreenToWorldPoint(glm::vec3(e->position, 0.0f));
}

glm::vec2 VyxDragable::Position2D() const
{
    return glm::vec2(GetTransform().Position());
}
