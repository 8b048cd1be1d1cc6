/*
 * Runs a SceneManager frame by frame against small fixture scenes and checks which level ends up
 * active, what callbacks see and how failures are handled. A request is accepted or refused at
 * once, and an accepted one then advances only as frames run. Levels with a bundle go through
 * AssetBundleSceneLoader, which reads on a worker thread, while the others come from the mounted
 * package. A failed load reports to its requester and then tries to reload the level it started
 * from. The fixture must mount its scenes before the scene loader is built and must make the
 * manager before a test requests anything.
 */
#include "core/scenes/SceneManager.h"

#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/SceneLoadLevel.h"
#include "core/scenes/SceneLoadSelectLevel.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoadOperation.h"
#include "engine/assets/SceneLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/BundlePacker.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using Level = SceneManager::Level;
using RequestResult = SceneManager::RequestResult;
using LoadResult = SceneManager::LoadResult;

namespace
{

// Simulated seconds per frame, independent of real time: a hold of 0.4 takes 8 frames.
constexpr float FRAME = 0.05f;

// The scene fixtures alone, mounted before the scene loader reads its build list.
struct FixtureScenes
{
    // The default sources are removed so that only the fixture folder can answer a load, and the
    // store is cleared so that assets cached by an earlier test are not served in its place.
    FixtureScenes()
    {
        engine::AssetFiles::ResetToDefault();
        for (const auto& source : engine::AssetFiles::Sources())
            engine::AssetFiles::Unmount(*source);
        engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>("tests/core/fixtures/scenes"));
        engine::AssetStore::Clear();
    }
    // Cached fixture assets are dropped too, or a later test could receive them after the default
    // sources are back.
    ~FixtureScenes()
    {
        engine::AssetStore::Clear();
        engine::AssetFiles::ResetToDefault();
        engine::AppPaths::OverrideDataDir("");
    }
};

engine::ApplicationSettings Frames()
{
    engine::ApplicationSettings settings;
    settings.frameTime = FRAME;
    return settings;
}

// Creates the missing parent folders and writes the bytes unchanged. The temporary stream closes
// at the end of its statement, so the file is complete when this returns.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class SceneManagerTest : public ::testing::Test
{
protected:
    // Menu is loaded before any manager exists, so by default a manager starts in level 0.
    void SetUp() override
    {
        engine::AppPaths::OverrideDataDir(data.Path());
        app.AddSystem(pump);
        ASSERT_TRUE(loader.LoadScene("Menu"));
    }
    // Members are destroyed in reverse order, so pump goes before app. It is taken out here, while
    // both are still alive.
    void TearDown() override { app.RemoveSystem(pump); }

    // Builds the bundle loader and the manager, gives the manager the fixture catalogue, and runs
    // one frame so that tests start with a manager that has already been through one.
    SceneManager& MakeManager(bool useAssetBundle = true)
    {
        engine::GameObject& bundles = engine::GameObject::Create("AssetBundleSceneLoader");
        bundles.AddComponent<AssetBundleSceneLoader>();
        // The bundle loader has to survive the scene change that it helps to carry out.
        engine::DontDestroyOnLoad(bundles);
        SceneManager& manager = engine::GameObject::Create("SceneManager").AddComponent<SceneManager>();
        manager.sceneInfoObj = engine::AssetStore::Load<SceneInfoObject>("Data/Catalogue");
        // An ASSERT cannot be used in a function that returns a value, so the null check below
        // guards the dereference after a failed expectation.
        EXPECT_NE(manager.sceneInfoObj, nullptr);
        if (manager.sceneInfoObj)
            manager.sceneInfoObj->useAssetBundle = useAssetBundle;
        app.Frame();
        return manager;
    }

    // Frames until the manager is idle; a bundle is read on a worker thread, so this may wait for it.
    int RunUntilIdle(const SceneManager& manager)
    {
        int frames = 0;
        // The limit turns a load that never ends into a failed expectation instead of a hang.
        // Frame time is simulated, so the short sleep gives the worker real time to finish its
        // read.
        for (; frames < 2000 && manager.isLoading(); ++frames)
        {
            app.Frame();
            if (manager.isLoading())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(manager.isLoading());
        return frames;
    }

    std::string Active() const { return app.ActiveScene().Name(); }

    // A bundle of the level "Bundled" whose scene holds "FromBundleMarker", where the catalogue expects it.
    void PackBundle()
    {
        // The package has a scene of the same level with a different marker, so the marker found
        // after a load tells which copy was used.
        WriteFile(sources / "Scenes/Bundled.json", R"({"objects": [{"name": "FromBundleMarker"}]})");
        const engine::BundleDefinition definition{"bundled-android-1.0.0", {"Scenes/Bundled.json"}, {}};
        std::string error;
        // The file name must match what SceneInfo derives for the level: lower-case name,
        // "-android-", version. It must also lie in AssetBundles below the redirected data folder.
        ASSERT_TRUE(
            engine::BundlePacker::Pack(definition, sources.Path(), data / "AssetBundles/bundled-android-1.0.0", error))
            << error;
    }

    TempFolder data;
    TempFolder sources;
    // Declared before app and loader, because the build list is read from whatever is mounted when
    // the scene loader is made.
    FixtureScenes fixtures;
    engine::Application app{Frames()};
    engine::SceneLoader loader{app};
    engine::MainThreadPump pump;
};

} // namespace

