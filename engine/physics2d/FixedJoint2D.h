#pragma once

#include "engine/physics2d/Joint2D.h"

namespace engine
{

// Holds the two bodies in the relative pose they had when the joint was made; a frequency above 0 makes the
// hold springy.
class FixedJoint2D final : public Joint2D
{
    ENGINE_TYPE(FixedJoint2D, Joint2D)
public:
    FixedJoint2D() = default;

    float Frequency() const { return _frequency; }
    void SetFrequency(float frequency);
    float DampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;

private:
    float _frequency = 0.0f;
    float _dampingRatio = 0.0f;
};

} // namespace engine
