/*
 * Plays the demo in one continuous run with a mouse swipe, a finger swipe, the back arrow and a
 * page's button, and checks page, position and sound along the way. Each step starts from where
 * the one before ended: the page goes 0, 1, 2, 1, so the button pressed last belongs to page 1.
 * The software renderer runs as a system of the application throughout.
 */
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/touch/ScrollDemoRun.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectCustom.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = ScrollDemoRun::WIDTH;
constexpr int HEIGHT = ScrollDemoRun::HEIGHT;

// The demo drawn by the software renderer as well.
struct RenderedScrollDemoRun : ScrollDemoRun
{
    std::unique_ptr<engine::RenderSystem> render;

    RenderedScrollDemoRun()
    {
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(*render);
    }
    // The application was given a reference, so the renderer is taken out here, while both still
    // exist; members and the base class are destroyed only after this body.
    ~RenderedScrollDemoRun() { app.RemoveSystem(*render); }

    // Looked up at the time of the call, since the pages and their buttons move with the content.
    glm::vec2 ScreenPoint(const std::string& path) const
    {
        glm::vec2 at;
        EXPECT_TRUE(engine::Canvas::ScreenPointOf(Object(path), at)) << path;
        return at;
    }

    void Tap(glm::vec2 at)
    {
        // Press and release get a frame each, so that they are handled as two separate events.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, at);
        app.Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
        app.Frame();
    }
};

} // namespace

TEST(ScrollDemo, PagesSwipeByMouseAndFingerAndTheirButtonsPlay)
{
    RenderedScrollDemoRun run;
    // Capturing starts before the scene is loaded, so the error count at the end covers loading
    // too.
    engine::CaptureLog log;
    ASSERT_TRUE(run.Open(log));

    auto& view = *run.Object("Canvas/View").GetComponent<ScrollRectCustom>();
    const engine::RectTransform& content = *view.content;
    ASSERT_GE(view.targets.size(), 4u);
    EXPECT_FLOAT_EQ(ScrollRectCustom::pageWidth, static_cast<float>(WIDTH));
    EXPECT_EQ(view.GetCurrentPageIndex(0, -200), 0);
    const glm::vec2 middle(WIDTH / 2.0f, HEIGHT / 2.0f);

    // The mouse swipes to the next page with a page sound.
    run.MouseSwipe(middle, -180, 6);
    // Asked right after the release, before the settling frames give the clip time to end.
    EXPECT_TRUE(
        AudioManager::Instance()->IsPlayingSE(run.Object("Canvas/View").GetComponent<SoundEffectPlay>()->handle));
    run.app.RunFrames(60);
    EXPECT_EQ(view.GetCurrentPageIndex(0, -200), 1);
    EXPECT_NEAR(content.anchoredPosition.x, -WIDTH, 1.0f);

    // A finger swipes on; the arrow goes back.
    engine::Input::InjectTouch(1, engine::TouchAction::Down, middle);
    run.app.Frame();
    // Four moves of 40 pixels make 160, far less than half of the 1024 pixel page, so landing on
    // the nearest page would not turn it.
    for (int i = 1; i <= 4; ++i)
    {
        engine::Input::InjectTouch(1, engine::TouchAction::Move, middle - glm::vec2(40.0f * i, 0));
        run.app.Frame();
    }
    engine::Input::InjectTouch(1, engine::TouchAction::Up, middle - glm::vec2(160, 0));
    run.app.RunFrames(60);
    EXPECT_EQ(view.GetCurrentPageIndex(0, -200), 2);
    run.Tap(run.ScreenPoint("Canvas/Prev Arrow"));
    run.app.RunFrames(60);
    EXPECT_EQ(view.GetCurrentPageIndex(0, -200), 1);

    // The shown page's button plays its tune and shows its sparkle.
    const std::string page = "Canvas/View/Content/" + view.content->GetGameObject().Child(1)->Name();
    // Hidden beforehand, otherwise the check after the tap would prove nothing.
    EXPECT_FALSE(run.Object(page + "/Sparkle").ActiveSelf());
    run.Tap(run.ScreenPoint(page + "/Button"));
    EXPECT_TRUE(run.Object(page + "/Sparkle").ActiveSelf());
    EXPECT_TRUE(run.Object(page + "/Speaker").GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
