/*
 * Checks the widgets shown around a video by their geometry and state, without comparing rendered
 * pixels. UiTree supplies a laid-out 200 x 100 rectangle to which a test adds its widget; quads
 * are then requested directly from the widget, or frames are run to let time pass. The video
 * itself comes from the scripted backend.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/FakeVideoBackend.h"
#include "engine/video/VideoFeedbackOverlay.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSegmentBars.h"
#include "engine/video/VideoView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace
{

// Needs a live application, because it runs one frame to lay the rectangle out. The pointer does
// not own the rectangle, which belongs to the scene.
struct UiTree
{
    explicit UiTree(Application& app)
    {
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<Canvas>();
        GameObject& go = GameObject::Create("Widget", &root.GetTransform());
        rect = &go.AddComponent<RectTransform>();
        rect->SetSizeDelta({200.0f, 100.0f});
        app.Frame();
    }
    RectTransform* rect = nullptr;
};

} // namespace

TEST(VideoView, FitsTheVideoInsideKeepingItsAspect)
{
    struct Case
    {
        glm::vec2 video;
        glm::vec2 area;
        glm::vec2 from;
        glm::vec2 to;
    };
    // Results are fractions of the area, not pixels. A 160 x 90 video in 120 x 90 is scaled to a
    // height of 67.5, which is 0.75 of the area and leaves 0.125 above and below. An unknown width
    // of 0 has no aspect to keep.
    const Case cases[] = {
        {{160, 90}, {160, 90}, {0, 0}, {1, 1}},
        {{160, 90}, {120, 90}, {0, 0.125f}, {1, 0.875f}}, // wider: bars above and below
        {{90, 90}, {180, 90}, {0.25f, 0}, {0.75f, 1}},    // narrower: bars left and right
        {{0, 90}, {180, 90}, {0, 0}, {1, 1}},             // no frame size yet: the whole area
    };
    for (const Case& c : cases)
    {
        const auto [from, to] = VideoView::FitArea(c.video.x, c.video.y, c.area.x, c.area.y);
        EXPECT_NEAR(from.x, c.from.x, 1e-5f);
        EXPECT_NEAR(from.y, c.from.y, 1e-5f);
        EXPECT_NEAR(to.x, c.to.x, 1e-5f);
        EXPECT_NEAR(to.y, c.to.y, 1e-5f);
    }
}

TEST(VideoView, DrawsThePlayersFrameOnlyOnceOneHasArrived)
{
    Application app;
    UiTree tree(app);
    VideoPlayer& player = GameObject::Create("Player").AddComponent<VideoPlayer>();
    VideoView& view = tree.rect->GetGameObject().AddComponent<VideoView>();
    view.player.Reset(&player);
    std::vector<UiQuad> quads;
    view.AddQuads(quads);
    EXPECT_TRUE(quads.empty()) << "nothing before the first frame";

    player.OpenMedia("http://127.0.0.1:1/movie.mp4");
    // Fetched after OpenMedia, when the player has its scripted backend. The frame size is set
    // before the ready event so that the first picture already has it.
    auto* fake = static_cast<FakeVideoBackend*>(player.Backend());
    fake->frameWidth = 100;
    fake->frameHeight = 100;
    fake->EmitReady(10.0);
    app.Frame();
    // Two frames are needed: the one above handles the ready event, the one below brings the first
    // picture to the player's texture.
    player.Play();
    app.Frame();
    view.AddQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, player.SharedVideoTexture());
    // A square frame in a 200 x 100 area: 100 wide in the middle.
    EXPECT_NEAR(quads[0].corners[1].x - quads[0].corners[0].x, 100.0f, 1e-3f);
}

TEST(VideoSegmentBars, KeepsOnlyTheVisiblePartOfEachSegment)
{
    Application app;
    UiTree tree(app);
    VideoSegmentBars& bars = tree.rect->GetGameObject().AddComponent<VideoSegmentBars>();
    // The first two are cut to the range 0 to 1. The third runs backwards and the fourth lies
    // wholly past the end, so neither is kept or drawn.
    bars.SetSegments({{-0.5f, 0.25f}, {0.5f, 1.5f}, {0.7f, 0.6f}, {1.2f, 1.4f}});
    EXPECT_EQ(bars.Segments(), (std::vector<glm::vec2>{{0.0f, 0.25f}, {0.5f, 1.0f}}));
    std::vector<UiQuad> quads;
    bars.AddQuads(quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].corners[1].x - quads[0].corners[0].x, 50.0f, 1e-3f) << "a quarter of 200";
}

TEST(VideoFeedbackOverlay, ASymbolFadesAwayAndTheStalledIndicatorNeedsAskingEveryFrame)
{
    ApplicationSettings settings;
    // A tenth of a second a frame makes the fade countable in frames; the settings have to be
    // ready before the application is built from them.
    settings.frameTime = 0.1f;
    Application app(settings);
    UiTree tree(app);
    GameObject& go = tree.rect->GetGameObject();
    VideoFeedbackOverlay& overlay = go.AddComponent<VideoFeedbackOverlay>();
    Text& symbol = GameObject::Create("Symbol", &go.GetTransform()).AddComponent<Text>();
    GameObject& indicator = GameObject::Create("Stalled", &go.GetTransform());
    overlay.symbolText.Reset(&symbol);
    overlay.stalledIndicator.Reset(&indicator);
    overlay.symbolDuration = 0.5f;
    // The first frame brings both parts to rest: the symbol transparent and the indicator switched
    // off, though it was created active.
    app.Frame();
    EXPECT_FLOAT_EQ(symbol.color.a, 0.0f);
    EXPECT_FALSE(indicator.ActiveSelf());

    overlay.Trigger(VideoFeedback::SeekForward);
    EXPECT_EQ(symbol.text, VideoFeedbackOverlay::SymbolOf(VideoFeedback::SeekForward));
    app.Frame();
    // One frame of 0.1 s out of 0.5 s leaves 1 - 0.1 / 0.5 = 0.8.
    EXPECT_NEAR(symbol.color.a, 0.8f, 1e-4f);
    // Six frames in total make 0.6 s, past the duration, and the alpha stays at 0 and does not go
    // negative.
    app.RunFrames(5);
    EXPECT_FLOAT_EQ(symbol.color.a, 0.0f);

    // One request lights the indicator in the frame that follows. The next frame comes after a
    // reset and without a new request, so it goes dark.
    overlay.ShowStalled();
    app.Frame();
    EXPECT_TRUE(indicator.ActiveSelf());
    overlay.Reset();
    app.Frame();
    EXPECT_FALSE(indicator.ActiveSelf());
}
