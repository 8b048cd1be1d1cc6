/*
 * Draws a random clip at each press and plays it as a one-shot or, in single mode, as a managed
 * sound whose handle is kept for the next press and for release.
 */
#include "touch/vyx/VyxSoundClip.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(VyxSoundClip)

void VyxSoundClip::Describe(engine::TypeBuilder<VyxSoundClip>& type)
{
    type.Field("clips", &VyxSoundClip::clips)
        .Field("isSingle", &VyxSoundClip::isSingle)
        .Field("isLoop", &VyxSoundClip::isLoop)
        .Field("releaseToStop", &VyxSoundClip::releaseToStop);
}

void VyxSoundClip::OnTouchBegan(engine::PointerEventData&)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // An empty list hands the manager no clip, which it reports.
    curClip = clips.empty() ? nullptr
                            : clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    // isLoop counts only in the managed branch; a one-shot leaves handle unchanged.
    if (!isSingle)
        audio->PlaySE(curClip);
    else
        handle = audio->PlayManageSE(curClip, handle, isLoop ? AudioPlayOption::Loop() : AudioPlayOption::Default());
}

void VyxSoundClip::OnTouchEnd(engine::PointerEventData&)
{
    // Without releaseToStop, letting go leaves a managed sound, looping or not, to the manager.
    if (AudioManager* audio = AudioManager::Instance(); audio && releaseToStop)
        audio->StopManageSE(handle);
}
