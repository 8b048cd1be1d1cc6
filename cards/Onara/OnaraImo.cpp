/*
 * Lets a potato fall at constant speed with a random starting angle and spin, until it leaves view
 * and is handed to the card's main object for removal.
 */
#include "cards/Onara/OnaraImo.h"

#include "cards/Onara/OnaraMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(OnaraImo)

void OnaraImo::Describe(engine::TypeBuilder<OnaraImo>& type)
{
    type.Field("main", &OnaraImo::main)
        .Field("rotateSpeed", &OnaraImo::rotateSpeed)
        .Operation("OnBecameInvisible", &OnaraImo::OnBecameInvisible);
}

void OnaraImo::Start()
{
    main = engine::FindObjectOfType<OnaraMain>();
    GetTransform().SetEulerAngles({0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)});
    // The sign picks the turning direction: a draw of -0.5 spins at half of MAX_SPIN, opposite to
    // a positive draw.
    rotateSpeed = engine::Random::Range(-1.0f, 1.0f) * MAX_SPIN;
}

void OnaraImo::Update()
{
    const float dt = engine::Time::deltaTime();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + glm::vec3(0.0f, -FALL_SPEED * dt, 0.0f));
    transform.Rotate({0.0f, 0.0f, rotateSpeed * dt});
}

void OnaraImo::OnBecameInvisible()
{
    // The main object does the removal when there is one; without it the potato destroys itself,
    // so it does not fall on unseen.
    if (OnaraMain* owner = main.Get())
        owner->RemoveImo(this);
    else
        engine::Destroy(GetGameObject());
}
