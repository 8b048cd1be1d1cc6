/*
 * Checks the soft-edged and template painting canvases by painting on small pictures and reading
 * pixels back. The maths helpers are tested first, since the expected shade of a soft stroke is
 * computed from the falloff function. Canvas tests set up a component, run one frame to start it,
 * then paint; PaintCanvas works on its own copy of the base picture, while JanitorPaintCanvas
 * changes the base itself. Painting changes pixels at once, but the upload waits for a later
 * frame, which the tests follow through the texture's version number. The last tests drive the
 * brush tester through a key press and touches.
 */
#include "PaintFixture.h"

#include "engine/assets/Texture.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/runtime/Log.h"
#include "paint/ColorUtility.h"
#include "paint/FalloffBrush.h"
#include "paint/JanitorPaintCanvas.h"
#include "paint/PaintCanvas.h"
#include "paint/PaintMathfx.h"
#include "paint/SmudgelCustomBrush.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr float BYTE = 1.0f / 255.0f + 1e-4f; // pictures hold 8 bits a channel

std::shared_ptr<engine::Texture> Picture(int w, int h, engine::Color fill)
{
    return std::make_shared<engine::Texture>(w, h, fill);
}

// Compares alpha as well as the colours. The default tolerance is one whole byte step, so a value
// stored rounded up or rounded down passes alike: 0.5 kept as 127 or 128 is off by only 0.002.
testing::AssertionResult Same(engine::Color actual, engine::Color expected, float tolerance = BYTE)
{
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                       << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                       << expected.a << ")";
}

TEST(PaintMathfx, FalloffNearestPointAndNormalize)
{
    struct Falloff
    {
        float distance, expected;
    };
    // The weight at the centre is 0.943, not 1, so even a stroke at full strength leaves a trace
    // of the old colour. The tolerance is relative, because a fixed one wide enough for 0.943
    // would accept almost anything near 0.00262.
    for (const Falloff& f : {Falloff{0.0f, 0.943f}, Falloff{5.0f, 0.333f}, Falloff{10.0f, 0.00262f}})
        EXPECT_NEAR(PaintMathfx::GaussFalloff(f.distance, 10.0f), f.expected, f.expected * 0.005f) << f.distance;

    struct Nearest
    {
        glm::vec2 start, end, point, expected;
    };
    const Nearest cases[] = {
        {{0, 0}, {10, 0}, {4, 3}, {4, 0}},    // beside
        {{0, 0}, {10, 0}, {-5, 2}, {0, 0}},   // before the start
        {{0, 0}, {10, 0}, {14, -1}, {10, 0}}, // past the end
        {{2, 3}, {2, 3}, {7, 7}, {2, 3}},     // no length: its start
    };
    // The point is projected on the segment and held between its ends: (4, 3) lands at 4, -5 is
    // held to 0 and 14 to 10. In the last case there is no direction to project on, and dividing
    // by the zero length would give NaN.
    for (const Nearest& c : cases)
    {
        const glm::vec2 q = PaintMathfx::NearestPointStrict(c.start, c.end, c.point);
        EXPECT_NEAR(q.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(q.y, c.expected.y, 1e-5f);
    }
    const glm::vec2 n = PaintMathfx::Normalize({3.0f, 4.0f});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(ColorUtility, HsvToRgbBySector)
{
    struct Case
    {
        float h, s, v;
        engine::Color expected;
    };
    // The hue times six picks the sector: 0.5 gives 3, cyan, and 1.0 gives 6, one past the last.
    // Hue 1.0 is therefore black when saturated but grey at saturation 0, where the hue must not
    // matter.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},          // red
        {0.0f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f, 1}}, // grey whatever the hue
        {0.4f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f, 1}}, {1.0f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
        {1.0f, 1.0f, 1.0f, {0, 0, 0, 1}},    // sector 6: black
        {0.5f, 1.0f, 1.0f, {0, 1, 1, 1}},    // cyan
        {-0.2f, 1.0f, 1.0f, {0, 0, 0, 1}},   // a sector below 0: black
        {1.0f / 3, 1.0f, 1.0f, {0, 1, 0, 1}} // green
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        EXPECT_TRUE(Same(ColorUtility::HSVToRGB(c.h, c.s, c.v), c.expected, 1e-5f));
    }
}

