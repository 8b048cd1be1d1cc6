/*
 * Checks how a controller fits cameras and canvases into the safe part of the screen, and at which
 * moments it does so. The fixture puts fixed screen numbers and a physics step into static engine
 * state and restores it afterwards. Controllers are added to inactive objects and activated later,
 * because activation alone can already trigger an update. Results are read from the components and
 * from captured log records, so a capture has to exist before the activation it is to observe.
 */
#include "core/screen/SafeAreaController.h"

#include "core/screen/CameraPropertyOverrider.h"
#include "core/screen/CanvasPropertyOverrider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using engine::GameObject;

namespace
{

// A 400 x 300 screen whose safe area leaves 20 pixels left and right and 10 at the bottom and top; one physics
// step a frame.
class SafeAreaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Screen::SetSize(400, 300);
        engine::Screen::SetSafeArea(engine::Rect{20.0f, 10.0f, 360.0f, 280.0f});
        engine::ApplicationSettings settings;
        settings.frameTime = 0.02f;
        app = std::make_unique<engine::Application>(settings);
        engine::Time::SetPhysicsStep(0.02f);
        app->CreateScene("Safe");
        // One frame runs before the test body, so the objects a test creates join a scene that is
        // already running.
        app->Frame();
    }
    void TearDown() override
    {
        // The application goes first, while the screen it was built for is still set. Screen and
        // physics step are static and would otherwise carry over into the next test.
        app.reset();
        engine::Screen::Reset();
        engine::Time::SetPhysicsStep(engine::Time::DEFAULT_PHYSICS_STEP);
    }

    // The two flags give four outcomes: safe and full fills the safe area, safe alone scales the
    // camera's own rect into it, full alone takes the whole screen, and neither leaves the rect as
    // it was.
    static engine::Camera& CameraWith(const char* name, engine::Rect rect, bool safe, bool full)
    {
        GameObject& go = GameObject::Create(name);
        engine::Camera& camera = go.AddComponent<engine::Camera>();
        camera.rect = rect;
        CameraPropertyOverrider& overrider = go.AddComponent<CameraPropertyOverrider>();
        overrider.isSafeAreaCamera = safe;
        overrider.useFullSize = full;
        return camera;
    }

    // A controller on an inactive root canvas of order 5 with one safe canvas below it; activate it to start.
    SafeAreaController& CanvasTree(AreaUpdateTiming timing)
    {
        GameObject& root = GameObject::Create("UI");
        // Inactive before any component is added, because the timing is assigned only after
        // AddComponent returns. On an active root the creation and enabling moments would pass
        // before the requested timing is in place.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().sortingOrder = 5;
        GameObject& child = GameObject::Create("Safe");
        child.GetTransform().SetParent(&root.GetTransform(), false);
        child.AddComponent<engine::RectTransform>();
        child.AddComponent<engine::Canvas>();
        child.AddComponent<CanvasPropertyOverrider>().additionalSortingOrder = 2;
        SafeAreaController& controller = root.AddComponent<SafeAreaController>();
        controller.UpdateTimming = timing;
        return controller;
    }

    static int Updates(const engine::CaptureLog& log)
    {
        // Only a message that is exactly "koko" counts, and the timing cases take each one as one
        // update. Warnings and other records stay out of the sum.
        return static_cast<int>(
            std::count_if(log.records.begin(), log.records.end(), [](const auto& r) { return r.message == "koko"; }));
    }

    std::unique_ptr<engine::Application> app;
};

// Compares with a small tolerance, because the expected fractions are float divisions such as 10 /
// 300 that need not match to the last bit.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.width, expected.width, 1e-5f);
    EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

} // namespace

