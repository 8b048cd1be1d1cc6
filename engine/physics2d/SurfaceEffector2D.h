#pragma once

#include "engine/physics2d/Effector2D.h"

namespace engine
{

// A conveyor: bodies touching its solid collider are driven along the object's x axis toward `speed` (units
// per second), with at most `forceScale` of the force that would reach it in one step.
class SurfaceEffector2D final : public Effector2D
{
    ENGINE_TYPE(SurfaceEffector2D, Effector2D)
public:
    SurfaceEffector2D() = default;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float ForceScale() const { return _forceScale; }
    void SetForceScale(float scale) { _forceScale = scale; }

protected:
    void Push(const Collider2D& own, Rigidbody2D& body, glm::vec2 contactPoint) override;

private:
    float _speed = 0.0f;
    float _forceScale = 0.1f;
};

} // namespace engine
