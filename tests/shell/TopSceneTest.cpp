/*
 * Runs the built "Top" scene in an application stepped by hand, taps it with injected touches and
 * checks the scenes asked for, the settings saved and the analytics sent. SetUp points the folders
 * at test data and clears process-wide state before the application is made; TearDown takes the
 * systems, the loader and the application down before it clears that state again. Tests collect
 * scene requests through the scene manager's onLoadStart event, and read analytics through a
 * pointer kept by the client factory. The scene has to be loaded first, since it brings the scene
 * manager that the tests listen to.
 */
#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/localize/LocalizableImage.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/objects/Instantiater.h"
#include "core/save/SaveDataManager.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneLoadLevel.h"
#include "core/scenes/SceneLoadSelectLevel.h"
#include "core/scenes/SceneLoadStickerBookLevel.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/net/AnalyticsClient.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/menus/TopBtnSwing.h"
#include "shell/menus/TopMain.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/MemoryAssetSource.h"
#include "touch/emit/TwinkleEmitter.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The top menu as the application ships it, on a 1024 x 768 screen, with a device without run-time permissions
// and analytics that record what they are sent.
class TopScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This flag is static and would outlive a test. While it is set a visit does not count as
        // the run's first, so each test starts and ends with it cleared.
        TopMain::SetIsStatusChecked(false);
        engine::AppPaths::OverrideDataDir(data.Path());
        engine::AppPaths::OverrideStreamingAssetsDir(ZIMBREL_BUILT_STREAMING_ASSETS);
        // Discarded after the data folder is redirected, so the next use of the settings starts
        // from the temporary folder and not from values left by another test.
        SaveDataManager::DiscardInstance();
        engine::AssetFiles::ResetToDefault();
        engine::AssetStore::Clear();
        engine::Screen::Reset();
        engine::Screen::SetSize(1024, 768);
        auto fake = std::make_unique<engine::FakeDevice>();
        fake->runtimePermissions = false;
        engine::DeviceServices::Install(std::move(fake));
        // The factory hands the sink over to the client and keeps only a plain pointer to it. That
        // pointer is good as long as the client lives, and a second call would point it at the
        // newer sink.
        AnalyticsManager::SetClientFactory(
            [this]
            {
                auto recording = std::make_unique<engine::RecordingAnalyticsSink>();
                sink = recording.get();
                return std::make_unique<engine::AnalyticsClient>(
                    std::move(recording), [] { return engine::AnalyticsDependencyStatus::Available; });
            });
        app = std::make_unique<engine::Application>();
        loader = std::make_unique<engine::SceneLoader>(*app);
        app->AddSystem(input);
        app->AddSystem(pump);
    }
    void TearDown() override
    {
        // The application was given references to these two systems, which are members of the
        // fixture, so they are taken out while it still exists. The loader refers to the
        // application too and therefore goes before it.
        app->RemoveSystem(pump);
        app->RemoveSystem(input);
        loader.reset();
        app.reset();
        TopMain::SetIsStatusChecked(false);
        // The factory captured this fixture, so it must not stay installed once the fixture is
        // gone.
        AnalyticsManager::SetClientFactory(nullptr);
        engine::DeviceServices::Install(nullptr);
        SaveDataManager::DiscardInstance();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::AssetStore::Clear();
        engine::AppPaths::OverrideStreamingAssetsDir("");
        engine::AppPaths::OverrideDataDir("");
        engine::Log::SetEnabled(true);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    // Press and release get a frame each, so the scene sees the finger down before it sees it
    // lifted. The point is in screen pixels with y counted up from the bottom edge.
    void Tap(glm::vec2 at)
    {
        engine::Input::InjectTouch(1, engine::TouchAction::Down, at);
        app->Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
        app->Frame();
    }
    // The client is flushed first so that events still waiting in it reach the sink. The sink
    // keeps what earlier visits sent, so the result is a running total and a caller compares two
    // totals to see what one visit added.
    long BundleChecksSent() const
    {
        AnalyticsManager::Instance()->Client()->Flush();
        const auto events = sink->Events();
        return std::count_if(events.begin(), events.end(),
                             [](const engine::AnalyticsEvent& e)
                             { return e.name == AnalyticsManager::PROGRESS_EVENT; });
    }
    std::string VersionText() const
    {
        return engine::FindGameObject("Canvas/VersionText")->GetComponent<engine::Text>()->text;
    }

    TempFolder data;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::SceneLoader> loader;
    engine::InputSystem input{false};
    engine::MainThreadPump pump;
    // Borrowed from the analytics client, which owns it; null until the client factory has run.
    engine::RecordingAnalyticsSink* sink = nullptr;
};

} // namespace

