/*
 * Builds and tunes a Box2D prismatic joint from the component's fields. CreateJoint fixes the
 * geometry, that is the anchors, axis and rest angle, while Apply sends limits and motor and can
 * run again on a live joint. So the setters for limits and motor store their field and call Apply,
 * and only SetAngle goes through Rebuild.
 */
#include "engine/physics2d/SliderJoint2D.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(SliderJoint2D)

void SliderJoint2D::Describe(TypeBuilder<SliderJoint2D>& type)
{
    type.Field("angle", &SliderJoint2D::_angle)
        .Field("useLimits", &SliderJoint2D::_useLimits)
        .Field("limits", &SliderJoint2D::_limits)
        .Field("useMotor", &SliderJoint2D::_useMotor)
        .Field("motor", &SliderJoint2D::_motor);
}

b2Joint* SliderJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other)
{
    const float angle = glm::radians(Box2DMath::FiniteOrZero(_angle));
    b2PrismaticJointDef def;
    Pin(def, def.localAnchorA, def.localAnchorB, own, other);
    def.localAxisA = b2Vec2(std::cos(angle), std::sin(angle));
    // Taking the present angle between the bodies as the rest angle keeps them from snapping
    // round: own at 30 and other at 10 degrees stay 20 degrees apart.
    def.referenceAngle = own.GetAngle() - other.GetAngle();
    b2Joint* joint = world.CreateJoint(&def);
    Apply(joint);
    return joint;
}

// Without a native joint this does nothing; the stored fields reach Box2D when CreateJoint calls
// it.
void SliderJoint2D::Apply(b2Joint* native) const
{
    auto* joint = static_cast<b2PrismaticJoint*>(native);
    if (!joint)
        return;
    const float a = Box2DMath::FiniteOrZero(_limits.min);
    const float b = Box2DMath::FiniteOrZero(_limits.max);
    // Box2D asserts lower <= upper, so limits of 3 and -1 go in as -1 and 3.
    joint->SetLimits(std::min(a, b), std::max(a, b));
    joint->EnableLimit(_useLimits);
    // World units per second, so there is no conversion to radians; maxMotorTorque serves as a
    // force.
    joint->SetMotorSpeed(Box2DMath::FiniteOrZero(_motor.motorSpeed));
    joint->SetMaxMotorForce(Box2DMath::NonNegative(_motor.maxMotorTorque));
    joint->EnableMotor(_useMotor);
}

void SliderJoint2D::SetAngle(float degrees)
{
    _angle = degrees;
    Rebuild();
}

void SliderJoint2D::SetUseLimits(bool use)
{
    _useLimits = use;
    Apply(Native());
}

void SliderJoint2D::SetLimits(JointTranslationLimits2D limits)
{
    _limits = limits;
    Apply(Native());
}

void SliderJoint2D::SetUseMotor(bool use)
{
    _useMotor = use;
    Apply(Native());
}

void SliderJoint2D::SetMotor(JointMotor2D motor)
{
    _motor = motor;
    Apply(Native());
}

float SliderJoint2D::JointTranslation() const
{
    const auto* joint = static_cast<const b2PrismaticJoint*>(Native());
    return joint ? joint->GetJointTranslation() : 0.0f;
}

} // namespace engine
