/*
 * Lets a test act on a card scene in world units: touches given as world points become screen
 * pixels on the way in, and colours are read from a screenshot through the same mapping. One
 * scale, fixed at construction from the half-height the test passes, serves both directions, so
 * that number must match the camera of the loaded scene. A test loads its scene through the loader
 * and runs until the content manager reports play before it touches the card.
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
#include "engine/assets/Texture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/toolbar/CommonMenuLoader.h"
#include "shell/toolbar/ToolMenu.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessRun.h"
#include "touch/content/ContentInOutMove.h"
#include "touch/content/ContentManager.h"
#include "touch/content/ContentPlayIn.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxLongTapHandler.h"
#include "touch/vyx/VyxMessage.h"

#include <glm/vec2.hpp>

#include <cmath>
#include <memory>

// A card's scene from the build list, drawn headless on a 1024 x 768 screen, played by injected touches. The
// camera's half-height is given: the card's world is laid out to its own bounds.
struct ShinkansenRun : HeadlessRun
{
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    engine::SceneLoader loader{app};
    // The view is two half-heights tall, so a half-height of 60 gives 768 / 120 = 6.4 pixels a
    // unit.
    float pixelsPerUnit;

    explicit ShinkansenRun(float cameraHalfHeight)
        : HeadlessRun(CardSceneOptions()), pixelsPerUnit(HEIGHT / (2.0f * cameraHalfHeight))
    {
    }

    // Static because it is called while the base is being built, before this object's own members
    // exist.
    static HeadlessRunOptions CardSceneOptions()
    {
        HeadlessRunOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        return options;
    }
    glm::vec2 Pixel(glm::vec2 world) const
    {
        // World (0, 0) lands on the centre, (512, 384), and both axes keep their direction: at 6.4
        // pixels a unit, (-40, 40) becomes (256, 640). The camera is thus taken to look at the
        // origin.
        return {WIDTH / 2 + world.x * pixelsPerUnit, HEIGHT / 2 + world.y * pixelsPerUnit};
    }
    void Touch(int finger, engine::TouchAction action, glm::vec2 world)
    {
        HeadlessRun::Touch(finger, action, Pixel(world));
    }
    std::shared_ptr<engine::Texture> Shot() { return Screenshot(); }
    engine::Color Seen(const engine::Texture& shot, glm::vec2 world) const
    {
        const glm::vec2 p = Pixel(world);
        // The casts drop the fraction, and the point is not clamped here: at 6.4 pixels a unit the
        // screen ends at x = +-80 and y = +-60.
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Sums the three channel differences and leaves alpha out, so a bound of 0.1 is shared by red,
    // green and blue together.
    static float Difference(const engine::Color& a, const engine::Color& b)
    {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    bool RunUntilPlaying()
    {
        return RunUntil(
            [] {
                // The null test comes first, so a frame without a content manager counts as not
                // yet playing.
                return ContentManager::Instance() &&
                       ContentManager::Instance()->CurrentState() == ContentEntireState::Play;
            });
    }
};
