/*
 * Drives a game manager through hand-stepped frames of a test application and checks what it
 * creates, sets and reports. Objects are made first, and frames are then run one by one, because
 * some effects come at creation and others in the first frame. Later scenes bring duplicate
 * managers, which must leave without disturbing the first. A second fixture loads real scene
 * fixtures and compares the recorded analytics events with the expected text. The engine services
 * used here are static, so the fixtures put them back after a test. Two further tests cover the
 * music starter and the orientation helper.
 */
#include "core/scenes/GameManager.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "core/audio/PlayBGM.h"
#include "core/cloud/AWSManager.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/dialogs/ReviewManager.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneLoadSelectLevel.h"
#include "core/scenes/SceneManager.h"
#include "core/screen/OrientationManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "tests/core/RecordAnalytics.h"
#include "tests/support/AnalyticsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

using Pack = SceneInfo::ContentPackType;

namespace
{

// Shared state for the game manager tests. The application and audio system are members, so they
// are still alive while TearDown runs and are destroyed after it.
class GameManagerTest : public ::testing::Test
{
protected:
    // Clears static state before a test creates any object, so that managers made later find the
    // default asset sources, the fake device and the recording analytics client.
    void SetUp() override
    {
        engine::AudioMixer::Shared().Reset();
        engine::AssetFiles::ResetToDefault();
        engine::AssetStore::Clear();
        RecordAnalytics(sink);
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        // The counter captures this fixture, so it must be taken out again before the fixture
        // dies.
        GameManager::SetLaunchCounter([this] { ++launches; });
    }
    // Undoes the static hooks. A launch counter left installed would write to a destroyed fixture
    // when a later test starts a game manager.
    void TearDown() override
    {
        GameManager::SetLaunchCounter(nullptr);
        SceneLoadSelectLevel::SetPageIndexTarget(nullptr);
        AnalyticsManager::SetClientFactory(nullptr);
        engine::DeviceServices::Install(nullptr);
        // A game manager's first frame turns logging off for the whole program, so it is turned on
        // again for the tests that follow.
        engine::Log::SetEnabled(true);
        engine::AssetStore::Clear();
        engine::AssetFiles::ResetToDefault();
    }

    // Each call makes a new copy of the same template. Calling it twice in one test is how a scene
    // with a second game manager is imitated.
    engine::GameObject& MakeFromTemplate()
    {
        std::string error;
        const auto prefab = engine::LoadAsset<engine::GameObject>("Templates/Managers/GameManager", error);
        EXPECT_NE(prefab, nullptr) << error;
        return engine::Instantiate(*prefab);
    }

    // Gives the recorded events as text in the order the sink holds them. The sink pointer must
    // have been filled in by then, so call this once an analytics manager has its client.
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> out;
        for (const auto& event : sink->Events())
            out.push_back(AnalyticsText(event));
        return out;
    }

    // Declared before the audio system, which is built from it; the reverse order of destruction
    // then lets the audio system go first.
    engine::Application app;
    engine::AudioSystem audio{app};
    engine::RecordingAnalyticsSink* sink = nullptr;
    int launches = 0;
};

// Counts the components of one type that the engine finds at this moment, so it can show both a
// missing singleton and a leftover duplicate.
template <typename T>
std::size_t Count()
{
    return engine::FindObjectsOfType<T>().size();
}

} // namespace

