/*
 * Plays the hyper flight from the first touch to the reset and checks state, distance, potatoes,
 * clouds and sound along the way. A run waits for a touch, counts down, climbs, and then ends
 * through a miss or a clear, both of which lead through END back to WAIT. Timing is checked by
 * counting frames, with 60 frames to a second. Potato and cloud speeds are static and outlive a
 * scene, so OnaraHyperRun resets them before loading. Some tests call GetImo, GameOver or
 * GameClear directly to reach a state without playing up to it.
 */
#include "cards/Onara/OnaraBackgroundHyper.h"
#include "cards/Onara/OnaraBodyHyper.h"
#include "cards/Onara/OnaraCloudHyper.h"
#include "cards/Onara/OnaraCountDownHyper.h"
#include "cards/Onara/OnaraHyperJudgement.h"
#include "cards/Onara/OnaraImoHyper.h"
#include "cards/Onara/OnaraMainHyper.h"
#include "cards/Onara/OnaraMofliHyper.h"
#include "cards/Onara/OnaraOnChangeStateActivator.h"
#include "cards/Onara/OnaraParticleTriggerHyper.h"
#include "cards/Onara/OnaraSEMixierHyper.h"
#include "cards/Onara/OnaraSoundHyper.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Log.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookDataManager.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMove.h"
#include "touch/emit/ObjectsAreaEmitter.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The hyper scene played until its parts have flown in and the flight waits for its first touch.
struct OnaraHyperRun : CardSceneRun
{
    OnaraMainHyper* main = nullptr;
    OnaraMofliHyper* mofli = nullptr;

    OnaraHyperRun()
    {
        // The shared speeds outlive a visit; a test starts from a fresh run's values.
        OnaraImoHyper::speed = 1.0f;
        // Has to run before the scene is loaded, so that the clouds in it start from fresh shared
        // values.
        OnaraCloudHyper::Setup();
        EXPECT_TRUE(loader.LoadScene("Onara_hyper"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(2);
        main = engine::FindObjectOfType<OnaraMainHyper>();
        mofli = engine::FindObjectOfType<OnaraMofliHyper>();
    }
    glm::vec3 MofliPosition() const { return mofli->GetTransform().Position(); }
    // The index of the picture the mascot shows now, to compare with the POSE_ constants.
    int Pose() const { return mofli->aos->CurObjIndex(); }
    // The countdown takes about 180 frames, and the loop gives up after 240. It does not report a
    // failure itself, so a test that depends on the flight should assert the UP state afterwards.
    void StartFlight()
    {
        Tap(MofliPosition());
        for (int i = 0; i < 240 && main->curState != OnaraHyperState::UP; ++i)
            app.Frame();
    }
    static float Volume(int channel)
    {
        // The handle is made from the channel number alone, so a volume can be read without having
        // started the sound.
        return AudioManager::Instance()->GetVolumeSE(AudioHandle{channel, AudioType::SE});
    }
    static std::size_t LivePotatoes() { return engine::FindObjectsOfType<OnaraImoHyper>().size(); }
    // A potato dropped into the judgement area, far from the mascot.
    OnaraImoHyper* Miss()
    {
        // The emitter picks a place of its own, which the next line overrides before another frame
        // runs. The potato therefore never crosses the mascot on its way down.
        engine::GameObject* copy = main->imoEmitter->Emit();
        copy->GetTransform().SetPosition({-8.0f, -7.1f, 0.0f});
        return copy->GetComponent<OnaraImoHyper>();
    }
};

// Adds one failure for each error with its text, so the test output shows what was logged and not
// just that something was.
void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

TEST(OnaraHyperScene, TheFirstTouchCountsDownThreeSecondsThenTheFlightClimbsByTheFrame)
{
    OnaraHyperRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.mofli, nullptr);
    EXPECT_EQ(run.main->curState, OnaraHyperState::WAIT);
    EXPECT_EQ(run.Pose(), OnaraMofliHyper::POSE_WAIT);
    EXPECT_EQ(run.main->distanceText->text, "0 m");

    run.Touch(1, engine::TouchAction::Down, run.MofliPosition());
    EXPECT_EQ(run.main->curState, OnaraHyperState::COUNTDOWN);
    EXPECT_EQ(run.Pose(), OnaraMofliHyper::POSE_COUNTDOWN);
    EXPECT_TRUE(run.main->countDownObj->GetGameObject().ActiveSelf());
    run.Touch(1, engine::TouchAction::Up, run.MofliPosition());
    EXPECT_FALSE(run.mofli->hyperEffect->ActiveSelf()) << "touches in the countdown show only the pose";

    // 170 frames are about 2.8 s, so the tap falls near the end of the countdown. Had it started
    // the countdown again, the loop of 20 frames below would be far too short to reach UP.
    run.app.RunFrames(170);
    run.Tap(run.MofliPosition());
    EXPECT_EQ(run.main->curState, OnaraHyperState::COUNTDOWN) << "a second touch does not start it again";
    for (int i = 0; i < 20 && run.main->curState == OnaraHyperState::COUNTDOWN; ++i)
        run.app.Frame();
    ASSERT_EQ(run.main->curState, OnaraHyperState::UP);
    EXPECT_FALSE(run.main->countDownObj->GetGameObject().ActiveSelf());
    EXPECT_EQ(run.Pose(), OnaraMofliHyper::POSE_FLY);
    EXPECT_TRUE(run.main->mofliParticle->IsPlaying());
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(AudioHandle{OnaraMainHyper::JET_CHANNEL, AudioType::SE}));

