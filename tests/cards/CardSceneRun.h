/*
 * Gives a card's test a whole scene to play: it loads the scene into a headless application, turns
 * points of the card's world into screen pixels for injected touches, and reads back the sounds
 * played and the lines logged. A test loads a scene through loader, waits with RunUntilPlaying,
 * then touches with Tap or Touch and checks the outcome. The played sounds and the tool bar's
 * state are shared outside this struct, so a count covers whatever the mixer has recorded since it
 * was last cleared.
 */
#pragma once

#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/AWSManager.h"
#include "core/dialogs/OpenBrowserSwitch.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/dialogs/ReviewManager.h"
#include "core/localize/LocalizableText.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/objects/Instantiater.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeInfo.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingGroup.h"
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
#include "shell/stickers/ContentPlayChecker.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookDataManager.h"
#include "shell/toolbar/CommonMenuLoader.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessRun.h"
#include "touch/content/ContentEntireState.h"
#include "touch/content/ContentInOutMove.h"
#include "touch/content/ContentManager.h"
#include "touch/content/ContentPlayIn.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxLongTapHandler.h"
#include "touch/vyx/VyxMessage.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// A card's scene from the build list with the game manager, the tool bar and the play sticker, drawn headless on a 1024
// x 768 screen and played by injected touches. The card's camera shows 15.36 units of height, as the menus do.
struct CardSceneRun : HeadlessRun
{
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;
    // 768 / 15.36 = 50 pixels to a unit, the same across and up.
    static constexpr float PIXELS_PER_UNIT = HEIGHT / 15.36f;

    // Made after the base class, so app already exists when the loader takes it.
    engine::SceneLoader loader{app};

    // Every class of the project is linked into a test program, so the scene finds each class it names.
    CardSceneRun() : HeadlessRun(Options()) {}

    // Static because it is called to build the base class's argument, before any member of this
    // object exists.
    static HeadlessRunOptions Options()
    {
        HeadlessRunOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        return options;
    }
    // Puts the world's origin at the middle of the screen, with y growing upwards and z ignored:
    // (3, -2, 0) gives (512 + 150, 384 - 100) = (662, 284). This fits a camera that looks at the
    // origin; for one that has moved, the touch would land elsewhere.
    static glm::vec2 Pixel(glm::vec3 world)
    {
        return {WIDTH / 2 + world.x * PIXELS_PER_UNIT, HEIGHT / 2 + world.y * PIXELS_PER_UNIT};
    }
    void Touch(int finger, engine::TouchAction action, glm::vec3 world)
    {
        HeadlessRun::Touch(finger, action, Pixel(world));
    }
    // Press and release fall on the same point, so the finger itself never drags.
    void Tap(glm::vec3 world, int finger = 1)
    {
        Touch(finger, engine::TouchAction::Down, world);
        Touch(finger, engine::TouchAction::Up, world);
    }
    // How many sounds whose clip name holds `part` have played since the mixer was reset.
    static int PlayedCount(std::string_view part)
    {
        // The match is by part of the name, so a short part can count several different clips
        // together. Clear the mixer's played list first to count only what one step plays.
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip.find(part) != std::string::npos;
        return count;
    }
    static bool Logged(const engine::CaptureLog& log, std::string_view line)
    {
        // The whole message must match, unlike the clip names in PlayedCount.
        for (const auto& record : log.records)
            if (record.message == line)
                return true;
        return false;
    }
    static void ExpectNoErrors(const engine::CaptureLog& log)
    {
        // ADD_FAILURE does not stop the test, so one run reports each error the capture holds.
        for (const auto& record : log.records)
            if (record.level == engine::LogLevel::Error)
                ADD_FAILURE() << record.message;
    }
    std::shared_ptr<engine::Texture> Shot() { return Screenshot(); }
    // The tool bar's Name button hides the card's title picture and the next press shows it again.
    static void ExpectNameButtonTogglesTitle()
    {
        // The ASSERT lines leave only this function when they fail; the calling test goes on. The
        // button is pressed twice, so the title ends up shown as it began.
        ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
        ASSERT_NE(menu, nullptr);
        const auto* title = engine::FindObjectOfType<VyxContentTitleSprite>();
        ASSERT_NE(title, nullptr);
        const auto* renderer = title->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(renderer->sprite);
        EXPECT_TRUE(renderer->Enabled());
        // Checked with no frame in between: the press itself must switch the renderer.
        menu->OnClickNameButton();
        EXPECT_FALSE(renderer->Enabled());
        menu->OnClickNameButton();
        EXPECT_TRUE(renderer->Enabled());
    }
    bool RunUntilPlaying()
    {
        // The manager may not exist yet in the first frames, so it is tested before its state is
        // read. The result says whether play began; a test should check it before it touches the
        // card.
        return RunUntil(
            [] {
                return ContentManager::Instance() &&
                       ContentManager::Instance()->CurrentState() == ContentEntireState::Play;
            });
    }
};
