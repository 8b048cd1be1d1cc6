#pragma once

#include "engine/physics2d/Joint2D.h"

#include <glm/vec2.hpp>

namespace engine
{

// Pulls the anchor toward a world point with a spring of limited force (a finger dragging a body). It is never
// connected to another body.
class TargetJoint2D final : public Joint2D
{
    ENGINE_TYPE(TargetJoint2D, Joint2D)
public:
    TargetJoint2D() = default;

    glm::vec2 Target() const { return _target; }
    void SetTarget(glm::vec2 target);
    float MaxForce() const { return _maxForce; }
    void SetMaxForce(float force);
    float Frequency() const { return _frequency; }
    void SetFrequency(float frequency);
    float DampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;

private:
    glm::vec2 _target{0.0f};
    bool _autoConfigureTarget = true; // the target starts where the anchor is
    float _maxForce = 1000.0f;
    float _frequency = 5.0f;
    float _dampingRatio = 1.0f;
};

} // namespace engine
