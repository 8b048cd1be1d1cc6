/*
 * Flushes for as long as the lever is held and repeats the flush sound at intervals of soundDur.
 * Start looks up the card and the drag component once; Update polls the grab, with a timer and a
 * flag that say when the sound is due.
 */
#include "cards/Toilet/ToiletLeverHyper.h"

#include "cards/Toilet/ToiletMainHyper.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/vyx/VyxDragable.h"

ENGINE_DEFINE_TYPE(ToiletLeverHyper)

void ToiletLeverHyper::Describe(engine::TypeBuilder<ToiletLeverHyper>& type)
{
    type.Field("flushSound", &ToiletLeverHyper::flushSound).Field("soundDur", &ToiletLeverHyper::soundDur);
}

void ToiletLeverHyper::Start()
{
    main.Reset(engine::FindObjectOfType<ToiletMainHyper>());
    _dragable.Reset(GetComponent<VyxDragable>());
    if (!main)
        engine::Log::Warning(GetGameObject().Path() + ": the lever found no ToiletMainHyper to flush");
    if (!_dragable)
        engine::Log::Warning(GetGameObject().Path() + ": the lever has no VyxDragable and cannot be pulled");
}

void ToiletLeverHyper::Update()
{
    const VyxDragable* handle = _dragable.Get();
    if (!handle || !handle->IsGrabbed())
    {
        // Letting go makes the sound due again, so the next pull is heard at once even if the last
        // was short.
        time = 0.0f;
        flag = true;
        return;
    }
    // Called on every frame of the hold, unlike the sound.
    if (ToiletMainHyper* card = main.Get())
        card->FlushAll();
    if (flag)
    {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySE(flushSound);
        time = 0.0f;
        flag = false;
    }
    time += engine::Time::deltaTime();
    // The sound plays on the Update after the time is reached. A soundDur of 0 or less would play
    // it every frame.
    if (time >= soundDur)
        flag = true;
}
