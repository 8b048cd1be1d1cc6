/*
 * Tests the painter from set-up to strokes, fills, lock areas, undo and brushes. Most tests send
 * injected mouse or touch input through whole frames; others call the drawing methods directly.
 * Pixel() reads the painter's own picture, while CanvasTexture()->Pixels() shows what has been
 * uploaded, and its Version() rises with an upload. Sample points are chosen from the brush size:
 * a circle of size n paints pixels less than n from its centre, so size 8 at x 50 covers 43 to 57.
 * Where a test makes several painters in turn, the old canvas is usually switched off first so
 * that it does not take part in the next input.
 */
#include "PaintFixture.h"

#include "engine/object/GameObject.h"
#include "engine/physics3d/MeshCollider3D.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>

using engine::LogLevel;

namespace
{
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 BLACK{0, 0, 0, 255};
// Additive painting goes halfway from the canvas to the paint colour and drops the fraction: 255
// becomes 127, and a second stamp makes it 63. Comparing with PINK therefore also proves that a
// pixel was stamped exactly once.
constexpr Color32 PINK{255, 127, 127, 255}; // one default stamp of red on white

class SmudgelCustomTest : public PaintFixture
{
protected:
    // Paints the whole column x opaque black, straight into the picture.
    static void BlackColumn(SmudgelCustom& p, int x)
    {
        // A full-height black column, one pixel wide, is enough to split the canvas in two for
        // fills and lock areas.
        for (int y = 0; y < p.TexHeight(); ++y)
        {
            // Four bytes a pixel, rows stored one after another from the bottom.
            std::uint8_t* px = p.Pixels().data() + (x + y * p.TexWidth()) * 4;
            px[0] = px[1] = px[2] = 0;
            px[3] = 255;
        }
    }

    void Stroke(glm::vec2 from, glm::vec2 to)
    {
        MouseDown(from);
        MouseMove(to);
        MouseUp();
    }
};
} // namespace

