/*
 * Drops spinning potatoes at one shared speed and scores those the mascot touches. A potato joins
 * the shared list when it starts; being caught or leaving the view destroys its object but leaves
 * the entry behind, which AllClear later skips and drops. The flight object raises the shared
 * speed on a catch.
 */
#include "cards/Onara/OnaraImoHyper.h"

#include "cards/Onara/OnaraMainHyper.h"
#include "cards/Onara/OnaraMofliHyper.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(OnaraImoHyper)

engine::Ref<OnaraMainHyper> OnaraImoHyper::main;
std::vector<engine::Ref<OnaraImoHyper>> OnaraImoHyper::imoList;
float OnaraImoHyper::speed = 1.0f;

void OnaraImoHyper::Describe(engine::TypeBuilder<OnaraImoHyper>& type)
{
    type.Field("rotateSpeed", &OnaraImoHyper::rotateSpeed)
        .Operation("OnBecameInvisible", &OnaraImoHyper::OnBecameInvisible);
}

void OnaraImoHyper::AllClear()
{
    // Potatoes already caught or gone read as null here, so just the live ones are destroyed.
    for (const engine::Ref<OnaraImoHyper>& imo : imoList)
        if (OnaraImoHyper* live = imo.Get())
            engine::Destroy(live->GetGameObject());
    imoList.clear();
}

// Looks the flight object up on first use, and again if the cached reference has died.
OnaraMainHyper* OnaraImoHyper::Main()
{
    if (!main)
        main = engine::FindObjectOfType<OnaraMainHyper>();
    return main.Get();
}

void OnaraImoHyper::Start()
{
    Main();
    imoList.emplace_back(this);
    GetTransform().SetEulerAngles({0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)});
    rotateSpeed = engine::Random::Range(-1.0f, 1.0f) * MAX_SPIN;
}

void OnaraImoHyper::Update()
{
    const float dt = engine::Time::deltaTime();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + glm::vec3(0.0f, -speed * dt, 0.0f));
    transform.Rotate({0.0f, 0.0f, rotateSpeed * dt});
}

void OnaraImoHyper::OnBecameInvisible()
{
    engine::Destroy(GetGameObject());
}

void OnaraImoHyper::OnTriggerEnter2D(engine::Collider2D& other)
{
    // A potato already marked for destruction can still report a touch; without the first test one
    // catch could score twice.
    if (GetGameObject().IsDestroying() || !other.GetGameObject().GetComponent<OnaraMofliHyper>())
        return;
    // A potato can be caught in the physics step before its first frame.
    if (OnaraMainHyper* game = Main())
        game->GetImo();
    engine::Destroy(GetGameObject());
}
