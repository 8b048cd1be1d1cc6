#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <memory>

namespace engine
{
class Collider2D;
}

// Gives its collider a material of its own, which each call of Collision makes bouncier.
class SballPhysicsMaterialControllerHyper : public engine::Behaviour
{
    ENGINE_TYPE(SballPhysicsMaterialControllerHyper, engine::Behaviour)
public:
    static constexpr float BOUNCE_STEP = 0.15f;

    float bounciness = 1.3f;
    float friction = 0.9f;
    float defaultBounciness = 0.0f; // the values at the start
    float defaultFriction = 0.0f;

    void Collision();
    const std::shared_ptr<engine::PhysicsMaterial2D>& Material() const { return _material; }

protected:
    void Start() override;

private:
    engine::Ref<engine::Collider2D> _collider;
    std::shared_ptr<engine::PhysicsMaterial2D> _material;
};
