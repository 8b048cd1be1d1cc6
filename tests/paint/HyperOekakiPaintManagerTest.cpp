/*
 * Paints on a headless canvas and reads the pixel buffer back to fix what each brush, key and edge
 * case does. A test makes an inactive canvas, sets masks or a pattern layer on it, activates it,
 * then sends touches that each run one frame. Some tests call Draw or the Switch methods directly,
 * which leaves input out of the question. The component's buffer gives the exact results, while
 * its texture is read where the upload itself is being checked.
 */
#include "engine/object/Objects.h"
#include "engine/runtime/Log.h"
#include "tests/paint/HyperPaintFixture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using engine::TouchAction;
using BrushType = HyperOekakiPaintManager::BrushType;

namespace
{
class HyperOekakiPaintManagerTest : public HyperPaintFixture
{
protected:
    // Counts pixels that differ from EMPTY in any channel, so painting over a painted pixel adds
    // nothing, and an erased pixel still counts if its colour is not the canvas blue.
    int PaintedCount(const HyperOekakiPaintManager& canvas) const
    {
        int count = 0;
        for (int y = 0; y < canvas.texHeight; ++y)
            for (int x = 0; x < canvas.texWidth; ++x)
                count += At(canvas, x, y) != EMPTY;
        return count;
    }
    // Canvas points come from interpolated texture coordinates: equal to a few millionths of a pixel.
    static bool Near(glm::vec2 got, glm::vec2 want) { return glm::distance(got, want) < 1e-3f; }
};
} // namespace

TEST_F(HyperOekakiPaintManagerTest, CanvasStartsAsTransparentBlueAtItsScaleWithTheRainbow)
{
    HyperOekakiPaintManager& canvas = Canvas();
    Activate(canvas);
    ASSERT_EQ(canvas.texWidth, 200);
    ASSERT_EQ(canvas.texHeight, 150);
    EXPECT_EQ(canvas.inputType, HyperOekakiPaintManager::InputType::TOUCH);
    EXPECT_EQ(canvas.brushType, BrushType::RAINBOW);
    EXPECT_EQ(canvas.customBrushWidth, 1);
    EXPECT_EQ(PaintedCount(canvas), 0);
    EXPECT_EQ(At(canvas, 199, 149), EMPTY);
    const auto& material = canvas.GetComponent<engine::MeshRenderer>()->GetMaterial();
    ASSERT_EQ(material.MainTexture(), canvas.drawTexture);
    EXPECT_EQ(canvas.drawTexture->Width(), 200);
    EXPECT_EQ(canvas.drawTexture->filterMode, engine::FilterMode::Trilinear);
    EXPECT_EQ(canvas.drawTexture->GetPixel(10, 10), engine::Color(0, 0, 1, 0));
}

TEST_F(HyperOekakiPaintManagerTest, AnAuthoredTextureGivesItsSizeToThePicture)
{
    HyperOekakiPaintManager& canvas = Canvas();
    // The texture has to be on the material before activation, since the picture takes its size
    // when the component starts.
    canvas.GetComponent<engine::MeshRenderer>()->GetMaterial().SetMainTexture(Mask(64, 32));
    Activate(canvas);
    EXPECT_EQ(canvas.texWidth, 64);
    EXPECT_EQ(canvas.texHeight, 32);
    EXPECT_EQ(canvas.pixels.size(), 64u * 32u * 4u);
    canvas.Draw({63.0f, 31.0f}); // the corner stamp stays inside the smaller picture
    EXPECT_EQ(At(canvas, 63, 31)[3], 255);
}