    const float before = run.main->CurPos();
    const float speed = run.main->curVel;
    run.app.Frame();
    EXPECT_NEAR(run.main->curVel, speed + OnaraMainHyper::ACC_FIRE, 1e-5f);
    // The velocity grows first and the new value then moves the position, so the step equals
    // curVel as read after the frame.
    EXPECT_NEAR(run.main->CurPos(), before + run.main->curVel, 1e-4f) << "per rendered frame, not per second";
    run.app.RunFrames(200);
    EXPECT_FLOAT_EQ(run.main->curVel, OnaraMainHyper::MAX_VEl);
    // The cast cuts off the fraction: a position of 12.9 is shown as 12 m.
    EXPECT_EQ(run.main->distanceText->text, std::to_string(static_cast<int>(run.main->CurPos())) + " m");

    run.Touch(2, engine::TouchAction::Down, run.MofliPosition());
    EXPECT_TRUE(run.mofli->hyperEffect->ActiveSelf()) << "held in flight";
    run.Touch(2, engine::TouchAction::Up, run.MofliPosition());
    EXPECT_FALSE(run.mofli->hyperEffect->ActiveSelf());
    ExpectNoErrors(log);
}

TEST(OnaraHyperScene, PotatoesComeAfterOneAndAHalfSecondsAndCloudsInBurstsAfterThree)
{
    OnaraHyperRun run;
    run.mofli->GetTransform().SetPosition({9.0f, -3.0f, 0.0f}); // out of the potatoes' way
    // The scene has clouds of its own, so they are counted before the flight and the burst is
    // measured against that number.
    const std::size_t clouds = engine::FindObjectsOfType<OnaraCloudHyper>().size();
    run.StartFlight();
    ASSERT_EQ(run.main->curState, OnaraHyperState::UP);
    // 88 frames are 1.47 s and the three after them make 1.52 s, so the first potato must appear
    // between the two checks. In the same way the totals of 178 and 183 frames enclose the 3 s
    // mark for the second potato and the first burst.
    run.app.RunFrames(88);
    EXPECT_EQ(OnaraHyperRun::LivePotatoes(), 0u);
    run.app.RunFrames(3);
    EXPECT_EQ(OnaraHyperRun::LivePotatoes(), 1u) << "the first after 1.5 s";
    run.app.RunFrames(87);
    EXPECT_EQ(OnaraHyperRun::LivePotatoes(), 1u);
    const std::size_t before = engine::FindObjectsOfType<OnaraCloudHyper>().size();
    EXPECT_EQ(before, clouds) << "no burst before 3 s";
    run.app.RunFrames(5);
    EXPECT_EQ(OnaraHyperRun::LivePotatoes(), 2u) << "the next after another 1.5 s";
    const std::size_t after = engine::FindObjectsOfType<OnaraCloudHyper>().size();
    // A burst brings one to five clouds, so only the range can be checked.
    EXPECT_GE(after, before + 1);
    EXPECT_LE(after, before + 5);
}