TEST_F(SmudgelCustomTest, SetUpMakesAScreenSizedWhiteCanvasOnTheMaterialAndAQuadToHit)
{
    SmudgelCustom& p = Painter();
    EXPECT_EQ(p.TexWidth(), CANVAS_W);
    EXPECT_EQ(p.TexHeight(), CANVAS_H);
    const auto* renderer = p.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(p.CanvasTexture(), nullptr);
    // The material must show the painter's own texture, or strokes would be painted but not seen.
    EXPECT_EQ(renderer->sharedMaterial->MainTexture(), p.CanvasTexture());
    EXPECT_EQ(p.CanvasTexture()->Width(), CANVAS_W);
    EXPECT_EQ(p.CanvasTexture()->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(p.CanvasTexture()->wrapMode, engine::WrapMode::Clamp);
    EXPECT_EQ(Pixel(p, 0, 0), WHITE);
    EXPECT_EQ(Pixel(p, CANVAS_W - 1, CANVAS_H - 1), WHITE);
    EXPECT_EQ(p.CanvasTexture()->Pixels()[0], 255);

    // The quad's right edge sits at screen x 380: world x -2 + 3.8.
    const auto& mesh = *p.GetComponent<engine::MeshFilter>()->mesh;
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_NEAR(mesh.vertices[0].x, -2.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[2].x, 1.8f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[2].y, 1.5f, 1e-4f);
    // Vertex 2 is the top right corner, so the whole texture is stretched over the quad exactly
    // once, and a hit's uv leads straight to a canvas pixel.
    EXPECT_EQ(mesh.uv[2], glm::vec2(1.0f, 1.0f));
    ASSERT_NE(p.GetComponent<engine::MeshCollider3D>(), nullptr);
    EXPECT_EQ(p.GetComponent<engine::MeshCollider3D>()->Mesh().vertices.size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The plain configuration has to be silent, which gives the logged problems in the next test
    // their meaning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SmudgelCustomTest, SetUpProblemsAreLoggedAndSetUpGoesOn)
{
    struct Case
    {
        const char* what;
        std::function<void(SmudgelCustom&)> configure;
        std::function<void(engine::GameObject&)> build;
        LogLevel level;
        std::string message;
        // Last and defaulted, so that only the case without a renderer has to name it.
        bool renderer = true;
    };
    // Several cases share a configuration, because one mistake can log more than one message and
    // each case looks for one. For the canvas that is too small, a scaler of 0 leaves only the
    // size adjustment: 400 × 0 - 32 × 300 / 480 = -20 wide and 300 × 0 = 0 high.
    const Case cases[] = {
        {"mouse and touch",
         [](SmudgelCustom& p) { p.enableTouch = true; },
         {},
         LogLevel::Warning,
         "You have enabled both Mouse & Touch, that can cause problems. Also UI hiding won't work.."},
        {"custom mesh with joined strokes",
         [](SmudgelCustom& p) { p.createCanvasMesh = false; },
         {},
         LogLevel::Warning,
         "Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh borders wrapping"},
        {"custom mesh without collider",
         [](SmudgelCustom& p) { p.createCanvasMesh = false; },
         {},
         LogLevel::Error,
         "MeshCollider is missing, won't be able to raycast to canvas object"},
        {"custom mesh without mesh",
         [](SmudgelCustom& p) { p.createCanvasMesh = false; },
         {},
         LogLevel::Warning,
         "Mesh or MeshFilter is missing, won't be able to see the canvas object"},
        {"mask without texture",
         [](SmudgelCustom& p) { p.useMaskImage = true; },
         {},
         LogLevel::Warning,
         "maskImage is not assigned. Setting 'useMaskImage' to false"},
        {"mask on a canvas material",
         [](SmudgelCustom& p)
         {
             p.useMaskImage = true;
             p.useMaskLayerOnly = true;
             p.maskTex = std::make_shared<engine::Texture>(20, 10, engine::Color::White());
         },
         [](engine::GameObject& go)
         { go.GetComponent<engine::MeshRenderer>()->sharedMaterial->name = "CanvasDefault2"; },
         LogLevel::Warning,
         "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
         "'useMaskLayerOnly'"},
        {"target property missing",
         [](SmudgelCustom& p) { p.targetTexture = "_Paint"; },
         {},
         LogLevel::Error,
         "Fatal error: Current shader doesn't have a property: '_Paint'"},
        {"brush missing",
         [](SmudgelCustom& p) { p.useCustomBrushes = true; },
         {},
         LogLevel::Warning,
         "Canvas: SmudgelCustom has no brush texture at index 0; the texture brush draws nothing"},
        {"canvas too small",
         [](SmudgelCustom& p) { p.resolutionScaler = 0.0f; },
         {},
         LogLevel::Error,
         "Canvas: SmudgelCustom canvas of -20 x 0 pixels is out of range 1 to 8192; using the nearest size in range"},
        {"no renderer", {}, {}, LogLevel::Error, "Canvas: SmudgelCustom has no renderer to show the canvas on", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new log for each case; the fixture's log would still hold the messages of earlier
        // cases and could match those.
        engine::CaptureLog seen;
        SmudgelCustom& p = Painter(c.configure, c.build, c.renderer);
        EXPECT_TRUE(seen.Contains(c.level, c.message));
        // Whatever was wrong, the painter has a picture and draws into it.
        ASSERT_GT(p.TexWidth(), 0);
        // DrawPoint sets the plain paint colour without blending, so one call gives paintColor
        // exactly.
        p.DrawPoint(0, 0);
        EXPECT_EQ(Pixel(p, 0, 0), p.paintColor);
        // Takes this canvas away before the next case puts another in the same place.
        p.GetGameObject().SetActive(false);
    }
}

TEST_F(SmudgelCustomTest, ARefusedMaskLeavesTheScreenSizeAndAnAcceptedOneGivesItsOwn)
{
    // A size unlike the screen's, so the canvas width tells whether the mask was used.
    auto mask = std::make_shared<engine::Texture>(64, 48, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    SmudgelCustom& refused = Painter(
        [&](SmudgelCustom& p)
        {
            p.useMaskImage = true;
            p.maskTex = mask;
        },
        [](engine::GameObject& go)
        { go.GetComponent<engine::MeshRenderer>()->sharedMaterial->name = "CanvasWithAlpha"; });
    // A refusal switches the option off and drops the texture, so later code that tests either of
    // them agrees.
    EXPECT_FALSE(refused.useMaskImage);
    EXPECT_EQ(refused.maskTex, nullptr);
    EXPECT_EQ(refused.TexWidth(), CANVAS_W);
    refused.GetGameObject().SetActive(false);

    SmudgelCustom& p = Painter(
        [&](SmudgelCustom& q)
        {
            q.useMaskImage = true;
            q.maskTex = mask;
        });
    EXPECT_TRUE(p.useMaskImage);
    EXPECT_EQ(p.TexWidth(), 64);
    EXPECT_EQ(p.TexHeight(), 48);
    EXPECT_EQ(p.GetComponent<engine::MeshRenderer>()->sharedMaterial->GetTexture("_MaskTex"), mask);
    // The mask is copied out at four bytes a pixel, 64 × 48 × 4 = 12288. The two checks below fix
    // the channel order: the mask is pure blue, so byte 2 is 255 and byte 0 is 0.
    ASSERT_EQ(p.MaskPixels().size(), 64u * 48u * 4u);
    EXPECT_EQ(p.MaskPixels()[2], 255);
    EXPECT_EQ(p.MaskPixels()[0], 0);
}

TEST_F(SmudgelCustomTest, AClearingImageOnTheMaterialSizesTheCanvasAndIsWhatClearingBringsBack)
{
    auto picture = std::make_shared<engine::Texture>(50, 40, engine::Color::White());
    // Taking red from a white pixel leaves cyan. Its odd place shows a flipped or shifted copy:
    // (10 + 20 × 50) × 4 = byte 4040.
    picture->Pixels()[(10 + 20 * 50) * 4] = 0; // one cyan pixel at (10, 20)
    SmudgelCustom& p = Painter({}, [&](engine::GameObject& go)
                               { go.GetComponent<engine::MeshRenderer>()->sharedMaterial->SetMainTexture(picture); });
    EXPECT_TRUE(p.UsingClearingImage());
    EXPECT_EQ(p.TexWidth(), 50);
    EXPECT_EQ(p.TexHeight(), 40);
    EXPECT_EQ(Pixel(p, 10, 20), Color32(0, 255, 255, 255));
    const auto* material = p.GetComponent<engine::MeshRenderer>()->sharedMaterial.get();
    EXPECT_EQ(material->MainTexture(), p.CanvasTexture());
    // The material now shows a separate canvas texture; painting into `picture` itself would
    // destroy what clearing needs.
    EXPECT_NE(p.CanvasTexture(), picture);

    p.DrawCircle(25, 20);
    EXPECT_NE(Pixel(p, 25, 20), WHITE);
    const auto version = p.CanvasTexture()->Version();
    p.ClearImage();
    EXPECT_EQ(Pixel(p, 25, 20), WHITE);
    EXPECT_EQ(Pixel(p, 10, 20), Color32(0, 255, 255, 255));
    // ClearImage uploads by itself; no frame is run between the two readings of the version.
    EXPECT_GT(p.CanvasTexture()->Version(), version);
    EXPECT_EQ(picture->Pixels()[(25 + 20 * 50) * 4 + 1], 255); // the scene's image is only read

    // Without a clearing image there is nothing to clear with.
    SmudgelCustom& plain = Painter();
    plain.ClearImageWithImage();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas: SmudgelCustom has no clearing image to clear with"));
}

TEST_F(SmudgelCustomTest, APressPaintsAtOnceAndANewStrokeNeverJoinsThePreviousOne)
{
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.brushSize = 8; });
    MouseDown(At(50, 50));
    EXPECT_EQ(Pixel(p, 50, 50), PINK);
    EXPECT_EQ(p.CanvasTexture()->Pixels()[(50 + 50 * CANVAS_W) * 4 + 1], 127); // uploaded in that frame
    MouseUp();
    MouseDown(At(250, 50));
    EXPECT_EQ(Pixel(p, 250, 50), PINK);
    // Halfway between the two presses, where a line would run if the end of the first stroke were
    // still remembered.
    EXPECT_EQ(Pixel(p, 150, 50), WHITE);
    // Holding still stamps again on the same spot.
    app->Frame();
    // The second stamp on the same pixel: 127 halves to 63.
    EXPECT_EQ(Pixel(p, 250, 50), Color32(255, 63, 63, 255));
}

TEST_F(SmudgelCustomTest, AFastMoveIsJoinedByStampsUnlessJoiningIsOff)
{
    // The same stroke with and without joining, so the blank middle in the second round is known
    // to come from the option.
    for (const bool join : {true, false})
    {
        SCOPED_TRACE(join);
        SmudgelCustom& p = Painter(
            [&](SmudgelCustom& q)
            {
                q.brushSize = 8;
                q.connectBrushStokes = join;
            });
        MouseDown(At(50, 100));
        MouseMove(At(150, 100));
        MouseUp();
        EXPECT_NE(Pixel(p, 150, 100), WHITE);
        // The stamps at 50 and 150 reach only to 57 and from 143, so the samples from 60 to 140
        // can be painted only by joining stamps.
        for (int x = 60; x <= 140; x += 10)
            EXPECT_EQ(Pixel(p, x, 100) != WHITE, join) << x;
        p.GetGameObject().SetActive(false);
    }
}

TEST_F(SmudgelCustomTest, LeavingTheCanvasAndComingBackStartsANewSegment)
{
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.brushSize = 8; });
    MouseDown(At(50, 100));
    MouseMove(At(390, 100)); // the strip right of the canvas
    MouseMove(At(200, 100));
    // Exactly one stamp: the return is treated as the start of a segment, not as a move from 50 or
    // from the canvas edge.
    EXPECT_EQ(Pixel(p, 200, 100), PINK);
    EXPECT_EQ(Pixel(p, 120, 100), WHITE);
    MouseMove(At(300, 100)); // and inside, moves are joined again
    EXPECT_NE(Pixel(p, 250, 100), WHITE);
}

TEST_F(SmudgelCustomTest, FloodFillWithTheMouseFillsAtEachNewPointAndFingersAtEveryFrameOfABeganOrMovedTouch)
{
    // The black column at x 100 makes two regions, so a fill on the left must not show at x 200.
    // The colour changes before each step, because filling a region with the colour it already has
    // would leave no trace.
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.drawMode = DrawMode::FloodFill; });
    BlackColumn(p, 100);
    MouseDown(At(20, 20));
    EXPECT_EQ(Pixel(p, 50, 250), p.paintColor);
    EXPECT_EQ(Pixel(p, 200, 250), WHITE);
    p.paintColor = {0, 0, 255, 255};
    app->Frame(); // held still: no fill
    EXPECT_EQ(Pixel(p, 50, 250), Color32(255, 0, 0, 255));
    // One pixel is enough to count as a new point.
    MouseMove(At(21, 20));
    EXPECT_EQ(Pixel(p, 50, 250), p.paintColor);
    MouseUp();

    p.enableMouse = false;
    p.enableTouch = true;
    p.paintColor = {0, 200, 0, 255};
    // Starts right of the column, in the region that the mouse fills left white.
    engine::Input::InjectTouch(7, engine::TouchAction::Down, At(300, 20));
    app->Frame();
    EXPECT_EQ(Pixel(p, 200, 250), p.paintColor);
    p.paintColor = {200, 0, 200, 255};
    app->Frame(); // stationary
    EXPECT_EQ(Pixel(p, 200, 250), Color32(0, 200, 0, 255));
    // The touch has to move again before it fills in the new colour.
    engine::Input::InjectTouch(7, engine::TouchAction::Move, At(301, 20));
    app->Frame();
    EXPECT_EQ(Pixel(p, 200, 250), p.paintColor);
}

