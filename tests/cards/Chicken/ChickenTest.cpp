/*
 * Plays the Chicken card's real scene and reads the hen's state after taps. ChickenRun loads the
 * scene, waits until it plays, runs 60 frames more and finds the hen. Taps on the hen and the eggs
 * call the touch handler directly, so they need no screen position, while the comb is tapped by
 * its place in the world. Time passes only as the tests run frames, 60 to the second.
 */
#include "cards/Chicken/ChickenBody.h"
#include "cards/Chicken/ChickenComb.h"
#include "cards/Chicken/ChickenEgg.h"
#include "cards/Chicken/ChickenHiyoko.h"
#include "core/objects/StageOutAndDestory.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/emit/ObjectEmitter.h"
#include "touch/motion/PositionFollower.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct ChickenRun : CardSceneRun
{
    ChickenBody* hen = nullptr;

    // EXPECT is used since ASSERT cannot return out of a constructor. A failed load therefore runs
    // on with a null hen.
    ChickenRun()
    {
        EXPECT_TRUE(loader.LoadScene("Chicken"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(60);
        hen = engine::FindObjectOfType<ChickenBody>();
    }
    // Each tap is followed by a frame, so n taps also pass n/60 s.
    void TapHen(int times)
    {
        engine::PointerEventData touch;
        for (int i = 0; i < times; ++i)
        {
            hen->OnTouchBegan(touch);
            app.Frame();
        }
    }
    // Any word but "egg" counts the chicks.
    static std::size_t Count(const char* what)
    {
        return std::string(what) == "egg" ? engine::FindObjectsOfType<ChickenEgg>().size()
                                          : engine::FindObjectsOfType<ChickenHiyoko>().size();
    }
    const std::string& Pose() const { return hen->bodySOC->seqObjName; }
};

} // namespace

TEST(ChickenBody, SevenQuickTapsNeverStartTheFeverAndTheEighthLaysAnEggThatWaitsForTaps)
{
    ChickenRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.hen, nullptr);
    run.TapHen(7);
    EXPECT_FALSE(run.hen->isFever);
    EXPECT_EQ(run.Pose(), "4");
    EXPECT_EQ(ChickenRun::Count("egg"), 0u);
    run.TapHen(1);
    EXPECT_TRUE(run.hen->isFever);
    EXPECT_EQ(run.Pose(), "fever");
    ASSERT_EQ(ChickenRun::Count("egg"), 1u);
    ChickenEgg& egg = *engine::FindObjectOfType<ChickenEgg>();
    EXPECT_FALSE(egg.autoBreak);
    // Two seconds pass untouched, so an egg that hatched by itself would have left state 1.
    run.app.RunFrames(120);
    EXPECT_EQ(egg.stateIndex, 1) << "it hatches only by taps";
    engine::PointerEventData touch;
    // No frame runs between these taps: the handler itself moves the state on.
    for (int tap = 0; tap < 3; ++tap)
        egg.OnTouchBegan(touch);
    EXPECT_EQ(egg.stateIndex, ChickenEgg::HATCHED);
    run.app.Frame();
    EXPECT_EQ(ChickenRun::Count("chick"), 1u);
    egg.OnTouchBegan(touch);
    EXPECT_EQ(ChickenRun::Count("chick"), 1u) << "taps after the third do nothing";
    run.app.RunFrames(40);
    EXPECT_EQ(ChickenRun::Count("egg"), 0u) << "the shell goes 0.5 s later";

    run.app.RunFrames(200);
    EXPECT_FALSE(run.hen->isFever) << "3 s after the last tap";
    EXPECT_EQ(run.hen->voltage, 0);
    EXPECT_EQ(run.Pose(), "1");
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(ChickenBody, TapsInTheFeverLaySelfHatchingEggsAndKeepItGoing)
{
    ChickenRun run;
    run.TapHen(8);
    ASSERT_TRUE(run.hen->isFever);
    // The last tap puts the elapsed time back to 0 and its frame adds 1/60 s, about 0.017, hence
    // the 0.02 limit below.
    run.app.RunFrames(150); // 2.5 s: the fever would end without more taps
    run.TapHen(1);
    EXPECT_LT(run.hen->feverElapsedTime, 0.02f);
    ChickenEgg* egg = nullptr;
    // The egg of the eighth tap may still be there, and it does not break by itself.
    for (ChickenEgg* candidate : engine::FindObjectsOfType<ChickenEgg>())
        if (candidate->autoBreak)
            egg = candidate;
    ASSERT_NE(egg, nullptr);
    // With the tap's own frame this makes 45 frames or 0.75 s, just short of the third step. Four
    // more frames complete it.
    run.app.RunFrames(44); // three steps of just over 0.25 s
    EXPECT_EQ(egg->stateIndex, 3);
    run.app.RunFrames(4);
    EXPECT_EQ(egg->stateIndex, ChickenEgg::HATCHED);
    EXPECT_TRUE(run.hen->isFever);
}

TEST(ChickenComb, TheCombShowsInTheCalmPoseAndOnceTouchedStaysOff)
{
    ChickenRun run;
    engine::GameObject& comb = *run.hen->touchableComb;
    EXPECT_TRUE(comb.ActiveSelf());
    run.TapHen(2);
    EXPECT_EQ(run.Pose(), "2");
    EXPECT_FALSE(comb.ActiveSelf()) << "hidden in the excited poses";
    // A second without taps calms the hen again. The comb must be showing before it can be tapped.
    run.app.RunFrames(60);
    ASSERT_EQ(run.Pose(), "1");
    ASSERT_TRUE(comb.ActiveSelf());
    run.Tap(comb.GetTransform().Position());
    EXPECT_TRUE(run.hen->touchedComb);
    EXPECT_EQ(comb.GetComponent<ChickenComb>()->GetSprite(), comb.GetComponent<ChickenComb>()->pressSprite);
    // With its follower off, the comb no longer moves along with the hen.
    EXPECT_FALSE(comb.GetComponent<PositionFollower>()->Enabled());
    for (const auto& picture : run.hen->combList)
        EXPECT_FALSE(picture->ActiveSelf());
    run.TapHen(3);
    EXPECT_TRUE(comb.ActiveSelf()) << "a comb that came off stays where it fell";
    for (const auto& picture : run.hen->combList)
        EXPECT_FALSE(picture->ActiveSelf());
}
