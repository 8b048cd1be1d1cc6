/*
 * Runs the colour and the alpha tween on a sprite renderer and checks the colour after a counted
 * number of frames. A test frame is a sixteenth of a second and the curve is Flat, so progress is
 * simply frames over duration. Both tweens need a renderer on their own object and refuse to start
 * without one.
 */
#include "touch/easer/EaserColor.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "tests/touch/EaserTestSupport.h"
#include "touch/easer/EaserAlpha.h"

#include <gtest/gtest.h>

namespace
{

void ExpectColor(const engine::Color& actual, const engine::Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

} // namespace

TEST(EaserColor, TweensEveryChannelOfTheRenderersColour)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("lamp");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.color = {1, 0, 0, 1};
    auto& tween = object.AddComponent<EaserColor>();
    tween._ease = EaserEase::Flat;
    tween.duration = 0.5f;
    app.Frame();
    EXPECT_EQ(tween.sp.Get(), &sprite);
    // Despite its name this call takes a full colour and tweens r, g and b as well.
    tween.EaseAlpha(engine::Color(0, 0, 1, 0));
    // Half a second is eight frames, so four of them land exactly midway between red and
    // transparent blue.
    app.RunFrames(4);
    ExpectColor(sprite.color, {0.5f, 0, 0.5f, 0.5f});
    app.RunFrames(4);
    ExpectColor(sprite.color, {0, 0, 1, 0});
    EXPECT_FALSE(tween.isMoving);
}

TEST(EaserColor, WithoutARendererWarnsAndDoesNotRun)
{
    engine::Application app(TweenSettings());
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("bare");
    auto& tween = object.AddComponent<EaserColor>();
    app.Frame();
    tween.EaseColor();
    EXPECT_FALSE(tween.isMoving);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EaserColor: bare has no sprite renderer"));
    auto& alpha = object.AddComponent<EaserAlpha>();
    // No frame has run since the component was added, so the missing renderer must be noticed by
    // the call itself.
    alpha.EaseAlpha(50.0f);
    EXPECT_FALSE(alpha.isMoving);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EaserAlpha: bare has no sprite renderer"));
}

TEST(EaserAlpha, FadesToThePercentOnEveryStartIncludingEnablings)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("ghost");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& fade = object.AddComponent<EaserAlpha>();
    fade._ease = EaserEase::Flat;
    fade.duration = 0.25f;
    fade.moveOnCreate = true;
    fade.tgtAlpha = 50.0f;
    app.RunFrames(2);
    // The quarter second takes four frames; after two, alpha is halfway from 1 to 0.5.
    EXPECT_NEAR(sprite.color.a, 0.75f, 1e-4f);
    app.RunFrames(3);
    ExpectColor(sprite.color, {0.2f, 0.4f, 0.6f, 0.5f});
    // The target must stay in percent. If it were converted in place, the second fade would aim at
    // 0.5 percent.
    EXPECT_FLOAT_EQ(fade.tgtAlpha, 50.0f);
    EXPECT_FALSE(fade.isMoving);

    // r, g and b follow whatever the renderer has meanwhile; a new enabling fades to the same alpha again.
    object.SetActive(false);
    sprite.color = {1, 1, 1, 0};
    object.SetActive(true);
    // Enabling starts the fade at once, before any frame.
    EXPECT_TRUE(fade.isMoving);
    app.RunFrames(4);
    ExpectColor(sprite.color, {1, 1, 1, 0.5f});
}
