#include "core/AudioManager.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "touch/ParallaxAndRepeatScroll.h"
#include "touch/ParallaxMove.h"
#include "touch/RepeatSpriteBoundary.h"
#include "touch/ScrollRectCustom.h"
#include "touch/SoundEffectPlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

// The page strip demo headless, swiped with the mouse.
struct SceneryRun
{
    engine::Application app;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::SceneLoader loader{app};

    SceneryRun()
    {
        // The scene names these classes only by text: make sure the test binary keeps them.
        (void)ScrollRectCustom::StaticType();
        (void)SoundEffectPlay::StaticType();
        (void)AudioManager::StaticType();
        (void)ParallaxAndRepeatScroll::StaticType();
        (void)ParallaxMove::StaticType();
        (void)RepeatSpriteBoundary::StaticType();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::AudioMixer::Shared().Reset();
        audio = std::make_unique<engine::AudioSystem>(app);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
    }
    ~SceneryRun()
    {
        app.RemoveSystem(*input);
        audio.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    float X(const std::string& path) const { return app.ActiveScene().Find(path)->GetTransform().Position().x; }

    void MouseSwipe(glm::vec2 from, float dx, int steps)
    {
        engine::Input::InjectMouseMove(from);
        app.Frame();
        engine::Input::InjectMouseButton(0, true);
        app.Frame();
        for (int i = 1; i <= steps; ++i)
        {
            engine::Input::InjectMouseMove(from + glm::vec2(dx * static_cast<float>(i) / steps, 0));
            app.Frame();
        }
        engine::Input::InjectMouseButton(0, false);
        app.Frame();
    }
};

} // namespace

TEST(ScrollDemoScenery, FollowsTheTurnedPageSlowerTheFurtherBackItIs)
{
    SceneryRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("ScrollDemo"));
    run.app.RunFrames(30);
    for (const auto& r : log.records)
        if (r.level != engine::LogLevel::Info)
            ADD_FAILURE() << r.message;
    // Nothing moved before the first swipe; the far hills strip was filled with its scrolling tiles.
    EXPECT_FLOAT_EQ(run.X("Scenery/Tree 1"), -7.5f);
    EXPECT_FLOAT_EQ(run.X("Scenery/Sun"), 4.4f);
    const engine::GameObject& strip = *run.app.ActiveScene().Find("Scenery/Far Hills");
    ASSERT_EQ(strip.ChildCount(), 5u);
    EXPECT_NEAR(strip.Child(0)->GetTransform().Position().x, 8.0f, 1e-4f);

    const float content = run.X("Canvas/View/Content");
    run.MouseSwipe({WIDTH / 2.0f, HEIGHT / 2.0f}, -180, 6);
    run.app.RunFrames(60);
    const float turned = run.X("Canvas/View/Content") - content;
    ASSERT_NEAR(turned, -WIDTH / 100.0f, 0.02f) << "one page, a screen wide";

    EXPECT_NEAR(run.X("Scenery/Sun"), 4.4f + 0.03f * turned, 1e-3f);
    EXPECT_NEAR(strip.Child(0)->GetTransform().Position().x, 8.0f + 0.2f * turned, 1e-3f);
    EXPECT_NEAR(run.X("Scenery/Hill A"), -2.0f + 0.55f * turned, 1e-3f);
    // The first tree went out past the left edge and came back in on the right, a row of six trees on.
    EXPECT_NEAR(run.X("Scenery/Tree 1"), -7.5f + 0.7f * turned + 18.0f, 1e-3f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
