#pragma once

#include "engine/object/Object.h"
#include "engine/runtime/FrameSystem.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace engine
{

class Collider2D;
class Effector2D;
class Joint2D;
class Rigidbody2D;

// The Box2D world of the running application and the bookkeeping around it: which components are in it, the
// touching pairs between steps, and the callbacks after each step.
class PhysicsWorld2D final : public FrameSystem
{
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    // The current application's world, made and handed to the application on first use.
    static PhysicsWorld2D& Get();
    static PhysicsWorld2D* Find();

    b2World& World() { return *_world; }
    b2Body* Ground() const { return _ground; }
    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);
    bool queriesHitTriggers = true;

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    // A collider switched off or destroyed while touching sends its exits now, to itself when it can still hear
    // them and to each partner; from its destructor (`sendExits` false) the pairs just lapse at the next step.
    void Remove(Collider2D& collider, bool sendExits = true);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    void Add(Effector2D& effector);
    void Remove(Effector2D& effector);
    void MarkCollidersDirty() { _collidersDirty = true; }
    // Something changed that Box2D has not seen yet (a new collider, a new body): mass-dependent calls sync first.
    void RequestSync() { _syncPending = true; }
    void SyncIfPending()
    {
        if (_syncPending)
            Sync();
    }
    // Before a body goes: its joints are taken down first (Box2D would delete them behind our back).
    void BodyLeaving(b2Body* body);

    // Brings Box2D up to date with the components (transforms written, colliders changed); queries call it.
    void Sync();
    void PhysicsStep() override;
    void Step(float seconds); // one step without the frame (benchmarks)

    // Pairs touching after the last step that involve this collider (effectors read them).
    template <typename Fn>
    void ForEachPartner(const Collider2D& collider, Fn&& fn) const;
    std::uint64_t StepCount() const { return _stepCount; }

    struct Contact
    {
        glm::vec2 point{0.0f};
        glm::vec2 normal{0.0f}; // from a toward b
        float separation = 0.0f;
    };
    struct Pair
    {
        Collider2D* a = nullptr; // lower id first
        Collider2D* b = nullptr;
        std::shared_ptr<ObjectHandle> aAlive, bAlive;
        bool trigger = false;
        bool fresh = true;
        std::uint64_t seen = 0;
        glm::vec2 impactVelocity{0.0f}; // a's velocity minus b's just before they met
        bool impactKnown = false;
        std::vector<Contact> contacts;
    };

private:
    struct PairKey
    {
        std::uint64_t a = 0, b = 0;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash
    {
        std::size_t operator()(const PairKey& k) const
        {
            return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    class Listener;
    class Filter;
    enum class EventKind
    {
        Enter,
        Stay,
        Exit
    };
    struct Event
    {
        EventKind kind = EventKind::Enter;
        const Pair* pair = nullptr;
        bool leaving = false; // an exit sent because one side left the world, which may be destroying
    };

    void CollectPairs();
    void CollectKinematicTriggers();
    Pair& Touch(Collider2D& a, Collider2D& b, bool trigger);
    void Deliver(const std::vector<Event>& events);
    void SendLeavingExits();
    void RecordImpact(b2Contact& contact);
    void ApplyConveyor(b2Contact& contact);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    std::unique_ptr<Filter> _filter;
    b2Body* _ground = nullptr;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    std::vector<Effector2D*> _effectors;
    std::unordered_map<PairKey, Pair, PairKeyHash> _pairs;
    std::vector<PairKey> _pairOrder; // first-touch order, so callbacks come in a fixed order
    std::unordered_map<PairKey, glm::vec2, PairKeyHash> _impacts;
    std::vector<Event> _events; // kept between steps to save allocations
    std::vector<Pair> _exits;
    std::uint64_t _stepCount = 0;
    bool _delivering = false;
    std::vector<std::uint64_t> _leaving; // colliders that left during a delivery; their exits follow it
    bool _collidersDirty = true;
    bool _stepping = false;
    bool _syncPending = true;
};

template <typename Fn>
void PhysicsWorld2D::ForEachPartner(const Collider2D& collider, Fn&& fn) const
{
    for (const PairKey& key : _pairOrder)
    {
        const auto it = _pairs.find(key);
        if (it == _pairs.end() || !it->second.aAlive->object || !it->second.bAlive->object)
            continue;
        if (it->second.a == &collider)
            fn(*it->second.b, it->second);
        else if (it->second.b == &collider)
            fn(*it->second.a, it->second);
    }
}

} // namespace engine
