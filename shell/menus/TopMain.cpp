/*
 * Prepares the top menu when its scene starts. Run unmutes the sound, writes the version label,
 * waits a frame, starts the asset bundle update and makes the launch checks, which are skipped
 * once the status flag is set. Only then does it switch off the EmptyCollision object and start
 * the twinkle effect. The checks cover permissions, the review dialog and the last launched
 * version; missing scene references are passed over.
 */
#include "shell/menus/TopMain.h"

#include "core/audio/AudioManager.h"
#include "core/base/VersionStringComparer.h"
#include "core/dialogs/DialogWindowHavingQueue.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/save/SaveDataManager.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"
#include "engine/runtime/Log.h"
#include "touch/emit/TwinkleFX.h"

#include <exception>

ENGINE_DEFINE_TYPE(TopMain)

namespace
{

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& StoragePermissions()
{
    static const std::vector<std::string> permissions{engine::PermissionNames::READ_EXTERNAL_STORAGE,
                                                      engine::PermissionNames::WRITE_EXTERNAL_STORAGE};
    return permissions;
}

const std::vector<std::string>& MicrophonePermissions()
{
    static const std::vector<std::string> permissions{engine::PermissionNames::RECORD_AUDIO};
    return permissions;
}

// Asked in Japanese whatever the language setting.
constexpr const char* PERMISSION_TITLE = "おねがい";
constexpr const char* STORAGE_MESSAGE = "データのほぞんのため\nけんげんのきょかを\nおねがいします\n";
constexpr const char* MICROPHONE_MESSAGE = "アプリをマイクであそぶため\nけんげんのきょかを\nおねがいします\n";

} // namespace

void TopMain::Describe(engine::TypeBuilder<TopMain>& type)
{
    type.Field("EmptyCollision", &TopMain::EmptyCollision)
        .Field("twinkleTgt", &TopMain::twinkleTgt)
        .Field("playerSetting", &TopMain::playerSetting)
        .Field("versionText", &TopMain::versionText);
}

void TopMain::Start()
{
    StartRoutine("top_start", Run());
}

engine::Routine TopMain::Run()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetMute(false);
    UpdateVersionText();
    co_await engine::NextFrame{};
    if (AssetBundleSceneLoader* bundles = AssetBundleSceneLoader::Instance())
        bundles->ExecuteAssetBundleUpdate();
    if (!IsStatusChecked())
    {
        // The permission dialogs are requested before the review check, and the flag is set last,
        // after all three checks have returned.
        CheckAndroidPermission();
        ReviewDialog::CheckShowDialog();
        CheckShowNewVersionDialog();
        SetIsStatusChecked(true);
    }
    if (engine::GameObject* blocker = EmptyCollision.Get())
        blocker->SetActive(false);
    if (const engine::Transform* target = twinkleTgt.Get())
        TwinkleFX::Make(target->Position(), {TWINKLE_AREA, TWINKLE_AREA}, TWINKLE_DURATION, TWINKLE_PER_SECOND);
}

void TopMain::CheckAndroidPermission()
{
    // An exception that left this method would also end Run, and EmptyCollision would stay active.
    // It is therefore logged here and the start goes on.
    try
    {
        if (!engine::DeviceServices::Current().UsesRuntimePermissions())
            return;
        SaveDataManager& settings = SaveDataManager::Instance();
        // The first time, both dialogs are shown without asking the system. Later each one appears
        // only if the device advises explaining at least one permission of its group.
        const bool firstTime = !settings.AlreadyCallPermission();
        const bool storage = firstTime || ShouldShowAndroidPermissionDialog(StoragePermissions());
        const bool microphone = firstTime || ShouldShowAndroidPermissionDialog(MicrophonePermissions());
        if (storage)
            DialogWindowHavingQueue::Show(PERMISSION_TITLE, STORAGE_MESSAGE, DialogWindow::DefaultOkButtonLabels,
                                          DialogWindow::DialogType::OK,
                                          CheckAndroidPermissionAction(StoragePermissions()), true);
        if (microphone)
            DialogWindowHavingQueue::Show(PERMISSION_TITLE, MICROPHONE_MESSAGE, DialogWindow::DefaultOkButtonLabels,
                                          DialogWindow::DialogType::OK,
                                          CheckAndroidPermissionAction(MicrophonePermissions()), true);
        // The mark is written after both dialogs have been requested, so an exception before this
        // point leaves the next launch counted as the first time.
        if (firstTime)
            settings.SetAlreadyCallPermission(true);
    }
    catch (const std::exception& e)
    {
        engine::Log::Error(std::string("CheckAndroidBug") + e.what());
    }
}

bool TopMain::ShouldShowAndroidPermissionDialog(const std::vector<std::string>& permissions) const
{
    const engine::DeviceServices& device = engine::DeviceServices::Current();
    bool advised = false;
    // The call stands before the "||", so the device is asked about every permission even after
    // one has said yes. An empty list gives false.
    for (const std::string& permission : permissions)
        advised = device.ShouldShowRationale(permission) || advised;
    return advised;
}

DialogWindow::ResultCallback TopMain::CheckAndroidPermissionAction(std::vector<std::string> permissions) const
{
    // The request follows whatever the button said: the system's own prompt is where the answer is given.
    return [permissions = std::move(permissions)](bool)
    {
        engine::DeviceServices::Current().RequestPermissions(permissions,
                                                             [](const std::vector<engine::PermissionAnswer>&) {});
    };
}

// Opens no dialog despite its name: it only records the running version as the last launched one.
// Without a playerSetting nothing is written, so the earlier record stays.
void TopMain::CheckShowNewVersionDialog()
{
    if (!playerSetting)
    {
        engine::Log::Error(GetGameObject().Path() + ": TopMain has no playerSetting, so no version is recorded");
        return;
    }
    SaveDataManager& settings = SaveDataManager::Instance();
    const std::string last = settings.LastLaunchedVersion().value_or(std::string());
    // Versions that are equal at the Minor level leave the stored string alone, so it can differ
    // from the running version in its finer parts. With no record yet, an empty string is compared
    // instead.
    if (!VersionStringComparer::Equals(playerSetting->bundleVersion, last, VersionStringComparer::Level::Minor))
        settings.SetLastLaunchedVersion(playerSetting->bundleVersion);
}

// Without a playerSetting the label shows the prefix alone, since BundleVersion then returns an
// empty string.
void TopMain::UpdateVersionText()
{
    if (engine::Text* text = versionText.Get())
        text->text = VERSION_PREFIX + BundleVersion();
}

std::string TopMain::BundleVersion() const
{
    return playerSetting ? playerSetting->bundleVersion : std::string();
}
