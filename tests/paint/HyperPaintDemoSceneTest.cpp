/*
 * Loads the demo scene in a headless app and paints in it with each tool in turn, checking the
 * picture buffer, the pattern layer and, for the rainbow, the rendered screen. Places are given in
 * world units and converted twice: to screen pixels for the injected touch and to picture pixels
 * for the check. The tools run on one board in sequence, so the eraser step depends on the rainbow
 * line drawn earlier.
 */
#include "engine/assets/SceneLoader.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "paint/HyperOekakiBrushTexMaker.h"
#include "paint/HyperOekakiPaintManager.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = 800;
constexpr int HEIGHT = 450;
constexpr float PIXELS_PER_UNIT = HEIGHT / 10.0f; // the camera shows 10 units of height
constexpr glm::vec2 BOARD_CENTRE{0.0f, 0.55f};    // the canvas: 11 x 7 units, 100 picture pixels a unit

// The demo drawn headless on an 800 x 450 screen with injected touches.
struct HyperPaintDemoRun
{
    // Declared first and so destroyed last, after the systems and the loader that work on it.
    engine::Application app;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::InputSystem> input;
    engine::SceneLoader loader{app};

    HyperPaintDemoRun()
    {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(*render);
    }
    // The systems leave the app while they still exist; input and screen state are global, so they
    // are reset for the next test.
    ~HyperPaintDemoRun()
    {
        app.RemoveSystem(*render);
        app.RemoveSystem(*input);
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    engine::GameObject& Object(const std::string& path) const { return *app.ActiveScene().Find(path); }
    HyperOekakiPaintManager& Painter() const
    {
        return *Object("Drawing Board/Canvas").GetComponent<HyperOekakiPaintManager>();
    }
    HyperOekakiBrushTexMaker& Layer() const
    {
        return *Object("Drawing Board/Pattern Layer").GetComponent<HyperOekakiBrushTexMaker>();
    }
    // Invokes the button's click event directly, so no touch is injected and the click itself
    // cannot paint.
    void Click(const std::string& button) const
    {
        Object("Canvas UI/" + button + " Button").GetComponent<engine::Button>()->onClick.Invoke();
    }

    // The world origin is the middle of the screen: (0, 1) becomes (400, 225 + 45) = (400, 270).
    static glm::vec2 Pixel(glm::vec2 world) { return glm::vec2(WIDTH / 2, HEIGHT / 2) + world * PIXELS_PER_UNIT; }
    // Moves the origin to the board's bottom-left corner, half of 11 x 7 units away, then scales:
    // (-2.5, -2) gives (3, 0.95) and so pixel (300, 95).
    static glm::ivec2 CanvasPixel(glm::vec2 world)
    {
        return glm::ivec2((world - BOARD_CENTRE + glm::vec2(5.5f, 3.5f)) * 100.0f);
    }

    void Touch(engine::TouchAction action, glm::vec2 world)
    {
        engine::Input::InjectTouch(0, action, Pixel(world));
        app.Frame();
    }
    // A stroke through the points, lifted at the last.
    void Stroke(std::initializer_list<glm::vec2> points)
    {
        // While this is null no point has been sent, so the first goes down and the rest move. The
        // list needs at least one point, since the lift reuses the last.
        const glm::vec2* last = nullptr;
        for (const glm::vec2& p : points)
        {
            Touch(last ? engine::TouchAction::Move : engine::TouchAction::Down, p);
            last = &p;
        }
        Touch(engine::TouchAction::Up, *last);
    }

    std::shared_ptr<engine::Texture> Shot()
    {
        // The capture is requested first and filled by the frame that follows.
        render->RequestScreenCapture();
        app.Frame();
        return render->ScreenCapture();
    }
};

int Alpha(const HyperOekakiPaintManager& painter, glm::ivec2 p)
{
    return painter.pixels[static_cast<std::size_t>(p.x + p.y * painter.texWidth) * 4 + 3];
}

} // namespace