TEST_F(GameManagerTest, StartUpMakesTheManagersOnceAndSetsThePacing)
{
    app.SetTargetFrameRate(30);
    // Starts at 1 so that the 0 expected after the first frame must come from the game manager and
    // not from the setting it began with.
    app.SetVSyncCount(1);
    GameManager* manager = MakeFromTemplate().GetComponent<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->currentPageIndex, -1);
    // Made when the game manager is, before its first frame.
    EXPECT_EQ(Count<SceneManager>(), 1u);
    EXPECT_EQ(Count<AssetBundleSceneLoader>(), 1u);
    EXPECT_EQ(Count<ResourceLoader>(), 1u);
    EXPECT_EQ(Count<AudioManager>(), 1u);
    EXPECT_EQ(Count<AnalyticsManager>(), 1u);
    EXPECT_EQ(Count<LocalizeSystem>(), 1u);
    EXPECT_EQ(Count<ReviewDialog>(), 1u);
    EXPECT_EQ(Count<AWSHelper::AWSManager>(), 1u) << "the bundle loader's downloads need it";
    // No frame has run yet: the managers exist, but the launch count and the log switch belong to
    // the first frame.
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(engine::Log::Enabled());

    app.Frame();
    EXPECT_EQ(app.Settings().targetFrameRate, GameManager::TARGET_FRAME_RATE);
    EXPECT_EQ(app.Settings().vSyncCount, 0);
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_EQ(launches, 1);
    ASSERT_NE(SceneManager::Instance(), nullptr);
    // One listener for finished loads. The same check after the duplicate has gone shows that it
    // left no second listener behind, which would handle a load twice.
    EXPECT_EQ(SceneManager::Instance()->onLoadComplete.Count(), 1u);

    // A later scene with its own game manager: the duplicate leaves, and so do the singletons it made.
    manager->currentPageIndex = 3;
    app.CreateScene("Next");
    // The handle turns false once the object is destroyed, whereas a plain reference could not be
    // tested after that.
    engine::Ref<engine::GameObject> duplicate(MakeFromTemplate());
    app.Frame();
    app.Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->currentPageIndex, 3);
    EXPECT_EQ(Count<GameManager>(), 1u);
    EXPECT_EQ(Count<SceneManager>(), 1u);
    EXPECT_EQ(Count<AssetBundleSceneLoader>(), 1u);
    EXPECT_EQ(Count<ResourceLoader>(), 1u);
    EXPECT_EQ(Count<AudioManager>(), 1u);
    EXPECT_EQ(Count<AnalyticsManager>(), 1u);
    EXPECT_EQ(Count<ReviewDialog>(), 1u);
    EXPECT_EQ(Count<AWSHelper::AWSManager>(), 1u);
    EXPECT_EQ(launches, 1) << "a duplicate counts no launch";
    EXPECT_EQ(SceneManager::Instance()->onLoadComplete.Count(), 1u);
}

