/*
 * Runs small scene components in a frame loop and checks what they do to objects, renderers, texts
 * and the log. A test builds its objects, fills in the component's fields and then starts it in
 * one of two ways: by activating an object held inactive, for components that act on creation, or
 * with app.Frame(), for those that act in their first frame. The fields have to be set before that
 * moment, or the component would start on its defaults. The clock and the screen density are
 * static engine state, which the fixture puts back after each test. The date-time tests need
 * neither loop nor clock and use plain TEST.
 */
#include "core/audio/JingleBehaviour.h"
#include "core/base/SerializableDateTime.h"
#include "core/device/HUDFPS.h"
#include "core/device/InactivePlatform.h"
#include "core/dialogs/InfoPanelButton.h"
#include "core/dialogs/StoreBannerSwitch.h"
#include "core/objects/HorizontalMove.h"
#include "core/objects/Instantiater.h"
#include "core/objects/ScaleSnap.h"
#include "core/objects/SelectObjectByLimitDate.h"
#include "core/objects/SortingLayer.h"
#include "core/objects/TileSprite.h"
#include "core/objects/VisibilityTimer.h"
#include "core/screen/PhysicalDragThreshold.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/Asset.h"
#include "engine/assets/SceneFile.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::GameObject;
using engine::LocalDateTime;

namespace
{

struct UtilityFixture : ::testing::Test
{
    // A fixed clock or density would otherwise outlive its test and change the results of
    // whichever test runs next in the process.
    void TearDown() override
    {
        engine::DeviceClock::UseSystemClock();
        engine::Screen::Reset();
    }

