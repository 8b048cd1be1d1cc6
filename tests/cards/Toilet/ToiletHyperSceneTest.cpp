/*
 * Plays the real Toilet_hyper scene from start to finish in one test: hold the mascot, let the
 * droppings settle, pull the lever and watch them drain. The steps build on each other, since the
 * droppings made by the hold are the ones that the lever flushes. Limits are loose where physics
 * decides the outcome, and exact where the card's own counting does.
 */
#include "cards/Toilet/ToiletEffectControllerHyper.h"
#include "cards/Toilet/ToiletMainHyper.h"
#include "cards/Toilet/ToiletMofliHyper.h"
#include "cards/Toilet/ToiletUnkoHyper.h"
#include "engine/object/Objects.h"
#include "tests/cards/Toilet/ToiletRun.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr glm::vec2 SEAT{0.0f, 0.45f};
constexpr glm::vec2 LEVER{2.45f, 0.9f};

// Each active frame adds one, so a result above 1 means that frames overlap. The controller's
// instance must exist before this is called.
int EffectFramesShown()
{
    int shown = 0;
    for (const auto& frame : ToiletEffectControllerHyper::Instance()->effectObject)
        shown += frame->ActiveSelf();
    return shown;
}

} // namespace

TEST(ToiletHyperScene, HoldingTheMascotRainsDroppingsWithSparklesAndPullingTheLeverFlushesThemAll)
{
    ToiletRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Toilet_hyper"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    const ToiletMofliHyper& mofli = *engine::FindObjectOfType<ToiletMofliHyper>();
    EXPECT_NEAR(ToiletRun::At(mofli).y, SEAT.y, 0.01f);
    ASSERT_TRUE(ToiletEffectControllerHyper::Instance());
    EXPECT_EQ(EffectFramesShown(), 0);

    run.Touch(engine::TouchAction::Down, SEAT);
    // The press has already run one frame, so these make it 60 frames of holding.
    run.app.RunFrames(59);
    EXPECT_EQ(EffectFramesShown(), 1) << "one sparkle frame at a time while held";
    EXPECT_EQ(engine::FindObjectOfType<ToiletMainHyper>()->unkoList.size(), 20u);
    EXPECT_LE(engine::FindObjectsOfType<ToiletUnkoHyper>().size(), 21u)
        << "the older ones are gone (the 21st joins next)";
    // One second at a play every 0.1 s gives about ten; nine leaves room for rounding in the
    // timer.
    EXPECT_GE(ToiletRun::TimesPlayed("toilet_mofli"), 9);
    run.Touch(engine::TouchAction::Up, SEAT);
    EXPECT_EQ(EffectFramesShown(), 0);
    // Time for the droppings to fall and spread before their places are compared with the walls
    // and floor.
    run.app.RunFrames(90);
    for (const ToiletUnkoHyper* unko : engine::FindObjectsOfType<ToiletUnkoHyper>())
    {
        const glm::vec2 p = ToiletRun::At(*unko);
        EXPECT_LT(std::abs(p.x), 10.6f) << "between the walls";
        EXPECT_GT(p.y, -6.0f) << "above the floor";
    }

    // Pulled down a little, the lever flushes while it is held.
    run.Touch(engine::TouchAction::Down, LEVER);
    // Ten frames of 0.05 each bring the finger 0.5 below the lever's resting place, and it is
    // later lifted from that same point.
    for (int i = 1; i <= 10; ++i)
        run.Touch(engine::TouchAction::Move, LEVER - glm::vec2(0.0f, 0.05f * static_cast<float>(i)));
    // The finger stays down here, because the list is emptied over several frames and not in one
    // go.
    run.app.RunFrames(30);
    EXPECT_EQ(ToiletRun::TimesPlayed("flush_long"), 1);
    EXPECT_TRUE(engine::FindObjectOfType<ToiletMainHyper>()->unkoList.empty());
    EXPECT_LE(engine::FindObjectsOfType<ToiletUnkoHyper>().size(), 21u) << "pulling the lever makes none";
    run.Touch(engine::TouchAction::Up, LEVER - glm::vec2(0.0f, 0.5f));
    // The pull turns fast here, so a dropping may circle a while before it finds the drain; most go at once.
    const std::size_t flushed = engine::FindObjectsOfType<ToiletUnkoHyper>().size();
    run.app.RunFrames(600);
    // Whole-number division: with 21 droppings left at the release, at most 10 may remain.
    EXPECT_LE(engine::FindObjectsOfType<ToiletUnkoHyper>().size(), flushed / 2) << "most went down the drain";
    for (const ToiletUnkoHyper* unko : engine::FindObjectsOfType<ToiletUnkoHyper>())
        EXPECT_TRUE(unko->isFlushing) << "none is left behind unflushed";
    run.app.RunFrames(120);
    EXPECT_LT(glm::length(ToiletRun::At(*engine::FindObjectOfType<ToiletLeverHyper>()) - LEVER), 0.05f)
        << "the lever springs back";
    ExpectNoErrors(log);
}
