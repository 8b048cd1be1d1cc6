/*
 * Checks which object receives a touch when canvas items and scene sprites overlap at the middle
 * of the screen. Objects carry a TapRecorder that writes lines such as "button.Down" to the shared
 * PointerJournal, and the tests read the winner from those lines. The journal is cleared between
 * taps, so each expectation covers one tap. The last test goes the other way and asks for the
 * pixel of a given item.
 */
#include "UiFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{

class UiHitTest : public UiFixture
{
protected:
    // The sprite stands at the world origin, which the camera shows at pixel (200, 150), right
    // behind a centred canvas item.
    engine::GameObject& SceneSprite(const std::string& layer)
    {
        engine::GameObject& go = Box("sprite", {0.0f, 0.0f});
        go.AddComponent<engine::SpriteRenderer>().sortingLayerName = layer;
        go.AddComponent<TapRecorder>();
        return go;
    }
};

} // namespace

TEST_F(UiHitTest, OverlayButtonTakesTheTapFromTheSpriteBehind)
{
    SceneSprite("Front");
    engine::RectTransform& rect = Ui("button", canvas->GetTransform(), {100, 60});
    rect.GetGameObject().AddComponent<engine::Image>();
    rect.GetGameObject().AddComponent<TapRecorder>();
    Tap({200, 150});
    EXPECT_THAT(PointerJournal::Lines(), ElementsAre("button.Down", "button.Up", "button.Click"));

    // A group that lets touches through leaves the sprite reachable; a plain panel without handlers blocks it.
    PointerJournal::Lines().clear();
    rect.GetGameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    Tap({200, 150});
    EXPECT_THAT(PointerJournal::Lines(), ElementsAre("sprite.Down", "sprite.Up", "sprite.Click"));

    PointerJournal::Lines().clear();
    // The panel covers the screen and has an Image but no recorder. The empty journal shows that
    // the touch ends at the panel and is not handed on to the sprite.
    Ui("panel", canvas->GetTransform(), {400, 300}).GetGameObject().AddComponent<engine::Image>();
    Tap({200, 150});
    EXPECT_TRUE(PointerJournal::Lines().empty());
    EXPECT_FALSE(events->IsPointerOverGameObject(0)); // released
}

TEST_F(UiHitTest, CameraCanvasSortsWithSpritesBySortingLayer)
{
    struct Case
    {
        const char* spriteLayer;
        const char* expected;
    };
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.0f;
    // The mode, camera and distance change after SetUp has laid the canvas out, so the layout is
    // computed again before the item is added.
    canvas->UpdateLayout();
    engine::RectTransform& rect = Ui("menu", canvas->GetTransform(), {100, 60});
    rect.GetGameObject().AddComponent<engine::Image>();
    rect.GetGameObject().AddComponent<TapRecorder>();
    // The canvas stays on its own sorting layer in both rounds: a "Front" sprite beats the menu, a
    // "Back" sprite loses to it.
    for (const Case c : {Case{"Front", "sprite.Down"}, Case{"Back", "menu.Down"}})
    {
        SCOPED_TRACE(c.spriteLayer);
        engine::GameObject& sprite = SceneSprite(c.spriteLayer);
        PointerJournal::Lines().clear();
        Tap({200, 150});
        ASSERT_FALSE(PointerJournal::Lines().empty());
        EXPECT_EQ(PointerJournal::Lines().front(), c.expected);
        // Each round adds another sprite at the same spot. Left active, the "Front" one would also
        // take the tap of the "Back" round.
        sprite.SetActive(false);
    }
}

TEST_F(UiHitTest, HigherSortingOrderOverlayCanvasIsInFront)
{
    engine::GameObject& top = engine::GameObject::Create("Top");
    auto& topCanvas = top.AddComponent<engine::Canvas>();
    topCanvas.sortingOrder = 5;
    top.AddComponent<engine::GraphicRaycaster>();
    // Created after the first canvas but drawn over it only because of its order: give the first a higher one.
    engine::RectTransform& low = Ui("low", canvas->GetTransform(), {100, 60});
    low.GetGameObject().AddComponent<engine::Image>();
    low.GetGameObject().AddComponent<TapRecorder>();
    engine::RectTransform& high = Ui("high", top.GetTransform(), {100, 60});
    high.GetGameObject().AddComponent<engine::Image>();
    high.GetGameObject().AddComponent<TapRecorder>();
    Tap({200, 150});
    ASSERT_FALSE(PointerJournal::Lines().empty());
    EXPECT_EQ(PointerJournal::Lines().front(), "high.Down");

    PointerJournal::Lines().clear();
    // Now 9 stands against 5, so the winner flips. The new order counts from the next tap, with
    // nothing rebuilt.
    canvas->sortingOrder = 9;
    Tap({200, 150});
    ASSERT_FALSE(PointerJournal::Lines().empty());
    EXPECT_EQ(PointerJournal::Lines().front(), "low.Down");
}

TEST_F(UiHitTest, ScreenPointOfACanvasItemIsTheMiddleOfItsRectangle)
{
    engine::RectTransform& rect = Ui("button", canvas->GetTransform(), {100, 60}, {50, -20});
    glm::vec2 at;
    ASSERT_TRUE(engine::Canvas::ScreenPointOf(rect.GetGameObject(), at));
    // The centre of the 400 x 300 screen plus the offset: 200 + 50 = 250 and 150 - 20 = 130.
    EXPECT_NEAR(at.x, 250.0f, 1e-3f);
    EXPECT_NEAR(at.y, 130.0f, 1e-3f);

    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.0f;
    canvas->UpdateLayout();
    // The camera canvas must give the same pixel as the overlay one; the tolerance is ten times
    // wider here.
    ASSERT_TRUE(engine::Canvas::ScreenPointOf(rect.GetGameObject(), at));
    EXPECT_NEAR(at.x, 250.0f, 1e-2f);
    EXPECT_NEAR(at.y, 130.0f, 1e-2f);
    // A scene object outside any canvas has no such point, and the call returns false.
    EXPECT_FALSE(engine::Canvas::ScreenPointOf(Box("world", {0.0f, 0.0f}), at));
}
