/*
 * Holds what the clock's hands share: following the finger and the geometry of the dial. Touch
 * events only store or clear a copy of the finger's data; Update then calls DragUpdate while the
 * hand is held and ReleaseUpdate otherwise, so a still finger keeps steering between move events.
 */
#include "cards/Clock/ClockHand.h"

#include "cards/Clock/ClockMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"

#include <glm/trigonometric.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(ClockHand)

void ClockHand::Describe(engine::TypeBuilder<ClockHand>&) {}

void ClockHand::OnTouchMoveBegan(engine::PointerEventData& data)
{
    eventData = data;
}

void ClockHand::OnTouchMove(engine::PointerEventData& data)
{
    eventData = data;
}

void ClockHand::OnTouchEnd(engine::PointerEventData&)
{
    eventData.reset();
}

void ClockHand::Update()
{
    // PointerAngle reads eventData without checking it, so DragUpdate must not run before a move
    // event has stored one.
    if (IsGrabbed() && eventData)
        DragUpdate();
    else
        ReleaseUpdate();
}

float ClockHand::AngleTowards(glm::vec3 pivot, glm::vec3 point)
{
    float angle = glm::degrees(std::atan2(point.y - pivot.y, point.x - pivot.x)) - 90.0f;
    // Straight up gives 90 - 90 = 0 and becomes 360; straight right gives -90 and becomes 270,
    // which is 3 o'clock.
    if (angle <= 0.0f)
        angle += 360.0f;
    return angle;
}

float ClockHand::ReadAngle() const
{
    return GetTransform().LocalEulerAngles().z;
}

float ClockHand::PointerAngle() const
{
    const engine::Camera* camera = eventData->pressEventCamera.Get();
    if (!camera)
        camera = engine::Camera::Main();
    if (!camera)
        return ReadAngle();
    const glm::vec3 point = camera->ScreenToWorldPoint(glm::vec3(eventData->position, 0.0f));
    return AngleTowards(GetTransform().Position(), point);
}

void ClockHand::TurnTo(float angle)
{
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

glm::vec3 ClockHand::HeadPosition(const engine::Ref<engine::GameObject>& head) const
{
    if (const engine::GameObject* tip = head.Get())
        return tip->GetTransform().Position();
    return GetTransform().TransformPoint({0.0f, 1.0f, 0.0f});
}

float ClockHand::Turning(glm::vec3 head, glm::vec3 lastHead) const
{
    const glm::vec3 centre = GetTransform().Position();
    const glm::vec3 now = head - centre;
    const glm::vec3 before = lastHead - centre;
    // From before (0, 1) to now (1, 0), a clockwise quarter turn, this gives 1 * 1 - 0 * 0 = 1.
    return now.x * before.y - now.y * before.x;
}

ClockMain* ClockHand::Main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<ClockMain>());
    return _main.Get();
}
