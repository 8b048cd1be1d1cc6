#include "app/AppRunner.h"
#include "core/SceneManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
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
        if (engine::Input::GetKeyDown(key))
            onClick.Invoke();
    }
};
ENGINE_DEFINE_TYPE(KeyButton)
void KeyButton::Describe(engine::TypeBuilder<KeyButton>& type)
{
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
    engine::Log::ResetErrorCount();
    {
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
