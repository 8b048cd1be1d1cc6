/*
 * Swaps the hanging bell for a fallen one and back. PlayEvent shows the fallen bell, hides the
 * hanging one and its rope, and schedules CanEndEnable. EndEvent reverses the swap, but only once
 * canEnd is set.
 */
#include "cards/Bell/BellFallEvent.h"

#include "cards/Bell/BellMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(BellFallEvent)

void BellFallEvent::Describe(engine::TypeBuilder<BellFallEvent>& type)
{
    type.Field("nareClips", &BellFallEvent::nareClips)
        .Field("seClips", &BellFallEvent::seClips)
        .Field("duration", &BellFallEvent::duration)
        .Field("defBellObject", &BellFallEvent::defBellObject)
        .Field("defBellObjectRope", &BellFallEvent::defBellObjectRope)
        .Field("fallBellObject", &BellFallEvent::fallBellObject)
        .Operation("EndEvent", &BellFallEvent::EndEvent)
        .Operation("CanEndEnable", &BellFallEvent::CanEndEnable);
}

void BellFallEvent::PlayEvent()
{
    canEnd = false;
    isPlaying = true;
    if (BellMain* main = BellMain::Instance())
        main->ChangeMofli(BellMain::MofliType::ODOROKU);
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySE(nareClips);
        audio->PlaySE(seClips);
    }
    if (fallBellObject)
        fallBellObject->SetActive(true);
    ShowHangingBell(false);
    // The method is given by the same name that Describe registers, so the two strings must be
    // kept alike.
    Invoke("CanEndEnable", duration);
}

void BellFallEvent::EndEvent()
{
    // With a duration of 3, a call after 2 seconds changes nothing and isPlaying stays true; one
    // after 3.5 seconds ends the event.
    if (!canEnd)
        return;
    isPlaying = false;
    if (fallBellObject)
        fallBellObject->SetActive(false);
    ShowHangingBell(true);
}

void BellFallEvent::CanEndEnable()
{
    canEnd = true;
}

// Only the sprite and collider of the hanging bell are switched, so its object stays active, while
// the rope is switched as a whole object.
void BellFallEvent::ShowHangingBell(bool shown)
{
    if (engine::GameObject* hanging = defBellObject.Get())
    {
        if (auto* sprite = hanging->GetComponent<engine::SpriteRenderer>())
            sprite->SetEnabled(shown);
        if (auto* collider = hanging->GetComponent<engine::Collider2D>())
            collider->SetEnabled(shown);
    }
    if (defBellObjectRope)
        defBellObjectRope->SetActive(shown);
}
