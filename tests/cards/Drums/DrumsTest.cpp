/*
 * Feeds hits to the drum card, by calling BeatDrum or by touching the drums, and checks how the
 * voltage they build up picks the mascot's pose and starts the fever. The figures follow from two
 * rates: a hit adds 20 and a rendered frame takes 1 away, except during the fever, when neither
 * applies. Tests set the voltage by hand where they need a known start.
 */
#include "cards/Drums/DrumsMain.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The card's scene played until its parts have flown in, the mascot calm.
struct DrumsRun : CardSceneRun
{
    DrumsMain* main = nullptr;

    DrumsRun()
    {
        EXPECT_TRUE(loader.LoadScene("Drums"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(60);
        main = engine::FindObjectOfType<DrumsMain>();
    }
    const std::string& Pose() const { return main->mofliSOC->seqObjName; }
    // Counts the clips on the one-shot channel shared by the whole card, so callers compare it
    // with an earlier count instead of expecting a fixed number.
    static std::size_t OneShots()
    {
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
    // Lands all the hits before one frame runs, so they are drained once together: five hits give
    // 5 * 20 - 1 = 99. Spread over ten frames, ten hits would peak at 191 and not reach 200.
    void Hits(int count)
    {
        for (int i = 0; i < count; ++i)
            main->BeatDrum();
        app.Frame();
    }
};

} // namespace

TEST(DrumsMain, ThePoseFollowsTheVoltageAndOnlyTenHitsInAFrameStartTheFever)
{
    DrumsRun run;
    ASSERT_NE(run.main, nullptr);
    struct Case
    {
        int hits;
        int voltage; // after the frame's drain
        const char* pose;
    };
    for (const Case& c : {Case{1, 19, "1"}, Case{2, 39, "2"}, Case{4, 79, "2"}, Case{5, 99, "3"}, Case{9, 179, "3"}})
    {
        SCOPED_TRACE(c.hits);
        run.main->voltage = 0;
        run.Hits(c.hits);
        EXPECT_EQ(run.main->voltage, c.voltage);
        EXPECT_EQ(run.Pose(), c.pose);
        EXPECT_FALSE(run.main->isFever);
    }
    run.main->voltage = 0;
    // The rise of one after ten hits shows that BeatDrum adds no clip per hit; a drum's own sound
    // comes with the touch.
    const std::size_t sounding = DrumsRun::OneShots();
    run.Hits(10);
    EXPECT_TRUE(run.main->isFever);
    EXPECT_EQ(run.Pose(), "fever");
    EXPECT_EQ(DrumsRun::OneShots(), sounding + 1) << "the fever clip";
}

TEST(DrumsMain, TheVoltageDrainsOneARenderedFrameBackToTheCalmPose)
{
    DrumsRun run;
    run.main->voltage = 50;
    // 50 - 19 = 31 still holds pose 2, and the next frame's 30 drops to pose 1, which pins the
    // border between them.
    run.app.RunFrames(19);
    EXPECT_EQ(run.main->voltage, 31);
    EXPECT_EQ(run.Pose(), "2");
    run.app.Frame();
    EXPECT_EQ(run.Pose(), "1");
    // From 30, forty frames would reach -10 without a floor.
    run.app.RunFrames(40);
    EXPECT_EQ(run.main->voltage, 0) << "never below zero";
}

TEST(DrumsMain, TheFeverIgnoresHitsAndEndsCalmAfterThreeSeconds)
{
    DrumsRun run;
    run.Hits(10);
    ASSERT_TRUE(run.main->isFever);
    run.app.RunFrames(170); // 2.83 s
    // Frame 172 since the fever began, counting the one inside each Hits call; the ten below pass
    // the 180 that make three seconds.
    run.Hits(12);
    EXPECT_TRUE(run.main->isFever);
    EXPECT_EQ(run.Pose(), "fever") << "the fever plays through";
    // The ten hits made 200 and the starting frame drained one; the value has stood still since.
    EXPECT_EQ(run.main->voltage, 199) << "hits in the fever do not count, nor does it drain";
    run.app.RunFrames(10);
    EXPECT_FALSE(run.main->isFever);
    EXPECT_EQ(run.main->voltage, 0);
    EXPECT_EQ(run.Pose(), "1");
    run.Hits(1);
    EXPECT_EQ(run.main->voltage, 19) << "counting again";
}

TEST(DrumsScene, EveryDrumStruckByAFingerSoundsAndExcitesTheMascot)
{
    DrumsRun run;
    engine::CaptureLog log;
    engine::GameObject* drums = engine::FindGameObject("Drums");
    ASSERT_NE(drums, nullptr);
    ASSERT_GE(drums->GetTransform().ChildCount(), 5u);
    for (std::size_t i = 0; i < drums->GetTransform().ChildCount(); ++i)
    {
        engine::GameObject& drum = drums->GetTransform().GetChild(i)->GetGameObject();
        SCOPED_TRACE(drum.Name());
        run.main->voltage = 0;
        const std::size_t sounding = DrumsRun::OneShots();
        run.Touch(1, engine::TouchAction::Down, drum.GetTransform().Position());
        // One hit less one frame's drain, so a touch counts as exactly one beat.
        EXPECT_EQ(run.main->voltage, 19);
        EXPECT_EQ(DrumsRun::OneShots(), sounding + 1) << "its own clip over the others";
        EXPECT_LT(drum.GetTransform().LocalScale().x, 1.0f) << "pressed in";
        run.Touch(1, engine::TouchAction::Up, drum.GetTransform().Position());
        // A second for the spring to settle, which also brings the drum to rest before its scale
        // is checked.
        run.app.RunFrames(60);
        EXPECT_NEAR(drum.GetTransform().LocalScale().x, 1.0f, 0.02f) << "springs back";
    }
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}
