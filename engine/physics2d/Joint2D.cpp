/*
 * Manages the life of a Box2D joint for the derived joint classes. Enabling registers with the
 * world but makes no joint; Sync makes it through the virtual CreateJoint once both bodies exist.
 * A null `_joint` is the shared signal that one is still to be made, so setters destroy the joint
 * and leave the rest to the next Sync. Disabling, destruction and a departing body destroy it too.
 */
#include "engine/physics2d/Joint2D.h"

#include "PhysicsWorld2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/SceneLocation.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Box2DMath.h"
#include "engine/runtime/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(Joint2D)

void Joint2D::Describe(TypeBuilder<Joint2D>& type)
{
    type.Field("connectedBody", &Joint2D::_connectedBody)
        .Field("enableCollision", &Joint2D::_enableCollision)
        .Field("anchor", &Joint2D::_anchor)
        .Field("connectedAnchor", &Joint2D::_connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint2D::_autoConfigureConnectedAnchor);
}

// The native joint goes first, while the world can still be found. The flag then covers
// destruction without a preceding OnDisable.
Joint2D::~Joint2D()
{
    DestroyJoint();
    if (_registered)
        if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
            world->Remove(*this);
}

void Joint2D::OnEnable()
{
    _registered = true;
    PhysicsWorld2D::Get().Add(*this);
}

void Joint2D::OnDisable()
{
    DestroyJoint();
    _registered = false;
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->Remove(*this);
}

Rigidbody2D* Joint2D::AttachedRigidbody() const
{
    return GetGameObject().GetComponent<Rigidbody2D>();
}

b2Body* Joint2D::OwnBody() const
{
    const Rigidbody2D* own = AttachedRigidbody();
    return own ? own->Body() : nullptr;
}

// A connected Rigidbody2D that has no Box2D body yet gives null, not the ground, so Sync waits
// instead of tying the joint to the world.
b2Body* Joint2D::OtherBody() const
{
    if (const Rigidbody2D* other = _connectedBody.Get())
        return other->Body();
    PhysicsWorld2D* world = PhysicsWorld2D::Find();
    return world ? world->Ground() : nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body)
{
    _connectedBody.Reset(body);
    Rebuild();
}

void Joint2D::SetEnableCollision(bool enable)
{
    _enableCollision = enable;
    Rebuild();
}

void Joint2D::SetAnchor(glm::vec2 anchor)
{
    _anchor = anchor;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(glm::vec2 anchor)
{
    _connectedAnchor = anchor;
    // With auto-configure left on, the next Sync would overwrite the anchor just given.
    _autoConfigureConnectedAnchor = false;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic)
{
    _autoConfigureConnectedAnchor = automatic;
    Rebuild();
}

glm::vec2 Joint2D::WorldAnchor() const
{
    return glm::vec2(GetTransform().TransformPoint(glm::vec3(_anchor, 0.0f)));
}

glm::vec2 Joint2D::WorldConnectedAnchor() const
{
    if (const Rigidbody2D* other = _connectedBody.Get())
        return glm::vec2(other->GetTransform().TransformPoint(glm::vec3(_connectedAnchor, 0.0f)));
    return _connectedAnchor;
}

// Going through world space brings in the object's scale, which a Box2D body does not have. For an
// unrotated object and body at (5, 0) with scale 2, anchor (1, 0) lies at world (7, 0) and becomes
// (2, 0) on the body.
glm::vec2 Joint2D::AnchorOn(const b2Body& body) const
{
    return Box2DMath::ToGlm(body.GetLocalPoint(Box2DMath::ToB2(WorldAnchor())));
}

glm::vec2 Joint2D::ConnectedAnchorOn(const b2Body& body) const
{
    return Box2DMath::ToGlm(body.GetLocalPoint(Box2DMath::ToB2(WorldConnectedAnchor())));
}

void Joint2D::Pin(b2JointDef& def, b2Vec2& localAnchorA, b2Vec2& localAnchorB, b2Body& own, b2Body& other) const
{
    def.bodyA = &other;
    def.bodyB = &own;
    localAnchorA = Box2DMath::ToB2(ConnectedAnchorOn(other));
    localAnchorB = Box2DMath::ToB2(AnchorOn(own));
    def.collideConnected = EnableCollision();
}

void Joint2D::InitDistance(b2DistanceJointDef& def, b2Body& own, b2Body& other, bool autoConfigure,
                           float& distance) const
{
    // The own body is Box2D's body A here, the reverse of Pin. Initialize also measures the length
    // between the two anchors.
    def.Initialize(&own, &other, Box2DMath::ToB2(WorldAnchor()), Box2DMath::ToB2(WorldConnectedAnchor()));
    // `distance` belongs to the caller and is overwritten with the measured length, so it then
    // reports the length in use.
    if (autoConfigure)
        distance = def.length;
    def.length = std::isfinite(distance) ? std::max(distance, b2_linearSlop) : 1.0f;
    def.collideConnected = EnableCollision();
}

// Several changes in a row cost one new joint, since nothing is made until Sync.
void Joint2D::Rebuild()
{
    DestroyJoint();
}

void Joint2D::DestroyJoint()
{
    if (!_joint)
        return;
    // Without a world there is nothing to destroy the joint in, but the pointer is still cleared
    // so that it cannot dangle.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->World().DestroyJoint(_joint);
    _joint = nullptr;
}

// Box2D destroys a body's joints along with the body, so this has to run before that, or `_joint`
// would point at freed memory.
void Joint2D::BodyLeaving(b2Body* body)
{
    if (_joint && (_joint->GetBodyA() == body || _joint->GetBodyB() == body))
        DestroyJoint();
}

// Can be called repeatedly: it returns at once when the joint exists, and a failed attempt is
// tried again on the next call.
void Joint2D::Sync()
{
    if (_joint || !_registered)
        return;
    b2Body* own = OwnBody();
    b2Body* other = OtherBody();
    if (!own || !other)
    {
        // A rigidbody whose body is not made yet is waited for silently. `_warned` is shared with
        // the warning below, so a joint logs at most one of them in its life.
        if (!AttachedRigidbody() && !_warned)
        {
            _warned = true;
            Log::RuntimeWarning(SceneLocation(GetGameObject()) + ": " + Type().name +
                                " needs a Rigidbody2D on its object");
        }
        return;
    }
    // Box2D does not allow a joint from a body to itself.
    if (own == other)
    {
        if (!_warned)
        {
            _warned = true;
            Log::RuntimeWarning(SceneLocation(GetGameObject()) + ": " + Type().name + " is connected to its own body");
        }
        return;
    }
    // Has to come before CreateJoint, which reads the connected anchor. An anchor at world (3, 1)
    // with an unrotated, unscaled connected object at (1, 1) gives (2, 0).
    if (_autoConfigureConnectedAnchor)
    {
        const glm::vec2 world = WorldAnchor();
        const Rigidbody2D* connected = _connectedBody.Get();
        _connectedAnchor =
            connected ? glm::vec2(connected->GetTransform().InverseTransformPoint(glm::vec3(world, 0.0f))) : world;
    }
    _joint = CreateJoint(PhysicsWorld2D::Get().World(), *own, *other);
    if (_joint)
    {
        // Creating a joint does not wake bodies in Box2D, so a sleeping pair would ignore it.
        own->SetAwake(true);
        other->SetAwake(true);
    }
}

} // namespace engine
