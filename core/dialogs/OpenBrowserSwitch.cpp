/*
 * Opens url_Android and then logs it through OpenBrowser, so the view carries the same prefix as
 * other links. ReviewDialog calls it from its Yes button, on the component beside it.
 */
#include "core/dialogs/OpenBrowserSwitch.h"

#include "core/dialogs/OpenBrowser.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"

ENGINE_DEFINE_TYPE(OpenBrowserSwitch)

void OpenBrowserSwitch::Describe(engine::TypeBuilder<OpenBrowserSwitch>& type)
{
    type.Field("url_iOS", &OpenBrowserSwitch::url_iOS)
        .Field("url_Android", &OpenBrowserSwitch::url_Android)
        .Field("url_Default", &OpenBrowserSwitch::url_Default)
        .Operation("PlayBrowser", &OpenBrowserSwitch::PlayBrowser);
}

void OpenBrowserSwitch::PlayBrowser()
{
    engine::DeviceServices::Current().OpenUrl(url_Android);
    OpenBrowser::LogOpen(url_Android);
}
