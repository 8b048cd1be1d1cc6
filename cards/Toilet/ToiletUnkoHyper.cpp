/*
 * Runs a dropping of the hyper card, which can end in three ways: pushed out by the list limit,
 * lost from view, or flushed into the drain. Start switches the circle collider off and joins the
 * list, and Update counts frames until the collider comes on. A flush pulls the body in
 * FixedUpdate, while Update handles the size and the final destruction. The _destroying flag is
 * shared by the unseen and drained endings, so that only one of them destroys the object.
 */
#include "cards/Toilet/ToiletUnkoHyper.h"

#include "cards/Toilet/ToiletMainHyper.h"
#include "cards/Toilet/ToiletUnkoMotion.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxScaleSnap.h"

ENGINE_DEFINE_TYPE(ToiletUnkoHyper)

void ToiletUnkoHyper::Describe(engine::TypeBuilder<ToiletUnkoHyper>& type)
{
    // OnBecameInvisible is a plain method rather than an override, so it is registered here to be
    // reachable by name.
    type.Field("leafSprite", &ToiletUnkoHyper::leafSprite)
        .Field("unkoSprite", &ToiletUnkoHyper::unkoSprite)
        .Field("collider", &ToiletUnkoHyper::collider)
        .Field("vacuumAngleRange", &ToiletUnkoHyper::vacuumAngleRange)
        .Field("vacuumStrengthRange", &ToiletUnkoHyper::vacuumStrengthRange)
        .Operation("DestroyUnko", &ToiletUnkoHyper::DestroyUnko)
        .Operation("OnBecameInvisible", &ToiletUnkoHyper::OnBecameInvisible);
}

void ToiletUnkoHyper::Start()
{
    main.Reset(engine::FindObjectOfType<ToiletMainHyper>());
    _scaleSnap.Reset(GetComponent<VyxScaleSnap>());
    _body.Reset(GetRigidbody2D());
    // A collider assigned in the scene wins over the object's own.
    if (!collider)
        collider.Reset(GetComponent<engine::CircleCollider2D>());
    if (engine::GameObject* leaf = leafSprite.Get())
        leaf->SetActive(true);
    if (engine::GameObject* plain = unkoSprite.Get())
        plain->SetActive(false);
    if (engine::CircleCollider2D* circle = collider.Get())
        circle->SetEnabled(false);
    if (ToiletMainHyper* card = main.Get())
        card->AddUnko(this);
    else
        engine::Log::Warning(GetGameObject().Path() + ": a dropping found no ToiletMainHyper and cannot be flushed");
}

void ToiletUnkoHyper::Flush(glm::vec2 pos)
{
    if (isFlushing)
        return;
    SetIsEnabled(false);
    isFlushing = true;
    flushPos = pos;
    if (VyxScaleSnap* snap = _scaleSnap.Get())
        snap->SetEnabled(false);
    vacuumAngle = engine::Random::Range(vacuumAngleRange.x, vacuumAngleRange.y);
    vacuumStrength = engine::Random::Range(vacuumStrengthRange.x, vacuumStrengthRange.y);
    // The polygon collider goes for good, as a flushed dropping does not return to normal play.
    if (engine::PolygonCollider2D* outline = GetComponent<engine::PolygonCollider2D>())
        engine::Destroy(*outline);
}

void ToiletUnkoHyper::DestroyUnko()
{
    engine::Destroy(GetGameObject());
}

void ToiletUnkoHyper::OnBecameInvisible()
{
    // A flushing dropping is left to the drain, which may itself be out of view.
    if (isFlushing || _destroying)
        return;
    _destroying = true;
    // It leaves the list at once, although the object lives on for UNSEEN_LIFETIME. In that second
    // it neither counts against the limit nor gets picked by a flush, and coming back into view
    // does not save it.
    if (ToiletMainHyper* card = main.Get())
        card->RemoveUnko(this);
    engine::Destroy(GetGameObject(), UNSEEN_LIFETIME);
}

void ToiletUnkoHyper::FixedUpdate()
{
    engine::Rigidbody2D* body = _body.Get();
    ToiletMainHyper* card = main.Get();
    if (!body || !card)
        return;
    if (isGoal)
    {
        ToiletUnkoMotion::Pin(*body, card->FlushPosition());
        return;
    }
    if (!isFlushing)
        return;
    flushPos = card->FlushPosition();
    // At a step of 1.5 degrees a starting angle of 90 is used up in 60 physics steps; the default
    // step of 0.2 would need 450.
    const ToiletUnkoMotion::Pull hard{PULL_FORCE_SCALE, PULL_TORQUE_RANGE, PULL_ANGLE_STEP};
    if (ToiletUnkoMotion::PullStep(*body, flushPos, vacuumAngle, vacuumStrength, curStrength, hard))
    {
        isGoal = true;
        ToiletUnkoMotion::Vanish(_scaleSnap.Get());
    }
}

void ToiletUnkoHyper::Update()
{
    ToiletUnkoMotion::Settle(*this, isGoal, isFlushing, _destroying);
    if (!flag)
        return;
    // The tenth Update raises the count to 10, past GHOST_FRAMES, and switches the collider on.
    // Clearing flag ends the counting, so this happens once.
    if (++elpseTime > GHOST_FRAMES)
    {
        flag = false;
        if (engine::CircleCollider2D* circle = collider.Get())
            circle->SetEnabled(true);
    }
}
