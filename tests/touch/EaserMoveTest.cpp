/*
 * Checks how the move tweens carry an object from the place it has at the start call, kept in
 * prevPos, to tgtPos while whole frames are run by hand. A start takes a first step at once, and
 * later steps follow at the frame ends until the duration is used up and isMoving falls. The
 * expected values come from counting frames of a sixteenth of a second, so a run of 0.25 s takes
 * four steps. The local, parabola and separate variants are started the same way, and differ in
 * the space, the path or the curves they use.
 */
#include "touch/easer/EaserMove.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/touch/EaserTestSupport.h"
#include "touch/easer/Easer.h"
#include "touch/easer/EaserMoveLocal.h"
#include "touch/easer/EaserMoveParabola.h"
#include "touch/easer/EaserMoveSeparate.h"

#include <gtest/gtest.h>

#include <algorithm>

// With 0.25 s the move has four steps, and each adds a quarter of the way from (1,0,0) to (3,2,0).
// That is why the first frame ends at (1.5, 0.5, 0) and the fourth on the target.
TEST(EaserMove, StepsAtEachFrameEndAndStopsOnTheCurvesEndValue)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("mover");
    object.GetTransform().SetPosition({1, 0, 0});
    auto& move = object.AddComponent<EaserMove>();
    move._ease = EaserEase::Flat;
    move.duration = 0.25f;
    auto& starter = object.AddComponent<CallInUpdate>();
    starter.call = [&]
    {
        move.EaseMove(glm::vec3(3, 2, 0));
        // The first step is applied inside the start call.
        ExpectNear(object.GetTransform().Position(), {1, 0, 0});
        EXPECT_TRUE(move.isMoving);
    };
    app.Frame();
    // The end of the same frame already applies one frame's worth.
    ExpectNear(object.GetTransform().Position(), {1.5f, 0.5f, 0});
    app.RunFrames(3);
    ExpectNear(object.GetTransform().Position(), {3, 2, 0});
    EXPECT_FLOAT_EQ(move._t, 1.0f);
    EXPECT_FALSE(move.isMoving);
    // The flag has already fallen in the fourth frame, but the routine is only required to be gone
    // after one further frame.
    app.Frame();
    EXPECT_EQ(app.Routines().Count(move, EaserMove::ROUTINE_NAME), 0);
}

TEST(EaserMove, LeavesTheObjectWhereTheCurveEndsInsteadOfOnTheTarget)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("hopper");
    auto& move = object.AddComponent<EaserMove>();
    move._ease = EaserEase::RacerJump; // a jump that lands back where it took off
    app.Frame();
    move.EaseMove(glm::vec3(0, 4, 0), 0.5f);
    float highest = 0.0f;
    // A run of 0.5 s is over after eight frames, so twelve leave it time to finish. The peak is
    // collected on the way, because the final position alone could not tell a full jump from no
    // movement.
    for (int i = 0; i < 12; ++i)
    {
        app.Frame();
        highest = std::max(highest, object.GetTransform().Position().y);
    }
    EXPECT_FALSE(move.isMoving);
    EXPECT_GT(highest, 3.5f);
    ExpectNear(object.GetTransform().Position(), {0, 0, 0});
}

// The second start in a frame must replace the target and not add a second routine. Were both runs
// alive, x would have moved as well.
TEST(EaserMove, StartingTwiceInOneFrameRunsOnceFromTheFirstCallsPlace)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("mover");
    auto& move = object.AddComponent<EaserMove>();
    move._ease = EaserEase::Flat;
    auto& starter = object.AddComponent<CallInUpdate>();
    starter.call = [&]
    {
        move.EaseMove(glm::vec3(10, 0, 0));
        move.EaseMove(glm::vec3(0, 10, 0));
    };
    app.Frame();
    EXPECT_EQ(app.Routines().Count(move, EaserMove::ROUTINE_NAME), 1);
    ExpectNear(move.prevPos, {0, 0, 0});
    // One step of a sixteenth toward the second target only.
    ExpectNear(object.GetTransform().Position(), {0, 0.625f, 0});
    // A restart in mid-run continues from where the object is.
    app.RunFrames(7);
    // Eight steps of 0.625 have brought y to 5 by now. The restart takes that as its new origin,
    // and its first step removes a sixteenth of 5, which gives 4.6875.
    starter.call = [&] { move.EaseMove(glm::vec3(0, 0, 0)); };
    app.Frame();
    ExpectNear(move.prevPos, {0, 5, 0});
    ExpectNear(object.GetTransform().Position(), {0, 4.6875f, 0});
}

