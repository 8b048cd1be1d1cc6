/*
 * Turns state changes of the flight into one looping managed sound, whose handle is kept between
 * calls so that the next change can stop it.
 */
#include "cards/Onara/OnaraSoundHyper.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPlayOption.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OnaraSoundHyper)

void OnaraSoundHyper::Describe(engine::TypeBuilder<OnaraSoundHyper>& type)
{
    type.Field("upClip", &OnaraSoundHyper::upClip);
}

void OnaraSoundHyper::OnChangeState(OnaraHyperState, OnaraHyperState nextState)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // Stopped before the state is checked, so leaving UP ends the loop and a repeated UP restarts
    // it.
    audio->StopManageSE(handle);
    if (nextState == OnaraHyperState::UP)
        handle = audio->PlayManageSE(upClip, handle, AudioPlayOption::Loop());
}
