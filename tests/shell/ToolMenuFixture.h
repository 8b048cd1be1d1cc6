/*
 * Puts the tool bar in front of a test: fixture scenes are mounted over the assets, a headless run
 * is started, and the managers are built by code on an object that survives scene changes. Tests
 * open a card, tap buttons by name and follow the result through the bar's animation state, the
 * active scene and the list of requested scene changes. The assets and some tool bar flags are
 * shared by the process, so the set-up resets them before anything loads.
 */
#pragma once

#include "core/audio/AudioManager.h"
#include "core/dialogs/DialogWindow.h"
#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/toolbar/CommonMenuLoader.h"
#include "shell/toolbar/ToolMenu.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessRun.h"
#include "touch/content/ContentManager.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxLongTapHandler.h"
#include "touch/vyx/VyxMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The fixture cards of tests/shell/fixtures with the real tool bar templates, run-wide managers made in code, a
// 1024 x 768 screen (4:3) seen by cameras of half-height 7.68, so world (x, y) is pixel (512 + 50x, 384 + 50y);
// frames of 1/32 s, which binary floats add up exactly.
class ToolMenuFixture : public ::testing::Test
{
protected:
    // Sixteen frames make exactly half a second and 24 make 0.75, so tests can compare times
    // without a rounding margin.
    static constexpr float FRAME = 1.0f / 32.0f;

    // One scene change asked of the scene manager.
    struct Request
    {
        std::string level;
        float time = 0.0f; // game time of the request
        float hold = 0.0f; // the new scene's activation delay
    };

    void SetUp() override
    {
        // These flags are static and would otherwise keep the values an earlier test gave them.
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
        ToolMenu::childLock = false;
        // The order counts: default sources first, then the fixtures, then an empty store, so that
        // an asset cached by an earlier test is not served in place of the fixture's own.
        engine::AssetFiles::ResetToDefault();
        engine::AssetFiles::Mount(fixtures, true);
        engine::AssetStore::Clear();

        HeadlessRunOptions options = HeadlessRunOptions::Bare();
        options.settings.frameTime = FRAME;
        options.pump = true;
        options.dataFolder = true;
        options.dataDir = data.Path();
        run = std::make_unique<HeadlessRun>(std::move(options));
        app = &run->app;
        loader = std::make_unique<engine::SceneLoader>(*app);
        audio = std::make_unique<engine::AudioSystem>(*app);
        animation = std::make_unique<engine::AnimatorSystem>(*app);
        // The scene is loaded before the managers are made, so they are not caught up in this
        // first change of scene.
        ASSERT_TRUE(loader->LoadScene("Top"));
        MakeManagers();
    }

    void TearDown() override
    {
        // The systems and the loader were built on the run's application, so they go before it.
        // The asset store is emptied after the run, when its objects no longer use the assets.
        animation.reset();
        audio.reset();
        loader.reset();
        app = nullptr;
        run.reset();
        engine::AssetStore::Clear();
        engine::AssetFiles::ResetToDefault();
    }

    void MakeManagers()
    {
        // All managers share one object, so a single DontDestroyOnLoad carries them through the
        // scene changes of a test.
        engine::GameObject& root = engine::GameObject::Create("Managers");
        scenes = &root.AddComponent<SceneManager>();
        scenes->sceneInfoObj = engine::AssetStore::Load<SceneInfoObject>("Data/Catalogue");
        // Without the catalogue the set-up stops here, and GoogleTest then skips the test body.
        ASSERT_NE(scenes->sceneInfoObj, nullptr);
        game = &root.AddComponent<GameManager>();
        root.AddComponent<AudioManager>();
        root.AddComponent<ContentManager>();
        root.AddComponent<LocalizeSystem>().currentLanguage = LocalizeSystem::Language::English;
        engine::DontDestroyOnLoad(root);
        scenes->onLoadStart.listeners.AddListener(
            [this](SceneManager::Level level)
            {
                // Read as the load starts, while the load in progress is at hand; -1 marks a
                // request without one, so it cannot be mistaken for a delay of zero.
                const float hold = scenes->currentLoad ? scenes->currentLoad->duration : -1.0f;
                requests.push_back({level.name, static_cast<float>(engine::Time::time()), hold});
            });
        // Gives the new managers a first frame before the test begins.
        app->Frame();
    }

    // Straight into a scene, as the first scene of a run is opened.
    void Open(const std::string& level)
    {
        // Goes straight to the loader and not through the scene manager, so there is no load for
        // FinishLoad to wait on.
        ASSERT_TRUE(loader->LoadScene(level));
        app->Frame();
    }

    // Frames until the scene manager's load has ended.
    void FinishLoad()
    {
        // Ends at once when nothing is loading. The limit of 200 frames is 6.25 seconds of game
        // time, after which the check below fails.
        for (int i = 0; i < 200 && scenes->isLoading(); ++i)
            app->Frame();
        ASSERT_FALSE(scenes->isLoading());
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }

    std::string Active() const { return app->ActiveScene().Name(); }

    static ToolMenu& Menu()
    {
        ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
        if (!menu)
            throw std::runtime_error("no tool bar");
        return *menu;
    }

    // The named button of a row, the 4:3 one unless told; none when it is not shown.
    static engine::GameObject* Button(const std::string& name, const std::string& row = "Icons4x3")
    {
        // The path leads to the instantiated bar, hence the "(Clone)" in it. It has to match level
        // by level, so a bar not yet loaded gives null.
        return engine::FindGameObject("Menu/CommonMenu(Clone)/" + row + "/" + name);
    }

    static bool Shown(const std::string& name, const std::string& row = "Icons4x3")
    {
        const engine::GameObject* button = Button(name, row);
        // Being found is not enough: a parent that is switched off hides the button as well.
        return button && button->ActiveInHierarchy();
    }

    static glm::vec2 PixelOf(const engine::GameObject& object)
    {
        // Asks the main camera of the moment, so the answer follows a change of scene. The depth
        // is dropped; world (2, -1) becomes (612, 334).
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position()));
    }

    void Touch(engine::TouchAction action, glm::vec2 pixel)
    {
        // One finger, always with id 1, and one frame per action, so each call also moves game
        // time on by 1/32 s.
        engine::Input::InjectTouch(1, action, pixel);
        app->Frame();
    }

    void Tap(const std::string& name, const std::string& row = "Icons4x3")
    {
        const engine::GameObject* button = Button(name, row);
        ASSERT_NE(button, nullptr) << name;
        // The position is worked out again for the release, so a button that moves with the bar
        // during the first frame is still hit. A whole tap takes two frames, 1/16 s.
        Touch(engine::TouchAction::Down, PixelOf(*button));
        Touch(engine::TouchAction::Up, PixelOf(*button));
    }

    std::string BarState() const
    {
        const engine::GameObject* row = engine::FindGameObject("Menu/CommonMenu(Clone)/Icons4x3");
        const engine::Animator* animator = row ? row->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->GetCurrentAnimatorStateInfo(0).name : "<none>";
    }

    TempFolder data;
    // The path is relative, so the tests must be started from the folder that contains "tests".
    std::shared_ptr<engine::DirectorySource> fixtures =
        std::make_shared<engine::DirectorySource>("tests/shell/fixtures");
    std::unique_ptr<HeadlessRun> run;
    engine::Application* app = nullptr; // the run's
    std::unique_ptr<engine::SceneLoader> loader;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::AnimatorSystem> animation;
    SceneManager* scenes = nullptr;
    GameManager* game = nullptr;
    // In order of request. GoogleTest builds a new fixture object for each test, so the list
    // starts empty.
    std::vector<Request> requests;
};
