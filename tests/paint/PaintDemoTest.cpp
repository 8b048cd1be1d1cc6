/*
 * Plays the demo scene with one injected finger: picks colours and tools by tapping the panel,
 * draws on the paper, and checks the picture's pixels and, for the plain brush, the rendered
 * screen. Touches are in screen pixels, and At divides by the drawing scale to reach the picture
 * pixel beneath. A tap or drag spans several frames, with one run after each injected step. The
 * log is captured before the scene loads, so errors while loading are noticed too.
 */
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "paint/PaintDemoPalette.h"
#include "paint/SmudgelCustom.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr float CANVAS_SCALE = 1.5f; // the 544 x 512 picture drawn over the 816 x 768 pixels left of the panel

// The demo drawn headless on a 1024 x 768 screen, played with one finger.
struct PaintDemoRun
{
    // The loader works on this app, so the app is declared before it and destroyed after it.
    engine::Application app;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::InputSystem> input;
    engine::SceneLoader loader{app};

    PaintDemoRun()
    {
        // Physics settings are shared by the whole program, so values left by an earlier test are
        // put back before the scene loads.
        engine::PhysicsSettings::ResetToDefaults();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(*render);
    }
    ~PaintDemoRun()
    {
        // Each system is taken out of the app before the members that own the systems are
        // destroyed.
        app.RemoveSystem(*render);
        app.RemoveSystem(*input);
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    SmudgelCustom& Painter() const { return *app.ActiveScene().Find("Paper")->GetComponent<SmudgelCustom>(); }

    // A button of the panel by its anchored position (anchored to the screen's right middle).
    void TapButton(glm::vec2 anchored) { Tap(glm::vec2(WIDTH, HEIGHT / 2) + anchored); }

    void Tap(glm::vec2 screen)
    {
        // Press and release get a frame each, so the app sees the finger down before it lifts.
        engine::Input::InjectTouch(0, engine::TouchAction::Down, screen);
        app.Frame();
        engine::Input::InjectTouch(0, engine::TouchAction::Up, screen);
        app.Frame();
    }

    void Drag(glm::vec2 from, glm::vec2 to)
    {
        engine::Input::InjectTouch(0, engine::TouchAction::Down, from);
        app.Frame();
        for (int i = 1; i <= 4; ++i)
        {
            // Four equal steps: a drag from x 200 to 400 moves through 250, 300, 350 and 400.
            engine::Input::InjectTouch(0, engine::TouchAction::Move, from + (to - from) * (i / 4.0f));
            app.Frame();
        }
        engine::Input::InjectTouch(0, engine::TouchAction::Up, to);
        app.Frame();
    }

    engine::Color ShotAt(glm::vec2 screen)
    {
        render->RequestScreenCapture();
        app.Frame();
        return render->ScreenCapture()->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

Color32 At(const SmudgelCustom& p, glm::vec2 screen)
{
    // Screen point (300, 600) is picture pixel (200, 400); the cast drops any fraction.
    return p.PixelAt(static_cast<int>(screen.x / CANVAS_SCALE), static_cast<int>(screen.y / CANVAS_SCALE));
}

constexpr Color32 WHITE{255, 255, 255, 255};
// Offsets from the middle of the screen's right edge: this one is tapped at (1024 - 58, 384 + 210)
// = (966, 594).
const glm::vec2 GREEN_SWATCH{-58.0f, 210.0f};
const glm::vec2 FILL_TOOL{-58.0f, 20.0f};
const glm::vec2 STAR_TOOL{-150.0f, -80.0f};
const glm::vec2 UNDO_TOOL{-150.0f, -200.0f};

} // namespace

TEST(PaintDemo, AFingerPaintsInThePickedColourAndUndoTakesTheStrokeBack)
{
    PaintDemoRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("PaintDemo"));
    run.app.Frame();
    SmudgelCustom& painter = run.Painter();
    EXPECT_TRUE(painter.UsingClearingImage());
    EXPECT_EQ(painter.TexWidth(), 544);
    EXPECT_EQ(painter.TexHeight(), 512);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    run.TapButton(GREEN_SWATCH);
    EXPECT_EQ(painter.paintColor, Color32(0x2a, 0x9d, 0x8f, 255));

    const glm::vec2 sky{300.0f, 600.0f};
    EXPECT_EQ(At(painter, sky), WHITE);
    run.Drag({200.0f, 600.0f}, {400.0f, 600.0f});
    const Color32 painted = At(painter, sky);
    // Bounds instead of an exact colour, so a brush that blends with the white paper passes as
    // long as green outweighs red.
    EXPECT_LT(painted.r, 200);
    EXPECT_GT(painted.g, painted.r);
    const engine::Color shown = run.ShotAt(sky);
    EXPECT_LT(shown.r, 0.8f);
    EXPECT_GT(shown.g, shown.r);

    run.TapButton(UNDO_TOOL);
    // One undo clears the whole drag, not just its last step.
    EXPECT_EQ(At(painter, sky), WHITE);
    EXPECT_GT(run.ShotAt(sky).r, 0.95f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(PaintDemo, TheFillToolFillsOneAreaOfThePictureAndTheStarStamps)
{
    PaintDemoRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("PaintDemo"));
    run.app.Frame();
    SmudgelCustom& painter = run.Painter();

    run.TapButton(FILL_TOOL);
    EXPECT_EQ(painter.drawMode, DrawMode::FloodFill);
    // Inside the house wall, left of the door and below the window.
    const glm::vec2 wall{280.0f * CANVAS_SCALE, (511.0f - 380.0f) * CANVAS_SCALE};
    // The tap lies at (420, 196.5), which At turns back into picture pixel (280, 131); 131 is row
    // 380 counted from the top of 512 rows.
    run.Tap(wall);
    EXPECT_EQ(At(painter, wall), painter.paintColor);
    // Ten pixels right and thirteen up in the picture, where the finger never was, so only a
    // spreading fill can have coloured it.
    EXPECT_EQ(At(painter, wall + glm::vec2(15.0f, 20.0f)), painter.paintColor);
    EXPECT_EQ(At(painter, {300.0f, 600.0f}), WHITE); // the sky is another area

    run.TapButton(STAR_TOOL);
    EXPECT_EQ(painter.drawMode, DrawMode::CustomBrush);
    // A palette bound to a colour or stamp it does not have says so and keeps the pick.
    auto* palette = run.app.ActiveScene().Find("Palette")->GetComponent<PaintDemoPalette>();
    const Color32 pen = painter.paintColor;
    // One index is too high and one is below zero; each leaves the colour and the tool as they
    // were.
    palette->PickColor(9);
    palette->PickStamp(-1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Palette: PaintDemoPalette has no colour 9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Palette: PaintDemoPalette has no stamp -1"));
    EXPECT_EQ(painter.paintColor, pen);
    EXPECT_EQ(painter.drawMode, DrawMode::CustomBrush);
    const glm::vec2 ground{600.0f, 40.0f};
    run.Tap(ground);
    EXPECT_NE(At(painter, ground), WHITE);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(PaintDemo, TheBrushTesterStampsTheCanvasCornerWhenItsTouchEnds)
{
    PaintDemoRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("PaintDemo"));
    run.app.Frame();
    SmudgelCustom& painter = run.Painter();
    // Copies the bottom-left 140 x 140 pixels, so the states before and after the tap can be
    // compared as a whole.
    const auto corner = [&painter]
    {
        std::vector<Color32> pixels;
        for (int y = 0; y < 100 + 40; ++y) // a stamp laid from the corner reaches past it by its own size
            for (int x = 0; x < 100 + 40; ++x)
                pixels.push_back(painter.PixelAt(x, y));
        return pixels;
    };
    const auto before = corner();
    // The tap includes the frame in which the touch ends, which is when the tester stamps.
    run.Tap({720.0f, 680.0f}); // the tester, top right of the paper
    EXPECT_TRUE(log.Contains("aaaaaa"));
    EXPECT_TRUE(log.Contains("hit")) << "its forward ray meets the paper";
    EXPECT_NE(corner(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
