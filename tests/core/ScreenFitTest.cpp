/*
 * Checks the components that fit cameras, canvases and objects to the screen's aspect ratio.
 * ScreenFit builds one of each, runs a frame and compares the results with a table row for that
 * screen size, then changes the size to show that nothing is fitted twice. SafeArea covers the
 * camera correction for a reduced usable area, and the last test covers modifiers that lack a
 * scaler. The screen size and safe area are global, so the fixtures reset them after each test.
 */
#include "core/screen/ActiveObjectByAspect.h"
#include "core/screen/CamAdjuster.h"
#include "core/screen/CamScaleAlignBottom.h"
#include "core/screen/CamScaleWidthFix.h"
#include "core/screen/CanvasScaleMatchModifier.h"
#include "core/screen/CanvasScaleModifier.h"
#include "core/screen/UIScalerWithScreenAspect.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

namespace
{

// One screen size with its expected results. The width-fix size is 20.48 / (2 * aspect), and the
// bottom-aligned size lies halfway between that and 7.68: for 1920x1080 they are 5.76 and (7.68 +
// 5.76) / 2 = 6.72.
struct ScreenCase
{
    const char* name;
    int width, height;
    bool wide;          // the 16:9 framing
    float widthFixSize; // CamScaleWidthFix
    float bottomSize;   // CamScaleAlignBottom; it moves down by 7.68 minus this
    float uiScale;      // UIScalerWithScreenAspect with 1 and 0.7
    float match;        // CanvasScaleMatchModifier: 0 width, 1 height
};

class ScreenFit : public ::testing::TestWithParam<ScreenCase>
{
protected:
    // The size must be in place before the test adds components, since some of them read it as
    // soon as they become active.
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
    void TearDown() override { engine::Screen::Reset(); }

    engine::Camera& MakeCamera(const char* name, glm::vec3 position)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::Camera>();
    }

    engine::Application app;
};

