#pragma once

#include "engine/physics2d/Joint2D.h"

namespace engine
{

struct JointSuspension2D
{
    float dampingRatio = 0.7f;
    float frequency = 2.0f;
    float angle = 90.0f; // degrees: the direction the wheel may travel, in the connected body's frame
    template <typename B> static void DescribeRecord(B& b)
    {
        b.Field("dampingRatio", &JointSuspension2D::dampingRatio)
            .Field("frequency", &JointSuspension2D::frequency)
            .Field("angle", &JointSuspension2D::angle);
    }
};

// A wheel: it turns freely (or by its motor) about the anchor and rides a spring along the suspension angle.
class WheelJoint2D final : public Joint2D
{
    ENGINE_TYPE(WheelJoint2D, Joint2D)
public:
    WheelJoint2D() = default;

    JointSuspension2D Suspension() const { return _suspension; }
    void SetSuspension(JointSuspension2D suspension);
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return _motor; }
    void SetMotor(JointMotor2D motor);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;

private:
    void Apply(b2Joint* joint) const;

    JointSuspension2D _suspension;
    bool _useMotor = false;
    JointMotor2D _motor;
};

} // namespace engine
