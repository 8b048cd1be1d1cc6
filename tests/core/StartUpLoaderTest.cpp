/*
 * Tests how StartUpLoader picks the scene to go to and how it goes there. The choice itself is a
 * static function and is tested with build lists written inline. The second test runs the
 * component in real applications over a fixture directory, once with a SceneLoader and once
 * without, and reads the outcome from the active scene's name and the captured log.
 */
#include "core/StartUpLoader.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(StartUpLoader, GoesToTheFirstPreferredSceneTheBuildListHoldsElseTheNextOne)
{
    // Order of preference, which outranks the order of the build list: in the first case Select
    // comes earlier in the list, yet Top is chosen.
    const std::vector<std::string> menus{"Top", "Select"};
    const struct
    {
        const char* list;
        int ownIndex;
        const char* expected;
    } cases[] = {
        {R"({"scenes": ["Boot", "Select", "Top", "Piano"]})", 0, "Top"},
        {R"({"scenes": ["Boot", "Demo", "Select"]})", 0, "Select"},
        {R"({"scenes": ["Boot", "Demo", "Piano"]})", 0, "Demo"},
        {R"({"scenes": ["Demo", "Boot", "Piano"]})", 1, "Piano"},
        {R"({"scenes": ["Boot"]})", 0, ""},
        {R"({"scenes": ["Select"]})", 0, ""}, // never itself
        {R"({"scenes": ["Demo", "Boot"]})", 1, ""},
    };
    // With no menu in the list the scene after ownIndex is taken, so index 1 of Demo, Boot, Piano
    // gives Piano. There is no wrapping round: from the last place the answer is an empty string.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        engine::SceneList list;
        std::string error;
        ASSERT_TRUE(list.Parse(c.list, error)) << error;
        EXPECT_EQ(StartUpLoader::ChooseNextScene(list, c.ownIndex, menus), c.expected);
    }
}

TEST(StartUpLoader, LoadsTheNextSceneItselfWithoutAManagerAndSaysWhenItCannotGoOn)
{
    // The mounted sources are shared by the whole process, so they are cleared before the fixtures
    // go in and put back to the default at the end.
    for (const auto& source : engine::AssetFiles::Sources())
        engine::AssetFiles::Unmount(*source);
    // Menu, Card, Other, Select, Bundled
    engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>("tests/core/fixtures/scenes"));
    engine::AssetStore::Clear();
    {
        engine::Application app;
        engine::SceneLoader loader(app);
        std::string error;
        ASSERT_TRUE(loader.ReloadBuildList(error)) << error;
        engine::CaptureLog log;
        ASSERT_TRUE(loader.LoadScene("Other"));
        // Select stands right after Other in the fixture list.
        engine::GameObject::Create("Boot").AddComponent<StartUpLoader>();
        app.RunFrames(4);
        EXPECT_EQ(app.ActiveScene().Name(), "Select");

        ASSERT_TRUE(loader.LoadScene("Bundled"));
        // Emptied before any frame runs, which leaves only the rule of the next scene. Bundled is
        // last in the list, so the component warns and stays where it is.
        engine::GameObject::Create("Boot").AddComponent<StartUpLoader>().nextScenes.clear();
        app.RunFrames(4);
        EXPECT_EQ(app.ActiveScene().Name(), "Bundled");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Boot: the build list has no scene after Bundled"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    {
        // This application has no SceneLoader, which is reported as an error, where the end of the
        // list was only a warning.
        engine::Application app;
        engine::CaptureLog log;
        app.CreateScene("Alone");
        engine::GameObject::Create("Boot").AddComponent<StartUpLoader>();
        app.RunFrames(3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Boot: no scene loader to go on from the first scene"));
        EXPECT_EQ(app.ActiveScene().Name(), "Alone");
    }
    engine::AssetFiles::ResetToDefault();
    engine::AssetStore::Clear();
}