TEST_F(SmudgelCustomTest, AFillTapRightAfterAPressBesideTheCanvasStillFills)
{
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.drawMode = DrawMode::FloodFill; });
    // A press that misses must not leave a state behind that swallows the next tap.
    MouseDown(At(390, 20)); // a tool button beside the canvas
    MouseUp();
    MouseDown(At(20, 20));
    MouseUp();
    EXPECT_EQ(Pixel(p, 200, 200), p.paintColor);
    // Tapping the same spot again in another colour fills again.
    p.paintColor = {0, 0, 255, 255};
    // Holding still does not fill again, but a release and a new press at the same point does, so
    // the remembered point must not outlive its stroke.
    MouseDown(At(20, 20));
    MouseUp();
    EXPECT_EQ(Pixel(p, 200, 200), p.paintColor);
}

TEST_F(SmudgelCustomTest, TwoFingersEachJoinOnlyTheirOwnPoints)
{
    SmudgelCustom& p = Painter(
        [](SmudgelCustom& q)
        {
            q.enableMouse = false;
            q.enableTouch = true;
            q.brushSize = 8;
        });
    // Both fingers go down in one frame and move in one frame, so a last point shared between them
    // would be overwritten by the other finger.
    engine::Input::InjectTouch(1, engine::TouchAction::Down, At(50, 50));
    engine::Input::InjectTouch(2, engine::TouchAction::Down, At(50, 250));
    app->Frame();
    engine::Input::InjectTouch(1, engine::TouchAction::Move, At(150, 50));
    engine::Input::InjectTouch(2, engine::TouchAction::Move, At(150, 250));
    app->Frame();
    for (int x = 60; x <= 140; x += 20)
    {
        EXPECT_NE(Pixel(p, x, 50), WHITE) << x;
        EXPECT_NE(Pixel(p, x, 250), WHITE) << x;
    }
    // Looks for lines between the fingers. A straight one would run along x 50, and a crossed one
    // from (50, 50) to (150, 250) would pass (100, 150). The strokes themselves reach only to y 57
    // and from y 243, clear of these samples.
    for (int y = 70; y <= 230; y += 20)
    {
        EXPECT_EQ(Pixel(p, 50, y), WHITE) << y;
        EXPECT_EQ(Pixel(p, 100, y), WHITE) << y;
    }
}

