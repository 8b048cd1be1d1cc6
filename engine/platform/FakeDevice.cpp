/*
 * Answers device calls from public fields that a test sets, and records what was asked. A
 * permission request is logged, then either answered at once or held until AnswerHeldRequests;
 * both ways end in Answer, which writes new grants back for later HasPermission calls.
 */
#include "engine/platform/FakeDevice.h"

#include "engine/platform/GalleryFolder.h"

namespace engine
{

namespace
{
// Uses find, so asking about an unknown permission adds no entry to the table.
bool Lookup(const std::map<std::string, bool, std::less<>>& table, std::string_view key)
{
    const auto it = table.find(key);
    return it != table.end() && it->second;
}
} // namespace

bool FakeDevice::HasPermission(std::string_view permission) const
{
    return !runtimePermissions || Lookup(granted, permission);
}

bool FakeDevice::ShouldShowRationale(std::string_view permission) const
{
    return runtimePermissions && Lookup(rationale, permission);
}

void FakeDevice::RequestPermissions(std::vector<std::string> permissions, PermissionCallback callback)
{
    // Copied before the next line moves the list away.
    requests.push_back(permissions);
    HeldRequest request{std::move(permissions), std::move(callback)};
    if (holdRequests)
        _held.push_back(std::move(request));
    else
        Answer(std::move(request));
}

void FakeDevice::AnswerHeldRequests()
{
    // The list is taken out first because a callback may request again while holdRequests is set.
    // That request lands in _held for the next call and does not disturb this loop.
    auto held = std::move(_held);
    _held.clear();
    for (auto& request : held)
        Answer(std::move(request));
}

void FakeDevice::Answer(HeldRequest request)
{
    std::vector<PermissionAnswer> answers;
    for (const auto& permission : request.permissions)
    {
        // Decided when the answer is given, not when the request was made. A permission already
        // granted stays granted whatever userWillGrant says.
        const bool yes = !runtimePermissions || HasPermission(permission) || Lookup(userWillGrant, permission);
        if (yes)
            granted[permission] = true;
        answers.push_back({permission, yes});
    }
    if (request.callback)
        request.callback(answers);
}

void FakeDevice::SaveToGallery(std::string_view pngBytes, std::string_view album, std::string_view fileName,
                               GallerySaveCallback callback)
{
    std::string error;
    const std::string path = failGallerySaves || galleryRoot.empty()
                                 ? std::string()
                                 : GalleryFolder(galleryRoot).Save(pngBytes, album, fileName, error);
    // An empty path is the failure signal; the error text is not passed on.
    if (callback)
        callback(!path.empty(), path);
}

std::string FakeDevice::ShortDateText(const LocalDateTime& date) const
{
    return DeviceClock::Format(date, shortDatePattern);
}

// Reached through OpenUrl only after its URL check, so refused URLs are not recorded; nor are
// those failed by failUrlOpens.
bool FakeDevice::OpenCheckedUrl(std::string_view url)
{
    if (failUrlOpens)
        return false;
    openedUrls.emplace_back(url);
    return true;
}

} // namespace engine
