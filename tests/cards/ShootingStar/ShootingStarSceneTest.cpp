/*
 * Plays the shooting star card's scene with scripted random draws and checks where stars start,
 * where they go and when they vanish. StarRun fixes the draws, loads the scene and finds the
 * factory; a tap or swipe then makes the factory create a star, which the tests look up in the
 * scene and follow by stepping frames. A test that needs other draws scripts them after StarRun is
 * built, because the constructor sets its own.
 */
#include "cards/ShootingStar/ShootingStarFactory.h"
#include "cards/ShootingStar/ShootingStarItem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "tests/cards/HeldDraws.h"
#include "touch/easer/EaserMove.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

// The card's scene from the build list; a draw of 0.5 makes every tap a normal star and every random point of a
// quarter its centre.
struct StarRun : CardSceneRun
{
    ShootingStarFactory* factory = nullptr;

    // With untilPlaying false the run stops one frame after loading, so a test can touch the card
    // before it plays.
    explicit StarRun(bool untilPlaying = true)
    {
        // Scripted before the scene loads, so draws made while loading are fixed as well.
        HeldDraws::Script({0.5});
        EXPECT_TRUE(loader.LoadScene("ShootingStar"));
        app.Frame();
        factory = engine::FindObjectOfType<ShootingStarFactory>();
        if (untilPlaying)
        {
            EXPECT_TRUE(RunUntilPlaying());
            app.Frame(); // the factory's touches come on in the frame after
        }
    }
    // Takes the scripted draws out again, so they don't carry over into the next test.
    ~StarRun() { engine::Random::Replace(nullptr); }

    void Seconds(float seconds)
    {
        // Rounded rather than cut off: 0.8 seconds is 48 frames, and a quotient just below 48
        // would otherwise lose one.
        for (int i = static_cast<int>(std::lround(seconds / FRAME)); i > 0; --i)
            app.Frame();
    }
    // Searches the scene afresh on each call. Pointers from an earlier call must not be used once
    // their star is gone.
    std::vector<ShootingStarItem*> Stars() const { return engine::FindObjectsOfType<ShootingStarItem>(); }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float within = 0.02f)
{
    EXPECT_LT(glm::distance(actual, expected), within)
        << actual.x << ", " << actual.y << " for " << expected.x << ", " << expected.y;
}

} // namespace

TEST(ShootingStarScene, EachQuarterSendsItsStarAcrossToTheOpposite)
{
    StarRun run;
    ShootingStarFactory& f = *run.factory;
    // The touch area covers the whole screen; its box cut in four.
    const engine::Rect box = f.touchAreaCollider->Bounds();
    EXPECT_NEAR(box.width, 20.48f, 0.05f);
    EXPECT_NEAR(box.height, 15.36f, 0.05f);
    EXPECT_EQ(f.areaLB, (engine::Rect{box.x, box.y, box.width / 2, box.height / 2}));
    EXPECT_EQ(f.areaRT.Min(), box.Center());
    // A quarter's centre lies a quarter of the box's size from the middle, about 5.12 across and
    // 3.84 up or down.
    const glm::vec2 c = box.Center(), q = box.Size() * 0.25f;
    const glm::vec3 lb(c.x - q.x, c.y - q.y, 0.0f), rb(c.x + q.x, c.y - q.y, 0.0f), lt(c.x - q.x, c.y + q.y, 0.0f),
        rt(c.x + q.x, c.y + q.y, 0.0f), origin(0.0f);
    struct Case
    {
        glm::vec3 touch;
        glm::vec3 start; // a quarter's centre stands for its random point
        glm::vec3 goal;
    };
    const glm::vec3 centre(c, 0.0f), onVertical(c.x, -2.0f, 0.0f), farRight(box.x + box.width, 1.0f, 0.0f),
        farTop(-1.0f, box.y + box.height, 0.0f), nearLeft(box.x, box.y, 0.0f);
    // A touch in the lower half is the goal, and the star starts from the diagonally opposite
    // upper quarter. A touch in the upper half is the start, and the star falls to the opposite
    // lower quarter. So (-3, -2) is reached from the upper right's centre, while (-3, 2) leads to
    // the lower right's. A touch outside all four quarters gives the origin for both ends.
    for (const Case& k :
         {Case{{-3.0f, -2.0f, 0.0f}, rt, {-3.0f, -2.0f, 0.0f}}, Case{{3.0f, -2.0f, 0.0f}, lt, {3.0f, -2.0f, 0.0f}},
          Case{{-3.0f, 2.0f, 0.0f}, {-3.0f, 2.0f, 0.0f}, rb}, Case{{3.0f, 2.0f, 0.0f}, {3.0f, 2.0f, 0.0f}, lb},
          Case{centre, centre, lb},         // the centre lines count for the right and upper quarters
          Case{onVertical, lt, onVertical}, // on the vertical line: the lower right
          Case{nearLeft, rt, nearLeft},     // the near edges belong to their quarter
          Case{farRight, origin, origin},   // the far edges to none
          Case{farTop, origin, origin}})
    {
        SCOPED_TRACE(std::to_string(k.touch.x) + ", " + std::to_string(k.touch.y));
        const auto [start, goal] = f.NormalPath(k.touch);
        ExpectNear(start, k.start);
        ExpectNear(goal, k.goal);
    }
}

