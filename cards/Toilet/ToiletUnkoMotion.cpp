/*
 * Supplies the physics and scaling steps that both kinds of dropping call from their own updates.
 * It keeps no state: angle, strength and flags belong to the caller and come in by reference where
 * a step changes them. Emit starts a dropping; for a flush, PullStep runs until it returns true,
 * then Vanish once and Pin in each later step. Settle runs beside them in each rendered frame.
 */
#include "cards/Toilet/ToiletUnkoMotion.h"

#include "core/base/Vector2Extension.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>

#include <cmath>

glm::vec2 ToiletUnkoMotion::DrainPosition(const engine::Transform* drain, const engine::Component& card, bool& logged)
{
    if (drain)
        return glm::vec2(drain->Position());
    // Asked in every physics step of every flushing dropping: once is enough to tell.
    if (!logged)
        engine::Log::Error(card.GetGameObject().Path() + ": " + card.Type().name +
                           " has no flushTgt; the droppings go to the card itself");
    logged = true;
    return glm::vec2(card.GetTransform().Position());
}

bool ToiletUnkoMotion::IsSeated(const VyxPositionSnap* snap, glm::vec2 mascot)
{
    // Without a snap the answer is false, so such a mascot shoots with its full power.
    return snap && glm::length(snap->tgtPos - mascot) < SEAT_DISTANCE;
}

engine::GameObject& ToiletUnkoMotion::Emit(const engine::GameObject& original, glm::vec2 point, float degrees,
                                           float power)
{
    engine::GameObject& copy = engine::Instantiate(original);
    // The point is flat, so the depth comes from the template.
    copy.GetTransform().SetPosition(glm::vec3(point, original.GetTransform().Position().z));
    if (engine::Rigidbody2D* body = copy.GetComponent<engine::Rigidbody2D>())
    {
        // Degrees to radians: 0 pushes along +x, 90 along +y.
        const float radians = degrees * 0.017453292f;
        body->AddForce(glm::vec2(std::cos(radians), std::sin(radians)) * power);
    }
    return copy;
}

bool ToiletUnkoMotion::PullStep(engine::Rigidbody2D& body, glm::vec2 drain, float& vacuumAngle, float vacuumStrength,
                                float& curStrength, const Pull& tuning)
{
    // Turning the pull aside by a shrinking angle makes the dropping circle in rather than fall straight in.
    const glm::vec2 v = Vector2Extension::V2Rotate(drain - body.Position(), -vacuumAngle);
    // v is not normalized, so the pull weakens as the dropping nears the drain. curStrength starts
    // at 0, so the first step adds no force and the pull builds up.
    body.AddForce(v * curStrength * tuning.forceScale);
    body.AddTorque(engine::Random::Range(-tuning.torqueRange, tuning.torqueRange));
    // The strength may end up to one step above its target: with 2.5 it goes 0, 1, 2, 3 and stays
    // at 3.
    if (curStrength < vacuumStrength)
        curStrength += STRENGTH_STEP;
    vacuumAngle -= tuning.angleStep;
    // Turning v does not change its length, so this is the distance to the drain as it was before
    // this step's force.
    return glm::length(v) < GOAL_DISTANCE;
}

void ToiletUnkoMotion::Pin(engine::Rigidbody2D& body, glm::vec2 drain)
{
    // Without clearing the velocity, gravity would carry the body off the drain again within the step.
    body.SetPosition(drain);
    body.SetVelocity(glm::vec2(0.0f));
}

void ToiletUnkoMotion::Shrink(engine::Transform& transform)
{
    // x sets both axes. From scale 1 the floor of 0.1 is reached after about 180 frames, and a
    // dropping already smaller keeps its size.
    const float next = transform.LocalScale().x - SHRINK_STEP;
    if (next > SHRINK_FLOOR)
        transform.SetLocalScale(glm::vec3(next, next, transform.LocalScale().z));
}

void ToiletUnkoMotion::Vanish(VyxScaleSnap* snap)
{
    if (!snap)
        return;
    snap->SetEnabled(true);
    snap->SetTgtScale(0.0f);
}

void ToiletUnkoMotion::Settle(engine::Component& unko, bool isGoal, bool isFlushing, bool& destroying)
{
    if (isGoal)
    {
        // Shrink stops far above GONE_SCALE, so it takes the scale snap started by Vanish to get
        // here.
        if (!destroying && unko.GetTransform().LocalScale().x < GONE_SCALE)
        {
            destroying = true;
            engine::Destroy(unko.GetGameObject());
        }
    }
    else if (isFlushing)
        Shrink(unko.GetTransform());
}
