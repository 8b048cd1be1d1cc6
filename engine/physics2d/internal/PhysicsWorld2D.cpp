/*
 * Runs the Box2D world that bodies, colliders, joints and effectors register with, and tells
 * collision handlers who touches whom. Sync carries component changes into Box2D; Step then lets
 * effectors act, advances the simulation, writes poses back and ends in CollectPairs. There the
 * contacts are folded into one Pair for two colliders, keyed by their ids with the smaller first,
 * and compared with the last step to give enter, stay and exit events for Deliver. _stepCount
 * marks what belongs to the current step, and _delivering holds back removals from the pair table
 * while events point into it.
 */
#include "PhysicsWorld2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/physics2d/Effector2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Box2DMath.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

// The pointer must have been stored as a Collider2D*, since this cast adjusts nothing. Null for a
// fixture without a collider, which callers test for.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

template <typename T>
void EraseOne(std::vector<T*>& list, T* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}
} // namespace

// Records how fast a pair met, before the solver changes it; nothing else happens inside Box2D's step.
class PhysicsWorld2D::Listener final : public b2ContactListener
{
public:
    explicit Listener(PhysicsWorld2D& world) : _world(world) {}
    void BeginContact(b2Contact* contact) override { _world.RecordImpact(*contact); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { _world.ApplyConveyor(*contact); }

private:
    PhysicsWorld2D& _world;
};

// The layer collision matrix decides which colliders may touch.
class PhysicsWorld2D::Filter final : public b2ContactFilter
{
public:
    // Replaces Box2D's own category and mask test. Box2D asks when a contact is created, not at
    // each step, so a changed layer does not end an existing contact unless the fixture is
    // refiltered.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (!ca || !cb)
            return true;
        return PhysicsSettings::Current().LayersCollide(ca->GetGameObject().Layer(), cb->GetGameObject().Layer());
    }
};

PhysicsWorld2D::PhysicsWorld2D()
    : _world(std::make_unique<b2World>(Box2DMath::ToB2(PhysicsSettings::Current().gravity2D))),
      _listener(std::make_unique<Listener>(*this)), _filter(std::make_unique<Filter>())
{
    queriesHitTriggers = PhysicsSettings::Current().queriesHitTriggers;
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_filter.get());
    b2BodyDef ground;
    // A static body without shapes at the origin, for joints that need a fixed other end.
    _ground = _world->CreateBody(&ground);
}

PhysicsWorld2D::~PhysicsWorld2D()
{
    // Components still registered (objects outliving their scene) must not reach a deleted world.
    for (Joint2D* joint : _joints)
        joint->DropJoint();
    for (Collider2D* collider : _colliders)
        collider->DropFixtures();
    for (Rigidbody2D* body : _bodies)
        body->DropBody();
    _world->SetContactListener(nullptr);
}

PhysicsWorld2D* PhysicsWorld2D::Find()
{
    Application* app = Application::CurrentOrNull();
    return app ? app->FindSystem<PhysicsWorld2D>() : nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Get()
{
    return Application::Current().SystemOf<PhysicsWorld2D>();
}

glm::vec2 PhysicsWorld2D::Gravity() const
{
    return Box2DMath::ToGlm(_world->GetGravity());
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity)
{
    if (!Box2DMath::Finite(gravity))
        return;
    _world->SetGravity(Box2DMath::ToB2(gravity));
    // Sleeping bodies are left out of the solver and would stay where they are despite the new
    // gravity.
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody)
            b->SetAwake(true);
}

void PhysicsWorld2D::Add(Rigidbody2D& body)
{
    _bodies.push_back(&body);
    body.CreateBody();
    // Colliders on this object or below it may now belong to the new body, so the next Sync passes
    // them this flag.
    _collidersDirty = true;
    _syncPending = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& body)
{
    body.DestroyBody();
    EraseOne(_bodies, &body);
    _collidersDirty = true;
}

