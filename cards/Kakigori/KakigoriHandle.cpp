#include "cards/Kakigori/KakigoriHandle.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(KakigoriHandle)

void KakigoriHandle::Describe(engine::TypeBuilder<KakigoriHandle>& type)
{
    type.Field("rate", &KakigoriHandle::rate)
        .Field("forceLimit", &KakigoriHandle::forceLimit)
        .Field("touchAngularDrag", &KakigoriHandle::touchAngularDrag)
        .Field("freeAngularDrag", &KakigoriHandle::freeAngularDrag)
        .Field("onHandleRotate", &KakigoriHandle::onHandleRotate)
        .Field("onHandleRelease", &KakigoriHandle::onHandleRelease)
        .Operation("Reset", &KakigoriHandle::Reset);
}

float KakigoriHandle::currentRotation() const
{
    return GetTransform().LocalEulerAngles().z;
}

void KakigoriHandle::Reset()
{
    if (engine::Rigidbody2D* body = GetRigidbody2D())
    {
        body->SetAngularDrag(freeAngularDrag);
        body->SetRotation(0.0f);
    }
}

float KakigoriHandle::Torque(float angle) const
{
    const engine::Rigidbody2D* body = GetRigidbody2D();
    const float torque = angle * ((body ? body->Mass() : 1.0f) * rate);
    return angle > 0.0f ? std::min(torque, forceLimit) : std::max(torque, -forceLimit);
}

float KakigoriHandle::CalcAngle() const
{
    const engine::Transform& t = GetTransform();
    const glm::vec3 pivot = t.Position();
    const glm::vec3 u = t.TransformPoint(glm::vec3(localTouchStartPosition, 0.0f)) - pivot;
    const glm::vec3 v = VyxExtendMethod::GetWorldPosition(eventData) - pivot;
    const float cross = u.x * v.y - u.y * v.x;
    const float dot = u.x * v.x + u.y * v.y;
    return std::atan2(cross, dot) * 57.29578f;
}

void KakigoriHandle::DragUpdate()
{
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->AddTorque(Torque(CalcAngle()));
}

void KakigoriHandle::OnTouchBegan(engine::PointerEventData& e)
{
    eventData = &e;
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetAngularDrag(touchAngularDrag);
    const glm::vec3 local = GetTransform().InverseTransformPoint(VyxExtendMethod::GetWorldPosition(&e));
    localTouchStartPosition = {local.x, local.y};
    prevRotation = currentRotation();
}

void KakigoriHandle::OnTouchMove(engine::PointerEventData& e)
{
    eventData = &e;
}

void KakigoriHandle::OnTouchEnd(engine::PointerEventData&)
{
    eventData = nullptr;
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetAngularDrag(freeAngularDrag);
    onHandleRelease.Invoke();
}

void KakigoriHandle::FixedUpdate()
{
    if (IsGrabbed() && eventData)
        DragUpdate();
    else
        FreeUpdate();
}

void KakigoriHandle::Update()
{
    float speed = currentRotation() - prevRotation;
    while (speed > 180.0f)
        speed -= 360.0f;
    while (speed < -180.0f)
        speed += 360.0f;
    _rotSpeed = speed;
    if (std::abs(speed) > REPORT_THRESHOLD)
    {
        onHandleRotate.Invoke(speed);
        prevRotation = currentRotation();
    }
}
