/*
 * Wraps one Bullet rigid body whose compound shape is built from the colliders on the same object.
 * Enabling creates the body with an empty compound; the world's next sync attaches the shapes,
 * which also sets mass, inertia and flags. Poses travel both ways: transform changes are pushed
 * into Bullet before a step and simulated poses are written back after it, with the last synced
 * pose telling the two apart. The fields hold the settings and velocities while no body exists, so
 * they outlast disabling.
 */
#include "engine/physics3d/Rigidbody3D.h"

#include "BulletMath.h"
#include "PhysicsWorld3D.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr float MIN_MASS = 1e-4f;

// Bullet damps by (1 - d)^dt per second; drag here means v / (1 + dt·drag) per step, like the 2D bodies.
float BulletDamping(float drag)
{
    const float dt = Time::physicsStep();
    if (!(drag > 0.0f) || !std::isfinite(drag))
        return 0.0f;
    // With dt 0.02 and drag 5 a step should keep 1 / 1.1 = 0.909 of the speed. Raised to the power
    // 50 that is about 0.0085, so d is about 0.9915, and Bullet's (1 - d)^0.02 gives 0.909 again.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt), 0.0f, 1.0f);
}

// Gives 0 for a frozen axis and 1 for a free one, as Bullet's factors expect. Constraints 10 (2 |
// 8) with the position flags give (0, 1, 0): only Y moves.
btVector3 Axes(int constraints, int x, int y, int z)
{
    return {constraints & x ? 0.0f : 1.0f, constraints & y ? 0.0f : 1.0f, constraints & z ? 0.0f : 1.0f};
}
} // namespace

ENGINE_DEFINE_TYPE(Rigidbody3D)

void Rigidbody3D::Describe(TypeBuilder<Rigidbody3D>& type)
{
    type.Field("mass", &Rigidbody3D::_mass)
        .Field("useGravity", &Rigidbody3D::_useGravity)
        .Field("isKinematic", &Rigidbody3D::_isKinematic)
        .Field("drag", &Rigidbody3D::_drag)
        .Field("angularDrag", &Rigidbody3D::_angularDrag)
        .Field("constraints", &Rigidbody3D::_constraints)
        .Field("velocity", &Rigidbody3D::_velocity)
        .Field("angularVelocity", &Rigidbody3D::_angularVelocity)
        .Operation("WakeUp", &Rigidbody3D::WakeUp);
}

Rigidbody3D::Rigidbody3D() = default;

Rigidbody3D::~Rigidbody3D()
{
    // Does nothing after OnDisable, since DestroyBody returns early without a body.
    DestroyBody();
}

void Rigidbody3D::OnEnable()
{
    // The body must exist before Add, which makes the registered colliders sync at once.
    CreateBody();
    PhysicsWorld3D::Get().Add(*this);
}

void Rigidbody3D::OnDisable()
{
    // Remove tells the colliders while the body and its compound still exist, so DestroyBody has
    // to come after it. Find is used because the application may already be gone.
    if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
        world->Remove(*this);
    DestroyBody();
}

void Rigidbody3D::CreateBody()
{
    if (_body)
        return;
    const Transform& t = GetTransform();
    btTransform start(BulletMath::ToBt(t.Rotation()), BulletMath::ToBt(t.Position()));
    _shape = std::make_unique<btCompoundShape>();
    _motion = std::make_unique<btDefaultMotionState>(start);
    // The inertia is left at zero here; ApplyMassAndFlags sets the real mass and inertia below.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, _motion.get(), _shape.get());
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _body->setUserIndex(1); // marks a body: its shape parts are the colliders
    _body->setLinearVelocity(BulletMath::ToBt(_velocity));
    _body->setAngularVelocity(BulletMath::ToBt(glm::radians(_angularVelocity)));
    // Recording the starting pose keeps the next SyncFromTransform from taking it for a teleport.
    _syncedPosition = t.Position();
    _syncedRotation = t.Rotation();
    PhysicsWorld3D::Get().World().addRigidBody(_body.get());
    _shapesDirty = true;
    ApplyMassAndFlags();
}