TEST_F(HyperOekakiPaintManagerTest, RainbowWaitsForTenPixelsOfMovementThenStampsTwentyTimes)
{
    HyperOekakiPaintManager& canvas = Canvas();
    Activate(canvas);
    Touch(TouchAction::Down, {20.5f, 40.5f});
    Touch(TouchAction::Move, {29.5f, 40.5f}); // 9 pixels
    EXPECT_EQ(PaintedCount(canvas), 0);
    // A move that is too short leaves the stroke's point and the hue as they were, so slow
    // movement adds up: the next move is measured from 20.5, not from 29.5.
    EXPECT_EQ(canvas.rainBowH, 0.0f);
    EXPECT_TRUE(Near(canvas.prevPoint, {20.5f, 40.5f}));

    Touch(TouchAction::Move, {38.5f, 40.5f}); // 18 from where the stroke stands
    EXPECT_NEAR(canvas.rainBowH, 0.2f, 1e-5f);
    EXPECT_TRUE(Near(canvas.prevPoint, {38.5f, 40.5f}));
    // Twenty stamps 0.9 pixels apart cover every pixel from 21 to 38 of the row, and nothing before it.
    EXPECT_EQ(PaintedCount(canvas), 18);
    // The first stamp falls one step past the start, at 20.5 + 0.9 = 21.4, so the touch-down pixel
    // stays empty; the last falls on the end point itself.
    EXPECT_EQ(At(canvas, 20, 40), EMPTY);
    EXPECT_EQ(At(canvas, 21, 40)[3], 255);
    EXPECT_EQ(At(canvas, 38, 40)[3], 255);
    EXPECT_EQ(At(canvas, 39, 40), EMPTY);
}

TEST_F(HyperOekakiPaintManagerTest, RainbowHuesRunThroughOneCycleInAHundredStamps)
{
    HyperOekakiPaintManager& canvas = Canvas();
    Activate(canvas);
    // Twenty pixels a frame puts stamp i on pixel 50 + i.
    Touch(TouchAction::Down, {50.5f, 60.5f});
    for (int step = 1; step <= 5; ++step)
        Touch(TouchAction::Move, {50.5f + 20.0f * static_cast<float>(step), 60.5f});
    // One step of leeway a channel: 0.9 x 255 is 229.5, which may end up as 229 or 230 after the
    // float arithmetic.
    const auto near = [](Rgba got, Rgba want)
    {
        for (int c = 0; c < 4; ++c)
            if (std::abs(got[c] - want[c]) > 1)
                return false;
        return true;
    };
    const Rgba red{229, 0, 0, 255};    // the phase at a quarter: hue 1, value 0.9
    const Rgba cyan{0, 229, 229, 255}; // at a half and at the end: hue 0.5
    // Pixels 75, 100, 125 and 150 hold stamps 25, 50, 75 and 100, a quarter of the cycle apart.
    EXPECT_PRED2(near, At(canvas, 75, 60), red);
    EXPECT_PRED2(near, At(canvas, 100, 60), cyan);
    EXPECT_PRED2(near, At(canvas, 125, 60), red);
    EXPECT_PRED2(near, At(canvas, 150, 60), cyan);
    // Stamp 10 lies between two of those phases, so it must show some other hue; a brush that only
    // swapped red and cyan would fail here.
    EXPECT_FALSE(near(At(canvas, 60, 60), red) || near(At(canvas, 60, 60), cyan));
    EXPECT_NEAR(canvas.rainBowH, 1.0f, 1e-4f);
}