// A canvas on a 100 × 100 white picture, started by a frame.
class FalloffCanvasTest : public PaintFixture
{
protected:
    PaintCanvas& Canvas(std::shared_ptr<engine::Texture> base = Picture(100, 100, engine::Color::White()))
    {
        engine::GameObject& object = engine::GameObject::Create("Canvas");
        object.AddComponent<engine::MeshRenderer>().sharedMaterial = std::make_shared<engine::Material>("Paper");
        auto& canvas = object.AddComponent<PaintCanvas>();
        // Set before the frame below, because that frame starts the component, which makes its
        // canvas from this picture.
        canvas.baseTexture = std::move(base);
        app->Frame();
        return canvas;
    }
    // Unlike the canvas above, this one gets no renderer or material; the tests read the result
    // from the base picture itself.
    JanitorPaintCanvas& Janitor(std::shared_ptr<engine::Texture> base, std::shared_ptr<engine::Texture> original)
    {
        auto& janitor = engine::GameObject::Create("Janitor").AddComponent<JanitorPaintCanvas>();
        janitor.baseTexture = std::move(base);
        janitor.defaultTexture = std::move(original);
        app->Frame();
        return janitor;
    }
};

TEST_F(FalloffCanvasTest, StartMakesItsOwnCanvasShownOnItsMaterialAndUploadsOnlyWhenChanged)
{
    auto base = Picture(100, 100, engine::Color::White());
    // One blue pixel in a white picture shows that the contents were copied and not just the size.
    base->SetPixel(3, 4, {0, 0, 1, 1});
    PaintCanvas& canvas = Canvas(base);
    ASSERT_NE(canvas.tex, nullptr);
    EXPECT_NE(canvas.tex, base);
    EXPECT_EQ(canvas.tex->Width(), 100);
    EXPECT_TRUE(Same(canvas.GetColor(3, 4), {0, 0, 1, 1}));
    EXPECT_EQ(canvas.GetComponent<engine::MeshRenderer>()->GetMaterial().GetTexture("_MainTex"), canvas.tex);
    EXPECT_EQ(canvas.pixelNum, 100 * 100);
    // The clear colour is white with alpha 0, so it differs from transparent black in its colour
    // channels.
    EXPECT_TRUE(Same(canvas.ClearColor(), {1, 1, 1, 0}));

    // The version goes up by one for an upload. An idle frame must leave it alone, and the frame
    // after a stroke must raise it once and reset the flag.
    const auto version = canvas.tex->Version();
    app->Frame();
    EXPECT_EQ(canvas.tex->Version(), version) << "nothing painted, nothing uploaded";
    canvas.Brush({10, 10}, {20, 10});
    EXPECT_TRUE(canvas.needTexUpdate);
    app->Frame();
    EXPECT_FALSE(canvas.needTexUpdate);
    EXPECT_EQ(canvas.tex->Version(), version + 1);
    EXPECT_TRUE(Same(base->GetPixel(15, 10), engine::Color::White())); // the base picture is left as it was
}

TEST_F(FalloffCanvasTest, WithoutABasePictureItPaintsNothing)
{
    PaintCanvas& canvas = Canvas(nullptr);
    EXPECT_EQ(canvas.tex, nullptr);
    // There is no canvas to write to, so both kinds of stroke must return without touching
    // anything, and reading a pixel gives transparent black.
    canvas.Brush({1, 1}, {5, 5});
    canvas.TemplateBrush({1, 1}, {5, 5}, 0.0f, Picture(4, 4, engine::Color::White()));
    EXPECT_TRUE(Same(canvas.GetColor(2, 2), engine::Color::Clear()));
}

TEST_F(FalloffCanvasTest, SoftBrushStaysInItsBoxFallsOffAndAddsUp)
{
    PaintCanvas& canvas = Canvas();
    canvas.Brush({50, 50}, {60, 50}, 10.0f, engine::Color::Black(), 1.0f);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
        {
            // The segment from x = 50 to 60 widened by the radius of 10 spans 40 to 70, upper
            // bound excluded, so pixel 69 is the last that may change; likewise 59 in y. The
            // comparison is exact, as pixels outside must not even be rounded again.
            if (x < 40 || x > 69 || y < 40 || y > 59)
            {
                ASSERT_EQ(canvas.GetColor(x, y), engine::Color::White()) << x << "," << y;
            }
        }
    // Pixel (55, 49) has its centre at (55.5, 49.5), which is 0.5 from the line y = 50. Black laid
    // over white with weight w leaves 1 - w in each colour channel.
    const float onLine = 1.0f - PaintMathfx::GaussFalloff(0.5f, 10.0f); // pixel centres lie half a pixel off
    EXPECT_TRUE(Same(canvas.GetColor(55, 49), {onLine, onLine, onLine, 1}));
    // The centre of pixel 40 is (40.5, 50.5), about 9.51 from the segment's start and so just
    // within the radius of 10.
    EXPECT_LT(canvas.GetColor(40, 50).r, 1.0f) << "the brush reaches its radius";
    EXPECT_GT(canvas.GetColor(47, 50).r, canvas.GetColor(50, 50).r) << "softer away from the line";

    canvas.Brush({50, 50}, {60, 50}, 10.0f, engine::Color::Black(), 1.0f);
    EXPECT_LT(canvas.GetColor(45, 50).r, 1.0f - PaintMathfx::GaussFalloff(5.5f, 10.0f) - 0.05f)
        << "a second stroke darkens the first";
}

