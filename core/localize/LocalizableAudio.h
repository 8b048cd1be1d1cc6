#pragma once

#include "core/localize/LocalizableBase.h"

#include <memory>
#include <string>

namespace engine
{
struct AudioClip;
}

// Holds the clip of its clip's name for the current language ("Sounds/<Language>/<name>" under the folder).
class LocalizableAudio : public LocalizableBase
{
    ENGINE_TYPE(LocalizableAudio, LocalizableBase)
public:
    std::shared_ptr<engine::AudioClip> clip;
    std::string customDirPath;

    void OnLanguageChanged(LocalizeSystem::Language language) override;

private:
    std::string _clipName;
};