TEST_F(SceneManagerTest, SecondRequestInTheSameFrameIsRefused)
{
    SceneManager& manager = MakeManager();
    EXPECT_EQ(manager.LoadLevelAsync(nullptr), RequestResult::InvalidRequest);
    {
        engine::CaptureLog log;
        // An empty name together with index -1 leaves nothing to load; this is refused with an
        // error in the log and does not make the manager busy.
        EXPECT_EQ(manager.LoadLevelAsync("", -1, nullptr), RequestResult::InvalidRequest);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no level and no valid index"));
    }
    EXPECT_FALSE(manager.isLoading());
    EXPECT_EQ(manager.LoadLevelAsync("Card", nullptr), RequestResult::Success);
    EXPECT_EQ(manager.LoadLevelAsync("Other", nullptr), RequestResult::AlreadyLoading);
    // A null request is judged before the busy state: Card is still loading, yet the answer is
    // InvalidRequest and not AlreadyLoading.
    EXPECT_EQ(manager.LoadLevelAsync(nullptr), RequestResult::InvalidRequest);
    RunUntilIdle(manager);
    EXPECT_EQ(Active(), "Card");
    // The request gave only the name; the index 1 is filled in from the scene that became active.
    EXPECT_EQ(manager.currentLevel(), (Level{"Card", 1}));
    EXPECT_EQ(manager.LoadLevelAsync("Other", nullptr), RequestResult::Success);
}

TEST_F(SceneManagerTest, HeldActivationWaitsForTheDelayEvenWhenLoadedEarlier)
{
    SceneManager& manager = MakeManager();
    // The name takes precedence over the index: 0 belongs to Menu, yet Card is loaded.
    ASSERT_EQ(manager.LoadLevelAsync(SceneManager::LoadRequest{{"Card", 0}, nullptr, 0.4f}), RequestResult::Success);
    float elapsed = 0.0f;
    bool loadedEarly = false;
    // The limit of 2 simulated seconds, about 40 frames, ends the loop if the scene never
    // activates.
    while (Active() != "Card" && elapsed < 2.0f)
    {
        app.Frame();
        elapsed += FRAME;
        // The operation can report loaded while the old scene is still active; that gap is what
        // the hold creates. currentLoad is tested first because it may be null.
        if (Active() != "Card" && manager.currentLoad && manager.currentLoad->operation->IsLoaded())
            loadedEarly = true;
    }
    EXPECT_TRUE(loadedEarly) << "the scene was read long before the hold ended";
    // Elapsed time is a sum of floats, so the lower bound allows a small rounding error. The upper
    // bound leaves two frames for activation, giving a window of 0.4 to 0.5.
    EXPECT_GE(elapsed, 0.4f - 1e-4f);
    EXPECT_LE(elapsed, 0.4f + 2 * FRAME);
    RunUntilIdle(manager);
    EXPECT_EQ(manager.currentLevel().name, "Card");
}

