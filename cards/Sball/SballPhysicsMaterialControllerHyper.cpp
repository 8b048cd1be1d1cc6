/*
 * Builds a material from the bounciness and friction fields, puts it on the object's collider at
 * the start, and raises its bounciness by a fixed step on each Collision call.
 */
#include "cards/Sball/SballPhysicsMaterialControllerHyper.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_DEFINE_TYPE(SballPhysicsMaterialControllerHyper)

void SballPhysicsMaterialControllerHyper::Describe(engine::TypeBuilder<SballPhysicsMaterialControllerHyper>& type)
{
    type.Field("bounciness", &SballPhysicsMaterialControllerHyper::bounciness)
        .Field("friction", &SballPhysicsMaterialControllerHyper::friction)
        .Operation("Collision", &SballPhysicsMaterialControllerHyper::Collision);
}

void SballPhysicsMaterialControllerHyper::Start()
{
    _collider = GetComponent<engine::Collider2D>();
    if (!_collider)
    {
        // With no collider there is nothing to control, so the component removes itself, not its
        // object.
        engine::Destroy(*this);
        return;
    }
    defaultBounciness = bounciness;
    defaultFriction = friction;
    _material = engine::PhysicsMaterial2D::Create("TestPhysicsMat", friction, bounciness);
    _collider->SetSharedMaterial(_material);
}

void SballPhysicsMaterialControllerHyper::Collision()
{
    if (!_material || !_collider)
        return;
    // The sum builds on the material's current value, not on the bounciness field, which stays
    // unchanged. From 1.3 the first call gives 1.45 and the second 1.6; no upper limit is applied
    // here.
    _material->SetBounciness(_material->Bounciness() + BOUNCE_STEP);
    _collider->SetSharedMaterial(_material);
}