    // Objects made inactive so the component's creation runs only once its fields are set.
    template <typename T>
    T& Prepared(GameObject& object)
    {
        // Deactivating has to come before AddComponent. On an active object the component would be
        // created at once, with the fields still at their defaults.
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    // gtest builds a new fixture object for each test, so each one gets its own loop. Objects made
    // with GameObject::Create are driven by it without being handed over.
    engine::Application app;
};

// Compares each axis on its own with a tolerance of 0.0001, because positions that pass through a
// parent's scale or rotation pick up rounding errors.
bool Near(glm::vec3 a, glm::vec3 b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

} // namespace

// Both limits are whole days. With the end on 31 March, 23:59:59 of that day is still inside and
// 00:00:01 on 1 April is over. With the start on 1 March, midnight of that day is inside and the
// second before it is over. A limit whose flag is off has no effect, so a day in February passes
// when just the end is used, and one in 2027 when just the start is.
TEST_F(UtilityFixture, LimitDateCountsBothLimitDaysAsInside)
{
    struct Case
    {
        LocalDateTime today;
        bool useStart;
        bool useEnd;
        bool over;
    };
    // Period 2026-03-01 .. 2026-03-31.
    const Case cases[] = {
        {{2026, 3, 31, 23, 59, 59}, false, true, false}, {{2026, 4, 1, 0, 0, 1}, false, true, true},
        {{2026, 3, 1, 0, 0, 0}, true, false, false},     {{2026, 2, 28, 23, 59, 59}, true, false, true},
        {{2026, 2, 28, 12, 0, 0}, false, true, false},   {{2027, 1, 1, 12, 0, 0}, true, false, false},
        {{2027, 1, 1, 12, 0, 0}, false, false, false},
    };
    for (const Case& c : cases)
    {
        // The clock is set before the holder becomes active, as the choice is made during
        // activation and no frame runs afterwards.
        engine::DeviceClock::SetFixedNow(c.today);
        GameObject& in = GameObject::Create("in");
        GameObject& over = GameObject::Create("over");
        // The pair starts in the state for "inside", so the cases that are over have to switch
        // both objects.
        over.SetActive(false);
        GameObject& holder = GameObject::Create("holder");
        auto& select = Prepared<SelectObjectByLimitDate>(holder);
        select.timeInObj.Reset(&in);
        select.timeOverObj.Reset(&over);
        select.useStartLimit = c.useStart;
        select.startYear = 2026;
        select.startMouth = 3;
        select.startDay = 1;
        select.useEndLimit = c.useEnd;
        select.endYear = 2026;
        select.endMouth = 3;
        select.endDay = 31;
        holder.SetActive(true);
        // Names the failing date in the output, since all cases share the same two checks.
        const std::string label = engine::DeviceClock::Format(c.today, "yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(in.ActiveSelf(), !c.over) << label;
        EXPECT_EQ(over.ActiveSelf(), c.over) << label;
    }
}

TEST_F(UtilityFixture, LimitDateWithoutBothObjectsOrWithABadDate)
{
    engine::DeviceClock::SetFixedNow({2026, 5, 10, 9, 0, 0});
    GameObject& in = GameObject::Create("in");
    GameObject& holder = GameObject::Create("holder");
    auto& lonely = Prepared<SelectObjectByLimitDate>(holder);
    lonely.timeInObj.Reset(&in);
    // The end limit has passed, so a complete setup would switch off the first object. That it
    // stays on shows that the missing second object stops the change.
    lonely.useEndLimit = true; // long past
    holder.SetActive(true);
    EXPECT_TRUE(in.ActiveSelf()) << "nothing happens without the other object";

    engine::CaptureLog log;
    GameObject& over = GameObject::Create("over");
    GameObject& broken = GameObject::Create("broken");
    auto& select = Prepared<SelectObjectByLimitDate>(broken);
    select.timeInObj.Reset(&in);
    select.timeOverObj.Reset(&over);
    select.useEndLimit = true;
    select.endYear = 2026;
    select.endMouth = 2;
    // 30 February does not exist. The end limit is dropped with a warning and, with no start limit
    // in use, the period is open, so the first object is chosen.
    select.endDay = 30;
    broken.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "broken: SelectObjectByLimitDate ignores its end limit"));
    EXPECT_TRUE(in.ActiveSelf());
    // This object was created active, so being inactive here shows that the selection still ran
    // after the warning.
    EXPECT_FALSE(over.ActiveSelf());
}

TEST(SerializableDateTime, StoresItsTextAndKeepsItsValueOnBadText)
{
    SerializableDateTime zero;
    EXPECT_EQ(zero.text, "0001-01-01 00:00:00");
    // Assigning a date fills in the text as well, so both forms agree before anything is read
    // back.
    SerializableDateTime date = LocalDateTime{2026, 12, 24, 18, 30, 5};
    EXPECT_EQ(date.ToString(), "2026-12-24 18:30:05");
    EXPECT_EQ(date.text, date.ToString());

    EXPECT_TRUE(date.OnAfterDeserialize());
    EXPECT_EQ(date.Value, (LocalDateTime{2026, 12, 24, 18, 30, 5}));
    // A date without a time is accepted as midnight, and the text is then rewritten in the full
    // form.
    date.text = "2027-02-03";
    EXPECT_TRUE(date.OnAfterDeserialize());
    EXPECT_EQ(date.text, "2027-02-03 00:00:00");
    // The first text has the right shape but names a day that does not exist, so checking the
    // pattern alone would let it through. The value compared in each pass is the one kept from the
    // last good read.
    for (const char* bad : {"2027-02-30 00:00:00", "yesterday", ""})
    {
        date.text = bad;
        EXPECT_FALSE(date.OnAfterDeserialize()) << bad;
        EXPECT_EQ(date.Value, (LocalDateTime{2027, 2, 3})) << bad;
        EXPECT_EQ(date.text, "2027-02-03 00:00:00") << "the text is rewritten from the kept value";
    }
}

TEST(SerializableDateTime, SceneDataReadsItsTextAndNamesABadOne)
{
    // The argument goes into the JSON as it is, so callers bring their own quotes. That allows the
    // number 12 to be passed where a string belongs.
    const auto timerWith = [](const std::string& baseTime)
    {
        return R"({"objects": [{"name": "Timer", "components": [{"class": "VisibilityTimer", "fields": {"baseTime": )" +
               baseTime + R"(, "lifeTimeDay": 30}}]}]})";
    };
    std::string error;
    auto good = engine::SceneFile::ParseTemplate(timerWith(R"("2026-04-01 09:30:00")"), "Timer.json", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->GetComponent<VisibilityTimer>()->baseTime.Value, (LocalDateTime{2026, 4, 1, 9, 30, 0}));

    // One value is a string that is no date, the other is not a string at all. Neither may stop
    // the rest of the template from loading.
    for (const char* bad : {R"("April fools")", "12"})
    {
        // A new capture in each pass keeps the count below to the messages of that one load.
        engine::CaptureLog log;
        auto loaded = engine::SceneFile::ParseTemplate(timerWith(bad), "Timer.json", error);
        ASSERT_TRUE(loaded) << error;
        const VisibilityTimer* timer = loaded->GetComponent<VisibilityTimer>();
        EXPECT_EQ(timer->baseTime.text, "0001-01-01 00:00:00") << bad;
        EXPECT_EQ(timer->lifeTimeDay, 30) << "the rest still loads";
        // Exactly one message is expected, and it may be a warning or an error. It has to name the
        // file and mention the date, so that the bad field can be found.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1) << bad;
        EXPECT_TRUE(log.Contains("Timer.json")) << bad;
        EXPECT_TRUE(log.Contains("date")) << bad;
    }
}

TEST_F(UtilityFixture, VisibilityTimerHidesOnceItsDaysAreUsed)
{
    struct Case
    {
        LocalDateTime now;
        int lifeTimeDay;
        bool visible;
    };
    const LocalDateTime base{2026, 2, 27, 12, 0, 0};
    // The object hides as soon as the elapsed time reaches the limit. From 27 February 12:00,
    // three days end on 2 March 12:00, so 11:59:59 is still visible and 12:00:00 is not. With zero
    // days it hides at the base time itself, while a base in the future gives a negative span,
    // which is below even zero days.
    const Case cases[] = {
        {base, 0, false},
        {{2026, 3, 2, 11, 59, 59}, 3, true}, // across the end of February
        {{2026, 3, 2, 12, 0, 0}, 3, false},
        {{2025, 1, 1, 0, 0, 0}, 0, true}, // a base time still to come
    };
    for (const Case& c : cases)
    {
        engine::DeviceClock::SetFixedNow(c.now);
        GameObject& object = GameObject::Create("timed");
        // No inactive start is needed here: the timer reads its fields in the first frame, after
        // they have been set.
        auto& timer = object.AddComponent<VisibilityTimer>();
        timer.baseTime.Set(base);
        timer.lifeTimeDay = c.lifeTimeDay;
        app.Frame();
        EXPECT_EQ(object.ActiveSelf(), c.visible) << engine::DeviceClock::Format(c.now, "yyyy-MM-dd HH:mm:ss");
    }
}

TEST_F(UtilityFixture, VisibilityTimerLogsTheElapsedTime)
{
    engine::CaptureLog log;
    engine::DeviceClock::SetFixedNow({2026, 3, 3, 0, 0, 0});
    auto& timer = GameObject::Create("timed").AddComponent<VisibilityTimer>();
    timer.baseTime.Set({2026, 3, 1, 12, 0, 0});
    timer.lifeTimeDay = 7;
    app.Frame();
    // The span is 36 hours. It is printed as one day and twelve hours, then as 1.5, which is the
    // same span in days.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Diff:1.12:00:00 Month:1.5"));
}

TEST_F(UtilityFixture, ScaleSnapOvershootsThenSettlesExactly)
{
    GameObject& object = GameObject::Create("snap");
    // Starts from nothing and relies on the default target of 1. The z scale is zero as well,
    // which shows later that the spring leaves it alone.
    object.GetTransform().SetLocalScale(glm::vec3(0.0f));
    auto& snap = object.AddComponent<ScaleSnap>();
    float highest = 0.0f;
    int frames = 0;
    // The exact comparison can end the loop because the component sets the target value itself
    // once it is close. A spring that just kept approaching would use up the 600 frames and fail
    // the assertion below.
    for (; frames < 600 && object.GetTransform().LocalScale().x != 1.0f; ++frames)
    {
        app.Frame();
        highest = std::max(highest, object.GetTransform().LocalScale().x);
    }
    EXPECT_GT(highest, 1.05f) << "the damped spring overshoots";
    // Only x and y reach 1, while z keeps the zero it started with.
    ASSERT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 0.0f)) << "after " << frames << " frames";
    // Any speed left over would carry the scale off its target again in the frames that follow.
    EXPECT_EQ(snap.scaleVel, 0.0f);
    app.RunFrames(10);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 0.0f)) << "a settled scale stays";

    // A new target has to wake a spring that has already settled. There is time for 600 frames,
    // and the end value must again be exact.
    snap.SetTgtScale(0.5f);
    app.RunFrames(600);
    EXPECT_EQ(object.GetTransform().LocalScale().x, 0.5f);
}

