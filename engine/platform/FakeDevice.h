/*
 * Declares a scripted device whose public fields are both its settings and its record. Tests set
 * fields before the call under test and read the results afterwards; the overrides consult the
 * fields at each call, so changes take effect at once.
 */
#pragma once

#include "engine/platform/DeviceServices.h"

#include <functional>
#include <map>
#include <vector>

namespace engine
{

// Device services that a test scripts and reads back: nothing leaves the process.
class FakeDevice : public DeviceServices
{
public:
    bool UsesRuntimePermissions() const override { return runtimePermissions; }
    bool HasPermission(std::string_view permission) const override;
    bool ShouldShowRationale(std::string_view permission) const override;
    void RequestPermissions(std::vector<std::string> permissions, PermissionCallback callback) override;
    // Answers the requests held while `holdRequests` was set, in order.
    void AnswerHeldRequests();

    void SaveToGallery(std::string_view pngBytes, std::string_view album, std::string_view fileName,
                       GallerySaveCallback callback) override;

    std::string Locale() const override { return locale; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string DeviceModel() const override { return deviceModel; }
    NetworkReachability Reachability() const override { return reachability; }

    void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }
    std::string ClipboardText() const override { return clipboard; }

    std::string ShortDateText(const LocalDateTime& date) const override;

    void Quit() override { ++quitCount; }

    // When false, every permission counts as held, no rationale is shown and all requests are
    // granted.
    bool runtimePermissions = true;
    // Also written by Answer: a granted request stays granted for later checks.
    std::map<std::string, bool, std::less<>> granted;       // missing: not granted
    std::map<std::string, bool, std::less<>> rationale;     // missing: no rationale
    std::map<std::string, bool, std::less<>> userWillGrant; // a request's answer; missing: refused
    // Clearing this does not release requests already held; AnswerHeldRequests must still be
    // called.
    bool holdRequests = false;
    // One inner list per call, added before the request is answered or held.
    std::vector<std::vector<std::string>> requests; // every request made, in order

    // Saves write real files below this folder, through GalleryFolder.
    std::string galleryRoot; // empty: every gallery save fails
    bool failGallerySaves = false;

    // Decides SystemLanguage too, unless the application settings name a language.
    std::string locale = "en_US.UTF-8";
    std::string operatingSystem = "TestOS 1.0";
    std::string deviceModel = "Test Device";
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    std::string clipboard;
    // A DeviceClock::Format pattern; 2024-06-11 becomes "2024/06/11".
    std::string shortDatePattern = "yyyy/MM/dd";
    std::vector<std::string> openedUrls;
    bool failUrlOpens = false;
    // Quit only counts here, so a test carries on after it.
    int quitCount = 0;

protected:
    bool OpenCheckedUrl(std::string_view url) override;

private:
    // Keeps the callback together with its permissions until the answer is given.
    struct HeldRequest
    {
        std::vector<std::string> permissions;
        PermissionCallback callback;
    };
    void Answer(HeldRequest request);
    std::vector<HeldRequest> _held;
};

} // namespace engine