TEST(ShootingStarScene, ATapSendsAStarThatPointsAlongItsPathAndIsGoneASecondAfterArriving)
{
    // Made before the run, so errors logged while the scene loads count too.
    engine::CaptureLog log;
    engine::Log::ResetErrorCount();
    StarRun run;
    ExpectNameAndColourButtonsAct(run, {"Sky/Moon"});
    // Clears what was played up to here, the button checks included, so the counts below belong to
    // the tap.
    engine::AudioMixer::Shared().ClearPlayed();
    const glm::vec3 finger(-4.0f, -3.0f, 0.0f); // lower left: the star comes from the upper right's centre
    run.Tap(finger);
    const auto stars = run.Stars();
    ASSERT_EQ(stars.size(), 1u);
    ShootingStarItem& star = *stars[0];
    EXPECT_EQ(star.GetTransform().Parent(), &run.factory->GetTransform());
    EXPECT_EQ(CardSceneRun::PlayedCount("touch"), 1);
    const glm::vec2 c = run.factory->areaRT.Center();
    const glm::vec3 start(c, 0.0f);
    const glm::vec3 along = glm::normalize(finger - start);
    const glm::quat turn = star.GetTransform().Rotation();
    // The star's own forward direction, once turned by its rotation, has to match the unit vector
    // from start to finger.
    ExpectNear(turn * glm::vec3(star.forward, 0.0f), along, 0.001f);
    EXPECT_GE(glm::dot(turn * glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f) << "kept upright";
    // Speed is constant, so time is distance over speed. With the box centred on the origin the
    // star goes from (5.12, 3.84) to (-4, -3), a distance of 11.4.
    const float duration = glm::distance(start, finger) / star.speed;
    EXPECT_NEAR(star.easerMove->duration, duration, 1e-4f);
    EXPECT_EQ(CardSceneRun::PlayedCount("fly_"), 0) << "the launch sound waits its delay";
    run.Seconds(star.startSEDelay + 0.05f);
    EXPECT_EQ(CardSceneRun::PlayedCount("fly_"), 1);
    // The sound's delay has already passed, so this wait ends a little after the arrival, with the
    // star resting at its goal.
    run.Seconds(duration);
    ExpectNear(star.GetTransform().Position(), finger);
    // Counted from the arrival, about the delay plus 0.85 seconds have now passed, which must stay
    // under the one second of lingering. The next 0.4 seconds carry it beyond. A startSEDelay
    // above roughly 0.15 would upset this check.
    run.Seconds(0.8f);
    EXPECT_EQ(run.Stars().size(), 1u) << "it lingers a second";
    run.Seconds(0.4f);
    EXPECT_TRUE(run.Stars().empty());
    CardSceneRun::ExpectNoErrors(log);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST(ShootingStarScene, ASwipeSendsANormalStarAlongItselfEvenOnADrawThatWouldMakeItSpecial)
{
    StarRun run;
    // 0.0 would make a tap's star special, so a normal star here shows that a swipe ignores the
    // draw.
    HeldDraws::Script({0.0});
    const glm::vec3 from(-6.0f, 1.0f, 0.0f), to(-2.0f, -1.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, from);
    // Three equal moves, the last of them landing on the end point where the finger then lifts.
    for (int i = 1; i <= 3; ++i)
        run.Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 3.0f));
    run.Touch(1, engine::TouchAction::Up, to);
    const auto stars = run.Stars();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->GetGameObject().Name(), "Star(Clone)");
    EXPECT_FLOAT_EQ(stars[0]->easerMove->duration, glm::distance(from, to) / stars[0]->speed);
    // The extra 0.1 seconds lets the star arrive but stays well inside its lingering, so the
    // pointer is still good.
    run.Seconds(glm::distance(from, to) / stars[0]->speed + 0.1f);
    ExpectNear(stars[0]->GetTransform().Position(), to);
}

TEST(ShootingStarScene, ADrawBelowTheRateSendsASpecialStarOffTheScreen)
{
    // One finger in a lower quarter and one in an upper, so the path is tried both with the touch
    // as a point to pass through and as the start.
    for (const glm::vec3 finger : {glm::vec3(-4.0f, -3.0f, 0.0f), glm::vec3(6.0f, 4.0f, 0.0f)})
    {
        SCOPED_TRACE(finger.x);
        StarRun run;
        HeldDraws::Script({0.05, 0.0, 0.5}); // special, the first template, then the quarters' centres
        run.Tap(finger);
        const auto stars = run.Stars();
        ASSERT_EQ(stars.size(), 1u);
        EXPECT_EQ(stars[0]->GetGameObject().Name(), "RainbowStar(Clone)");
        const glm::vec3 goal = stars[0]->easerMove->tgtPos;
        const glm::vec3 view = engine::Camera::Main()->WorldToViewportPoint(goal);
        // The view spans 0 to 1 on both axes, and the goal must lie more than 0.2 beyond it on at
        // least one side.
        EXPECT_TRUE(view.x < -0.2f || view.x > 1.2f || view.y < -0.2f || view.y > 1.2f) << view.x << ", " << view.y;
        // One step short of it is still within the margin.
        const glm::vec3 back = goal - ShootingStarItem::Direction(stars[0]->GetTransform().Position(), goal) * 0.1f;
        const glm::vec3 inside = engine::Camera::Main()->WorldToViewportPoint(back);
        EXPECT_TRUE(inside.x >= -0.2f && inside.x <= 1.2f && inside.y >= -0.2f && inside.y <= 1.2f);
    }
}

TEST(ShootingStarScene, TouchesBeforeTheCardHasFlownInDoNothing)
{
    StarRun run(false);
    // Without this the test would prove nothing, as a card already playing accepts the tap.
    ASSERT_NE(ContentManager::Instance()->CurrentState(), ContentEntireState::Play);
    run.Tap({-4.0f, -3.0f, 0.0f});
    EXPECT_TRUE(run.Stars().empty());
    ASSERT_TRUE(run.RunUntilPlaying());
    // The constructor left out this extra frame, and the same tap as before now has to work.
    run.app.Frame();
    run.Tap({-4.0f, -3.0f, 0.0f});
    EXPECT_EQ(run.Stars().size(), 1u);
}
