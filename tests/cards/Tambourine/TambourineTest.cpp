/*
 * Loads the Tambourine scene headless and plays it as a finger would, then checks what the
 * tambourine and its mascot do in answer. Each scene test builds its own TambourineRun, whose
 * constructor brings the card to its playing state and looks up the two main components. Taps go
 * in at world positions, while drags and releases call the touch handlers directly with a chosen
 * body speed, so no frame passes between one event and the next. Results are read from the
 * mascot's state, pose and sequence name, the jerk counter and the audio manager.
 */
#include "cards/Tambourine/TambourineMain.h"
#include "cards/Tambourine/TambourineMofli.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct TambourineRun : CardSceneRun
{
    TambourineMain* main = nullptr;
    TambourineMofli* mofli = nullptr;
    engine::PointerEventData move;

    // Fatal assertions cannot be used in a constructor, so a failed load only records a failure
    // and can leave main or mofli null. A test that must stop in that case asserts on the pointers
    // itself.
    TambourineRun()
    {
        EXPECT_TRUE(loader.LoadScene("Tambourine"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(60);
        main = engine::FindObjectOfType<TambourineMain>();
        mofli = engine::FindObjectOfType<TambourineMofli>();
    }
    // A move event of the holding finger with the tambourine at this speed.
    void MoveAt(float speed)
    {
        // The speed is set right before the handler runs and no frame comes between, so damping or
        // collisions cannot change the value the handler sees.
        main->GetRigidbody2D()->SetVelocity({speed, 0.0f});
        main->OnTouchMove(move);
    }
    // One countable jerk: the rise from 0 to 20 counts, and the drop to 10 ends that rise so the
    // next call counts afresh. Ten calls therefore give a counter of 10.
    void Jerk()
    {
        MoveAt(0.0f);
        MoveAt(20.0f);
        MoveAt(10.0f);
    }
    // The count is read as a baseline before an action and compared after it, since earlier sounds
    // may still be included.
    static std::size_t OneShots()
    {
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
    const std::string& Sequence() const { return mofli->Sequences()->seqObjName; }
};

} // namespace

TEST(TambourineMain, AHitSoundsByHowFarFromTheMiddleItLands)
{
    struct Case
    {
        float distance;
        int zone;
    };
    // The smallest float above 4.2f. As a double, 4.2f is about 4.1999998 and still falls inside
    // the ring, while this value is about 4.2000003 and falls outside. In the same way 2.8f is
    // about 2.79999995, which keeps it in zone 0.
    const float justPastRing = std::nextafter(4.2f, 10.0f);
    for (const Case& c : {Case{0.0f, 0}, Case{2.7f, 0}, Case{2.8f, 0}, Case{3.5f, 1}, Case{4.2f, 1},
                          Case{justPastRing, 2}, Case{6.0f, 2}})
    {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(TambourineMain::HitZone(c.distance), c.zone)
            << "single-precision distances compared with the double-precision radii";
    }
}

TEST(TambourineMain, AFingerOnTheTambourineStartlesTheMascotAndTheNextCalmsIt)
{
    TambourineRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(run.mofli, nullptr);
    ActiveObjectSelector& poses = *run.mofli->Poses();
    ASSERT_EQ(poses.objArray.size(), 6u);
    const glm::vec3 centre = run.main->GetTransform().Position();
    for (int i = 0; i < 6; ++i)
    {
        const std::size_t sounding = TambourineRun::OneShots();
        // The taps move outward from 0 to 2.5 units, so the reaction is seen to hold across the
        // skin and not just at its middle.
        run.Tap(centre + glm::vec3(0.5f * static_cast<float>(i), 0.0f, 0.0f));
        EXPECT_EQ(TambourineRun::OneShots(), sounding + 1);
        // The mascot starts calm, so taps 0, 2 and 4 startle it and taps 1, 3 and 5 calm it again.
        if (i % 2 == 0)
        {
            EXPECT_EQ(run.mofli->state(), TambourineMofliState::SURPRISE);
            EXPECT_GE(poses.CurObjIndex(), 1);
            EXPECT_LE(poses.CurObjIndex(), 4) << "a startled pose, never the dizzy one";
        }
        else
        {
            EXPECT_EQ(run.mofli->state(), TambourineMofliState::BASE);
            EXPECT_EQ(poses.CurObjIndex(), TambourineMofli::POSE_BASE);
        }
    }
}

TEST(TambourineMain, OnlyASharpRiseOfSpeedCountsAsAJerkAndEachJinglesTwice)
{
    TambourineRun run;
    // The speed climbs to 120 but by just 10 an event, so the size of the rise decides and not the
    // speed reached.
    for (float speed = 0.0f; speed <= 120.0f; speed += 10.0f)
        run.MoveAt(speed);
    EXPECT_EQ(run.main->ShakeCounter, 0) << "a steady drag";

    run.MoveAt(0.0f);
    run.MoveAt(20.0f);
    run.MoveAt(45.0f);
    run.MoveAt(70.0f);
    EXPECT_EQ(run.main->ShakeCounter, 1) << "one long rise counts once";
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
    // Read while the managed jingle still sounds, so the one extra shot can only come from its
    // end. Forty frames outlast the jingle, being about 0.67 s at 60 frames a second.
    const std::size_t sounding = TambourineRun::OneShots();
    run.app.RunFrames(40); // the jingle is 0.35 s long
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
    EXPECT_EQ(TambourineRun::OneShots(), sounding + 1) << "played again once the managed jingle ended";
    // Falling from 70 to 50 is enough to end the old rise; the speed need not return to zero
    // before the rise of 30 counts.
    run.MoveAt(50.0f);
    run.MoveAt(80.0f);
    EXPECT_EQ(run.main->ShakeCounter, 2) << "after the speed fell, the next rise is a new jerk";
}

TEST(TambourineMain, TheEleventhJerkMakesTheMascotDizzyAndJerksWhileDizzyAreNotCounted)
{
    TambourineRun run;
    // Ten is the highest count that leaves the mascot undisturbed; the limit has to be passed, not
    // just reached.
    for (int i = 0; i < 10; ++i)
        run.Jerk();
    EXPECT_EQ(run.main->ShakeCounter, 10);
    EXPECT_NE(run.mofli->state(), TambourineMofliState::KURAKURA);
    run.Jerk();
    EXPECT_EQ(run.mofli->state(), TambourineMofliState::KURAKURA);
    EXPECT_EQ(run.mofli->Poses()->CurObjIndex(), TambourineMofli::POSE_DIZZY);
    EXPECT_EQ(run.Sequence(), "kurakura");
    // Turning dizzy clears the counter, and it stays at zero through the five jerks that follow.
    EXPECT_EQ(run.main->ShakeCounter, 0);
    for (int i = 0; i < 5; ++i)
        run.Jerk();
    EXPECT_EQ(run.main->ShakeCounter, 0);
}

TEST(TambourineMofli, LetGoWhileDizzyItSwaysThenTopplesAndDoesSoEachTime)
{
    TambourineRun run;
    engine::CaptureLog log;
    // Calling this directly skips the eleven jerks that would otherwise be needed.
    run.mofli->Kurakura();
    engine::PointerEventData release;
    // The second round starts with the mascot toppled but still dizzy, so a release must be able
    // to start the sway over from that state.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        run.main->OnTouchEnd(release);
        EXPECT_EQ(run.Sequence(), "piyo");
        // Checking at 60 and again at 90 frames pins the topple between those two moments.
        run.app.RunFrames(60);
        EXPECT_EQ(run.Sequence(), "piyo") << "still swaying";
        run.app.RunFrames(30);
        EXPECT_EQ(run.Sequence(), "kote");
        EXPECT_EQ(run.mofli->state(), TambourineMofliState::KURAKURA) << "dizzy until the next hit";
        run.app.RunFrames(90);
    }

    // Calmed while it sways, it does not topple.
    run.main->OnTouchEnd(release);
    // The topple is already pending here, so calming has to cancel it. The 120 frames go well past
    // the 90 by which it toppled in the rounds above.
    run.mofli->OnTapTambourine();
    run.app.RunFrames(120);
    EXPECT_EQ(run.Sequence(), "piyo");
    EXPECT_EQ(run.mofli->state(), TambourineMofliState::BASE);
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}
