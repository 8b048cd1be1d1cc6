#pragma once

#include "engine/platform/DeviceClock.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class DeviceLanguage
{
    English,
    Japanese,
    Chinese
};

enum class NetworkReachability
{
    NotReachable,
    ViaCarrierData,
    ViaLocalArea
};

// Runtime permissions by their platform names.
struct PermissionNames
{
    static constexpr const char* READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";
};

struct PermissionAnswer
{
    std::string permission;
    bool granted = false;
};

using PermissionCallback = std::function<void(const std::vector<PermissionAnswer>&)>;
// success, and the path the image was stored at (empty on failure)
using GallerySaveCallback = std::function<void(bool, const std::string&)>;

// What the device offers the system: on a phone these are the operating system's, on a desktop ours. One
// instance serves the running application (see Services); tests install a FakeDevice. Called on the main thread
// only.
class DeviceServices
{
public:
    virtual ~DeviceServices() = default;

    static DeviceServices& Current();
    // Replaces the services (a fake in tests); null goes back to the desktop's.
    static void Install(std::unique_ptr<DeviceServices> services);

    // Permissions. A device without run-time permissions grants everything at install time.
    virtual bool UsesRuntimePermissions() const = 0;
    virtual bool HasPermission(std::string_view permission) const = 0;
    virtual bool ShouldShowRationale(std::string_view permission) const = 0;
    // The callback runs once, on the main thread, with one answer per permission asked for.
    virtual void RequestPermissions(std::vector<std::string> permissions, PermissionCallback callback) = 0;

    // Stores PNG bytes in the gallery under an album. A taken name gets a suffix; album and file name must be
    // plain names (no folders). The callback runs once.
    virtual void SaveToGallery(std::string_view pngBytes, std::string_view album, std::string_view fileName,
                               GallerySaveCallback callback) = 0;

    // Opens http, https and mailto URLs in the user's browser or mail program; anything else is refused with a
    // logged warning. True when handed over.
    bool OpenUrl(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    // The language of the device's locale, unless --lang (ApplicationSettings::language) names one; and the
    // locale's own name (such as "ja_JP.UTF-8").
    DeviceLanguage SystemLanguage() const;
    virtual std::string Locale() const = 0;
    static DeviceLanguage LanguageOfLocale(std::string_view locale);

    virtual std::string OperatingSystem() const = 0; // such as "Linux 6.1.0"
    virtual std::string DeviceModel() const = 0;
    virtual NetworkReachability Reachability() const = 0;

    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::string ClipboardText() const = 0;

    // The locale's short form of a date, such as "2024/06/11" or "6/11/24".
    virtual std::string ShortDateText(const LocalDateTime& date) const = 0;

    // Asks the application to end after this frame.
    virtual void Quit() = 0;

protected:
    virtual bool OpenCheckedUrl(std::string_view url) = 0;
};

} // namespace engine
