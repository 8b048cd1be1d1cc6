#pragma once

#include "engine/object/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;
struct btDefaultMotionState;

namespace engine
{

class Collider3D;

enum class ForceMode3D
{
    Force,         // over the next physics step, scaled by the mass
    Impulse,       // at once, scaled by the mass
    Acceleration,  // over the next step, whatever the mass
    VelocityChange // at once, whatever the mass
};
ENGINE_ENUM_NAMES(ForceMode3D, {ForceMode3D::Force, "Force"}, {ForceMode3D::Impulse, "Impulse"},
                  {ForceMode3D::Acceleration, "Acceleration"}, {ForceMode3D::VelocityChange, "VelocityChange"})

// Bit flags of `constraints`.
struct RigidbodyConstraints3D
{
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
};

// A 3D body moving the colliders of its own object. Angular velocity is in degrees per second about each world
// axis. Writing the transform teleports the body; after each step its pose is written back. A kinematic body
// follows its transform and pushes others.
class Rigidbody3D final : public Component
{
    ENGINE_TYPE(Rigidbody3D, Component)
public:
    Rigidbody3D();
    ~Rigidbody3D() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    int Constraints() const { return _constraints; }
    void SetConstraints(int constraints);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 degreesPerSecond);

    void AddForce(glm::vec3 force, ForceMode3D mode = ForceMode3D::Force);
    void AddTorque(glm::vec3 torque, ForceMode3D mode = ForceMode3D::Force);
    bool IsSleeping() const;
    void WakeUp();

    // The world's side.
    btRigidBody* Body() const { return _body.get(); }
    void AttachShapes(); // collects the colliders of the object into the body's shape
    void SyncFromTransform();
    void AfterStep();
    void BeforeStep() { _velocityBeforeStep = Velocity(); }
    glm::vec3 VelocityBeforeStep() const { return _velocityBeforeStep; } // what an impact is measured with
    void ShapesChanged() { _shapesDirty = true; }
    bool ShapesDirty() const { return _shapesDirty; }
    Collider3D* ColliderAt(int child) const;
    void RemoveChild(const Collider3D& collider); // before the collider's shape is deleted

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateBody();
    void DestroyBody();
    void ApplyMassAndFlags();
    void WriteTransform();

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    int _constraints = RigidbodyConstraints3D::None;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _velocityBeforeStep{0.0f};

    std::unique_ptr<btCompoundShape> _shape;
    std::unique_ptr<btDefaultMotionState> _motion;
    std::unique_ptr<btRigidBody> _body; // in the world from CreateBody to DestroyBody
    std::vector<Collider3D*> _children; // the compound's children, in order
    glm::vec3 _syncedPosition{0.0f};
    glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _shapesDirty = true;
};

} // namespace engine