void PhysicsWorld2D::Add(Collider2D& collider)
{
    _colliders.push_back(&collider);
    _syncPending = true;
}

void PhysicsWorld2D::Remove(Collider2D& collider, bool sendExits)
{
    EraseOne(_colliders, &collider);
    if (!sendExits)
        return;
    // The pair table must not change under a delivery that points into it.
    _leaving.push_back(collider.Id());
    if (!_delivering)
        SendLeavingExits();
}

// Ends the pairs of removed colliders, one collider at a time. Handlers called here can remove
// further colliders; those only join _leaving, as _delivering is set, and the loop picks them up.
void PhysicsWorld2D::SendLeavingExits()
{
    while (!_leaving.empty())
    {
        const std::uint64_t id = _leaving.front();
        _leaving.erase(_leaving.begin());
        std::vector<Pair> gone;
        std::vector<PairKey> kept;
        kept.reserve(_pairOrder.size());
        for (const PairKey& key : _pairOrder)
        {
            const auto it = _pairs.find(key);
            if (key.a != id && key.b != id)
            {
                kept.push_back(key);
                continue;
            }
            it->second.contacts.clear();
            gone.push_back(std::move(it->second));
            _pairs.erase(it);
        }
        _pairOrder = std::move(kept);
        // Built only once `gone` is complete, because its growth could move the pairs the events
        // point to.
        std::vector<Event> events;
        for (const Pair& pair : gone)
            events.push_back({EventKind::Exit, &pair, true});
        _delivering = true;
        Deliver(events);
        _delivering = false;
    }
}

void PhysicsWorld2D::Add(Joint2D& joint)
{
    _joints.push_back(&joint);
    _syncPending = true;
}

void PhysicsWorld2D::Remove(Joint2D& joint)
{
    EraseOne(_joints, &joint);
}

void PhysicsWorld2D::Add(Effector2D& effector)
{
    _effectors.push_back(&effector);
}

void PhysicsWorld2D::Remove(Effector2D& effector)
{
    EraseOne(_effectors, &effector);
}

// Box2D destroys a body's fixtures and joints with it, so their owners must forget them first. A
// collider with several fixtures is told once for each, and DropFixtures must leave the fixtures
// alone, as the loop still reads the next one from them.
void PhysicsWorld2D::BodyLeaving(b2Body* body)
{
    for (Joint2D* joint : _joints)
        joint->BodyLeaving(body);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* collider = ColliderOf(f))
            collider->DropFixtures();
}

// The order matters: bodies first take their poses, colliders then sync against them, collider
// changes alter the masses, and joints come last, when poses and masses are right.
void PhysicsWorld2D::Sync()
{
    // Box2D is locked during its step and cannot make or destroy bodies or fixtures.
    if (_stepping)
        return;
    for (Rigidbody2D* body : _bodies)
        body->SyncFromTransform();
    for (Collider2D* collider : _colliders)
        collider->Sync(_collidersDirty);
    for (Rigidbody2D* body : _bodies)
        if (body->MassDirty())
            body->ApplyMass();
    for (Joint2D* joint : _joints)
        joint->Sync();
    _collidersDirty = false;
    _syncPending = false;
}

void PhysicsWorld2D::PhysicsStep()
{
    Step(Time::physicsStep());
}

void PhysicsWorld2D::Step(float seconds)
{
    if (_delivering)
        return; // a handler asking for a step inside the callbacks of one
    Sync();
    // A list copy: an effector's force never changes membership, but keep the loop safe all the same.
    const std::vector<Effector2D*> effectors = _effectors;
    for (Effector2D* effector : effectors)
        effector->Apply(*this);
    for (Rigidbody2D* body : _bodies)
        body->BeforeStep();
    _stepping = true;
    _world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    _stepping = false;
    // Counted between simulation and collection: with the count at 5, conveyors are looked up for
    // step 5 during the solve, then touching pairs are marked 6.
    ++_stepCount;
    for (Rigidbody2D* body : _bodies)
        body->AfterStep();
    CollectPairs();
}