// Its button asks the scene manager for "Select".
TEST_F(TopScene, ItsButtonAsksTheSceneManagerForTheSelectionMenu)
{
    ASSERT_TRUE(loader->LoadScene("Top"));
    app->Frame();

    const engine::GameObject* title = engine::FindGameObject("Canvas/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->GetComponent<engine::Text>()->text.empty());
    SceneManager* scenes = SceneManager::Instance();
    ASSERT_NE(scenes, nullptr) << "the top menu brings the run's managers when it is the first scene";
    std::vector<std::string> requested;
    scenes->onLoadStart.listeners.AddListener([&](SceneManager::Level level) { requested.push_back(level.name); });

    // The button sits 140 reference pixels below the centre of a 1024 x 768 screen; the bundle check's indicator is
    // over it at first.
    Frames(60);
    // Half the height is 384, and 384 - 140 = 244 with y counted upwards; 512 is half the width.
    Tap({512.0f, 244.0f});
    EXPECT_EQ(requested, (std::vector<std::string>{"Select"}));
    EXPECT_EQ(GameManager::Instance()->currentPageIndex, 1);
}

// The sticker book is not part of this build: its button says so and nothing else happens.
TEST_F(TopScene, TheStickerBookButtonOfABuildWithoutTheBookLogsOneErrorAndStays)
{
    auto withoutBook = std::make_shared<MemoryAssetSource>();
    withoutBook->files[engine::SceneList::FILE] = R"({"scenes": ["Splash", "Top", "Select"]})";
    // The loader was created in SetUp, before this source was mounted, so it has to read the scene
    // list again to miss the sticker book.
    engine::AssetFiles::Mount(withoutBook, true);
    std::string error;
    ASSERT_TRUE(loader->ReloadBuildList(error)) << error;
    ASSERT_TRUE(loader->LoadScene("Top"));
    Frames(60);
    std::vector<std::string> requested;
    SceneManager::Instance()->onLoadStart.listeners.AddListener([&](SceneManager::Level level)
                                                                { requested.push_back(level.name); });
    engine::CaptureLog log;
    Tap({512.0f, 104.0f}); // 280 reference pixels below the centre
    // Two more frames give a load that was started by mistake the time to show itself.
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the scene \"StickerBook\" is not in this build"));
    EXPECT_TRUE(requested.empty());
    // The page index is still -1; with the book in the build the same tap makes it 0.
    EXPECT_EQ(GameManager::Instance()->currentStickerBookPageIndex, -1);
    EXPECT_EQ(loader->ActiveSceneName(), "Top");
    engine::AssetFiles::Unmount(*withoutBook);
}

TEST_F(TopScene, TheStickerBookButtonOpensTheBookAtItsFirstPage)
{
    ASSERT_TRUE(loader->LoadScene("Top"));
    Frames(60);
    std::vector<std::string> requested;
    SceneManager::Instance()->onLoadStart.listeners.AddListener([&](SceneManager::Level level)
                                                                { requested.push_back(level.name); });
    // The same point as in the test without the book, 384 - 280 = 104, but here the scene list is
    // the built one.
    Tap({512.0f, 104.0f});
    EXPECT_EQ(requested, std::vector<std::string>{"StickerBook"});
    EXPECT_EQ(GameManager::Instance()->currentStickerBookPageIndex, 0);
    // The change of scene takes a number of frames. The loop stops as soon as the book is active
    // and gives up after 120 frames, and the check after it tells the two outcomes apart.
    for (int i = 0; i < 120 && loader->ActiveSceneName() != "StickerBook"; ++i)
        app->Frame();
    EXPECT_EQ(loader->ActiveSceneName(), "StickerBook");
}

