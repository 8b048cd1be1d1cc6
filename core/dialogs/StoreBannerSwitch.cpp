/*
 * Once at start, hides the apple banner and shows the android one; each reference is tested
 * separately, so either may be left unset.
 */
#include "core/dialogs/StoreBannerSwitch.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(StoreBannerSwitch)

void StoreBannerSwitch::Describe(engine::TypeBuilder<StoreBannerSwitch>& type)
{
    type.Field("apple", &StoreBannerSwitch::apple).Field("android", &StoreBannerSwitch::android);
}

void StoreBannerSwitch::Start()
{
    if (engine::GameObject* banner = apple.Get())
        banner->SetActive(false);
    if (engine::GameObject* banner = android.Get())
        banner->SetActive(true);
}
