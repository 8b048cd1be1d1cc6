/*
 * Ties one Box2D body to an object and its Transform. CreateBody builds the body from the stored
 * fields and DestroyBody saves the velocities back, so the fields answer while _body is null.
 * SyncFromTransform carries outside edits into the body, BeforeStep and AfterStep hold frozen
 * axes, and WriteTransform carries the simulated pose out. The _synced members are shared by both
 * directions and tell the body's own writes from foreign ones. Angles are degrees in the public
 * methods and radians inside Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "PhysicsWorld2D.h"

#include "engine/object/SceneLocation.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/internal/Box2DMath.h"
#include "engine/runtime/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// A value outside the enumerators, which a raw field write could store, falls to dynamic.
b2BodyType ToB2(RigidbodyType2D type)
{
    switch (type)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// For damping values: negative, NaN and infinite input gives the fallback, while 0 is kept.
float Sane(float value, float fallback)
{
    return std::isfinite(value) && value >= 0.0f ? value : fallback;
}

// Floor for an explicit mass; Box2D would replace zero or less with a mass of its own.
constexpr float MIN_MASS = 0.0001f;
} // namespace

ENGINE_DEFINE_TYPE(Rigidbody2D)

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& type)
{
    // Values stored through these member pointers skip the setters' checks, which is why
    // CreateBody, SyncFields and ApplyMass check them again on use.
    type.Field("bodyType", &Rigidbody2D::_bodyType)
        .Field("simulated", &Rigidbody2D::_simulated)
        .Field("useAutoMass", &Rigidbody2D::_useAutoMass)
        .Field("mass", &Rigidbody2D::_mass)
        .Field("drag", &Rigidbody2D::_linearDrag)
        .Field("angularDrag", &Rigidbody2D::_angularDrag)
        .Field("gravityScale", &Rigidbody2D::_gravityScale)
        .Field("constraints", &Rigidbody2D::_constraints)
        .Field("allowSleep", &Rigidbody2D::_allowSleep)
        .Field("continuous", &Rigidbody2D::_continuous)
        .Field("velocity", &Rigidbody2D::_velocity)
        .Field("angularVelocity", &Rigidbody2D::_angularVelocity)
        .Operation("WakeUp", &Rigidbody2D::WakeUp)
        .Operation("Sleep", &Rigidbody2D::Sleep);
}

Rigidbody2D::~Rigidbody2D()
{
    DestroyBody();
}

void Rigidbody2D::OnEnable()
{
    PhysicsWorld2D::Get().Add(*this);
}

void Rigidbody2D::OnDisable()
{
    // Uses Find with a null check, since the world may already be gone when objects are disabled.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->Remove(*this);
}

void Rigidbody2D::CreateBody()
{
    if (_body)
        return;
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    const Transform& t = GetTransform();
    glm::vec3 position = t.Position();
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
    {
        Log::RuntimeWarning(SceneLocation(GetGameObject()) +
                            ": Rigidbody2D placed at a non-finite position; using 0, 0");
        // Only the body gets the substitute position; the Transform itself is not corrected here.
        position = {0.0f, 0.0f, std::isfinite(position.z) ? position.z : 0.0f};
    }
    b2BodyDef def;
    def.type = ToB2(_bodyType);
    def.position = Box2DMath::ToB2(glm::vec2(position));
    const float angle = Box2DMath::AngleOf(t.Rotation());
    def.angle = std::isfinite(angle) ? angle : 0.0f;
    def.linearVelocity = Box2DMath::Finite(_velocity) ? Box2DMath::ToB2(_velocity) : b2Vec2_zero;
    def.angularVelocity = std::isfinite(_angularVelocity) ? glm::radians(_angularVelocity) : 0.0f;
    def.linearDamping = Sane(_linearDrag, 0.0f);
    def.angularDamping = Sane(_angularDrag, 0.0f);
    def.gravityScale = std::isfinite(_gravityScale) ? _gravityScale : 1.0f;
    def.fixedRotation = FreezeRotation();
    def.bullet = _continuous;
    def.allowSleep = _allowSleep;
    def.enabled = _simulated;
    // Lets code that holds only the b2Body find its way back to this component, so the component
    // must not move in memory while the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = world.World().CreateBody(&def);
    // Records the pose the body was made from, so the first SyncFromTransform sees no difference
    // and does not teleport it.
    _syncedPosition = t.Position();
    _syncedRotation = t.Rotation();
    _frozenPosition = glm::vec2(position);
    // The new body has no fixtures yet, so there is nothing to compute mass from; it is only
    // flagged here.
    _massDirty = true;
}

void Rigidbody2D::DestroyBody()
{
    if (!_body)
        return;
    // Must be read before the body is destroyed. CreateBody starts from these fields, so a body
    // that is made anew keeps its motion.
    _velocity = Box2DMath::ToGlm(_body->GetLinearVelocity());
    _angularVelocity = glm::degrees(_body->GetAngularVelocity());
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
    {
        // The world is told first, while the pointer is still valid. Without a world the pointer
        // is simply dropped.
        world->BodyLeaving(_body);
        world->World().DestroyBody(_body);
    }
    _body = nullptr;
}

void Rigidbody2D::ApplyType()
{
    if (!_body)
        return;
    _body->SetType(ToB2(_bodyType));
    // SetType makes Box2D recompute mass from the fixtures, which wipes out an explicit mass, so
    // ApplyMass has to follow.
    _massDirty = true;
    ApplyMass();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (type == _bodyType)
        return;
    _bodyType = type;
    ApplyType();
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated)
{
    _simulated = simulated;
    if (_body)
        _body->SetEnabled(simulated);
}

glm::vec2 Rigidbody2D::Position() const
{
    // This is the body's origin, not its centre of mass; see WorldCenterOfMass for that.
    return _body ? Box2DMath::ToGlm(_body->GetPosition()) : glm::vec2(GetTransform().Position());
}

void Rigidbody2D::SetPosition(glm::vec2 position)
{
    if (!Box2DMath::Finite(position))
        return;
    if (_body)
    {
        _body->SetTransform(Box2DMath::ToB2(position), _body->GetAngle());
        _body->SetAwake(true);
        // Moves the anchor too; otherwise AfterStep would pull a frozen axis back to the old
        // place.
        _frozenPosition = position;
        WriteTransform();
    }
    else
    {
        const glm::vec3 p = GetTransform().Position();
        // z is kept, since the 2D position says nothing about it.
        GetTransform().SetPosition({position.x, position.y, p.z});
    }
}

float Rigidbody2D::Rotation() const
{
    return _body ? glm::degrees(_body->GetAngle()) : glm::degrees(Box2DMath::AngleOf(GetTransform().Rotation()));
}

void Rigidbody2D::SetRotation(float degrees)
{
    if (!std::isfinite(degrees))
        return;
    if (_body)
    {
        _body->SetTransform(_body->GetPosition(), glm::radians(degrees));
        _body->SetAwake(true);
        WriteTransform();
    }
    else
        GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

glm::vec2 Rigidbody2D::Velocity() const
{
    return _body ? Box2DMath::ToGlm(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity)
{
    if (!Box2DMath::Finite(velocity))
        return;
    // Stored as well as applied, so a velocity set before the body exists is picked up by
    // CreateBody.
    _velocity = velocity;
    if (_body)
        _body->SetLinearVelocity(Box2DMath::ToB2(velocity));
}

float Rigidbody2D::Speed() const
{
    const glm::vec2 v = Velocity();
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Rigidbody2D::AngularVelocity() const
{
    return _body ? glm::degrees(_body->GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!std::isfinite(degreesPerSecond))
        return;
    _angularVelocity = degreesPerSecond;
    if (_body)
        _body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

// Runs the world's pending sync first, so that the mass queries and force calls below do not work
// on outdated data.
void Rigidbody2D::Prepare() const
{
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->SyncIfPending();
}

float Rigidbody2D::Mass() const
{
    Prepare();
    // Box2D reports zero mass for static and kinematic bodies, so those return the stored value
    // instead.
    if (_useAutoMass && _body && _body->GetType() == b2_dynamicBody)
        return _body->GetMass();
    return _mass;
}

void Rigidbody2D::SetMass(float mass)
{
    if (!std::isfinite(mass))
        return;
    _mass = std::max(mass, MIN_MASS);
    // An explicit mass turns auto mass off; otherwise ApplyMass would stop at the fixture mass and
    // ignore the value.
    _useAutoMass = false;
    _massDirty = true;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass)
{
    _useAutoMass = useAutoMass;
    _massDirty = true;
    ApplyMass();
}

void Rigidbody2D::ApplyMass()
{
    _massDirty = false;
    if (!_body || _body->GetType() != b2_dynamicBody)
        return;
    // Restores the mass, centre and inertia given by the fixtures. The scaling below needs this
    // base, or repeated calls would scale an already scaled result.
    _body->ResetMassData();
    if (_useAutoMass)
        return;
    b2MassData data;
    _body->GetMassData(&data);
    // Keeps the raw field, not the clamped mass, because SyncFields compares it with _mass: a
    // field of 0 is applied as 0.0001 yet counts as done.
    _appliedMass = _mass;
    const float mass = std::max(_mass, MIN_MASS);
    const float offset = b2Dot(data.center, data.center);
    // Box2D gives inertia about the body origin, so the m·|c|² part is removed before scaling by
    // the mass ratio. With mass 2, centre (1, 0) and I 2.5, the centroid part is 0.5; for mass 4
    // it becomes 1, and 1 + 4·1 = 5 is passed back.
    const float centroidInertia = data.I - data.mass * offset;
    const float scaled = data.mass > 0.0f ? centroidInertia * mass / data.mass : 0.0f;
    data.mass = mass;
    // Box2D subtracts m·|c|² again and asserts on what is left, so a vanishing inertia is passed as none.
    data.I = scaled > 1e-6f * (1.0f + mass * offset) ? scaled + mass * offset : 0.0f;
    _body->SetMassData(&data);
}

float Rigidbody2D::Inertia() const
{
    Prepare();
    if (!_body || _body->GetType() != b2_dynamicBody)
        return 0.0f;
    const b2Vec2 c = _body->GetLocalCenter();
    // Box2D's value is about the body origin; subtracting m·|c|² gives the inertia about the
    // centre of mass.
    return _body->GetInertia() - _body->GetMass() * b2Dot(c, c);
}

glm::vec2 Rigidbody2D::WorldCenterOfMass() const
{
    Prepare();
    return _body ? Box2DMath::ToGlm(_body->GetWorldCenter()) : glm::vec2(GetTransform().Position());
}

void Rigidbody2D::SetGravityScale(float scale)
{
    if (!std::isfinite(scale))
        return;
    _gravityScale = scale;
    if (_body)
    {
        _body->SetGravityScale(scale);
        // A sleeping body ignores gravity, so without this it would hang still after the change.
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag)
{
    _linearDrag = Sane(drag, 0.0f);
    if (_body)
        _body->SetLinearDamping(_linearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    _angularDrag = Sane(drag, 0.0f);
    if (_body)
        _body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetConstraints(int constraints)
{
    // Bits outside FreezeAll are dropped.
    _constraints = constraints & RigidbodyConstraints2D::FreezeAll;
    if (!_body)
        return;
    _body->SetFixedRotation(FreezeRotation());
    // The axes freeze where the body is now, not where it was created.
    _frozenPosition = Box2DMath::ToGlm(_body->GetPosition());
    // SetFixedRotation recomputes mass from the fixtures when the flag changes, so an explicit
    // mass has to be applied again.
    _massDirty = true;
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    SetConstraints(freeze ? _constraints | RigidbodyConstraints2D::FreezeRotation
                          : _constraints & ~RigidbodyConstraints2D::FreezeRotation);
}

// An impulse changes velocity at once: 3 on a mass of 2 adds 1.5. A force gathers until the step
// and acts over its duration. Both wake the body; non-finite input and bodies that are not dynamic
// are ignored.
void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode)
{
    Prepare();
    if (!_body || !Box2DMath::Finite(force) || _body->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyLinearImpulseToCenter(Box2DMath::ToB2(force), true);
    else
        _body->ApplyForceToCenter(Box2DMath::ToB2(force), true);
}

// Away from the centre of mass the same push also spins the body, so the point must be in world
// space.
void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode)
{
    Prepare();
    if (!_body || !Box2DMath::Finite(force) || !Box2DMath::Finite(worldPoint) || _body->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyLinearImpulse(Box2DMath::ToB2(force), Box2DMath::ToB2(worldPoint), true);
    else
        _body->ApplyForce(Box2DMath::ToB2(force), Box2DMath::ToB2(worldPoint), true);
}

// Torque goes to Box2D unconverted, unlike angular velocity, which is given in degrees.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    Prepare();
    if (!_body || !std::isfinite(torque) || _body->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyAngularImpulse(torque, true);
    else
        _body->ApplyTorque(torque, true);
}

glm::vec2 Rigidbody2D::GetPointVelocity(glm::vec2 worldPoint) const
{
    if (!_body)
        return _velocity;
    // Adds the spin's share to the linear velocity: at 2 radians per second, a point 1 to the
    // right of the centre of mass gains (0, 2). Without a body the point plays no part.
    return Box2DMath::ToGlm(_body->GetLinearVelocityFromWorldPoint(Box2DMath::ToB2(worldPoint)));
}

bool Rigidbody2D::IsSleeping() const
{
    return _body ? !_body->IsAwake() : false;
}

void Rigidbody2D::Sleep()
{
    // Box2D also clears velocity and gathered forces when a body is put to sleep.
    if (_body)
        _body->SetAwake(false);
}

void Rigidbody2D::WakeUp()
{
    if (_body)
        _body->SetAwake(true);
}

void Rigidbody2D::SyncFields()
{
    // Fields written through the class's field table (animation curves, tools) bypass the setters.
    if (_body->GetType() != ToB2(_bodyType))
        ApplyType();
    // Each setting is compared first, so an unchanged body costs only reads.
    if (_body->IsEnabled() != _simulated)
        _body->SetEnabled(_simulated);
    // NaN differs from everything, so without the finite check it would be passed on at every
    // sync.
    if (std::isfinite(_gravityScale) && _body->GetGravityScale() != _gravityScale)
        _body->SetGravityScale(_gravityScale);
    if (_body->GetLinearDamping() != Sane(_linearDrag, 0.0f))
        _body->SetLinearDamping(Sane(_linearDrag, 0.0f));
    if (_body->GetAngularDamping() != Sane(_angularDrag, 0.0f))
        _body->SetAngularDamping(Sane(_angularDrag, 0.0f));
    // Only flags the mass; ApplyMass does the work later.
    if (_mass != _appliedMass)
        _massDirty = true;
}

void Rigidbody2D::SyncFromTransform()
{
    if (!_body)
        return;
    SyncFields();
    const Transform& t = GetTransform();
    // Cheap way out: an unchanged version means nobody has touched the Transform since the last
    // sync.
    if (t.Version() == _syncedVersion)
        return;
    _syncedVersion = t.Version();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    // The version can move without a change of pose; teleporting then would wake the body for
    // nothing.
    if (position == _syncedPosition && rotation == _syncedRotation)
        return;
    // A quaternion cannot hold full turns while Box2D's angle can, so the body's current angle is
    // given as the reference.
    const float angle = Box2DMath::Unwrap(Box2DMath::AngleOf(rotation), _body->GetAngle());
    if (Box2DMath::Finite(glm::vec2(position)) && std::isfinite(angle))
    {
        _body->SetTransform(Box2DMath::ToB2(glm::vec2(position)), angle);
        _body->SetAwake(true);
        _frozenPosition = glm::vec2(position);
    }
    // Recorded even when the pose was not finite and so not applied.
    _syncedPosition = position;
    _syncedRotation = rotation;
}

// Clears velocity on frozen axes so the step starts without motion along them; AfterStep removes
// what contacts and forces add during the step.
void Rigidbody2D::BeforeStep()
{
    if (!_body || (_constraints & RigidbodyConstraints2D::FreezePosition) == 0)
        return;
    b2Vec2 v = _body->GetLinearVelocity();
    if (_constraints & RigidbodyConstraints2D::FreezePositionX)
        v.x = 0.0f;
    if (_constraints & RigidbodyConstraints2D::FreezePositionY)
        v.y = 0.0f;
    _body->SetLinearVelocity(v);
}

void Rigidbody2D::AfterStep()
{
    if (!_body || _body->GetType() == b2_staticBody)
        return;
    if (_constraints & RigidbodyConstraints2D::FreezePosition)
    {
        // Box2D has no per-axis lock: the frozen coordinate is put back after the step.
        b2Vec2 p = _body->GetPosition();
        b2Vec2 v = _body->GetLinearVelocity();
        if (_constraints & RigidbodyConstraints2D::FreezePositionX)
            p.x = _frozenPosition.x, v.x = 0.0f;
        if (_constraints & RigidbodyConstraints2D::FreezePositionY)
            p.y = _frozenPosition.y, v.y = 0.0f;
        // SetTransform also updates the collision proxies, so it is skipped when no coordinate had
        // to be put back.
        if (p != _body->GetPosition())
            _body->SetTransform(p, _body->GetAngle());
        _body->SetLinearVelocity(v);
    }
    // Sleeping dynamic bodies write nothing, which leaves resting objects' Transforms alone.
    // Kinematic bodies are written whether awake or not.
    if (!_body->IsAwake() && _body->GetType() == b2_dynamicBody)
        return;
    WriteTransform();
}

void Rigidbody2D::WriteTransform()
{
    Transform& t = GetTransform();
    const b2Vec2 p = _body->GetPosition();
    const glm::quat rotation = glm::angleAxis(_body->GetAngle(), glm::vec3(0.0f, 0.0f, 1.0f));
    // Box2D has no depth, so z comes from the last synced position. The rotation is about z alone,
    // so writing it drops any tilt around x or y.
    const glm::vec3 position{p.x, p.y, _syncedPosition.z};
    if (position != _syncedPosition)
        t.SetPosition(position);
    if (rotation != _syncedRotation)
        t.SetRotation(rotation);
    // No read-back: the version tells a later write apart, and the world matrix is left for whoever needs it.
    _syncedPosition = position;
    _syncedRotation = rotation;
    // Taken after both writes, so they count as already seen and SyncFromTransform does not feed
    // them back to the body.
    _syncedVersion = t.Version();
}

} // namespace engine