TEST_P(ScreenFit, EveryComponentFitsTheScreenOnce)
{
    const ScreenCase& c = GetParam();

    engine::GameObject& narrowPoint = engine::GameObject::Create("point4x3");
    // The two points differ in x and y, so the camera's final position shows which of them was
    // used.
    narrowPoint.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
    engine::GameObject& widePoint = engine::GameObject::Create("point16x9");
    widePoint.GetTransform().SetPosition({-3.0f, 0.5f, -10.0f});
    engine::Camera& adjusted = MakeCamera("adjusted", {0, 0, 0});
    auto& adjuster = adjusted.GetGameObject().AddComponent<CamAdjuster>();
    adjuster.point4x3 = narrowPoint.GetTransform();
    adjuster.point16x9 = widePoint.GetTransform();

    engine::Camera& widthFix = MakeCamera("widthFix", {0, 0, -10});
    widthFix.GetGameObject().AddComponent<CamScaleWidthFix>();
    engine::Camera& bottom = MakeCamera("bottom", {0, 1, -10});
    bottom.GetGameObject().AddComponent<CamScaleAlignBottom>();

    engine::GameObject& panel = engine::GameObject::Create("panel");
    panel.AddComponent<UIScalerWithScreenAspect>();

    engine::GameObject& obj4x3 = engine::GameObject::Create("obj4x3");
    engine::GameObject& obj16x9 = engine::GameObject::Create("obj16x9");
    engine::GameObject& chooser = engine::GameObject::Create("chooser");
    auto& byAspect = chooser.AddComponent<ActiveObjectByAspect>();
    byAspect.obj4x3 = obj4x3;
    byAspect.obj16x9 = obj16x9;
    // Its 4:3 object is left unset, which the component must accept on narrow screens too.
    auto& onlyWide = engine::GameObject::Create("onlyWide").AddComponent<ActiveObjectByAspect>();
    onlyWide.obj16x9 = engine::GameObject::Create("wideOnly");

    // The match is set when the canvas is created, and the canvas is laid out with it before any frame.
    engine::GameObject& matched = engine::GameObject::Create("matched");
    // Kept inactive while it is assembled, so that the scaler's values and the modifier are all
    // present when activation first lays the canvas out.
    matched.SetActive(false);
    matched.AddComponent<engine::Canvas>();
    auto& matchedScaler = matched.AddComponent<engine::CanvasScaler>();
    matchedScaler.referenceResolution = {1024.0f, 768.0f};
    // A starting value that no table row expects, so the check below passes only if the modifier
    // really wrote to it.
    matchedScaler.matchWidthOrHeight = 0.5f;
    matched.AddComponent<CanvasScaleMatchModifier>();
    matched.SetActive(true);
    EXPECT_EQ(matchedScaler.matchWidthOrHeight, c.match);
    const float byWidth = static_cast<float>(c.width) / 1024.0f;
    const float byHeight = static_cast<float>(c.height) / 768.0f;
    // Match 0 scales by width and match 1 by height: 1280x800 gives 1280 / 1024 = 1.25, while
    // 2000x1000 gives 1000 / 768, about 1.302.
    EXPECT_NEAR(matched.GetComponent<engine::Canvas>()->scaleFactor, c.match == 0.0f ? byWidth : byHeight, 1e-5f);

    engine::GameObject& resized = engine::GameObject::Create("resized");
    resized.AddComponent<engine::Canvas>();
    auto& resizedScaler = resized.AddComponent<engine::CanvasScaler>();
    auto& modifier = engine::GameObject::Create("modifier").AddComponent<CanvasScaleModifier>();
    // This modifier sits on another object and reaches the scaler through its reference. It is
    // checked after a frame, unlike the match modifier above.
    modifier.canvasScaler = resizedScaler;
    modifier.size4x3 = {1024.0f, 768.0f};
    modifier.size16x9 = {1334.0f, 750.0f};

    app.Frame();

    EXPECT_EQ(resizedScaler.referenceResolution, c.wide ? glm::vec2(1334.0f, 750.0f) : glm::vec2(1024.0f, 768.0f));
    EXPECT_EQ(CamAdjuster::ScreenAspectType(),
              c.wide ? CamAdjuster::AspectType::Ratio16x9 : CamAdjuster::AspectType::Ratio4x3);
    EXPECT_EQ(ActiveObjectByAspect::ScreenAspectType(),
              c.wide ? ActiveObjectByAspect::AspectType::Ratio16x9 : ActiveObjectByAspect::AspectType::Ratio4x3);
    const glm::vec3 framed = adjusted.GetGameObject().GetTransform().Position();
    EXPECT_EQ(framed, c.wide ? glm::vec3(-3.0f, 0.5f, -10.0f) : glm::vec3(1.0f, 2.0f, -10.0f));
    EXPECT_FLOAT_EQ(adjusted.orthographicSize, c.wide ? 7.0f : 7.68f);

    EXPECT_NEAR(widthFix.orthographicSize, c.widthFixSize, 1e-4f);
    // Works back from the size to the visible width: 5.76 * 2 * 1920 / 1080 = 20.48, the same as
    // 7.68 * 2 * 4 / 3.
    EXPECT_NEAR(widthFix.orthographicSize * 2.0f * static_cast<float>(c.width) / static_cast<float>(c.height), 20.48f,
                1e-3f)
        << "the visible width of a 4:3 screen";
    EXPECT_NEAR(bottom.orthographicSize, c.bottomSize, 1e-4f);
    // Shrinking the view would lift its bottom edge, so the camera moves down by the same amount.
    // At 16:9 it goes from 1 to 0.04, and 0.04 - 6.72 equals the authored edge 1 - 7.68.
    EXPECT_NEAR(bottom.GetGameObject().GetTransform().Position().y, 1.0f - (7.68f - c.bottomSize), 1e-4f);
    EXPECT_NEAR(bottom.GetGameObject().GetTransform().Position().y - bottom.orthographicSize, 1.0f - 7.68f, 1e-4f)
        << "the bottom edge stays where the authored size puts it";

    EXPECT_NEAR(panel.GetTransform().LocalScale().x, c.uiScale, 1e-5f);
    EXPECT_NEAR(panel.GetTransform().LocalScale().z, c.uiScale, 1e-5f);

    EXPECT_EQ(obj4x3.ActiveSelf(), !c.wide);
    EXPECT_EQ(obj16x9.ActiveSelf(), c.wide);
    EXPECT_EQ(onlyWide.obj16x9->ActiveSelf(), c.wide);

    // Fitted once: a later change of the screen leaves everything as it is.
    engine::Screen::SetSize(c.height, c.width);
    app.Frame();
    EXPECT_NEAR(widthFix.orthographicSize, c.widthFixSize, 1e-4f);
    EXPECT_EQ(obj16x9.ActiveSelf(), c.wide);
    EXPECT_EQ(matchedScaler.matchWidthOrHeight, c.match);
    EXPECT_EQ(resizedScaler.referenceResolution, c.wide ? glm::vec2(1334.0f, 750.0f) : glm::vec2(1024.0f, 768.0f));
}

