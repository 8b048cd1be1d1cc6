/*
 * Checks that an eye glides toward a finger, keeps looking at it while the touch lasts, and swings
 * past its rest point on the way back after release. Eye() builds a face with a pupil under it and
 * runs one frame; the tests then send touches and read the pupil's position relative to the face,
 * where rest is (0, 0). Two more cases take something away: without a tween the eye jumps instead
 * of gliding, and without a camera it stays at rest until the camera is back.
 */
#include "touch/motion/Eyemover.h"

#include "TouchSceneFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "touch/easer/EaserMoveLocal.h"

#include <algorithm>

namespace
{
// An eye at the world point (1, 0), in a face whose centre is there too, looking within 0.2 across and 0.1 up.
class EyemoverTest : public TouchSceneFixture
{
protected:
    Eyemover& Eye(bool withTween)
    {
        engine::GameObject& face = engine::GameObject::Create("face");
        face.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        engine::GameObject& eye = engine::GameObject::Create("pupil", &face.GetTransform());
        if (withTween)
            eye.AddComponent<EaserMoveLocal>();
        // Added after the tween, so the tween is already on the object when the mover looks for
        // it.
        auto& mover = eye.AddComponent<Eyemover>();
        mover.eyeRadius = {0.2f, 0.1f};
        // defPos and em are read by the tests only after this frame has run.
        app->Frame();
        return mover;
    }
    static glm::vec3 Local(const Eyemover& eye) { return eye.GetTransform().LocalPosition(); }
};
} // namespace

TEST_F(EyemoverTest, LooksTowardTheFingerAndOvershootsBackToRest)
{
    Eyemover& eye = Eye(true);
    EXPECT_EQ(eye.state, Eyemover::EyeTouchState::Nothing);
    // World coordinates: the face stands at (1, 0), while the pupil's local position at rest is 0.
    EXPECT_EQ(eye.defPos, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(eye.em.Get(), eye.GetComponent<EaserMoveLocal>());

    Touch(engine::TouchAction::Down, {1.0f, 1.0f}); // straight above the eye
    EXPECT_EQ(eye.state, Eyemover::EyeTouchState::Begin);
    app->Frame();
    EXPECT_EQ(eye.state, Eyemover::EyeTouchState::Stay);
    EXPECT_FLOAT_EQ(eye.em->duration, Eyemover::LOOK_DURATION);
    Frames(8); // past the 0.1 s glide
    EXPECT_NEAR(Local(eye).x, 0.0f, 1e-4f);
    EXPECT_NEAR(Local(eye).y, 0.1f, 1e-4f);

    Touch(engine::TouchAction::Move, {0.0f, 0.0f}); // straight left: held there at once
    EXPECT_NEAR(Local(eye).x, -0.2f, 1e-4f);
    EXPECT_NEAR(Local(eye).y, 0.0f, 1e-4f);

    Touch(engine::TouchAction::Up, {0.0f, 0.0f});
    float furthest = Local(eye).x;
    // The cap of 24 frames makes a state that never returns to Nothing fail the check below
    // instead of hanging the test.
    for (int i = 0; i < 24 && eye.state != Eyemover::EyeTouchState::Nothing; ++i)
        app->Frame();
    EXPECT_EQ(eye.state, Eyemover::EyeTouchState::Nothing);
    EXPECT_FLOAT_EQ(eye.em->duration, Eyemover::RETURN_DURATION);
    for (int i = 0; i < 22; ++i)
    {
        app->Frame();
        // The eye starts this way back at x = -0.2, so a maximum above 0 can only come from
        // swinging past the rest point.
        furthest = std::max(furthest, Local(eye).x);
    }
    EXPECT_GT(furthest, 1e-3f) << "the way back swings past the rest point";
    EXPECT_NEAR(Local(eye).x, 0.0f, 1e-4f);
    EXPECT_NEAR(Local(eye).y, 0.0f, 1e-4f);
}

TEST_F(EyemoverTest, WithoutTweenLogsAndJumps)
{
    // Opened before Eye(), because the missing tween is reported while the eye is being set up.
    engine::CaptureLog log;
    Eyemover& eye = Eye(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Eyemover: face/pupil has no EaserMove"));
    Touch(engine::TouchAction::Down, {1.0f, -1.0f});
    app->Frame();
    EXPECT_NEAR(Local(eye).y, -0.1f, 1e-4f);
    Touch(engine::TouchAction::Up, {1.0f, -1.0f});
    Frames(3);
    EXPECT_EQ(Local(eye), glm::vec3(0.0f));
    // Still the one warning from the set-up: looking and returning without a tween add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(EyemoverTest, WithoutCameraLogsOnceAndLooksAgainOnceThereIsOne)
{
    engine::GameObject& cam = *engine::FindGameObject("Main Camera");
    cam.SetActive(false);
    Eyemover& eye = Eye(true);
    // Opened after Eye(), so the count covers the touch and the four frames that follow, not the
    // set-up.
    engine::CaptureLog log;
    Touch(engine::TouchAction::Down, {1.0f, 1.0f});
    Frames(4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Eyemover: face/pupil finds no main camera"));
    EXPECT_EQ(Local(eye), glm::vec3(0.0f));
    cam.SetActive(true);
    app->Frame();
    EXPECT_NEAR(Local(eye).y, 0.1f, 1e-4f) << "held on the finger's direction";
}