// Runs when two fixtures begin to touch and keeps the velocity of the lower id relative to the
// higher. With id 7 as A at (3, 0) and id 2 at rest, the pair {2, 7} stores (-3, 0). If several
// fixtures of one pair begin in the same step, the last one counts.
void PhysicsWorld2D::RecordImpact(b2Contact& contact)
{
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b || contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor())
        return;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const b2Vec2 at =
        contact.GetManifold()->pointCount > 0 ? manifold.points[0] : contact.GetFixtureA()->GetBody()->GetWorldCenter();
    const b2Vec2 va = contact.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
    const b2Vec2 vb = contact.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
    glm::vec2 relative = Box2DMath::ToGlm(va - vb);
    if (a->Id() > b->Id())
        std::swap(a, b), relative = -relative;
    _impacts[PairKey{a->Id(), b->Id()}] = relative;
}

void PhysicsWorld2D::ApplyConveyor(b2Contact& contact)
{
    const Collider2D* a = ColliderOf(contact.GetFixtureA());
    const Collider2D* b = ColliderOf(contact.GetFixtureB());
    const glm::vec2* va = a ? a->Conveyor(_stepCount) : nullptr;
    const glm::vec2* vb = b ? b->Conveyor(_stepCount) : nullptr;
    if (!va && !vb)
    {
        // The speed stays on the contact until reset: a switched-off conveyor must stop carrying.
        if (contact.GetTangentSpeed() != 0.0f)
            contact.SetTangentSpeed(0.0f);
        return;
    }
    // Box2D's friction drives dot(vB - vA, tangent) toward the contact's tangent speed.
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const glm::vec2 tangent{manifold.normal.y, -manifold.normal.x};
    // With a belt A moving at (2, 0) under B, the normal is (0, 1) and the tangent (1, 0), giving
    // 2: friction drives B toward 2 along x. A belt on B's side enters negatively, as then A has
    // to gain its velocity; with two belts the difference counts.
    float speed = 0.0f;
    if (va)
        speed += va->x * tangent.x + va->y * tangent.y;
    if (vb)
        speed -= vb->x * tangent.x + vb->y * tangent.y;
    contact.SetTangentSpeed(speed);
}

// Finds or makes the pair of two colliders and marks it as seen in this step. The first call in a
// step drops the last step's contacts; further calls, from other fixtures of the two, add to it.
// One sensor contact is enough to make the whole pair a trigger.
PhysicsWorld2D::Pair& PhysicsWorld2D::Touch(Collider2D& first, Collider2D& second, bool trigger)
{
    Collider2D* a = &first;
    Collider2D* b = &second;
    if (a->Id() > b->Id())
        std::swap(a, b);
    const PairKey key{a->Id(), b->Id()};
    auto [it, inserted] = _pairs.try_emplace(key);
    Pair& pair = it->second;
    if (inserted)
    {
        pair.a = a;
        pair.b = b;
        // Deliver tests the handles' `object` before it uses the raw pointers, since a collider
        // may be gone by then.
        pair.aAlive = a->Handle();
        pair.bAlive = b->Handle();
        _pairOrder.push_back(key);
    }
    if (pair.seen != _stepCount)
    {
        pair.contacts.clear();
        pair.trigger = trigger;
        pair.seen = _stepCount;
    }
    pair.trigger = pair.trigger || trigger;
    return pair;
}