TEST(OnaraHyperScene, EveryCatchSpeedsTheFlightUpAndShiftsTheFartTowardsTheJet)
{
    OnaraHyperRun run;
    engine::CaptureLog log;
    run.StartFlight();
    for (int i = 1; i <= 18; ++i)
    {
        // Called directly, so the 18 catches take no frames and no potato has to be steered onto
        // the mascot.
        run.main->GetImo();
        if (i == 10)
        {
            EXPECT_NEAR(run.main->imoEmmitDuration, 0.5f, 1e-3f);
            // Each catch adds 0.25 to the starting speed of 1, so ten give 1 + 2.5 = 3.5. The
            // potato interval is already down to 0.5 here, and eight more catches must not shorten
            // it further.
            EXPECT_NEAR(OnaraImoHyper::speed, 3.5f, 1e-4f);
        }
    }
    EXPECT_NEAR(run.main->imoEmmitDuration, 0.5f, 1e-3f) << "its floor";
    EXPECT_NEAR(run.main->cloudEmitDuration, 0.3f, 1e-3f);
    // 1 + 18 * 0.75 = 14.5: the clouds gain three times as much from a catch as the potatoes do.
    EXPECT_NEAR(OnaraCloudHyper::speed, 1.0f + 18 * 0.75f, 1e-3f);
    EXPECT_EQ(run.main->score, 18);
    EXPECT_EQ(run.main->scoreText->text, "18");
    EXPECT_NEAR(run.main->mofliParticle->rateOverTime, 3.0f + 18, 1e-4f);
    run.app.Frame();
    // Each catch moves 0.01 of volume from channel 1 to channel 2, so 18 catches leave 0.82 and
    // 0.18. The two together stay at 1.
    EXPECT_NEAR(OnaraHyperRun::Volume(1), 0.82f, 1e-3f);
    EXPECT_NEAR(OnaraHyperRun::Volume(2), 0.18f, 1e-3f);

    OnaraImoHyper* potato = run.main->imoEmitter->Emit()->GetComponent<OnaraImoHyper>();
    run.app.Frame();
    const float y = potato->GetTransform().Position().y;
    run.app.RunFrames(6);
    // Six frames are 0.1 s, and the speed after 18 catches is 1 + 4.5 = 5.5 units a second, so the
    // potato falls by 0.55.
    EXPECT_NEAR(potato->GetTransform().Position().y, y - 0.1f * (1.0f + 18 * 0.25f), 0.01f);

    run.mofli->GameOver();
    // 200 frames are enough for the fall, the END state and the reset, which must undo all that
    // the catches changed.
    run.app.RunFrames(200);
    ASSERT_EQ(run.main->curState, OnaraHyperState::WAIT);
    EXPECT_NEAR(OnaraHyperRun::Volume(1), 1.0f, 1e-3f) << "the reset mixes back";
    EXPECT_NEAR(OnaraHyperRun::Volume(2), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(OnaraImoHyper::speed, 1.0f);
    EXPECT_FLOAT_EQ(OnaraCloudHyper::speed, 1.0f);
    EXPECT_EQ(run.main->score, 0);
    ExpectNoErrors(log);
}

TEST(OnaraHyperScene, AMissedPotatoDropsTheMascotAndEverythingIsResetForTheNextStart)
{
    OnaraHyperRun run;
    engine::CaptureLog log;
    run.StartFlight();
    run.app.RunFrames(120);
    run.main->GetImo();
    const float climbed = run.main->CurPos();
    ASSERT_GT(climbed, 1.0f);

    run.Miss();
    // The area has to notice the potato while frames run, so the miss shows only after them.
    run.app.RunFrames(2);
    ASSERT_EQ(run.main->curState, OnaraHyperState::GAMEOVER);
    EXPECT_TRUE(run.mofli->isCompleted);
    EXPECT_TRUE(OnaraHyperJudgement::Instance->isGameOver);
    EXPECT_EQ(run.Pose(), OnaraMofliHyper::POSE_MISS);
    EXPECT_EQ(OnaraCloudHyper::curState, OnaraCloudHyperState::STOP);
    EXPECT_FALSE(run.main->mofliParticle->emissionEnabled);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(AudioHandle{OnaraMainHyper::JET_CHANNEL, AudioType::SE}));

    // The mascot is already falling, so a second potato in the area must not start the game over
    // again.
    run.Miss();
    run.app.RunFrames(2);
    EXPECT_EQ(run.main->curState, OnaraHyperState::GAMEOVER) << "a later potato is ignored";
    EXPECT_GT(run.main->CurPos(), climbed) << "the meter keeps rising until the reset";

    const auto* body = run.mofli->GetComponent<engine::Rigidbody2D>();
    run.app.RunFrames(36); // 0.6 s and a bit after the miss
    EXPECT_FLOAT_EQ(body->GravityScale(), OnaraMofliHyper::FALL_GRAVITY);
    // Counted from the first miss this makes 48 frames, or 0.8 s, by which time the falling sound
    // must have started. The 30 frames after it carry the check to 1.3 s, well into the fade.
    run.app.RunFrames(8);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.mofli->fallHandle));
    run.app.RunFrames(30);
    EXPECT_LT(OnaraHyperRun::Volume(OnaraMofliHyper::FALL_CHANNEL), 0.6f) << "the fall fades";
    for (int i = 0; i < 120 && run.main->curState == OnaraHyperState::GAMEOVER; ++i)
        run.app.Frame();
    ASSERT_EQ(run.main->curState, OnaraHyperState::END);
    // Gravity is on only for the fall. Left on, it would pull the mascot off its place while it
    // waits for the next touch.
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.0f);
    // END lasts about half a second, and 32 frames are just over that.
    run.app.RunFrames(32);
    ASSERT_EQ(run.main->curState, OnaraHyperState::WAIT);
    EXPECT_EQ(run.main->distanceText->text, "0 m");
    EXPECT_FLOAT_EQ(run.main->curVel, 0.0f);
    EXPECT_EQ(run.main->score, 0);
    EXPECT_EQ(run.Pose(), OnaraMofliHyper::POSE_WAIT);
    EXPECT_TRUE(run.mofli->countDownFlag);
    EXPECT_FALSE(run.mofli->isCompleted);
    EXPECT_FALSE(OnaraHyperJudgement::Instance->isGameOver);
    EXPECT_EQ(OnaraHyperRun::LivePotatoes(), 0u);
    run.app.RunFrames(30);
    EXPECT_EQ(run.main->distanceText->text, "0 m") << "the meter rests while waiting";

    // A second flight in the same scene shows that the reset left nothing behind that would stop a
    // new start.
    run.StartFlight();
    EXPECT_EQ(run.main->curState, OnaraHyperState::UP) << "and the next start flies again";
    ExpectNoErrors(log);
}