TEST_F(SmudgelCustomTest, AFingerSlidingInFromBesideTheCanvasStartsANewSegment)
{
    SmudgelCustom& p = Painter(
        [](SmudgelCustom& q)
        {
            q.enableMouse = false;
            q.enableTouch = true;
            q.brushSize = 8;
        });
    engine::Input::InjectTouch(1, engine::TouchAction::Down, At(50, 50));
    app->Frame();
    engine::Input::InjectTouch(1, engine::TouchAction::Move, At(60, 50));
    app->Frame();
    engine::Input::InjectTouch(1, engine::TouchAction::Up, At(60, 50));
    app->Frame();
    // The next finger gets the same id; it goes down beside the canvas and slides in.
    engine::Input::InjectTouch(2, engine::TouchAction::Down, At(390, 200));
    app->Frame();
    engine::Input::InjectTouch(2, engine::TouchAction::Move, At(200, 200));
    app->Frame();
    EXPECT_EQ(Pixel(p, 200, 200), PINK);
    // (130, 125) is the middle of the line from (60, 50) to (200, 200), so any joining would show
    // there.
    EXPECT_EQ(Pixel(p, 130, 125), WHITE); // no line from where the last stroke ended
    engine::Input::InjectTouch(2, engine::TouchAction::Move, At(300, 200));
    app->Frame();
    // The new segment does join its own later points.
    EXPECT_NE(Pixel(p, 250, 200), WHITE);
}

