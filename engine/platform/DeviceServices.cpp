/*
 * Chooses the device object that serves the current Services and holds the logic common to all
 * devices. The desktop device is created on first use when nothing is installed. URLs pass a
 * scheme and character check before they reach the device's own OpenCheckedUrl, and locale names
 * are reduced to one of the supported languages.
 */
#include "engine/platform/DeviceServices.h"

#include "engine/platform/DesktopDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Services.h"

#include <algorithm>
#include <cctype>

namespace engine
{

namespace
{

struct InstalledDevice
{
    std::unique_ptr<DeviceServices> services;
};

// Returns the slot by reference so that Current can fill it and Install can replace it.
std::unique_ptr<DeviceServices>& Installed()
{
    return Services::Current().Get<InstalledDevice>().services;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test comes first because std::equal reads prefix.size() characters from text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char a, char b) {
                                                          // std::tolower is undefined for negative values
                                                          // other than EOF, hence the casts for bytes above
                                                          // 127.
                                                          return std::tolower(static_cast<unsigned char>(a)) ==
                                                                 std::tolower(static_cast<unsigned char>(b));
                                                      });
}

} // namespace

DeviceServices& DeviceServices::Current()
{
    auto& services = Installed();
    if (!services)
        services = std::make_unique<DesktopDevice>();
    return *services;
}

// Destroys the device held before, so references obtained from Current earlier must not be used
// afterwards.
void DeviceServices::Install(std::unique_ptr<DeviceServices> services)
{
    Installed() = std::move(services);
}

bool DeviceServices::IsOpenableUrl(std::string_view url)
{
    // Control characters and spaces never belong in a URL and could smuggle a second argument to a helper.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return false;
    for (const std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size())
            return true;
    return false;
}

bool DeviceServices::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url))
    {
        Log::RuntimeWarning("refused to open URL \"" + std::string(url) + "\": only http, https and mailto are opened");
        return false;
    }
    return OpenCheckedUrl(url);
}

DeviceLanguage DeviceServices::SystemLanguage() const
{
    if (const Application* app = Application::CurrentOrNull(); app && !app->Settings().language.empty())
        return LanguageOfLocale(app->Settings().language);
    return LanguageOfLocale(Locale());
}

DeviceLanguage DeviceServices::LanguageOfLocale(std::string_view locale)
{
    // Cuts territory, encoding and modifier: "ja_JP.UTF-8" gives "ja". With no separator, npos
    // keeps the whole name.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string_view code = locale.substr(0, end);
    // Prefix and length together make an exact match regardless of case, so a longer code such as
    // "jav" falls through to English.
    if (StartsWithNoCase(code, "ja") && code.size() == 2)
        return DeviceLanguage::Japanese;
    if (StartsWithNoCase(code, "zh") && code.size() == 2)
        return DeviceLanguage::Chinese;
    return DeviceLanguage::English;
}

} // namespace engine
