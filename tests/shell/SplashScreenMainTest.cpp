/*
 * Tests how long the splash holds the first scene and what lets it go on to the top menu: the end
 * of the intro video, the answer of the analytics check or its time bound, or the lack of either.
 * Each test sets up analytics and the video file first, then adds the splash component and steps
 * frames until the loader reports the next scene. A fake video backend, caught when the player
 * asks for one, stands in for real playback.
 */
#include "shell/menus/SplashScreenMain.h"

#include "core/analytics/AnalyticsManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/net/AnalyticsClient.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/platform/AppPaths.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/video/FakeVideoBackend.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The splash in an empty first scene, with "Top" from the shell's fixture build list as the scene after it.
class SplashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::AppPaths::OverrideDataDir(data.Path());
        // The streaming assets folder starts empty, so the package has no video unless a test
        // calls ShipVideo.
        engine::AppPaths::OverrideStreamingAssetsDir(package.Path());
        engine::AssetFiles::ResetToDefault();
        engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>("tests/shell/fixtures"));
        engine::AssetStore::Clear();
        engine::VideoPlayer::SetBackendFactory(
            [this]
            {
                // The player owns the fake and the fixture keeps only a bare pointer. The pointer
                // stays null until a player asks for a backend, which is how the tests tell
                // whether a video was opened.
                auto fake = std::make_unique<engine::FakeVideoBackend>();
                backend = fake.get();
                return fake;
            });
        app = std::make_unique<engine::Application>();
        app->AddSystem(input);
        loader = std::make_unique<engine::SceneLoader>(*app);
        app->CreateScene("Splash", 0);
    }
    void TearDown() override
    {
        loader.reset();
        // The input system is a member of the fixture and outlives the application, so it is taken
        // out before the application goes.
        app->RemoveSystem(input);
        app.reset();
        AnalyticsManager::SetClientFactory(nullptr);
        engine::VideoPlayer::SetBackendFactory(nullptr);
        engine::Input::Reset();
        engine::AssetFiles::ResetToDefault();
        engine::AssetStore::Clear();
        engine::AppPaths::OverrideStreamingAssetsDir("");
        engine::AppPaths::OverrideDataDir("");
    }
    void Analytics(std::function<engine::AnalyticsDependencyStatus()> status)
    {
        // Call this before adding an AnalyticsManager, so that its client is made with `status` as
        // the answer to the dependency check.
        AnalyticsManager::SetClientFactory(
            [status] {
                return std::make_unique<engine::AnalyticsClient>(std::make_unique<engine::RecordingAnalyticsSink>(),
                                                                 status);
            });
    }
    // The stream is a temporary, so the file is closed and complete when the statement ends. The
    // text need not be a movie, since the fake backend plays nothing.
    void ShipVideo() { std::ofstream(package / SplashScreenMain::VIDEO_FILE) << "a stand-in movie"; }
    // Frames until the top menu is the active scene, at most `limit`.
    int FramesUntilTop(int limit)
    {
        // A result equal to `limit` counts as not having arrived, so callers expect a smaller
        // number.
        int frames = 0;
        while (loader->ActiveSceneName() != "Top" && frames < limit)
        {
            app->Frame();
            ++frames;
        }
        return frames;
    }

    TempFolder data;
    TempFolder package;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::SceneLoader> loader;
    engine::InputSystem input{false};
    engine::FakeVideoBackend* backend = nullptr;
};

} // namespace

// Analytics are available here, which leaves the video as the thing that holds the splash.
TEST_F(SplashTest, ATouchDuringTheVideoEndsItAndTheTopMenuStillOpens)
{
    Analytics([] { return engine::AnalyticsDependencyStatus::Available; });
    ShipVideo();
    engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>().Client()->Flush();
    engine::GameObject::Create("Splash").AddComponent<SplashScreenMain>();
    engine::CaptureLog log;
    // Stops as soon as the factory has run, and allows three frames for that.
    for (int i = 0; i < 3 && !backend; ++i)
        app->Frame();
    ASSERT_NE(backend, nullptr) << "the video was never opened";
    EXPECT_EQ(backend->opened, std::vector<std::string>{package / "splash.mp4"});
    // The fake is ready only when told to be. The ten frames that follow without a touch show that
    // the video alone keeps the scene.
    backend->EmitReady(30.0);
    for (int i = 0; i < 10; ++i)
        app->Frame();
    EXPECT_EQ(loader->ActiveSceneName(), "Splash") << "the video holds the splash while it plays";
    EXPECT_FALSE(log.Contains("Video playback completed."));

    engine::Input::InjectTouch(1, engine::TouchAction::Down, {100.0f, 100.0f});
    app->Frame();
    EXPECT_EQ(backend->commands.back(), "close") << "the touch ended the video";
    // The fake was destroyed with its player, so the pointer must not be read again.
    backend = nullptr; // the player goes with the video
    EXPECT_LT(FramesUntilTop(10), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Video playback completed."));
    // An object of the new scene is looked up too, so that the contents are known to be loaded and
    // not just the name changed.
    EXPECT_NE(engine::FindGameObject("TopMarker"), nullptr);
}

TEST_F(SplashTest, AnAnalyticsCheckThatNeverReportsHoldsTheSplashOnlyUntilItsBound)
{
    // The check throws instead of giving a status, so only the time bound can end the wait.
    Analytics([]() -> engine::AnalyticsDependencyStatus { throw std::runtime_error("no analytics service"); });
    AnalyticsManager& analytics = engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    // Half a second is 30 frames at 60 a second, the lower limit below. The upper limit of 200
    // leaves room for the scene change.
    analytics.dependencyCheckTimeout = 0.5f;
    analytics.Client()->Flush();
    engine::GameObject::Create("Splash").AddComponent<SplashScreenMain>();
    engine::CaptureLog log;
    const int frames = FramesUntilTop(200);
    EXPECT_GE(frames, 30) << "not before the check's bound of half a second";
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the package has no intro video"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Video playback completed."));
    EXPECT_EQ(backend, nullptr) << "no player is made for a missing video";
}

// With neither a manager nor a video there is nothing to wait for, so the top menu must open in
// fewer than ten frames.
TEST_F(SplashTest, WithoutAnAnalyticsManagerItSaysSoAndGoesOn)
{
    engine::GameObject::Create("Splash").AddComponent<SplashScreenMain>();
    engine::CaptureLog log;
    EXPECT_LT(FramesUntilTop(10), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no analytics manager to wait for"));
}
