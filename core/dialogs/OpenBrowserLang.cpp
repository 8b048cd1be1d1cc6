/*
 * Picks one of three links by the current language, then logs and opens it. The language comes
 * through a function shared by all instances, asked again on each press.
 */
#include "core/dialogs/OpenBrowserLang.h"

#include "core/dialogs/OpenBrowser.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"

ENGINE_DEFINE_TYPE(OpenBrowserLang)

namespace
{
// These must match the values of LocalizeSystem::Language, as the source returns a plain int.
constexpr int JAPANESE = 1;
constexpr int CHINESE = 3;
} // namespace

void OpenBrowserLang::Describe(engine::TypeBuilder<OpenBrowserLang>& type)
{
    type.Field("urlJP", &OpenBrowserLang::urlJP)
        .Field("urlEN", &OpenBrowserLang::urlEN)
        .Field("urlCN", &OpenBrowserLang::urlCN)
        .Operation("PlayBrowser", &OpenBrowserLang::PlayBrowser);
}

void OpenBrowserLang::SetLanguageSource(LanguageSource source)
{
    languageSource = std::move(source);
}

const std::string& OpenBrowserLang::CurrentUrl() const
{
    // With no source set this is 0, which falls through to the English link.
    const int language = languageSource ? languageSource() : 0;
    if (language == CHINESE)
        return urlCN;
    if (language == JAPANESE)
        return urlJP;
    return urlEN;
}

void OpenBrowserLang::PlayBrowser()
{
    const std::string& url = CurrentUrl();
    // Tested before logging, so an empty link leaves no screen view either.
    if (url.empty())
        return;
    OpenBrowser::LogOpen(url);
    engine::DeviceServices::Current().OpenUrl(url);
}