TEST(EaserMove, ZeroDurationArrivesAtTheFirstFrameEnd)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("mover");
    auto& move = object.AddComponent<EaserMove>();
    move._ease = EaserEase::InSine;
    // Zero and negative durations must both finish in one frame. The position is put back to the
    // origin on each pass, so the second duration has to move the object again.
    for (const float duration : {0.0f, -1.0f})
    {
        object.GetTransform().SetPosition({0, 0, 0});
        move.EaseMove(glm::vec3(2, 0, 0), duration);
        app.Frame();
        ExpectNear(object.GetTransform().Position(), {2, 0, 0}, 0.01f);
        EXPECT_FALSE(move.isMoving);
    }
}

TEST(EaserMove, StopLeavesTheObjectWhereItIs)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("mover");
    auto& move = object.AddComponent<EaserMove>();
    move._ease = EaserEase::Flat;
    app.Frame();
    move.EaseMove(glm::vec3(1, 0, 0), 1.0f);
    // Four of sixteen steps put x near 0.25 when the run is stopped.
    app.RunFrames(4);
    move.Stop();
    const glm::vec3 stopped = object.GetTransform().Position();
    app.RunFrames(4);
    EXPECT_FALSE(move.isMoving);
    ExpectNear(object.GetTransform().Position(), stopped);
    // Without this check the test would also pass for an object that had never moved.
    EXPECT_GT(stopped.x, 0.1f);
}

TEST(EaserMove, MoveOnCreateStartsAtEveryEnablingAndBeforeTheFirstFrame)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("mover");
    // The object is inactive while the fields are set, since enabling is what starts the move and
    // it must find the target and duration already in place.
    object.SetActive(false);
    auto& move = object.AddComponent<EaserMove>();
    move._ease = EaserEase::Flat;
    move.moveOnCreate = true;
    move.tgtPos = {0, 1, 0};
    move.duration = 0.125f;
    object.SetActive(true);
    EXPECT_TRUE(move.isMoving);
    app.RunFrames(3);
    ExpectNear(object.GetTransform().Position(), {0, 1, 0});
    EXPECT_FALSE(move.isMoving);

    // Deactivation ends the run at once, without its end; enabling again starts a new one from the new place.
    move.EaseMove(glm::vec3(5, 5, 0));
    app.Frame();
    object.SetActive(false);
    // The flag stays up after deactivation because the end of the run was never reached. It
    // therefore does not prove by itself that a routine is still running.
    EXPECT_TRUE(move.isMoving);
    object.GetTransform().SetPosition({-1, 0, 0});
    object.SetActive(true);
    ExpectNear(move.prevPos, {-1, 0, 0});
    EXPECT_EQ(app.Routines().Count(move, EaserMove::ROUTINE_NAME), 1);
}

// A start on an inactive object is refused with a log message, and isMoving must stay false.
// Otherwise a caller waiting for the flag to fall would wait for a run that never began.
TEST(EaserMove, AStartOnAnInactiveObjectDoesNotReadAsMoving)
{
    engine::Application app(TweenSettings());
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("hidden");
    auto& move = object.AddComponent<EaserMove>();
    object.SetActive(false);
    move.EaseMove(glm::vec3(1, 0, 0));
    EXPECT_FALSE(move.isMoving);
    EXPECT_TRUE(log.Contains("not started"));
}

TEST(EaserMoveLocal, MovesInTheParentsSpace)
{
    engine::Application app(TweenSettings());
    engine::GameObject& parent = engine::GameObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    engine::GameObject& child = engine::GameObject::Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto& move = child.AddComponent<EaserMoveLocal>();
    move._ease = EaserEase::Flat;
    // Starting through the base type must still use the local space. The recorded start is the
    // local (1,0,0), whereas the world position would be x = 10 + 2 * 1 = 12.
    EaserMove& asBase = move;
    app.Frame();
    asBase.EaseMove(glm::vec3(1, 1, 0), 0.125f);
    ExpectNear(move.prevPos, {1, 0, 0});
    app.RunFrames(2);
    ExpectNear(child.GetTransform().LocalPosition(), {1, 1, 0});
    // The parent's scale and offset turn local (1,1,0) into world x = 10 + 2 * 1 = 12 and y = 2 *
    // 1 = 2.
    ExpectNear(child.GetTransform().Position(), {12, 2, 0});
}