// The corner buttons lead to the settings and info screens.
TEST_F(TopScene, ItsCornerButtonsAskForTheSettingsAndInfoScreens)
{
    // The scene manager outlives the scenes, so it is listened to once.
    std::vector<std::string> requested;
    bool listening = false;
    for (const auto& [button, level] :
         {std::pair{"Canvas/SettingButton", "Setting"}, std::pair{"Canvas/InfoButton", "Info"}})
    {
        SCOPED_TRACE(level);
        ASSERT_TRUE(loader->LoadScene("Top"));
        Frames(60);
        // The exchange returns the old value, so the listener is added on the first pass only.
        // Added again on the second pass, it would record "Info" twice and the comparison would
        // fail.
        if (!std::exchange(listening, true))
            SceneManager::Instance()->onLoadStart.listeners.AddListener([&](SceneManager::Level l)
                                                                        { requested.push_back(l.name); });
        // Without this the second pass would still hold "Setting" from the first and compare
        // {"Setting", "Info"} with {"Info"}.
        requested.clear();
        glm::vec2 at;
        // The canvas works out where the button lies on the screen, so the test holds for a corner
        // button without repeating its layout numbers.
        ASSERT_TRUE(engine::Canvas::ScreenPointOf(*engine::FindGameObject(button), at));
        Tap(at);
        EXPECT_EQ(requested, (std::vector<std::string>{level}));
        for (int i = 0; i < 120 && loader->ActiveSceneName() != level; ++i)
            app->Frame();
        EXPECT_EQ(loader->ActiveSceneName(), level);
    }
}

TEST_F(TopScene, EveryVisitSwitchesSoundOnShowsTheVersionAndChecksBundlesTheFirstAlsoRecordsTheVersion)
{
    // Used long and often enough that the review prompt is due.
    ::ReviewInfo due = ::ReviewInfo::CreateFromVersion("1.0.0");
    due.firstUseDate = due.reminderStartDate = 40000.0;
    due.useCount = 100;
    // Saved before the scene is loaded, because the first visit is what decides whether the prompt
    // appears.
    SaveDataManager::Instance().SetReviewInfo(due);
    ASSERT_TRUE(loader->LoadScene("Top"));
    engine::Ref<engine::GameObject> blocker(engine::FindGameObject("Canvas/EmptyCollision"));
    ASSERT_TRUE(blocker);
    EXPECT_TRUE(blocker->ActiveInHierarchy());
    // The blocker covers the menu until the start-up check is done. With no permissions to ask
    // for, three frames are enough for that.
    Frames(3);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(TopMain::IsStatusChecked());
    EXPECT_EQ(VersionText(), "ver.1.0.0");
    EXPECT_EQ(SaveDataManager::Instance().LastLaunchedVersion(), "1.0.0");
    EXPECT_FALSE(SaveDataManager::Instance().AlreadyCallPermission()) << "no run-time permissions on this device";
    EXPECT_NE(engine::FindObjectOfType<TwinkleEmitter>(), nullptr) << "sparkles about the title";
    ASSERT_NE(ReviewDialog::Instance(), nullptr);
    // The reference is used again after the second load, so the prompt's canvas has to outlive the
    // scene it was first shown over.
    engine::Ref<engine::GameObject> prompt(ReviewDialog::Instance()->canvasObject.Get());
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->ActiveSelf()) << "the review prompt is offered on the first visit";
    // Closed here so that finding it open after the second load could only mean it was offered
    // again.
    ReviewDialog::Instance()->HideDialog();
    // The bundle check ends later than the start-up check, so its event gets 120 frames to be sent
    // before the total is taken.
    Frames(120);
    const long firstChecks = BundleChecksSent();
    EXPECT_GE(firstChecks, 1);

    // Muted in a card, and a version stored meanwhile: the next visit unmutes but records nothing.
    AudioManager::Instance()->SetMute(true);
    // Differs from the running version 1.0.0 on purpose: a visit that recorded the version again
    // would overwrite it, and the check below would read "1.0.0".
    SaveDataManager::Instance().SetLastLaunchedVersion("0.1.0");
    // The application is the same and the checked flag is still set, which makes this a later
    // visit of the same run.
    ASSERT_TRUE(loader->LoadScene("Top"));
    Frames(3);
    EXPECT_FALSE(AudioManager::Instance()->Mute());
    EXPECT_EQ(VersionText(), "ver.1.0.0");
    EXPECT_EQ(SaveDataManager::Instance().LastLaunchedVersion(), "0.1.0") << "recorded once per run";
    EXPECT_FALSE(prompt->ActiveSelf()) << "and the review prompt offered once per run";
    // The earlier blocker belonged to the scene that was replaced, so the new one is taken from
    // the new scene's TopMain.
    blocker.Reset(engine::FindObjectOfType<TopMain>()->EmptyCollision.Get());
    EXPECT_FALSE(blocker->ActiveSelf());
    Frames(120);
    EXPECT_GT(BundleChecksSent(), firstChecks);
}