TEST(OnaraHyperScene, APotatoOnTheMascotIsCaughtEvenWhenItAlsoReachesTheJudgementArea)
{
    OnaraHyperRun run;
    run.StartFlight();
    // The mascot is moved low enough to touch a potato at -6.9, close to the -7.1 that Miss() uses
    // for the judgement area. Both can then claim the same potato, and the catch has to win.
    run.mofli->GetTransform().SetPosition({0.0f, -6.6f, 0.0f});
    run.app.Frame();
    engine::GameObject* copy = run.main->imoEmitter->Emit();
    copy->GetTransform().SetPosition({0.0f, -6.9f, 0.0f});
    run.app.RunFrames(3);
    EXPECT_EQ(run.main->score, 1);
    EXPECT_EQ(run.main->curState, OnaraHyperState::UP);
    EXPECT_FALSE(OnaraHyperJudgement::Instance->isGameOver);
}

TEST(OnaraHyperScene, AtTheTopTheClimbReversesAtHalfStrengthAndThenBuildsUpAgain)
{
    OnaraHyperRun run;
    run.StartFlight();
    // Sets up one frame that crosses the top: the velocity grows by ACC_FIRE to exactly MAX_VEl
    // and carries the position over the last 0.05. The position must then stop at MAX_POS, while
    // the velocity turns to minus half of MAX_VEl.
    run.main->SetCurPos(OnaraMainHyper::MAX_POS - 0.05f);
    run.main->curVel = OnaraMainHyper::MAX_VEl - OnaraMainHyper::ACC_FIRE;
    run.app.Frame();
    EXPECT_FLOAT_EQ(run.main->CurPos(), OnaraMainHyper::MAX_POS);
    EXPECT_NEAR(run.main->curVel, -0.5f * OnaraMainHyper::MAX_VEl, 1e-5f);
    EXPECT_EQ(run.main->distanceText->text, "10000 m");
    run.app.Frame();
    // Acceleration goes on after the bounce, so the flight first sinks and then slows until it
    // climbs again.
    EXPECT_NEAR(run.main->curVel, -0.5f * OnaraMainHyper::MAX_VEl + OnaraMainHyper::ACC_FIRE, 1e-5f);
    EXPECT_LT(run.main->CurPos(), OnaraMainHyper::MAX_POS);
    auto* background = engine::FindObjectOfType<OnaraBackgroundHyper>();
    ASSERT_NE(background, nullptr);
    run.app.Frame();
    // The background moves down as the flight climbs, scaled by its own posDiffRate.
    EXPECT_NEAR(background->GetTransform().Position().y, -run.main->CurPos() * background->posDiffRate, 1e-2f);
}

