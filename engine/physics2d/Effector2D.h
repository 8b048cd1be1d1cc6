#pragma once

#include "engine/object/Behaviour.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine
{

class Collider2D;
class PhysicsWorld2D;
class Rigidbody2D;

enum class EffectorForceMode2D
{
    Constant,
    InverseLinear, // falls off with distance
    InverseSquared
};
ENGINE_ENUM_NAMES(EffectorForceMode2D, {EffectorForceMode2D::Constant, "Constant"},
                  {EffectorForceMode2D::InverseLinear, "InverseLinear"},
                  {EffectorForceMode2D::InverseSquared, "InverseSquared"})

// Pushes the dynamic bodies that touch the colliders of its object marked `usedByEffector` (Box2D has no
// effectors: the forces are added before each step from the pairs touching after the last one). Triggers suit
// area and point effectors, solid colliders the surface effector.
class Effector2D : public Behaviour
{
    ENGINE_TYPE(Effector2D, Behaviour)
public:
    ~Effector2D() override;

    bool UseColliderMask() const { return _useColliderMask; }
    void SetUseColliderMask(bool use) { _useColliderMask = use; }
    int ColliderMask() const { return _colliderMask; }
    void SetColliderMask(int mask) { _colliderMask = mask; }

    void Apply(PhysicsWorld2D& world); // the world's side

protected:
    Effector2D() = default;
    // Acts on one body touching `own`; `contactPoint` is where they touch (the body's centre for triggers).
    virtual void Push(const Collider2D& own, Rigidbody2D& body, glm::vec2 contactPoint) = 0;
    // Once per own collider before the pushes of a step (`step` counts the steps done so far).
    virtual void Prepare(Collider2D&, std::uint64_t) {}
    static void AddDrag(Rigidbody2D& body, float drag, float angularDrag);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _useColliderMask = false;
    int _colliderMask = ~0;
    bool _registered = false;
};

} // namespace engine