// Despite its name, screenLeft is the bound on the right-hand side, where an object moving right
// wraps, and screenRight is the one for moving left.
TEST_F(UtilityFixture, HorizontalMoveGoesPerFrameAndWraps)
{
    auto& camera = GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.GetGameObject().SetTag("MainCamera");
    GameObject& object = GameObject::Create("cloud");
    auto& move = object.AddComponent<HorizontalMove>();
    // Equal limits leave the random choice of speed a single possible result, so positions can be
    // computed exactly.
    move.minSpeed = 0.05f;
    move.maxSpeed = 0.05f;
    app.Frame(); // start, and the first step
    // Taken from the same camera the component uses, so the expected bounds hold for whatever view
    // size the camera has.
    const float right = camera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f}).x;
    EXPECT_FLOAT_EQ(move.screenLeft, right * 1.03f);
    EXPECT_FLOAT_EQ(move.loopWidth, right * 2.2f);
    EXPECT_FLOAT_EQ(move.curSpeed, 0.05f);
    // Puts the object back at zero, as the first frame has already moved it by one step.
    object.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    app.RunFrames(60);
    // 60 steps of 0.05 make 3.
    EXPECT_NEAR(object.GetTransform().Position().x, 3.0f, 1e-4f) << "per frame, not per second";

    // Begins 0.01 short of the bound, so one step of 0.05 ends 0.04 beyond it. The loop width is
    // then subtracted from that position, not from the bound, which keeps the overshoot and the
    // spacing between moving objects.
    object.GetTransform().SetPosition({move.screenLeft - 0.01f, 1.0f, 0.0f});
    app.Frame();
    EXPECT_NEAR(object.GetTransform().Position().x, move.screenLeft + 0.04f - move.loopWidth, 1e-4f);
    // The mirrored case: from 0.01 before the other bound, one step ends 0.04 past it and the loop
    // width is added.
    move.curSpeed = -0.05f;
    object.GetTransform().SetPosition({move.screenRight + 0.01f, 1.0f, 0.0f});
    app.Frame();
    EXPECT_NEAR(object.GetTransform().Position().x, move.screenRight - 0.04f + move.loopWidth, 1e-4f);
}