TEST_F(SmudgelCustomTest, ADisabledPainterTakesNoStrokesButDirectCallsStillUpload)
{
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.undoEnabled = true; });
    // Disabling stops the painter's frame work, so the input below finds nobody to take it.
    p.SetEnabled(false);
    MouseDown(At(50, 50));
    MouseUp();
    EXPECT_EQ(Pixel(p, 50, 50), WHITE);

    p.DrawCircle(200, 200);
    auto version = p.CanvasTexture()->Version();
    // Clearing keeps the picture for undo before it wipes it, and uploads at once, since a
    // disabled painter has no later frame to do it.
    p.ClearImage();
    EXPECT_GT(p.CanvasTexture()->Version(), version);
    EXPECT_EQ(p.CanvasTexture()->Pixels()[(200 + 200 * CANVAS_W) * 4 + 1], 255);
    version = p.CanvasTexture()->Version();
    p.DoUndo(); // back to the circle that the clearing kept
    EXPECT_GT(p.CanvasTexture()->Version(), version);
    EXPECT_EQ(Pixel(p, 200, 200), PINK);
    // Checks the uploaded bytes as well as the picture: green is 127 again, as after one red
    // stamp.
    EXPECT_EQ(p.CanvasTexture()->Pixels()[(200 + 200 * CANVAS_W) * 4 + 1], 127);

    // Enabled again but with the pointer switched off, as the scratch card does between areas.
    p.SetEnabled(true);
    // The component is enabled here and only the pointer is off, so this is a second, separate way
    // to stop strokes.
    p.enableMouse = false;
    MouseDown(At(50, 50));
    MouseUp();
    EXPECT_EQ(Pixel(p, 50, 50), WHITE);
    p.enableMouse = true;
    MouseDown(At(50, 50));
    EXPECT_EQ(Pixel(p, 50, 50), PINK);
}

TEST_F(SmudgelCustomTest, TheLockAreaConfinesTheCircleBrushToTheRegionUnderTheStrokeStart)
{
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.useLockArea = true; });
    // Drawn before the press, because the press works out the area from the picture as it is then.
    BlackColumn(p, 100);
    // A disc across the border paints only its part inside.
    MouseDown(At(95, 150));
    EXPECT_EQ(Pixel(p, 90, 150), PINK);
    EXPECT_EQ(Pixel(p, 99, 150), PINK);
    EXPECT_EQ(Pixel(p, 100, 150), BLACK);
    // Size 24 at x 95 would reach x 118, so (105, 150) lies within the disc and stays white only
    // because of the lock.
    EXPECT_EQ(Pixel(p, 105, 150), WHITE);
    // The area stays that of the press; moving over the border does not switch to the region under
    // the pointer.
    MouseMove(At(160, 150));
    MouseUp();
    EXPECT_EQ(Pixel(p, 160, 150), WHITE);
    EXPECT_EQ(Pixel(p, 130, 150), WHITE);

    // Started on the right, the stroke keeps to the right.
    const Color32 left = Pixel(p, 90, 150);
    MouseDown(At(160, 150));
    EXPECT_EQ(Pixel(p, 160, 150), PINK);
    MouseMove(At(60, 150));
    EXPECT_EQ(Pixel(p, 90, 150), left);
    // The first disc began at x 72, so this pixel has been out of reach of both strokes.
    EXPECT_EQ(Pixel(p, 60, 150), WHITE);
    // Stamps between 160 and the border still paint, so the stroke was confined and not dropped.
    EXPECT_NE(Pixel(p, 110, 150), WHITE);
    MouseUp();
}

TEST_F(SmudgelCustomTest, WithALockAreaAPressOffTheCanvasBuildsNothingAndPaintsNothing)
{
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.useLockArea = true; });
    MouseDown(At(390, 150));
    // Without a lock area, sliding in would start a segment here. With one, no region was chosen
    // at the press, so the whole stroke paints nothing.
    MouseMove(At(200, 150));
    MouseUp();
    EXPECT_EQ(Pixel(p, 200, 150), WHITE);
    // Steps by four because the lock mask has the layout of the picture, and its first byte marks
    // a pixel as inside.
    for (std::size_t i = 0; i < p.LockMaskPixels().size(); i += 4)
        ASSERT_EQ(p.LockMaskPixels()[i], 0) << i / 4;
}

TEST_F(SmudgelCustomTest, UndoTakesBackTheLastStrokeOnlyAndTwiceIsOnce)
{
    // One snapshot is kept, taken when a press hits the canvas. That is why only the last stroke
    // comes back and a second undo changes nothing.
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.undoEnabled = true; });
    Stroke(At(50, 50), At(60, 50));
    Stroke(At(200, 50), At(210, 50));
    // A press that misses the canvas (an undo button beside it) keeps the snapshot.
    MouseDown(At(390, 50));
    MouseUp();
    p.DoUndo();
    EXPECT_EQ(Pixel(p, 200, 50), WHITE);
    // Read after the undo: the first stroke has to survive it.
    const Color32 first = Pixel(p, 50, 50);
    EXPECT_NE(first, WHITE);
    p.DoUndo();
    EXPECT_EQ(Pixel(p, 200, 50), WHITE);
    EXPECT_EQ(Pixel(p, 50, 50), first);

    Stroke(At(200, 200), At(210, 200));
    // The key takes the same way back as DoUndo().
    Key("u");
    EXPECT_EQ(Pixel(p, 200, 200), WHITE);

    // Clearing takes a snapshot too, so it can be undone like a stroke.
    p.ClearImage();
    EXPECT_EQ(Pixel(p, 50, 50), WHITE);
    p.DoUndo();
    EXPECT_EQ(Pixel(p, 50, 50), first);
}

