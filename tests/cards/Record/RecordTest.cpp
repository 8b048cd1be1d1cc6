/*
 * Plays the turntable card in its real scene: dropping records, turning the tone arm, holding the
 * disc, taking off the mat and sliding the speed switch. The fixture loads the scene and offers
 * gestures that start with a real touch, switch off the finger's drag, place the object exactly
 * and then release. What the gestures cause is read from the audio source, the current record and
 * disc, and the arm's state. Most of the music checks first need the arm lowered, because that is
 * what starts playback.
 */
#include "cards/Record/Record.h"

#include "cards/Record/RecordBar.h"
#include "cards/Record/RecordBig.h"
#include "cards/Record/RecordMain.h"
#include "cards/Record/RecordMat.h"
#include "cards/Record/RecordSwitch.h"
#include "cards/Record/RecordSwitchElement.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxDragableRotate.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

constexpr int FINGER = 1;

// The pointers belong to the scene that Visit loaded last. Once another scene is loaded they must
// not be used until Visit has filled them again.
struct RecordRun : CardSceneRun
{
    RecordMain* main = nullptr;
    RecordBar* bar = nullptr;
    Record* recordA = nullptr;
    Record* recordB = nullptr;

    RecordRun() { Visit(); }
    // Kept apart from the constructor so that a test can leave the scene and come back with the
    // same run.
    void Visit()
    {
        EXPECT_TRUE(loader.LoadScene("Record"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        main = engine::FindObjectOfType<RecordMain>();
        bar = engine::FindObjectOfType<RecordBar>();
        recordA = Find<Record>("RecordA");
        recordB = Find<Record>("RecordB");
    }
    // Gives null when no object lies at the path, so a wrong path shows up as a null pointer that
    // a test can assert on.
    template <typename T>
    static T* Find(const char* path)
    {
        engine::GameObject* object = engine::FindGameObject(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    engine::AudioSource& Source() const { return *main->audioSource; }
    // Read from record A but used for both records, so the two must share one playing spot.
    glm::vec3 Spot() const { return recordA->playRecordRoot->GetTransform().Position(); }
    static glm::vec3 Home(const Record& record) { return record.recordRoot->GetTransform().Position(); }

    // Carries the record by finger and lets go of it at `to`; the test places it, not the drag's pull.
    void Drop(Record& record, glm::vec3 to)
    {
        // A set record is taken by its rim: its disc covers the rest.
        const bool set = record.currentState == Record::State::Set;
        // The touch must come while the drag is still enabled, or the record would not be taken. A
        // set record is touched 1.8 above its centre, a loose one at its centre.
        Touch(FINGER, engine::TouchAction::Down,
              record.GetTransform().Position() + glm::vec3(0.0f, set ? 1.8f : 0.0f, 0.0f));
        record.GetComponent<VyxDragable>()->SetEnabled(false);
        // Moving both body and transform stops one from pulling the record back to where the other
        // still is.
        record.GetRigidbody2D()->SetPosition(glm::vec2(to));
        record.GetTransform().SetPosition(to);
        app.Frame();
        Touch(FINGER, engine::TouchAction::Up, to);
        // Enabled again so that the same record can be dropped a second time.
        record.GetComponent<VyxDragable>()->SetEnabled(true);
    }
    // Takes the arm by its head, turns it to `degrees` and lets go.
    void TurnArm(float degrees)
    {
        // The head's position is read before the turn and used for the release as well. The arm
        // has moved away by then, but with the drag off its angle comes from SetArm and not from
        // the finger.
        const glm::vec3 head = engine::FindGameObject("ToneArm/Down")->GetTransform().Position();
        Touch(FINGER, engine::TouchAction::Down, head);
        bar->GetComponent<VyxDragableRotate>()->SetEnabled(false);
        SetArm(degrees);
        app.Frame();
        Touch(FINGER, engine::TouchAction::Up, head);
        bar->GetComponent<VyxDragableRotate>()->SetEnabled(true);
    }
    void SetArm(float degrees)
    {
        bar->rbody->SetRotation(degrees);
        // Without this the arm would carry on with the swing it had and leave the angle just set.
        bar->rbody->SetAngularVelocity(0.0f);
        bar->GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    // 20 degrees is well past the release angle that starts the music, and it is also where the
    // pull on a playing arm is zero, so the arm rests there.
    void LowerArm() { TurnArm(20.0f); }
    // Looked up on each call because the current disc changes with the record and the mat. A
    // reference kept by a test holds just as long as neither is changed.
    RecordBig& Disc() const { return *main->CurrentRecordBig; }
};

} // namespace

TEST(Record, ADropWithinReachOfTheSpotSetsTheRecordAndOneFartherOutSpringsHome)
{
    struct Case
    {
        float distance;
        bool set;
    };
    // The reach ends somewhere between 1.7 and 1.9. A new run for each case puts record A back on
    // the spot.
    for (const Case c : {Case{1.7f, true}, Case{1.9f, false}})
    {
        RecordRun run;
        engine::CaptureLog log;
        ASSERT_NE(run.recordB, nullptr);
        ASSERT_EQ(run.main->CurrentRecord.Get(), run.recordA) << "the default record is set at the start";
        // Unit length makes the drop land exactly c.distance from the spot, on the side where
        // record B lives.
        const glm::vec3 towardsHome = glm::normalize(RecordRun::Home(*run.recordB) - run.Spot());
        run.Drop(*run.recordB, run.Spot() + towardsHome * c.distance);
        // Long enough for the spring to bring a refused record to rest at home.
        run.app.RunFrames(240);
        const std::string name = "dropped " + std::to_string(c.distance) + " from the spot";
        EXPECT_EQ(run.recordB->currentState == Record::State::Set, c.set) << name;
        const glm::vec3 expected = c.set ? run.Spot() : RecordRun::Home(*run.recordB);
        // Compared in the plane, so a difference in depth does not count.
        EXPECT_LT(glm::distance(glm::vec2(run.recordB->GetTransform().Position()), glm::vec2(expected)), 0.05f) << name;
        EXPECT_EQ(run.main->CurrentRecord.Get(), c.set ? run.recordB : run.recordA) << name;
        // A set record is shown by its big disc and its small sprite is hidden; a loose one is the
        // other way round.
        EXPECT_EQ(run.recordB->big->GetGameObject().ActiveSelf(), c.set) << name;
        EXPECT_EQ(run.recordB->sRenderer->Enabled(), !c.set) << name;
        RecordRun::ExpectNoErrors(log);
    }
}

TEST(Record, ASecondRecordSendsTheFirstHomeAndRestartsTheMusicWithItsClip)
{
    RecordRun run;
    run.LowerArm();
    run.app.RunFrames(120);
    ASSERT_TRUE(run.Source().IsPlaying());
    // The music has to be well under way here, or the small time checked after the swap would not
    // prove a restart.
    EXPECT_GT(run.Source().Time(), 1.5f);
    run.Drop(*run.recordB, run.Spot());
    // No further frames are run after the drop, so the swap, the first record's return and the new
    // clip must be in place on release.
    EXPECT_EQ(run.main->CurrentRecord.Get(), run.recordB);
    EXPECT_EQ(run.recordA->currentState, Record::State::Release);
    EXPECT_LT(glm::distance(run.recordA->GetTransform().Position(), RecordRun::Home(*run.recordA)), 0.01f);
    EXPECT_EQ(run.Source().clip, run.recordB->big->audioClip);
    EXPECT_TRUE(run.Source().IsPlaying());
    EXPECT_LT(run.Source().Time(), 0.05f);
    EXPECT_TRUE(run.recordB->big->IsPlaying);
    EXPECT_FALSE(run.recordA->big->IsPlaying);
}

TEST(RecordBig, TheSpeedSetsTheDiscsTurnAndThePitchOfTheMusic)
{
    struct Case
    {
        const char* element;
        float pitch;
        float turn;
    };
    // Normal speed is -6 degrees a frame, clockwise, at pitch 1, and the pitch is the turn divided
    // by -6. High gives -12 / -6 = 2 and Low gives -1 / -6 = 1/6.
    const Case cases[] = {{"SpeedSwitch/Middle", 1.0f, -6.0f},
                          {"SpeedSwitch/High", 2.0f, -12.0f},
                          {"SpeedSwitch/Low", 1.0f / 6.0f, -1.0f}};
    RecordRun run;
    run.LowerArm();
    for (const Case& c : cases)
    {
        run.Tap(engine::FindGameObject(c.element)->GetTransform().Position());
        // Lets the new speed take hold, so that the next single frame measures a steady turn.
        run.app.RunFrames(3);
        const float before = run.Disc().CurrentRotation();
        run.app.Frame();
        EXPECT_NEAR(run.Disc().CurrentRotation() - before, c.turn, 1e-3f) << c.element;
        EXPECT_NEAR(run.Source().pitch, c.pitch, 1e-4f) << c.element;
        EXPECT_TRUE(run.Source().IsPlaying()) << c.element;
        EXPECT_NEAR(glm::distance(run.main->switchHead->GetTransform().Position(),
                                  engine::FindGameObject(c.element)->GetTransform().Position()),
                    0.0f, 1e-4f);
    }
}

TEST(RecordBig, ADiscHeldStillPlaysAtPitchZeroAndTurnedBackJumpsBackOnceEverySeventeenFrames)
{
    RecordRun run;
    run.LowerArm();
    run.app.RunFrames(400); // past 6 s, so the three jumps back do not wrap
    RecordBig& disc = run.Disc();
    run.Touch(FINGER, engine::TouchAction::Down, run.Spot());
    ASSERT_TRUE(disc.grapped);
    // The finger still holds the disc, but neither its drag nor leftover spin may turn it, so the
    // disc truly stands still.
    disc.GetComponent<VyxDragableRotate>()->SetEnabled(false);
    disc.body->SetAngularVelocity(0.0f);
    run.app.RunFrames(5);
    // A held disc is silent through pitch zero while the source goes on playing. Taking the arm is
    // the case that pauses it.
    EXPECT_EQ(run.Source().pitch, 0.0f);
    EXPECT_TRUE(run.Source().IsPlaying());
    EXPECT_FALSE(run.Source().IsPaused());

    int jumps = 0;
    int lastJump = -1;
    // 51 frames are three rounds of 17, hence the three jumps expected below.
    for (int frame = 0; frame < 51; ++frame)
    {
        const float before = run.Source().Time();
        disc.body->SetRotation(disc.body->Rotation() + 3.0f); // counter-clockwise: backwards
        run.app.Frame();
        const float step = run.Source().Time() - before;
        // Between jumps the time changes by a small amount per frame, so a drop of more than a
        // second can be nothing but a jump, which is 1.5 s long.
        if (step < -1.0f)
        {
            EXPECT_NEAR(step, -1.5f, 0.05f);
            if (lastJump >= 0)
            {
                EXPECT_EQ(frame - lastJump, 17);
            }
            lastJump = frame;
            ++jumps;
        }
    }
    EXPECT_EQ(jumps, 3);
    // Turning backwards still gives a positive pitch, taken from the size of the turn: 3 degrees
    // against the normal 6 is 0.5.
    EXPECT_NEAR(run.Source().pitch, 0.5f, 1e-4f);
}

TEST(RecordMain, AnOffsetWrapsRoundTheClip)
{
    struct Case
    {
        float time;
        float offset;
        float expected;
    };
    RecordRun run;
    // The expected times rest on this length: 1 - 1.5 = -0.5 wraps to 11.5, and 11 + 2 = 13 wraps
    // to 1. Landing exactly on the end, 10.5 + 1.5 = 12, gives 0 and not 12.
    ASSERT_NEAR(run.Source().clip->Length(), 12.0f, 0.01f);
    for (const Case c :
         {Case{5.0f, -1.5f, 3.5f}, Case{1.0f, -1.5f, 11.5f}, Case{11.0f, 2.0f, 1.0f}, Case{10.5f, 1.5f, 0.0f}})
    {
        run.Source().SetTime(c.time);
        run.main->OffsetAudioPosition(c.offset);
        EXPECT_NEAR(run.Source().Time(), c.expected, 0.01f) << c.time << " + " << c.offset;
    }
}

TEST(RecordBar, TheLoweredArmIsPulledOntoTheRecordWhilePlayingAndBackOtherwise)
{
    struct Case
    {
        bool playing;
        float degrees;
        float torque;
    };
    RecordRun run;
    // The pull is 500 per degree towards a target, 20 while playing and 0 otherwise: (20 - 0) *
    // 500 = 10000 and (0 - 30) * 500 = -15000.
    for (const Case c : {Case{true, 0.0f, 10000.0f}, Case{true, 20.0f, 0.0f}, Case{false, 30.0f, -15000.0f},
                         Case{false, -0.5f, 250.0f}})
    {
        run.SetArm(c.degrees);
        // Going through Angle checks its sign too. Were -0.5 read as 359.5, the torque would be
        // -179750 instead of 250.
        EXPECT_NEAR(RecordBar::Torque(c.playing, run.bar->Angle()), c.torque, 1.0f) << c.degrees;
    }
}

TEST(RecordBar, AReleasePastEightDegreesPlaysAndTakingTheArmPausesTheMusicWithTheDiscTurning)
{
    struct Case
    {
        float degrees;
        bool plays;
    };
    // The two angles lie close on either side of 8 degrees. The arm ends up down in both cases;
    // what differs is whether arm, disc and source play.
    for (const Case c : {Case{8.2f, true}, Case{7.9f, false}})
    {
        RecordRun run;
        run.TurnArm(c.degrees);
        EXPECT_EQ(run.bar->IsPlaying, c.plays) << c.degrees;
        EXPECT_EQ(run.Disc().IsPlaying, c.plays) << c.degrees;
        run.app.RunFrames(10);
        EXPECT_EQ(run.Source().IsPlaying(), c.plays) << c.degrees;
        EXPECT_EQ(run.bar->currentState, RecordBar::State::Down);
        EXPECT_EQ(run.bar->activeObjectSelector->CurObjIndex(), 0);
    }
    RecordRun run;
    run.LowerArm();
    run.app.RunFrames(30);
    const glm::vec3 head = engine::FindGameObject("ToneArm/Down")->GetTransform().Position();
    run.Touch(FINGER, engine::TouchAction::Down, head);
    EXPECT_EQ(run.bar->currentState, RecordBar::State::Up);
    EXPECT_EQ(run.bar->activeObjectSelector->CurObjIndex(), 1);
    EXPECT_FALSE(run.bar->IsPlaying);
    EXPECT_TRUE(run.Source().IsPaused());
    const float before = run.Disc().CurrentRotation();
    run.app.RunFrames(10);
    // Ten frames at -6 degrees make about -60, so -50 leaves room for a frame more or less while
    // still proving that the disc did not stop.
    EXPECT_LT(run.Disc().CurrentRotation(), before - 50.0f) << "the disc keeps turning";
    EXPECT_TRUE(run.Source().IsPaused());
}

TEST(RecordMat, WithoutARecordTheBarePlatterTurnsTheDonutWithItsOwnSoundAndNoShine)
{
    RecordRun run;
    // Lifts the default record off and lets go far from the turntable: it springs home.
    run.Drop(*run.recordA, run.Spot() + glm::vec3(3.0f, 0.0f, 0.0f));
    // 3.0 is beyond the reach of the spot, so the record needs these frames to travel home and
    // leaves the turntable without a current record.
    run.app.RunFrames(240);
    ASSERT_EQ(run.main->CurrentRecord.Get(), nullptr);
    ASSERT_LT(glm::distance(run.recordA->GetTransform().Position(), RecordRun::Home(*run.recordA)), 0.05f);
    // A tap 2.2 above the centre hits the mat, which the record no longer covers. The mat then
    // goes, and the donut becomes the current disc.
    run.Tap(run.Spot() + glm::vec3(0.0f, 2.2f, 0.0f));
    EXPECT_FALSE(engine::FindGameObject("Mat"));
    EXPECT_TRUE(run.main->IsMatOff);
    EXPECT_EQ(run.main->CurrentRecordBig.Get(), run.main->donut.Get());
    run.LowerArm();
    run.app.RunFrames(10);
    EXPECT_TRUE(run.Source().IsPlaying());
    EXPECT_EQ(run.Source().clip, run.main->donut->audioClip);
    EXPECT_FALSE(run.main->reflection->GetGameObject().ActiveSelf());
}

TEST(RecordSwitch, AFingerSlidingAlongTheLeverPicksThePositionItReaches)
{
    RecordRun run;
    // Logging has to be on before the slide, since the test also looks for the message that the
    // moves write.
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    const glm::vec3 lever = engine::FindGameObject("SpeedSwitch")->GetTransform().Position();
    run.Touch(FINGER, engine::TouchAction::Down, lever + glm::vec3(0.0f, 0.6f, 0.0f));
    run.Touch(FINGER, engine::TouchAction::Move, lever + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(run.main->CurrentSpeed, RecordSpeed::High);
    // At 0.55 the finger has left High but is not near enough to another position, so the last
    // choice has to stay.
    run.Touch(FINGER, engine::TouchAction::Move, lever + glm::vec3(0.0f, 0.55f, 0.0f));
    EXPECT_EQ(run.main->CurrentSpeed, RecordSpeed::High) << "nothing within 0.5";
    // Slightly off to the side, to show that the finger need not follow the lever's line exactly.
    run.Touch(FINGER, engine::TouchAction::Move, lever + glm::vec3(0.1f, -1.1f, 0.0f));
    EXPECT_EQ(run.main->CurrentSpeed, RecordSpeed::Low);
    run.Touch(FINGER, engine::TouchAction::Up, lever + glm::vec3(0.1f, -1.1f, 0.0f));
    bool logged = false;
    for (const auto& record : log.records)
        logged = logged || record.message.rfind("mpos:", 0) == 0;
    EXPECT_TRUE(logged);
    // The head must sit exactly on the chosen position after the release, not where the finger let
    // go.
    EXPECT_NEAR(glm::distance(run.main->switchHead->GetTransform().Position(),
                              engine::FindGameObject("SpeedSwitch/Low")->GetTransform().Position()),
                0.0f, 1e-4f);
}

TEST(RecordMain, TheToolBarsSoundSwitchSilencesTheMusicAndEachVisitSetsTheInstancesAgain)
{
    RecordRun run;
    run.LowerArm();
    run.app.Frame();
    // A frame is run before each reading so that the card can pass the sound setting on to the
    // source.
    EXPECT_EQ(run.Source().volume, 1.0f);
    engine::FindObjectOfType<ToolMenu>()->OnClickSoundButton();
    run.app.Frame();
    EXPECT_EQ(run.Source().volume, 0.0f);
    engine::FindObjectOfType<ToolMenu>()->OnClickSoundButton();
    run.app.Frame();
    EXPECT_EQ(run.Source().volume, 1.0f);

    EXPECT_EQ(RecordMain::Instance.Get(), run.main);
    EXPECT_EQ(RecordBar::Instance.Get(), run.bar);
    // Leaving for another card must clear both instances. The fixture's own pointers are stale
    // from here until Visit looks them up again.
    ASSERT_TRUE(run.loader.LoadScene("Contact"));
    run.app.RunFrames(2);
    EXPECT_FALSE(RecordMain::Instance);
    EXPECT_FALSE(RecordBar::Instance);
    run.Visit();
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(RecordMain::Instance.Get(), run.main);
    EXPECT_EQ(RecordBar::Instance.Get(), run.bar);
}
