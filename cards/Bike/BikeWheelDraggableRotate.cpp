/*
 * Turns finger movement around the hub into torque on the wheel's body. The touch handlers only
 * store the event and switch the rotation snap off and on; the physics step then runs DragStep
 * while the wheel is held and FreeStep otherwise. DragStep measures the finger's angle against the
 * previous step's, so curAtan and prevAtan must be set together when a touch begins.
 */
#include "cards/Bike/BikeWheelDraggableRotate.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/vyx/VyxDragableRotate.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/common.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(BikeWheelDraggableRotate)

void BikeWheelDraggableRotate::Describe(engine::TypeBuilder<BikeWheelDraggableRotate>& type)
{
    type.Field("rate", &BikeWheelDraggableRotate::rate)
        .Field("forceLimit", &BikeWheelDraggableRotate::forceLimit)
        .Field("useAreaLimit", &BikeWheelDraggableRotate::useAreaLimit)
        .Field("rotMax", &BikeWheelDraggableRotate::rotMax)
        .Field("rotMin", &BikeWheelDraggableRotate::rotMin);
}

void BikeWheelDraggableRotate::InitDrag()
{
    target = this;
    SetAnchor();
    tgtBody = GetRigidbody2D();
    RotSnap = GetComponent<VyxRotationSnap>();
}

void BikeWheelDraggableRotate::SetAnchor()
{
    targetAnchor = VyxDragableRotate::HingeAnchor(*this);
}

float BikeWheelDraggableRotate::FingerAtan() const
{
    const glm::vec3 finger = VyxExtendMethod::GetWorldPosition(eventData);
    return std::atan2(finger.y - targetAnchor.y, finger.x - targetAnchor.x);
}

float BikeWheelDraggableRotate::CalcTgtRad()
{
    // The angle from atan2 jumps at half a turn: going from 3.1 to -3.1 gives -6.2, which becomes
    // about 0.08, the short way round.
    float d = curAtan - prevAtan;
    if (d > PI)
        d -= 2.0f * PI;
    else if (d < -PI)
        d += 2.0f * PI;
    return d;
}

void BikeWheelDraggableRotate::OnTouchBegan(engine::PointerEventData& e)
{
    eventData = &e;
    curAtan = prevAtan = FingerAtan();
    if (VyxRotationSnap* snap = RotSnap.Get())
        snap->SetEnabled(false);
    // Both angles are equal here, so this step adds no torque and just stops a spinning wheel
    // under the finger.
    DragStep();
}

void BikeWheelDraggableRotate::OnTouchMove(engine::PointerEventData& e)
{
    eventData = &e;
}

void BikeWheelDraggableRotate::OnTouchEnd(engine::PointerEventData&)
{
    if (VyxRotationSnap* snap = RotSnap.Get())
        snap->SetEnabled(true);
    eventData = nullptr;
}

void BikeWheelDraggableRotate::FixedUpdate()
{
    if (IsGrabbed() && eventData)
        DragStep();
    else
        FreeStep();
}

void BikeWheelDraggableRotate::DragStep()
{
    engine::Rigidbody2D* body = tgtBody.Get();
    if (!body || !eventData)
        return;
    curAtan = FingerAtan();
    // Each step starts from rest, so the wheel follows the finger's latest turn rather than
    // building up speed from earlier steps.
    body->SetAngularVelocity(0.0f);
    const float d = CalcTgtRad();
    const float rotation = body->Rotation();
    tgtrot = d * RAD_TO_DEG + rotation;
    // A turn of 0.1 radians on a mass of 1 at rate 70 gives a torque of 7, far below the default
    // limit of 200.
    const float torque = d * body->Mass() * rate;
    if (useAreaLimit && torque > 0.0f && rotation >= rotMax)
    {
        // Returning without updating prevAtan keeps the angle at which the limit was met, so the
        // finger must come back past it before the wheel turns away.
        body->SetRotation(rotMax);
        return;
    }
    if (useAreaLimit && torque < 0.0f && rotation <= rotMin)
    {
        body->SetRotation(rotMin);
        return;
    }
    body->AddTorque(glm::clamp(torque, -forceLimit, forceLimit));
    prevAtan = curAtan;
}

void BikeWheelDraggableRotate::FreeStep()
{
    engine::Rigidbody2D* body = tgtBody.Get();
    if (!body || !useAreaLimit)
        return;
    const float rotation = body->Rotation();
    const float spin = body->AngularVelocity();
    // Only spin that leads further out is stopped; at rotMax a negative spin may carry the wheel
    // back inside.
    if ((rotation >= rotMax && spin > 0.0f) || (rotation <= rotMin && spin < 0.0f))
    {
        body->SetRotation(rotation >= rotMax ? rotMax : rotMin);
        body->SetAngularVelocity(0.0f);
    }
}
