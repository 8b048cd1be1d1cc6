/*
 * Picks a chick's direction at random in Awake, turns it and peeps in Start, then pushes it along
 * with a steady force at each physics step unless it is held.
 */
#include "cards/Chicken/ChickenHiyoko.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(ChickenHiyoko)

void ChickenHiyoko::Describe(engine::TypeBuilder<ChickenHiyoko>& type)
{
    type.Field("acc", &ChickenHiyoko::acc)
        .Field("accRnd", &ChickenHiyoko::accRnd)
        .Field("hiyokoSE", &ChickenHiyoko::hiyokoSE);
}

void ChickenHiyoko::Awake()
{
    VyxBehaviour::Awake();
    isLeft = engine::Random::Value() > 0.5f;
}

void ChickenHiyoko::Start()
{
    if (!isLeft)
    {
        GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        // The sign of acc carries the direction: FixedUpdate applies -acc, so 1 pushes left and,
        // with no spread, -1 pushes right.
        acc = -(acc + engine::Random::Range(-accRnd, accRnd));
    }
    if (AudioManager* audio = AudioManager::Instance(); audio && hiyokoSE)
        audio->PlaySE(hiyokoSE);
}

void ChickenHiyoko::FixedUpdate()
{
    if (IsGrabbed())
        return;
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->AddForce({-acc, 0.0f});
}
