#include "engine/physics2d/WheelJoint2D.h"

#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>

#include <algorithm>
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
    const float angle = std::isfinite(_suspension.angle) ? glm::radians(_suspension.angle) : 0.0f;
    b2WheelJointDef def;
    def.bodyA = &other;
    def.bodyB = &own;
    def.localAnchorA = Box2DMath::ToB2(ConnectedAnchorOn(other));
    def.localAnchorB = Box2DMath::ToB2(AnchorOn(own));
    def.localAxisA = b2Vec2(std::cos(angle), std::sin(angle));
    def.collideConnected = EnableCollision();
    const float frequency = std::isfinite(_suspension.frequency) ? std::max(0.0f, _suspension.frequency) : 0.0f;
    if (frequency > 0.0f)
        b2LinearStiffness(def.stiffness, def.damping, frequency,
                          std::isfinite(_suspension.dampingRatio) ? std::max(0.0f, _suspension.dampingRatio) : 0.0f,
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
    joint->SetMotorSpeed(std::isfinite(_motor.motorSpeed) ? glm::radians(_motor.motorSpeed) : 0.0f);
    joint->SetMaxMotorTorque(std::isfinite(_motor.maxMotorTorque) ? std::max(0.0f, _motor.maxMotorTorque) : 0.0f);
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