void Rigidbody3D::DestroyBody()
{
    if (!_body)
        return;
    // Velocities are saved in the fields, in degrees for the angular one, so that CreateBody can
    // resume with them.
    _velocity = BulletMath::ToGlm(_body->getLinearVelocity());
    _angularVelocity = glm::degrees(BulletMath::ToGlm(_body->getAngularVelocity()));
    if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
        world->World().removeRigidBody(_body.get());
    // The body holds raw pointers to its motion state and shape, so it goes first.
    _body.reset();
    _motion.reset();
    _shape.reset();
    _children.clear();
}

// An index out of range falls back to the first child, so a body with any child still names a
// collider: with two children, index 5 gives child 0. Without children the result is null.
Collider3D* Rigidbody3D::ColliderAt(int child) const
{
    if (child < 0 || child >= static_cast<int>(_children.size()))
        return _children.empty() ? nullptr : _children.front();
    return _children[static_cast<std::size_t>(child)];
}

void Rigidbody3D::RemoveChild(const Collider3D& collider)
{
    const auto it = std::find(_children.begin(), _children.end(), &collider);
    if (it == _children.end() || !_shape)
        return;
    _shape->removeChildShapeByIndex(static_cast<int>(it - _children.begin()));
    _children.erase(it);
    // The next Sync rebuilds the compound and _children together, and with them the inertia.
    _shapesDirty = true;
}

void Rigidbody3D::AttachShapes()
{
    _shapesDirty = false;
    if (!_body)
        return;
    while (_shape->getNumChildShapes() > 0)
        _shape->removeChildShapeByIndex(_shape->getNumChildShapes() - 1);
    _children.clear();
    // The body carries position and rotation but no scale, so the centre offset is scaled here:
    // centre (0, 1, 0) under scale 2 sits at (0, 2, 0).
    const glm::vec3 scale = GetTransform().LossyScale();
    for (Collider3D* c : GetGameObject().GetComponents<Collider3D>())
        if (c->IsActiveAndEnabled() && c->Shape())
        {
            _shape->addChildShape(btTransform(btQuaternion::getIdentity(), BulletMath::ToBt(c->Center() * scale)),
                                  c->Shape());
            // Pushed in the same order as the compound's children, because ColliderAt looks up
            // Bullet's child index in this list.
            _children.push_back(c);
        }
    // Inertia and the trigger flag both depend on the children just attached.
    ApplyMassAndFlags();
}

