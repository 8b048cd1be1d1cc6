/*
 * Answers the engine's device requests on a Linux desktop with SDL, system calls and environment
 * variables. Permission and gallery callbacks run inside the call itself, before it returns, so
 * callers must be ready for that. Queries that find nothing fall back to a plain value instead of
 * failing. The clipboard text is also kept in a member, which serves as the clipboard while SDL
 * video is not running.
 */
#include "engine/platform/DesktopDevice.h"

#include "engine/platform/AppPaths.h"
#include "engine/platform/GalleryFolder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <locale.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace engine
{

namespace
{

// The order of the names is their priority, and a variable set to an empty text counts as unset.
std::string FirstEnvironment(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return "";
}

} // namespace

// There is nothing to ask the user on this platform, so each permission is answered as granted, in
// the order given.
void DesktopDevice::RequestPermissions(std::vector<std::string> permissions, PermissionCallback callback)
{
    std::vector<PermissionAnswer> answers;
    for (auto& permission : permissions)
        answers.push_back({std::move(permission), true});
    if (callback)
        callback(answers);
}

void DesktopDevice::SaveToGallery(std::string_view pngBytes, std::string_view album, std::string_view fileName,
                                  GallerySaveCallback callback)
{
    std::string error;
    const std::string path = GalleryFolder(AppPaths::PicturesDir()).Save(pngBytes, album, fileName, error);
    // An empty path is the sign of failure. The reason goes only to the log; the callback gets
    // false and the empty path.
    if (path.empty())
        Log::RuntimeError("gallery save failed: " + error);
    if (callback)
        callback(!path.empty(), path);
}

std::string DesktopDevice::Locale() const
{
    // This is the POSIX order of precedence for messages. The value is passed on unchanged,
    // including a suffix such as ".UTF-8".
    const std::string locale = FirstEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"});
    return locale.empty() ? "C" : locale;
}

std::string DesktopDevice::OperatingSystem() const
{
    utsname name{};
    if (uname(&name) != 0)
        return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

std::string DesktopDevice::DeviceModel() const
{
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // If the file can't be opened, the read leaves the string empty and the default below is used.
    std::getline(in, model);
    return model.empty() ? "Desktop" : model;
}

NetworkReachability DesktopDevice::Reachability() const
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool up = false;
    // One running interface other than loopback is enough and ends the search. Entries may lack an
    // address, so that is tested first. This shows the state of the interface, not whether a
    // server can be reached.
    for (const ifaddrs* it = list; it && !up; it = it->ifa_next)
        up = it->ifa_addr && (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) &&
             !(it->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

void DesktopDevice::SetClipboardText(std::string_view text)
{
    // The member is set even when SDL takes the text, and it supplies the zero-terminated string
    // that SDL needs.
    _clipboard = std::string(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(_clipboard.c_str()) != 0)
        Log::RuntimeWarning(std::string("clipboard not set: ") + SDL_GetError());
}

std::string DesktopDevice::ClipboardText() const
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return _clipboard;
    // SDL is asked instead of the member because another program may have changed the clipboard.
    // The returned text belongs to the caller and must go back through SDL_free after copying.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

std::string DesktopDevice::ShortDateText(const LocalDateTime& date) const
{
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 5 March 2024 becomes 124, 2 and 5.
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    char buffer[64] = {};
    // An empty name selects the user's locale from the environment. A separate locale object
    // leaves the process-wide one alone, so number formatting elsewhere doesn't change.
    const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    const std::size_t length =
        locale ? strftime_l(buffer, sizeof buffer, "%x", &tm, locale) : std::strftime(buffer, sizeof buffer, "%x", &tm);
    if (locale)
        freelocale(locale);
    // A length of 0 means that no text was produced, and the result is then empty whatever the
    // buffer holds.
    return std::string(buffer, length);
}

void DesktopDevice::Quit()
{
    if (Application* app = Application::CurrentOrNull())
        app->Quit();
}

bool DesktopDevice::OpenCheckedUrl(std::string_view url)
{
    // A headless run (tests, screenshots, the monkey) must not start the user's browser or mail program.
    if (const Application* app = Application::CurrentOrNull(); app && app->Settings().headless)
    {
        // Returning true lets the caller go on as if the address had been opened.
        Log::Info("headless run: not opening URL " + std::string(url));
        return true;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
    {
        Log::RuntimeWarning("cannot open URL " + std::string(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
