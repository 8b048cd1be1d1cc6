/*
 * Adds the target's movement since the last active frame, times moveRate, to the object's world
 * position: at 0.5 a target moving 4 units takes the object 2 along.
 */
#include "touch/scroll/ParallaxMove.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <utility>

ENGINE_DEFINE_TYPE(ParallaxMove)

void ParallaxMove::Describe(engine::TypeBuilder<ParallaxMove>& type)
{
    type.Field("moveRate", &ParallaxMove::moveRate)
        .Field("moveTgt", &ParallaxMove::moveTgt)
        .Field("isActive", &ParallaxMove::isActive)
        .Operation("Activate", &ParallaxMove::Activate);
}

void ParallaxMove::Activate(bool b)
{
    // Only the change from off to on does this; a repeated Activate(true) would otherwise drop
    // movement that Update has not applied yet.
    if (!isActive && b && moveTgt)
        prevTgtPos = moveTgt->Position();
    isActive = b;
}

void ParallaxMove::Start()
{
    if (moveTgt)
    {
        prevTgtPos = moveTgt->Position();
        _synced = true;
    }
}

void ParallaxMove::Update()
{
    if (!moveTgt)
    {
        if (!std::exchange(_warned, true))
            engine::Log::Warning("ParallaxMove: " + GetGameObject().Path() + " has no moveTgt to follow");
        _synced = false;
        return;
    }
    if (!std::exchange(_synced, true))
        prevTgtPos = moveTgt->Position(); // a target given late starts from where it is
    // prevTgtPos is left behind on purpose here, since Activate renews it when movement counts
    // again.
    if (!isActive)
        return;
    const glm::vec3 target = moveTgt->Position();
    GetTransform().SetPosition(GetTransform().Position() + (target - prevTgtPos) * moveRate);
    prevTgtPos = target;
}
