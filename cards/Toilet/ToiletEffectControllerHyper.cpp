/*
 * Cycles through a list of objects as animation frames, showing one at a time. ActivateEffect
 * switches the cycle on or off; while it is on, Update gathers time and calls ChangeEffect once
 * per interval. The current index survives a stop, so the next activation goes on with the
 * following frame.
 */
#include "cards/Toilet/ToiletEffectControllerHyper.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ToiletEffectControllerHyper)

void ToiletEffectControllerHyper::Describe(engine::TypeBuilder<ToiletEffectControllerHyper>& type)
{
    type.Field("effectObject", &ToiletEffectControllerHyper::effectObject)
        .Field("effectFPS", &ToiletEffectControllerHyper::effectFPS)
        .Operation("ChangeEffect", &ToiletEffectControllerHyper::ChangeEffect)
        .Operation("ActivateEffect", &ToiletEffectControllerHyper::ActivateEffect);
}

void ToiletEffectControllerHyper::Start()
{
    HideAll();
}

void ToiletEffectControllerHyper::Update()
{
    if (!needEffect)
    {
        // Time is cleared while idle, so the first frame after an activation gets its full
        // interval.
        elpsedTime = 0.0f;
        return;
    }
    // A rate at or below 0 makes the interval endless: the frame shown stays.
    const float interval = effectFPS > 0.0f ? 1.0f / effectFPS : 0.0f;
    if (interval > 0.0f && elpsedTime >= interval)
    {
        ChangeEffect();
        // The remainder is kept to hold the average rate: at 20 frames a second the interval is
        // 0.05, and 0.06 leaves 0.01. At most one frame changes per Update.
        elpsedTime -= interval;
    }
    elpsedTime += engine::Time::deltaTime();
}

void ToiletEffectControllerHyper::ChangeEffect()
{
    if (effectObject.empty())
        return;
    // The index is a public field, so a value outside the list restarts from 0 instead of indexing
    // past it.
    if (curIndex < 0 || curIndex >= static_cast<int>(effectObject.size()))
        curIndex = 0;
    // Hiding comes before showing because a list of one wraps to the same object, which must end
    // up visible.
    if (engine::GameObject* shown = effectObject[static_cast<std::size_t>(curIndex)].Get())
        shown->SetActive(false);
    curIndex = (curIndex + 1) % static_cast<int>(effectObject.size());
    if (engine::GameObject* next = effectObject[static_cast<std::size_t>(curIndex)].Get())
        next->SetActive(true);
}

void ToiletEffectControllerHyper::ActivateEffect(bool active)
{
    needEffect = active;
    if (active)
        ChangeEffect();
    else
        HideAll();
}

void ToiletEffectControllerHyper::HideAll()
{
    for (const auto& frame : effectObject)
        if (engine::GameObject* object = frame.Get())
            object->SetActive(false);
}
