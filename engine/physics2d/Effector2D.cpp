/*
 * Turns the world's touching pairs into pushes on dynamic bodies. An effector is registered with
 * the world while enabled, and Apply is the world's way in: it goes through the own colliders
 * marked for effectors, calls Prepare on each, filters the partners and passes the bodies left to
 * the derived class's Push. AddDrag is a helper for derived classes.
 */
#include "engine/physics2d/Effector2D.h"

#include "PhysicsWorld2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{

ENGINE_DEFINE_TYPE(Effector2D)

void Effector2D::Describe(TypeBuilder<Effector2D>& type)
{
    type.Field("useColliderMask", &Effector2D::_useColliderMask).Field("colliderMask", &Effector2D::_colliderMask);
}

Effector2D::~Effector2D()
{
    // Covers destruction while still registered, so that the world does not keep a pointer to a
    // dead effector.
    if (_registered)
        if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
            world->Remove(*this);
}

void Effector2D::OnEnable()
{
    _registered = true;
    PhysicsWorld2D::Get().Add(*this);
}

void Effector2D::OnDisable()
{
    _registered = false;
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->Remove(*this);
}

void Effector2D::Apply(PhysicsWorld2D& world)
{
    for (Collider2D* own : GetGameObject().GetComponents<Collider2D>())
    {
        if (!own->UsedByEffector() || !own->InWorld())
            continue;
        Prepare(*own, world.StepCount());
        // The list starts empty for each own collider, so a body touching two of them is pushed
        // once by each.
        std::vector<Rigidbody2D*> pushed;
        world.ForEachPartner(*own,
                             [&](Collider2D& other, const PhysicsWorld2D::Pair& pair)
                             {
                                 Rigidbody2D* body = other.AttachedRigidbody();
                                 if (!body || body->BodyType() != RigidbodyType2D::Dynamic || !body->Simulated())
                                     return;
                                 // Mask 8 lets layer 3 through, as (8 >> 3) & 1 is 1, and stops
                                 // layer 2, as (8 >> 2) & 1 is 0.
                                 if (_useColliderMask && ((_colliderMask >> other.GetGameObject().Layer()) & 1) == 0)
                                     return;
                                 // A body with several colliders in the area is pushed once.
                                 if (std::find(pushed.begin(), pushed.end(), body) != pushed.end())
                                     return;
                                 pushed.push_back(body);
                                 const glm::vec2 at =
                                     pair.contacts.empty() ? body->WorldCenterOfMass() : pair.contacts[0].point;
                                 Push(*own, *body, at);
                             });
    }
}

// Scaling by mass makes the slowing the same for light and heavy bodies: at speed 4 with drag 0.5,
// mass 2 gets force -4 and so acceleration -2.
void Effector2D::AddDrag(Rigidbody2D& body, float drag, float angularDrag)
{
    // Applied as forces so that they act over the step like the effector's own push: Δv = -drag·v·dt.
    if (drag > 0.0f && std::isfinite(drag))
        body.AddForce(-body.Velocity() * drag * body.Mass());
    // The body's angular velocity is in degrees per second, while the torque needs radians.
    if (angularDrag > 0.0f && std::isfinite(angularDrag))
        body.AddTorque(-glm::radians(body.AngularVelocity()) * angularDrag * body.Inertia());
}

} // namespace engine