TEST_F(UtilityFixture, HorizontalMoveWithoutACameraStaysStill)
{
    engine::CaptureLog log;
    GameObject& object = GameObject::Create("cloud");
    auto& move = object.AddComponent<HorizontalMove>();
    move.minSpeed = move.maxSpeed = 1.0f;
    // At speed 1, three frames would have moved it to x = 3.
    app.RunFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cloud: HorizontalMove needs a main camera"));
    EXPECT_EQ(object.GetTransform().Position().x, 0.0f);
}

TEST_F(UtilityFixture, InstantiaterPlacesItsCopyByMode)
{
    // The template is held by a shared pointer and not created with GameObject::Create, so the
    // maker and the test share its ownership.
    auto star = std::make_shared<GameObject>("star");
    GameObject& parent = GameObject::Create("parent");
    // An offset of 100 and a scale of 2 make local and world placement give clearly different
    // results.
    parent.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    GameObject& holder = GameObject::Create("holder");
    auto& maker = Prepared<Instantiater>(holder);
    // The copy is made during activation, so the settings below must be complete before the holder
    // is switched on.
    maker.instantiateOnCreate = true;
    maker.srcObject = star;
    maker.parent.Reset(&parent.GetTransform());
    maker.positionMode = Instantiater::TransformMode::Local;
    maker.position = {1.0f, 2.0f, 0.0f};
    maker.rotationMode = Instantiater::TransformMode::World;
    maker.eulerRotation = {0.0f, 0.0f, 90.0f};
    maker.setScale = true;
    maker.scale = {3.0f, 3.0f, 1.0f};
    holder.SetActive(true);
    ASSERT_EQ(parent.ChildCount(), 1u) << "made when created";
    const engine::Transform& made = parent.Child(0)->GetTransform();
    // The local position goes through the parent's scale and offset: x is 100 + 2 * 1 = 102 and y
    // is 2 * 2 = 4.
    EXPECT_TRUE(Near(made.Position(), {102.0f, 4.0f, 0.0f}));
    EXPECT_NEAR(made.EulerAngles().z, 90.0f, 1e-3f);
    // The scale is written as a local one, so the parent's factor of 2 does not show in it.
    EXPECT_EQ(made.LocalScale(), glm::vec3(3.0f, 3.0f, 1.0f));

    // In world mode the parent's offset is cancelled out: the second copy is still a child of the
    // parent but stands at x = 5.
    maker.positionMode = Instantiater::TransformMode::World;
    maker.position = {5.0f, 0.0f, 0.0f};
    maker.setScale = false;
    maker.Instantiate();
    ASSERT_EQ(parent.ChildCount(), 2u);
    EXPECT_TRUE(Near(parent.Child(1)->GetTransform().Position(), {5.0f, 0.0f, 0.0f}));

    engine::CaptureLog log;
    // Without a template the call warns and returns, and the children made earlier stay.
    maker.SetSrcObject(nullptr);
    maker.Instantiate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holder: Instantiater has no template"));
    EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(UtilityFixture, SortingLayerAppliesToItsObjectAndShiftsChildren)
{
    GameObject& object = GameObject::Create("layered");
    auto& own = object.AddComponent<engine::SpriteRenderer>();
    GameObject& child = GameObject::Create("child", &object.GetTransform());
    auto& below = child.AddComponent<engine::SpriteRenderer>();
    below.sortingOrder = 1;
    // The layer is added while the object is inactive, so its name and order are applied together
    // on activation.
    object.SetActive(false);
    auto& layer = object.AddComponent<SortingLayer>();
    layer.layerName = "Effects";
    layer.orderInLayer = 4;
    object.SetActive(true);
    EXPECT_EQ(own.sortingLayerName, "Effects");
    EXPECT_EQ(own.sortingOrder, 4);
    EXPECT_EQ(below.sortingLayerName, "Default") << "only its own object";
    // The shift reaches the children too and is added to each renderer's own order: 4 becomes 14
    // and the child's 1 becomes 11. Their order relative to each other is kept.
    layer.AddOrderIndex(10);
    EXPECT_EQ(own.sortingOrder, 14);
    EXPECT_EQ(below.sortingOrder, 11);
    // Setting replaces the value, so the earlier shift of 10 does not remain in the result.
    layer.SetOrderInLayer(2);
    EXPECT_EQ(own.sortingOrder, 2);
    EXPECT_EQ(layer.OrderInLayer(), 2);
}

TEST_F(UtilityFixture, TileSpriteHandsItsScaleToTheMaterial)
{
    GameObject& object = GameObject::Create("floor");
    // The scale is set before activation, when it is copied to the material. x and y differ so
    // that swapped axes would be noticed.
    object.GetTransform().SetLocalScale({6.0f, 1.5f, 1.0f});
    object.SetActive(false);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<TileSprite>();
    object.SetActive(true);
    EXPECT_EQ(renderer.GetMaterial().GetFloat("_ScaleX"), 6.0f);
    EXPECT_EQ(renderer.GetMaterial().GetFloat("_ScaleY"), 1.5f);
}

TEST_F(UtilityFixture, StoreBannerAndPlatformSwitches)
{
    // The two banners start the opposite way round from the expected result, so both have to be
    // switched for the test to pass.
    GameObject& apple = GameObject::Create("apple");
    GameObject& android = GameObject::Create("android");
    android.SetActive(false);
    auto& banner = GameObject::Create("banner").AddComponent<StoreBannerSwitch>();
    banner.apple.Reset(&apple);
    banner.android.Reset(&android);
    GameObject& androidOnly = GameObject::Create("androidOnly");
    // The checks expect the Android side here: the iOS flag leaves its object on, while the
    // Android flag turns its object off.
    Prepared<InactivePlatform>(androidOnly).inactiveIOS = true;
    GameObject& hidden = GameObject::Create("hidden");
    Prepared<InactivePlatform>(hidden).inactiveAndroid = true;
    androidOnly.SetActive(true);
    hidden.SetActive(true);
    app.Frame();
    EXPECT_FALSE(apple.ActiveSelf());
    EXPECT_TRUE(android.ActiveSelf());
    EXPECT_TRUE(androidOnly.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf());
}

TEST_F(UtilityFixture, JingleFollowsTheCameraPlaysOnLoadAndEndsItself)
{
    // Needed for the animation to advance with the app's frames. It is local to the test, so it is
    // gone before the fixture's app is.
    engine::AnimatorSystem animation{app};
    auto& camera = GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.GetGameObject().SetTag("MainCamera");
    camera.GetTransform().SetPosition({3.0f, -2.0f, -10.0f});
    GameObject& object = GameObject::Create("jingle");
    std::string error;
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(engine::LoadAsset<engine::AnimatorController>("Animators/Jingle", error));
    // Stops here if the controller cannot be loaded, since without an animation the jingle would
    // never end and the later checks would mislead.
    ASSERT_NE(animator.controller, nullptr) << error;
    auto& jingle = object.AddComponent<JingleBehaviour>();
    // The object is destroyed during the test, so a plain reference would dangle. The Ref turns
    // false instead.
    engine::Ref<GameObject> alive(object);
    app.Frame();
    // x and y come from the camera and z is 0, so the jingle does not sit at the camera's own
    // depth of -10.
    EXPECT_TRUE(Near(object.GetTransform().Position(), {3.0f, -2.0f, 0.0f}));
    app.RunFrames(120);
    EXPECT_TRUE(alive) << "waits for the scene to say it has loaded";
    jingle.OnLoad();
    app.RunFrames(150);
    EXPECT_FALSE(alive) << "the end of its animation removes it";
}

TEST_F(UtilityFixture, JingleWithoutAnimatorWarns)
{
    engine::CaptureLog log;
    auto& jingle = GameObject::Create("bare").AddComponent<JingleBehaviour>();
    // The warning comes from the call itself, with no frame run before it.
    jingle.OnLoad();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "bare: JingleBehaviour has no animator"));
}

