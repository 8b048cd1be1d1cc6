/*
 * Chooses a clip list by the current language at each press, draws a random clip from it and plays
 * it as a one-shot or a managed sound. The handle of the managed sound is kept between presses so
 * that release can stop it.
 */
#include "touch/vyx/VyxSoundLanguage.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(VyxSoundLanguage)

namespace
{
constexpr int JAPANESE = 1;
constexpr int CHINESE = 3;
} // namespace

void VyxSoundLanguage::Describe(engine::TypeBuilder<VyxSoundLanguage>& type)
{
    type.Field("clipsJP", &VyxSoundLanguage::clipsJP)
        .Field("clipsEN", &VyxSoundLanguage::clipsEN)
        .Field("clipsCN", &VyxSoundLanguage::clipsCN)
        .Field("isSingle", &VyxSoundLanguage::isSingle)
        .Field("isLoop", &VyxSoundLanguage::isLoop)
        .Field("releaseToStop", &VyxSoundLanguage::releaseToStop);
}

// Only the three source lists change here; clips and a sound already started stay as they are
// until the next press.
void VyxSoundLanguage::SetClips(Clips jp, Clips en, Clips cn)
{
    clipsJP = std::move(jp);
    clipsEN = std::move(en);
    clipsCN = std::move(cn);
}

void VyxSoundLanguage::OnTouchBegan(engine::PointerEventData&)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    const int language = AudioManager::CurrentLanguage();
    // Language 3 takes clipsCN, 1 takes clipsJP and any other value falls back to clipsEN; an
    // empty list for the language does not fall back.
    clips = language == CHINESE ? clipsCN : language == JAPANESE ? clipsJP : clipsEN;
    // An empty list hands the manager no clip, which it reports.
    curClip = clips.empty() ? nullptr
                            : clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (!isSingle)
        audio->PlaySE(curClip);
    else
        handle = audio->PlayManageSE(curClip, handle, isLoop ? AudioPlayOption::Loop() : AudioPlayOption::Default());
}

void VyxSoundLanguage::OnTouchEnd(engine::PointerEventData&)
{
    // Stops only through handle, which one-shots never set.
    if (AudioManager* audio = AudioManager::Instance(); audio && releaseToStop)
        audio->StopManageSE(handle);
}
