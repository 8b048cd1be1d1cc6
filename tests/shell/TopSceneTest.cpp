#include "core/AnalyticsManager.h"
#include "core/AssetBundleSceneLoader.h"
#include "core/AudioChannel.h"
#include "core/AudioManager.h"
#include "core/DontDestroy.h"
#include "core/GameManager.h"
#include "core/Instantiater.h"
#include "core/LocalizeSystem.h"
#include "core/ResourceLoader.h"
#include "core/SceneLoadSelectLevel.h"
#include "core/SceneManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/input/Screen.h"
#include "engine/object/Objects.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The placeholder top menu as the application ships it: its button asks the scene manager for "Select".
TEST(TopScene, ItsButtonAsksTheSceneManagerForTheSelectionMenu)
{
    for (const engine::TypeInfo* type : {&SceneLoadSelectLevel::StaticType(),
                                         &engine::Button::StaticType(),
                                         &Instantiater::StaticType(),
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
                                         &engine::Camera::StaticType(),
                                         &engine::Physics2DRaycaster::StaticType(),
                                         &engine::EventSystem::StaticType(),
                                         &engine::SpriteRenderer::StaticType(),
                                         &engine::Canvas::StaticType(),
                                         &engine::CanvasScaler::StaticType(),
                                         &engine::GraphicRaycaster::StaticType(),
                                         &engine::Text::StaticType(),
                                         &engine::Image::StaticType()})
        (void)type;
    TempFolder data;
    engine::AppPaths::OverrideDataDir(data.Path());
    engine::AssetFiles::ResetToDefault();
    engine::AssetStore::Clear();
    engine::Screen::Reset();
    engine::Screen::SetSize(1024, 768);
    {
        engine::Application app;
        engine::SceneLoader loader(app);
        engine::InputSystem input(false);
        engine::MainThreadPump pump;
        app.AddSystem(input);
        app.AddSystem(pump);
        ASSERT_TRUE(loader.LoadScene("Top"));
        app.Frame();

        const engine::GameObject* title = engine::FindGameObject("Canvas/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->GetComponent<engine::Text>()->text.empty());
        SceneManager* scenes = SceneManager::Instance();
        ASSERT_NE(scenes, nullptr) << "the top menu brings the run's managers when it is the first scene";
        std::vector<std::string> requested;
        scenes->onLoadStart.listeners.AddListener([&](SceneManager::Level level) { requested.push_back(level.name); });

        // The button sits 140 reference pixels below the centre of a 1024 x 768 screen.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, {512.0f, 244.0f});
        app.Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, {512.0f, 244.0f});
        app.Frame();
        EXPECT_EQ(requested, (std::vector<std::string>{"Select"}));
        EXPECT_EQ(GameManager::Instance()->currentPageIndex, 1);
        app.RemoveSystem(pump);
        app.RemoveSystem(input);
    }
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::AssetStore::Clear();
    engine::AppPaths::OverrideDataDir("");
    engine::Log::SetEnabled(true);
}
