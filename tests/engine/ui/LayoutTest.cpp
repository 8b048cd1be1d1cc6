/*
 * Checks the arithmetic that turns anchors, scale modes, layout groups and the safe area into
 * rectangles on a 400 x 300 screen. A test builds a small tree with the UI fixture's Ui helper,
 * sets fields and then runs the step that applies them, such as Apply for one rectangle,
 * ForceRebuildLayoutImmediate for a group or a whole frame. Local positions are measured from the
 * parent's pivot, which is why a centred 400-wide strip starts at -200.
 */
#include "UiFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

class LayoutTest : public UiFixture
{
};

} // namespace

TEST_F(LayoutTest, RectFollowsAnchorsPivotAndSizeDelta)
{
    struct Case
    {
        // size is the size delta: what is added to the distance between the anchors, or the whole
        // size where they coincide.
        glm::vec2 anchorMin, anchorMax, pivot, size, position;
        engine::Rect rect;         // local, relative to the pivot
        glm::vec3 bottomLeftWorld; // screen pixels on this canvas
    };
    // In the second case the anchors span 400 x 300, the delta of -20 leaves 380 x 280, and half
    // of the 20 falls on each side, hence (10, 10). In the third the top left pivot sits at (5,
    // 295), 40 above the bottom edge at 255.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {150, 125, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -140, 380, 280}, {10, 10, 0}},
        {{0, 1}, {0, 1}, {0, 1}, {60, 40}, {5, -5}, {0, -40, 60, 40}, {5, 255, 0}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {-200, 0, 400, 30}, {0, 10, 0}},
    };
    for (const Case& c : cases)
    {
        engine::RectTransform& r = Ui("r", canvas->GetTransform(), c.size);
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.Apply();
        EXPECT_EQ(r.GetRect(), c.rect);
        const auto corners = r.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.bottomLeftWorld.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.bottomLeftWorld.y, 1e-3f);
        EXPECT_NEAR(corners[2].x - corners[0].x, c.rect.width, 1e-3f);
        // Retires this rectangle before the next case adds another with the same name.
        r.GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, SetWidthKeepsTheHeight)
{
    engine::RectTransform& r = Ui("r", canvas->GetTransform(), {0, 0});
    r.anchorMin = {0, 0};
    r.anchorMax = {0.5f, 1};
    r.Apply();
    // The anchors alone give 200 across, so the size delta has to become -80 for a width of 120,
    // while the height stays the anchors' 300.
    r.SetWidth(120);
    EXPECT_FLOAT_EQ(r.GetRect().width, 120.0f);
    EXPECT_FLOAT_EQ(r.GetRect().height, 300.0f);
}

TEST_F(LayoutTest, ScalerGivesPixelsPerCanvasUnit)
{
    struct Case
    {
        engine::ScaleMode mode;
        float match;
        float expected;
    };
    auto& scaler = *canvas->GetComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {800, 300}; // the 400 x 300 screen is half as wide, as tall
    canvas->worldCamera = camera;
    // The screen is 0.5 of the reference width and 1.0 of its height, and match blends the two as
    // powers: halfway is sqrt(0.5 * 1.0) = 0.707, not the plain mean of 0.75.
    for (const Case c : {Case{engine::ScaleMode::ScaleWithScreenSize, 0.0f, 0.5f},
                         Case{engine::ScaleMode::ScaleWithScreenSize, 1.0f, 1.0f},
                         Case{engine::ScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(0.5f)},
                         Case{engine::ScaleMode::ConstantPixelSize, 0.0f, 1.0f}})
    {
        scaler.uiScaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(*canvas), c.expected, 1e-5f);
    }
    // 100 canvas units a world unit at the camera: the 3-unit-high view is 300 units high.
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    scaler.uiScaleMode = engine::ScaleMode::WorldUnits;
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::RectTransform>()->GetRect().height, 300.0f);
    // Twice the half height of 1.5 is 3 units; times 4/3 and 100 that makes 400.
    const float pageWidth = camera->orthographicSize * (400.0f / 300.0f) * 2.0f * 100.0f;
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::RectTransform>()->GetRect().width, pageWidth);
}

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWhenAsked)
{
    engine::RectTransform& strip = Ui("strip", canvas->GetTransform(), {400, 100});
    auto& group = strip.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.padding = {10, 0, 5, 0};
    group.spacing = 4;
    engine::RectTransform& a = Ui("a", strip.GetTransform(), {50, 20});
    engine::RectTransform& b = Ui("b", strip.GetTransform(), {30, 20});
    engine::RectTransform& skipped = Ui("skipped", strip.GetTransform(), {30, 20});
    // Left out of the group: the later total of 134 has room neither for its width nor for another
    // gap.
    skipped.GetGameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    auto& element = b.GetGameObject().AddComponent<engine::LayoutElement>();
    element.preferredWidth = 70;

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    // The strip's left edge is at -200 in its own units, its top at 50.
    EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().x, -200.0f + 10.0f + 25.0f);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().y, 50.0f - 5.0f - 10.0f);
    EXPECT_FLOAT_EQ(b.GetRect().width, 30.0f); // width not controlled
    EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().x, -200.0f + 10.0f + 50.0f + 4.0f + 15.0f);

    // With control on, b takes its preferred 70 instead of its own 30, and fitting shrinks the
    // strip from 400 to 10 + 50 + 4 + 70 = 134.
    group.childControlWidth = true;
    group.fitContentWidth = true;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_FLOAT_EQ(b.GetRect().width, 70.0f);
    EXPECT_FLOAT_EQ(strip.GetRect().width, 10.0f + 50.0f + 4.0f + 70.0f);
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 134.0f);
}

