/*
 * Checks what the top screen does at launch: offering the permission dialogs, recording the
 * launched version and showing it as text. The fixture points the settings at a temporary folder
 * and puts a fake device in place of the real one, so a test can set the system's answers and read
 * back what was requested. Tests call the TopMain methods directly and look at the queued dialogs
 * without showing them. Dropping the settings instance forces the next access to read from
 * storage, which shows what was really saved.
 */
#include "shell/menus/TopMain.h"

#include "core/dialogs/DialogWindow.h"
#include "core/dialogs/DialogWindowHavingQueue.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Permissions = std::vector<std::string>;
const Permissions STORAGE{engine::PermissionNames::READ_EXTERNAL_STORAGE,
                          engine::PermissionNames::WRITE_EXTERNAL_STORAGE};
const Permissions MICROPHONE{engine::PermissionNames::RECORD_AUDIO};

// A device whose permission service breaks when asked for advice.
class BrokenRationaleDevice : public engine::FakeDevice
{
public:
    // The text starts with a colon because the log puts its own prefix directly before it, giving
    // "CheckAndroidBug: no rationale service".
    bool ShouldShowRationale(std::string_view) const override { throw std::runtime_error(": no rationale service"); }
};

// A fresh data folder, settings record and device per case.
class TopMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is redirected before the old settings are dropped, so the next instance reads
        // from the temporary folder and not from the real one.
        engine::AppPaths::OverrideDataDir(data.Path());
        SaveDataManager::DiscardInstance();
        engine::AssetFiles::ResetToDefault();
        engine::AssetStore::Clear();
        Install(std::make_unique<engine::FakeDevice>());
    }
    void TearDown() override
    {
        engine::DeviceServices::Install(nullptr);
        // Dropped while the override still holds, so the settings of this test do not reach the
        // next one.
        SaveDataManager::DiscardInstance();
        engine::AppPaths::OverrideDataDir("");
        engine::AssetStore::Clear();
    }
    void Install(std::unique_ptr<engine::FakeDevice> fake)
    {
        // The device services take ownership in the next line, so the plain pointer is taken
        // first. It stays usable until another device is installed or TearDown removes this one.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
    }
    // Makes a new object at each call and gives it version 4.1.2, which the version tests compare
    // against.
    TopMain& Top()
    {
        TopMain& top = engine::GameObject::Create("TopMain").AddComponent<TopMain>();
        top.playerSetting = std::make_shared<PlayerSettingObject>(PlayerSettingObject{"4.1.2"});
        return top;
    }
    std::vector<DialogWindowHavingQueue::DialogElement> Queued() const
    {
        DialogWindowHavingQueue* queue = DialogWindowHavingQueue::Instance();
        // No queue object may exist when no dialog has been queued, and that counts as empty.
        // Otherwise the entries are copied, so a test can call their callbacks whatever happens to
        // the queue.
        if (!queue)
            return {};
        return {queue->dialogQueue.begin(), queue->dialogQueue.end()};
    }

    // Declared before the application, so the folder is removed after the application has been
    // torn down.
    TempFolder data;
    engine::Application app;
    engine::FakeDevice* device = nullptr;
};

} // namespace

