/*
 * Checks the scale tween that keeps a state of Idle, Delay or Easing, and above all what happens
 * when its end callback starts the next scale. The callback comes one frame after the target scale
 * is reached and finds the state back at Idle, so a start made inside it is not overwritten. The
 * two callback tests set the physics step to the frame length and count in whole frames.
 */
#include "touch/easer/EaserScaleOnUpdate.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/touch/EaserTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using State = EaserScaleOnUpdate::EaserScaleState;
}

TEST(EaserScaleOnUpdate, AScaleStartedFromTheEndCallbackRunsFromWhereTheLastEnded)
{
    engine::Application app(TweenSettings());
    engine::Time::SetPhysicsStep(TEST_FRAME);
    engine::GameObject& object = engine::GameObject::Create("flower");
    auto& scale = object.AddComponent<EaserScaleOnUpdate>();
    scale._ease = EaserEase::Flat;
    app.Frame();
    std::vector<State> statesAtEnd;
    scale.EaseScale(2.0f, 0.25f);
    scale.OnEndScaling = [&]
    {
        statesAtEnd.push_back(scale.CurState());
        // Only the first end starts another scale, or the chain would never come to rest.
        if (statesAtEnd.size() == 1)
            scale.EaseScale(glm::vec3(2, 4, 2));
    };
    app.RunFrames(4);
    ExpectNear(object.GetTransform().LocalScale(), {2, 2, 2});
    // This fifth frame delivers the callback, which restarts the tween without moving the scale
    // yet.
    app.Frame();
    ASSERT_EQ(statesAtEnd.size(), 1u);
    EXPECT_EQ(statesAtEnd[0], State::Idle); // the callback runs after the return to Idle
    EXPECT_EQ(scale.CurState(), State::Easing);
    ExpectNear(object.GetTransform().LocalScale(), {2, 2, 2});
    app.Frame();
    // The restart names no duration and again needs four steps, so y gains a quarter of the way
    // from 2 to 4.
    ExpectNear(object.GetTransform().LocalScale(), {2, 2.5f, 2});
    app.RunFrames(4);
    ExpectNear(object.GetTransform().LocalScale(), {2, 4, 2});
    EXPECT_EQ(statesAtEnd.size(), 2u);
    EXPECT_EQ(scale.CurState(), State::Idle);
}

TEST(EaserScaleOnUpdate, ADelayedScaleStartedFromTheEndCallbackHoldsThroughItsDelay)
{
    engine::Application app(TweenSettings());
    engine::Time::SetPhysicsStep(TEST_FRAME);
    engine::GameObject& object = engine::GameObject::Create("button");
    auto& scale = object.AddComponent<EaserScaleOnUpdate>();
    scale._ease = EaserEase::Flat;
    app.Frame();
    scale.EaseScale(0.5f, 0.125f);
    scale.OnEndScaling = [&]
    {
        scale.OnEndScaling = nullptr;
        scale._delay = 0.25f;
        scale.EaseScale(1.0f);
    };
    // Two frames scale down to 0.5 and the third delivers the callback, which leaves the tween in
    // its new delay.
    app.RunFrames(3);
    EXPECT_EQ(scale.CurState(), State::Delay);
    ExpectNear(object.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    // The 0.25 s delay fills these four frames, and the scale must not slip back or run ahead
    // meanwhile. The three frames after that are enough for the two steps up to 1.
    app.RunFrames(4);
    ExpectNear(object.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    app.RunFrames(3);
    ExpectNear(object.GetTransform().LocalScale(), {1, 1, 1});
}

TEST(EaserScaleOnUpdate, MoveOnCreateStartsJustBeforeTheFirstFrameAndLogsEachChange)
{
    engine::Application app(TweenSettings());
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("ribbon");
    auto& scale = object.AddComponent<EaserScaleOnUpdate>();
    scale._moveOnCreate = true;
    scale._tgtScale = {3, 3, 3};
    // Adding the component and setting its fields changes no state. The first frame then logs Idle
    // before Easing, with no Delay between them.
    EXPECT_TRUE(log.records.empty());
    app.Frame();
    EXPECT_EQ(scale.CurState(), State::Easing);
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records[0].message, "change state:Idle");
    EXPECT_EQ(log.records[1].message, "change state:Easing");
    scale.StopEase();
    EXPECT_EQ(log.records.back().message, "change state:Idle");
}
