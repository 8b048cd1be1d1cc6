/*
 * Runs the scene layer from authored data: one test plays a scripted session through AppRunner,
 * the other instantiates the manager templates. In the first, a scripted key press reaches a
 * KeyButton in the fixture scene, whose bound handlers request the next level from the
 * SceneManager. Both tests use the global asset store and mounts, so they clear or reset them
 * around their work.
 */
#include "app/AppRunner.h"
#include "core/objects/DontDestroy.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/HandlerList.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

namespace
{

// Stands in for a button until the pointer events reach buttons: a key press runs its bound handlers.
class KeyButton : public engine::Behaviour
{
    ENGINE_TYPE(KeyButton, engine::Behaviour)
public:
    std::string key = "space";
    engine::HandlerList<> onClick;

protected:
    void Update() override
    {
        // Handlers run inside Update, so a level request made by one starts in the middle of a
        // frame.
        if (engine::Input::GetKeyDown(key))
            onClick.Invoke();
    }
};
ENGINE_DEFINE_TYPE(KeyButton)
void KeyButton::Describe(engine::TypeBuilder<KeyButton>& type)
{
    // These names are what a scene file uses to set the key and bind the handlers; renaming one
    // breaks the fixture that refers to it.
    type.Field("key", &KeyButton::key).Field("onClick", &KeyButton::onClick);
}

} // namespace

TEST(SceneScript, ButtonRequestLeadsToTheSecondLevelWithTheFirstAsPrevLevel)
{
    CommandLine line;
    line.headless = true;
    line.failOnError = true;
    line.assets = "tests/core/fixtures/script";
    line.script = "tests/core/fixtures/script/goal.json";
    // The error count is global and other tests log errors on purpose, so it is zeroed before a
    // run that has failOnError set.
    engine::Log::ResetErrorCount();
    {
        // The inner scope destroys the runner and its scenes before the asset store is cleared and
        // the mounts are reset.
        AppRunner runner(line);
        std::string error;
        ASSERT_TRUE(runner.Start(error)) << error;
        engine::SceneLoader scenes(runner.App());
        ASSERT_TRUE(scenes.LoadStartScene(""));
        EXPECT_EQ(runner.Run(), 0);
        SceneManager* manager = SceneManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->currentLevel(), (SceneManager::Level{"Goal", 1}));
        EXPECT_EQ(manager->prevLevel(), (SceneManager::Level{"Start", 0}));
        ASSERT_NE(manager->SceneInfo(), nullptr);
        EXPECT_NE(manager->GetSceneInfo("Select"), nullptr) << "the manager holds the authored catalogue";
    }
    engine::AssetStore::Clear();
    engine::AssetFiles::ResetToDefault();
}

TEST(SceneScript, ManagerTemplatesMakeKeptManagersWithTheCatalogue)
{
    engine::AssetFiles::ResetToDefault();
    engine::Application app;
    // The program links every class of the layer; this test links the one its templates need by name.
    ASSERT_EQ(DontDestroy::StaticType().name, "DontDestroy");
    for (const char* name : {"SceneManager", "AssetBundleSceneLoader", "ResourceLoader", "AnalyticsManager"})
    {
        const auto manager = engine::AssetStore::Load<engine::GameObject>(std::string("Templates/Managers/") + name);
        ASSERT_NE(manager, nullptr) << name;
        engine::Instantiate(*manager);
    }
    app.Frame();
    // A new scene replaces the one the managers were created in; those still reachable afterwards
    // were kept across the change.
    app.CreateScene("Next");
    app.Frame();
    SceneManager* scenes = SceneManager::Instance();
    ASSERT_NE(scenes, nullptr);
    ASSERT_NE(scenes->SceneInfo(), nullptr);
    EXPECT_NE(scenes->GetSceneInfo("Top"), nullptr);
    EXPECT_NE(AssetBundleSceneLoader::Instance(), nullptr) << "kept by its template";
    EXPECT_NE(ResourceLoader::Instance(), nullptr) << "kept by its template";
    engine::AssetStore::Clear();
}
