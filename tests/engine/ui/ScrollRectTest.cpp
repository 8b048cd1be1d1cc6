/*
 * Drives a horizontal scroll view with injected touches, one a frame, and checks where its content
 * ends up. The fixture anchors and pivots the 600-wide content at the left of the 200-wide view,
 * so anchoredPosition.x is 0 at the left end and 200 - 600 = -400 at the right end. Drag leaves
 * the finger down so that a test can look at the view in the middle of a drag, and Release then
 * lifts it.
 */
#include "engine/ui/ScrollRect.h"

#include "UiFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"

#include <gmock/gmock.h>

#include <vector>

using engine::Input;
using engine::TouchAction;

namespace
{

// A 200 x 100 view in the middle of the screen (pixels 100 to 300 across) over a 600-wide strip whose left edge
// starts at the view's left edge.
class ScrollRectTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        engine::RectTransform& view = Ui("view", canvas->GetTransform(), {200, 100});
        view.GetGameObject().AddComponent<engine::Image>();
        scroll = &view.GetGameObject().AddComponent<engine::ScrollRect>();
        content = &Ui("content", view.GetTransform(), {600, 100});
        content->anchorMin = content->anchorMax = {0.0f, 0.5f};
        content->pivot = {0.0f, 0.5f};
        content->Apply();
        scroll->content = content;
        scroll->vertical = false;
        scroll->inertia = false;
    }

    // xs needs at least one entry, the touch-down. The second entry only starts the drag, and the
    // content moves by the distance from there: 250, 240, 140 gives 140 - 240 = -100.
    void Drag(std::vector<float> xs)
    {
        Input::InjectTouch(1, TouchAction::Down, {xs.front(), 150});
        app->Frame();
        for (std::size_t i = 1; i < xs.size(); ++i)
        {
            Input::InjectTouch(1, TouchAction::Move, {xs[i], 150});
            app->Frame();
        }
    }
    void Release()
    {
        // Lifts at the touch's last position, so that letting go adds no movement.
        Input::InjectTouch(1, TouchAction::Up, engine::Input::GetTouch(0).position);
        app->Frame();
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

} // namespace

TEST_F(ScrollRectTest, ContentMovesByTheDragAndSettlesElasticallyPastItsEnd)
{
    Drag({250, 240, 140});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -100.0f);
    EXPECT_TRUE(scroll->Dragging());

    Input::InjectTouch(1, TouchAction::Move, {340, 150}); // 100 past the left end
    app->Frame();
    // Following the finger fully would give 340 - 240 = 100; the elastic end lets only part of
    // that through.
    const float stretched = content->anchoredPosition.x;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 100.0f);

    Release();
    EXPECT_FALSE(scroll->Dragging());
    float previous = content->anchoredPosition.x;
    for (int i = 0; i < 60; ++i)
    {
        app->Frame();
        // The way back must not swing outwards again; the small margin is for rounding.
        EXPECT_LE(content->anchoredPosition.x, previous + 1e-4f);
        previous = content->anchoredPosition.x;
    }
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEndAndInertiaCarriesItOn)
{
    scroll->movementType = engine::MovementType::Clamped;
    // Without the clamp this would reach 400 - 240 = 160.
    Drag({250, 240, 400});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
    Release();

    scroll->inertia = true;
    // Even steps of 30 to the left leave the content with speed when the finger lifts.
    Drag({250, 240, 210, 180, 150});
    Release();
    const float atRelease = content->anchoredPosition.x;
    app->Frame();
    EXPECT_LT(content->anchoredPosition.x, atRelease);
    app->RunFrames(600);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_GE(content->anchoredPosition.x, -400.0f); // never past the right end
}

TEST_F(ScrollRectTest, SwitchedOffAxisAndDisabledViewDoNotMove)
{
    // vertical is already off, so no axis is left to scroll.
    scroll->horizontal = false;
    Drag({250, 240, 140});
    Release();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);

    scroll->horizontal = true;
    scroll->SetEnabled(false);
    Drag({250, 240, 140});
    Release();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(ScrollRectTest, SwipeStartingOnAnIconScrollsAndOpensNothing)
{
    engine::RectTransform& icon = Ui("icon", content->GetTransform(), {80, 80}, {150, 0});
    icon.anchorMin = icon.anchorMax = {0.0f, 0.5f};
    icon.Apply();
    icon.GetGameObject().AddComponent<engine::Image>();
    int clicks = 0;
    icon.GetGameObject().AddComponent<engine::Button>().onClick.listeners.AddListener([&] { ++clicks; });
    // The icon's centre: content left (pixel 100) plus 150.
    Drag({250, 240, 200, 230});
    // The finger lifts at 230, still on the icon, which has moved by -10 and now spans 200 to 280;
    // it is the drag that prevents the click.
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -10.0f);
    // The icon's centre after the scroll: 250 - 10.
    Tap({240, 150});
    EXPECT_EQ(clicks, 1);
}
