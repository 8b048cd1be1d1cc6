/*
 * Draws a random path at each press and hands it to the audio manager with the localize flag, as a
 * one-shot or as a managed sound tracked by handle.
 */
#include "touch/vyx/VyxSoundPath.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(VyxSoundPath)

void VyxSoundPath::Describe(engine::TypeBuilder<VyxSoundPath>& type)
{
    type.Field("paths", &VyxSoundPath::paths)
        .Field("localize", &VyxSoundPath::localize)
        .Field("isSingle", &VyxSoundPath::isSingle)
        .Field("isLoop", &VyxSoundPath::isLoop)
        .Field("releaseToStop", &VyxSoundPath::releaseToStop);
}

void VyxSoundPath::OnTouchBegan(engine::PointerEventData&)
{
    AudioManager* audio = AudioManager::Instance();
    // An empty list ends the press here, so curPath and handle keep their values and a managed
    // sound is not replaced.
    if (!audio || paths.empty())
        return;
    // With three paths the arguments are 0 and 3, so the index relies on Range leaving out its
    // upper bound.
    curPath = paths[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(paths.size())))];
    if (!isSingle)
        audio->PlaySE(curPath, localize);
    else
        handle = audio->PlayManageSE(curPath, handle, isLoop ? AudioPlayOption::Loop() : AudioPlayOption::Default(),
                                     localize);
}

void VyxSoundPath::OnTouchEnd(engine::PointerEventData&)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && releaseToStop)
        audio->StopManageSE(handle);
}