TEST_F(UtilityFixture, InfoPanelButtonShowsItsButtonAndOpensANewPanelPerClick)
{
    auto panel = std::make_shared<GameObject>("InfoPanel");
    GameObject& canvas = GameObject::Create("canvas");
    GameObject& makerObject = GameObject::Create("maker");
    auto& maker = Prepared<Instantiater>(makerObject);
    maker.parent.Reset(&canvas.GetTransform());
    // The maker starts with another template, so the click has to put the panel in its place. A
    // button that just called the maker would produce copies of this one.
    maker.srcObject = std::make_shared<GameObject>("other");
    makerObject.SetActive(true);
    GameObject& button = GameObject::Create("infoButton");
    button.SetActive(false);
    GameObject& holder = GameObject::Create("info");
    auto& info = holder.AddComponent<InfoPanelButton>();
    info.defaultButton.Reset(&button);
    info.defaultInfoPanel = panel;
    info.instantiater.Reset(&maker);
    // The button was switched off above, and the first frame turns it on.
    app.Frame();
    EXPECT_TRUE(button.ActiveSelf());

    info.OnClicked();
    info.OnClicked();
    ASSERT_EQ(canvas.ChildCount(), 2u) << "each click opens its own panel";
    EXPECT_EQ(canvas.Child(0)->Name(), "InfoPanel(Clone)");
    EXPECT_EQ(canvas.Child(1)->Name(), "InfoPanel(Clone)");
    EXPECT_EQ(maker.srcObject, panel);

    engine::CaptureLog log;
    // With the maker gone, a click warns and opens nothing, so the two panels remain the only
    // children.
    info.instantiater.Reset();
    info.OnClicked();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "info: InfoPanelButton has no instantiater"));
    EXPECT_EQ(canvas.ChildCount(), 2u);
}

