/*
 * Changes scenes through a SceneLoader tied to an Application, by name, by index and
 * asynchronously, and checks which scene ends up active. Direct loads have swapped the scene by
 * the time they return; asynchronous ones move on during app.Frame() and report through their
 * SceneLoadOperation. The static list in Probe::Events() shows the order in which old objects go
 * and new ones wake. The fixtures are declared first in each test, so they are destroyed last,
 * after the loader and the application.
 */
#include "engine/assets/SceneLoader.h"

#include "Probe.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace
{

// Frames of 0.1 s turn waiting times into frame counts: 0.4 s is four frames.
ApplicationSettings TenthOfASecond()
{
    ApplicationSettings settings;
    settings.frameTime = 0.1f;
    return settings;
}

// The operation is taken by value so that the coroutine holds its own share of it while suspended.
Routine AllowAfter(std::shared_ptr<SceneLoadOperation> op, float seconds)
{
    co_await WaitSeconds(seconds);
    op->allowSceneActivation = true;
}

// The string is written after the wait, so it has to outlive the routine's last step.
Routine NoteWhenDone(std::shared_ptr<SceneLoadOperation> op, std::string* sceneSeen)
{
    co_await WaitFor(op);
    *sceneSeen = Application::Current().ActiveScene().Name();
}

} // namespace

TEST(SceneLoader, BuildListGivesNamesIndicesAndDirectLoads)
{
    FixtureAssets assets;
    Application app;
    SceneLoader loader(app);
    EXPECT_EQ(loader.BuildList().Count(), 4);
    EXPECT_EQ(loader.BuildList().IndexOf("Second"), 1);
    ASSERT_TRUE(loader.LoadStartScene(""));
    EXPECT_EQ(loader.ActiveSceneName(), "First");
    EXPECT_EQ(loader.ActiveSceneIndex(), 0);
    ASSERT_TRUE(loader.LoadScene(1));
    EXPECT_EQ(loader.ActiveSceneName(), "Second");
    // awakeIndex starts at -2, which differs from the -1 of a scene outside the build list.
    // Reading 1 shows the loader already reported the new scene when Awake ran.
    Probe& marker = *app.ActiveScene().Find("Marker")->GetComponent<Probe>();
    EXPECT_EQ(marker.awakeScene, "Second");
    EXPECT_EQ(marker.awakeIndex, 1);
    // The old scene is torn down before the new one wakes.
    EXPECT_EQ(Probe::Events(), (std::vector<std::string>{"first:Awake", "first:OnDestroy", "second:Awake"}));

    // A scene file that a mounted source brings loads by name without a build index.
    ASSERT_TRUE(loader.LoadScene("Extra"));
    EXPECT_EQ(loader.ActiveSceneName(), "Extra");
    EXPECT_EQ(loader.ActiveSceneIndex(), -1);

    // Capturing starts after the good loads. The three failures are an unknown name, an index
    // beyond the four entries and a path that climbs out; none of them may disturb the active
    // scene.
    CaptureLog log;
    EXPECT_FALSE(loader.LoadScene("Nope"));
    EXPECT_FALSE(loader.LoadScene(7));
    EXPECT_FALSE(loader.LoadScene("../Scenes/First"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(loader.ActiveSceneName(), "Extra");
}

TEST(SceneLoader, HeldActivationWaitsUntilAllowedThenReplacesTheScene)
{
    FixtureAssets assets;
    Application app(TenthOfASecond());
    SceneLoader loader(app);
    ASSERT_TRUE(loader.LoadScene("First"));
    GameObject& keeper = app.ActiveScene().CreateObject("Keeper");
    Probe& keeperProbe = keeper.AddComponent<Probe>();
    keeperProbe.label = "keeper";
    // Both routines below run on the keeper, so it has to survive the change from First to Second
    // for the second one to report.
    DontDestroyOnLoad(keeper);
    app.Frame();
    // Drops the events of the setup, so the list checked later holds only what the swap caused.
    Probe::Events().clear();

    const std::shared_ptr<SceneLoadOperation> op = loader.LoadSceneAsync("Second");
    // Has to be set before the next frame, since a load that is not held can finish within a
    // single frame.
    op->allowSceneActivation = false;
    const double askedAt = Time::time();
    keeperProbe.StartRoutine(AllowAfter(op, 0.4f));
    std::string seenWhenDone;
    keeperProbe.StartRoutine(NoteWhenDone(op, &seenWhenDone));

    // The limit of 20 frames, 2 s of game time, keeps an operation that never finishes from
    // hanging the test.
    int frames = 0;
    while (!op->IsDone() && frames < 20)
    {
        app.Frame();
        ++frames;
        if (op->IsDone())
            break;
        EXPECT_EQ(loader.ActiveSceneName(), "First");
        EXPECT_TRUE(op->IsLoaded()); // read in the first frame, held since
        EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->HasError());
    // The lower bound proves the hold was respected, the upper one that activation follows within
    // a frame. The 1e-6 absorbs rounding from adding up steps of 0.1.
    EXPECT_GE(Time::time() - askedAt, 0.4 - 1e-6);
    EXPECT_LE(Time::time() - askedAt, 0.5 + 1e-6); // the frame after the allowance
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(loader.ActiveSceneName(), "Second");
    EXPECT_EQ(loader.ActiveSceneIndex(), 1);
    EXPECT_TRUE(app.ActiveScene().Find("Marker")->GetComponent<Probe>()->HasStarted());        // started that frame
    // No keeper:OnDestroy appears, so the kept object came through the swap.
    EXPECT_EQ(Probe::Events(), (std::vector<std::string>{"first:OnDestroy", "second:Awake"})); // the inactive one waits
    // NoteWhenDone gets one more frame to resume after the operation is done.
    app.Frame();
    EXPECT_EQ(seenWhenDone, "Second");
    EXPECT_FALSE(keeperProbe.IsDestroying());
}

TEST(SceneLoader, FailedLoadsEndWithTheirErrorAndKeepTheScene)
{
    FixtureAssets assets;
    Application app;
    SceneLoader loader(app);
    ASSERT_TRUE(loader.LoadScene("First"));
    CaptureLog log;
    // A name or index that cannot be found fails at once: the operation comes back already done,
    // without a frame.
    const auto missing = loader.LoadSceneAsync("Nope");
    const auto outOfRange = loader.LoadSceneAsync(42);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_NE(missing->Error().find("no scene named Nope"), std::string::npos);
    EXPECT_TRUE(outOfRange->IsDone() && outOfRange->HasError());

    // Broken is a known name, so its bad content shows only once a frame reads the file. That same
    // frame goes on to the queued Second, so one failure does not block the queue.
    const auto broken = loader.LoadSceneAsync("Broken");
    const auto after = loader.LoadSceneAsync("Second"); // queued behind the broken one
    EXPECT_FALSE(broken->IsDone());
    app.Frame();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_NE(broken->Error().find("Scenes/Broken.json: not valid JSON"), std::string::npos) << broken->Error();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load scene Broken"));
    EXPECT_TRUE(after->IsDone());
    EXPECT_FALSE(after->HasError());
    EXPECT_EQ(loader.ActiveSceneName(), "Second");
}
