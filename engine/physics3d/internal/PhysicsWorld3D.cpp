/*
 * Owns the Bullet world and keeps the engine's bodies and colliders in step with it. Each step
 * syncs poses and shapes, records the velocities before impact, runs Bullet, writes poses back and
 * then turns contact manifolds into enter, stay and exit events. Touching pairs are remembered
 * between steps and stamped with the step count, which is how new, lasting and ended contacts are
 * told apart. A Bullet object's user index says whether its user pointer is a body or a collider.
 */
#include "PhysicsWorld3D.h"

#include "BulletMath.h"

#include "engine/object/GameObject.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/CollisionHandler3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
constexpr int MAX_SUB_STEPS = 1; // the frame already runs fixed steps

// Removes the first match and keeps the order of the rest; an item not in the list changes
// nothing.
template <typename T>
void EraseOne(std::vector<T*>& list, T* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}
// The object's layer: a body's own for its compound of shapes, else the collider's.
int LayerOf(const btBroadphaseProxy* proxy)
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object || !object->getUserPointer())
        return 0;
    // The index must be tested before the cast, because the user pointer is untyped: 1 means a
    // Rigidbody3D, otherwise a Collider3D.
    if (object->getUserIndex() == 1)
        return static_cast<const Rigidbody3D*>(object->getUserPointer())->GetGameObject().Layer();
    return static_cast<const Collider3D*>(object->getUserPointer())->GetGameObject().Layer();
}

// Bullet's own group and mask test, then the layer matrix the 2D world honours too.
struct LayerFilter final : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        const bool masks = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        return masks && PhysicsSettings::Current().LayersCollide(LayerOf(a), LayerOf(b));
    }
};
} // namespace

PhysicsWorld3D::PhysicsWorld3D()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get()))
{
    // Bullet keeps only a raw pointer to the filter, so the world object holds on to it.
    _layerFilter = std::make_unique<LayerFilter>();
    _world->getPairCache()->setOverlapFilterCallback(_layerFilter.get());
    _world->setGravity(BulletMath::ToBt(PhysicsSettings::Current().gravity3D));
    // The default for ray casts that do not say whether triggers count.
    queriesHitTriggers = PhysicsSettings::Current().queriesHitTriggers;
}

PhysicsWorld3D::~PhysicsWorld3D()
{
    // Components still registered (objects outliving their scene) let go of the world before it goes; Bullet's
    // own teardown walks every object still in it.
    for (Collider3D* collider : _colliders)
    {
        if (collider->Object())
            _world->removeCollisionObject(collider->Object());
        collider->DropShape();
    }
    // Bodies are only taken out here; each Rigidbody3D still owns its Bullet body.
    for (Rigidbody3D* body : _bodies)
        if (body->Body())
            _world->removeRigidBody(body->Body());
}

// Returns null when no application is current, so teardown code can skip the world, whereas Get
// needs a current application.
PhysicsWorld3D* PhysicsWorld3D::Find()
{
    Application* app = Application::CurrentOrNull();
    return app ? app->FindSystem<PhysicsWorld3D>() : nullptr;
}

PhysicsWorld3D& PhysicsWorld3D::Get()
{
    return Application::Current().SystemOf<PhysicsWorld3D>();
}

void PhysicsWorld3D::Add(Rigidbody3D& body)
{
    _bodies.push_back(&body);
    for (Collider3D* c : _colliders)
        c->Sync();
}

void PhysicsWorld3D::Remove(Rigidbody3D& body)
{
    // The body leaves the list before the colliders are told, but it is still alive while
    // BodyLeaving runs.
    EraseOne(_bodies, &body);
    for (Collider3D* c : _colliders)
        c->BodyLeaving(body);
}

void PhysicsWorld3D::Add(Collider3D& collider)
{
    _colliders.push_back(&collider);
}

void PhysicsWorld3D::Remove(Collider3D& collider)
{
    EraseOne(_colliders, &collider);
}

Collider3D* PhysicsWorld3D::ColliderOf(const btCollisionObject* object, int part)
{
    if (!object)
        return nullptr;
    // A negative part, Bullet's mark for a shape without parts, is read as the first child. For a
    // lone collider the part is not used.
    if (object->getUserIndex() == 1)
        return static_cast<Rigidbody3D*>(object->getUserPointer())->ColliderAt(part < 0 ? 0 : part);
    return static_cast<Collider3D*>(object->getUserPointer());
}

void PhysicsWorld3D::Sync()
{
    // AddForce and Raycast sync too; a call made while Bullet is stepping must not move or rebuild
    // its objects.
    if (_stepping)
        return;
    for (Rigidbody3D* body : _bodies)
        body->SyncFromTransform();
    for (Collider3D* collider : _colliders)
        collider->Sync();
    // Runs last so that a body marked dirty during the passes above gets its shapes in the same
    // call.
    for (Rigidbody3D* body : _bodies)
        if (body->ShapesDirty())
            body->AttachShapes();
}

void PhysicsWorld3D::PhysicsStep()
{
    Step(Time::physicsStep());
}

