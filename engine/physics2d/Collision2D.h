#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D
{
    glm::vec2 point{0.0f};   // world position
    glm::vec2 normal{0.0f};  // unit, from the other collider toward the receiver's own
    float separation = 0.0f; // negative while overlapping
};

// What a receiver is told about one touching pair. Pointers are valid for the call only.
struct Collision2D
{
    Collider2D* collider = nullptr;      // the other one
    Collider2D* otherCollider = nullptr; // the receiver's own
    Rigidbody2D* rigidbody = nullptr;    // the other's body; none for a collider without one
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr; // the other collider's object
    // The receiver's velocity minus the other's at the contact; on enter, as it was just before the impact.
    glm::vec2 relativeVelocity{0.0f};
    std::vector<ContactPoint2D> contacts; // empty on exit

    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
