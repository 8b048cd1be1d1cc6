/*
 * Drives a paging view of four pages by touch and by direct calls, and checks where the content
 * comes to rest, which page is reported, how often completion fires and which buttons were
 * clicked. The fixture only builds the objects; the view sets itself up once frames run, which is
 * why most tests settle before they act. The content's x is 0 on page 0 and falls by 400 with each
 * page, so -800 means page 2. Arriving at the start page already counts as one completion, and
 * later counts build on that.
 */
#include "touch/scroll/ScrollRectCustom.h"

#include "VyxSoundFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Input;
using engine::TouchAction;

namespace
{

// Writes the start page in its creation callback, as a menu does.
class StartPageWriter final : public engine::Behaviour
{
    ENGINE_TYPE(StartPageWriter, engine::Behaviour)
public:
    // Static because Awake runs inside AddComponent on an active object, before a test could set a
    // member on the new component.
    static inline ScrollRectCustom* view = nullptr;

protected:
    void Awake() override { view->initPage = 2; }
};

constexpr int PAGES = 4;
constexpr float PAGE = 400.0f; // the 3-unit-high camera on a 400 x 300 screen, 100 canvas units a unit

// A paging view over the whole screen on a camera canvas of 100 units a world unit (one unit a pixel here):
// four pages, each with a button in its middle, and a page sound.
class ScrollRectCustomTest : public VyxSoundFixture
{
protected:
    void SetUp() override
    {
        VyxSoundFixture::SetUp();
        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvasObject.AddComponent<engine::CanvasScaler>().uiScaleMode = engine::ScaleMode::WorldUnits;
        canvasObject.AddComponent<engine::GraphicRaycaster>();
        // The canvas is laid out first, because the view below is stretched over it and takes its
        // size from it.
        canvasObject.GetComponent<engine::Canvas>()->UpdateLayout();

        engine::RectTransform& viewRect = Ui("View", canvasObject.GetTransform(), {0, 0});
        // Anchored corner to corner with no extra size, the view covers the whole canvas, 400 by
        // 300.
        viewRect.anchorMin = {0, 0};
        viewRect.anchorMax = {1, 1};
        viewRect.Apply();
        view = &viewRect.GetGameObject().AddComponent<ScrollRectCustom>();
        view->snapable = true;
        view->vertical = false;
        view->swipeThreashold = 10.0f;
        sound = &viewRect.GetGameObject().AddComponent<SoundEffectPlay>();
        sound->clips = {MakeClip("page")};

        content = &Ui("Content", viewRect.GetTransform(), {0, 0});
        // Pinned to the view's left edge with the pivot on its own left side, so x = 0 shows page
        // 0. The width of 0 is left for the view's set-up to widen to 4 x 400 = 1600.
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->Apply();
        auto& group = content->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
        group.childControlWidth = group.childControlHeight = group.childForceExpandWidth = true;
        view->content = content;
        for (int i = 0; i < PAGES; ++i)
        {
            // The pages start 10 by 10, so a width of 400 found later can only come from the
            // set-up and the layout group.
            engine::RectTransform& page = Ui("Page" + std::to_string(i), content->GetTransform(), {10, 10});
            page.GetGameObject().AddComponent<engine::Image>();
            engine::RectTransform& button = Ui("Button", page.GetTransform(), {100, 60});
            button.GetGameObject().AddComponent<engine::Image>();
            // The page number is captured by value, so each entry in clicks tells which page's
            // button was hit.
            button.GetGameObject().AddComponent<engine::Button>().onClick.listeners.AddListener(
                [this, i] { clicks.push_back(i); });
        }
        // Made 10 wide so that a test can see it widened to the page; its height of 40 is to stay.
        header = &Ui("Header", viewRect.GetTransform(), {10, 40});
        header->GetGameObject().AddComponent<ScrollRectRoot>();
        view->ScrollCompleteHandler.AddListener([this] { ++completions; });
    }

    static engine::RectTransform& Ui(const std::string& name, engine::Transform& parent, glm::vec2 size)
    {
        engine::GameObject& go = engine::GameObject::Create(name, &parent);
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        rect.Apply();
        return rect;
    }

    float X() const { return content->anchoredPosition.x; }
    // Gives the spring time to bring the content to rest; checks of a movement under way run
    // single frames instead.
    void Settle() { app->RunFrames(120); }

