/*
 * Checks the scale tween that runs as a routine: an optional delay, the eased steps, then
 * OnEndScaling. With loop set, the routine begins again after the callback and reads tgtScale
 * afresh, so the callback decides where the next round goes.
 */
#include "touch/easer/EaserScale.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tests/touch/EaserTestSupport.h"

#include <gtest/gtest.h>

TEST(EaserScale, WaitsItsDelayThenScalesAndCallsTheEnd)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("balloon");
    auto& scale = object.AddComponent<EaserScale>();
    scale._ease = EaserEase::Flat;
    scale.delay = 0.25f;
    scale.duration = 0.25f;
    int ends = 0;
    scale.OnEndScaling = [&]
    {
        // The flag has to be down before the callback runs, so that code in it sees the tween as
        // finished.
        EXPECT_FALSE(scale.isMoving);
        ++ends;
    };
    app.Frame();
    scale.EaseScale(2.0f);
    // Waiting out the delay already counts as moving.
    EXPECT_TRUE(scale.isMoving);
    // Game time reaches the end of the delay in the fourth frame, whose end already takes the first step.
    app.RunFrames(3);
    ExpectNear(object.GetTransform().LocalScale(), {1, 1, 1});
    app.Frame();
    ExpectNear(object.GetTransform().LocalScale(), {1.25f, 1.25f, 1.25f});
    app.RunFrames(3);
    ExpectNear(object.GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(scale.isMoving);
}

TEST(EaserScale, LoopAlternatesWhenTheEndSetsANewTargetAndHoldsWhenNot)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("heart");
    auto& scale = object.AddComponent<EaserScale>();
    scale._ease = EaserEase::Flat;
    scale.duration = 0.25f;
    scale.loop = true;
    // The target flips between 1 and 2 at each end. Each round lasts four frames and starts from
    // the scale the last one reached, so two frames into the third round the scale is 1.5.
    scale.OnEndScaling = [&] { scale.tgtScale = scale.tgtScale.x > 1.5f ? glm::vec3(1) : glm::vec3(2); };
    app.Frame();
    scale.EaseScale(2.0f, 2.0f, 2.0f);
    app.RunFrames(4);
    ExpectNear(object.GetTransform().LocalScale(), {2, 2, 2});
    app.RunFrames(4);
    ExpectNear(object.GetTransform().LocalScale(), {1, 1, 1});
    app.RunFrames(2);
    ExpectNear(object.GetTransform().LocalScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_TRUE(scale.isMoving);
    EXPECT_EQ(app.Routines().Count(scale, EaserScale::ROUTINE_NAME), 1);

    // Without the callback the target stays at 2, and later rounds ease from 2 to 2. The scale
    // looks still, but the routine keeps running, as the count of 1 shows.
    scale.OnEndScaling = nullptr;
    app.RunFrames(2);
    ExpectNear(object.GetTransform().LocalScale(), {2, 2, 2});
    app.RunFrames(6);
    ExpectNear(object.GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(app.Routines().Count(scale, EaserScale::ROUTINE_NAME), 1);
}

TEST(EaserScale, MoveOnCreateStartsJustBeforeTheFirstFrameOnly)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("pop");
    auto& scale = object.AddComponent<EaserScale>();
    scale.moveOnCreate = true;
    scale.tgtScale = {3, 3, 3};
    EXPECT_FALSE(scale.isMoving);
    app.Frame();
    EXPECT_TRUE(scale.isMoving);
    app.RunFrames(20);
    ExpectNear(object.GetTransform().LocalScale(), {3, 3, 3});
    // Enabling the object again must not replay the scale, unlike EaserMove, whose moveOnCreate
    // starts a run at every enabling.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(scale.isMoving);
}
