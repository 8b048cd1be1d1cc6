/*
 * Plays the balloon card's real scene with scripted touches and frames, and checks what a player
 * would see and hear. Each test builds a running scene of its own, then either touches the burner
 * or the wheel, or writes height and speed straight into the main controller to skip a long climb.
 * Frames are then run until the state changes, and the state, the chosen look, the sound and the
 * transforms are compared.
 */
#include "cards/Balloon/BalloonBackground.h"
#include "cards/Balloon/BalloonBody.h"
#include "cards/Balloon/BalloonBurner.h"
#include "cards/Balloon/BalloonMain.h"
#include "cards/Balloon/BalloonOnChangeStateActivator.h"
#include "cards/Balloon/BalloonSound.h"
#include "cards/Balloon/BalloonWheelDraggable.h"
#include "cards/Balloon/BalloonWheelRoot.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

// `Look` and `Sounding` follow the pointers without a null check, so they are for use once the
// scene has loaded.
struct BalloonRun : CardSceneRun
{
    BalloonMain* main = nullptr;
    BalloonSound* sound = nullptr;
    BalloonBody* body = nullptr;

    BalloonRun()
    {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is only recorded and the run goes on.
        EXPECT_TRUE(loader.LoadScene("Balloon"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        main = engine::FindObjectOfType<BalloonMain>();
        sound = engine::FindObjectOfType<BalloonSound>();
        body = engine::FindObjectOfType<BalloonBody>();
    }
    glm::vec3 Burner() const { return engine::FindGameObject("Burner")->GetTransform().Position(); }
    int Look() const { return body->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    bool Sounding() const { return AudioManager::Instance()->IsPlayingSE(sound->handle); }
};

} // namespace

TEST(BalloonMain, HeldFromTheGroundItClimbsToTheCeilingAndBouncesBackAtHalfSpeed)
{
    BalloonRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.main->curState, BalloonState::DOWN) << "the first frame's broadcast";
    run.Touch(1, engine::TouchAction::Down, run.Burner());
    EXPECT_EQ(run.main->curState, BalloonState::UP);
    EXPECT_EQ(run.Look(), 0);
    EXPECT_TRUE(run.Sounding()) << "the burner roars";
    float before = 0.0f;
    int frames = 0;
    // The cap ends the loop if the ceiling is never reached; the ASSERT below then fails instead
    // of the test hanging.
    while (run.main->curPos() < BalloonMain::MAX_POS && frames++ < 2000)
    {
        // Speed before the frame that reaches the ceiling. That frame first adds the burner's push
        // and clamps the sum, then halves and reverses it: 0.2 with a push of 0.01 would give
        // -0.105.
        before = run.main->curVel;
        run.app.Frame();
    }
    ASSERT_EQ(run.main->curPos(), BalloonMain::MAX_POS);
    EXPECT_NEAR(run.main->curVel, -0.5f * std::min(before + BalloonMain::ACC_FIRE, BalloonMain::MAX_VEl), 1e-4f);
    run.app.RunFrames(60);
    EXPECT_EQ(run.main->curState, BalloonState::UP) << "still held";
    const glm::vec3 sky = engine::FindGameObject("Background")->GetTransform().Position();
    EXPECT_NEAR(sky.y, -0.35f * run.main->curPos(), 1e-3f) << "the background slides down as it climbs";
    run.Touch(1, engine::TouchAction::Up, run.Burner());
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(BalloonMain, LetGoHighItFallsFastAndCrashesLetGoLowItLandsSoftly)
{
    BalloonRun run;
    run.main->SetCurPos(60.0f);
    run.main->curVel = 0.0f;
    int frames = 0;
    // `frames++` runs only while the state is not yet reached, so afterwards `frames` is the
    // number of frames run.
    while (run.main->curState != BalloonState::FAST_DOWN && frames++ < 200)
        run.app.Frame();
    EXPECT_NEAR(frames, 84, 2) << "from standstill";
    EXPECT_EQ(run.Look(), 2);
    run.app.RunFrames(60);
    EXPECT_TRUE(run.Sounding()) << "the fall whistles on, looped";
    // `frames` carries on from the loop above, so 1000 bounds both loops together.
    while (run.main->curPos() > BalloonMain::MIN_POS && frames++ < 1000)
        run.app.Frame();
    EXPECT_EQ(run.main->curState, BalloonState::DOWN);
    EXPECT_EQ(run.body->GetTransform().LocalScale(), glm::vec3(BalloonBody::CRASHED_SCALE));
    EXPECT_TRUE(run.Sounding()) << "the crash";

    BalloonRun soft;
    soft.main->SetCurPos(5.0f);
    soft.main->curVel = 0.0f;
    soft.app.RunFrames(120);
    EXPECT_EQ(soft.main->curPos(), BalloonMain::MIN_POS);
    EXPECT_EQ(soft.main->curState, BalloonState::DOWN);
    // The state is DOWN after a crash as well; the scale is what tells the two landings apart.
    EXPECT_EQ(soft.body->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST(BalloonBurner, TouchingTheBurnerInAFastFallClimbsAtOnce)
{
    BalloonRun run;
    run.main->SetCurPos(80.0f);
    // Already sinking, so one frame is enough to reach FAST_DOWN, against some 84 from standstill.
    run.main->curVel = -0.29f;
    run.app.Frame();
    ASSERT_EQ(run.main->curState, BalloonState::FAST_DOWN);
    run.Touch(1, engine::TouchAction::Down, run.Burner());
    EXPECT_EQ(run.main->curState, BalloonState::UP);
    EXPECT_EQ(run.Look(), 0);
    EXPECT_TRUE(run.Sounding());
    run.Touch(1, engine::TouchAction::Up, run.Burner());
    EXPECT_EQ(run.main->curState, BalloonState::FAST_DOWN) << "still sinking fast when let go";
}

TEST(BalloonWheelDraggable, ASecondGrabTurnsTheWheelOnlyByTheFingersNewMovement)
{
    BalloonRun run;
    BalloonWheelDraggable& wheel = *engine::FindObjectOfType<BalloonWheelDraggable>();
    const glm::vec3 hub = wheel.GetTransform().Position();
    // A finger position on a circle of radius 0.8 round the hub, with 0 radians to its right.
    auto at = [&](float radians) { return hub + 0.8f * glm::vec3(std::cos(radians), std::sin(radians), 0.0f); };
    run.Touch(1, engine::TouchAction::Down, at(0.0f));
    // Thirty steps of 0.05 radians end at 1.5, about 86 degrees.
    for (int i = 1; i <= 30; ++i)
        run.Touch(1, engine::TouchAction::Move, at(0.05f * static_cast<float>(i)));
    run.app.RunFrames(60);
    run.Touch(1, engine::TouchAction::Up, at(1.5f));
    const float turned = wheel.GetTransform().EulerAngles().z;
    EXPECT_GT(std::abs(turned), 20.0f);
    run.app.RunFrames(20);
    EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, turned, 1e-3f) << "it stays where the drag left it";

    // This finger lands 1.5 radians from where the first let go, so a wheel that snapped to the
    // finger's angle would jump by about 86 degrees.
    run.Touch(2, engine::TouchAction::Down, at(3.0f));
    run.app.Frame();
    EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, turned, 0.5f) << "no jump on the second grab";
    run.Touch(2, engine::TouchAction::Up, at(3.0f));
}
