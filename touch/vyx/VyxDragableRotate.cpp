/*
 * Steers a body's angle by torque at each physics step. Press stores the angle between finger and
 * body, and each later step compares the finger's angle, less that offset, with the body's current
 * one. While not grabbed, the body turns freely and is only stopped at the area limits. Angles are
 * radians in the calculation, but the body's rotation and the limits are degrees.
 */
#include "touch/vyx/VyxDragableRotate.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/vyx/VyxExtendMethod.h"
#include "touch/vyx/VyxRotationSnap.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace
{

constexpr float PI = glm::pi<float>();
constexpr float DEG_TO_RAD = PI / 180.0f;

// Takes off or adds a single turn, enough for input within three half turns of zero: 1.5 pi
// becomes -0.5 pi.
float OneCorrection(float rad)
{
    if (rad > PI)
        return rad - 2.0f * PI;
    if (rad < -PI)
        return rad + 2.0f * PI;
    return rad;
}

float Wrapped(float rad)
{
    // A NaN or infinite angle counts as zero, so it cannot reach the torque.
    if (!std::isfinite(rad))
        return 0.0f;
    // Handles any number of turns: 3.5 pi becomes -0.5 pi.
    rad = std::remainder(rad, 2.0f * PI);
    return OneCorrection(rad);
}

} // namespace

ENGINE_DEFINE_TYPE(VyxDragableRotate)

void VyxDragableRotate::Describe(engine::TypeBuilder<VyxDragableRotate>& type)
{
    type.Field("rate", &VyxDragableRotate::rate)
        .Field("forceLimit", &VyxDragableRotate::forceLimit)
        .Field("useAreaLimit", &VyxDragableRotate::useAreaLimit)
        .Field("rotMax", &VyxDragableRotate::rotMax)
        .Field("rotMin", &VyxDragableRotate::rotMin);
}

void VyxDragableRotate::InitDrag()
{
    target = this;
    SetAnchor();
    tgtBody = GetRigidbody2D();
    RotSnap = GetComponent<VyxRotationSnap>();
}

void VyxDragableRotate::SetAnchor()
{
    // Stored as a fixed world point, so it must be set again if the pivot moves.
    targetAnchor = HingeAnchor(*this);
}

glm::vec2 VyxDragableRotate::HingeAnchor(const engine::Component& turned)
{
    const engine::HingeJoint2D* hinge = turned.GetComponent<engine::HingeJoint2D>();
    if (!hinge)
        return glm::vec2(turned.GetTransform().Position());
    // The connected anchor is a world point only for a hinge to the world; before the joint is made, an
    // auto-configured one lies where the own anchor does.
    if (hinge->AutoConfigureConnectedAnchor())
        return glm::vec2(turned.GetTransform().TransformPoint(glm::vec3(hinge->Anchor(), 0.0f)));
    // For a hinge to another body the connected anchor lies in that body's space.
    if (const engine::Rigidbody2D* other = hinge->ConnectedBody())
        return glm::vec2(other->GetTransform().TransformPoint(glm::vec3(hinge->ConnectedAnchor(), 0.0f)));
    return hinge->ConnectedAnchor();
}

float VyxDragableRotate::FingerRad() const
{
    const glm::vec3 finger = VyxExtendMethod::GetWorldPosition(eventData);
    return std::atan2(finger.y - targetAnchor.y, finger.x - targetAnchor.x);
}

float VyxDragableRotate::CalcTgtRad()
{
    return OneCorrection(FingerRad() - initRad);
}

void VyxDragableRotate::OnTouchBegan(engine::PointerEventData& e)
{
    // The snap is off from press to release, so it does not work on the rotation during the drag.
    if (VyxRotationSnap* snap = RotSnap.Get())
        snap->SetEnabled(false);
    eventData = &e;
    const engine::Rigidbody2D* body = tgtBody.Get();
    const float a = body ? OneCorrection(body->Rotation() * DEG_TO_RAD) : 0.0f;
    // Makes the first target equal the body's present angle, so a press causes no jump. Finger at
    // 60 degrees and body at 20 store 40; a finger moved to 75 then asks for 35.
    initRad = FingerRad() - a;
    DragStep();
}

void VyxDragableRotate::OnTouchMove(engine::PointerEventData& e)
{
    eventData = &e;
}

void VyxDragableRotate::OnTouchEnd(engine::PointerEventData&)
{
    if (VyxRotationSnap* snap = RotSnap.Get())
        snap->SetEnabled(true);
    eventData = nullptr;
}

void VyxDragableRotate::OnDisable()
{
    eventData = nullptr;
}

void VyxDragableRotate::FixedUpdate()
{
    if (IsGrabbed())
        DragStep();
    else
        FreeStep();
}

void VyxDragableRotate::DragStep()
{
    engine::Rigidbody2D* body = tgtBody.Get();
    if (!body)
        return;
    body->SetAngularVelocity(0.0f);
    const float r = Wrapped(body->Rotation() * DEG_TO_RAD);
    // Wrapping picks the shorter way round: from 170 to -170 degrees is +20, not -340.
    const float t = Wrapped(CalcTgtRad() - r);
    const float torque = t * body->Mass() * rate;
    const float rotation = body->Rotation();
    // Only torque pointing outwards is replaced by the limit angle, so a finger moving back can
    // still turn the body inwards.
    if (useAreaLimit && torque > 0.0f && rotation >= rotMax)
        body->SetRotation(rotMax);
    else if (useAreaLimit && torque < 0.0f && rotation <= rotMin)
        body->SetRotation(rotMin);
    else
        body->AddTorque(glm::clamp(torque, -forceLimit, forceLimit));
}

void VyxDragableRotate::FreeStep()
{
    engine::Rigidbody2D* body = tgtBody.Get();
    if (!body || !useAreaLimit)
        return;
    const float rotation = body->Rotation();
    const float spin = body->AngularVelocity();
    // Only outward spin is stopped; a body already turning back inwards is left alone.
    if (rotation >= rotMax && spin > 0.0f)
    {
        body->SetRotation(rotMax);
        body->SetAngularVelocity(0.0f);
    }
    else if (rotation <= rotMin && spin < 0.0f)
    {
        body->SetRotation(rotMin);
        body->SetAngularVelocity(0.0f);
    }
}