TEST_F(TopMainTest, PermissionDialogsFollowTheRunAndTheSystemsAdvice)
{
    struct Case
    {
        const char* name;
        bool runtimePermissions;
        bool alreadyCalled;
        bool storageRationale;
        bool microphoneRationale;
        std::vector<const char*> expectedMessages;
        bool alreadyCalledAfter;
    };
    const char* storage = "データのほぞんのため\nけんげんのきょかを\nおねがいします\n";
    const char* microphone = "アプリをマイクであそぶため\nけんげんのきょかを\nおねがいします\n";
    // On the first run both dialogs come whatever the system advises. Later runs go by the advice,
    // separately for storage and microphone. A device without runtime permissions gets neither
    // dialog, even when advised, and the already-called mark stays unset.
    const Case cases[] = {
        {"first run", true, false, false, false, {storage, microphone}, true},
        {"both granted later", true, true, false, false, {}, true},
        {"microphone denied, advice given", true, true, false, true, {microphone}, true},
        {"write permission advised", true, true, true, false, {storage}, true},
        {"no runtime permissions", false, false, true, true, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->runtimePermissions = c.runtimePermissions;
        // One device serves all the cases, so the advice of the case before has to be cleared.
        device->rationale.clear();
        device->rationale[engine::PermissionNames::WRITE_EXTERNAL_STORAGE] = c.storageRationale;
        device->rationale[engine::PermissionNames::RECORD_AUDIO] = c.microphoneRationale;
        SaveDataManager::Instance().SetAlreadyCallPermission(c.alreadyCalled);
        // The queue also lives on from case to case, and its old dialogs would be counted again.
        if (DialogWindowHavingQueue* queue = DialogWindowHavingQueue::Instance())
            queue->dialogQueue.clear();

        Top().CheckAndroidPermission();

        std::vector<std::string> messages;
        for (const auto& element : Queued())
        {
            messages.push_back(element.message);
            EXPECT_EQ(element.title, "おねがい");
            EXPECT_EQ(element.type, DialogWindow::DialogType::OK);
            EXPECT_EQ(element.buttonLabels, DialogWindow::DefaultOkButtonLabels);
            EXPECT_TRUE(element.showTitle);
        }
        EXPECT_EQ(messages, std::vector<std::string>(c.expectedMessages.begin(), c.expectedMessages.end()));
        EXPECT_EQ(SaveDataManager::Instance().AlreadyCallPermission(), c.alreadyCalledAfter);
        // Throws away the copy in memory, so the next check reads the mark from storage.
        SaveDataManager::DiscardInstance();
        EXPECT_EQ(SaveDataManager::Instance().AlreadyCallPermission(), c.alreadyCalledAfter) << "saved at once";
        EXPECT_TRUE(device->requests.empty()) << "nothing is asked before a button is pressed";
    }
}

TEST_F(TopMainTest, EachDialogsButtonRequestsItsPermissionsWhateverTheAnswer)
{
    Top().CheckAndroidPermission();
    const auto queued = Queued();
    ASSERT_EQ(queued.size(), 2u);
    // One dialog is answered false and the other true, yet both requests are expected, storage
    // first. The answer closes the dialog and does not decide about the request.
    queued[0].onResult(false);
    queued[1].onResult(true);
    EXPECT_EQ(device->requests, (std::vector<Permissions>{STORAGE, MICROPHONE}));
}

TEST_F(TopMainTest, RationaleIsAskedForAnyOfThePermissions)
{
    const TopMain& top = Top();
    EXPECT_FALSE(top.ShouldShowAndroidPermissionDialog(STORAGE));
    // Write permission stays without advice, so read alone is enough to call for the storage
    // dialog, and the microphone is not affected.
    device->rationale[engine::PermissionNames::READ_EXTERNAL_STORAGE] = true;
    EXPECT_TRUE(top.ShouldShowAndroidPermissionDialog(STORAGE));
    EXPECT_FALSE(top.ShouldShowAndroidPermissionDialog(MICROPHONE));
}

TEST_F(TopMainTest, ABrokenPermissionServiceIsLoggedAndSkipped)
{
    Install(std::make_unique<BrokenRationaleDevice>());
    // The mark has to be set, because the first run queues its dialogs without asking for advice
    // and would not reach the failing call.
    SaveDataManager::Instance().SetAlreadyCallPermission(true);
    engine::CaptureLog log;
    Top().CheckAndroidPermission();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CheckAndroidBug: no rationale service"));
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(SaveDataManager::Instance().AlreadyCallPermission());
}

TEST_F(TopMainTest, TheLaunchedVersionIsRecordedWhenItsMajorOrMinorChanged)
{
    struct Case
    {
        std::optional<std::string> stored;
        std::optional<std::string> expected;
    };
    // Major and minor decide, compared with 4.1.2. A stored 4.1.0 agrees in both and is kept as it
    // is, 4.0.3 differs in the minor and 3.1.2 in the major, so both are replaced. A missing,
    // empty or incomplete record such as "4" counts as changed.
    const Case cases[] = {
        {"4.1.0", "4.1.0"},      {"4.1.2", "4.1.2"}, {"4.0.3", "4.1.2"}, {"3.1.2", "4.1.2"},
        {std::nullopt, "4.1.2"}, {"", "4.1.2"},      {"4", "4.1.2"},
    };
    TopMain& top = Top();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        SaveDataManager::Instance().SetLastLaunchedVersion(c.stored);
        top.CheckShowNewVersionDialog();
        // Reads the version back from storage, so a value changed in memory alone would fail.
        SaveDataManager::DiscardInstance();
        EXPECT_EQ(SaveDataManager::Instance().LastLaunchedVersion(), c.expected);
    }
}

TEST_F(TopMainTest, WithoutAVersionRecordNothingIsStoredAndTheTextShowsThePrefix)
{
    TopMain& top = Top();
    top.playerSetting.reset();
    engine::Text& text = engine::GameObject::Create("Version").AddComponent<engine::Text>();
    top.versionText.Reset(&text);
    // An old version that would be replaced if the current one were known, so finding it unchanged
    // shows that nothing was written.
    SaveDataManager::Instance().SetLastLaunchedVersion("1.0.0");
    engine::CaptureLog log;
    top.CheckShowNewVersionDialog();
    top.UpdateVersionText();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TopMain has no playerSetting"));
    EXPECT_EQ(SaveDataManager::Instance().LastLaunchedVersion(), "1.0.0");
    // With no version to add, the text is left with its fixed prefix.
    EXPECT_EQ(text.text, "ver.");
}
