/*
 * Checks the Idle, Delay and Easing states of a move that advances in physics steps. StepHarness
 * makes one frame equal one step, so the tests can count frames to find the exact step of a
 * change. Both the delay and the progress a must be passed, not just reached, which costs one step
 * more than the plain division suggests.
 */
#include "touch/easer/EaserMoveOnUpdate.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/touch/EaserTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using State = EaserMoveOnUpdate::EaserMoveState;

// One physics step per frame, both a sixteenth of a second, so a reaches exactly 1 at a step.
struct StepHarness
{
    engine::Application app{TweenSettings()};
    engine::GameObject* object = nullptr;
    EaserMoveOnUpdate* move = nullptr;

    StepHarness()
    {
        // Without this, a frame could hold a different number of physics steps and the counts in
        // the tests would be wrong.
        engine::Time::SetPhysicsStep(TEST_FRAME);
        object = &engine::GameObject::Create("slider");
        move = &object->AddComponent<EaserMoveOnUpdate>();
        move->_ease = EaserEase::Flat;
        app.Frame();
    }
    glm::vec3 Position() const { return object->GetTransform().Position(); }
};

} // namespace

TEST(EaserMoveOnUpdate, WaitsTheDelayThenEasesAndEndsAfterTheStepThatReachesOne)
{
    engine::CaptureLog log;
    StepHarness h;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "change state:Idle"));
    std::vector<State> statesAtEnd;
    h.move->_delay = 0.25f;
    // The callback records the state it sees, which fixes its order relative to the return to
    // Idle.
    h.move->EaseMove(glm::vec3(4, 0, 0), [&] { statesAtEnd.push_back(h.move->CurState()); });
    EXPECT_EQ(h.move->CurState(), State::Delay);
    EXPECT_TRUE(log.Contains("change state:Delay"));
    h.app.RunFrames(2);
    // Moved during the delay, to show that the start is taken when the delay ends and not when
    // EaseMove is called.
    h.object->GetTransform().SetPosition({0, 2, 0});
    // The fifth step passes the delay: it takes the start but does not move.
    h.app.RunFrames(3);
    EXPECT_EQ(h.move->CurState(), State::Easing);
    ExpectNear(h.move->_prevPos, {0, 2, 0});
    ExpectNear(h.Position(), {0, 2, 0});
    h.app.Frame();
    // One sixteenth of the way from (0, 2) to (4, 0).
    ExpectNear(h.Position(), {0.25f, 1.875f, 0});
    h.app.RunFrames(15);
    ExpectNear(h.Position(), {4, 0, 0});
    EXPECT_EQ(h.move->CurState(), State::Easing); // a is exactly 1: applied, not yet ended
    EXPECT_TRUE(statesAtEnd.empty());
    h.app.Frame();
    EXPECT_EQ(h.move->CurState(), State::Idle);
    ASSERT_EQ(statesAtEnd.size(), 1u);
    EXPECT_EQ(statesAtEnd[0], State::Easing); // the callback runs before the return to Idle
    ExpectNear(h.Position(), {4, 0, 0});
}

TEST(EaserMoveOnUpdate, AMoveStartedFromTheEndCallbackEndsAtOnceOnItsTarget)
{
    StepHarness h;
    bool chained = false;
    h.move->EaseMove(glm::vec3(1, 0, 0), 0.25f,
                     [&]
                     {
                         chained = true;
                         // Called while the first move is still finishing, so the return to Idle
                         // that follows applies to this move too.
                         h.move->EaseMove(glm::vec3(1, 3, 0), nullptr);
                     });
    h.app.RunFrames(5);
    EXPECT_TRUE(chained);
    EXPECT_EQ(h.move->CurState(), State::Idle);
    ExpectNear(h.Position(), {1, 3, 0});
    h.app.RunFrames(3);
    ExpectNear(h.Position(), {1, 3, 0});
}

TEST(EaserMoveOnUpdate, StopDuringTheDelayLeavesItInPlaceWithoutTheCallback)
{
    StepHarness h;
    int ends = 0;
    h.move->_delay = 0.5f;
    h.move->EaseMove(glm::vec3(5, 5, 0), [&] { ++ends; });
    h.app.RunFrames(3);
    h.move->StopEase();
    // Long enough for the eight steps of delay and a full move, had the stop not worked.
    h.app.RunFrames(30);
    EXPECT_EQ(h.move->CurState(), State::Idle);
    EXPECT_EQ(ends, 0);
    ExpectNear(h.Position(), {0, 0, 0});
}

TEST(EaserMoveOnUpdate, LoopRunsAgainThroughTheDelayAndStaysOnAnUnchangedTarget)
{
    StepHarness h;
    int ends = 0;
    h.move->_loop = true;
    h.move->_delay = 0.125f;
    h.move->EaseMove(glm::vec3(2, 0, 0), 0.25f, [&] { ++ends; });
    h.app.RunFrames(3 + 5); // the delay ends at its third step; a passes 1 at the fifth after
    EXPECT_EQ(h.move->CurState(), State::Delay);
    ExpectNear(h.Position(), {2, 0, 0});
    // A round takes eight steps, so further rounds pass here. Each starts where the last one
    // ended, already on the target, and therefore shows no movement.
    h.app.RunFrames(20);
    ExpectNear(h.Position(), {2, 0, 0});
    EXPECT_EQ(ends, 0); // a loop never ends
}

TEST(EaserMoveOnUpdate, ZeroDurationEndsAtTheFirstStep)
{
    StepHarness h;
    int ends = 0;
    h.move->EaseMove(glm::vec3(0, -1, 0), 0.0f, [&] { ++ends; });
    h.app.Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(h.move->CurState(), State::Idle);
    // A zero duration must still put the object exactly on its target, with no division result
    // leaking into the position.
    ExpectNear(h.Position(), {0, -1, 0});
}

TEST(EaserMoveOnUpdate, MoveOnCreateStartsWhenTheObjectIsCreated)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("gear");
    object.SetActive(false);
    auto& move = object.AddComponent<EaserMoveOnUpdate>();
    move._moveOnCreate = true;
    move._tgtPos = {0, 1, 0};
    // The flag alone starts nothing while the object is inactive.
    EXPECT_EQ(move.CurState(), State::Idle);
    object.SetActive(true);
    // With no delay set, activation goes straight to Easing before any frame has run.
    EXPECT_EQ(move.CurState(), State::Easing);
}