TEST_F(SmudgelCustomTest, WithoutUndoEnabledUndoDoesNothing)
{
    SmudgelCustom& p = Painter();
    Stroke(At(50, 50), At(60, 50));
    const auto version = p.CanvasTexture()->Version();
    p.DoUndo();
    Key("u");
    EXPECT_NE(Pixel(p, 50, 50), WHITE);
    // An unchanged version shows that undo did not even upload the same picture again.
    EXPECT_EQ(p.CanvasTexture()->Version(), version);
    // No memory is spent on a snapshot while undo is off.
    EXPECT_TRUE(p.UndoPixels().empty());
}

TEST_F(SmudgelCustomTest, TheCanvasIsUploadedOnceAFrameAndOnlyWhenItChanged)
{
    SmudgelCustom& p = Painter([](SmudgelCustom& q) { q.brushSize = 4; });
    int raised = 0;
    p.onTextureUpdate.listeners.AddListener([&] { ++raised; });
    auto version = p.CanvasTexture()->Version();
    // Set-up has already uploaded the blank canvas, so an idle frame has nothing to send.
    app->Frame();
    EXPECT_EQ(p.CanvasTexture()->Version(), version);
    EXPECT_EQ(raised, 0);
    MouseDown(At(10, 10));
    MouseMove(At(300, 250)); // dozens of stamps in one frame
    // One upload for the press and one for the move, however many stamps joined them.
    EXPECT_EQ(p.CanvasTexture()->Version(), version + 2);
    EXPECT_EQ(raised, 2);
    MouseUp();
    version = p.CanvasTexture()->Version();
    app->Frame();
    EXPECT_EQ(p.CanvasTexture()->Version(), version);
    // Still 2, so neither the release nor the idle frame raised the event.
    EXPECT_EQ(raised, 2);
}

TEST_F(SmudgelCustomTest, TheCircleStaysOnTheCanvasBlendsAndRespectsBlackCentres)
{
    SmudgelCustom& p = Painter();
    p.DrawCircle(0, 0); // moved in to (24, 24)
    EXPECT_EQ(Pixel(p, 24, 24), PINK);
    EXPECT_EQ(Pixel(p, 1, 24), PINK);
    // Distance 24 from the centre is just outside, distance 23 just inside: the disc covers 1 to
    // 47 in both directions.
    EXPECT_EQ(Pixel(p, 0, 24), WHITE);
    EXPECT_EQ(Pixel(p, 24, 0), WHITE);
    EXPECT_EQ(Pixel(p, 24, 47), PINK);
    EXPECT_EQ(Pixel(p, 24, 48), WHITE);
    p.DrawCircle(24, 24);
    EXPECT_EQ(Pixel(p, 24, 24), Color32(255, 63, 63, 255));
    // (430, 300) is moved in to (356, 276), from where the disc still reaches the last column,
    // 379.
    p.DrawCircle(CANVAS_W + 50, CANVAS_H);
    EXPECT_EQ(Pixel(p, CANVAS_W - 1, CANVAS_H - 24), PINK);

    // With blending off a stamp sets the paint colour itself, so a painted pixel equals
    // paintColor.
    p.useAdditiveColors = false;
    p.canDrawOnBlack = false;
    p.paintColor = {0, 0, 255, 255};
    BlackColumn(p, 200);
    p.DrawCircle(200, 150);
    // The centre decides for the whole disc: this pixel is white and within reach, yet stays
    // unpainted because the centre is opaque black.
    EXPECT_EQ(Pixel(p, 195, 150), WHITE);
    std::uint8_t* centre = p.Pixels().data() + (200 + 150 * CANVAS_W) * 4;
    // Only the alpha of the centre changes; the rest of the column stays opaque black and does not
    // stop the disc.
    centre[3] = 0; // transparent black draws
    p.DrawCircle(200, 150);
    EXPECT_EQ(Pixel(p, 195, 150), p.paintColor);
    EXPECT_EQ(Pixel(p, 200, 150), p.paintColor);

    // A size of zero or less draws nothing. The line to a far-off end must then return as well,
    // without walking or stamping its way there.
    p.SetBrushSize(0);
    p.DrawCircle(100, 100);
    EXPECT_EQ(Pixel(p, 100, 100), WHITE);
    p.SetBrushSize(-5);
    p.DrawCircle(100, 100);
    p.DrawLine({90.0f, 100.0f}, {1e9f, -1e9f});
    EXPECT_EQ(Pixel(p, 100, 100), WHITE);
}