TEST(EaserMoveParabola, PassesAmpAboveTheStraightPathAtHalfTime)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("ball");
    auto& move = object.AddComponent<EaserMoveParabola>();
    move._ease = EaserEase::Flat;
    app.Frame();
    // The arguments are target, duration and arc height. After eight of sixteen steps x is halfway
    // at 2 and y is at the full height of 2, and the arc is back on the straight path at the end.
    move.EaseMove(glm::vec3(4, 0, 0), 1.0f, 2.0f);
    app.RunFrames(8);
    ExpectNear(object.GetTransform().Position(), {2, 2, 0}, 1e-3f);
    app.RunFrames(8);
    ExpectNear(object.GetTransform().Position(), {4, 0, 0}, 1e-3f);
    EXPECT_FALSE(move.isMoving);
}

TEST(EaserMoveParabola, BaseStartsRunTheArcAndTheCurveOnlyEasesTheStraightPart)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("ball");
    auto& move = object.AddComponent<EaserMoveParabola>();
    move._ease = EaserEase::InCubic;
    move.amp = 1.0f;
    EaserMove& asBase = move;
    app.Frame();
    asBase.EaseMove(glm::vec3(8, 0, 0), 1.0f);
    app.RunFrames(8);
    // At half time InCubic gives about 0.125, so x is only near 1, yet y is already at the full
    // amp of 1. The arc follows plain time and not the eased value.
    EXPECT_NEAR(move._t2, Easer::Ease(EaserEase::InCubic, 0, 1, 0.5f), 1e-4f);
    ExpectNear(object.GetTransform().Position(), {8 * move._t2, 1, 0}, 1e-3f);

    // A mode of neither kind leaves the object alone while time runs.
    move.calMode = static_cast<EaserMoveParabola::Mode>(7);
    const glm::vec3 held = object.GetTransform().Position();
    app.RunFrames(8);
    ExpectNear(object.GetTransform().Position(), held);
    EXPECT_FALSE(move.isMoving);
}

TEST(EaserMoveSeparate, EasesXAndYWithTheirOwnCurvesAndPutsZToZero)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("kite");
    object.GetTransform().SetPosition({0, 0, 3});
    auto& move = object.AddComponent<EaserMoveSeparate>();
    move._easeX = EaserEase::Flat;
    move._easeY = EaserEase::InCubic;
    app.Frame();
    move.EaseMove(glm::vec3(2, 2, 9));
    // The start call itself flattens z, ignoring both the old depth of 3 and the 9 in the target.
    EXPECT_FLOAT_EQ(object.GetTransform().Position().z, 0.0f);
    app.RunFrames(8);
    ExpectNear(object.GetTransform().Position(), {1, 2 * Easer::Ease(EaserEase::InCubic, 0, 1, 0.5f), 0}, 1e-3f);
    move.Stop();
    EXPECT_FALSE(move.isMoving);
}

// The target is read again at every step while prevPos stays fixed. The object therefore jumps to
// the new line: the fifth step gives y = 8 * 5 / 16 = 2.5 and x falls from 2 to 0.
TEST(EaserMove, ANewTargetWithoutAStartIsEasedTowardFromTheSameStart)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("mover");
    auto& move = object.AddComponent<EaserMove>();
    move._ease = EaserEase::Flat;
    app.Frame();
    move.EaseMove(glm::vec3(8, 0, 0), 1.0f);
    app.RunFrames(4);
    ExpectNear(object.GetTransform().Position(), {2, 0, 0});
    move.tgtPos = {0, 8, 0};
    app.Frame();
    ExpectNear(move.prevPos, {0, 0, 0});
    ExpectNear(object.GetTransform().Position(), {0, 2.5f, 0});
}
