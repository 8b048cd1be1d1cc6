#pragma once

#include "engine/physics2d/Joint2D.h"

namespace engine
{

struct JointAngleLimits2D
{
    float min = 0.0f; // degrees from the pose the joint was made in
    float max = 360.0f;
    template <typename B> static void DescribeRecord(B& b)
    {
        b.Field("min", &JointAngleLimits2D::min).Field("max", &JointAngleLimits2D::max);
    }
};

// Lets the body turn about the anchor; the angle counts from the relative pose when the joint was made.
class HingeJoint2D final : public Joint2D
{
    ENGINE_TYPE(HingeJoint2D, Joint2D)
public:
    HingeJoint2D() = default;

    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    JointAngleLimits2D Limits() const { return _limits; }
    void SetLimits(JointAngleLimits2D limits);
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return _motor; }
    void SetMotor(JointMotor2D motor);
    float JointAngle() const; // degrees, unbounded
    float JointSpeed() const; // degrees per second

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;

private:
    void Apply(b2Joint* joint) const;

    bool _useLimits = false;
    JointAngleLimits2D _limits;
    bool _useMotor = false;
    JointMotor2D _motor;
};

} // namespace engine
