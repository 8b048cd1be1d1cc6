#pragma once

#include "engine/object/Behaviour.h"

#include <functional>
#include <string>

// Opens the link of the current language: Chinese and Japanese have their own, every other language the English.
class OpenBrowserLang : public engine::Behaviour
{
    ENGINE_TYPE(OpenBrowserLang, engine::Behaviour)
public:
    // The current language as a LocalizeSystem::Language value (Unknown 0, Japanese 1, English 2, Chinese 3); the
    // localisation points this at itself. Unset, it reads as Unknown.
    using LanguageSource = std::function<int()>;
    static void SetLanguageSource(LanguageSource source);

    std::string urlJP;
    std::string urlEN;
    std::string urlCN;

    // An empty link does nothing.
    void PlayBrowser();
    const std::string& CurrentUrl() const;

private:
    static inline LanguageSource languageSource;
};