TEST_F(UtilityFixture, DragThresholdIsAFingerDistanceWhateverTheDensity)
{
    struct Case
    {
        float dpi;
        float centimetres;
        bool ownObject; // the event system on its own object rather than the authored one
        // Expected as dpi * centimetres / 2.54, cut to whole pixels: 160 * 0.5 / 2.54 = 31.5 gives
        // 31, and 480 / 2.54 = 188.98 gives 188, where rounding would give 189.
        int pixels;
    };
    // An unknown density (0) keeps a usable threshold: with 0 pixels every tap would start a drag.
    const Case cases[] = {
        {0.0f, 0.5f, true, engine::EventSystem::FALLBACK_DRAG_THRESHOLD},
        {160.0f, 0.5f, true, 31},
        {480.0f, 0.5f, false, 94},
        {480.0f, 1.0f, false, 188},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dpi);
        engine::Screen::SetDpi(c.dpi);
        GameObject& object = GameObject::Create("events");
        auto& own = object.AddComponent<engine::EventSystem>();
        auto& authored = GameObject::Create("authored").AddComponent<engine::EventSystem>();
        // With no system assigned, the component uses the one on its own object. An assigned one
        // takes precedence even if its own object has one too.
        auto& threshold = object.AddComponent<PhysicalDragThreshold>();
        threshold.dragThresholdCM = c.centimetres;
        if (!c.ownObject)
            threshold.eventSystem.Reset(&authored);
        app.Frame();
        EXPECT_EQ((c.ownObject ? own : authored).DragThreshold(), c.pixels);
        EXPECT_EQ((c.ownObject ? authored : own).pixelDragThreshold, -1) << "the other system is left alone";
        // Clears both systems away and runs a frame, so the next case starts with a new pair.
        engine::Destroy(object);
        engine::Destroy(authored.GetGameObject());
        app.Frame();
    }
    engine::CaptureLog log;
    GameObject::Create("lonely").AddComponent<PhysicalDragThreshold>();
    app.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lonely: PhysicalDragThreshold finds no EventSystem"));
}