namespace
{
// 4 x 3, pixel (x, y) = (10 x, 20 y, 200, 255), but (0, 0) transparent.
std::shared_ptr<engine::Texture> SmallBrush()
{
    // The opaque pixels all differ in colour, so a canvas pixel tells which brush pixel landed on
    // it.
    auto brush = std::make_shared<engine::Texture>(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            std::uint8_t* p = brush->Pixels().data() + (x + y * 4) * 4;
            p[0] = static_cast<std::uint8_t>(10 * x);
            p[1] = static_cast<std::uint8_t>(20 * y);
            p[2] = 200;
            p[3] = x == 0 && y == 0 ? 0 : 255;
        }
    return brush;
}
} // namespace

TEST_F(SmudgelCustomTest, TheTextureBrushFitsOntoTheCanvasAndNeverTouchesRowZero)
{
    SmudgelCustom& p = Painter(
        [](SmudgelCustom& q)
        {
            // Set before activation, because set-up reads the brush.
            q.useCustomBrushes = true;
            q.customBrushes = {SmallBrush()};
            q.useAdditiveColors = false;
        });
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GetCurrentBrush width:4"));
    p.DrawCustomBrush(100, 0, 0.0f); // lower left (98, -1), lifted to row 1
    // A direct call only marks the canvas as changed; the upload is left for later.
    EXPECT_TRUE(p.textureNeedsUpdate);
    EXPECT_EQ(Pixel(p, 98, 1), WHITE); // the brush's transparent corner
    EXPECT_EQ(Pixel(p, 99, 1), Color32(10, 0, 200, 255));
    // Brush pixel (3, 2), the top right one, at (98 + 3, 1 + 2).
    EXPECT_EQ(Pixel(p, 101, 3), Color32(30, 40, 200, 255));
    EXPECT_EQ(Pixel(p, 99, 0), WHITE);
    EXPECT_EQ(Pixel(p, 101, 4), WHITE);
    p.DrawCustomBrush(CANVAS_W - 1, 150, 0.0f); // moved left until it fits
    // Centred on 379 the brush would span 377 to 380. It moves to 376 to 379, so brush column 3 is
    // on the last canvas column and column 0 on CANVAS_W - 4.
    EXPECT_EQ(Pixel(p, CANVAS_W - 1, 151), Color32(30, 40, 200, 255));
    EXPECT_EQ(Pixel(p, CANVAS_W - 4, 150), Color32(0, 20, 200, 255));
    EXPECT_EQ(Pixel(p, CANVAS_W - 5, 151), WHITE);
    // A quarter turn swaps the placement offset: (cos × 2 − sin × 1, sin × 2 + cos × 1) = (-1, 2).
    p.DrawCustomBrush(200, 200, 1.5707964f);
    // The lower left is now (200 + 1, 200 - 2) = (201, 198). Brush pixel (1, 1) lands one right
    // and one above it, so the brush picture itself is not turned, and the transparent corner is
    // at (201, 198).
    EXPECT_EQ(Pixel(p, 202, 199), Color32(10, 20, 200, 255));
    EXPECT_EQ(Pixel(p, 201, 198), WHITE);
}

TEST_F(SmudgelCustomTest, TheTextureBrushRulesEraseTintAndBlend)
{
    SmudgelCustom& p = Painter(
        [](SmudgelCustom& q)
        {
            q.useCustomBrushes = true;
            q.customBrushes = {SmallBrush()};
        });
    p.useCustomBrushEraser = true;
    p.DrawCustomBrush(202, 101, 0.0f); // lower left (200, 100)
    // The eraser clears only the alpha where the brush is opaque and leaves the colour; under the
    // transparent corner nothing changes.
    EXPECT_EQ(Pixel(p, 201, 100), Color32(255, 255, 255, 0));
    EXPECT_EQ(Pixel(p, 200, 100), WHITE);

    p.useCustomBrushEraser = false;
    p.useColorCustomBrush = true;
    p.paintColor = {0, 128, 255, 255};
    p.DrawCustomBrush(102, 101, 0.0f);
    // Half strength as a byte: 127.5 cut to 127. The expected values use the painter's own
    // formula, so this checks what is fed to it: canvas 255, brush (10, 0, 200), the paint colour
    // and this strength.
    const auto a = static_cast<std::uint8_t>(0.5f * 255.0f);
    EXPECT_EQ(Pixel(p, 101, 100), Color32(SmudgelCustom::CalcCustomBrushPixel(255, 10, 0, a),
                                          SmudgelCustom::CalcCustomBrushPixel(255, 0, 128, a),
                                          SmudgelCustom::CalcCustomBrushPixel(255, 200, 255, a), 255));

    p.useColorCustomBrush = false;
    p.DrawCustomBrush(302, 101, 0.0f); // additive by the brush's alpha, half strength
    // Halfway from white to brush pixel (1, 0), fractions dropped: (255 + 10) / 2 = 132, (255 + 0)
    // / 2 = 127, (255 + 200) / 2 = 227.
    EXPECT_EQ(Pixel(p, 301, 100), Color32(132, 127, 227, 255));
    p.useCustomBrushAlpha = false;
    p.paintColor = {0, 0, 0, 0}; // by the paint colour's alpha instead: none
    p.DrawCustomBrush(302, 151, 0.0f);
    EXPECT_EQ(Pixel(p, 301, 150), WHITE);
}