TEST_F(SceneManagerTest, CallbackSeesTheOldLevelAndListenersTheNew)
{
    SceneManager& manager = MakeManager();
    std::vector<std::string> seen;
    manager.onLoadStart.listeners.AddListener([&](Level level) { seen.push_back("start " + level.name); });
    manager.onLoadComplete.listeners.AddListener(
        [&](Level level)
        {
            // The current level changes between the two notifications: onLoad still reads Menu,
            // while onLoadComplete already reads Card.
            seen.push_back("complete " + level.name + " in " + manager.currentLevel().name);
            // The manager is still busy inside its own notifications, so a follow-up load has to
            // be requested after it becomes idle.
            EXPECT_EQ(manager.LoadLevelAsync("Other", nullptr), RequestResult::AlreadyLoading);
        });
    const auto onLoad = [&](Level level, LoadResult result)
    {
        seen.push_back("onLoad " + level.name + " in " + manager.currentLevel().name +
                       (result == LoadResult::Success ? " ok" : " failed"));
        EXPECT_EQ(manager.LoadLevelAsync("Other", nullptr), RequestResult::AlreadyLoading);
    };
    ASSERT_EQ(manager.LoadLevelAsync("Card", onLoad), RequestResult::Success);
    // The previous level is already recorded when the request returns, before any frame has run.
    EXPECT_EQ(manager.prevLevel(), (Level{"Menu", 0}));
    RunUntilIdle(manager);
    EXPECT_EQ(seen, (std::vector<std::string>{"start Card", "onLoad Card in Menu ok", "complete Card in Card"}));
}

TEST_F(SceneManagerTest, LoadByIndexPassesALevelWithoutName)
{
    SceneManager& manager = MakeManager();
    std::vector<Level> called;
    std::vector<Level> completed;
    manager.onLoadComplete.listeners.AddListener([&](Level level) { completed.push_back(level); });
    ASSERT_EQ(manager.LoadLevelAsync(2, [&](Level level, LoadResult) { called.push_back(level); }),
              RequestResult::Success);
    RunUntilIdle(manager);
    EXPECT_EQ(Active(), "Other");
    // Callbacks and listeners receive the level exactly as requested, so the name stays empty.
    // Only currentLevel() is completed from the active scene, to Other with index 2.
    EXPECT_EQ(called, (std::vector<Level>{{"", 2}}));
    EXPECT_EQ(completed, (std::vector<Level>{{"", 2}}));
    EXPECT_EQ(manager.currentLevel(), (Level{"Other", 2}));
}

TEST_F(SceneManagerTest, ButtonsRequestTheirLevelsAndPrevLevelNamesTheLastOne)
{
    SceneManager& manager = MakeManager();
    engine::GameObject& buttons = engine::GameObject::Create("Buttons");
    // The buttons must outlive the first load, because toSelect is used after Card has replaced
    // Menu.
    engine::DontDestroyOnLoad(buttons);
    SceneLoadLevel& toCard = buttons.AddComponent<SceneLoadLevel>();
    toCard.tgtScene = "Card";
    SceneLoadSelectLevel& toSelect = buttons.AddComponent<SceneLoadSelectLevel>();
    toSelect.pageIndex = 3;
    int page = -1;
    // The target is static and the lambda refers to the local variable page, so it is cleared
    // again below before page goes out of scope.
    SceneLoadSelectLevel::SetPageIndexTarget([&](int index) { page = index; });

    toCard.SelectScene();
    RunUntilIdle(manager);
    toSelect.Load();
    // The page index is handed over inside Load() itself, before any frame runs and so before the
    // Select scene is active.
    EXPECT_EQ(page, 3);
    RunUntilIdle(manager);
    SceneLoadSelectLevel::SetPageIndexTarget(nullptr);

    EXPECT_EQ(Active(), "Select");
    EXPECT_EQ(manager.currentLevel(), (Level{"Select", 3}));
    EXPECT_EQ(manager.prevLevel(), (Level{"Card", 1}));
}

