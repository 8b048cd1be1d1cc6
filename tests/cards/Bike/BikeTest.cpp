/*
 * Checks the bike card's wheel, from the angle of a single drag step to a finger circling the hub,
 * and what its spin drives: the rattle, the pedals and the looping scenery. BikeRun loads the
 * scene and waits until it is playing; its tests then either move a finger along the rim or set
 * the body's angular velocity directly. The angle step alone is tested on a bare component,
 * without a scene.
 */
#include "cards/Bike/BikeLoopObject.h"
#include "cards/Bike/BikeMain.h"
#include "cards/Bike/BikePedal.h"
#include "cards/Bike/BikeWheelDraggableRotate.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "tests/cards/CardSceneRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

struct BikeRun : CardSceneRun
{
    BikeMain* main = nullptr;
    BikeWheelDraggableRotate* wheel = nullptr;

    BikeRun()
    {
        EXPECT_TRUE(loader.LoadScene("Bike"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        main = engine::FindObjectOfType<BikeMain>();
        wheel = engine::FindObjectOfType<BikeWheelDraggableRotate>();
    }
    // The wheel's target anchor is used as a world position, lifted to three dimensions at depth
    // 0.
    glm::vec3 Hub() const { return glm::vec3(wheel->targetAnchor, 0.0f); }
    glm::vec3 OnRim(float radians) const
    {
        // A point 1.2 units from the hub. Angle 0 lies to its right and growing angles go
        // anticlockwise, the direction in which the body's rotation increases.
        return Hub() + 1.2f * glm::vec3(std::cos(radians), std::sin(radians), 0.0f);
    }
    static std::size_t OneShots()
    {
        // This is a running total that includes sounds from before the test, so only the
        // difference between two readings means anything.
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
};

} // namespace

TEST(BikeWheelDraggableRotate, TheTurnStepWrapsSoCirclingTheHubNeverJumps)
{
    BikeWheelDraggableRotate turn;
    struct Case
    {
        float previous;
        float current;
        float step;
    };
    constexpr float PI = BikeWheelDraggableRotate::PI;
    // From 3.0 to -3.0 the plain difference is -6, nearly a full turn backwards, though the finger
    // only crossed the seam at PI. The short way is 2 PI - 6, about 0.283 forwards, and the
    // opposite crossing gives about -0.283.
    for (const Case& c : {Case{0.1f, 0.3f, 0.2f}, Case{3.0f, -3.0f, 2.0f * PI - 6.0f},
                          Case{-3.0f, 3.0f, 6.0f - 2.0f * PI}, Case{-0.2f, 0.2f, 0.4f}})
    {
        SCOPED_TRACE(c.current);
        turn.prevAtan = c.previous;
        turn.curAtan = c.current;
        EXPECT_NEAR(turn.CalcTgtRad(), c.step, 1e-5f);
    }
}

TEST(BikeWheelDraggableRotate, AFingerCirclingTheHubTurnsTheWheelRoundAndRound)
{
    BikeRun run;
    ASSERT_NE(run.wheel, nullptr);
    engine::Rigidbody2D& body = *run.wheel->tgtBody;
    const float start = body.Rotation();
    // Three times round, anticlockwise, 4 degrees a frame.
    run.Touch(1, engine::TouchAction::Down, run.OnRim(0.0f));
    // 90 steps of 4 degrees make one turn, so the finger crosses the seam at PI three times. An
    // unwrapped step would throw the wheel back each time.
    constexpr int STEPS = 3 * 90;
    for (int i = 1; i <= STEPS; ++i)
        run.Touch(1, engine::TouchAction::Move, run.OnRim(static_cast<float>(i) * 2.0f * 3.14159265f / 90.0f));
    run.app.RunFrames(20);
    // Rotation() goes on counting past 360 degrees, so whole turns add up and can be compared with
    // 900.
    EXPECT_GT(body.Rotation() - start, 2.5f * 360.0f) << "more than two and a half turns";
    run.Touch(1, engine::TouchAction::Up, run.OnRim(0.0f));
}

TEST(BikeWheelDraggableRotate, OneStepsTorqueNeverExceedsTheLimit)
{
    BikeRun run;
    engine::Rigidbody2D& body = *run.wheel->tgtBody;
    run.Touch(1, engine::TouchAction::Down, run.OnRim(0.0f));
    run.Touch(1, engine::TouchAction::Move, run.OnRim(3.0f)); // almost half a turn in one frame
    // Each drag step zeroes the spin and adds one clamped torque, so a step's spin is at most limit / inertia.
    const float perStep = run.wheel->forceLimit / body.Inertia() * engine::Time::physicsStep() * 57.29578f;
    float fastest = 0.0f;
    // The highest spin of four frames is kept, as the clamped step need not show in the first of
    // them.
    for (int i = 0; i < 4; ++i)
    {
        run.app.Frame();
        fastest = std::max(fastest, std::abs(body.AngularVelocity()));
    }
    // Torque over inertia is an angular acceleration; times the physics step it is a spin in
    // radians a second, and 57.29578 turns that into degrees, the unit of AngularVelocity(). The
    // factor 1.001 allows for rounding.
    EXPECT_LE(fastest, perStep * 1.001f);
    EXPECT_GT(fastest, perStep * 0.5f) << "the big turn was asked for and clamped";
    run.Touch(1, engine::TouchAction::Up, run.OnRim(3.0f));
}

TEST(BikeMain, TheSpinningWheelRattlesEitherWayAndDrivesTheSceneryRound)
{
    BikeRun run;
    engine::CaptureLog log;
    engine::Rigidbody2D& body = *run.wheel->tgtBody;
    body.SetAngularVelocity(0.0f);
    std::size_t quiet = BikeRun::OneShots();
    run.app.RunFrames(30);
    EXPECT_EQ(BikeRun::OneShots(), quiet) << "no rattle at rest";

    body.SetAngularVelocity(720.0f);
    run.app.Frame();
    // Compared with the velocity read after the frame, not with 720, because the physics step may
    // have changed it.
    EXPECT_NEAR(run.main->speed, body.AngularVelocity() * run.main->speedRate, 1e-4f);
    EXPECT_GT(run.main->seDistance, 0.0f);
    const std::size_t before = BikeRun::OneShots();
    // At about 720 degrees a second, ten frames of 1/60 s turn the wheel some 120 degrees, enough
    // for at least one more rattle.
    run.app.RunFrames(10);
    EXPECT_GT(BikeRun::OneShots(), before);
    body.SetAngularVelocity(-720.0f);
    run.app.Frame();
    EXPECT_LT(run.main->seDistance, 0.5f) << "backwards the count runs the other way";
    const std::size_t backwards = BikeRun::OneShots();
    run.app.RunFrames(10);
    EXPECT_GT(BikeRun::OneShots(), backwards);

    for (BikePedal* pedal : engine::FindObjectsOfType<BikePedal>())
        EXPECT_NEAR(pedal->GetTransform().EulerAngles().z, 0.0f, 1e-3f) << "level whatever the wheel does";

    // A piece passing x = -20 comes back 40 further right, keeping its height and depth.
    BikeLoopObject& piece = *engine::FindObjectOfType<BikeLoopObject>();
    // One frame at rest brings the scenery to a stop, so the piece stays where it is put next.
    body.SetAngularVelocity(0.0f);
    run.app.Frame();
    // Placed 0.01 short of the limit, so a single fast frame is enough to cross it. A piece
    // reaching -20.2, for example, would come back at 19.8, hence the check for more than 19.
    piece.GetTransform().SetPosition({-19.99f, 2.5f, 0.3f});
    body.SetAngularVelocity(2000.0f);
    run.app.Frame();
    EXPECT_GT(piece.GetTransform().Position().x, 19.0f);
    EXPECT_FLOAT_EQ(piece.GetTransform().Position().y, 2.5f);
    EXPECT_FLOAT_EQ(piece.GetTransform().Position().z, 0.3f);
    // The capture began after the scene was loaded, so this covers errors from the test's own
    // frames.
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}
