/*
 * Gives the Toilet scene tests a finger and a pair of eyes on top of CardSceneRun. Touches are
 * given in flat world coordinates, turned into pixels and injected, and each one runs a frame so
 * that it has taken effect when the call returns. The remaining helpers read back what happened:
 * colours in a screenshot, sounds played, positions and logged errors.
 */
#pragma once

#include "cards/Toilet/ToiletEffectControllerHyper.h"
#include "cards/Toilet/ToiletLeverHyper.h"
#include "cards/Toilet/ToiletMain.h"
#include "cards/Toilet/ToiletMainHyper.h"
#include "cards/Toilet/ToiletMofli.h"
#include "cards/Toilet/ToiletMofliHyper.h"
#include "cards/Toilet/ToiletUnko.h"
#include "cards/Toilet/ToiletUnkoHyper.h"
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
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/toolbar/CommonMenuLoader.h"
#include "shell/toolbar/ToolMenu.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "touch/content/ContentInOutMove.h"
#include "touch/content/ContentManager.h"
#include "touch/content/ContentPlayIn.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxDragableLimited.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxLongTapHandler.h"
#include "touch/vyx/VyxMessage.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleEnd.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// Adds up the differences of the three channels and ignores alpha, so the result runs from 0 to 3
// for ordinary colours. White against (1, 0.827, 0.89) gives 0.173 + 0.11 = 0.283, well clear of
// the 0.1 that the tests allow.
inline float Difference(const engine::Color& a, const engine::Color& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// One of the card's two scenes from the build list, drawn headless on a 1024 x 768 screen, played by injected touches.
struct ToiletRun : CardSceneRun
{
    // Puts the point on the plane z = 0. This version hides the base class's one, so the base has
    // to be named in the call.
    static glm::vec2 Pixel(glm::vec2 world) { return CardSceneRun::Pixel(glm::vec3(world, 0.0f)); }
    void Touch(engine::TouchAction action, glm::vec2 world)
    {
        // Injected before the frame, so that same frame delivers it. Every touch uses finger 1, so
        // a press must be lifted before the next one begins.
        engine::Input::InjectTouch(1, action, Pixel(world));
        app.Frame();
    }
    void Tap(glm::vec2 world)
    {
        Touch(engine::TouchAction::Down, world);
        Touch(engine::TouchAction::Up, world);
    }
    // A finger pressed at `from`, moved to `to` in small steps and lifted there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 30)
    {
        Touch(engine::TouchAction::Down, from);
        // The fraction reaches exactly 1 at the last step, so the finger ends on `to` itself.
        for (int i = 1; i <= steps; ++i)
            Touch(engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / steps));
        // The finger rests before it lifts, so that whatever it drags can catch up and is not let
        // go at full speed.
        app.RunFrames(20);
        Touch(engine::TouchAction::Up, to);
    }
    // The position is cut down to a whole pixel, so pick points well inside an area of one colour
    // and on the screen.
    engine::Color Seen(const std::shared_ptr<engine::Texture>& shot, glm::vec2 world) const
    {
        const glm::vec2 p = Pixel(world);
        return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Matches any clip whose name contains the text, so asking for "flush" counts "flush_long"
    // too.
    static int TimesPlayed(const std::string& clip)
    {
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip.find(clip) != std::string::npos;
        return count;
    }
    // Drops z, since the tests compare places in the plane only.
    static glm::vec2 At(const engine::Component& component) { return glm::vec2(component.GetTransform().Position()); }
};

// Failures here do not stop the test, so every error is listed, and warnings are let through. Only
// what was logged during the life of `log` is seen, so create it before loading the scene and call
// this last.
inline void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}
