#pragma once

#include "engine/physics2d/Effector2D.h"

#include <glm/vec2.hpp>

namespace engine
{

// A conveyor: bodies touching its solid collider are carried along the object's x axis at `speed` (units per
// second), through the contact's friction.
class SurfaceEffector2D final : public Effector2D
{
    ENGINE_TYPE(SurfaceEffector2D, Effector2D)
public:
    SurfaceEffector2D() = default;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

protected:
    void Push(const Collider2D&, Rigidbody2D&, glm::vec2) override {}
    void Prepare(Collider2D& own, std::uint64_t step) override;

private:
    float _speed = 0.0f;
};

} // namespace engine