TEST_F(SmudgelCustomTest, ABrushThatCannotFitIsRefusedWithAWarning)
{
    SmudgelCustom& p = Painter(
        [](SmudgelCustom& q)
        {
            q.useCustomBrushes = true;
            // As high as the canvas, yet too high: row 0 is never painted, which leaves 299 rows
            // for a brush of 300.
            q.customBrushes = {std::make_shared<engine::Texture>(10, CANVAS_H, engine::Color::Black())};
            q.useAdditiveColors = false;
        });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas: SmudgelCustom brush of 10 x 300 does not fit the 380 x 300 "
                                                "canvas; the texture brush draws nothing"));
    p.DrawCustomBrush(100, 150, 0.0f);
    EXPECT_EQ(Pixel(p, 100, 150), WHITE);
    // A refused brush must not cause an upload either.
    EXPECT_FALSE(p.textureNeedsUpdate);
    // Choosing another brush and reading it again makes the brush work.
    p.customBrushes.push_back(SmallBrush());
    p.selectedBrush = 1;
    // Changing selectedBrush is not enough; the painter draws with the pixels it read last, so the
    // brush has to be read again.
    p.GetCurrentBrush();
    p.DrawCustomBrush(100, 150, 0.0f);
    EXPECT_EQ(Pixel(p, 99, 150), Color32(10, 20, 200, 255));
    // Past the end of the two brushes: a warning, not an access outside the list.
    p.selectedBrush = 5;
    p.GetCurrentBrush();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas: SmudgelCustom has no brush texture at index 5"));
}

TEST_F(SmudgelCustomTest, TextureBrushStrokesAreJoinedAtTheBrushCadenceAndAtEveryPointWithSizeZero)
{
    // For the texture brush the size does not scale the picture; it sets how far apart the joining
    // stamps are. Zero, which stops the circle brush, here means a stamp at each point.
    for (const int size : {24, 0})
    {
        SCOPED_TRACE(size);
        SmudgelCustom& p = Painter(
            [&](SmudgelCustom& q)
            {
                q.useCustomBrushes = true;
                q.customBrushes = {SmallBrush()};
                q.useAdditiveColors = false;
                q.drawMode = DrawMode::CustomBrush;
                q.SetBrushSize(size);
            });
        MouseDown(At(50, 100));
        MouseMove(At(150, 100));
        MouseUp();
        int blank = 0;
        // Row 100 meets the middle row of the brush, which is opaque throughout, so each stamp
        // shows as four painted columns of the 101 counted.
        for (int x = 50; x <= 150; ++x)
            blank += Pixel(p, x, 100) == WHITE ? 1 : 0;
        if (size == 0)
            EXPECT_EQ(blank, 0);
        else
            EXPECT_GT(blank, 50);
        p.GetGameObject().SetActive(false);
    }
}

TEST_F(SmudgelCustomTest, AnotherObjectInFrontOfTheCanvasStopsThePaintingThere)
{
    SmudgelCustom& p = Painter(
        [](SmudgelCustom& q)
        {
            q.enableTouch = true;
            q.enableMouse = false;
        });
    // A sticker over screen x 0..100, just in front of the canvas.
    engine::GameObject& sticker = engine::GameObject::Create("Sticker");
    // World x -2 to -1 is screen x 0 to 100. With the camera at z -10 looking along +z, z -9.65 is
    // nearer than the canvas, so the ray meets the sticker first.
    sticker.AddComponent<engine::MeshCollider3D>().SetMesh(
        {{{-2.0f, -1.5f, -9.65f}, {-2.0f, 1.5f, -9.65f}, {-1.0f, 1.5f, -9.65f}, {-1.0f, -1.5f, -9.65f}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
         {0, 1, 2, 0, 2, 3}});
    engine::Input::InjectTouch(1, engine::TouchAction::Down, At(50, 150));
    engine::Input::InjectTouch(2, engine::TouchAction::Down, At(200, 150));
    app->Frame();
    // The first finger is on the sticker: neither it nor the fingers after it paint this frame.
    EXPECT_EQ(Pixel(p, 50, 150), WHITE);
    EXPECT_EQ(Pixel(p, 200, 150), WHITE);
    engine::Input::InjectTouch(1, engine::TouchAction::Up, At(50, 150));
    engine::Input::InjectTouch(2, engine::TouchAction::Move, At(201, 150));
    app->Frame();
    // A single stamp: the blocked frame left no point to join from, so the finger starts its
    // segment here.
    EXPECT_EQ(Pixel(p, 201, 150), PINK);
    EXPECT_EQ(Pixel(p, 50, 150), WHITE);
}
