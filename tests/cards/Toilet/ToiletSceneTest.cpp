/*
 * Plays the real Toilet scene through injected touches and checks it from the outside, by
 * positions, screenshot colours and sounds. Each test loads the scene afresh, waits until it plays
 * and gives it 60 more frames to settle. One looks at the opening picture, one drops into the bowl
 * and flushes, and one does the same with the mascot dragged off its seat. Each ends by requiring
 * that no error was logged since before the load.
 */
#include "cards/Toilet/ToiletMain.h"
#include "cards/Toilet/ToiletMofli.h"
#include "cards/Toilet/ToiletUnko.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "tests/cards/Toilet/ToiletRun.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr glm::vec2 SEAT{0.0f, 0.45f};
constexpr glm::vec2 LEVER{2.45f, 0.9f};

} // namespace

TEST(ToiletScene, FliesInWithTheMascotOnTheSeatAboveAnEmptyBowl)
{
    ToiletRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Toilet"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    const ToiletMofli& mofli = *engine::FindObjectOfType<ToiletMofli>();
    EXPECT_NEAR(ToiletRun::At(mofli).x, SEAT.x, 0.01f);
    EXPECT_NEAR(ToiletRun::At(mofli).y, SEAT.y, 0.01f);
    // Compared exactly, because this is the stored target and not a position that physics has
    // moved.
    EXPECT_EQ(mofli.GetComponent<VyxPositionSnap>()->tgtPos, SEAT);
    EXPECT_TRUE(mofli.emitObj);
    EXPECT_TRUE(engine::FindObjectOfType<ToolMenu>()) << "the tool bar is over the card";
    const ToiletMain& main = *engine::FindObjectOfType<ToiletMain>();
    EXPECT_TRUE(main.unkoList.empty());
    ASSERT_TRUE(main.flushTgt);

    // A white bowl, a pink seat and the mascot's cream body.
    const auto shot = run.Shot();
    // The tolerance covers all three channels together, which leaves room for slight blending but
    // not for a neighbouring colour.
    EXPECT_LT(Difference(run.Seen(shot, {2.55f, -2.75f}), engine::Color::White()), 0.1f);
    EXPECT_LT(Difference(run.Seen(shot, {2.9f, -1.3f}), engine::Color(1.0f, 0.827f, 0.89f)), 0.1f);
    EXPECT_LT(Difference(run.Seen(shot, {0.0f, 1.6f}), engine::Color(1.0f, 0.945f, 0.839f)), 0.1f);
    ExpectNoErrors(log);
}

TEST(ToiletScene, TapsOnTheSeatedMascotPlopDroppingsIntoTheBowlAndTheLeverFlushesThemAll)
{
    ToiletRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Toilet"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    for (int i = 0; i < 3; ++i)
    {
        run.Tap(SEAT);
        // A pause between taps, so each dropping has moved on before the next appears at the same
        // place.
        run.app.RunFrames(20);
    }
    EXPECT_EQ(ToiletRun::TimesPlayed("plop"), 3);
    // Lets the last dropping fall, grow and settle before sizes and places are measured.
    run.app.RunFrames(90);
    const auto droppings = engine::FindObjectsOfType<ToiletUnko>();
    ASSERT_EQ(droppings.size(), 3u);
    for (const ToiletUnko* unko : droppings)
    {
        const glm::vec2 p = ToiletRun::At(*unko);
        EXPECT_LT(std::abs(p.x), 2.3f) << "in the bowl";
        EXPECT_GT(p.y, -3.6f);
        EXPECT_LT(p.y, -1.3f);
        EXPECT_NEAR(unko->GetTransform().LocalScale().x, 1.0f, 0.02f) << "grown to full size";
    }

    run.Tap(LEVER);
    EXPECT_EQ(ToiletRun::TimesPlayed("flush"), 1);
    // The list is empty right after the tap, although the droppings themselves are still on their
    // way to the drain.
    EXPECT_TRUE(engine::FindObjectOfType<ToiletMain>()->unkoList.empty());
    int frames = 0;
    // Ends as soon as the last one is gone; 900 frames is just a ceiling that keeps a stuck
    // dropping from hanging the test.
    while (!engine::FindObjectsOfType<ToiletUnko>().empty() && frames++ < 900)
        run.app.Frame();
    EXPECT_TRUE(engine::FindObjectsOfType<ToiletUnko>().empty()) << "all went down the drain";
    ExpectNoErrors(log);
}

TEST(ToiletScene, AMascotPulledOffItsSeatShootsDroppingsOntoTheFloorAndTheyAreFlushedFromThere)
{
    ToiletRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Toilet"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    // About 5.6 units from the seat, more than twice the 2.5 that the check below asks for.
    const glm::vec2 away{-5.0f, 3.0f};
    run.Drag(SEAT, away);
    run.app.RunFrames(60);
    const ToiletMofli& mofli = *engine::FindObjectOfType<ToiletMofli>();
    // Read back because the mascot need not rest exactly where the finger let go, and the next tap
    // has to hit it.
    const glm::vec2 stays = ToiletRun::At(mofli);
    ASSERT_GT(glm::length(stays - SEAT), 2.5f) << "set down past the seat's pull";
    run.Tap(stays);
    // Time for the shot dropping to fly, meet the wall or floor and come to rest.
    run.app.RunFrames(150);
    const auto droppings = engine::FindObjectsOfType<ToiletUnko>();
    ASSERT_EQ(droppings.size(), 2u) << "one from the press that pulled it, one shot";
    // The last in the list is taken as the one that was shot, the other having come from the press
    // that began the drag.
    const glm::vec2 shot = ToiletRun::At(*droppings.back());
    EXPECT_LT(shot.x, stays.x - 0.5f) << "shot down to the left";
    EXPECT_GT(shot.x, -10.2f) << "the wall keeps it on screen";
    EXPECT_LT(shot.y, -5.0f) << "on the floor";

    run.Tap(LEVER);
    int frames = 0;
    // Twice the ceiling of the bowl test, as droppings on the floor have farther to go.
    while (!engine::FindObjectsOfType<ToiletUnko>().empty() && frames++ < 1800)
        run.app.Frame();
    EXPECT_TRUE(engine::FindObjectsOfType<ToiletUnko>().empty()) << "even those on the floor go down";
    ExpectNoErrors(log);
}
