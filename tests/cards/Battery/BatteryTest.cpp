/*
 * Runs the battery card's real scene and checks it from single fitting rules up to whole rounds of
 * play. A round goes from PLAY, where tray batteries are set into the toy's holes, to COVER, where
 * the lid goes on, to CLEAR, where the toy works, and through END and START to the next toy. The
 * helpers drive that path in this order, because the lid is not active until the holes are filled.
 * Some tests drag with a finger; others place pieces or set their flags directly so that one rule
 * can be judged without the physics. The random source and the device clock are global, so each
 * run replaces the first and puts both back when it ends.
 */
#include "cards/Battery/BatteryHole.h"
#include "cards/Battery/BatteryInstancer.h"
#include "cards/Battery/BatteryItem.h"
#include "cards/Battery/BatteryItemInstancer.h"
#include "cards/Battery/BatteryMain.h"
#include "cards/Battery/BatteryPiece.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/DeviceClock.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMove.h"
#include "touch/easer/EaserRotate.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

// A unit draw that makes the toy's reversal draw odd (as it comes) or even (turned round).
constexpr double UNREVERSED = 0.015; // 1 of 100
constexpr double REVERSED = 0.025;   // 2 of 100

// A battery scene whose first toy has arrived and stands still. The first toy and its reversal are
// chosen by the arguments, so a test does not depend on chance.
struct BatteryRun : CardSceneRun
{
    BatteryMain* main = nullptr;

    // `firstToy` is the index of the first toy to come: RC 0, LIGHT 1, THERMOMETER 2, TIMER 3.
    explicit BatteryRun(int firstToy = 0, double draw = UNREVERSED)
    {
        // Must come before the scene loads: the first toy appears in the first frame, and its
        // reversal is drawn from this source.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{draw}));
        EXPECT_TRUE(loader.LoadScene("Battery"));
        main = engine::FindObjectOfType<BatteryMain>();
        // The spawner steps to the next index before it makes a toy, so it is set one short: -1
        // gives toy 0, 2 gives toy 3.
        if (auto* spawner = engine::FindObjectOfType<BatteryItemInstancer>())
            spawner->curIndex = firstToy - 1;
        EXPECT_TRUE(RunUntilPlaying());
        engine::Log::SetEnabled(true); // the game manager silences the developer log
        WaitArrived();
    }
    // The clock is put back here although the constructor never sets it: a test that needs a
    // certain time sets it before building the run, and this keeps that time from reaching the
    // next test.
    ~BatteryRun()
    {
        engine::Random::Replace(nullptr);
        engine::DeviceClock::UseSystemClock();
    }
    // A copy would put the global random source back while the other run still needed it.
    BatteryRun(const BatteryRun&) = delete;
    BatteryRun& operator=(const BatteryRun&) = delete;

