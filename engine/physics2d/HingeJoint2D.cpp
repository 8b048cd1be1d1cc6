/*
 * Builds a Box2D revolute joint and keeps its limits and motor in step with the fields.
 * CreateJoint fixes the reference angle, then calls Apply; the setters store their value and call
 * Apply on the living joint, so a change does not rebuild it. Fields are in degrees and converted
 * at the Box2D border.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(HingeJoint2D)

void HingeJoint2D::Describe(TypeBuilder<HingeJoint2D>& type)
{
    type.Field("useLimits", &HingeJoint2D::_useLimits)
        .Field("limits", &HingeJoint2D::_limits)
        .Field("useMotor", &HingeJoint2D::_useMotor)
        .Field("motor", &HingeJoint2D::_motor);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other)
{
    b2RevoluteJointDef def;
    Pin(def, def.localAnchorA, def.localAnchorB, own, other);
    // This pose becomes angle zero for the limits and for JointAngle. Rebuilding in a setter would
    // move that zero, which is why the setters go through Apply.
    def.referenceAngle = own.GetAngle() - other.GetAngle();
    b2Joint* joint = world.CreateJoint(&def);
    Apply(joint);
    return joint;
}

// Without a native joint nothing is done; the stored fields are applied when CreateJoint next
// runs.
void HingeJoint2D::Apply(b2Joint* native) const
{
    auto* joint = static_cast<b2RevoluteJoint*>(native);
    if (!joint)
        return;
    // Box2D asserts on crossed limits.
    const float a = Box2DMath::FiniteOrZero(_limits.min);
    // Limits given as 30 and -45 are sorted to -45 and 30. A value that is not finite counts as 0.
    const float b = Box2DMath::FiniteOrZero(_limits.max);
    joint->SetLimits(glm::radians(std::min(a, b)), glm::radians(std::max(a, b)));
    joint->EnableLimit(_useLimits);
    joint->SetMotorSpeed(glm::radians(Box2DMath::FiniteOrZero(_motor.motorSpeed)));
    joint->SetMaxMotorTorque(Box2DMath::NonNegative(_motor.maxMotorTorque));
    joint->EnableMotor(_useMotor);
}

void HingeJoint2D::SetUseLimits(bool use)
{
    _useLimits = use;
    Apply(Native());
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits)
{
    _limits = limits;
    Apply(Native());
}

void HingeJoint2D::SetUseMotor(bool use)
{
    _useMotor = use;
    Apply(Native());
}

void HingeJoint2D::SetMotor(JointMotor2D motor)
{
    _motor = motor;
    Apply(Native());
}

// Own body's angle minus the other's, less the reference angle; 0 while there is no joint.
float HingeJoint2D::JointAngle() const
{
    const auto* joint = static_cast<const b2RevoluteJoint*>(Native());
    return joint ? glm::degrees(joint->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::JointSpeed() const
{
    const auto* joint = static_cast<const b2RevoluteJoint*>(Native());
    return joint ? glm::degrees(joint->GetJointSpeed()) : 0.0f;
}

} // namespace engine
