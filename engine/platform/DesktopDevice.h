#pragma once

#include "engine/platform/DeviceServices.h"

#include <vector>

namespace engine
{

// The device services of a desktop: no run-time permissions, the pictures folder as the gallery, SDL for URLs
// and the clipboard, the locale from the environment.
class DesktopDevice : public DeviceServices
{
public:
    bool UsesRuntimePermissions() const override { return false; }
    bool HasPermission(std::string_view) const override { return true; }
    bool ShouldShowRationale(std::string_view) const override { return false; }
    void RequestPermissions(std::vector<std::string> permissions, PermissionCallback callback) override;

    void SaveToGallery(std::string_view pngBytes, std::string_view album, std::string_view fileName,
                       GallerySaveCallback callback) override;

    std::string Locale() const override;
    std::string OperatingSystem() const override;
    std::string DeviceModel() const override;
    NetworkReachability Reachability() const override;

    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() const override;

    std::string ShortDateText(const LocalDateTime& date) const override;

    void Quit() override;

protected:
    bool OpenCheckedUrl(std::string_view url) override;

private:
    std::string _clipboard; // used while SDL's video part is not running
};

} // namespace engine