TEST(OnaraHyperScene, TheCountdownTicksEveryAuthoredNumberOfFrames)
{
    OnaraHyperRun run;
    OnaraCountDownHyper* tick = run.main->countDownHyper.Get();
    ASSERT_NE(tick, nullptr);
    auto* oneShots = AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>();
    run.Touch(1, engine::TouchAction::Down, run.MofliPosition());
    // Read after the touch, so sounds started by the touch itself are not taken for a tick.
    const std::size_t sounding = oneShots->OneShotCount();
    EXPECT_EQ(tick->count, 1) << "the touch's frame counts";
    // The touch's frame has already brought the count to 1, so fps - 2 more frames leave it one
    // short. With an fps of 10 the count stands at 9 and is still silent, and the next frame plays
    // the tick and returns it to 0.
    run.app.RunFrames(tick->fps - 2);
    EXPECT_EQ(oneShots->OneShotCount(), sounding);
    run.app.Frame();
    EXPECT_EQ(oneShots->OneShotCount(), sounding + 1);
    EXPECT_EQ(tick->count, 0);
}

TEST(OnaraCloudHyper, AtMostNineteenCloudsLiveAndTheResetCountsAgainFromZero)
{
    OnaraHyperRun run;
    engine::CaptureLog log;
    for (int i = 0; i < 30; ++i)
        run.main->cloudEmitter->Emit();
    run.app.Frame();
    // The 30 emitted clouds are well over the limit, and those from the scene count towards the 19
    // as well.
    EXPECT_EQ(engine::FindObjectsOfType<OnaraCloudHyper>().size(), 19u);
    EXPECT_EQ(OnaraCloudHyper::count, 19);
    run.mofli->SetUp();
    run.app.Frame();
    EXPECT_EQ(engine::FindObjectsOfType<OnaraCloudHyper>().size(), 0u);
    // The shared count must go down together with the clouds. A leftover would use up part of the
    // limit in the next run.
    EXPECT_EQ(OnaraCloudHyper::count, 0);
    ExpectNoErrors(log);
}

TEST(OnaraHyperScene, WithoutItsCountdownPictureTheFlightStillStartsAndSaysWhatIsMissing)
{
    OnaraHyperRun run;
    engine::Log::SetEnabled(true); // the game manager silences the developer log
    engine::CaptureLog log;
    run.main->countDownObj = nullptr;
    run.Tap(run.MofliPosition());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no countDownObj"));
    EXPECT_TRUE(log.Contains("State:COUNTDOWN"));
    // The end of the countdown must not depend on the picture, so UP has to come within about the
    // usual 180 frames.
    for (int i = 0; i < 200 && run.main->curState != OnaraHyperState::UP; ++i)
        run.app.Frame();
    EXPECT_EQ(run.main->curState, OnaraHyperState::UP);
    EXPECT_TRUE(log.Contains("State:UP"));
    ExpectNoErrors(log);
}

TEST(OnaraHyperScene, TheClearFlightCentresTheMascotShootsItUpAndEndsWithTheReset)
{
    OnaraHyperRun run;
    engine::CaptureLog log;
    run.StartFlight();
    run.mofli->GameClear();
    EXPECT_TRUE(run.mofli->isCompleted);
    // The clear has already completed the run, so a potato in the judgement area must not turn it
    // into a game over.
    run.Miss();
    run.app.RunFrames(2);
    EXPECT_FALSE(OnaraHyperJudgement::Instance->isGameOver) << "a potato after the clear is ignored";
    run.app.RunFrames(100); // 0.5 s wait and the one-second move to the centre
    // The centre is the world origin, so the length of the position is the distance still to go.
    EXPECT_NEAR(glm::length(run.MofliPosition()), 0.0f, 0.05f);
    run.app.RunFrames(80);
    // The shot upwards uses the InBack ease, which draws back a little before it moves forward.
    // The clouds switch to their fast movement for the same part.
    EXPECT_EQ(run.mofli->GetComponent<EaserMove>()->_ease, EaserEase::InBack);
    EXPECT_EQ(OnaraCloudHyper::curState, OnaraCloudHyperState::FASTMOVEUP);
    // The state remains UP during the whole clear flight, so leaving it marks the end of the shot.
    for (int i = 0; i < 120 && run.main->curState == OnaraHyperState::UP; ++i)
        run.app.Frame();
    ASSERT_EQ(run.main->curState, OnaraHyperState::END);
    EXPECT_GT(run.MofliPosition().y, 19.0f) << "shot out of the top";
    run.app.RunFrames(32);
    EXPECT_EQ(run.main->curState, OnaraHyperState::WAIT);
    EXPECT_NEAR(run.MofliPosition().y, run.mofli->defaultPosition.y, 0.5f) << "back on the pad";
    // The same mover serves both parts of the clear, so the reset has to put its first ease back
    // for the next flight.
    EXPECT_EQ(run.mofli->GetComponent<EaserMove>()->_ease, EaserEase::InCubic);
    ExpectNoErrors(log);
}