void Rigidbody3D::ApplyMassAndFlags()
{
    if (!_body)
        return;
    btDiscreteDynamicsWorld& world = PhysicsWorld3D::Get().World();
    // Bullet sorts a body into static or moving, and picks its default collision filter, when it
    // is added. Taking it out and adding it again makes changed flags count.
    world.removeRigidBody(_body.get());
    // Bullet treats zero mass as immovable, which a kinematic body needs. The floor is repeated
    // here because the mass field is bound directly to _mass and need not pass through SetMass.
    const float mass = _isKinematic ? 0.0f : std::max(_mass, MIN_MASS);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f && _shape->getNumChildShapes() > 0)
        _shape->calculateLocalInertia(mass, inertia);
    else if (mass > 0.0f)
        inertia = btVector3(mass, mass, mass) * 0.1f; // a point-like body still turns
    _body->setMassProps(mass, inertia);
    // Read after setMassProps, which sets or clears Bullet's static flag; the mask leaves that
    // flag alone.
    int flags = _body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (_isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // The response flag covers the whole body, so one solid collider is enough to keep it solid.
    // The empty test is needed because all_of is true for an empty list.
    const bool allTriggers = !_children.empty() && std::all_of(_children.begin(), _children.end(),
                                                               [](const Collider3D* c) { return c->IsTrigger(); });
    if (allTriggers)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    _body->setCollisionFlags(flags);
    _body->setActivationState(_isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    _body->setDamping(BulletDamping(_drag), BulletDamping(_angularDrag));
    _body->setLinearFactor(Axes(_constraints, RigidbodyConstraints3D::FreezePositionX,
                                RigidbodyConstraints3D::FreezePositionY, RigidbodyConstraints3D::FreezePositionZ));
    _body->setAngularFactor(Axes(_constraints, RigidbodyConstraints3D::FreezeRotationX,
                                 RigidbodyConstraints3D::FreezeRotationY, RigidbodyConstraints3D::FreezeRotationZ));
    // setMassProps changes only the local inertia; the world-space tensor has to be recomputed
    // from it.
    _body->updateInertiaTensor();
    // Added bodies take the world's gravity unless told not to.
    _body->setFlags(_useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores gravity as a force, acceleration times mass, so this must follow setMassProps.
    _body->setGravity(_useGravity ? world.getGravity() : btVector3(0.0f, 0.0f, 0.0f));
    world.addRigidBody(_body.get());
}

// Non-finite masses are ignored, while zero and negative ones become MIN_MASS.
void Rigidbody3D::SetMass(float mass)
{
    if (std::isfinite(mass))
        _mass = std::max(mass, MIN_MASS), ApplyMassAndFlags();
}

void Rigidbody3D::SetUseGravity(bool use)
{
    _useGravity = use;
    ApplyMassAndFlags();
}

void Rigidbody3D::SetIsKinematic(bool kinematic)
{
    _isKinematic = kinematic;
    ApplyMassAndFlags();
}

void Rigidbody3D::SetDrag(float drag)
{
    // Negative or non-finite drag counts as none. Damping can be set in place, without adding the
    // body again.
    _drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    if (_body)
        _body->setDamping(BulletDamping(_drag), BulletDamping(_angularDrag));
}

void Rigidbody3D::SetAngularDrag(float drag)
{
    _angularDrag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    if (_body)
        _body->setDamping(BulletDamping(_drag), BulletDamping(_angularDrag));
}

void Rigidbody3D::SetConstraints(int constraints)
{
    _constraints = constraints;
    ApplyMassAndFlags();
}

glm::vec3 Rigidbody3D::Position() const
{
    // While a body exists its own pose is returned, so a transform written since the last sync
    // does not show here yet.
    return _body ? BulletMath::ToGlm(_body->getWorldTransform().getOrigin()) : GetTransform().Position();
}

void Rigidbody3D::SetPosition(glm::vec3 position)
{
    if (!BulletMath::Finite(position))
        return;
    GetTransform().SetPosition(position);
    // Pushes the new pose to Bullet now instead of waiting for the world's next sync.
    SyncFromTransform();
}

glm::quat Rigidbody3D::Rotation() const
{
    return _body ? BulletMath::ToGlm(_body->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void Rigidbody3D::SetRotation(glm::quat rotation)
{
    GetTransform().SetRotation(rotation);
    SyncFromTransform();
}

glm::vec3 Rigidbody3D::Velocity() const
{
    return _body ? BulletMath::ToGlm(_body->getLinearVelocity()) : _velocity;
}

void Rigidbody3D::SetVelocity(glm::vec3 velocity)
{
    if (!BulletMath::Finite(velocity))
        return;
    _velocity = velocity;
    if (_body)
    {
        // The factor zeroes frozen axes: (3, 4, 5) with X frozen becomes (0, 4, 5).
        _body->setLinearVelocity(BulletMath::ToBt(velocity) * _body->getLinearFactor());
        // Setting a velocity does not wake a sleeping body, and Bullet does not move it until it
        // is active.
        _body->activate(true);
    }
}

glm::vec3 Rigidbody3D::AngularVelocity() const
{
    return _body ? glm::degrees(BulletMath::ToGlm(_body->getAngularVelocity())) : _angularVelocity;
}

void Rigidbody3D::SetAngularVelocity(glm::vec3 degreesPerSecond)
{
    if (!BulletMath::Finite(degreesPerSecond))
        return;
    _angularVelocity = degreesPerSecond;
    if (_body)
    {
        // Frozen axes hold even against a velocity set directly.
        _body->setAngularVelocity(BulletMath::ToBt(glm::radians(degreesPerSecond)) * _body->getAngularFactor());
        _body->activate(true);
    }
}

void Rigidbody3D::AddForce(glm::vec3 force, ForceMode3D mode)
{
    if (!_body || _isKinematic || !BulletMath::Finite(force))
        return;
    if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
        world->Sync();
    const btVector3 f = BulletMath::ToBt(force);
    const float mass = std::max(_mass, MIN_MASS);
    // For mass 2 and input 6, Force accelerates by 3 and Acceleration by 6 until the next step
    // ends; Impulse changes the speed by 3 at once and VelocityChange by 6. Multiplying by the
    // mass cancels Bullet's own division.
    switch (mode)
    {
    case ForceMode3D::Force:
        _body->applyCentralForce(f);
        break;
    case ForceMode3D::Impulse:
        _body->applyCentralImpulse(f);
        break;
    case ForceMode3D::Acceleration:
        _body->applyCentralForce(f * mass);
        break;
    case ForceMode3D::VelocityChange:
        _body->applyCentralImpulse(f * mass);
        break;
    }
    _body->activate(true);
}

void Rigidbody3D::AddTorque(glm::vec3 torque, ForceMode3D mode)
{
    if (!_body || _isKinematic || !BulletMath::Finite(torque))
        return;
    // The response to torque depends on inertia, so colliders still waiting to be attached are
    // taken in first.
    if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
        world->Sync();
    const btVector3 t = BulletMath::ToBt(torque);
    switch (mode)
    {
    case ForceMode3D::Force:
        _body->applyTorque(t);
        break;
    case ForceMode3D::Impulse:
        _body->applyTorqueImpulse(t);
        break;
    case ForceMode3D::Acceleration:
        // Inverting the inverse tensor gives the inertia. Bullet divides by it again, which leaves
        // t as the angular acceleration.
        _body->applyTorque(_body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode3D::VelocityChange:
        _body->setAngularVelocity(_body->getAngularVelocity() + t);
        break;
    }
    _body->activate(true);
}

bool Rigidbody3D::IsSleeping() const
{
    return _body && !_body->isActive();
}

void Rigidbody3D::WakeUp()
{
    if (_body)
        _body->activate(true);
}

void Rigidbody3D::SyncFromTransform()
{
    if (!_body)
        return;
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    // Exact comparison works because WriteTransform stores what the transform reads back, so a
    // simulated pose is not mistaken for a teleport.
    if (position == _syncedPosition && rotation == _syncedRotation)
        return;
    _syncedPosition = position;
    _syncedRotation = rotation;
    if (!BulletMath::Finite(position))
        return;
    const btTransform placed(BulletMath::ToBt(rotation), BulletMath::ToBt(position));
    _body->setWorldTransform(placed);
    // Bullet reads a kinematic body's pose from its motion state, so setting the body alone would
    // not move it.
    _motion->setWorldTransform(placed);
    _body->activate(true);
}

void Rigidbody3D::AfterStep()
{
    // A kinematic body is driven by its transform, and a sleeping one has not moved, so neither is
    // written back.
    if (!_body || _isKinematic || !_body->isActive())
        return;
    WriteTransform();
}

void Rigidbody3D::WriteTransform()
{
    Transform& t = GetTransform();
    const btTransform& xf = _body->getWorldTransform();
    t.SetPosition(BulletMath::ToGlm(xf.getOrigin()));
    t.SetRotation(BulletMath::ToGlm(xf.getRotation()));
    // Read back from the transform rather than from Bullet, since conversion through a parent may
    // round the values.
    _syncedPosition = t.Position();
    _syncedRotation = t.Rotation();
}

} // namespace engine