TEST_F(LayoutTest, SafeAreaKeepsItsRectangleOffTheNotch)
{
    engine::RectTransform& area = Ui("safe", canvas->GetTransform(), {0, 0});
    // Keeps 40 pixels free on either side and 20 at the top: the right edge is 40 + 320 = 360 and
    // the top 280.
    engine::Screen::SetSafeArea(engine::Rect{40, 0, 320, 280});
    area.GetGameObject().AddComponent<engine::SafeArea>();
    const auto corners = area.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 40.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 360.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 280.0f, 1e-3f);

    engine::Screen::SetSafeArea(std::nullopt);
    app->Frame();
    EXPECT_NEAR(area.GetWorldCorners()[2].y, 300.0f, 1e-3f);
}

TEST_F(LayoutTest, RebuildTellsTheScrollViewsOfTheTreeAfterTheGroups)
{
    struct PagedView final : engine::ScrollRect
    {
        // Reports ScrollRect's type info, so code that goes by the type treats this as an ordinary
        // scroll view.
        const engine::TypeInfo& Type() const override { return engine::ScrollRect::StaticType(); }
        // Negative until Rebuild is called, so a missing call cannot pass for an empty strip.
        float contentWidthSeen = -1.0f;
        void Rebuild() override { contentWidthSeen = content->GetRect().width; }
    };
    engine::RectTransform& view = Ui("view", canvas->GetTransform(), {200, 100});
    auto& paged = static_cast<PagedView&>(view.GetGameObject().AddComponent(std::make_unique<PagedView>()));
    engine::RectTransform& strip = Ui("strip", view.GetTransform(), {0, 100});
    // Rebuild reads through content, so it is set before the tree is laid out.
    paged.content = &strip;
    auto& group = strip.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.fitContentWidth = true;
    Ui("page1", strip.GetTransform(), {200, 100});
    Ui("page2", strip.GetTransform(), {200, 100});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view);
    // The strip starts with no width, so 400 is seen only if the group has already fitted it to
    // its two pages.
    EXPECT_FLOAT_EQ(paged.contentWidthSeen, 400.0f);

    // Without being asked, the canvas lays the tree out by the end of the frame.
    Ui("page3", strip.GetTransform(), {200, 100});
    app->Frame();
    EXPECT_FLOAT_EQ(paged.contentWidthSeen, 600.0f);
    EXPECT_FLOAT_EQ(strip.GetRect().width, 600.0f);
}

TEST_F(LayoutTest, ExpandedChildrenShareTheRoomThePreferredOnesLeave)
{
    engine::RectTransform& strip = Ui("strip", canvas->GetTransform(), {400, 100});
    auto& group = strip.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.padding = {10, 10, 0, 0};
    group.spacing = 20;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    engine::RectTransform& a = Ui("a", strip.GetTransform(), {50, 20});
    engine::RectTransform& b = Ui("b", strip.GetTransform(), {30, 20});
    engine::RectTransform& c = Ui("c", strip.GetTransform(), {30, 20});
    b.GetGameObject().AddComponent<engine::LayoutElement>().preferredWidth = 100;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    // 400 - 20 padding - 40 spacing - 100 preferred, shared by two.
    EXPECT_FLOAT_EQ(a.GetRect().width, 120.0f);
    EXPECT_FLOAT_EQ(b.GetRect().width, 100.0f);
    EXPECT_FLOAT_EQ(c.GetRect().width, 120.0f);
    EXPECT_FLOAT_EQ(c.GetTransform().LocalPosition().x, -200.0f + 10.0f + 120.0f + 20.0f + 100.0f + 20.0f + 60.0f);

    strip.SetWidth(100); // less room than the preferred widths take
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    // 100 - 20 - 40 leaves 40, less than b's 100. The expanded children then get 0 and not a
    // negative share, and b is not squeezed.
    EXPECT_FLOAT_EQ(a.GetRect().width, 0.0f);
    EXPECT_FLOAT_EQ(b.GetRect().width, 100.0f);
}