TEST_F(HyperOekakiPaintManagerTest, StampNeedsAHundredPixelsFromTheLastStampAndATapDrawsNothing)
{
    HyperOekakiPaintManager& canvas = Canvas();
    canvas.brush = Mask(5, 5, engine::Color(200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f));
    Activate(canvas);
    canvas.SwitchStamp();
    EXPECT_EQ(canvas.brushStroke, 100.0f);

    Touch(TouchAction::Down, {100.5f, 70.5f});
    Touch(TouchAction::Up, {100.5f, 70.5f});
    EXPECT_EQ(PaintedCount(canvas), 0);

    Touch(TouchAction::Down, {20.5f, 70.5f});
    Touch(TouchAction::Move, {70.5f, 70.5f});
    EXPECT_EQ(PaintedCount(canvas), 0);
    // 100.1 pixels from the touch-down. The extra tenth keeps rounding from leaving the distance
    // just under 100; the 5 x 5 mask then paints its 25 pixels once.
    Touch(TouchAction::Move, {120.6f, 70.5f});
    EXPECT_EQ(PaintedCount(canvas), 25);
    // The mask's colours tinted by the yellow: 200 x 1, 100 x 235 / 255, 50 x 4 / 255.
    EXPECT_EQ(At(canvas, 120, 70), (Rgba{200, 92, 0, 255}));
    Touch(TouchAction::Move, {180.5f, 70.5f}); // 60 from that stamp
    EXPECT_EQ(PaintedCount(canvas), 25);
    // The distance runs straight from the last stamp and not along the path: the finger has
    // travelled about 60 + 70 = 130 pixels by now, yet it is only 92 away.
    Touch(TouchAction::Move, {180.5f, 140.5f}); // 92 from it
    EXPECT_EQ(PaintedCount(canvas), 25);
    Touch(TouchAction::Move, {40.5f, 140.5f}); // 106
    EXPECT_EQ(PaintedCount(canvas), 50);
    EXPECT_EQ(At(canvas, 40, 140), (Rgba{200, 92, 0, 255}));
}

TEST_F(HyperOekakiPaintManagerTest, EraserHeldStillKeepsErasingAlphaOnlyUnderTheFinger)
{
    HyperOekakiPaintManager& canvas = Canvas();
    // The eraser takes its shape from the rainbow mask: with the 5 x 5 stamp mask, pixel 62 below
    // would be erased too.
    canvas.rainbowBrush = Mask(3, 3);
    Activate(canvas);
    // An opaque colour with three different channels shows that erasing lowers alpha and leaves
    // the colour. The buffer is filled after activation, because starting the component sizes it
    // and gives it its first colour.
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 4)
        std::copy_n(std::array<std::uint8_t, 4>{10, 20, 30, 255}.begin(), 4, canvas.pixels.begin() + i);
    canvas.SwitchWhite();
    EXPECT_EQ(canvas.brushColor, engine::Color::White());

    Touch(TouchAction::Down, {60.5f, 60.5f});
    EXPECT_EQ(At(canvas, 60, 60), (Rgba{10, 20, 30, 255})); // the touch-down point only starts the stroke
    Frames(1);                                              // held still
    EXPECT_EQ(At(canvas, 60, 60), (Rgba{10, 20, 30, 0}));
    EXPECT_EQ(At(canvas, 61, 61), (Rgba{10, 20, 30, 0}));
    EXPECT_EQ(At(canvas, 62, 60), (Rgba{10, 20, 30, 255}));
    // Alpha is put back by hand, so that only a second erase at the same unmoved point can bring
    // it to 0 again.
    canvas.pixels[(60 + 60 * 200) * 4 + 3] = 255;
    Frames(1);
    EXPECT_EQ(At(canvas, 60, 60)[3], 0);
}

