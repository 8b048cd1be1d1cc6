/*
 * Checks InfoMain mostly from the outside, by the dots' alpha and the arrows' active state, on the
 * opened Info scene and once on objects built by hand. Input goes in as taps or injected touches,
 * and the paging view then moves over several frames. A test therefore calls Settle between one
 * tap and the next check or tap, except where it means to look at a page in mid-drag.
 */
#include "shell/menus/InfoMain.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/shell/ShellSceneFixture.h"
#include "touch/scroll/ScrollRectCustom.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

class InfoScene : public ShellSceneFixture
{
protected:
    InfoMain& Main() const { return Get<InfoMain>("InfoMain"); }
    ScrollRectCustom& View() const { return Get<ScrollRectCustom>("Canvas/View"); }
    // The page the dots and arrows show; also checks that they agree with each other.
    int ShownPage() const
    {
        // Stays -1 when no dot is fully opaque, which then fails the caller's comparison with a
        // real page.
        int lit = -1;
        for (int i = 0; i < 3; ++i)
        {
            const float alpha = Get<engine::Image>("Canvas/Dots/Dot" + std::to_string(i)).color.a;
            // The comparison is exact, so a dot caught between the two alphas fails too.
            EXPECT_TRUE(alpha == 1.0f || alpha == 0.3f) << alpha;
            if (alpha == 1.0f)
            {
                EXPECT_EQ(lit, -1) << "one dot lit";
                lit = i;
            }
        }
        // Page 0 hides only the left arrow, page 2 only the right one, and page 1 shows both.
        EXPECT_EQ(Find("Canvas/ArrowL")->ActiveSelf(), lit != 0);
        EXPECT_EQ(Find("Canvas/ArrowR")->ActiveSelf(), lit != 2);
        return lit;
    }
    // Until the spring has let go of the content: an arrow tapped while it still sways past a page picks that page.
    void Settle()
    {
        RunUntil(
            [&]
            {
                // All three must hold: no scroll running, no finger down, and a sideways spring
                // speed under 0.01 in either direction.
                const ScrollRectCustom& view = View();
                return !view.IsScrolling() && !view.dragging && std::abs(view.snapSpeed.x) < 0.01f;
            });
    }
};

} // namespace

TEST_F(InfoScene, ShowsTheVersionAndStartsOnTheFirstSheet)
{
    Open("Info");
    EXPECT_EQ(Get<engine::Text>("Canvas/VersionText").text, "ver.1.0.0");
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(Main().CurrentPage(), 0);
}

TEST_F(InfoScene, TheArrowsTurnThePagesAndHideAtTheEnds)
{
    Open("Info");
    TapObject("Canvas/ArrowR");
    Settle();
    EXPECT_EQ(ShownPage(), 1);
    TapObject("Canvas/ArrowR");
    Settle();
    EXPECT_EQ(ShownPage(), 2) << "the right arrow is gone on the last sheet";
    TapObject("Canvas/ArrowL");
    Settle();
    TapObject("Canvas/ArrowL");
    Settle();
    EXPECT_EQ(ShownPage(), 0);
}

TEST_F(InfoScene, TheDotsAndArrowsFollowAPageWhileItIsDragged)
{
    Open("Info");
    const glm::vec2 start{WIDTH * 0.75f, HEIGHT * 0.5f};
    engine::Input::InjectTouch(1, engine::TouchAction::Down, start);
    app->Frame();
    glm::vec2 at = start;
    // Seven moves of 90 pixels bring the finger 630 to the left, with a frame after each so that
    // every step is handled on its own.
    for (int i = 0; i < 7; ++i)
    {
        at.x -= 90.0f;
        engine::Input::InjectTouch(1, engine::TouchAction::Move, at);
        app->Frame();
    }
    app->Frame();
    // If the drag had already ended, the next check would only see a page that had snapped into
    // place, not one that follows the finger.
    ASSERT_TRUE(View().dragging) << "still held";
    EXPECT_EQ(ShownPage(), 1) << "past half a sheet the next dot is lit before the finger lifts";
    engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
    app->Frame();
    Settle();
    EXPECT_EQ(ShownPage(), 1);
}

TEST_F(InfoScene, NoPagingViewShowsTheFirstDotAndNoVersionTextIsHarmless)
{
    // Only the two dots and two arrows are filled in, before the first frame runs; the view and
    // the version text stay unset.
    engine::GameObject& object = engine::GameObject::Create("Info");
    InfoMain& main = object.AddComponent<InfoMain>();
    engine::GameObject& dot0 = engine::GameObject::Create("Dot0");
    engine::GameObject& dot1 = engine::GameObject::Create("Dot1");
    main.pageIndicators = {engine::Ref<engine::Image>(&dot0.AddComponent<engine::Image>()),
                           engine::Ref<engine::Image>(&dot1.AddComponent<engine::Image>())};
    main.arrowBtnL.Reset(&engine::GameObject::Create("L"));
    main.arrowBtnR.Reset(&engine::GameObject::Create("R"));
    app->RunFrames(2);
    EXPECT_EQ(dot0.GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_EQ(dot1.GetComponent<engine::Image>()->color.a, 0.3f);
    // With two dots, page 0 is the first but not the last, so only the left arrow goes.
    EXPECT_FALSE(main.arrowBtnL->ActiveSelf());
    EXPECT_TRUE(main.arrowBtnR->ActiveSelf());
}
