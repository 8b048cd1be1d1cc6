/*
 * Builds a Box2D wheel joint: the anchor may slide along the suspension axis on a spring while the
 * body spins, by motor if wanted. CreateJoint sets axis and spring, so SetSuspension has to
 * rebuild. Apply sends the motor settings and runs both on a new joint and from the motor setters.
 */
#include "engine/physics2d/WheelJoint2D.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(WheelJoint2D)

void WheelJoint2D::Describe(TypeBuilder<WheelJoint2D>& type)
{
    type.Field("suspension", &WheelJoint2D::_suspension)
        .Field("useMotor", &WheelJoint2D::_useMotor)
        .Field("motor", &WheelJoint2D::_motor);
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other)
{
    const float angle = glm::radians(Box2DMath::FiniteOrZero(_suspension.angle));
    b2WheelJointDef def;
    Pin(def, def.localAnchorA, def.localAnchorB, own, other);
    // The default 90 degrees gives about (0, 1), the connected body's own y axis.
    def.localAxisA = b2Vec2(std::cos(angle), std::sin(angle));
    const float frequency = Box2DMath::NonNegative(_suspension.frequency);
    // At frequency 0 the definition keeps its zero stiffness and damping, so no spring acts along
    // the axis.
    if (frequency > 0.0f)
        b2LinearStiffness(def.stiffness, def.damping, frequency, Box2DMath::NonNegative(_suspension.dampingRatio),
                          &other, &own);
    b2Joint* joint = world.CreateJoint(&def);
    Apply(joint);
    return joint;
}

void WheelJoint2D::Apply(b2Joint* native) const
{
    auto* joint = static_cast<b2WheelJoint*>(native);
    if (!joint)
        return;
    // Box2D takes radians per second: 360 becomes about 6.28.
    joint->SetMotorSpeed(glm::radians(Box2DMath::FiniteOrZero(_motor.motorSpeed)));
    joint->SetMaxMotorTorque(Box2DMath::NonNegative(_motor.maxMotorTorque));
    joint->EnableMotor(_useMotor);
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension)
{
    _suspension = suspension;
    Rebuild();
}

void WheelJoint2D::SetUseMotor(bool use)
{
    _useMotor = use;
    Apply(Native());
}

void WheelJoint2D::SetMotor(JointMotor2D motor)
{
    _motor = motor;
    Apply(Native());
}

} // namespace engine
