/*
 * Plays an angry voice with the OKORU pose and lasts as long as that voice. PlayEvent sets
 * isPlaying, and Update clears it once the sound ends, which is how BellObject learns that the
 * event is over.
 */
#include "cards/Bell/BellOkoruEvent.h"

#include "cards/Bell/BellMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BellOkoruEvent)

void BellOkoruEvent::Describe(engine::TypeBuilder<BellOkoruEvent>& type)
{
    type.Field("clips", &BellOkoruEvent::clips);
}

void BellOkoruEvent::PlayEvent()
{
    if (isPlaying)
        return;
    isPlaying = true;
    if (AudioManager* audio = AudioManager::Instance(); audio && !clips.empty())
        handle = audio->PlayManageSE(clips);
    if (BellMain* main = BellMain::Instance())
        main->ChangeMofli(BellMain::MofliType::OKORU);
}

void BellOkoruEvent::Update()
{
    if (!isPlaying)
        return;
    const AudioManager* audio = AudioManager::Instance();
    // With no audio manager or no handle the event ends on this update instead of hanging.
    if (audio && handle && audio->IsPlayingSE(handle))
        return;
    isPlaying = false;
    if (BellMain* main = BellMain::Instance())
        main->ChangeMofli(BellMain::MofliType::BASE);
}