// The rows sit close to the limits: the framing turns wide between 1.6 and 1.76, while the UI
// scale and the match change later, between 16:9 and 2:1. Test names may hold only letters, digits
// and underscores, hence "1_76" and "19_5x9".
INSTANTIATE_TEST_SUITE_P(Aspects, ScreenFit,
                         ::testing::Values(ScreenCase{"4x3", 1024, 768, false, 7.68f, 7.68f, 1.0f, 0.0f},
                                           ScreenCase{"16x10", 1280, 800, false, 6.4f, 7.04f, 1.0f, 0.0f},
                                           ScreenCase{"1_76", 1760, 1000, true, 5.8181818f, 6.7490909f, 1.0f, 0.0f},
                                           ScreenCase{"16x9", 1920, 1080, true, 5.76f, 6.72f, 1.0f, 0.0f},
                                           ScreenCase{"2x1", 2000, 1000, true, 5.12f, 6.4f, 0.7f, 1.0f},
                                           ScreenCase{"19_5x9", 2340, 1080, true, 4.7261538f, 6.2030769f, 0.7f, 1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

class SafeArea : public ::testing::Test
{
protected:
    void TearDown() override { engine::Screen::Reset(); }
    engine::Application app;
};

TEST_F(SafeArea, WholeScreenChangesNothingAndASmallerOneFillsIt)
{
    engine::Screen::SetSize(2340, 1080);
    engine::GameObject& point = engine::GameObject::Create("point16x9");
    point.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    // Builds a fresh camera for each safe area, because an adjuster fits once and would ignore a
    // later change. Only the 16:9 point is set, as 2340x1080 counts as wide.
    auto make = [&](const char* name)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        auto& camera = object.AddComponent<engine::Camera>();
        auto& adjuster = object.AddComponent<CamAdjuster>();
        adjuster.point16x9 = point.GetTransform();
        adjuster.enableSafeArea = true;
        return &camera;
    };
    // No safe area has been set yet, so the whole screen counts as usable and the camera keeps the
    // plain wide size of 7.
    engine::Camera* whole = make("whole");
    app.Frame();
    EXPECT_FLOAT_EQ(whole->orthographicSize, 7.0f);
    EXPECT_EQ(whole->GetGameObject().GetTransform().Position(), glm::vec3(0.0f, 0.0f, -10.0f));

    engine::Screen::SetSafeArea(engine::Rect{0.0f, 60.0f, 2340.0f, 960.0f});
    engine::Camera* notched = make("notched");
    app.Frame();
    // The view grows by screen height over safe height: 1080 / 960 = 1.125, so 7 becomes 7.875.
    EXPECT_FLOAT_EQ(notched->orthographicSize, 7.0f * 1080.0f / 960.0f);
    // The camera also moves down by half of the added size: 0.125 * 7 * 0.5 = 0.4375.
    EXPECT_NEAR(notched->GetGameObject().GetTransform().Position().y, -(1080.0f / 960.0f - 1.0f) * 7.0f * 0.5f, 1e-5f);

    engine::Screen::SetSafeArea(engine::Rect{0.0f, 0.0f, 2340.0f, 0.0f});
    engine::Camera* empty = make("empty");
    app.Frame();
    EXPECT_FLOAT_EQ(empty->orthographicSize, 7.0f) << "an empty safe area is ignored, not divided by";
}

TEST(CanvasScale, ModifiersWithoutAScalerWarnAndChangeNothing)
{
    engine::Application app;
    engine::CaptureLog log;
    engine::GameObject& canvas = engine::GameObject::Create("bare");
    canvas.AddComponent<engine::Canvas>();
    // Both modifiers are added with nothing to act on: the object has a canvas but no scaler, and
    // the second one's reference stays unset. Each must log a warning that names the object, and
    // the canvas must keep its scale of 1.
    canvas.AddComponent<CanvasScaleMatchModifier>();
    canvas.AddComponent<CanvasScaleModifier>();
    app.Frame();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "bare: CanvasScaleMatchModifier has no CanvasScaler on its object"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "bare: CanvasScaleModifier has no canvasScaler"));
    EXPECT_EQ(canvas.GetComponent<engine::Canvas>()->scaleFactor, 1.0f);
}

} // namespace
