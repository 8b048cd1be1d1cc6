#pragma once

#include "engine/physics2d/LayerMask.h"

#include <glm/vec2.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace engine
{

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D
{
    Collider2D* collider = nullptr; // valid for the current call only
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f; // from the origin, world units
    float fraction = 0.0f; // of the ray's length

    Rigidbody2D* Rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

// What a query looks at: the layers of the mask, and triggers unless switched off (default: the world's
// setting, from the physics settings).
struct QueryFilter2D
{
    QueryFilter2D(int mask = LayerMask::DEFAULT_RAYCAST_LAYERS, std::optional<bool> triggers = std::nullopt)
        : layerMask(mask), hitTriggers(triggers)
    {
    }
    int layerMask;
    std::optional<bool> hitTriggers;
};

// Queries and settings of the current application's 2D world. Disabled colliders and bodies that are not
// simulated are never found. Results come in a fixed order: ray hits by distance, overlaps by the colliders'
// creation order (ties of a ray likewise). Queries see transforms written since the last step.
class Physics2D
{
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    static glm::vec2 Gravity();
    static void SetGravity(glm::vec2 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // A ray of zero direction finds the colliders containing its origin, at distance 0.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = INFINITE_DISTANCE,
                                QueryFilter2D filter = {});
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = INFINITE_DISTANCE, QueryFilter2D filter = {});

    static Collider2D* OverlapPoint(glm::vec2 point, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, QueryFilter2D filter = {});
    static Collider2D* OverlapCircle(glm::vec2 centre, float radius, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 centre, float radius, QueryFilter2D filter = {});
    // A box of `size` around `centre`, turned by `angle` degrees.
    static Collider2D* OverlapBox(glm::vec2 centre, glm::vec2 size, float angle, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapBoxAll(glm::vec2 centre, glm::vec2 size, float angle,
                                                  QueryFilter2D filter = {});

    // Steps the world by hand (tests and benchmarks that run without frames).
    static void Simulate(float seconds);
};

} // namespace engine
