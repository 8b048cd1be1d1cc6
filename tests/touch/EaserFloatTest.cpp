/*
 * Checks a tween that changes a plain number, started with or without an explicit start value.
 */
#include "touch/easer/EaserFloat.h"

#include "engine/object/GameObject.h"
#include "tests/touch/EaserTestSupport.h"
#include "touch/easer/Easer.h"

#include <gtest/gtest.h>

TEST(EaserFloat, TweensItsValueAndTheFromFormsSetTheStartFirst)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("counter");
    auto& tween = object.AddComponent<EaserFloat>();
    // Must not leak into the first run, which names its own start of 2.
    tween.value = 7.0f;
    app.Frame();
    tween.EaseFloat(2.0f, 4.0f, 0.5f, EaserEase::InCubic);
    EXPECT_FLOAT_EQ(tween.prevValue, 2.0f);
    EXPECT_TRUE(tween.isChanging);
    app.RunFrames(4);
    // Halfway through InCubic this is about 2 + 2 * 0.125 = 2.25; the table only approximates the
    // formula.
    EXPECT_NEAR(tween.value, Easer::Ease(EaserEase::InCubic, 2.0f, 4.0f, 0.5f), 1e-5f);
    app.RunFrames(4);
    EXPECT_FLOAT_EQ(tween.value, 4.0f);
    EXPECT_FALSE(tween.isChanging);

    // The target form continues from the current value with the authored duration and curve.
    tween.EaseFloat(0.0f);
    EXPECT_FLOAT_EQ(tween.prevValue, 4.0f);
    app.RunFrames(8);
    EXPECT_FLOAT_EQ(tween.value, 0.0f);
    EXPECT_EQ(tween._ease, EaserEase::InCubic);
}
