/*
 * Plays the touch demo from start to end without a window: toys fly in, one is pressed, dragged
 * and released, and a key sends them out. Touches and keys are injected and followed by a frame in
 * which the scene reacts; results are read from object state and from pixels of captured frames.
 * Touches and colour samples share one mapping from world to pixels, so both hit the same spot.
 * The steps build on each other and depend on their order.
 */
#include "core/audio/AudioManager.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "tests/touch/EaserTestSupport.h"
#include "touch/content/ContentManager.h"
#include "touch/demo/TouchDemoKeys.h"
#include "touch/demo/TouchDemoToy.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxSoundClip.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = 800;
constexpr int HEIGHT = 450;
constexpr float PIXELS_PER_UNIT = HEIGHT / 10.0f; // the scene's camera shows 10 units of height

// The demo drawn headless on an 800 x 450 screen with injected touches and keys.
struct TouchDemoRun
{
    engine::Application app{TweenSettings(1.0f / 60.0f)};
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::InputSystem> input;
    engine::SceneLoader loader{app};

    TouchDemoRun()
    {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(*render);
    }
    ~TouchDemoRun()
    {
        // The systems are members declared after app and so are destroyed before it; they are
        // taken out of it here, while both sides still exist.
        app.RemoveSystem(*render);
        app.RemoveSystem(*input);
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The path must exist in the active scene, as the found pointer is dereferenced directly.
    engine::GameObject& Object(const std::string& path) const { return *app.ActiveScene().Find(path); }

    static glm::vec2 Pixel(glm::vec3 world)
    {
        // The world origin lands on the screen centre: (-4.5, -1) gives x = 400 - 202.5 = 197.5
        // and y = 225 - 45 = 180.
        return glm::vec2(WIDTH / 2 + world.x * PIXELS_PER_UNIT, HEIGHT / 2 + world.y * PIXELS_PER_UNIT);
    }

    void Touch(engine::TouchAction action, glm::vec3 world)
    {
        engine::Input::InjectTouch(0, action, Pixel(world));
        app.Frame();
    }

    std::shared_ptr<engine::Texture> Shot()
    {
        // The request comes before the frame that fulfils it, so a shot also moves the demo on by
        // one frame.
        render->RequestScreenCapture();
        app.Frame();
        return render->ScreenCapture();
    }

    // Frames until the scene has flown in; false after ten seconds.
    bool RunUntil(ContentEntireState state)
    {
        // The state is tested before a frame is run, so one that is already reached costs no time.
        for (int i = 0; i < 600; ++i)
        {
            if (ContentManager::Instance()->CurrentState() == state)
                return true;
            app.Frame();
        }
        return false;
    }
};

engine::Color PixelAt(const engine::Texture& shot, glm::vec3 world)
{
    const glm::vec2 p = TouchDemoRun::Pixel(world);
    return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

float Difference(const engine::Color& a, const engine::Color& b)
{
    // Alpha is left out; the sum goes from 0 for equal colours to 3 for black against white.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

} // namespace

TEST(TouchDemo, ToysFlyInReactToPressDragAndReleaseAndFlyOutOnTheKey)
{
    TouchDemoRun run;
    // Set up before the load, so that errors logged while loading count too.
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("TouchDemo"));
    run.app.Frame();
    engine::GameObject& bear = run.Object("Bear");
    const glm::vec3 home = bear.GetTransform().Position();
    EXPECT_GT(glm::length(home), 3.0f);
    ASSERT_TRUE(run.RunUntil(ContentEntireState::Play));
    for (const auto& r : log.records)
        if (r.level == engine::LogLevel::Error)
            ADD_FAILURE() << r.message;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ExpectNear(bear.GetTransform().Position(), {-4.5f, -1, 0});

    const glm::vec3 cheek(-4.5f + 0.4f, -1 + 0.35f, 0); // body, clear of the face
    const auto before = run.Shot();
    run.Touch(engine::TouchAction::Down, {-4.5f, -1, 0});
    const auto pressed = run.Shot();
    EXPECT_GT(Difference(PixelAt(*before, cheek), PixelAt(*pressed, cheek)), 0.3f);
    EXPECT_LT(Difference(PixelAt(*pressed, cheek), engine::Color(0.54f, 0.54f, 0.54f)), 0.1f);

    run.Touch(engine::TouchAction::Move, {-3.0f, 0, 0});
    run.Touch(engine::TouchAction::Move, {-2.5f, 0.5f, 0});
    // The finger went down on the bear's centre, so the centre must end up where the finger is.
    ExpectNear(bear.GetTransform().Position(), {-2.5f, 0.5f, 0}, 1e-2f);
    auto& poses = *bear.GetComponent<ActiveObjectSelector>();
    EXPECT_EQ(poses.CurObjIndex(), 0);
    run.Touch(engine::TouchAction::Up, {-2.5f, 0.5f, 0});
    EXPECT_EQ(poses.CurObjIndex(), 1);
    EXPECT_TRUE(run.Object("Bear/Surprised").ActiveSelf());
    EXPECT_FALSE(run.Object("Bear/Smile").ActiveSelf());
    const auto released = run.Shot();
    // The same offset from the bear's new centre as cheek has from the old one, so both samples
    // take the same spot of the body.
    const glm::vec3 moved(-2.5f + 0.4f, 0.5f + 0.35f, 0);
    EXPECT_LT(Difference(PixelAt(*released, moved), PixelAt(*before, cheek)), 0.05f); // colour back

    const auto& sparkle = *run.Object("Sparkle").GetComponent<SequencialObjectController>();
    const int frame = sparkle.CurObjectIndex();
    // 12 frames are 0.2 s, enough for the sparkle to leave the picture noted above.
    run.app.RunFrames(12);
    EXPECT_TRUE(sparkle.isPlaying);
    EXPECT_NE(sparkle.CurObjectIndex(), frame);

    engine::Input::InjectKey("space", true);
    run.app.Frame();
    engine::Input::InjectKey("space", false);
    run.app.Frame();
    EXPECT_EQ(ContentManager::Instance()->CurrentState(), ContentEntireState::Out);
    ASSERT_TRUE(run.RunUntil(ContentEntireState::None));
    // The view reaches about 8.9 units sideways and 5 up, which puts its corners about 10.2 from
    // the centre, so beyond 20 the bear is out of sight.
    EXPECT_GT(glm::length(bear.GetTransform().Position()), 20.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
