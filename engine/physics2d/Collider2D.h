#pragma once

#include "engine/object/Behaviour.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/runtime/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine
{

class CollisionHandler2D;
class CollisionHandler2D;
class Rigidbody2D;

// Geometry a collider class hands over, in its object's local space before scaling (offset applied).
struct LocalShape2D
{
    enum class Kind
    {
        Circle,
        Polygon, // a simple outline, convex or not, either winding
        Chain    // an open polyline
    };
    Kind kind = Kind::Circle;
    std::vector<glm::vec2> points; // the centre of a circle, else the outline or the line
    float radius = 0.0f;
};

// A 2D shape on its object. It moves with the nearest body up its hierarchy; without one it stays where its
// transform puts it (moved by writing the transform). Its layer is its object's layer. Shapes follow the
// object's x and y scale; a shape that scaling or authoring makes degenerate (zero size, too few distinct
// points) stays out of the world, with one warning, until it is sound again.
class Collider2D : public Behaviour
{
    ENGINE_TYPE(Collider2D, Behaviour)
public:
    ~Collider2D() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    bool UsedByEffector() const { return _usedByEffector; }
    void SetUsedByEffector(bool used);
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset);
    float Density() const { return _density; }
    void SetDensity(float density);
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float Friction() const;
    float Bounciness() const;

    Rigidbody2D* AttachedRigidbody() const;
    bool InWorld() const { return !_fixtures.empty(); } // false while disabled or degenerate
    Rect Bounds() const;                                // world-space box around the shapes; empty outside the world
    bool OverlapPoint(glm::vec2 worldPoint) const;
    bool IsTouching(const Collider2D& other) const;

    // The world's side.
    std::vector<LocalShape2D> Shapes() const;
    const std::vector<b2Fixture*>& Fixtures() const { return _fixtures; }
    b2Body* OwnBody() const { return _ownBody; }
    void MarkDirty() { _dirty = true; }
    // Rebuilds the fixtures when something they depend on changed; `bodiesChanged` when bodies came or went.
    void Sync(bool bodiesChanged = true);
    // The components that hear this collider's contacts (see CollisionHandler2D), cached while the objects'
    // component lists stay the same.
    const std::vector<CollisionHandler2D*>& Handlers();
    Rigidbody2D* CachedBody() const { return _attached; }
    // Someone hears or reads this collider's contacts (as of its last sync): only such pairs are tracked.
    bool Listened() const { return _listened; }
    void DropFixtures(); // the body they sit on is going
    void SyncOwnBody();  // a collider without a body follows its transform
    void RefreshMaterial();
    // A conveyor surface for one step (the surface effector): touching bodies are carried at this velocity.
    void SetConveyor(glm::vec2 velocity, std::uint64_t step) { _conveyor = velocity, _conveyorStep = step; }
    const glm::vec2* Conveyor(std::uint64_t step) const { return _conveyorStep == step ? &_conveyor : nullptr; }

protected:
    Collider2D() = default;
    virtual void AddShapes(std::vector<LocalShape2D>& out) const = 0;
    void Changed(); // a subclass's geometry field was set

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Placement
    {
        b2Body* body = nullptr;
        glm::vec3 scale{1.0f};
        // The local placements between the collider and its body, composed: the same bits while only the body
        // moves, so a moving body does not look like a changed shape.
        glm::mat4 relative{1.0f};
        int layer = 0;
        bool trigger = false;
    };
    Placement CurrentPlacement(b2Body* body) const;
    bool SamePlacement(const Placement& p) const;
    void Rebuild(b2Body* body);
    void DestroyFixtures();
    void DestroyOwnBody();
    b2Body* BodyToUse();

    bool _isTrigger = false;
    bool _usedByEffector = false;
    glm::vec2 _offset{0.0f};
    float _density = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> _sharedMaterial;

    std::vector<b2Fixture*> _fixtures; // owned by the body they sit on; destroyed here
    b2Body* _ownBody = nullptr;        // made and destroyed here, for a collider without a body
    Placement _built;
    std::uint64_t _materialVersion = 0;
    const PhysicsMaterial2D* _materialBuilt = nullptr;
    glm::vec3 _ownSyncedPosition{0.0f};
    glm::quat _ownSyncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Rigidbody2D* _attached = nullptr;      // as of the last sync
    std::uint64_t _checkedVersion = ~0ull; // the transform's version when the placement was last compared
    bool _listened = false;
    std::vector<CollisionHandler2D*> _handlers;
    std::array<std::uintptr_t, 4> _handlerKey{};
    bool _dirty = true;
    glm::vec2 _conveyor{0.0f};
    std::uint64_t _conveyorStep = ~0ull;
    bool _degenerate = false;
    bool _warned = false;
    bool _registered = false;
};

} // namespace engine
