/*
 * Takes one dropping from joining the card's list to its end on the drain. Start registers it,
 * Flush switches it to flushing, and FixedUpdate then pulls it until it arrives and isGoal is set.
 * From there it is pinned while the scale snap shrinks it, and Update destroys it once it is small
 * enough. Physics steps move the body, and rendered frames handle the size.
 */
#include "cards/Toilet/ToiletUnko.h"

#include "cards/Toilet/ToiletMain.h"
#include "cards/Toilet/ToiletUnkoMotion.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxScaleSnap.h"

ENGINE_DEFINE_TYPE(ToiletUnko)

void ToiletUnko::Describe(engine::TypeBuilder<ToiletUnko>& type)
{
    type.Field("leafSprite", &ToiletUnko::leafSprite)
        .Field("unkoSprite", &ToiletUnko::unkoSprite)
        .Field("vacuumAngleRange", &ToiletUnko::vacuumAngleRange)
        .Field("vacuumStrengthRange", &ToiletUnko::vacuumStrengthRange)
        .Operation("DestroyUnko", &ToiletUnko::DestroyUnko);
}

void ToiletUnko::Start()
{
    main.Reset(engine::FindObjectOfType<ToiletMain>());
    _scaleSnap.Reset(GetComponent<VyxScaleSnap>());
    _body.Reset(GetRigidbody2D());
    if (engine::GameObject* leaf = leafSprite.Get())
        leaf->SetActive(true);
    if (engine::GameObject* plain = unkoSprite.Get())
        plain->SetActive(false);
    // AddUnko may at once destroy the oldest droppings to keep the limit; with a limit of 0 that
    // includes this one.
    if (ToiletMain* card = main.Get())
        card->AddUnko(this);
    else
        engine::Log::Warning(GetGameObject().Path() + ": a dropping found no ToiletMain and cannot be flushed");
}

void ToiletUnko::Flush(glm::vec2 pos)
{
    // A second flush is ignored, so a pull under way keeps its angle and strength.
    if (isFlushing)
        return;
    SetIsEnabled(false);
    isFlushing = true;
    flushPos = pos;
    // During the flush Settle writes the scale itself, so the snap is off until Vanish turns it on
    // again for the final shrinking.
    if (VyxScaleSnap* snap = _scaleSnap.Get())
        snap->SetEnabled(false);
    vacuumAngle = engine::Random::Range(vacuumAngleRange.x, vacuumAngleRange.y);
    vacuumStrength = engine::Random::Range(vacuumStrengthRange.x, vacuumStrengthRange.y);
}

void ToiletUnko::DestroyUnko()
{
    engine::Log::Info("destroyUnko:" + GetGameObject().Name());
    engine::Destroy(GetGameObject());
}

void ToiletUnko::FixedUpdate()
{
    engine::Rigidbody2D* body = _body.Get();
    ToiletMain* card = main.Get();
    if (!body || !card)
        return;
    // This test comes first because isFlushing stays true after arrival. The drain is read again
    // in each step, so a pinned dropping moves along with it.
    if (isGoal)
    {
        ToiletUnkoMotion::Pin(*body, card->FlushPosition());
        return;
    }
    if (!isFlushing)
        return;
    flushPos = card->FlushPosition();
    if (ToiletUnkoMotion::PullStep(*body, flushPos, vacuumAngle, vacuumStrength, curStrength, {}))
    {
        isGoal = true;
        ToiletUnkoMotion::Vanish(_scaleSnap.Get());
    }
}

void ToiletUnko::Update()
{
    ToiletUnkoMotion::Settle(*this, isGoal, isFlushing, _destroying);
}
