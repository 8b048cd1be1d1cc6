#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <optional>

namespace engine
{

class Collider3D;
class GameObject;
class Transform;

struct Ray3D
{
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // need not be unit length
};

struct RaycastHit3D
{
    Collider3D* collider = nullptr; // valid for the current call only
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    glm::vec2 textureCoord{0.0f}; // interpolated from the triangle's texture coordinates on a mesh collider
    int triangleIndex = -1;       // the mesh's triangle, -1 off a mesh

    GameObject* Object() const; // the hit collider's object
    explicit operator bool() const { return collider != nullptr; }
};

// Queries and settings of the current application's 3D world. Disabled colliders are never hit.
class Physics3D
{
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    static constexpr int ALL_LAYERS = ~0;

    static glm::vec3 Gravity();
    static void SetGravity(glm::vec3 gravity);

    // The nearest hit along the ray within `maxDistance`, on the layers of the mask; triggers unless told not.
    static RaycastHit3D Raycast(const Ray3D& ray, float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                                std::optional<bool> hitTriggers = std::nullopt);
    // From the transform's position along its forward axis, `length` units.
    static RaycastHit3D Raycast(const Transform& from, float length, int layerMask = ALL_LAYERS,
                                std::optional<bool> hitTriggers = std::nullopt);

    static void Simulate(float seconds); // steps the world by hand (tests without frames)
};

} // namespace engine