TEST_F(HyperOekakiPaintManagerTest, PatternShowsOnTheLayerWhileMovingAndJoinsTheCanvasOnRelease)
{
    HyperOekakiPaintManager& canvas = Canvas();
    HyperOekakiBrushTexMaker& layer = Layer(canvas);
    layer.brushes = {HyperOekakiBrushTexMaker::Brush{{Stripes()}}};
    Activate(layer);
    Activate(canvas);
    canvas.SwitchCustomBrush(0);
    EXPECT_EQ(canvas.brushType, BrushType::CUSTOM_BRUSH);

    Touch(TouchAction::Down, {30.5f, 30.5f});
    Touch(TouchAction::Move, {60.5f, 30.5f});
    const Rgba revealed = At(layer, 45, 30);
    EXPECT_EQ(revealed[3], 255);
    // Where the pattern's stripes start is left open, so either of its two colours will do.
    EXPECT_TRUE(revealed == (Rgba{255, 0, 0, 255}) || revealed == (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(layer, 45, 40)[3], 0);
    EXPECT_EQ(At(canvas, 45, 30), EMPTY);
    Frames(1); // the layer uploads in its own frame step
    EXPECT_EQ(layer.drawTexture->GetPixel(45, 30).a, 1.0f);

    // Holding the old texture keeps its memory in use, so a new texture cannot get the same
    // address and the comparison after the release stays meaningful.
    const std::shared_ptr<engine::Texture> shownLayer = layer.drawTexture;
    Touch(TouchAction::Up, {60.5f, 30.5f});
    EXPECT_EQ(At(canvas, 45, 30), revealed);
    EXPECT_EQ(At(canvas, 45, 40), EMPTY);
    EXPECT_EQ(canvas.drawTexture->GetPixel(45, 30).a, 1.0f);
    EXPECT_NE(layer.drawTexture, shownLayer);
    EXPECT_EQ(layer.GetComponent<engine::MeshRenderer>()->GetMaterial().MainTexture(), layer.drawTexture);
    // Starts at 3 and steps by 4 to visit the alpha bytes alone; the first failure ends the test
    // rather than flooding the output.
    for (std::size_t i = 3; i < layer.pixels.size(); i += 4)
        ASSERT_EQ(layer.pixels[i], 0) << "layer pixel " << i / 4 << " still shown";
}

TEST_F(HyperOekakiPaintManagerTest, StampsAtTheEdgesArePulledOntoTheCanvas)
{
    struct Case
    {
        glm::vec2 point;
        int maskWidth, maskHeight;
        int firstX, firstY; // the mask's bottom-left pixel on the canvas
    };
    // A mask is centred by taking half its size off the point's whole pixel, 100 - 2 = 98, and
    // then pushed back inside: at x 199.5 it would run from 197 to 200, one column too far, so it
    // starts at 196. At the bottom the lowest start is row 1, not 0. The two 300-wide masks cover
    // all 200 columns, so for them only the rows tell.
    const Case cases[] = {
        {{0.0f, 0.0f}, 4, 4, 0, 1},        // bottom edge: from row 1
        {{100.5f, 1.5f}, 4, 4, 98, 1},     // near the bottom
        {{199.5f, 75.5f}, 4, 4, 196, 73},  // right edge: moved left until it fits
        {{100.5f, 149.9f}, 4, 4, 98, 146}, // top edge
        {{50.5f, 60.5f}, 4, 4, 48, 58},    // inside: centred
        {{100.0f, 75.0f}, 300, 10, 0, 70}, // wider than the canvas: cut at the edges
        {{190.0f, 75.0f}, 300, 10, -100, 70},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        HyperOekakiPaintManager& canvas = Canvas();
        canvas.rainbowBrush = Mask(c.maskWidth, c.maskHeight);
        Activate(canvas);
        canvas.Draw(c.point);
        int painted = 0;
        for (int y = 0; y < canvas.texHeight; ++y)
            for (int x = 0; x < canvas.texWidth; ++x)
            {
                const bool inside =
                    x >= c.firstX && x < c.firstX + c.maskWidth && y >= c.firstY && y < c.firstY + c.maskHeight;
                const bool drawn = At(canvas, x, y) != EMPTY;
                EXPECT_EQ(drawn, inside) << x << ", " << y;
                painted += drawn;
                // One wrong pixel ends the test, as a misplaced stamp could otherwise report a
                // failure for a great many pixels.
                if (drawn != inside)
                    return;
            }
        EXPECT_GT(painted, 0);
        engine::Destroy(canvas.GetGameObject());
        Frames(1);
    }
}

TEST_F(HyperOekakiPaintManagerTest, UnknownPatternSetKeepsThePatternButSwitchesToThePatternBrush)
{
    HyperOekakiPaintManager& canvas = Canvas();
    HyperOekakiBrushTexMaker& layer = Layer(canvas);
    layer.brushes = {HyperOekakiBrushTexMaker::Brush{{Stripes()}}, HyperOekakiBrushTexMaker::Brush{{Stripes()}}};
    Activate(layer);
    Activate(canvas);
    canvas.SwitchCustomBrush(1);
    EXPECT_EQ(layer.curBrushIndex, 1);
    const auto pattern = layer.drawTexture;
    canvas.SwitchRainbow();
    // Only sets 0 and 1 exist. An index past the end or below zero selects the pattern brush but
    // leaves the chosen set and its texture alone.
    canvas.SwitchCustomBrush(5);
    EXPECT_EQ(canvas.brushType, BrushType::CUSTOM_BRUSH);
    EXPECT_EQ(layer.curBrushIndex, 1);
    EXPECT_EQ(layer.drawTexture, pattern);
    canvas.SwitchCustomBrush(-1);
    EXPECT_EQ(layer.drawTexture, pattern);
}

TEST_F(HyperOekakiPaintManagerTest, DeveloperKeysClearAndSwitchBrushes)
{
    HyperOekakiPaintManager& canvas = Canvas();
    HyperOekakiBrushTexMaker& layer = Layer(canvas);
    for (int i = 0; i < 4; ++i)
        layer.brushes.push_back({{Stripes()}});
    Activate(layer);
    Activate(canvas);
    const auto press = [&](const char* key)
    {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    };
    press("2");
    EXPECT_EQ(canvas.brushType, BrushType::CUSTOM_BRUSH);
    EXPECT_EQ(layer.curBrushIndex, 3);
    press("3");
    EXPECT_EQ(layer.curBrushIndex, 0);
    press("1");
    EXPECT_EQ(canvas.brushType, BrushType::RAINBOW);

    canvas.Draw({10.5f, 10.5f});
    const std::uint64_t version = canvas.drawTexture->Version();
    press("return");
    // Clearing writes zeros, not the starting blue, so PaintedCount would call all the pixels
    // painted; the bytes are checked instead.
    EXPECT_TRUE(std::all_of(canvas.pixels.begin(), canvas.pixels.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_GT(canvas.drawTexture->Version(), version);
    EXPECT_EQ(canvas.drawTexture->GetPixel(10, 10), engine::Color::Clear());
}

TEST_F(HyperOekakiPaintManagerTest, StrokeFromOffTheCanvasStartsAtItsFirstHit)
{
    HyperOekakiPaintManager& canvas = Canvas();
    Activate(canvas);
    // Raw screen coordinates: the canvas begins at (100, 75), so the finger goes down beside it.
    // Touch uses the same finger number, which makes its move a continuation of this touch.
    engine::Input::InjectTouch(1, TouchAction::Down, {20.0f, 20.0f}); // below-left of the canvas
    Frames(1);
    Touch(TouchAction::Move, {50.5f, 50.5f});
    EXPECT_EQ(PaintedCount(canvas), 0);
    EXPECT_TRUE(Near(canvas.prevPoint, {50.5f, 50.5f}));
    Touch(TouchAction::Move, {80.5f, 50.5f});
    EXPECT_EQ(At(canvas, 49, 50), EMPTY);
    EXPECT_NE(At(canvas, 80, 50), EMPTY);
}

TEST_F(HyperOekakiPaintManagerTest, CancelledTouchEndsTheStrokeSoTheNextOneDoesNotJoinIt)
{
    HyperOekakiPaintManager& canvas = Canvas();
    Activate(canvas);
    Touch(TouchAction::Down, {30.5f, 30.5f});
    Touch(TouchAction::Move, {60.5f, 30.5f});
    Touch(TouchAction::Cancel, {60.5f, 30.5f});
    EXPECT_FALSE(canvas.isTouched);
    const int painted = PaintedCount(canvas);
    Touch(TouchAction::Down, {30.5f, 100.5f});
    EXPECT_EQ(PaintedCount(canvas), painted);
    // The new touch is 76 pixels from the old end, far enough to draw had the two been joined.
    // (45.5, 65.5) is the midpoint, where the tenth of twenty joining stamps would fall.
    EXPECT_EQ(At(canvas, 45, 65), EMPTY); // between the first stroke's end and the second's start
}

TEST_F(HyperOekakiPaintManagerTest, DisabledPainterIgnoresTouches)
{
    HyperOekakiPaintManager& canvas = Canvas();
    Activate(canvas);
    canvas.SetEnabled(false);
    Touch(TouchAction::Down, {30.5f, 30.5f});
    Touch(TouchAction::Move, {90.5f, 30.5f});
    EXPECT_EQ(PaintedCount(canvas), 0);
}

TEST_F(HyperOekakiPaintManagerTest, MouseStandsInForAFingerOnADesktop)
{
    HyperOekakiPaintManager& canvas = Canvas();
    Activate(canvas);
    engine::Input::InjectMouseMove(glm::vec2(30.5f, 30.5f) + CANVAS_ON_SCREEN);
    engine::Input::InjectMouseButton(0, true);
    Frames(1);
    engine::Input::InjectMouseMove(glm::vec2(60.5f, 30.5f) + CANVAS_ON_SCREEN);
    Frames(1);
    EXPECT_NE(At(canvas, 60, 30), EMPTY);
    engine::Input::InjectMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(canvas.isTouched);
    EXPECT_TRUE(canvas.isFirstTouch);
}

TEST_F(HyperOekakiPaintManagerTest, MissingRendererAndMasksAreLoggedAndNothingBreaks)
{
    // The log is captured before activation, since the warnings are written as the component
    // starts.
    engine::CaptureLog log;
    HyperOekakiPaintManager& canvas = Canvas(false);
    canvas.rainbowBrush = nullptr;
    Activate(canvas);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HyperOekakiPaintManager on Canvas: no MeshRenderer"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HyperOekakiPaintManager on Canvas: a brush mask is missing"));
    Touch(TouchAction::Down, {30.5f, 30.5f});
    Touch(TouchAction::Move, {90.5f, 30.5f});
    EXPECT_EQ(PaintedCount(canvas), 0);
    canvas.SwitchCustomBrush(0); // no layer
    Touch(TouchAction::Move, {120.5f, 30.5f});
    Touch(TouchAction::Up, {120.5f, 30.5f});
    // The stamp has its own mask, which is still there, so it paints even though the other two
    // brushes cannot.
    canvas.SwitchStamp();
    canvas.Draw({100.0f, 70.0f});
    EXPECT_EQ(At(canvas, 100, 70)[3], 255);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(HyperOekakiPaintManager, CustomBrushPixelTintsTheMaskAndMovesByItsAlpha)
{
    // The arguments are the old channel, the mask's channel, the tint and the mask's alpha. The
    // result goes from the old value towards mask x tint / 255 by a share of alpha / 255, with the
    // fraction dropped.
    EXPECT_EQ(HyperOekakiPaintManager::CalcCustomBrushPixel(0, 255, 255, 255), 255);
    EXPECT_EQ(HyperOekakiPaintManager::CalcCustomBrushPixel(0, 200, 128, 255), 100); // 200 x 128 / 255
    EXPECT_EQ(HyperOekakiPaintManager::CalcCustomBrushPixel(200, 0, 255, 100), 121); // 200 - 78.4, truncated
    EXPECT_EQ(HyperOekakiPaintManager::CalcCustomBrushPixel(40, 255, 255, 0), 40);
}

TEST_F(HyperOekakiPaintManagerTest, OnlyAnUploadOfPaintedPixelsIsReported)
{
    HyperOekakiPaintManager& canvas = Canvas();
    int reports = 0;
    // Listening begins before activation, so a report for the first fill would be counted.
    canvas.onTextureUpdate.listeners.AddListener([&] { ++reports; });
    Activate(canvas);
    Frames(2);
    EXPECT_EQ(reports, 0) << "the empty canvas set up at the start is no painting";
    Touch(TouchAction::Down, {20.5f, 40.5f});
    Touch(TouchAction::Move, {38.5f, 40.5f});
    EXPECT_EQ(reports, 1);
    Frames(2);
    EXPECT_EQ(reports, 1) << "no upload, no report";
}