// Looks for slow leaks: a root object left in the kept scene by each visit would go unnoticed
// after one scene but lengthen the list after a hundred.
TEST_F(GameManagerTest, KeptObjectsAfterAHundredScenesWithAGameManagerAreThoseAfterOne)
{
    // Sorted because only the set of names matters, not the order of the roots. Repeated names
    // stay in the list, so a second root with the same name still makes it differ.
    const auto keptNames = [this]
    {
        std::vector<std::string> names;
        for (const auto& root : app.KeptScene().Roots())
            names.push_back(root->Name());
        std::sort(names.begin(), names.end());
        return names;
    };
    MakeFromTemplate();
    app.Frame();
    // The analytics manager stays only once its client has answered, which it does on its own thread.
    const auto analyticsKept = [&keptNames]
    {
        const auto names = keptNames();
        return std::find(names.begin(), names.end(), "AnalyticsManager(Clone)") != names.end();
    };
    // Waits at most 500 times 10 ms, about five seconds. The sleep gives the client's thread time
    // to answer, and the frame lets the main thread act on it.
    for (int i = 0; i < 500 && !analyticsKept(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app.Frame();
    }
    ASSERT_TRUE(analyticsKept());
    const auto visit = [&](int i)
    {
        app.CreateScene("Scene " + std::to_string(i));
        MakeFromTemplate();
        app.Frame();
        app.Frame();
    };
    visit(0);
    // The reference is taken after one extra scene, so anything settled by the first duplicate is
    // already part of it. The other 99 visits must add and remove nothing.
    const auto afterOne = keptNames();
    for (int i = 1; i < 100; ++i)
        visit(i);
    EXPECT_EQ(keptNames(), afterOne);
    EXPECT_EQ(Count<LocalizeSystem>(), 1u);
}

// The valid entry stands between two nulls, so the test fails if a null stops the loop as well as
// if it crashes it.
TEST_F(GameManagerTest, UnsetTemplateEntriesAreSkipped)
{
    engine::GameObject& object = engine::GameObject::Create("GameManager");
    // Kept inactive while the list is filled, because the targets are made on activation; the
    // count is checked before any frame has run.
    object.SetActive(false);
    GameManager& manager = object.AddComponent<GameManager>();
    std::string error;
    manager.instantiateTargets = {
        nullptr, engine::LoadAsset<engine::GameObject>("Templates/Managers/SceneManager", error), nullptr};
    object.SetActive(true);
    EXPECT_EQ(Count<SceneManager>(), 1u);
    engine::CaptureLog log;
    app.Frame();
    EXPECT_EQ(app.Settings().targetFrameRate, GameManager::TARGET_FRAME_RATE);
}

// The manager gets no templates here, so nothing creates a scene manager. The error must be
// logged, yet the launch is still counted, so start-up goes on past the missing object.
TEST_F(GameManagerTest, StartsWithoutASceneManagerAndSaysSo)
{
    engine::CaptureLog log;
    engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    app.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no scene manager"));
    EXPECT_EQ(launches, 1);
}

// No reference from the button to the manager is set and no frame is run: the page must arrive
// through what the manager set up when it was added.
TEST_F(GameManagerTest, SelectButtonsHandTheirPageToTheGameManager)
{
    GameManager& manager = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    SceneLoadSelectLevel& button = engine::GameObject::Create("Button").AddComponent<SceneLoadSelectLevel>();
    button.pageIndex = 4;
    button.Load();
    EXPECT_EQ(manager.currentPageIndex, 4);
}

namespace
{

// One load with its expected events. The whole list is compared, so an additional event or a
// different order fails too.
struct LoadCase
{
    std::string level;
    Pack pack; // NotContent here: the level has no catalogue entry
    std::vector<std::string> sent;
};

// Builds the managers by hand instead of from the template, to keep pointers to them and to load
// small fixture scenes.
class GameManagerLoadTest : public GameManagerTest, public ::testing::WithParamInterface<LoadCase>
{
protected:
    void SetUp() override
    {
        GameManagerTest::SetUp();
        // Takes away the default sources so that scenes come from the fixture directory alone. The
        // base TearDown restores the defaults.
        for (const auto& source : engine::AssetFiles::Sources())
            engine::AssetFiles::Unmount(*source);
        engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>("tests/core/fixtures/scenes"));
        app.AddSystem(pump);
        ASSERT_TRUE(loader.LoadScene("Menu"));
        // The scene manager is made before the game manager has its first frame, since a start
        // without one logs an error and a finished load would have no listener.
        scenes = &engine::GameObject::Create("SceneManager").AddComponent<SceneManager>();
        scenes->sceneInfoObj = std::make_shared<SceneInfoObject>();
        analytics = &engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        sounds = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        app.Frame();
        // The client works on its own thread, so it is flushed between two frames; the second lets
        // the main thread take up the result before a test begins its load.
        analytics->Client()->Flush();
        app.Frame();
    }
    void TearDown() override
    {
        // The application belongs to the base class and outlives this class's members, so the pump
        // must be unregistered before it is destroyed.
        app.RemoveSystem(pump);
        GameManagerTest::TearDown();
    }

    // Requests a level and runs up to 100 frames until loading ends, then flushes the client so
    // that the sink can be read. A failed ASSERT leaves this helper only; the calling test goes
    // on.
    void Load(const std::string& level)
    {
        ASSERT_EQ(scenes->LoadLevelAsync(level, nullptr), SceneManager::RequestResult::Success);
        for (int i = 0; i < 100 && scenes->isLoading(); ++i)
            app.Frame();
        ASSERT_FALSE(scenes->isLoading());
        ASSERT_EQ(app.ActiveScene().Name(), level);
        analytics->Client()->Flush();
    }

    bool AnySoundPlays() const
    {
        for (const auto& channel : sounds->seChannels)
            if (channel->IsPlaying())
                return true;
        return false;
    }

    engine::SceneLoader loader{app};
    engine::MainThreadPump pump;
    SceneManager* scenes = nullptr;
    AnalyticsManager* analytics = nullptr;
    AudioManager* sounds = nullptr;
};

} // namespace

TEST_P(GameManagerLoadTest, ACompletedLoadReportsTheScreenAndTheCardAndSilencesTheSounds)
{
    const LoadCase& c = GetParam();
    scenes->sceneInfoObj->sceneInfoList.push_back(SceneInfo{"Scenes/Select.json", Pack::NotContent});
    // A card without a pack is left out of the catalogue, while Select is listed as no content.
    // Both ways must give a screen view and no content event.
    if (c.pack != Pack::NotContent)
        scenes->sceneInfoObj->sceneInfoList.push_back(SceneInfo{"Scenes/Card.json", c.pack});
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "long";
    clip->sampleRate = 8000;
    // 8,000 samples a second for 10 seconds makes 80,000 samples, long enough that the later
    // silence should come from the load and not from the clip ending.
    clip->samples.assign(8000 * 10, 0.5f);
    sounds->PlayManageSE(clip);
    // Without this check the silence after the load would prove nothing.
    ASSERT_TRUE(AnySoundPlays());

    Load(c.level);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_FALSE(AnySoundPlays());
}