// Gathers the pairs touching now, then walks _pairOrder, so that events come in the order the
// pairs began. Contacts of sleeping bodies stay in Box2D's list, so a resting pair goes on sending
// stay.
void PhysicsWorld2D::CollectPairs()
{
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext())
    {
        if (!c->IsTouching())
            continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b || a == b)
            continue;
        // Only pairs someone listens to, or an effector reads, are tracked: a pile of bodies nobody hears costs
        // nothing here. A handler added while a pair touches hears its enter at the next step.
        if (!a->Listened() && !b->Listened())
            continue;
        const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        Pair& pair = Touch(*a, *b, trigger);
        if (trigger)
            continue;
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        // Box2D's normal runs from fixture A to B; the flip makes it run from pair.a to pair.b
        // whichever way round Box2D lists them.
        const glm::vec2 normal = Box2DMath::ToGlm(manifold.normal) * (pair.a == a ? 1.0f : -1.0f);
        for (int32 i = 0; i < c->GetManifold()->pointCount; ++i)
            pair.contacts.push_back({Box2DMath::ToGlm(manifold.points[i]), normal, manifold.separations[i]});
    }
    CollectKinematicTriggers();

    _events.clear();
    _exits.clear();
    std::vector<PairKey> kept;
    kept.reserve(_pairOrder.size());
    // A pair marked with this step is an enter or a stay; one left with an older mark has parted.
    // Parted pairs are moved out of the table, so the exit is sent once and a new touch starts as
    // a fresh pair.
    for (const PairKey& key : _pairOrder)
    {
        const auto it = _pairs.find(key);
        Pair& pair = it->second;
        if (pair.seen == _stepCount)
        {
            if (pair.fresh)
            {
                // None is found when the two were touching before the pair was tracked; Deliver
                // then works the velocity out from the bodies.
                const auto impact = _impacts.find(key);
                pair.impactKnown = impact != _impacts.end();
                pair.impactVelocity = pair.impactKnown ? impact->second : glm::vec2(0.0f);
            }
            _events.push_back({pair.fresh ? EventKind::Enter : EventKind::Stay, &pair});
            pair.fresh = false;
            kept.push_back(key);
        }
        else
        {
            pair.contacts.clear();
            _exits.push_back(std::move(pair));
            _pairs.erase(it);
        }
    }
    _pairOrder = std::move(kept);
    _impacts.clear();
    // Exits last; pointers into the pair table stay valid since nothing changes it until the next step.
    for (const Pair& exit : _exits)
        _events.push_back({EventKind::Exit, &exit});
    _delivering = true;
    Deliver(_events);
    _delivering = false;
    // Handlers may have removed colliders, whose exits had to wait until no event pointed into the
    // table.
    SendLeavingExits();
}

void PhysicsWorld2D::CollectKinematicTriggers()
{
    // Box2D makes no contact unless a body is dynamic; a trigger on a kinematic body (or one a kinematic body
    // meets) is tested here instead.
    for (Collider2D* collider : _colliders)
    {
        if (!collider->IsTrigger() || collider->Fixtures().empty())
            continue;
        b2Body* body = collider->Fixtures().front()->GetBody();
        // A dynamic body gets real contacts, and a disabled one has no broad-phase bounds for
        // GetAABB to read.
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled())
            continue;
        for (b2Fixture* fixture : collider->Fixtures())
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            {
                struct Query final : b2QueryCallback
                {
                    PhysicsWorld2D* world;
                    Collider2D* self;
                    b2Fixture* fixture;
                    int32 child;
                    // Returning true goes on with the query; false would end it at this fixture.
                    bool ReportFixture(b2Fixture* other) override
                    {
                        b2Body* a = fixture->GetBody();
                        b2Body* b = other->GetBody();
                        Collider2D* partner = ColliderOf(other);
                        if (b == a || b->GetType() == b2_dynamicBody || !partner || partner == self)
                            return true;
                        if (a->GetType() != b2_kinematicBody && b->GetType() != b2_kinematicBody)
                            return true;
                        // QueryAABB does not ask the contact filter, so the layers are checked
                        // here.
                        if (!PhysicsSettings::Current().LayersCollide(self->GetGameObject().Layer(),
                                                                      partner->GetGameObject().Layer()))
                            return true;
                        // The query compares padded bounds only; this tests the shapes themselves.
                        // Two triggers that find each other reach the same pair, and Touch takes
                        // the repeat without adding a second one.
                        for (int32 i = 0; i < other->GetShape()->GetChildCount(); ++i)
                            if (b2TestOverlap(fixture->GetShape(), child, other->GetShape(), i, a->GetTransform(),
                                              b->GetTransform()))
                            {
                                world->Touch(*self, *partner, true);
                                break;
                            }
                        return true;
                    }
                } query;
                query.world = this;
                query.self = collider;
                query.fixture = fixture;
                query.child = child;
                _world->QueryAABB(&query, fixture->GetAABB(child));
            }
    }
}