    // The toy of the moment. It is another object after the next START, so a reference taken from
    // here must not be kept across rounds.
    BatteryItem& Toy() const { return *main->curBatteryItem.Get(); }
    BatteryHole& Hole(std::size_t i) const { return *Toy().batteryHoles[i].Get(); }
    // The piece now in the tray slot of that type. Once a battery is fitted the slot gets a new
    // one, and after the play it is empty, so keep a pointer to a piece that is to be followed
    // further.
    BatteryPiece& Tray(BatteryType type) const { return *main->batteryPieces[static_cast<std::size_t>(type)].Get(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    // Ends early when the toy has stopped moving or when there is no toy; 120 frames is only the
    // upper bound.
    void WaitArrived()
    {
        for (int i = 0; i < 120 && main->curBatteryItem && Toy().GetComponent<EaserMove>()->isMoving; ++i)
            app.Frame();
    }
    // A finger takes the piece, moves it to `to` in `steps` frames, rests there for a few frames and, unless told
    // otherwise, lets go.
    void Drag(const BatteryPiece& piece, glm::vec3 to, bool release = true, int steps = 12)
    {
        // The start is read once, since the piece moves with the finger and a later reading would
        // bend the path.
        const glm::vec3 from = piece.GetTransform().Position();
        Touch(1, engine::TouchAction::Down, from);
        for (int i = 1; i <= steps; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / steps));
        // The rest matters for the release, which is judged only when the body has slowed down.
        for (int i = 0; i < 8; ++i)
            Touch(1, engine::TouchAction::Move, to);
        if (release)
            Touch(1, engine::TouchAction::Up, to);
    }
    // Every battery hole of the toy takes its battery: each tray battery in turn set down on its hole, the right
    // way round.
    void FillHoles()
    {
        // An ASSERT in a helper leaves the helper, not the test that called it, so after a failure
        // here the test runs on with the holes partly filled.
        for (std::size_t i = 0; i < Toy().batteryHoles.size(); ++i)
        {
            BatteryHole& hole = Hole(i);
            // Read anew for each hole: once the first is filled, the tray makes another battery
            // and the next hole points to that one.
            BatteryPiece& piece = *hole.Targetpiece->GetComponent<BatteryPiece>();
            if (piece.rotState != hole.correctRot)
                piece.RotationPiece();
            // Ten frames for the turn to finish and for the hole's trigger to settle before the
            // battery is moved.
            Frames(10);
            piece.GetTransform().SetPosition(hole.GetTransform().Position());
            // The battery is put on the hole's centre without a finger, so it counts as released
            // and is taken in as soon as the trigger has seen it.
            for (int f = 0; f < 10 && !hole.Fitting; ++f)
                app.Frame();
            ASSERT_TRUE(hole.Fitting) << "hole " << i;
        }
    }
    // Needs the COVER state, so call it after `FillHoles` and a few frames; before that the lid is
    // inactive and the first check fails.
    void FitLid()
    {
        BatteryPiece& lid = *Toy().batteryCover.Get();
        ASSERT_TRUE(lid.GetGameObject().ActiveInHierarchy());
        lid.GetTransform().SetPosition(Toy().batteryHoleCover->GetTransform().Position());
        app.Frame();
        ASSERT_TRUE(Toy().batteryHoleCover->Fitting);
    }
    // Holes and lid filled, the sounds heard so far forgotten, and the frame in which the toy starts to work run.
    void StartWorking()
    {
        FillHoles();
        Frames(3);
        FitLid();
        engine::AudioMixer::Shared().Reset();
        app.Frame();
        ASSERT_EQ(main->curState, BatteryState::CLEAR);
    }
    // Frames until the controller is in `state`, at most `limit`; -1 if it never gets there.
    int FramesUntil(BatteryState state, int limit = 1000)
    {
        // The state is looked at after each frame, so the smallest result is 1, even if the
        // controller was in `state` at the call.
        for (int i = 1; i <= limit; ++i)
        {
            app.Frame();
            if (main->curState == state)
                return i;
        }
        return -1;
    }
    // Brings an angle into 0 to 360, so that -90 and 270 compare as equal. It holds for angles of
    // -360 and above.
    static float ZAngle(const engine::GameObject& object)
    {
        return std::fmod(object.GetTransform().EulerAngles().z + 360.0f, 360.0f);
    }
};

// --- fitting rules --------------------------------------------------------------------------------------------------

enum class Outcome
{
    // Not correct, and so not taken in either.
    NEITHER,
    CORRECT, // correct, not taken in
    FITS,    // correct and taken in
};

// One row of the rule table: a battery, a hole, how both are turned, what the finger and the tween
// are doing, and the expected verdict.
struct FitCase
{
    const char* name;
    BatteryType battery;
    BatteryType hole;
    BatteryRotation batteryRot;
    BatteryRotation holeRot;
    BatteryRotation br; // as recorded before this stay; Null: this stay records it
    bool held;
    bool tweening;
    // Offset along x from the hole's centre. In the table 0.05 is near enough to be taken in,
    // while 0.12 and 0.15 are not.
    float distance;
    Outcome outcome;
};

class BatteryFitTest : public ::testing::TestWithParam<FitCase>
{
};

// Sets up the pair by hand, then calls the two steps of the hole in their order: the trigger stay
// judges the battery, and `FitTest` takes it in. No frame runs in between, so neither the physics
// nor the piece's own update can alter the case.
TEST_P(BatteryFitTest, JudgesAndTakesIn)
{
    const FitCase& c = GetParam();
    BatteryRun run;
    BatteryHole& hole = run.Hole(0);
    BatteryPiece& piece = run.Tray(c.battery);
    hole.correctBatteryType = c.hole;
    hole.correctRot = c.holeRot;
    hole.br = c.br;
    // The hole is pointed at the battery under test whatever its type, so that a wrong type is
    // refused by the rule and not merely because the hole was watching another piece.
    hole.Targetpiece = &piece.GetGameObject();
    piece.rotState = c.batteryRot;
    piece.TouchElement()->SetIsGrabbed(c.held);
    piece.easerMove->isMoving = c.tweening;
    piece.GetTransform().SetPosition(hole.GetTransform().Position() + glm::vec3(c.distance, 0.0f, 0.0f));

    hole.OnTriggerStay2D(*piece.GetCollider2D());
    // Kept before `FitTest` runs, so it is the verdict of the stay alone.
    const bool correct = piece.isCorrect;
    const bool fits = hole.FitTest();

    // Touching is noted for every row, also where the battery is wrong; only the correct ones are
    // tied to the hole.
    EXPECT_TRUE(piece.isTouch);
    EXPECT_EQ(correct, c.outcome == Outcome::CORRECT || c.outcome == Outcome::FITS);
    EXPECT_EQ(piece.batteryHole.Get(), correct ? &hole : nullptr);
    EXPECT_EQ(fits, c.outcome == Outcome::FITS);
    EXPECT_EQ(hole.Fitting, fits);
    if (fits)
    {
        // Taking in moves the piece the last 0.05 to the centre, stops the physics from moving it
        // and switches its component off, so it stays where it is put.
        EXPECT_LT(glm::distance(piece.GetTransform().Position(), hole.GetTransform().Position()), 1e-4f);
        EXPECT_TRUE(piece.GetRigidbody2D()->IsKinematic());
        EXPECT_FALSE(piece.IsEnabled());
        EXPECT_EQ(piece.curFace, BatteryPiece::Face::OPEN);
        EXPECT_EQ(CardSceneRun::PlayedCount("fit_"), 1);
    }
    // These flags were set without a finger or a tween, so nothing else would clear them before
    // the scene is torn down.
    piece.TouchElement()->SetIsGrabbed(false);
    piece.easerMove->isMoving = false;
}

using T = BatteryType;
using R = BatteryRotation;
// The BOT rows show that this type is correct either way round: turned by 180 degrees against the
// hole it goes in even while held, the right way round it waits for the release. The BIG rows need
// the same direction as the hole, both now and when they entered, so Rot0 now with Rot180 recorded
// is refused. A tween makes a BIG battery count as not correct at all, whereas a hold or too great
// a distance only delays the fit.
INSTANTIATE_TEST_SUITE_P(
    Rules, BatteryFitTest,
    ::testing::Values(
        FitCase{"BotReversedFitsWhileHeld", T::BOT, T::BOT, R::Rot180, R::Rot0, R::Null, true, false, 0.05f,
                Outcome::FITS},
        FitCase{"BotReversedFitsReleased", T::BOT, T::BOT, R::Rot180, R::Rot0, R::Null, false, false, 0.05f,
                Outcome::FITS},
        FitCase{"BotRightWayWaitsForRelease", T::BOT, T::BOT, R::Rot0, R::Rot0, R::Null, true, false, 0.05f,
                Outcome::CORRECT},
        FitCase{"BotRightWayFitsReleased", T::BOT, T::BOT, R::Rot0, R::Rot0, R::Null, false, false, 0.05f,
                Outcome::FITS},
        FitCase{"BotTurnedWhileInsideStillCorrect", T::BOT, T::BOT, R::Rot0, R::Rot0, R::Rot180, false, false, 0.05f,
                Outcome::FITS},
        FitCase{"BotTooFar", T::BOT, T::BOT, R::Rot180, R::Rot0, R::Null, false, false, 0.15f, Outcome::CORRECT},
        FitCase{"BigRightWayFits", T::BIG, T::BIG, R::Rot0, R::Rot0, R::Null, false, false, 0.05f, Outcome::FITS},
        FitCase{"BigReversedHoleFits", T::BIG, T::BIG, R::Rot180, R::Rot180, R::Null, false, false, 0.05f,
                Outcome::FITS},
        FitCase{"BigWrongWay", T::BIG, T::BIG, R::Rot0, R::Rot180, R::Null, false, false, 0.05f, Outcome::NEITHER},
        FitCase{"BigTurnedWhileInside", T::BIG, T::BIG, R::Rot0, R::Rot0, R::Rot180, false, false, 0.05f,
                Outcome::NEITHER},
        FitCase{"BigHeld", T::BIG, T::BIG, R::Rot0, R::Rot0, R::Null, true, false, 0.05f, Outcome::CORRECT},
        FitCase{"BigTweening", T::BIG, T::BIG, R::Rot0, R::Rot0, R::Null, false, true, 0.05f, Outcome::NEITHER},
        FitCase{"BigNotYetCentred", T::BIG, T::BIG, R::Rot0, R::Rot0, R::Null, false, false, 0.12f, Outcome::CORRECT},
        FitCase{"SmallInBigHole", T::SMA, T::BIG, R::Rot0, R::Rot0, R::Null, false, false, 0.05f, Outcome::NEITHER},
        FitCase{"MidInBigHole", T::MID, T::BIG, R::Rot0, R::Rot0, R::Null, false, false, 0.05f, Outcome::NEITHER}),
    [](const ::testing::TestParamInfo<FitCase>& c) { return std::string(c.param.name); });

// The direction is recorded on the first stay and kept until the exit, which also unties the
// battery from the hole. Without the reset the next entry would be judged by the old direction.
TEST(BatteryFit, StayRecordsTheDirectionAtEntryAndExitForgetsIt)
{
    BatteryRun run;
    BatteryHole& hole = run.Hole(0);
    BatteryPiece& piece = run.Tray(T::BIG);
    hole.OnTriggerStay2D(*piece.GetCollider2D());
    EXPECT_EQ(hole.br, R::Rot0);
    EXPECT_TRUE(piece.isCorrect);
    hole.OnTriggerExit2D(*piece.GetCollider2D());
    EXPECT_EQ(hole.br, R::Null);
    EXPECT_FALSE(piece.isCorrect);
    EXPECT_FALSE(piece.isTouch);
    EXPECT_EQ(piece.batteryHole.Get(), nullptr);
    // Set by hand; the battery is still in place, so the missing `isTouch` can only come from the
    // filled hole.
    hole.Fitting = true;
    hole.OnTriggerStay2D(*piece.GetCollider2D());
    EXPECT_FALSE(piece.isTouch) << "a filled hole ignores what passes over it";
}

// A held battery of type BIG waits for its release, but the lid is taken in at once. `FitTest`
// alone does it here, without a trigger stay before it.
TEST(BatteryFit, LidFollowsItsOwnHoleEvenWhileHeld)
{
    BatteryRun run;
    run.FillHoles();
    run.Frames(2);
    ASSERT_EQ(run.main->curState, BatteryState::COVER);
    BatteryPiece& lid = *run.Toy().batteryCover.Get();
    BatteryHole& place = *run.Toy().batteryHoleCover.Get();
    EXPECT_EQ(place.Targetpiece.Get(), &lid.GetGameObject());
    lid.TouchElement()->SetIsGrabbed(true);
    // The same 0.05 that is near enough in the rule table.
    lid.GetTransform().SetPosition(place.GetTransform().Position() + glm::vec3(0.05f, 0.0f, 0.0f));
    EXPECT_TRUE(place.FitTest());
    lid.TouchElement()->SetIsGrabbed(false);
    EXPECT_EQ(lid.curFace, BatteryPiece::Face::NORMAL) << "the lid has no face to open";
}

// --- releases -------------------------------------------------------------------------------------------------------

TEST(BatteryRelease, BigBatteryTheWrongWayFliesBackTurnedAndFitsOnTheSecondTry)
{
    // The reversed toy wants Rot180 while the tray battery starts at Rot0, so the first try must
    // fail and the turn on the way back makes the second one right.
    BatteryRun run(0, REVERSED);
    BatteryHole& hole = run.Hole(0);
    ASSERT_EQ(hole.correctRot, R::Rot180);
    // A pointer to this very battery: after the fit the tray slot holds a new one.
    BatteryPiece* piece = &run.Tray(T::BIG);
    const glm::vec3 slot = piece->batteryInstancer->SlotPosition();
    engine::AudioMixer::Shared().Reset();
    run.Drag(*piece, hole.GetTransform().Position());
    EXPECT_FALSE(piece->isCorrect);
    // Forty frames cover the judging of the release and the flight back to the slot.
    run.Frames(40);
    EXPECT_FALSE(hole.Fitting);
    EXPECT_EQ(CardSceneRun::PlayedCount("incorrect"), 1);
    EXPECT_LT(glm::distance(glm::vec2(piece->GetTransform().Position()), glm::vec2(slot)), 0.01f);
    EXPECT_EQ(piece->rotState, R::Rot180);
    EXPECT_NEAR(BatteryRun::ZAngle(*piece->batteryBase), 180.0f, 0.5f);

    // Let go about 0.45 from the centre (0.4 across, 0.2 up), much farther than a fit allows, so
    // the battery must be pulled in before the hole can take it.
    run.Drag(*piece, hole.GetTransform().Position() + glm::vec3(0.4f, 0.2f, 0.0f));
    for (int i = 0; i < 120 && !hole.Fitting; ++i)
        run.app.Frame();
    EXPECT_TRUE(hole.Fitting);
    EXPECT_EQ(hole.Targetpiece.Get(), &piece->GetGameObject());
    // Still one, from the first try: the second release was not counted as wrong.
    EXPECT_EQ(CardSceneRun::PlayedCount("incorrect"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("fit_"), 1);
    EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(1.0f));
}

// A wrong release does two separate things: it always turns the battery, but the sound comes only
// when the battery lies over a hole. The same piece is released first in the open and then over a
// hole it cannot fit.
TEST(BatteryRelease, AWrongReleaseAwayFromEveryHoleIsSilent)
{
    BatteryRun run;
    BatteryPiece& piece = run.Tray(T::SMA);
    engine::AudioMixer::Shared().Reset();
    run.Drag(piece, glm::vec3(-7.0f, -2.0f, 0.0f));
    run.Frames(40);
    EXPECT_EQ(CardSceneRun::PlayedCount("incorrect"), 0);
    EXPECT_EQ(piece.rotState, R::Rot180) << "every wrong release turns the battery";

    run.Drag(piece, run.Hole(0).GetTransform().Position());
    run.Frames(40);
    EXPECT_EQ(CardSceneRun::PlayedCount("incorrect"), 1) << "a small battery over the car's hole";
}

// The release is held back while the body is fast: at 20 nothing happens for five frames, at 14
// the next frame judges it. The limit therefore lies between the two speeds.
TEST(BatteryRelease, IsJudgedOnlyOnceTheBodyHasSlowed)
{
    BatteryRun run;
    BatteryPiece& piece = run.Tray(T::SMA);
    engine::Rigidbody2D& body = *piece.GetRigidbody2D();
    // Without drag the body keeps its speed, so the five frames below are all run at the same 20.
    body.SetDrag(0.0f);
    // Set by hand because `OnTouchEnd` is called without a press; the scale going back to 1 then
    // shows when the judging took place.
    piece.GetTransform().SetLocalScale(glm::vec3(BatteryPiece::PRESS_SCALE));
    body.SetVelocity(glm::vec2(0.0f, 20.0f));
    engine::PointerEventData release;
    piece.OnTouchEnd(release);
    run.Frames(5);
    EXPECT_FALSE(piece.easerMove->isMoving);
    EXPECT_EQ(piece.GetTransform().LocalScale(), glm::vec3(BatteryPiece::PRESS_SCALE));
    body.SetVelocity(glm::vec2(0.0f, 14.0f));
    run.app.Frame();
    EXPECT_TRUE(piece.easerMove->isMoving) << "judged now: not in a hole, so it flies back";
    EXPECT_EQ(piece.GetTransform().LocalScale(), glm::vec3(1.0f));
}

// Run once for each side, with a new scene each time, so that a rule that just prefers the first
// or the last hole would fail in one of the two rounds.
TEST(BatteryRelease, ABatteryOverTwoHolesIsPulledIntoTheNearer)
{
    for (const float side : {-1.0f, 1.0f})
    {
        BatteryRun run;
        BatteryPiece& piece = run.Tray(T::BIG);
        const glm::vec3 between =
            (run.Hole(0).GetTransform().Position() + run.Hole(1).GetTransform().Position()) * 0.5f;
        // The midpoint moved by 0.3 to one side, which leaves the battery within reach of both
        // holes but nearer to one.
        run.Drag(piece, between + glm::vec3(0.3f * side, 0.0f, 0.0f));
        BatteryHole& nearer = run.Hole(side < 0 ? 0 : 1);
        EXPECT_EQ(piece.batteryHole.Get(), &nearer);
        for (int i = 0; i < 120 && !nearer.Fitting; ++i)
            run.app.Frame();
        EXPECT_TRUE(nearer.Fitting) << side;
        EXPECT_FALSE(run.Hole(side < 0 ? 1 : 0).Fitting);
    }
}

// On a tie the hole tested last takes the battery over, even from a hole that already had it: `b`
// takes it from `a`, then `a` takes it back. The order of the trigger calls decides, so a change
// in it can change the result.
TEST(BatteryRelease, AnEqualDistanceGoesToTheHoleTestedLater)
{
    BatteryRun run;
    BatteryPiece& piece = run.Tray(T::BIG);
    BatteryHole& a = run.Hole(0);
    BatteryHole& b = run.Hole(1);
    piece.GetTransform().SetPosition((a.GetTransform().Position() + b.GetTransform().Position()) * 0.5f);
    a.OnTriggerStay2D(*piece.GetCollider2D());
    b.OnTriggerStay2D(*piece.GetCollider2D());
    EXPECT_EQ(piece.batteryHole.Get(), &b);
    a.OnTriggerStay2D(*piece.GetCollider2D());
    EXPECT_EQ(piece.batteryHole.Get(), &a);
}

// --- the controller and the toys ------------------------------------------------------------------------------------

TEST(BatteryFlow, TheFirstToyComesInTheFirstFrame)
{
    // Checks the state that the other tests start from: the toy at its resting place, its lid
    // hidden, and a full tray.
    BatteryRun run;
    EXPECT_EQ(run.main->curState, BatteryState::PLAY);
    EXPECT_EQ(run.Toy().batteryItemType, BatteryItemType::RC);
    EXPECT_EQ(run.Toy().curState, BatteryItemState::PLAY);
    EXPECT_FALSE(run.Toy().batteryCover->GetGameObject().ActiveSelf());
    EXPECT_LT(glm::distance(run.Toy().GetTransform().Position(), glm::vec3(0.0f, 1.6f, 0.0f)), 0.01f);
    for (std::size_t i = 0; i < 4; ++i)
    {
        ASSERT_NE(run.main->batteryPieces[i].Get(), nullptr);
        // `Piece` and `batteryPieces` start in the same order but serve different ends:
        // `batteryPieces` stays indexed by type, while `Piece` is the drawing order and changes
        // when a battery is pressed.
        EXPECT_EQ(run.main->Piece[i].Get(), &run.main->batteryPieces[i]->GetGameObject());
        EXPECT_EQ(static_cast<std::size_t>(run.main->batteryPieces[i]->batteryType), i);
    }
    // Both holes of the car want the same type, so they share one tray battery until it has been
    // fitted.
    EXPECT_EQ(run.Hole(0).Targetpiece.Get(), &run.Tray(T::BIG).GetGameObject());
    EXPECT_EQ(run.Hole(1).Targetpiece.Get(), &run.Tray(T::BIG).GetGameObject());
    EXPECT_EQ(run.Hole(0).correctRot, R::Rot0);
    EXPECT_NEAR(BatteryRun::ZAngle(*run.Toy().batteryHoleBase), 0.0f, 0.01f);
}

// The turn applies to the holes and the base that carries them, 0 degrees becoming 180. The lid's
// place is not turned with them.
TEST(BatteryFlow, AnEvenDrawTurnsTheToyRound)
{
    BatteryRun run(0, REVERSED);
    EXPECT_EQ(run.Hole(0).correctRot, R::Rot180);
    EXPECT_EQ(run.Hole(1).correctRot, R::Rot180);
    EXPECT_NEAR(BatteryRun::ZAngle(*run.Toy().batteryHoleBase), 180.0f, 0.01f);
    EXPECT_EQ(run.Toy().batteryHoleCover->correctRot, R::Rot0);
}

// Follows one whole round and pins the length of each step: one frame from the last hole to COVER,
// one from the lid to CLEAR, then 40 frames of work.
TEST(BatteryFlow, TheCarWorksFortyFramesAndDrivesOffWithItsSound)
{
    BatteryRun run;
    engine::AudioMixer::Shared().Reset();
    run.FillHoles();
    // Taken from the hole and not from the tray, whose slot has been refilled by now.
    BatteryPiece& fitted = *run.Hole(0).Targetpiece->GetComponent<BatteryPiece>();
    EXPECT_EQ(run.FramesUntil(BatteryState::COVER, 5), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("clear"), 1);
    EXPECT_FALSE(run.main->batteryInstancers->ActiveSelf());
    EXPECT_TRUE(run.Toy().batteryHoleCover->GetGameObject().ActiveSelf());
    // As a child of the toy the battery is carried along when the toy drives off.
    EXPECT_EQ(fitted.GetTransform().Parent(), &run.Toy().GetTransform());
    EXPECT_EQ(fitted.curFace, BatteryPiece::Face::SMILE);
    run.Frames(2);
    run.FitLid();
    EXPECT_EQ(run.FramesUntil(BatteryState::CLEAR, 5), 1);
    EXPECT_EQ(run.Toy().curState, BatteryItemState::CLEAR);
    EXPECT_EQ(run.FramesUntil(BatteryState::END), 40);
    EXPECT_EQ(CardSceneRun::PlayedCount("motor"), 1);
    EXPECT_EQ(run.Toy().curState, BatteryItemState::END);
}

// Two rhythms run side by side for 80 frames: the display flips every 15 and the beep comes at the
// start and again 50 frames later. The start beep falls in the frame run by `StartWorking`, so the
// loop hears only the second.
TEST(BatteryFlow, TheThermometerBlinksAndBeepsAndLeavesAfterEightyFrames)
{
    BatteryRun run(2);
    ASSERT_EQ(run.Toy().batteryItemType, BatteryItemType::THERMOMETER);
    run.StartWorking();
    EXPECT_EQ(CardSceneRun::PlayedCount("beep"), 1);
    engine::GameObject& on = *run.Toy().on.Get();
    std::vector<int> flips;
    bool shown = on.ActiveSelf();
    int frames = 0;
    std::vector<int> beeps;
    while (run.main->curState == BatteryState::CLEAR && frames < 200)
    {
        // The count only grows, so a difference across one frame marks the frame in which a beep
        // began.
        const int before = CardSceneRun::PlayedCount("beep");
        run.app.Frame();
        ++frames;
        if (CardSceneRun::PlayedCount("beep") > before)
            beeps.push_back(frames);
        if (on.ActiveSelf() != shown)
            flips.push_back(frames);
        shown = on.ActiveSelf();
    }
    EXPECT_EQ(frames, 80);
    EXPECT_EQ(beeps, std::vector<int>({50}));
    // Three flips give at least two gaps to compare; with fewer the loop below would prove little
    // or nothing.
    ASSERT_GE(flips.size(), 3u);
    for (std::size_t i = 1; i < flips.size(); ++i)
        EXPECT_EQ(flips[i] - flips[i - 1], 15);
}

TEST(BatteryFlow, TheTorchShowsEachLightFiveFrames)
{
    BatteryRun run(1);
    ASSERT_EQ(run.Toy().batteryItemType, BatteryItemType::LIGHT);
    run.StartWorking();
    EXPECT_EQ(CardSceneRun::PlayedCount("switch"), 1);
    const auto& lights = run.Toy().on_seq;
    // Index of the light that is on, or -1 if all are off. It looks through the whole list, so a
    // second light burning at the same time is reported too.
    auto lit = [&]
    {
        int index = -1;
        for (std::size_t i = 0; i < lights.size(); ++i)
            if (lights[i]->ActiveSelf())
            {
                EXPECT_EQ(index, -1) << "one light at a time";
                index = static_cast<int>(i);
            }
        return index;
    };
    std::vector<int> seen;
    for (int i = 0; i < 30; ++i)
    {
        run.app.Frame();
        seen.push_back(lit());
    }
    // Frames 0 to 4 show light 0, 5 to 9 light 1, 10 to 14 light 2, and frame 15 starts again with
    // light 0: 15 / 5 = 3, and 3 % 3 = 0.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], (i / 5) % 3) << "frame " << i;
    // The 30 frames watched above are part of the 80 that the torch works.
    EXPECT_EQ(run.FramesUntil(BatteryState::END), 80 - 30);
}

TEST(BatteryFlow, TheClockSweepsToTheTimeTicksAndLeavesTwoSecondsAfter)
{
    // Must stand before the run is built, whose destructor goes back to the system clock. The
    // three parts of 10:20:30 all differ, so hands that were mixed up would show.
    engine::DeviceClock::SetFixedNow({2026, 12, 28, 10, 20, 30, 0});
    BatteryRun run(3);
    ASSERT_EQ(run.Toy().batteryItemType, BatteryItemType::TIMER);
    run.StartWorking();
    const auto& turns = run.Toy().clockEaserRotates;
    int sweep = 0;
    // Ends when no hand is turning any more; the count of frames is the length of the sweep.
    while (std::any_of(turns.begin(), turns.end(), [](const auto& r) { return r->isRotating; }) && sweep < 200)
    {
        run.app.Frame();
        ++sweep;
    }
    EXPECT_NEAR(sweep, 90, 1) << "1.5 s";
    const auto& hands = run.Toy().clockHand;
    // Hands turn clockwise, so angles are negative and `ZAngle` adds 360: -180 becomes 180, -120
    // becomes 240 and -300 becomes 60. The hour hand stands on the full hour and is not moved on
    // by the 20 minutes.
    EXPECT_NEAR(BatteryRun::ZAngle(*hands[0]), 180.0f, 0.5f); // -6 x 30
    EXPECT_NEAR(BatteryRun::ZAngle(*hands[1]), 240.0f, 0.5f); // -6 x 20
    EXPECT_NEAR(BatteryRun::ZAngle(*hands[2]), 60.0f, 0.5f);  // -30 x 10
    const int leave = run.FramesUntil(BatteryState::END, 400);
    EXPECT_EQ(leave, BatteryItem::CLOCK_LEAVE_FRAMES);
    // One tick for each full 60 frames since the toy began to work, with the rest dropped: 90
    // frames of sweep and 120 after it would give 210 / 60 = 3.
    EXPECT_EQ(CardSceneRun::PlayedCount("tick"), (sweep + leave) / 60);
}

TEST(BatteryFlow, ToysComeInTheirOrderAndTheFirstAgainAfterTheLast)
{
    // A fixed time, so that the timer's round does not depend on the hour at which the test runs.
    engine::DeviceClock::SetFixedNow({2026, 12, 28, 3, 0, 0, 0});
    BatteryRun run;
    std::vector<BatteryItemType> order{run.Toy().batteryItemType};
    // Four rounds bring five toys with the one already there, so the last entry shows the return
    // to the first.
    for (int toy = 0; toy < 4; ++toy)
    {
        run.FillHoles();
        run.Frames(3);
        run.FitLid();
        ASSERT_GT(run.FramesUntil(BatteryState::END, 400), 0);
        // A `Ref` turns null when its object is destroyed, which a plain reference to the old toy
        // could not show.
        const engine::Ref<engine::GameObject> leaving = &run.Toy().GetGameObject();
        // The toy has 60 frames to leave, and the new one is there a single frame after that.
        EXPECT_EQ(run.FramesUntil(BatteryState::START, 100), 60);
        EXPECT_EQ(run.FramesUntil(BatteryState::PLAY, 5), 1);
        EXPECT_EQ(leaving.Get(), nullptr) << "the old toy is gone";
        order.push_back(run.Toy().batteryItemType);
        // The new toy is still coming in at PLAY; batteries put on its holes now would be left
        // behind as it moves.
        run.WaitArrived();
    }
    EXPECT_EQ(order,
              (std::vector<BatteryItemType>{BatteryItemType::RC, BatteryItemType::LIGHT, BatteryItemType::THERMOMETER,
                                            BatteryItemType::TIMER, BatteryItemType::RC}));
}

// --- the tray -------------------------------------------------------------------------------------------------------

TEST(BatteryTray, AFittedBatteryIsReplacedAndLeavesWithItsToy)
{
    // Follows three batteries of one type: the two that are fitted travel with the toy, and the
    // spare made after them is destroyed.
    BatteryRun run;
    BatteryPiece* first = &run.Tray(T::BIG);
    run.FillHoles();
    BatteryPiece* second = run.Hole(1).Targetpiece->GetComponent<BatteryPiece>();
    EXPECT_NE(first, second) << "the tray made a new battery for the second hole";
    ASSERT_NE(run.main->batteryPieces[3].Get(), nullptr);
    EXPECT_NE(run.main->batteryPieces[3].Get(), first);
    EXPECT_NE(run.main->batteryPieces[3].Get(), second);
    // Slot 3 is the BIG one. The spare is held by a `Ref`, so its destruction can be seen below.
    const engine::Ref<engine::GameObject> spare = &run.main->batteryPieces[3]->GetGameObject();
    run.Frames(2);
    ASSERT_EQ(run.main->curState, BatteryState::COVER);
    // Guards the COVER state: a battery made now would appear in a tray that is no longer shown.
    EXPECT_EQ(run.main->batteryInstances[3]->Instantiate(), nullptr) << "nothing is made while the lid goes on";
    run.FitLid();
    const BatteryPiece& lid = *run.Toy().batteryCover.Get();
    const glm::vec3 lidOffset = lid.GetTransform().Position() - run.Toy().GetTransform().Position();
    ASSERT_GT(run.FramesUntil(BatteryState::END), 0);
    // The tray is emptied in the frame after END is reached, so one more frame is needed before
    // looking.
    run.app.Frame();
    EXPECT_EQ(spare.Get(), nullptr) << "the spare in the tray is destroyed";
    const engine::Transform& toy = run.Toy().GetTransform();
    // Measured from the toy and not in the world, so it stays the same however far the toy has
    // gone.
    const glm::vec3 offset = first->GetTransform().Position() - toy.Position();
    run.Frames(30);
    EXPECT_LT(glm::distance(first->GetTransform().Position() - toy.Position(), offset), 0.01f)
        << "the fitted battery moves with the toy";
    EXPECT_LT(toy.Position().x, -1.0f);
    // With the frame and the 30 above this makes 57 of the 60 frames that the toy has to leave, so
    // it still exists and can be read.
    run.Frames(26); // out of view, just before the toy is destroyed
    EXPECT_LT(toy.Position().x, -12.0f);
    EXPECT_LT(glm::distance(lid.GetTransform().Position() - toy.Position(), lidOffset), 0.01f)
        << "the lid in its place does not fly home once out of view";
}

// A filled hole's battery may still be in its tray slot when the tray is emptied, because the slot
// is refilled only at the end of the frame. It must then be let go by the tray and not destroyed
// with it.
TEST(BatteryTray, TheLastBatteryFittedAsTheLidIsShownStaysWithTheToy)
{
    BatteryRun run;
    // The first hole by the usual way; the second fits in the very frame in which the lid is shown, before the
    // tray's end-of-frame refill.
    BatteryHole& last = run.Hole(1);
    run.Hole(0).Targetpiece->GetTransform().SetPosition(run.Hole(0).GetTransform().Position());
    // Marked correct by hand, so the hole can take it without waiting for a trigger stay to judge
    // it.
    run.Tray(T::BIG).isCorrect = true;
    run.Frames(3);
    ASSERT_TRUE(run.Hole(0).Fitting);
    BatteryPiece& piece = *last.Targetpiece->GetComponent<BatteryPiece>();
    piece.GetTransform().SetPosition(last.GetTransform().Position());
    piece.isCorrect = true;
    ASSERT_TRUE(last.FitTest());
    const engine::Ref<engine::GameObject> fitted = &piece.GetGameObject();
    // Forced in the same frame as the fit above, with no `Frame` between the two; a frame here
    // would refill the slot and the case would be lost.
    run.main->ChangeState(BatteryState::COVER);
    run.app.Frame();
    // The slot is empty, neither refilled nor still holding the fitted battery.
    EXPECT_EQ(run.main->batteryPieces[3].Get(), nullptr);
    run.FitLid();
    ASSERT_GT(run.FramesUntil(BatteryState::END), 0);
    run.app.Frame();
    ASSERT_NE(fitted.Get(), nullptr) << "it was not destroyed with the tray's";
    EXPECT_TRUE(fitted->ActiveInHierarchy());
    EXPECT_EQ(fitted->GetTransform().Parent(), &run.Toy().GetTransform());
}

// The tray's first batteries are remembered before play begins. Three of them are never used and
// must go; the BIG one was fitted and must stay.
TEST(BatteryTray, TheTrayBatteriesAreDestroyedAtTheEnd)
{
    BatteryRun run;
    std::vector<engine::Ref<engine::GameObject>> tray;
    for (std::size_t i = 0; i < 4; ++i)
        tray.emplace_back(&run.main->batteryPieces[i]->GetGameObject());
    run.FillHoles();
    run.Frames(3);
    run.FitLid();
    ASSERT_GT(run.FramesUntil(BatteryState::END), 0);
    run.app.Frame();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(tray[i].Get(), nullptr) << i;
    EXPECT_NE(tray[3].Get(), nullptr) << "the first big battery is in the car";
    // Counted over the whole scene, so a spare left behind anywhere would make it more than three.
    EXPECT_EQ(engine::FindObjectsOfType<BatteryPiece>().size(), 3u) << "the two fitted and the lid";
    for (const auto& piece : run.main->batteryPieces)
        EXPECT_EQ(piece.Get(), nullptr);
}

// Pressing a battery moves it to the end of the list, and the whole list is then numbered again
// from the front: orders 1, 2, 3, 4 with z at 8, 7, 6, 5. The last entry so gets the highest order
// and the lowest z.
TEST(BatteryTray, NormalizingGivesOrdersOneToFourAndDepthsDown)
{
    BatteryRun run;
    BatteryPiece& pressed = run.Tray(T::BOT);
    run.Touch(1, engine::TouchAction::Down, pressed.GetTransform().Position());
    EXPECT_EQ(pressed.GetTransform().LocalScale(), glm::vec3(BatteryPiece::PRESS_SCALE));
    std::vector<int> orders;
    for (std::size_t i = 0; i < run.main->Piece.size(); ++i)
    {
        const engine::GameObject& object = *run.main->Piece[i];
        orders.push_back(object.GetComponent<engine::SortingGroup>()->sortingOrder);
        EXPECT_FLOAT_EQ(object.GetTransform().Position().z, 8.0f - static_cast<float>(i));
    }
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(run.main->Piece.back().Get(), &pressed.GetGameObject()) << "the pressed battery goes on top";
    // Ends the touch, so the scene is not torn down with a finger still on the battery.
    run.Touch(1, engine::TouchAction::Up, pressed.GetTransform().Position());
}

// The lid's home lies 3.4 below the toy. It is left alone wherever it is in view and flies back
// only when it has gone out of view.
TEST(BatteryTray, TheLidStaysOnItsToyAndFliesHomeWhenDraggedOutOfView)
{
    BatteryRun run;
    run.FillHoles();
    run.Frames(3);
    BatteryPiece& lid = *run.Toy().batteryCover.Get();
    EXPECT_EQ(lid.GetTransform().Parent(), &run.Toy().GetTransform());
    const glm::vec3 home = lid.DefPos;
    EXPECT_LT(glm::distance(home, run.Toy().GetTransform().Position() + glm::vec3(0.0f, -3.4f, 0.0f)), 0.01f);
    run.Frames(10);
    EXPECT_FALSE(lid.easerMove->isMoving) << "in view it stays where it is";
    // Far to the right of the screen, and placed without a finger, so only the out-of-view rule
    // can start the flight.
    lid.GetTransform().SetPosition(glm::vec3(30.0f, 0.0f, 0.0f));
    run.Frames(3);
    EXPECT_TRUE(lid.easerMove->isMoving);
    // With the three frames above the flight has 35 to end. Only x and y are compared, because the
    // depth is not part of the way home.
    run.Frames(32);
    EXPECT_LT(glm::distance(glm::vec2(lid.GetTransform().Position()), glm::vec2(home)), 0.01f);
    EXPECT_FALSE(lid.easerMove->isMoving);
}

// --- drawing, title and colour -------------------------------------------------------------------------------------

TEST(BatteryDrawing, ABatteryOverTheToyIsDrawnOverIt)
{
    BatteryRun run;
    // A high order on the toy makes the case strict: the battery, whose own order in the tray is
    // between 1 and 4, must still be drawn over it.
    run.Toy().GetComponent<engine::SpriteRenderer>()->sortingOrder = 500;
    BatteryPiece& cell = run.Tray(T::BOT);
    const glm::vec3 over(3.5f, 2.5f, 0.0f); // the car's body, away from its holes
    cell.GetTransform().SetPosition(over);
    run.Frames(2);
    const auto shot = run.Shot();
    // Reads a point a little off the battery's centre, then one 0.75 below it that is clear of the
    // battery. Blue tells them apart, being high in light grey and low in orange.
    const glm::vec2 p = CardSceneRun::Pixel(over + glm::vec3(0.15f, -0.15f, 0.0f));
    const engine::Color pixel = shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(pixel.b, 0.85f) << "the cell's light grey, not the car's orange: " << pixel.r << " " << pixel.g << " "
                              << pixel.b;
    const glm::vec2 q = CardSceneRun::Pixel(over + glm::vec3(0.0f, -0.75f, 0.0f));
    EXPECT_LT(shot->GetPixel(static_cast<int>(q.x), static_cast<int>(q.y)).b, 0.4f) << "the car beside it";
}

// Each button is a switch, so the first pair of clicks hides the title and blackens the toy, and
// the second pair brings both back.
TEST(BatteryTitle, NameAndColourButtonsActOnTheCard)
{
    BatteryRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindGameObject("Title")->GetComponent<engine::SpriteRenderer>();
    auto* toy = run.Toy().GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(title->Enabled());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_FALSE(title->Enabled());
    EXPECT_EQ(toy->color, engine::Color::Black());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_TRUE(title->Enabled());
    EXPECT_EQ(toy->color, engine::Color::White());
    // These are static and outlive the scene, so they are cleared here for the tests that follow,
    // even if a check above has failed.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
}

TEST(BatteryScene, PlaysAToyThroughWithoutAnError)
{
    // Stands outside the inner block, so that it also catches errors logged while the scene is
    // torn down.
    engine::CaptureLog log;
    {
        BatteryRun run;
        run.FillHoles();
        run.Frames(3);
        run.FitLid();
        // START comes after END, so this runs the toy's whole departure; the five frames after it
        // bring in the next toy.
        ASSERT_GT(run.FramesUntil(BatteryState::START), 0);
        run.Frames(5);
    }
    CardSceneRun::ExpectNoErrors(log);
}

} // namespace

namespace
{

// Seeded random presses, drags and releases over the whole screen, as the application's monkey run plays it.
TEST(BatteryScene, RandomTouchesLogNoError)
{
    // Outlives the run in the inner block, so errors at its end are caught as well.
    engine::CaptureLog log;
    {
        BatteryRun run;
        // A constant seed makes the run repeatable, so a failure can be played again.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-10.0f, 10.0f);
        std::uniform_real_distribution<float> y(-7.5f, 4.5f); // below the tool bar
        // Sixty gestures of five touches each: one press, three moves and one release. The next
        // one starts without a pause, so pieces are often still flying back when they are pressed
        // again.
        for (int i = 0; i < 60; ++i)
        {
            const glm::vec3 from(x(random), y(random), 0.0f);
            const glm::vec3 to(x(random), y(random), 0.0f);
            run.Touch(1, engine::TouchAction::Down, from);
            for (int f = 1; f <= 3; ++f)
                run.Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(f) / 3.0f));
            run.Touch(1, engine::TouchAction::Up, to);
        }
    }
    CardSceneRun::ExpectNoErrors(log);
}

} // namespace
