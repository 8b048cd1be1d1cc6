/*
 * Keeps one Bullet shape in step with a component's transform, settings and body. Setters only
 * mark the collider dirty; Sync later decides between a full Rebuild, a cheap PlaceObject or
 * nothing. A shape belongs either to a Rigidbody3D, remembered in _builtFor, or to a static
 * collision object of its own, and DropShape undoes both cases. Sync does nothing while the
 * collider is not registered, that is, outside OnEnable and OnDisable.
 */
#include "engine/physics3d/Collider3D.h"

#include "BulletMath.h"
#include "PhysicsWorld3D.h"

#include "engine/object/GameObject.h"
#include "engine/object/SceneLocation.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/runtime/Log.h"

#include <limits>

namespace engine
{

ENGINE_DEFINE_TYPE(Collider3D)

void Collider3D::Describe(TypeBuilder<Collider3D>& type)
{
    type.Field("isTrigger", &Collider3D::_isTrigger).Field("center", &Collider3D::_center);
}

Collider3D::Collider3D() = default;

Collider3D::~Collider3D()
{
    DropShape();
    if (_registered)
        if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
            world->Remove(*this);
}

void Collider3D::OnEnable()
{
    _registered = true;
    _dirty = true;
    PhysicsWorld3D::Get().Add(*this);
}

void Collider3D::OnDisable()
{
    DropShape();
    _registered = false;
    if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
        world->Remove(*this);
}

void Collider3D::Changed()
{
    _dirty = true;
}

void Collider3D::SetIsTrigger(bool trigger)
{
    if (trigger != _isTrigger)
        _isTrigger = trigger, _dirty = true;
}

void Collider3D::SetCenter(glm::vec3 center)
{
    if (center != _center)
        _center = center, _dirty = true;
}

Rigidbody3D* Collider3D::AttachedRigidbody() const
{
    return GetGameObject().GetComponent<Rigidbody3D>();
}

bool Collider3D::TextureCoord(int, glm::vec3, glm::vec2&) const
{
    return false;
}

// Users of the shape go first: the body drops its child and the world its object before either is
// freed, since Bullet holds plain pointers to them. With everything already null a second call
// does nothing, so derived destructors may call it ahead of the base one.
void Collider3D::DropShape()
{
    if (_builtFor)
        _builtFor->RemoveChild(*this);
    _builtFor = nullptr;
    if (_object)
        if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
            world->World().removeCollisionObject(_object.get());
    _object.reset();
    _shape.reset();
}

void Collider3D::BodyLeaving(const Rigidbody3D& body)
{
    // The pointer is cleared without RemoveChild, so a later DropShape will not reach into a body
    // that is going away.
    if (_builtFor == &body)
        _builtFor = nullptr, _dirty = true;
}

void Collider3D::Sync()
{
    if (!_registered)
        return;
    Rigidbody3D* body = AttachedRigidbody();
    // A Rigidbody3D without a Bullet body counts as none, so the collider stands as a fixed object
    // meanwhile. Once the body exists it differs from _builtFor and forces a rebuild.
    if (body && !body->Body())
        body = nullptr;
    const glm::vec3 scale = GetTransform().LossyScale();
    // Scale is baked into the shape, so a new scale means a new shape. The last test catches a
    // shape left with neither a body nor an object to carry it.
    if (_dirty || scale != _builtScale || body != _builtFor || (!body && !_object && _shape))
        Rebuild();
    else if (_object)
        PlaceObject();
}

void Collider3D::Rebuild()
{
    DropShape();
    _dirty = false;
    _builtScale = GetTransform().LossyScale();
    _shape = MakeShape(_builtScale);
    if (!_shape)
    {
        if (!_warned)
        {
            _warned = true;
            Log::RuntimeWarning(SceneLocation(GetGameObject()) + ": " + Type().name +
                                " has no sound shape and stays out of the physics world until it has one");
        }
        return;
    }
    _shape->setUserPointer(this);
    Rigidbody3D* body = AttachedRigidbody();
    if (body && body->Body())
    {
        _builtFor = body;
        body->ShapesChanged();
        return;
    }
    _object = std::make_unique<btCollisionObject>();
    _object->setCollisionShape(_shape.get());
    _object->setUserPointer(this);
    _object->setUserIndex(0);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (_isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    _object->setCollisionFlags(flags);
    // NaN equals nothing, itself included, so PlaceObject cannot take its early return for the new
    // object. Placing comes before adding, so that Bullet computes the first bounds at the right
    // spot.
    _placedPosition = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    PlaceObject();
    // The mask leaves out the static group, so under Bullet's group and mask test two fixed
    // colliders do not pair.
    PhysicsWorld3D::Get().World().addCollisionObject(_object.get(), btBroadphaseProxy::StaticFilter,
                                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void Collider3D::PlaceObject()
{
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    if (position == _placedPosition && rotation == _placedRotation)
        return;
    _placedPosition = position;
    _placedRotation = rotation;
    if (!BulletMath::Finite(position))
        return;
    // The centre is scaled, then rotated, then moved. At position (1,0,0), turned 90 degrees about
    // z with scale 2, a centre of (0,1,0) becomes (0,2,0), then (-2,0,0), and lands at (-1,0,0).
    const glm::vec3 centre = position + rotation * (_center * _builtScale);
    _object->setWorldTransform(btTransform(BulletMath::ToBt(rotation), BulletMath::ToBt(centre)));
    if (PhysicsWorld3D* world = PhysicsWorld3D::Find())
        if (_object->getBroadphaseHandle())
            world->World().updateSingleAabb(_object.get());
}

} // namespace engine
