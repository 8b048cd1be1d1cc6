/*
 * Gives each change of the balloon's motion its sound through a single handle: the old sound is
 * stopped first, then a new one may start and its handle is kept for the next change.
 */
#include "cards/Balloon/BalloonSound.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BalloonSound)

void BalloonSound::Describe(engine::TypeBuilder<BalloonSound>& type)
{
    type.Field("upClip", &BalloonSound::upClip)
        .Field("fastClip", &BalloonSound::fastClip)
        .Field("fastToGroundClip", &BalloonSound::fastToGroundClip);
}

void BalloonSound::OnChangeState(BalloonState prevState, BalloonState nextState)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    audio->StopManageSE(handle);
    // UP and FAST_DOWN loop until the next change; the crash plays once, and only when a fast fall
    // ends in DOWN. Going from UP to DOWN leaves silence.
    if (nextState == BalloonState::FAST_DOWN && fastClip)
        handle = audio->PlayManageSE(fastClip, handle, AudioPlayOption::Loop());
    else if (nextState == BalloonState::UP && upClip)
        handle = audio->PlayManageSE(upClip, handle, AudioPlayOption::Loop());
    else if (nextState == BalloonState::DOWN && prevState == BalloonState::FAST_DOWN && fastToGroundClip)
        handle = audio->PlayManageSE(fastToGroundClip, handle);
}