TEST(HyperPaintDemo, FingerPaintsRainbowStampPatternAndEraserStrokes)
{
    HyperPaintDemoRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("HyperPaintDemo"));
    run.app.Frame();
    run.app.Frame();
    HyperOekakiPaintManager& painter = run.Painter();
    ASSERT_EQ(painter.texWidth, 1100);
    ASSERT_EQ(painter.texHeight, 700);
    ASSERT_GT(painter.customBrushWidth, 0);

    const glm::vec2 left{-3.0f, 1.0f}, right{3.0f, 1.0f};
    const auto paper = run.Shot();
    run.Stroke({left, {-1.0f, 1.0f}, {1.0f, 1.0f}, right});
    const glm::ivec2 middle = HyperPaintDemoRun::CanvasPixel({0.0f, 1.0f});
    EXPECT_EQ(Alpha(painter, middle), 255);
    const auto rainbow = run.Shot();
    const glm::vec2 seen = HyperPaintDemoRun::Pixel({0.0f, 1.0f});
    const engine::Color before = paper->GetPixel(static_cast<int>(seen.x), static_cast<int>(seen.y));
    const engine::Color after = rainbow->GetPixel(static_cast<int>(seen.x), static_cast<int>(seen.y));
    EXPECT_GT(std::abs(before.r - after.r) + std::abs(before.g - after.g) + std::abs(before.b - after.b), 0.3f)
        << "the stroke shows on the screen";

    run.Click("Star");
    EXPECT_EQ(painter.brushType, HyperOekakiPaintManager::BrushType::STAMP);
    // 1.5 units are 150 picture pixels, more than the 100 a stamp waits for, so one lands on the
    // end point.
    run.Stroke({{-4.0f, -2.0f}, {-2.5f, -2.0f}});
    const glm::ivec2 star = HyperPaintDemoRun::CanvasPixel({-2.5f, -2.0f});
    EXPECT_EQ(Alpha(painter, star), 255);
    const std::uint8_t* starColour = &painter.pixels[static_cast<std::size_t>(star.x + star.y * 1100) * 4];
    EXPECT_GT(starColour[0], 150); // yellow
    EXPECT_LT(starColour[2], 30);

    run.Click("Dots");
    EXPECT_EQ(painter.brushType, HyperOekakiPaintManager::BrushType::CUSTOM_BRUSH);
    const glm::ivec2 dotted = HyperPaintDemoRun::CanvasPixel({1.0f, -1.5f});
    run.Touch(engine::TouchAction::Down, {0.0f, -1.5f});
    run.Touch(engine::TouchAction::Move, {2.0f, -1.5f});
    // While the finger is down the pattern is on the layer alone; the lift moves it to the canvas
    // and empties the layer.
    EXPECT_EQ(run.Layer().pixels[static_cast<std::size_t>(dotted.x + dotted.y * 1100) * 4 + 3], 255);
    EXPECT_EQ(Alpha(painter, dotted), 0);
    run.Touch(engine::TouchAction::Up, {2.0f, -1.5f});
    EXPECT_EQ(Alpha(painter, dotted), 255);
    EXPECT_EQ(run.Layer().pixels[static_cast<std::size_t>(dotted.x + dotted.y * 1100) * 4 + 3], 0);

    run.Click("Eraser");
    // Passes half a unit to each side of the middle; the check at -2 shows that the rest of the
    // line stays.
    run.Stroke({{-0.5f, 1.0f}, {0.5f, 1.0f}});
    EXPECT_EQ(Alpha(painter, middle), 0);
    EXPECT_EQ(Alpha(painter, HyperPaintDemoRun::CanvasPixel({-2.0f, 1.0f})), 255);

    run.Click("Clear");
    EXPECT_TRUE(std::all_of(painter.pixels.begin(), painter.pixels.end(), [](std::uint8_t b) { return b == 0; }));
    // The log was captured before the scene loaded, so a warning from loading fails the test too.
    for (const auto& r : log.records)
        if (r.level >= engine::LogLevel::Warning)
            ADD_FAILURE() << r.message;
}
