/*
 * Loads the Shinkansen scene by name and checks it through its live objects and its drawn pixels.
 * The first test looks at the card at rest after the fly-in: seats, sound sets, air and a few
 * colours. The second plays it by touch, from a weak push to a swipe, a trip round to the other
 * side and a stop. Both begin capturing the log before the load, so that errors raised while
 * loading count too, and end by failing on any error in it.
 */
#include "cards/Shinkansen/ShinkansenAir.h"
#include "cards/Shinkansen/ShinkansenBody.h"
#include "cards/Shinkansen/ShinkansenMain.h"
#include "cards/Shinkansen/ShinkansenPassenger.h"
#include "cards/Shinkansen/ShinkansenSound.h"
#include "cards/Shinkansen/ShinkansenWindow.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/cards/Shinkansen/ShinkansenRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// Touch points and sampled colours are placed through this value; if it did not match the scene's
// camera, they would miss what they aim at.
constexpr float CAMERA_HALF_HEIGHT = 60.0f;

void ExpectNoErrors(const engine::CaptureLog& log)
{
    // ADD_FAILURE records a failure and goes on, so the report lists every error and not just the
    // first.
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

TEST(ShinkansenScene, FliesInAsAStandingTrainWithItsPassengersInDifferentWindowsAndItsSounds)
{
    ShinkansenRun run(CAMERA_HALF_HEIGHT);
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Shinkansen"));
    run.app.Frame();
    ShinkansenBody& train = *engine::FindObjectOfType<ShinkansenBody>();
    // Taken one frame after the load, before the fly-in has run its course; read once the train is
    // home, the distance below would be nothing.
    const glm::vec3 start = train.GetTransform().Position();
    ASSERT_TRUE(run.RunUntilPlaying());
    // Play is the state of the content as a whole; the sixty extra frames give the train time to
    // settle before its position is taken as home.
    run.app.RunFrames(60);
    const glm::vec3 home = train.GetTransform().Position();
    EXPECT_GT(glm::length(home - start), 10.0f) << "the train flies in";
    EXPECT_NEAR(home.x, 0.0f, 1e-3f);

    ShinkansenMain& main = *engine::FindObjectOfType<ShinkansenMain>();
    EXPECT_EQ(main.curState(), ShinkansenState::STOP);
    ASSERT_GE(main.passengers.size(), 3u);
    EXPECT_GE(main.windows().size(), main.passengers.size());
    // Two passengers in one window would collapse into a single entry here, and the size check
    // after the loop would fail.
    std::set<const engine::Transform*> seats;
    for (const auto& passenger : main.passengers)
    {
        ASSERT_TRUE(passenger);
        const engine::Transform* seat = passenger->GetTransform().Parent();
        ASSERT_NE(seat, nullptr);
        EXPECT_NE(seat->GetGameObject().GetComponent<ShinkansenWindow>(), nullptr);
        EXPECT_TRUE(seat->IsChildOf(train.GetTransform())) << "the windows ride on the train";
        seats.insert(seat);
    }
    EXPECT_EQ(seats.size(), main.passengers.size());

    const ShinkansenSound& sound = *engine::FindObjectOfType<ShinkansenSound>();
    for (const auto state :
         {ShinkansenAppearanceState::APPEAR, ShinkansenAppearanceState::NORMAL, ShinkansenAppearanceState::DISAPPEAR})
    {
        // One set with a clip longer than 0.05 s is enough for a state. The clip is tested before
        // its length, so a set without one is passed over.
        bool found = false;
        for (const auto& set : sound.soundSets)
            if (set.appearanceState == state && set.clip && set.clip->Length() > 0.05f)
                found = true;
        EXPECT_TRUE(found) << static_cast<int>(state);
    }
    EXPECT_EQ(engine::FindObjectOfType<ShinkansenAir>()->GetComponent<SequencialObjectController>()->seqObjName,
              "none");

    // The train is drawn white under a sky of blue, the rail grey beneath it.
    const auto shot = run.Shot();
    // The points on the train are taken relative to its resting height and follow it up or down;
    // the sky point is fixed.
    const engine::Color white(0.984f, 0.984f, 0.965f);
    EXPECT_LT(ShinkansenRun::Difference(run.Seen(*shot, {-45.0f, home.y - 1.0f}), white), 0.1f);
    EXPECT_LT(ShinkansenRun::Difference(run.Seen(*shot, {0.0f, home.y - 4.0f}), engine::Color(0.122f, 0.361f, 0.749f)),
              0.1f)
        << "the blue stripe";
    EXPECT_LT(ShinkansenRun::Difference(run.Seen(*shot, {-40.0f, 40.0f}), engine::Color(0.749f, 0.902f, 1.0f)), 0.1f)
        << "the sky";
    ExpectNoErrors(log);
}

TEST(ShinkansenScene, AFlickAlongTheTrackRunsTheTrainRoundWithThePassengersReseatedAndATouchStopsIt)
{
    ShinkansenRun run(CAMERA_HALF_HEIGHT);
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Shinkansen"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    ShinkansenMain& main = *engine::FindObjectOfType<ShinkansenMain>();
    ShinkansenBody& train = *engine::FindObjectOfType<ShinkansenBody>();
    const float y = train.GetTransform().Position().y;

    // A slow push and a pause before letting go leaves the train standing.
    glm::vec2 finger(-40.0f, y - 5.0f);
    run.Touch(1, engine::TouchAction::Down, finger);
    // Ten steps of 0.2 move the finger 2 units in all, about 13 pixels, and twenty frames held
    // still follow before the release.
    for (int i = 0; i < 10; ++i)
    {
        finger.x += 0.2f;
        run.Touch(1, engine::TouchAction::Move, finger);
    }
    run.app.RunFrames(20);
    run.Touch(1, engine::TouchAction::Up, finger);
    run.app.RunFrames(30);
    EXPECT_EQ(main.curState(), ShinkansenState::STOP);

    // A quick swipe to the right sends it off.
    finger = {-40.0f, y - 5.0f};
    run.Touch(1, engine::TouchAction::Down, finger);
    // Eight steps of 4 units carry the finger from -40 to -8, and the release follows the last
    // move without a pause, so the train still has its speed when the finger lifts.
    for (int i = 0; i < 8; ++i)
    {
        finger.x += 4.0f;
        run.Touch(1, engine::TouchAction::Move, finger);
    }
    run.Touch(1, engine::TouchAction::Up, finger);
    ASSERT_EQ(main.curState(), ShinkansenState::RUN_RIGHT);
    EXPECT_EQ(engine::FindObjectOfType<ShinkansenAir>()->GetComponent<SequencialObjectController>()->seqObjName, "air");

    // Running right, x grows from frame to frame, so a fall of more than 100 units in one frame is
    // taken as the jump to the left side. The 600 frames bound the wait.
    bool wrapped = false;
    float last = train.GetTransform().Position().x;
    for (int i = 0; i < 600 && !wrapped; ++i)
    {
        run.app.Frame();
        const float x = train.GetTransform().Position().x;
        wrapped = x < last - 100.0f;
        last = x;
    }
    ASSERT_TRUE(wrapped) << "it came round to the left side";
    EXPECT_NEAR(train.GetTransform().Position().y, y, 1e-3f) << "it stays on its rails";
    for (const auto& passenger : main.passengers)
        EXPECT_EQ(passenger->GetTransform().LocalScale().x, -1.0f) << "looking the way it runs";

    // The view ends at x = -80 and the grip lies 40 units left of the train's centre, so the train
    // runs on until its centre reaches -20: the finger then comes down at -60 or further right, on
    // screen.
    for (int i = 0; i < 600 && train.GetTransform().Position().x < -20.0f; ++i)
        run.app.Frame();
    const glm::vec2 grip(train.GetTransform().Position().x - 40.0f, y - 5.0f);
    run.Touch(1, engine::TouchAction::Down, grip);
    // Checked before the finger lifts: the press alone must stop the train.
    EXPECT_EQ(main.curState(), ShinkansenState::STOP);
    run.Touch(1, engine::TouchAction::Up, grip);
    ExpectNoErrors(log);
}
