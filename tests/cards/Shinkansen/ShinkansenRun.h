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
struct ShinkansenRun
{
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    TempFolder data;
    engine::Application app;
    engine::AudioSystem audio{app};
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::InputSystem> input;
    engine::MainThreadPump pump;
    engine::SceneLoader loader{app};
    float pixelsPerUnit;

    explicit ShinkansenRun(float cameraHalfHeight) : pixelsPerUnit(HEIGHT / (2.0f * cameraHalfHeight))
    {
        // The scene and the templates it brings name these classes only by text: the test binary must keep them.
        for (const engine::TypeInfo* type : {&Instantiater::StaticType(),
                                             &GameManager::StaticType(),
                                             &SceneManager::StaticType(),
                                             &AssetBundleSceneLoader::StaticType(),
                                             &ResourceLoader::StaticType(),
                                             &AudioManager::StaticType(),
                                             &AudioChannel::StaticType(),
                                             &engine::AudioSource::StaticType(),
                                             &AnalyticsManager::StaticType(),
                                             &LocalizeSystem::StaticType(),
                                             &DontDestroy::StaticType(),
                                             &ReviewDialog::StaticType(),
                                             &ReviewManager::StaticType(),
                                             &OpenBrowserSwitch::StaticType(),
                                             &LocalizableText::StaticType(),
                                             &AWSHelper::AWSManager::StaticType(),
                                             &engine::Button::StaticType(),
                                             &engine::Text::StaticType(),
                                             &engine::GraphicRaycaster::StaticType(),
                                             &ActiveObjectSelector::StaticType(),
                                             &ContentInOutMove::StaticType(),
                                             &ContentPlayIn::StaticType(),
                                             &engine::CircleCollider2D::StaticType(),
                                             &engine::BoxCollider2D::StaticType(),
                                             &engine::Rigidbody2D::StaticType(),
                                             &CommonMenuLoader::StaticType(),
                                             &ToolMenu::StaticType(),
                                             &VyxMessage::StaticType(),
                                             &VyxLongTapHandler::StaticType(),
                                             &VyxDragable::StaticType(),
                                             &VyxElement::StaticType(),
                                             &SequencialObjectController::StaticType(),
                                             &engine::Animator::StaticType(),
                                             &engine::Canvas::StaticType(),
                                             &engine::CanvasScaler::StaticType(),
                                             &engine::Image::StaticType()})
            (void)type;
        engine::AppPaths::OverrideDataDir(data.Path());
        engine::AudioMixer::Shared().Reset();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(*render);
        app.AddSystem(pump);
    }
    ~ShinkansenRun()
    {
        app.RemoveSystem(pump);
        app.RemoveSystem(*render);
        app.RemoveSystem(*input);
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::AppPaths::OverrideDataDir("");
        engine::Log::SetEnabled(true); // the game manager silences the developer log
    }

    glm::vec2 Pixel(glm::vec2 world) const
    {
        return {WIDTH / 2 + world.x * pixelsPerUnit, HEIGHT / 2 + world.y * pixelsPerUnit};
    }
    void Touch(int finger, engine::TouchAction action, glm::vec2 world)
    {
        engine::Input::InjectTouch(finger, action, Pixel(world));
        app.Frame();
    }
    std::shared_ptr<engine::Texture> Shot()
    {
        render->RequestScreenCapture();
        app.Frame();
        return render->ScreenCapture();
    }
    engine::Color Seen(const engine::Texture& shot, glm::vec2 world) const
    {
        const glm::vec2 p = Pixel(world);
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static float Difference(const engine::Color& a, const engine::Color& b)
    {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    bool RunUntilPlaying()
    {
        for (int i = 0; i < 600; ++i)
        {
            if (ContentManager::Instance() && ContentManager::Instance()->CurrentState() == ContentEntireState::Play)
                return true;
            app.Frame();
        }
        return false;
    }
};