    // Presses the screen's middle (the shown page's button) and moves left by each step, one a frame.
    void Swipe(const std::vector<float>& steps)
    {
        // A positive step moves the finger left, toward the next page, and a negative one back.
        // With one move a frame, a step is also the speed in pixels a frame that decides whether
        // the drag is a swipe.
        glm::vec2 at(200, 150);
        Input::InjectTouch(1, TouchAction::Down, at);
        app->Frame();
        for (const float step : steps)
        {
            at.x -= step;
            Input::InjectTouch(1, TouchAction::Move, at);
            app->Frame();
        }
        Input::InjectTouch(1, TouchAction::Up, at);
        app->Frame();
    }

    ScrollRectCustom* view = nullptr;
    SoundEffectPlay* sound = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* header = nullptr;
    int completions = 0;
    std::vector<int> clicks;
};

ENGINE_DEFINE_TYPE(StartPageWriter)
void StartPageWriter::Describe(engine::TypeBuilder<StartPageWriter>&) {}

} // namespace

TEST_F(ScrollRectCustomTest, SetUpSeesTheStartPageWrittenAfterItAndCompletesOnce)
{
    StartPageWriter::view = view;
    // The menu is created after the view, so its Awake writes the start page late, yet still
    // before the first frame sets the view up.
    engine::GameObject::Create("Menu").AddComponent<StartPageWriter>();
    ASSERT_EQ(view->initPage, 2);
    EXPECT_EQ(view->GetCurrentPageIndex(0, -200), 2); // before the set-up: the start page
    engine::CaptureLog log;
    Settle();

    EXPECT_TRUE(view->hasInited);
    EXPECT_FLOAT_EQ(ScrollRectCustom::pageWidth, PAGE);
    EXPECT_FLOAT_EQ(content->GetRect().width, PAGE * PAGES);
    EXPECT_FLOAT_EQ(content->GetGameObject().Child(3)->GetComponent<engine::RectTransform>()->GetRect().width, PAGE);
    EXPECT_EQ(header->GetRect().Size(), glm::vec2(PAGE, 40.0f));
    // Page 2 lies at -2 x 400 = -800, the same figure the log line below reports.
    EXPECT_NEAR(X(), -2 * PAGE, 1.0f);
    EXPECT_EQ(view->GetCurrentPageIndex(0, -200), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(view->IsScrolling());
    EXPECT_TRUE(log.Contains("PageWidthRaw:400"));
    EXPECT_TRUE(log.Contains("Scrool SetPage:2 pos:(-800.00, 0.00)"));
    EXPECT_TRUE(log.Contains("rootSize:(400.00, 40.00)"));
}

TEST_F(ScrollRectCustomTest, SwipeThresholdFollowsTheScreenDensity)
{
    struct Case
    {
        float dpi;
        std::vector<float> steps; // pixels a frame; 3 x 60 stays nearer page 0 than page 1
        float threshold;
        int page;
    };
    // At density 0 the threshold stays 10; at 480 it becomes 50, so steps of 40 fall back to page
    // 0 while steps of 60 turn the page. No row travels 200 pixels, half a page, so a turn can
    // only come from speed and not from the nearest page.
    const std::vector<Case> cases = {
        {0.0f, {15, 15, 15}, 10.0f, 1},       {480.0f, {40, 40, 40}, 50.0f, 0},
        {480.0f, {60, 60, 60}, 50.0f, 1},     {0.0f, {3, 3, 3, 3, 40}, 10.0f, 1}, // slow, then one fast event
        {0.0f, {3, 3, 3, 3, 3, 3}, 10.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetDpi(c.dpi);
        engine::CaptureLog log;
        // The conversion is watched on a new view made after the density is changed. The expected
        // threshold is then written straight into the fixture's view, which does the swiping.
        ScrollRectCustom& probe = engine::GameObject::Create("Probe").AddComponent<ScrollRectCustom>();
        probe.swipeThreashold = 10.0f;
        app->Frame();
        EXPECT_FLOAT_EQ(probe.swipeThreasholdDPI, c.threshold);
        EXPECT_TRUE(log.Contains("ConvertSwipeThreashold:10 with " + std::to_string(static_cast<int>(c.dpi)) + " to " +
                                 std::to_string(static_cast<int>(c.threshold))));
        // Switched off so that the probes of earlier cases do not stay on as extra live views.
        probe.GetGameObject().SetActive(false);

        view->swipeThreasholdDPI = c.threshold;
        // Each case starts from page 0, wherever the one before ended.
        content->SetAnchoredPosition({0, 0});
        Settle();
        Swipe(c.steps);
        Settle();
        EXPECT_EQ(view->GetCurrentPageIndex(0, -200), c.page);
        EXPECT_NEAR(X(), -c.page * PAGE, 1.0f);
    }
    EXPECT_TRUE(clicks.empty()); // every swipe began on a button
}

TEST_F(ScrollRectCustomTest, SwipePastTheLastPagePlaysTheSoundAndSpringsBackWithoutCompleting)
{
    // Written before the first frame, so the set-up itself brings the view to the last page, at
    // -1200.
    view->initPage = PAGES - 1;
    Settle();
    ASSERT_EQ(completions, 1);
    // Counted after settling, so that only the sounds of the swipe and the later call are added to
    // it.
    const std::size_t sounds = OneShots();

    // Steps of 30 exceed the threshold of 10, so this is a swipe, but toward a page that does not
    // exist: it is heard, yet starts no page change.
    Swipe({30, 30, 30});
    EXPECT_EQ(OneShots(), sounds + 1);
    EXPECT_FALSE(view->IsScrolling());
    EXPECT_LT(X(), -(PAGES - 1) * PAGE - 1.0f); // dragged past the last page
    Settle();
    EXPECT_NEAR(X(), -(PAGES - 1) * PAGE, 1.0f);
    // Springing back to the page it came from is not an arrival, so the count stays where the
    // set-up left it.
    EXPECT_EQ(completions, 1);

    // The other way it finds a page and completes on arrival.
    view->PrevTarget(0);
    EXPECT_EQ(OneShots(), sounds + 2);
    EXPECT_TRUE(view->IsScrolling());
    Settle();
    EXPECT_NEAR(X(), -(PAGES - 2) * PAGE, 1.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(ScrollRectCustomTest, SetPageJumpsByWholePagesAndTheSpringFinishesTheWay)
{
    Settle();
    ASSERT_EQ(completions, 1);
    // The first argument is a number of pages to move and not a page index: 2 takes 0 to -800, and
    // the -1 further down takes -850 to -450.
    view->SetPage(2, 1); // the axis does not matter: pages lie side by side
    EXPECT_FLOAT_EQ(X(), -2 * PAGE);
    // The content is already in place, but the change stays open until the next frame finds it
    // there and completes it.
    EXPECT_TRUE(view->IsScrolling());
    app->Frame();
    EXPECT_EQ(completions, 2);

    // Off a page, the jump lands off a page too and the spring carries the content on over several frames.
    content->SetAnchoredPosition({-2 * PAGE - 50, 0});
    view->SetPage(-1, 0);
    EXPECT_FLOAT_EQ(X(), -PAGE - 50);
    app->Frame();
    // After one frame the content has left -450 but is still short of -401, so the spring is under
    // way and completion has to wait.
    EXPECT_GT(X(), -PAGE - 50);
    EXPECT_LT(X(), -PAGE - 1);
    EXPECT_EQ(completions, 2);
    Settle();
    EXPECT_NEAR(X(), -PAGE, 1.0f);
    EXPECT_EQ(completions, 3);
}

TEST_F(ScrollRectCustomTest, ASlowDragDuringAPageChangeLandsWhereTheDragLeavesIt)
{
    Settle();
    view->NextTarget(0);
    app->Frame();
    app->Frame();
    ASSERT_LT(X(), -1.0f) << "the change is under way";
    // Back toward the first page: past the drag threshold at once, then too slow to count as a swipe.
    std::vector<float> steps(25, -4.0f);
    // The finger goes right by 12 + 25 x 4 = 112 pixels and ends at 4 a frame, under the swipe
    // threshold of 10. That leaves the content nearest to page 0, although NextTarget had aimed at
    // page 1.
    steps.insert(steps.begin(), -12.0f);
    Swipe(steps);
    Settle();
    EXPECT_NEAR(X(), 0.0f, 1.0f) << "not the page of the interrupted change";
}

TEST_F(ScrollRectCustomTest, HalfwayBetweenTwoPagesCountsAndSnapsAsTheFirst)
{
    Settle();
    // At -600 the content is equally far from -400 and -800. The lower page wins both in the
    // reported index and in the snap, so the two cannot disagree.
    content->SetAnchoredPosition({-PAGE * 1.5f, 0});
    EXPECT_EQ(view->GetCurrentPageIndex(0, -200), 1);
    // A second argument of 3 comes back as it is, whereas -200 gives the page worked out from the
    // content's position.
    EXPECT_EQ(view->GetCurrentPageIndex(0, 3), 3);
    app->Frame();
    EXPECT_GT(X(), -PAGE * 1.5f);
    Settle();
    EXPECT_NEAR(X(), -PAGE, 1.0f);
}

TEST_F(ScrollRectCustomTest, DragStartingOnAButtonScrollsAndDoesNotClick)
{
    Settle();
    Input::InjectTouch(1, TouchAction::Down, {200, 150});
    app->Frame();
    for (const float x : {185.0f, 165.0f, 145.0f})
    {
        Input::InjectTouch(1, TouchAction::Move, {x, 150});
        app->Frame();
    }
    EXPECT_TRUE(view->dragging);
    // The first move, to 185, starts the drag without shifting anything, so the content has moved
    // 185 - 145 = 40 and not the 55 from the press.
    EXPECT_FLOAT_EQ(X(), -40.0f); // moved with the finger from where the drag began
    Input::InjectTouch(1, TouchAction::Up, {145, 150});
    app->Frame();
    Settle();
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(X(), -PAGE, 1.0f); // 15, then 20 pixels a frame pass the threshold of 10: a swipe

    Tap(); // the world origin is the screen's middle: the button of the page now shown
    // Exactly one entry: the tap on page 1 clicked, and the drag that began on page 0's button did
    // not.
    EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(ScrollRectCustomTest, MissingPiecesAreReportedAndLeaveTheViewUsable)
{
    engine::CaptureLog log;
    ScrollRectCustom& bare = engine::GameObject::Create("Bare").AddComponent<ScrollRectCustom>();
    bare.snapable = true;
    // Called directly, without waiting for a frame. With no content it logs an error and leaves
    // hasInited false, and the calls after it must then change nothing and report page 0.
    bare.Rebuild();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ScrollRectCustom Bare: no content"));
    EXPECT_FALSE(bare.hasInited);
    bare.NextTarget(0);
    bare.SetPage(1, 0);
    EXPECT_EQ(bare.GetCurrentPageIndex(0, -200), 0);

    sound->clips.clear();
    sound->PlayClip();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SoundEffectPlay: no clips on View"));

    // No frame has run in this test yet, so the fixture's view meets its set-up without a camera.
    // It falls back to its own width, which is 400 as well, so the content still comes to 1600.
    engine::FindGameObject("Main Camera")->SetActive(false);
    app->Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no main camera, a page is the view's width 400"));
    EXPECT_FLOAT_EQ(content->GetRect().width, PAGE * PAGES);
}

TEST_F(ScrollRectCustomTest, ASecondArrowTapMovesOnePageMoreWhetherTheFirstHasArrivedOrNot)
{
    struct Case
    {
        int framesBetween; // after the first tap
        int pageAfter;
    };
    // The gaps run from one frame, when the first change has hardly begun, to 120, the length of a
    // full settle.
    const Case cases[] = {{1, 2}, {15, 2}, {30, 2}, {60, 2}, {120, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.framesBetween);
        // More pages back than there are, so the view ends on page 0 from wherever it stood.
        view->SetPage(-PAGES, 0);
        Settle();
        ASSERT_NEAR(X(), 0.0f, 1.0f);
        view->NextTarget(0);
        app->RunFrames(c.framesBetween);
        // The second tap has to count from the page the first one aimed at. After one frame the
        // content is still close to 0, and counting from its position would lead to page 1 again.
        view->NextTarget(0);
        Settle();
        EXPECT_NEAR(X(), -c.pageAfter * PAGE, 1.0f);
        view->PrevTarget(0);
        app->RunFrames(c.framesBetween);
        view->PrevTarget(0);
        Settle();
        EXPECT_NEAR(X(), 0.0f, 1.0f);
    }
}
