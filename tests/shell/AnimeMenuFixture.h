/*
 * Runs the movie menu without a window and lets a test drive it frame by frame, with device,
 * clock, analytics and video backend replaced by controlled ones. SetUp installs these before
 * anything is loaded, and Open then loads the scene and finds the menu object, so the helpers that
 * read the menu work only after Open. Input is injected as touches, and time passes only when a
 * test runs frames. What the menu asks of the player is read back from the fake backend.
 */
#pragma once

#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "core/dialogs/DialogWindow.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/objects/Instantiater.h"
#include "core/save/SaveDataManager.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneLoadLevel.h"
#include "core/scenes/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/net/AnalyticsClient.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/Objects.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/FakeVideoBackend.h"
#include "engine/video/VideoFeedbackOverlay.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSegmentBars.h"
#include "engine/video/VideoView.h"
#include "shell/gate/ParentalGatePanel.h"
#include "shell/gate/ParentalGateTrigger.h"
#include "shell/movies/AnimeMenuMain.h"
#include "shell/movies/BannerItem.h"
#include "shell/movies/BannerPlayer.h"
#include "shell/movies/MoviePlayerUI.h"
#include "shell/stickers/PlayAnimChecker.h"
#include "shell/stickers/StickerBookDataManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessRun.h"
#include "touch/easer/EaserMoveLocal.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The movie menu as the application ships it, on a 1024 x 768 screen (one canvas unit a pixel, the centre at
// (512, 384)), its player a fake unless a test installs another, on a device that is online.
class AnimeMenuFixture : public ::testing::Test
{
protected:
    // Added to a canvas offset to get the screen point of a touch: (-290, 40) becomes (222, 424).
    static constexpr glm::vec2 CENTRE{512.0f, 384.0f};

    // Asset and player state is static and outlives a test, so it is reset before the run is
    // built.
    void SetUp() override
    {
        MoviePlayerUI::UserInteraction::Reset();
        engine::AssetFiles::ResetToDefault();
        engine::AssetStore::Clear();
        HeadlessRunOptions options = HeadlessRunOptions::Bare();
        options.pump = true;
        options.dataFolder = true;
        options.dataDir = data.Path();
        run = std::make_unique<HeadlessRun>(std::move(options));
        app = &run->app;
        // The raw pointer is taken before the move, because DeviceServices owns the device
        // afterwards.
        auto fake = std::make_unique<engine::FakeDevice>();
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        AnalyticsManager::SetClientFactory(
            []
            {
                return std::make_unique<engine::AnalyticsClient>(
                    std::make_unique<engine::RecordingAnalyticsSink>(),
                    [] { return engine::AnalyticsDependencyStatus::Available; });
            });
        // Called when a player needs a backend, not here, so fakePlayer stays null until then and
        // a null pointer proves that no player was made. The lambda captures the fixture, so the
        // factory must not outlive it.
        engine::VideoPlayer::SetBackendFactory(
            [this]
            {
                auto made = std::make_unique<engine::FakeVideoBackend>();
                fakePlayer = made.get();
                return made;
            });
        // A fixed day keeps the sticker rule of one a day independent of the real clock.
        SetDay(27);
        animation = std::make_unique<engine::AnimatorSystem>(*app);
        loader = std::make_unique<engine::SceneLoader>(*app);
    }
    // The loader and the animator system were built on the application, so they go before the run
    // that owns it. The factories are removed last, when nothing is left that could call them.
    void TearDown() override
    {
        loader.reset();
        animation.reset();
        app = nullptr;
        run.reset();
        engine::VideoPlayer::SetBackendFactory(nullptr);
        AnalyticsManager::SetClientFactory(nullptr);
        engine::AssetStore::Clear();
    }

    void Open()
    {
        ASSERT_TRUE(loader->LoadScene("AnimeMenu"));
        Frames(2);
        // Has to follow the load and the frames, or log checks in the tests would find nothing.
        engine::Log::SetEnabled(true); // the game manager switched logging off
        menu = engine::FindObjectOfType<AnimeMenuMain>();
        ASSERT_NE(menu, nullptr);
    }
    // A day of December 2026 at ten in the morning.
    static void SetDay(int day)
    {
        engine::LocalDateTime now;
        now.year = 2026;
        now.month = 12;
        now.day = day;
        now.hour = 10;
        engine::DeviceClock::SetFixedNow(now);
    }
    // Frames until the first movie button's request reached the player: at once, or after an award's message.
    void FramesUntilOpened(std::size_t count = 1, int limit = 600)
    {
        // The null check comes first because the backend may not exist yet. The count is the total
        // since the backend was made, not the new requests: after three movies, waiting for the
        // next takes a count of 4. Already reached, it runs no frame, and one request too many
        // fails the equality below.
        for (int i = 0; i < limit && (!fakePlayer || fakePlayer->opened.size() < count); ++i)
            app->Frame();
        ASSERT_NE(fakePlayer, nullptr) << "nothing was opened";
        ASSERT_EQ(fakePlayer->opened.size(), count);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    // A touch at a canvas point.
    void Tap(glm::vec2 ui)
    {
        // Down and up get a frame each, so the press is seen before the release. A tap thus costs
        // two frames, and the checks after it see the state at the end of the second.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, CENTRE + ui);
        app->Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, CENTRE + ui);
        app->Frame();
    }

    bool ViewShown() const { return menu->_viewObj->ActiveSelf(); }
    bool LoadingShown() const { return menu->_loadingImage->ActiveSelf(); }
    // Another track on channel 0 counts as no menu music, and so does a missing audio manager.
    static bool MenuMusicPlays()
    {
        const AudioManager* audio = AudioManager::Instance();
        return audio && audio->IsPlayingBGM(0) && audio->GetCurrentBgm(0) == AnimeMenuMain::MENU_BGM;
    }

    // Made anew with each test's fixture, so no stickers carry over from an earlier test. Declared
    // before the run, it is also destroyed after it.
    TempFolder data;
    engine::FakeDevice* device = nullptr;
    // Borrowed from the player that owns the backend; it points to the latest one made.
    engine::FakeVideoBackend* fakePlayer = nullptr;
    std::unique_ptr<HeadlessRun> run;
    engine::Application* app = nullptr; // the run's
    std::unique_ptr<engine::AnimatorSystem> animation;
    std::unique_ptr<engine::SceneLoader> loader;
    AnimeMenuMain* menu = nullptr;
};
