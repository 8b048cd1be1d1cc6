/*
 * Plays the trumpet card in its real scene, except for the tilt table, which is checked as a plain
 * function. A fixture loads the scene and keeps the card's three main objects; the tests drive
 * them with touches or set angles and read the result from the mascot's pose, the snap target and
 * the sound handle. A note n shows as pose n + 1, which is how a note is recognised without
 * listening to it. Releasing the trumpet or a button must bring back the normal pose and stop the
 * sound.
 */
#include "cards/Rappa/RappaBody.h"
#include "cards/Rappa/RappaMain.h"
#include "cards/Rappa/RappaMofli.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxDragableRotate.h"
#include "touch/vyx/VyxRotationSnap.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The checks in the constructor are EXPECTs because ASSERT returns from its function, which a
// constructor cannot do. A scene that fails to load therefore still reaches the lookups, and a
// pointer may stay null.
struct RappaRun : CardSceneRun
{
    RappaMain* main = nullptr;
    RappaBody* trumpet = nullptr;
    RappaMofli* mofli = nullptr;

    RappaRun()
    {
        EXPECT_TRUE(loader.LoadScene("Rappa"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(60);
        main = engine::FindObjectOfType<RappaMain>();
        trumpet = engine::FindObjectOfType<RappaBody>();
        mofli = engine::FindObjectOfType<RappaMofli>();
    }
    int Pose() const { return mofli->mofliAOS->CurObjIndex(); }
    glm::vec3 Button(int note) const
    {
        return engine::FindGameObject("Buttons/Note" + std::to_string(note))->GetTransform().Position();
    }
    // The point is given in the trumpet's own space, so it moves with the tilt. Ask for it again
    // after each turn: a position kept from before a sweep would no longer lie on the bell.
    glm::vec3 Bell() const { return trumpet->GetTransform().TransformPoint({5.5f, 0.0f, 0.0f}); }
    // Holds the trumpet by finger and turns it through these angles, a frame each; returns the notes blown.
    std::vector<int> Sweep(const std::vector<float>& degrees)
    {
        trumpet->GetComponent<VyxDragableRotate>()->SetEnabled(false); // the test turns it, not the finger
        std::vector<int> notes;
        // Starting from the current pose keeps a note that is already showing out of the result.
        // After a sweep that ends at 30 degrees, a sweep back from 30 reports 3, 2, 1, 0 and no
        // second 4.
        int last = Pose();
        for (float angle : degrees)
        {
            // Body and transform get the same angle before the frame, so physics and scene code
            // agree on the tilt.
            trumpet->GetRigidbody2D()->SetRotation(angle);
            trumpet->GetTransform().SetEulerAngles({0.0f, 0.0f, angle});
            app.Frame();
            // Other poses are not counted as notes, but they still update last, so the same note
            // would count again after one of them.
            if (Pose() != last && Pose() >= 1 && Pose() <= 5)
                notes.push_back(Pose() - 1);
            last = Pose();
        }
        return notes;
    }
};

// Both ends are included, and the sign of the step picks the comparison. Whole-number steps are
// exact in float, so -30 to 30 by 1 gives 61 angles. The step must not be zero: with from at or
// above to, the loop would not end.
std::vector<float> Range(float from, float to, float step)
{
    std::vector<float> out;
    for (float a = from; step > 0 ? a <= to : a >= to; a += step)
        out.push_back(a);
    return out;
}

} // namespace

TEST(RappaBody, TheTiltPicksOneOfFiveNotes)
{
    struct Case
    {
        float degrees;
        int note;
    };
    // The bounds -18, -8, 8 and 18 belong to the zone above them. Angles wrap first: 350 counts as
    // -10 and gives note 1, 200 counts as -160 and gives note 0.
    for (const Case& c :
         {Case{-30.0f, 0}, Case{-18.01f, 0}, Case{-18.0f, 1}, Case{-8.01f, 1}, Case{-8.0f, 2}, Case{7.99f, 2},
          Case{8.0f, 3}, Case{17.99f, 3}, Case{18.0f, 4}, Case{30.0f, 4}, Case{350.0f, 1}, Case{200.0f, 0}})
    {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(RappaBody::NoteOfTilt(c.degrees), c.note);
    }
}

TEST(RappaBody, ADragAcrossTheZonesBlowsEachNoteOnceAndReleaseStopsTheSound)
{
    RappaRun run;
    ASSERT_NE(run.main, nullptr);
    run.Touch(1, engine::TouchAction::Down, run.Bell());
    EXPECT_TRUE(run.main->isDragging);
    EXPECT_EQ(run.Sweep(Range(-30.0f, 30.0f, 1.0f)), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
    EXPECT_EQ(run.Sweep(Range(30.0f, -30.0f, -1.0f)), (std::vector<int>{3, 2, 1, 0}));
    // The sweep before ended at -30, in the same zone as -25, so note 0 is already showing and
    // must not be blown again.
    EXPECT_EQ(run.Sweep(std::vector<float>(30, -25.0f)), std::vector<int>{}) << "held still: once";

    run.Touch(1, engine::TouchAction::Up, run.Bell());
    EXPECT_FALSE(run.main->isDragging);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
    EXPECT_EQ(run.Pose(), RappaMofli::POSE_NORMAL);
    EXPECT_EQ(run.trumpet->prevSoundID, -1) << "the next drag starts afresh";
}

TEST(RappaMain, TheButtonsPlayTheirNoteAndTiltTheTrumpetButNotWhileItIsHeld)
{
    RappaRun run;
    // Capture begins once the scene is up, so the error check at the end covers the button presses
    // and not the loading.
    engine::CaptureLog log;
    VyxRotationSnap& snap = *run.trumpet->tsrs;
    for (int note = 0; note < 5; ++note)
    {
        SCOPED_TRACE(note);
        run.Touch(2, engine::TouchAction::Down, run.Button(note));
        EXPECT_EQ(run.Pose(), note + 1);
        // The five notes are spread 15 degrees apart: note 0 aims at -30, note 2 at 0 and note 4
        // at 30.
        EXPECT_EQ(snap.tgtRotation, note * 15.0f - 30.0f);
        EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
        run.Touch(2, engine::TouchAction::Up, run.Button(note));
        EXPECT_EQ(snap.tgtRotation, 0.0f);
        EXPECT_EQ(run.Pose(), RappaMofli::POSE_NORMAL);
        EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
    }
    // Gives the trumpet time to swing back towards 0 before the bell's position is read for the
    // next touch.
    run.app.RunFrames(120);

    run.Touch(1, engine::TouchAction::Down, run.Bell());
    run.Touch(2, engine::TouchAction::Down, run.Button(4));
    EXPECT_EQ(snap.tgtRotation, 0.0f) << "ignored while the trumpet is held";
    run.Touch(2, engine::TouchAction::Up, run.Button(4));
    run.Touch(1, engine::TouchAction::Up, run.Bell());
    run.Touch(2, engine::TouchAction::Down, run.Button(4));
    EXPECT_EQ(snap.tgtRotation, 30.0f) << "working again after the release";
    run.Touch(2, engine::TouchAction::Up, run.Button(4));
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(RappaMofli, ATapSwapsInTheSillyTrumpetWhichBlowsARandomSillySound)
{
    RappaRun run;
    const glm::vec3 mascot = run.mofli->GetTransform().Position();
    run.Tap(mascot);
    EXPECT_FALSE(run.main->isNormal);
    EXPECT_EQ(run.Pose(), RappaMofli::POSE_SILLY);
    // Called directly, with no button held. In silly mode the pose no longer tells the note: 2
    // would otherwise show as pose 3.
    run.main->BlowRappa(2);
    EXPECT_EQ(run.Pose(), RappaMofli::POSE_SILLY_BLOWING);
    EXPECT_NEAR(run.mofli->elapsedTime, RappaMofli::SILLY_BLOW_SECONDS, 1e-6f);
    EXPECT_EQ(run.mofli->GetTransform().LocalScale(), glm::vec3(RappaMofli::BLOWING_SCALE));
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
    // 40 frames fall short of the blowing time and 45 go past it, so the pose must change within
    // those five frames.
    run.app.RunFrames(40);
    EXPECT_EQ(run.Pose(), RappaMofli::POSE_SILLY_BLOWING);
    run.app.RunFrames(5);
    EXPECT_EQ(run.Pose(), RappaMofli::POSE_SILLY) << "0.7 s of silly blowing";
    run.Tap(mascot);
    EXPECT_TRUE(run.main->isNormal);
    EXPECT_EQ(run.Pose(), RappaMofli::POSE_NORMAL);
}
