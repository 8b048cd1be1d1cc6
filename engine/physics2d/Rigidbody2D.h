#pragma once

#include "engine/object/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

class b2Body;

namespace engine
{

enum class RigidbodyType2D
{
    Dynamic,
    Kinematic,
    Static
};
ENGINE_ENUM_NAMES(RigidbodyType2D, {RigidbodyType2D::Dynamic, "Dynamic"}, {RigidbodyType2D::Kinematic, "Kinematic"},
                  {RigidbodyType2D::Static, "Static"})

enum class ForceMode2D
{
    Force,  // acts over the next physics step, then is cleared
    Impulse // changes the velocity at once
};
ENGINE_ENUM_NAMES(ForceMode2D, {ForceMode2D::Force, "Force"}, {ForceMode2D::Impulse, "Impulse"})

// Bit flags of `constraints`.
struct RigidbodyConstraints2D
{
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1;
    static constexpr int FreezePositionY = 2;
    static constexpr int FreezeRotation = 4;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

// A 2D body: the colliders of its object and of its descendants without a body of their own move with it.
// Positions are world units, rotations degrees (unbounded: two turns read 720), angular velocity degrees per
// second. Writing the object's transform teleports the body; after each step the body's pose is written back.
// Box2D limits a body to 2 units and a quarter turn per step (100 units, 4500 degrees per second at 0.02 s):
// faster velocities are scaled down to that in the step.
class Rigidbody2D final : public Component
{
    ENGINE_TYPE(Rigidbody2D, Component)
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);
    // A body that is not simulated takes no part in steps, contacts or queries.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    glm::vec2 Position() const;
    void SetPosition(glm::vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float Speed() const;
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // With auto mass off (the default) the authored mass holds whatever the colliders' sizes; else the
    // colliders' areas times their densities give it.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return _useAutoMass; }
    void SetUseAutoMass(bool useAutoMass);
    float Inertia() const; // about the centre of mass
    glm::vec2 WorldCenterOfMass() const;
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return _linearDrag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    int Constraints() const { return _constraints; }
    void SetConstraints(int constraints);
    bool FreezeRotation() const { return (_constraints & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    glm::vec2 GetPointVelocity(glm::vec2 worldPoint) const;

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep(); // also zeroes the velocities
    void WakeUp();

    // The world's side.
    b2Body* Body() const { return _body; }
    void CreateBody();
    void DestroyBody();
    void DropBody() { _body = nullptr; } // the world is going and takes its bodies with it
    void SyncFromTransform();            // teleports the body when the transform was written since the last step
    void BeforeStep();                   // holds frozen axes
    void AfterStep();                    // writes the pose back to the transform
    void ApplyMass();                    // after the colliders changed
    void ColliderChanged() { _massDirty = true; }
    bool MassDirty() const { return _massDirty; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void WriteTransform();
    void SyncFields();
    void Prepare() const; // colliders added since the last step get their shapes, so the mass is right
    void ApplyType();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    bool _useAutoMass = false;
    float _mass = 1.0f;
    float _appliedMass = -1.0f;
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    float _gravityScale = 1.0f;
    int _constraints = RigidbodyConstraints2D::None;
    bool _allowSleep = true;
    bool _continuous = false;      // continuous collision against other moving bodies (fast balls)
    glm::vec2 _velocity{0.0f};     // kept while there is no body
    float _angularVelocity = 0.0f; // degrees per second, likewise

    b2Body* _body = nullptr; // owned: made in CreateBody, destroyed in DestroyBody
    glm::vec3 _syncedPosition{0.0f};
    glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t _syncedVersion = ~0ull; // the transform's version when it last agreed with the body
    glm::vec2 _frozenPosition{0.0f};
    bool _massDirty = true;
};

} // namespace engine
