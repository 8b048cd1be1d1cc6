#pragma once

#include "engine/physics2d/Joint2D.h"

namespace engine
{

// A spring between the anchors pulling toward `distance`; a frequency of 0 holds the distance rigidly.
class SpringJoint2D final : public Joint2D
{
    ENGINE_TYPE(SpringJoint2D, Joint2D)
public:
    SpringJoint2D() = default;

    float Distance() const { return _distance; }
    void SetDistance(float distance);
    bool AutoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool automatic);
    float Frequency() const { return _frequency; } // oscillations per second
    void SetFrequency(float frequency);
    float DampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;

private:
    float _distance = 1.0f;
    bool _autoConfigureDistance = true;
    float _frequency = 1.0f;
    float _dampingRatio = 0.0f;
};

} // namespace engine
