#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine
{

class Collider3D;
class GameObject;
class Rigidbody3D;

struct ContactPoint3D
{
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // from the other collider toward the receiver's own
};

// What a receiver is told about one touching pair; pointers are valid for the call only.
struct Collision3D
{
    Collider3D* collider = nullptr;      // the other one
    Collider3D* otherCollider = nullptr; // the receiver's own
    Rigidbody3D* rigidbody = nullptr;    // the other's body, if any
    GameObject* gameObject = nullptr;
    glm::vec3 relativeVelocity{0.0f}; // the receiver's velocity minus the other's
    std::vector<ContactPoint3D> contacts;
};

// A component that also derives from this hears about its object's 3D contacts, after each physics step (so a
// handler may destroy objects). Enter comes in the step a pair starts touching, stay while it does, exit when it
// stops. A trigger pair needs a Rigidbody3D on at least one side.
class CollisionHandler3D
{
public:
    virtual ~CollisionHandler3D() = default;

    virtual void OnCollisionEnter3D(const Collision3D&) {}
    virtual void OnCollisionStay3D(const Collision3D&) {}
    virtual void OnCollisionExit3D(const Collision3D&) {}
    virtual void OnTriggerEnter3D(Collider3D&) {}
    virtual void OnTriggerStay3D(Collider3D&) {}
    virtual void OnTriggerExit3D(Collider3D&) {}
};

} // namespace engine
