/*
 * Logs a link as a screen view and opens it. LogOpen is static so that OpenBrowserLang and
 * OpenBrowserSwitch can share it; without an analytics manager the link still opens, unlogged.
 */
#include "core/dialogs/OpenBrowser.h"

#include "core/analytics/AnalyticsManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"

ENGINE_DEFINE_TYPE(OpenBrowser)

void OpenBrowser::Describe(engine::TypeBuilder<OpenBrowser>& type)
{
    type.Operation("PlayBrowser", &OpenBrowser::PlayBrowser);
}

void OpenBrowser::LogOpen(const std::string& url)
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogScreen(SCREEN_PREFIX + url, false);
}

void OpenBrowser::PlayBrowser(std::string url)
{
    LogOpen(url);
    engine::DeviceServices::Current().OpenUrl(url);
}
