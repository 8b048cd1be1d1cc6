/*
 * Runs the tween demo without a window and shows in two ways that its tweens act. One test
 * compares positions, scales and colours of named objects at an early and a later frame; the other
 * compares the pixels of two captured frames at places where something should or should not have
 * changed. Both count time in frames of 1/60 s, and taking a picture uses up a frame as well.
 */
#include "engine/assets/SceneLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "tests/touch/EaserTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = 800;
constexpr int HEIGHT = 450;
constexpr float PIXELS_PER_UNIT = HEIGHT / 10.0f; // the scene's camera shows 10 units of height

// The demo drawn headless on an 800 x 450 screen.
struct DemoRun
{
    engine::Application app{TweenSettings(1.0f / 60.0f)};
    std::unique_ptr<engine::RenderSystem> render;
    engine::SceneLoader loader{app};

    DemoRun()
    {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(*render);
    }
    ~DemoRun()
    {
        // render is declared after app and so is destroyed first; it has to leave app while it
        // still exists.
        app.RemoveSystem(*render);
        engine::Screen::Reset();
    }

    // Meant for paths known to be in the scene, as the result of Find is dereferenced directly.
    engine::GameObject& Object(const std::string& path) const { return *app.ActiveScene().Find(path); }

    std::shared_ptr<engine::Texture> Shot()
    {
        // The picture is made by the frame that follows the request, so the order of these two
        // calls matters.
        render->RequestScreenCapture();
        app.Frame();
        return render->ScreenCapture();
    }
};

engine::Color PixelAt(const engine::Texture& shot, glm::vec3 world)
{
    // The world origin is the screen centre and a unit is 45 pixels: (1, 1) is sampled at pixel
    // (445, 270).
    return shot.GetPixel(static_cast<int>(WIDTH / 2 + world.x * PIXELS_PER_UNIT),
                         static_cast<int>(HEIGHT / 2 + world.y * PIXELS_PER_UNIT));
}

float Difference(const engine::Color& a, const engine::Color& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

} // namespace

TEST(TweenDemo, LoadsCleanlyAndEveryTweenMoves)
{
    DemoRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("TweenDemo"));
    const char* const placed[] = {"Move", "Shelf/MoveLocal", "Parabola", "Separate", "MoveOnUpdate"};
    const char* const scaled[] = {"Scale", "ScaleOnUpdate"};
    // The first values are taken after 10 frames and the second 50 frames later, about 0.83 s
    // apart; a tween has to pass its threshold within that time.
    run.app.RunFrames(10);
    std::map<std::string, glm::vec3> early;
    for (const char* path : placed)
        early[path] = run.Object(path).GetTransform().Position();
    for (const char* path : scaled)
        early[path] = run.Object(path).GetTransform().LocalScale();
    const engine::Color colour = run.Object("Color").GetComponent<engine::SpriteRenderer>()->color;
    const float alpha = run.Object("Alpha").GetComponent<engine::SpriteRenderer>()->color.a;
    run.app.RunFrames(50);
    for (const char* path : placed)
        EXPECT_GT(glm::length(run.Object(path).GetTransform().Position() - early[path]), 0.3f) << path;
    for (const char* path : scaled)
        EXPECT_GT(glm::length(run.Object(path).GetTransform().LocalScale() - early[path]), 0.1f) << path;
    EXPECT_GT(Difference(run.Object("Color").GetComponent<engine::SpriteRenderer>()->color, colour), 0.3f);
    // Unlike the colour check this one has a direction: the alpha must have fallen.
    EXPECT_LT(run.Object("Alpha").GetComponent<engine::SpriteRenderer>()->color.a, alpha - 0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(TweenDemo, TwoScreenshotsDifferWhereTheTweensMove)
{
    DemoRun run;
    ASSERT_TRUE(run.loader.LoadScene("TweenDemo"));
    run.app.RunFrames(5);
    // Read before the shot, which runs one more frame, so the ball in the picture is a frame
    // further on than this position.
    const glm::vec3 ballEarly = run.Object("Move").GetTransform().Position();
    const glm::vec3 lamp = run.Object("Color").GetTransform().Position();
    const std::shared_ptr<engine::Texture> early = run.Shot();
    run.app.RunFrames(100);
    const glm::vec3 ballLate = run.Object("Move").GetTransform().Position();
    const std::shared_ptr<engine::Texture> late = run.Shot();
    // Both textures are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(early && late);
    // The ball has left its first place for its second; the lamp has changed colour where it stands.
    EXPECT_GT(Difference(PixelAt(*early, ballEarly), PixelAt(*late, ballEarly)), 0.3f);
    EXPECT_GT(Difference(PixelAt(*early, ballLate), PixelAt(*late, ballLate)), 0.3f);
    EXPECT_GT(Difference(PixelAt(*early, lamp), PixelAt(*late, lamp)), 0.3f);
    // Where nothing moves the two pictures agree.
    const glm::vec3 emptyCorner{7.5f, 4.5f, 0.0f};
    // The corner maps to pixel (737, 427), still inside the 800 x 450 picture.
    EXPECT_LT(Difference(PixelAt(*early, emptyCorner), PixelAt(*late, emptyCorner)), 0.01f);
}
