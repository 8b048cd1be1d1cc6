#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/touch/ScrollDemoRun.h"
#include "touch/scroll/ParallaxAndRepeatScroll.h"
#include "touch/scroll/ParallaxMove.h"
#include "touch/scroll/RepeatSpriteBoundary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = ScrollDemoRun::WIDTH;
constexpr int HEIGHT = ScrollDemoRun::HEIGHT;

struct SceneryRun : ScrollDemoRun
{
    float X(const std::string& path) const { return Object(path).GetTransform().Position().x; }
};

} // namespace

TEST(ScrollDemoScenery, FollowsTheTurnedPageSlowerTheFurtherBackItIs)
{
    SceneryRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.Open(log));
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
