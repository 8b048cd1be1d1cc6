/*
 * Checks how coroutine routines started on a component run, stop and end. The component has a
 * small coroutine for each kind of wait or ending, and all but Throws leave a trace in log or
 * ticks. A test starts some of them, advances the application frame by frame and compares the
 * trace. The application's Routines() counts those still alive, in total or by component and name.
 */
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

class Runner : public engine::Behaviour
{
    ENGINE_TYPE(Runner, engine::Behaviour)
public:
    std::vector<std::string> log;
    int ticks = 0;

    // tag is taken by value so the coroutine frame holds its own copy. The loop has no exit, so a
    // started Tick lives until something outside ends it, and ticks grows by one a frame for each
    // copy running.
    engine::Routine Tick(std::string tag)
    {
        log.push_back(tag + ":begin");
        for (;;)
        {
            co_await engine::NextFrame{};
            ++ticks;
        }
    }
    engine::Routine Wait(float seconds)
    {
        co_await engine::WaitSeconds(seconds);
        log.push_back("waited");
    }
    engine::Routine Part()
    {
        log.push_back("part:begin");
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        log.push_back("part:end");
    }
    engine::Routine Whole()
    {
        log.push_back("whole:begin");
        co_await Part();
        log.push_back("whole:end");
    }
    engine::Routine Immediate()
    {
        log.push_back("immediate");
        co_return;
    }
    engine::Routine Throws()
    {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
    engine::Routine Named()
    {
        log.push_back("named");
        co_await engine::NextFrame{};
    }
};
ENGINE_DEFINE_TYPE(Runner)
void Runner::Describe(engine::TypeBuilder<Runner>& type)
{
    // Gives the method the name by which StartRoutine("Named") finds it.
    type.Operation("Named", &Runner::Named);
}

struct RoutineFixture : ::testing::Test
{
    // Declared first because members are initialised in order: the application exists before the
    // object and its component are created.
    engine::Application app;
    engine::GameObject& object = engine::GameObject::Create("runner");
    Runner& runner = object.AddComponent<Runner>();
};

} // namespace

TEST_F(RoutineFixture, BodyRunsSynchronouslyUpToItsFirstWait)
{
    const engine::RoutineHandle h = runner.StartRoutine(runner.Tick("a"));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a:begin"}));
    EXPECT_TRUE(runner.IsRunning(h));
    EXPECT_EQ(runner.ticks, 0);
    app.Frame();
    EXPECT_EQ(runner.ticks, 1);

    // Immediate has no wait, so it is finished before StartRoutine returns and its handle is
    // already not running.
    const engine::RoutineHandle done = runner.StartRoutine(runner.Immediate());
    EXPECT_EQ(runner.log.back(), "immediate");
    EXPECT_FALSE(runner.IsRunning(done));
}

TEST_F(RoutineFixture, StopByNameStopsEveryRoutineOfThatName)
{
    runner.StartRoutine("tick", runner.Tick("1"));
    runner.StartRoutine("tick", runner.Tick("2"));
    runner.StartRoutine("other", runner.Tick("3"));
    app.Frame();
    EXPECT_EQ(runner.ticks, 3);
    EXPECT_EQ(app.Routines().Count(runner, "tick"), 2);
    // Three ticks so far, one from each routine. With both named tick gone, only the third adds
    // one: 3 + 1 = 4.
    runner.StopRoutine("tick");
    app.Frame();
    EXPECT_EQ(runner.ticks, 4);
    EXPECT_EQ(app.Routines().Count(runner, "tick"), 0);
}

TEST_F(RoutineFixture, DeactivationEndsRoutinesButDisablingDoesNot)
{
    runner.StartRoutine(runner.Tick("t"));
    runner.SetEnabled(false);
    app.Frame();
    EXPECT_EQ(runner.ticks, 1) << "a disabled component's routines go on";
    // Switching the object off and on again must not revive the routine, so ticks stays at 1.
    object.SetActive(false);
    object.SetActive(true);
    app.Frame();
    EXPECT_EQ(runner.ticks, 1);
    EXPECT_EQ(app.Routines().Count(), 0);
}

TEST_F(RoutineFixture, DestructionEndsRoutines)
{
    runner.StartRoutine(runner.Tick("t"));
    engine::Destroy(object);
    app.Frame();
    app.Frame();
    // Asked of the application, since runner refers to a component of the destroyed object.
    EXPECT_EQ(app.Routines().Count(), 0);
}

TEST_F(RoutineFixture, WaitSecondsCountsGameTime)
{
    runner.StartRoutine(runner.Wait(0.5f));
    // The frame step must keep 29 frames below half a second and let 31 reach it; 1/60 s does,
    // with 0.483 and 0.517.
    app.RunFrames(29);
    EXPECT_TRUE(runner.log.empty());
    app.RunFrames(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"waited"}));
}

TEST_F(RoutineFixture, AwaitingARoutineRunsItAsAPart)
{
    runner.StartRoutine("whole", runner.Whole());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"whole:begin", "part:begin"}));
    // The first frame passes Part's first wait, the second its last, and Whole resumes within that
    // same frame.
    app.Frame();
    app.Frame();
    EXPECT_EQ(runner.log.back(), "whole:end");
    EXPECT_EQ(app.Routines().Count(), 0);

    runner.log.clear();
    runner.StartRoutine("whole", runner.Whole());
    runner.StopRoutine("whole");
    app.Frame();
    app.Frame();
    app.Frame();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"whole:begin", "part:begin"}))
        << "stopping the whole stops its part";
}

TEST_F(RoutineFixture, WaitingForAStartedRoutineAndAConditionAndFrameEnd)
{
    bool flag = false;
    const engine::RoutineHandle first = runner.StartRoutine(runner.Wait(0.1f));
    std::vector<std::string> seen;
    // Kept in a named variable because a lambda coroutine reaches its captures through the closure
    // object, which must still exist whenever the body resumes.
    auto waiter = [&]() -> engine::Routine
    {
        co_await first;
        seen.push_back("after-first");
        co_await engine::WaitUntil([&] { return flag; });
        seen.push_back("flag");
    };
    runner.StartRoutine(waiter());
    app.RunFrames(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"after-first"}));
    flag = true;
    app.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"after-first", "flag"}));
}

TEST_F(RoutineFixture, AnExceptionEndsOnlyThatRoutineWithAnError)
{
    engine::CaptureLog log;
    runner.StartRoutine(runner.Throws());
    runner.StartRoutine(runner.Tick("t"));
    app.Frame();
    app.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(runner.ticks, 2);
}

TEST_F(RoutineFixture, StartByNameUsesTheClassTable)
{
    engine::CaptureLog log;
    runner.StartRoutine("Named");
    EXPECT_EQ(runner.log, (std::vector<std::string>{"named"}));
    EXPECT_FALSE(runner.StartRoutine("Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no routine Missing"));
}

TEST_F(RoutineFixture, RoutineOnAnInactiveObjectDoesNotStart)
{
    engine::CaptureLog log;
    object.SetActive(false);
    // Tick is called before StartRoutine can refuse, so the empty log also shows that calling a
    // routine runs none of its body.
    EXPECT_FALSE(runner.StartRoutine(runner.Tick("x")));
    EXPECT_TRUE(runner.log.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inactive"));
}