TEST_F(FalloffCanvasTest, EraseClearsToTransparentOrToTheBackground)
{
    PaintCanvas& canvas = Canvas(Picture(100, 100, {1, 0, 0, 1}));
    canvas.backgroundColor = {0, 0, 1, 1};
    canvas.ResetCanvas();
    canvas.Erase({30, 30}, {40, 30});
    EXPECT_TRUE(Same(canvas.GetColor(35, 30), {0, 0, 1, 1}));
    // The same call now lowers alpha instead of painting the background colour. The result is
    // compared with exactly 0: near its line the eraser removes everything, where a soft brush
    // would stop at its weight of 0.943.
    canvas.EraseAlpha = true;
    canvas.Erase({60, 60}, {70, 60});
    EXPECT_EQ(canvas.GetColor(65, 60).a, 0.0f);
    EXPECT_EQ(canvas.GetColor(65, 95).a, 1.0f) << "beyond the eraser's reach";
}

TEST_F(FalloffCanvasTest, TemplateWipesCountEachPixelOnceAndScaleShrinksTheStamp)
{
    PaintCanvas& canvas = Canvas(Picture(20, 20, engine::Color::White()));
    canvas.EraseAlpha = true;
    // Twice the picture's size, so one stamp at the centre covers all 400 pixels and the blank
    // rate goes straight to 1.
    const auto sponge = Picture(40, 40, engine::Color::White());
    canvas.TempleteErase({10, 10}, {10, 10}, 0.0f, sponge);
    EXPECT_NEAR(canvas.blankRate, 1.0f, 1e-4f);
    // Moved and turned a quarter, the sponge passes over the same pixels again. Counting them
    // twice would push the rate above 1.
    canvas.TempleteErase({10, 10}, {12, 10}, 90.0f, sponge);
    EXPECT_NEAR(canvas.blankRate, 1.0f, 1e-4f) << "pixels already wiped are not counted again";

    PaintCanvas& small = Canvas(Picture(100, 100, engine::Color::White()));
    // Here the scale divides: 20 / 2 = 10 pixels centred on 50, which are 45 to 54. Pixels 45 and
    // 54 are the outermost painted ones, and 44 stays white.
    small.templeteScale = 2.0f;
    small.TemplateBrush({50, 50}, {50, 50}, 0.0f, engine::Color::Black(), Picture(20, 20, engine::Color::White()));
    EXPECT_EQ(small.GetColor(50, 50), engine::Color::Black());
    EXPECT_EQ(small.GetColor(45, 54), engine::Color::Black());
    EXPECT_EQ(small.GetColor(44, 50), engine::Color::White()) << "a 20-pixel template covers 10 at scale 2";
    EXPECT_EQ(small.GetColor(50, 56), engine::Color::White());
}