// Pack_0 and Pack_Omake are reported as Free, the other listed packs as Pay. The item id is the
// level name Card, not the catalogue path Scenes/Card.json.
INSTANTIATE_TEST_SUITE_P(
    ByPack, GameManagerLoadTest,
    ::testing::Values(
        LoadCase{"Select", Pack::NotContent, {"screen_view(screen_name='Select')"}},
        LoadCase{"Card", Pack::NotContent, {"screen_view(screen_name='Card')"}},
        LoadCase{"Card",
                 Pack::Pack_0,
                 {"screen_view(screen_name='Card')", "select_content(content_type='Free',item_id='Card')"}},
        LoadCase{"Card",
                 Pack::Pack_Omake,
                 {"screen_view(screen_name='Card')", "select_content(content_type='Free',item_id='Card')"}},
        LoadCase{"Card",
                 Pack::Pack_1,
                 {"screen_view(screen_name='Card')", "select_content(content_type='Pay',item_id='Card')"}},
        LoadCase{"Card",
                 Pack::Pack_5,
                 {"screen_view(screen_name='Card')", "select_content(content_type='Pay',item_id='Card')"}},
        LoadCase{"Card",
                 Pack::Pack_Subsc,
                 {"screen_view(screen_name='Card')", "select_content(content_type='Pay',item_id='Card')"}},
        LoadCase{"Card",
                 Pack::Pack_SubscHyper,
                 {"screen_view(screen_name='Card')", "select_content(content_type='Pay',item_id='Card')"}}));

// In each round just one of the two clip names is the real one, so choosing the wrong field gives
// a different name on the channel. For Pack_SubscHyper it is bgmHyper, for Pack_Subsc it is bgm.
TEST_F(GameManagerTest, MusicStarterPicksTheHyperClipOnlyForAHyperEdition)
{
    for (const Pack pack : {Pack::Pack_SubscHyper, Pack::Pack_Subsc})
    {
        app.CreateScene("Card");
        SceneManager& scenes = engine::GameObject::Create("SceneManager").AddComponent<SceneManager>();
        scenes.sceneInfoObj = std::make_shared<SceneInfoObject>();
        scenes.sceneInfoObj->sceneInfoList.push_back(SceneInfo{"Scenes/Card.json", pack});
        AudioManager& sounds = engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        PlayBGM& music = engine::GameObject::Create("Music").AddComponent<PlayBGM>();
        const bool hyper = pack == Pack::Pack_SubscHyper;
        music.bgm = hyper ? "not_this_one" : "BGM_top";
        music.bgmHyper = hyper ? "BGM_top" : "not_this_one";
        app.Frame();
        EXPECT_EQ(sounds.bgmChannels[0]->ClipName(), "BGM_top") << (hyper ? "hyper" : "normal");
        // Both singletons are removed and a frame is run, so the next round starts with its own
        // managers and catalogue.
        engine::Destroy(scenes.GetGameObject());
        engine::Destroy(sounds.GetGameObject());
        app.Frame();
    }
}

// Works on static screen state without a fixture, hence the resets at both ends. Fixing a 1024 by
// 768 screen must request the side it is on now; releasing it must return to automatic rotation.
TEST(OrientationManager, FixesOnlyALandscapeSide)
{
    engine::Screen::Reset();
    engine::Screen::SetSize(1024, 768);
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    OrientationManager::FixOrientation(true);
    EXPECT_EQ(engine::Screen::RequestedOrientation(), engine::Screen::Orientation());
    EXPECT_NE(engine::Screen::RequestedOrientation(), engine::ScreenOrientation::AutoRotation);
    OrientationManager::FixOrientation(false);
    EXPECT_EQ(engine::Screen::RequestedOrientation(), engine::ScreenOrientation::AutoRotation);
    engine::Screen::Reset();
}
