/*
 * Runs whole scenes headlessly inside a test. SetUp puts the static asset and analytics hooks into
 * a known state, builds a HeadlessRun, installs a fake device and puts a scene loader on the run's
 * application. A test then opens a scene by name, reaches its objects by path, and drives them
 * with injected touches and stepped frames. The application and the device are borrowed pointers,
 * so teardown drops what uses the run before the run itself.
 */
#pragma once

#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "core/localize/LocalizableImage.h"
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
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/net/AnalyticsClient.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeInfo.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/FakeDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/debug/DebugLogText.h"
#include "shell/debug/DebugMenu.h"
#include "shell/debug/DebugMenuItemDate.h"
#include "shell/debug/DebugMenuItemPushToken.h"
#include "shell/menus/InfoBtnSwing.h"
#include "shell/menus/InfoMain.h"
#include "shell/menus/OptionMenuContactus.h"
#include "shell/menus/PikaPikaImage.h"
#include "shell/menus/SettingButton.h"
#include "shell/menus/SettingMain.h"
#include "shell/stickers/ChangeChangeButtonModeChecker.h"
#include "shell/stickers/ChangeLanguageChecker.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookDataManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessRun.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectCustom.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

// The shell's settings, info, contact and developer scenes as the application ships them, with the run's
// managers, on a headless 1024 x 768 screen (one canvas unit a pixel), a fake device and a fresh data folder.
class ShellSceneFixture : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    void SetUp() override
    {
        // These registries are static and outlast a test, so what an earlier test mounted or
        // cached is dropped before the run is built.
        engine::AssetFiles::ResetToDefault();
        engine::AssetStore::Clear();
        // Set before the run exists, so that a client made while it starts already writes to a
        // recording sink and is told at once that analytics are available.
        AnalyticsManager::SetClientFactory(
            []
            {
                return std::make_unique<engine::AnalyticsClient>(
                    std::make_unique<engine::RecordingAnalyticsSink>(),
                    [] { return engine::AnalyticsDependencyStatus::Available; });
            });
        HeadlessRunOptions options = HeadlessRunOptions::Bare(WIDTH, HEIGHT);
        options.audio = true;
        options.dataFolder = true;
        options.dataDir = data.Path();
        run = std::make_unique<HeadlessRun>(std::move(options));
        app = &run->app;
        auto fake = std::make_unique<engine::FakeDevice>();
        // Taken before the move below, which leaves `fake` empty.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        loader = std::make_unique<engine::SceneLoader>(*app);
    }
    void TearDown() override
    {
        // The loader was built on a reference to the application, which belongs to the run, so it
        // goes first.
        loader.reset();
        app = nullptr;
        run.reset();
        AnalyticsManager::SetClientFactory(nullptr);
        engine::AssetStore::Clear();
        engine::AssetFiles::ResetToDefault();
    }

    void Open(const std::string& scene)
    {
        // A fatal assertion leaves only this helper; the calling test carries on unless it checks
        // for the failure itself.
        ASSERT_TRUE(loader->LoadScene(scene));
        app->RunFrames(2);
    }
    engine::GameObject* Find(const std::string& path) const { return app->ActiveScene().Find(path); }
    template <typename T>
    T& Get(const std::string& path) const
    {
        // A reference can't stand for a missing component, so a failed lookup throws, which ends
        // the test. A missing object is also reported with its path first.
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component)
            throw std::runtime_error("no " + T::StaticType().name + " on " + path);
        return *component;
    }
    glm::vec2 ScreenPoint(const std::string& path) const
    {
        // With no object at the path the failure is recorded and the point stays (-1, -1), outside
        // the screen.
        glm::vec2 at{-1.0f};
        const engine::GameObject* object = Find(path);
        EXPECT_TRUE(object && engine::Canvas::ScreenPointOf(*object, at)) << path;
        return at;
    }
    void Tap(glm::vec2 at)
    {
        // Down and Up use the same finger number and get a frame each, so the press is handled
        // before the release arrives. A tap therefore moves the scene on by two frames.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, at);
        app->Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
        app->Frame();
    }
    void TapObject(const std::string& path) { Tap(ScreenPoint(path)); }
    template <typename Condition>
    void RunUntil(Condition condition, int frames = 600)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is asked once more after the loop and must give the same answer when repeated.
        for (int i = 0; i < frames && !condition(); ++i)
            app->Frame();
        ASSERT_TRUE(condition());
    }

    // Declared before the run, so that it is destroyed after it: the run keeps its data in this
    // folder.
    TempFolder data;
    std::unique_ptr<HeadlessRun> run;
    engine::Application* app = nullptr; // the run's
    std::unique_ptr<engine::SceneLoader> loader;
    // Owned by DeviceServices since SetUp moved it there; tests only use it to set what the device
    // reports.
    engine::FakeDevice* device = nullptr;
};
