#include "core/localize/LocalizableAudio.h"

#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(LocalizableAudio)

void LocalizableAudio::Describe(engine::TypeBuilder<LocalizableAudio>& type)
{
    type.Field("clip", &LocalizableAudio::clip).Field("customDirPath", &LocalizableAudio::customDirPath);
}

void LocalizableAudio::OnLanguageChanged(LocalizeSystem::Language language)
{
    // The name survives a language whose clip is missing, so the next switch still knows what to look for.
    if (clip)
        _clipName = clip->name;
    if (_clipName.empty())
        return;
    std::string fileName = "Sounds/" + LocalizeSystem::LanguageName(language) + "/" + _clipName;
    LocalizeSystem::LoadResource<engine::AudioClip>(LocalizeSystem::BuildResourcePath(fileName, customDirPath),
                                                    [this](std::shared_ptr<engine::AudioClip> loaded)
                                                    { clip = std::move(loaded); });
}