TEST_F(FalloffCanvasTest, JanitorStampsLargerInsideItsBlockAndRestoresItsPicture)
{
    auto base = Picture(100, 100, engine::Color::White());
    auto original = Picture(100, 100, {0, 1, 0, 1});
    JanitorPaintCanvas& janitor = Janitor(base, original);
    // No call to reset is made here; starting the component has already done it, overwriting the
    // white base with green.
    EXPECT_TRUE(Same(base->GetPixel(5, 5), {0, 1, 0, 1})) << "reset copies the default picture into the base";
    EXPECT_EQ(janitor.pixelNum, 100 * 100);

    // 10 × 4 at scale 2 is 20 × 8, but the block reaches only H = 4 left and right of the segment.
    janitor.templeteScale = 2.0f;
    // In this canvas the scale multiplies, the reverse of PaintCanvas. The width of 20 would reach
    // from 40 to 59, but the block cuts it to 46 to 53; the height of 8 also gives 46 to 53.
    janitor.TemplateBrush({50, 50}, {50, 50}, 0.0f, engine::Color::Black(), Picture(10, 4, engine::Color::White()));
    EXPECT_TRUE(Same(base->GetPixel(53, 53), engine::Color::Black()));
    EXPECT_TRUE(Same(base->GetPixel(46, 50), engine::Color::Black()));
    EXPECT_TRUE(Same(base->GetPixel(45, 50), {0, 1, 0, 1})) << "outside the block";
    EXPECT_TRUE(Same(base->GetPixel(50, 54), {0, 1, 0, 1})) << "past twice the template's height";

    // The stamp above has already changed the base's pixels, yet the version stays put until
    // numPainting is set.
    const auto version = base->Version();
    app->Frame();
    EXPECT_EQ(base->Version(), version) << "uploads only while painting";
    janitor.numPainting = 1;
    app->Frame();
    EXPECT_GT(base->Version(), version);

    // PaintCanvas does wipe for such a segment, as the sponge test relies on, so the two erasers
    // cannot be swapped freely.
    janitor.TempleteErase({20, 20}, {20, 20}, 0.0f, Picture(4, 4, engine::Color::White()));
    EXPECT_TRUE(Same(base->GetPixel(20, 20), {0, 1, 0, 1})) << "a segment of no length wipes nothing";

    // Clearing makes the picture transparent, so the green that follows can only come from the
    // default picture. The reset also puts the blank rate back to 0.
    janitor.ClearAll();
    EXPECT_EQ(base->GetPixel(5, 5).a, 0.0f);
    janitor.ResetCanvas();
    EXPECT_TRUE(Same(base->GetPixel(5, 5), {0, 1, 0, 1}));
    EXPECT_EQ(janitor.blankRate, 0.0f);
}

TEST_F(FalloffCanvasTest, JanitorWithoutAFittingDefaultKeepsItsPictureAndWarnsOnce)
{
    // Emptied first, so that the count covers just the start of this one component.
    log.Clear();
    auto base = Picture(10, 10, engine::Color::White());
    // A default of 5 × 5 cannot fill a base of 10 × 10, so it is not copied at all, not even in
    // part. The pixel count comes from the base: 10 × 10 = 100.
    JanitorPaintCanvas& janitor = Janitor(base, Picture(5, 5, engine::Color::Black()));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(Same(base->GetPixel(2, 2), engine::Color::White()));
    EXPECT_EQ(janitor.pixelNum, 100);
}

TEST_F(FalloffCanvasTest, BrushTesterStampsOnSpaceAndOnATouchWhoseRayMeetsSomething)
{
    SmudgelCustom& painter = Painter(
        [](SmudgelCustom& p)
        {
            p.useCustomBrushes = true;
            p.customBrushes = {Picture(8, 8, engine::Color::Black())};
            p.useAdditiveColors = false;
        });
    engine::GameObject& tester = engine::GameObject::Create("BrushTester");
    auto& brush = tester.AddComponent<SmudgelCustomBrush>();
    app->Frame();
    // The test never assigns the painter; the component has to find it in the scene when it
    // starts.
    EXPECT_EQ(brush.paint.Get(), &painter);

    log.Clear();
    // The bytes are copied before the key press. The check afterwards asks just that some byte
    // differ, not where the stamp lands.
    const auto before = std::vector<std::uint8_t>(painter.Pixels().begin(), painter.Pixels().end());
    Key("space");
    EXPECT_TRUE(log.Contains("aaa"));
    EXPECT_NE(std::vector<std::uint8_t>(painter.Pixels().begin(), painter.Pixels().end()), before);

    engine::PointerEventData event;
    // Emptied so that messages from the key press cannot answer for the touch. The order matters,
    // as the touch's message also contains the key's.
    log.Clear();
    brush.OnTouchEnd(event); // nothing ahead of it yet
    EXPECT_TRUE(log.Contains("aaaaaa"));
    EXPECT_FALSE(log.Contains("hit"));
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    wall.AddComponent<engine::BoxCollider3D>();
    // A frame runs between creating the wall and the touch, so the new collider is in the scene
    // before the ray is cast. The log is not emptied again: it was just seen to hold no hit.
    app->Frame();
    brush.OnTouchEnd(event);
    EXPECT_TRUE(log.Contains("hit"));
}

TEST_F(FalloffCanvasTest, BrushTesterWithoutAPainterSaysSoOnce)
{
    log.Clear();
    engine::GameObject::Create("BrushTester").AddComponent<SmudgelCustomBrush>();
    app->Frame();
    Key("space");
    // The count spans both the start and the key press, so pressing the key without a painter must
    // neither fail nor log a second error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