TEST_F(SceneManagerTest, BundleLevelLoadsFromItsBundleAfterTheHold)
{
    PackBundle();
    SceneManager& manager = MakeManager();
    engine::CaptureLog log;
    ASSERT_EQ(manager.LoadLevelAsync(SceneManager::LoadRequest{{"Bundled", 0}, nullptr, 0.4f}), RequestResult::Success);
    // The type of the load info shows which route was chosen; it can be checked as soon as the
    // request is accepted.
    EXPECT_NE(std::dynamic_pointer_cast<SceneManager::AssetBundleLoadInfo>(manager.currentLoad), nullptr);
    float elapsed = 0.0f;
    // Written out instead of using RunUntilIdle because the simulated time is needed at
    // activation. Only a lower bound is checked, since the worker's read takes a varying number of
    // frames.
    for (int i = 0; i < 2000 && manager.isLoading(); ++i)
    {
        app.Frame();
        elapsed += FRAME;
        if (Active() == "Bundled")
        {
            EXPECT_GE(elapsed, 0.4f - 1e-4f);
        }
        if (manager.isLoading())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(manager.isLoading());
    EXPECT_EQ(Active(), "Bundled");
    EXPECT_NE(app.ActiveScene().Find("FromBundleMarker"), nullptr);
    EXPECT_TRUE(
        log.Contains("Start loading AssetBundle from file://" + data.Path() + "/AssetBundles/bundled-android-1.0.0"));
    EXPECT_TRUE(log.Contains("Loaded AssetBundle bundled-android-1.0.0 : "));
    EXPECT_TRUE(log.Contains("Loaded Level Bundled : "));
    ASSERT_NE(AssetBundleSceneLoader::Instance(), nullptr);
    // The bundle stays loaded after its scene is active; UnloadAssetBundle is what releases it.
    EXPECT_NE(AssetBundleSceneLoader::Instance()->assetBundle, nullptr);

    // The next bundle load unloads this one first.
    AssetBundleSceneLoader::Instance()->UnloadAssetBundle();
    EXPECT_TRUE(log.Contains("Unload unused bundle"));
    EXPECT_EQ(AssetBundleSceneLoader::Instance()->assetBundle, nullptr);
}

TEST_F(SceneManagerTest, BundleLevelLoadsFromThePackageWhenBundlesAreSwitchedOff)
{
    PackBundle();
    // With bundles switched off in the catalogue, the packed bundle is ignored although it is
    // present, and the package's own copy of the scene is loaded.
    SceneManager& manager = MakeManager(false);
    ASSERT_EQ(manager.LoadLevelAsync("Bundled", nullptr), RequestResult::Success);
    EXPECT_EQ(std::dynamic_pointer_cast<SceneManager::AssetBundleLoadInfo>(manager.currentLoad), nullptr);
    RunUntilIdle(manager);
    EXPECT_NE(app.ActiveScene().Find("PackageMarker"), nullptr);
}

TEST_F(SceneManagerTest, BrokenBundleFailsAndTakesTheChildBackToAFreshCurrentLevel)
{
    WriteFile(data / "AssetBundles/broken-android-1.0.0", "not an archive");
    // Card replaces Menu before the manager is made, so the return after the failure must lead to
    // Card and not simply to the first level.
    ASSERT_TRUE(loader.LoadScene("Card"));
    SceneManager& manager = MakeManager();
    // The reference turns false once its object is destroyed. That tells a real reload of Card
    // from merely staying in it, as the active scene name is the same either way.
    engine::Ref<engine::GameObject> oldMarker(*app.ActiveScene().Find("CardMarker"));
    std::vector<std::string> seen;
    manager.onLoadStart.listeners.AddListener([&](Level level) { seen.push_back("start " + level.name); });
    manager.onLoadComplete.listeners.AddListener([&](Level level) { seen.push_back("complete " + level.name); });
    engine::CaptureLog log;
    ASSERT_EQ(manager.LoadLevelAsync(
                  "Broken", [&](Level level, LoadResult result)
                  { seen.push_back("onLoad " + level.name + (result == LoadResult::Failure ? " failed" : " ok")); }),
              RequestResult::Success);
    RunUntilIdle(manager);
    // The failed level gets no "complete". The return is announced to the listeners as a load of
    // its own, but the requester's callback is not called a second time.
    EXPECT_EQ(seen, (std::vector<std::string>{"start Broken", "onLoad Broken failed", "start Card", "complete Card"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneManager: cannot load the level \"Broken\""));
    EXPECT_EQ(Active(), "Card");
    EXPECT_FALSE(oldMarker) << "the level the child was in is loaded afresh";
    EXPECT_EQ(manager.currentLevel(), (Level{"Card", 1}));
    EXPECT_EQ(manager.LoadLevelAsync("Other", nullptr), RequestResult::Success);
    RunUntilIdle(manager);
    EXPECT_EQ(Active(), "Other");
}

TEST_F(SceneManagerTest, BundleLoadEndsWhenTheBundleLoaderGoesMidway)
{
    PackBundle();
    SceneManager& manager = MakeManager();
    engine::CaptureLog log;
    ASSERT_EQ(manager.LoadLevelAsync("Bundled", nullptr), RequestResult::Success);
    // The loader is removed after the request was accepted but before a frame runs, so the load
    // must notice its absence while under way and end instead of waiting for a bundle.
    engine::Destroy(AssetBundleSceneLoader::Instance()->GetGameObject());
    RunUntilIdle(manager);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the scene bundle loader is gone"));
    // This failure takes the usual way back, to the level the request came from.
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(SceneManagerTest, FailedReturnStaysInTheOldSceneAndStaysUsable)
{
    // This scene is created in code and has no file behind it, so the return to it after a failed
    // load must fail as well.
    app.CreateScene("Scratch");
    app.Frame();
    SceneManager& manager = MakeManager();
    ASSERT_EQ(manager.currentLevel().name, "Scratch");
    engine::CaptureLog log;
    int failures = 0;
    ASSERT_EQ(
        manager.LoadLevelAsync("Missing", [&](Level, LoadResult result) { failures += result == LoadResult::Failure; }),
        RequestResult::Success);
    RunUntilIdle(manager);
    // Counts failures passed to the requester: the failed return adds a second error to the log
    // but no second call.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneManager: cannot load the level \"Missing\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneManager: cannot load the level \"Scratch\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneManager: staying in the level \"Scratch\""));
    EXPECT_EQ(Active(), "Scratch");
    // After both failures the manager must be idle again, or this request would be answered with
    // AlreadyLoading.
    EXPECT_EQ(manager.LoadLevelAsync("Card", nullptr), RequestResult::Success);
    RunUntilIdle(manager);
    EXPECT_EQ(Active(), "Card");
}

TEST(SceneManagerNames, HyperNameRules)
{
    EXPECT_EQ(SceneManager::GetHyperSceneName("Onara"), "Onara_hyper");
    EXPECT_EQ(SceneManager::GetNormalSceneName("Onara_hyper"), "Onara");
    // Each "_hyper" is removed, not just the one at the end, whereas IsHyperScene looks at the
    // ending alone: "Onara_hyperX" is not a hyper scene.
    EXPECT_EQ(SceneManager::GetNormalSceneName("A_hyperB_hyper"), "AB");
    EXPECT_TRUE(SceneManager::IsHyperScene("Onara_hyper"));
    EXPECT_FALSE(SceneManager::IsHyperScene("Onara_hyperX"));
    EXPECT_FALSE(SceneManager::IsHyperScene("Onara"));
}