// Tells pair.a's handlers, then pair.b's, each with the other collider as partner. Handlers may
// destroy objects, so the handles are tested again for each event.
void PhysicsWorld2D::Deliver(const std::vector<Event>& events)
{
    std::vector<CollisionHandler2D*> handlers;
    for (const Event& event : events)
    {
        const Pair& pair = *event.pair;
        if (!pair.aAlive->object || !pair.bAlive->object)
            continue;
        for (int side = 0; side < 2; ++side)
        {
            Collider2D& self = side == 0 ? *pair.a : *pair.b;
            Collider2D& other = side == 0 ? *pair.b : *pair.a;
            // A destroyed object lives out its frame and hears its contacts; only the exits its removal sends go
            // to the partner alone.
            if (!self.GetGameObject().ActiveInHierarchy() || (event.leaving && self.IsDestroying()))
                continue;
            if (self.Handlers().empty())
                continue;
            // A copy: a handler may add components, which changes the cached list.
            handlers = self.Handlers();
            Rigidbody2D* ownBody = self.CachedBody();
            if (pair.trigger)
            {
                for (CollisionHandler2D* h : handlers)
                {
                    if (!pair.aAlive->object || !pair.bAlive->object)
                        break;
                    if (event.kind == EventKind::Enter)
                        h->OnTriggerEnter2D(other);
                    else if (event.kind == EventKind::Stay)
                        h->OnTriggerStay2D(other);
                    else
                        h->OnTriggerExit2D(other);
                }
                continue;
            }
            Collision2D collision;
            collision.collider = &other;
            collision.otherCollider = &self;
            collision.rigidbody = other.CachedBody();
            collision.otherRigidbody = ownBody;
            collision.gameObject = &other.GetGameObject();
            const float sign = side == 0 ? 1.0f : -1.0f;
            // Stored normals run from a to b; each side gets one pointing from the other collider
            // toward itself. With the ground as a, a box as b and (0, 1) stored, the box gets (0,
            // 1) and the ground (0, -1).
            for (const Contact& c : pair.contacts)
                collision.contacts.push_back({c.point, c.normal * -sign, c.separation});
            // The impact was recorded before the solver changed the velocities; the sign turns a
            // minus b into self minus other.
            if (event.kind == EventKind::Enter && pair.impactKnown)
                collision.relativeVelocity = pair.impactVelocity * sign;
            else
            {
                // Exits have no contacts, so the velocity is taken at this collider's position; a
                // side without a body counts as still.
                const glm::vec2 at =
                    pair.contacts.empty() ? glm::vec2(self.GetTransform().Position()) : pair.contacts[0].point;
                const glm::vec2 mine = ownBody ? ownBody->GetPointVelocity(at) : glm::vec2(0.0f);
                const glm::vec2 theirs =
                    collision.rigidbody ? collision.rigidbody->GetPointVelocity(at) : glm::vec2(0.0f);
                collision.relativeVelocity = mine - theirs;
            }
            for (CollisionHandler2D* h : handlers)
            {
                if (event.kind == EventKind::Enter)
                    h->OnCollisionEnter2D(collision);
                else if (event.kind == EventKind::Stay)
                    h->OnCollisionStay2D(collision);
                else
                    h->OnCollisionExit2D(collision);
            }
        }
    }
}

} // namespace engine