TEST_F(UtilityFixture, FrameRateReadoutEveryHalfSecondYellowBelowThirty)
{
    GameObject& object = GameObject::Create("fps");
    auto& text = object.AddComponent<engine::Text>();
    object.AddComponent<HUDFPS>();
    // Frame lengths that add up to exactly half a second.
    for (int i = 0; i < 15; ++i)
        app.Frame(1.0f / 32.0f);
    // 15 frames of 1/32 make 0.46875 seconds. These fractions are exact in binary, so the 16th
    // frame lands on 0.5 without rounding and 16 / 0.5 gives 32.
    EXPECT_EQ(text.text, "") << "not before half a second";
    app.Frame(1.0f / 32.0f);
    EXPECT_EQ(text.text, "32.00 FPS");
    EXPECT_EQ(text.color, HUDFPS::FAST_COLOR);

    for (int i = 0; i < 4; ++i)
        app.Frame(0.125f);
    // Four frames in half a second make 8 per second, which is under 30 and turns the text yellow.
    EXPECT_EQ(text.text, "8.00 FPS");
    EXPECT_EQ(text.color, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));

    // At half speed the interval is half a second of game time, and the readout still counts real frames.
    engine::Time::SetTimeScale(0.5f);
    for (int i = 0; i < 16; ++i)
        app.Frame(1.0f / 32.0f);
    // 16 frames at half speed are just 0.25 seconds of game time, so the old reading still stands.
    EXPECT_EQ(text.text, "8.00 FPS");
    for (int i = 0; i < 16; ++i)
        app.Frame(1.0f / 32.0f);
    // The interval ends after 32 frames, which took one real second. Dividing by game time would
    // have shown 64.
    EXPECT_EQ(text.text, "32.00 FPS");

    // A paused stretch neither counts nor spoils the next readout.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        app.Frame(1.0f / 32.0f);
    // The scale goes back to 1 for the last readout and for later tests as well, as TearDown does
    // not reset it.
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i)
        app.Frame(0.125f);
    // Had the ten paused frames been counted, 14 frames in 0.8125 seconds would have shown about
    // 17.
    EXPECT_EQ(text.text, "8.00 FPS");
}

TEST_F(UtilityFixture, FrameRateReadoutWithoutTextSaysSoAndStops)
{
    engine::CaptureLog log;
    auto& fps = GameObject::Create("fps").AddComponent<HUDFPS>();
    app.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fps: HUDFPS needs a Text component"));
    // Switching itself off means that later frames do not repeat the warning.
    EXPECT_FALSE(fps.Enabled());
}