void PhysicsWorld3D::Step(float seconds)
{
    Sync();
    for (Rigidbody3D* body : _bodies)
        body->BeforeStep();
    _stepping = true;
    // The fixed step equals the time passed in, so Bullet runs one substep of exactly that length.
    _world->stepSimulation(seconds, MAX_SUB_STEPS, seconds);
    _stepping = false;
    // Counted before CollectPairs, which stamps the pairs touching in this step with the new
    // number.
    ++_stepCount;
    // Poses are written back before events go out, so handlers see transforms as they are after
    // the step.
    for (Rigidbody3D* body : _bodies)
        body->AfterStep();
    CollectPairs();
}

void PhysicsWorld3D::CollectPairs()
{
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        std::vector<std::pair<glm::vec3, glm::vec3>> points;
        for (int j = 0; j < m->getNumContacts(); ++j)
        {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet also keeps points that are close but still apart. A distance of 0.01 is
            // skipped, while -0.002 is a real touch.
            if (p.getDistance() <= 0.0f)
                points.emplace_back(BulletMath::ToGlm(p.getPositionWorldOnB()), BulletMath::ToGlm(p.m_normalWorldOnB));
        }
        if (points.empty())
            continue;
        Collider3D* a = ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0);
        Collider3D* b = ColliderOf(m->getBody1(), m->getContactPoint(0).m_index1);
        if (!a || !b || a == b)
            continue;
        bool swapped = false;
        // Ordering by id gives a pair one key whichever way round Bullet reports it: ids 9 and 4
        // become {4, 9}, and the normals are flipped to match.
        if (a->Id() > b->Id())
            std::swap(a, b), swapped = true;
        Pair& pair = _pairs[{a->Id(), b->Id()}];
        // A new entry has no colliders yet. The handles let Deliver notice a collider destroyed
        // since.
        if (!pair.a)
        {
            pair.a = a;
            pair.b = b;
            pair.aAlive = a->Handle();
            pair.bAlive = b->Handle();
        }
        // Two colliders may share several manifolds in a step, so old contacts are cleared only at
        // the first one and later ones add theirs.
        if (pair.seen != _stepCount)
            pair.contacts.clear();
        pair.seen = _stepCount;
        pair.trigger = a->IsTrigger() || b->IsTrigger();
        // Bullet's normal points from body 1 toward body 0; pairs keep theirs from b toward a.
        for (auto& [point, normal] : points)
            pair.contacts.emplace_back(point, swapped ? -normal : normal);
    }
    // Events are collected first and delivered after the loop, because handlers run arbitrary code
    // that could change _pairs during the walk.
    std::vector<std::pair<Kind, Pair>> events;
    for (auto it = _pairs.begin(); it != _pairs.end();)
    {
        if (it->second.seen == _stepCount)
        {
            events.emplace_back(it->second.fresh ? Kind::Enter : Kind::Stay, it->second);
            it->second.fresh = false;
            ++it;
        }
        else
        {
            // Not stamped in this step, so the contact has ended. The event keeps the last known
            // contacts, and erasing the pair makes a later touch an Enter again.
            events.emplace_back(Kind::Exit, std::move(it->second));
            it = _pairs.erase(it);
        }
    }
    for (const auto& [kind, pair] : events)
        Deliver(kind, pair);
}

void PhysicsWorld3D::Deliver(Kind kind, const Pair& pair)
{
    for (int side = 0; side < 2; ++side)
    {
        // Checked again for the second side, because a handler on the first may have destroyed
        // either collider.
        if (!pair.aAlive->object || !pair.bAlive->object)
            return;
        Collider3D& self = side == 0 ? *pair.a : *pair.b;
        Collider3D& other = side == 0 ? *pair.b : *pair.a;
        // A destroyed object lives out its frame: its contacts of that frame still reach both sides.
        if (!self.GetGameObject().ActiveInHierarchy())
            continue;
        // Gathered before any call, so the component list is not being walked while handlers run.
        std::vector<CollisionHandler3D*> handlers;
        for (const auto& c : self.GetGameObject().Components())
            if (auto* h = dynamic_cast<CollisionHandler3D*>(c.get()))
                handlers.push_back(h);
        if (handlers.empty())
            continue;
        if (pair.trigger)
        {
            for (CollisionHandler3D* h : handlers)
                kind == Kind::Enter  ? h->OnTriggerEnter3D(other)
                : kind == Kind::Stay ? h->OnTriggerStay3D(other)
                                     : h->OnTriggerExit3D(other);
            continue;
        }
        Collision3D collision;
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = other.AttachedRigidbody();
        collision.gameObject = &other.GetGameObject();
        const Rigidbody3D* own = self.AttachedRigidbody();
        // On enter, as they met: after the step the solver has already stopped them.
        const auto velocity = [&](const Rigidbody3D* body) {
            return !body ? glm::vec3(0.0f) : kind == Kind::Enter ? body->VelocityBeforeStep() : body->Velocity();
        };
        // Own velocity minus the other's: falling at (0, -5, 0) onto a collider without a body
        // gives (0, -5, 0).
        collision.relativeVelocity = velocity(own) - velocity(collision.rigidbody);
        // Stored normals point from b toward a, so flipping them for the second side makes them
        // point toward the receiver on both.
        for (const auto& [point, normal] : pair.contacts)
            collision.contacts.push_back({point, side == 0 ? normal : -normal});
        for (CollisionHandler3D* h : handlers)
            kind == Kind::Enter  ? h->OnCollisionEnter3D(collision)
            : kind == Kind::Stay ? h->OnCollisionStay3D(collision)
                                 : h->OnCollisionExit3D(collision);
    }
}

} // namespace engine
