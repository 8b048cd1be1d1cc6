#pragma once

#include "engine/object/Object.h"
#include "engine/runtime/FrameSystem.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine
{

class Collider3D;
class Rigidbody3D;

// The Bullet world of the running application, the components in it and the touching pairs between steps.
class PhysicsWorld3D final : public FrameSystem
{
public:
    PhysicsWorld3D();
    ~PhysicsWorld3D() override;

    static PhysicsWorld3D& Get();
    static PhysicsWorld3D* Find();

    btDiscreteDynamicsWorld& World() { return *_world; }
    bool queriesHitTriggers = true;

    void Add(Rigidbody3D& body);
    void Remove(Rigidbody3D& body);
    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);

    void Sync();
    void PhysicsStep() override;
    void Step(float seconds);

    // The collider a collision object and one of its shape parts stand for.
    static Collider3D* ColliderOf(const btCollisionObject* object, int part);

private:
    struct Pair
    {
        Collider3D* a = nullptr;
        Collider3D* b = nullptr;
        std::shared_ptr<ObjectHandle> aAlive, bAlive;
        bool trigger = false;
        bool fresh = true;
        std::uint64_t seen = 0;
        std::vector<std::pair<glm::vec3, glm::vec3>> contacts; // point, normal from b toward a
    };
    enum class Kind
    {
        Enter,
        Stay,
        Exit
    };
    void CollectPairs();
    void Deliver(Kind kind, const Pair& pair);

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btOverlapFilterCallback> _layerFilter; // the layer matrix, as in 2D
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<Rigidbody3D*> _bodies;
    std::vector<Collider3D*> _colliders;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> _pairs; // few pairs in 3D: ordered by creation
    std::uint64_t _stepCount = 0;
    bool _stepping = false;
};

} // namespace engine
