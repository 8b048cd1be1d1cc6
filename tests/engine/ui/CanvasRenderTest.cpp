/*
 * Renders UI canvases through the software backend and checks single pixels of the captured frame.
 * The fixture adds a render system to the UI fixture's application and gives its camera a black
 * background; a test then builds panels, sprites or text, calls Capture for one frame and compares
 * colours. The positions rest on a 400 x 300 screen with y counted upwards, so the middle is at
 * (200, 150).
 */
#include "UiFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace
{

constexpr engine::Color RED{1, 0, 0, 1};
constexpr engine::Color GREEN{0, 1, 0, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};

// Allows three of 255 steps a channel for rounding and ignores alpha.
bool Near(engine::Color a, engine::Color b)
{
    const float t = 3.0f / 255.0f;
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

class CanvasRenderTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        camera->backgroundColor = BLACK;
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app->AddSystem(*render);
    }
    void TearDown() override
    {
        // The application was given a plain reference to the render system, so it is taken off
        // before the base fixture tears down, in the reverse order of SetUp.
        app->RemoveSystem(*render);
        UiFixture::TearDown();
    }

    std::shared_ptr<engine::Texture> Capture()
    {
        // The request has to come before the frame that is to be captured.
        render->RequestScreenCapture();
        app->Frame();
        return render->ScreenCapture();
    }

    engine::Image& Panel(const char* name, engine::Color color, glm::vec2 size, glm::vec2 at = {0, 0})
    {
        auto& image = Ui(name, canvas->GetTransform(), size, at).GetGameObject().AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    // Makes a one-colour 100 x 100 sprite; the component is returned so that a test can move it to
    // another layer later.
    engine::SpriteRenderer& Sprite(engine::Color color, const char* layer)
    {
        engine::GameObject& go = engine::GameObject::Create("sprite");
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = std::make_shared<engine::Texture>(100, 100, color);
        sprite->rect = {0, 0, 100, 100};
        r.sprite = sprite;
        r.sortingLayerName = layer;
        return r;
    }

    std::unique_ptr<engine::RenderSystem> render;
};

} // namespace

TEST_F(CanvasRenderTest, OverlayDrawsOverTheSceneInHierarchyOrderWithItsFill)
{
    Sprite(GREEN, "Front");
    Panel("back", RED, {300, 200});
    // Centred 80 below the middle, the bar covers x 100 to 300 and y 60 to 80; filled to a half it
    // ends at x 200.
    auto& bar = Panel("bar", GREEN, {200, 20}, {0, -80});
    bar.fillAmount = 0.5f;
    const auto screen = Capture();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Near(screen->GetPixel(200, 150), RED));  // the panel hides the sprite
    EXPECT_TRUE(Near(screen->GetPixel(120, 70), GREEN)); // the left half of the bar
    EXPECT_TRUE(Near(screen->GetPixel(280, 70), RED));   // its right half is not filled
    EXPECT_TRUE(Near(screen->GetPixel(20, 20), BLACK));

    // Alpha 0 on the canvas hides both panels, so the sprite behind them shows.
    canvas->GetGameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), GREEN));
}

TEST_F(CanvasRenderTest, CameraCanvasSortsWithSprites)
{
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.0f;
    Panel("menu", RED, {400, 300});
    auto& sprite = Sprite(GREEN, "Front");
    // The canvas's own layer is not touched, so the two captures place it between Front and Back.
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), GREEN));
    sprite.sortingLayerName = "Back";
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), RED));
}

TEST_F(CanvasRenderTest, TextIsDrawnAtItsAlignment)
{
    auto& label = Ui("label", canvas->GetTransform(), {400, 300}).GetGameObject().AddComponent<engine::Text>();
    label.text = "\u3042\u3044 \u4f60\u597d";
    label.fontSize = 40;
    label.color = RED;
    label.alignment = engine::TextAnchor::LowerLeft;
    const auto screen = Capture();
    ASSERT_TRUE(label.RenderedTexture());
    const int w = label.RenderedTexture()->Width();
    const int h = label.RenderedTexture()->Height();
    int red = 0;
    int outside = 0;
    // The label's box is the whole screen, so lower left alignment puts its texture at pixels 0 to
    // w and 0 to h. Every second pixel each way is sampled, and red outside that area means a
    // wrong place.
    for (int y = 0; y < 300; y += 2)
        for (int x = 0; x < 400; x += 2)
            if (Near(screen->GetPixel(x, y), RED))
                (x < w && y < h ? red : outside)++;
    EXPECT_GT(red, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(CanvasRenderTest, CameraCanvasUnderAScaledParentFitsTheScreenOnce)
{
    // A tool bar fitted to a card's larger camera sits under a scaled object; its canvas must still span the screen.
    engine::GameObject& holder = engine::GameObject::Create("holder");
    holder.GetTransform().SetLocalScale({8.0f, 8.0f, 1.0f});
    canvas->GetTransform().SetParent(&holder.GetTransform());
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.0f;
    Panel("middle", RED, {200, 150});
    const auto screen = Capture();
    EXPECT_TRUE(Near(screen->GetPixel(200, 150), RED));
    EXPECT_TRUE(Near(screen->GetPixel(20, 20), BLACK)) << "not scaled a second time by its parent";
    // The panel covers x 100 to 300 and y 75 to 225, so this point is just inside its corner and
    // the next just outside.
    EXPECT_TRUE(Near(screen->GetPixel(295, 220), RED));
    EXPECT_TRUE(Near(screen->GetPixel(310, 230), BLACK));
}
