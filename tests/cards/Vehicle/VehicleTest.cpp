/*
 * Winds the toy car by dragging it through its real scene, then checks the clicks, the run state,
 * the sound and the stopping place. VehicleRun loads the scene and moves the car itself while a
 * finger holds it, so the wound distance is exact. Releasing the finger starts the run, and later
 * frames let it slow down, wrap round the screen or be stopped by a touch.
 */
#include "cards/Vehicle/VehicleBody.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

struct VehicleRun : CardSceneRun
{
    VehicleBody* car = nullptr;

    VehicleRun()
    {
        EXPECT_TRUE(loader.LoadScene("Vehicle"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        car = engine::FindObjectOfType<VehicleBody>();
    }
    // The shared list of played sounds covers the whole run, so tests take the difference between
    // two calls. Each match adds 1 because the comparison converts to 0 or 1.
    static int Clicks()
    {
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip.find("click") != std::string::npos;
        return count;
    }
    // Holds the car by finger and slides it `distance` along x in steps of `step`, then lets go.
    void Wind(float distance, float step = 0.05f)
    {
        const glm::vec3 start = car->GetTransform().Position();
        Touch(1, engine::TouchAction::Down, start);
        // Switched off after the finger is down, so the car is held but does not also follow the
        // finger. It is switched on again after the release.
        car->GetComponent<VyxDragable>()->SetEnabled(false); // the test moves it, not the finger's pull
        // Rounding keeps the last step when the division falls just under a whole number. A
        // distance of 1 in steps of 0.05 gives 20 frames.
        const int steps = static_cast<int>(std::round(std::abs(distance) / step));
        for (int i = 1; i <= steps; ++i)
        {
            // Each place is worked out from the start, so rounding errors do not add up. The step
            // takes the sign of the distance: winding by -2 moves 0.05 left per frame.
            const glm::vec3 at = start + glm::vec3(std::copysign(step, distance) * static_cast<float>(i), 0.0f, 0.0f);
            // Body and transform get the same place, so they agree when the frame runs.
            car->GetRigidbody2D()->SetPosition(glm::vec2(at));
            car->GetTransform().SetPosition(at);
            app.Frame();
        }
        Touch(1, engine::TouchAction::Up, car->GetTransform().Position());
        car->GetComponent<VyxDragable>()->SetEnabled(true);
    }
    const std::string& Look() const { return car->GetComponent<SequencialObjectController>()->seqObjName; }
};

} // namespace

TEST(VehicleBody, OneUnitOfWindingClicksThriceAndRunsSlowTenRunFast)
{
    VehicleRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.car, nullptr);
    const int before = VehicleRun::Clicks();
    run.Wind(1.0f);
    EXPECT_EQ(VehicleRun::Clicks() - before, 3);
    // The tolerance is a little over one step of 0.05, so the gear may differ from the distance by
    // a single step.
    EXPECT_NEAR(run.car->gearNumAtStart, 1.0f, 0.06f);
    EXPECT_EQ(run.car->state, VehicleState::SLOW_RUN);
    EXPECT_EQ(run.Look(), "slowOrStop");
    run.app.RunFrames(300);
    EXPECT_EQ(run.car->state, VehicleState::STOP);

    // A hundred frames of 0.1 wind ten units, enough to choose the fast run where one unit chose
    // the slow one.
    run.Wind(10.0f, 0.1f);
    EXPECT_EQ(run.car->state, VehicleState::FAST_RUN);
    EXPECT_EQ(run.Look(), "fast");
    run.app.RunFrames(30);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.car->handle)) << "the running sound loops";
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(VehicleBody, DraggingLeftWindsNothing)
{
    VehicleRun run;
    const int before = VehicleRun::Clicks();
    run.Wind(-2.0f);
    // The gear must stay at exactly zero, so leftward movement is ignored rather than subtracted.
    EXPECT_EQ(run.car->gearNum, 0.0f);
    EXPECT_EQ(VehicleRun::Clicks(), before);
}

TEST(VehicleBody, AnF1CarGainsSpeedThreeTimesAsFast)
{
    struct Case
    {
        bool f1;
        float firstGain;
    };
    for (const Case& c : {Case{false, VehicleBody::ACC_AT_RUN_SLOW}, Case{true, 3.0f * VehicleBody::ACC_AT_RUN_SLOW}})
    {
        SCOPED_TRACE(c.f1);
        VehicleRun run;
        run.car->isF1 = c.f1;
        // The gear is set directly and CheckState picks the run from it, so no drag affects the
        // speed. A gear of 5 still gives the slow run, whose acceleration the cases use.
        run.car->gearNum = 5.0f;
        run.car->CheckState();
        ASSERT_EQ(run.car->state, VehicleState::SLOW_RUN);
        // After a single frame the speed equals the first gain, which is three times as large for
        // the F1 case.
        run.app.Frame();
        EXPECT_NEAR(run.car->curVel, c.firstGain, 1e-5f);
    }
}

TEST(VehicleBody, ACarRunningPastTheLeftEdgeComesBackFromTheRightAndStopsInView)
{
    VehicleRun run;
    run.Wind(12.0f, 0.2f);
    bool wrapped = false;
    // The frame limit makes a car that never stops fail the check below instead of hanging the
    // run.
    for (int i = 0; i < 3000 && run.car->state != VehicleState::STOP; ++i)
    {
        const float before = run.car->GetTransform().Position().x;
        run.app.Frame();
        // A jump of more than 10 to the right within one frame cannot be ordinary driving; going
        // from below -20 to 20 is about 40. The flag stays set once this has been seen.
        wrapped |= run.car->GetTransform().Position().x > before + 10.0f;
    }
    EXPECT_TRUE(wrapped) << "moved from x < -20 to x = 20";
    EXPECT_EQ(run.car->state, VehicleState::STOP);
    EXPECT_LE(std::abs(run.car->GetTransform().Position().x), VehicleBody::VISIBLE_POS);
}

TEST(VehicleBody, TouchingARunningCarStopsItsSoundAtOnce)
{
    VehicleRun run;
    // Starting at -6 leaves room to wind ten units and still be in view for the touch.
    run.car->GetRigidbody2D()->SetPosition({-6.0f, run.car->GetTransform().Position().y});
    run.car->GetTransform().SetPosition({-6.0f, run.car->GetTransform().Position().y, 0.0f});
    run.app.Frame();
    run.Wind(10.0f, 0.1f); // ends at x = 4, in view
    ASSERT_EQ(run.car->state, VehicleState::FAST_RUN);
    run.app.RunFrames(5);
    // A second finger presses the car, and the checks come before it lifts, so the stop must come
    // from the press and not from the release.
    run.Touch(2, engine::TouchAction::Down, run.car->GetTransform().Position());
    EXPECT_EQ(run.car->state, VehicleState::STOP);
    EXPECT_EQ(run.Look(), "slowOrStop");
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.car->handle));
    run.Touch(2, engine::TouchAction::Up, run.car->GetTransform().Position());
}
