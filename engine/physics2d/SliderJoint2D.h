#pragma once

#include "engine/physics2d/Joint2D.h"

namespace engine
{

struct JointTranslationLimits2D
{
    float min = 0.0f; // world units along the axis from where the joint was made
    float max = 0.0f;
    template <typename B> static void DescribeRecord(B& b)
    {
        b.Field("min", &JointTranslationLimits2D::min).Field("max", &JointTranslationLimits2D::max);
    }
};

// Lets the body slide along a line at `angle` degrees (in the connected body's frame, the world's when none)
// without turning relative to it.
class SliderJoint2D final : public Joint2D
{
    ENGINE_TYPE(SliderJoint2D, Joint2D)
public:
    SliderJoint2D() = default;

    float Angle() const { return _angle; }
    void SetAngle(float degrees);
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    JointTranslationLimits2D Limits() const { return _limits; }
    void SetLimits(JointTranslationLimits2D limits);
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return _motor; }
    void SetMotor(JointMotor2D motor);
    float JointTranslation() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;

private:
    void Apply(b2Joint* joint) const;

    float _angle = 0.0f;
    bool _useLimits = false;
    JointTranslationLimits2D _limits;
    bool _useMotor = false;
    JointMotor2D _motor;
};

} // namespace engine