TEST_F(SafeAreaFixture, CamerasFitTheSafeAreaTheWholeScreenOrStayAsTheyAre)
{
    // The safe area as fractions of the screen: 20 / 400 = 0.05, 10 / 300, 360 / 400 = 0.9 and 280
    // / 300.
    const engine::Rect safe{0.05f, 10.0f / 300.0f, 0.9f, 280.0f / 300.0f};
    engine::Camera& full = CameraWith("full", {0.2f, 0.2f, 0.5f, 0.5f}, true, true);
    engine::Camera& half = CameraWith("half", {0.5f, 0.0f, 0.5f, 1.0f}, true, false);
    engine::Camera& screen = CameraWith("screen", {0.2f, 0.2f, 0.5f, 0.5f}, false, true);
    engine::Camera& own = CameraWith("own", {0.2f, 0.2f, 0.5f, 0.5f}, false, false);
    GameObject& holder = GameObject::Create("controller");
    holder.SetActive(false);
    SafeAreaController& controller = holder.AddComponent<SafeAreaController>();
    controller.ControlType = SafeAreaMethodType::CameraBased;
    engine::CaptureLog log;
    // No frame is run in this test, so the controller's default timing must place the cameras
    // within this call.
    holder.SetActive(true);

    ExpectRect(full.rect, safe);
    // The right half starts at 0.05 + 0.5 * 0.9 = 0.5 and is 0.5 * 0.9 = 0.45 wide, so it stays
    // the right half of the safe area.
    ExpectRect(half.rect, {0.05f + 0.5f * 0.9f, safe.y, 0.45f, safe.height});
    ExpectRect(screen.rect, {0.0f, 0.0f, 1.0f, 1.0f});
    ExpectRect(own.rect, {0.2f, 0.2f, 0.5f, 0.5f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UpdateCamera"));

    // A second update must start from the camera's original rect. Starting from the placed one
    // would narrow the half camera again, to 0.45 * 0.9 = 0.405.
    controller.UpdateSafeArea();
    SCOPED_TRACE("placed once, not shrunk again");
    ExpectRect(half.rect, {0.05f + 0.5f * 0.9f, safe.y, 0.45f, safe.height});
    ExpectRect(full.GetGameObject().GetComponent<CameraPropertyOverrider>()->selfSize(), safe);
}

TEST_F(SafeAreaFixture, CanvasesAreAnchoredToTheSafeAreaAndOrderedAfterTheRoot)
{
    SafeAreaController& controller = CanvasTree(AreaUpdateTiming::Creation);
    controller.GetGameObject().SetActive(true);
    GameObject* child = controller.GetGameObject().FindChild("Safe");
    const auto* rect = child->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchorMin.x, 0.05f, 1e-6f);
    EXPECT_NEAR(rect->anchorMin.y, 10.0f / 300.0f, 1e-6f);
    // The upper anchors are start plus size: 0.05 + 0.9 = 0.95 across and (10 + 280) / 300
    // upwards.
    EXPECT_NEAR(rect->anchorMax.x, 0.95f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.y, 290.0f / 300.0f, 1e-6f);
    // The root's 5 plus the child's additional 2.
    EXPECT_EQ(child->GetComponent<engine::Canvas>()->sortingOrder, 7);

    child->GetComponent<CanvasPropertyOverrider>()->isSafeCanvas = false;
    // Moves the anchor away from the value the first update gave it, so that a second placement
    // would show.
    child->GetComponent<engine::RectTransform>()->SetAnchorMin({0.0f, 0.0f});
    controller.UpdateSafeArea();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f, 0.0f)) << "an unsafe canvas keeps its anchors but still gets its order";
    // Still 7, so the order is counted from the root again; adding 2 to the child's present order
    // would give 9.
    EXPECT_EQ(child->GetComponent<engine::Canvas>()->sortingOrder, 7);
}

TEST_F(SafeAreaFixture, EachTimingFlagUpdatesAtItsOwnMoments)
{
    struct Case
    {
        AreaUpdateTiming timing;
        int atCreation; // creation and enabling happen together on activation
        int afterFirstFrame;
        int afterThreeFrames;
    };
    // Counts are running totals since activation. The combined flags add up: 1 at creation, 1 + 1
    // = 2 after the first frame and 1 + 3 = 4 after the third.
    const Case cases[] = {
        {AreaUpdateTiming::OnReciveMessage, 0, 0, 0},
        {AreaUpdateTiming::Creation, 1, 1, 1},
        {AreaUpdateTiming::Enabling, 1, 1, 1},
        {AreaUpdateTiming::FirstFrame, 0, 1, 1},
        {AreaUpdateTiming::EachFrame, 0, 1, 3},
        {AreaUpdateTiming::PhysicsStep, 0, 0, 2}, // steps run before the first frame's start
        {AreaUpdateTiming::Creation | AreaUpdateTiming::EachFrame, 1, 2, 4},
    };
    for (const Case& c : cases)
    {
        SafeAreaController& controller = CanvasTree(c.timing);
        // A new capture for each case, made before activation, so counts start at zero and include
        // updates made during SetActive.
        engine::CaptureLog log;
        controller.GetGameObject().SetActive(true);
        EXPECT_EQ(Updates(log), c.atCreation) << static_cast<int>(c.timing);
        app->Frame();
        EXPECT_EQ(Updates(log), c.afterFirstFrame) << static_cast<int>(c.timing);
        app->Frame();
        app->Frame();
        EXPECT_EQ(Updates(log), c.afterThreeFrames) << static_cast<int>(c.timing);
        // The tree is destroyed and one more frame run before the next case builds its own, so
        // that an old controller adds nothing to the new counts.
        engine::Destroy(controller.GetGameObject());
        app->Frame();
    }
}

TEST_F(SafeAreaFixture, MissingCameraCanvasOrRectangleIsReportedAndTheRestStillApplies)
{
    engine::CaptureLog log;
    GameObject& lonely = GameObject::Create("lonely");
    // Called directly, without a controller: the missing camera gives a warning that names the
    // object, and selfSize stays an empty rect.
    lonely.AddComponent<CameraPropertyOverrider>().UpdateCameraProperty();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CameraPropertyOverrider on lonely has no camera"));
    ExpectRect(lonely.GetComponent<CameraPropertyOverrider>()->selfSize(), {});

    GameObject& root = GameObject::Create("plain");
    root.SetActive(false);
    GameObject& bare = GameObject::Create("bare");
    bare.GetTransform().SetParent(&root.GetTransform(), false);
    // Has neither RectTransform nor Canvas, so it earns two separate warnings, and the sibling
    // after it must still be handled.
    bare.AddComponent<CanvasPropertyOverrider>();
    GameObject& canvas = GameObject::Create("canvas");
    canvas.GetTransform().SetParent(&root.GetTransform(), false);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<CanvasPropertyOverrider>().additionalSortingOrder = 3;
    root.AddComponent<SafeAreaController>();
    root.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CanvasPropertyOverrider on plain/bare has no RectTransform"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CanvasPropertyOverrider on plain/bare has no Canvas"));
    EXPECT_EQ(canvas.GetComponent<engine::Canvas>()->sortingOrder, 3) << "counted from 0 without a root canvas";
}
