/*
 * Checks components that act on their own object or another one after a time, on a date, on an
 * event, on leaving the view or on a key press. The fixture runs an application with a fixed frame
 * time, so a test decides exactly how much time passes. Components that need settings are added to
 * an inactive object, which is activated once they are filled in. Removal takes effect with a
 * frame, so tests run one before they look, using handles that turn false when the object is gone.
 */
#include "core/device/FingerDebug.h"
#include "core/objects/ActivateButtonOnStart.h"
#include "core/objects/DestroyByLimitDate.h"
#include "core/objects/DestroyMe.h"
#include "core/objects/DestroyToMakeEnable.h"
#include "core/objects/InstantiateTest.h"
#include "core/objects/StageOutAndDestory.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>

using engine::GameObject;
using engine::LocalDateTime;

namespace
{

class LifetimeFixture : public ::testing::Test
{
protected:
    // The default of 1/64 s is exact in binary floating point, so sums of frames carry no rounding
    // error. One frame is run in advance, so tests add their objects to an application already in
    // motion.
    explicit LifetimeFixture(float frameTime = 1.0f / 64.0f)
    {
        engine::ApplicationSettings settings;
        settings.frameTime = frameTime;
        app = std::make_unique<engine::Application>(settings);
        app->CreateScene("Life");
        app->Frame();
    }
    // Some tests fix the device clock, which is static and would otherwise stay fixed for later
    // tests.
    void TearDown() override { engine::DeviceClock::UseSystemClock(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }

    // Held by pointer so that a test can end the application early and watch its objects go with
    // it.
    std::unique_ptr<engine::Application> app;
};

using ActivateButtonOnStartTest = LifetimeFixture;

// Steps of 0.3 s never land on one second: three frames give 0.9 s and the fourth jumps to 1.2 s.
class ActivateButtonOnUnevenFrames : public LifetimeFixture
{
protected:
    ActivateButtonOnUnevenFrames() : LifetimeFixture(0.3f) {}
};

// The button is switched off before the component is added, so a later change to on must be the
// component's work.
engine::Button& LockedButton()
{
    GameObject& go = GameObject::Create("start");
    engine::Button& button = go.AddComponent<engine::Button>();
    button.interactable = false;
    go.AddComponent<ActivateButtonOnStart>();
    return button;
}

} // namespace

TEST_F(ActivateButtonOnUnevenFrames, TheButtonWorksFromTheFrameThatPassesTheTime)
{
    engine::Button& button = LockedButton();
    Frames(3); // 0.9 s
    EXPECT_FALSE(button.interactable);
    app->Frame();
    EXPECT_TRUE(button.interactable) << "1.2 s";
}

TEST_F(ActivateButtonOnStartTest, FramesThatReachTheTimeExactlyAlsoCount)
{
    engine::Button& button = LockedButton();
    // 63 frames make 63/64 s, just short of the limit; the next one reaches it exactly, which
    // shows that the comparison includes equality.
    Frames(63);
    EXPECT_FALSE(button.interactable);
    app->Frame();
    EXPECT_TRUE(button.interactable) << "64 frames of 1/64 s make exactly 1 s";

    button.interactable = false;
    Frames(10);
    EXPECT_FALSE(button.interactable) << "it switches the button on once, then leaves it to the scene";

    engine::CaptureLog log;
    GameObject::Create("buttonless").AddComponent<ActivateButtonOnStart>();
    // 70 frames run past the one second, yet a single warning is expected, so the missing button
    // is not reported again in each frame.
    Frames(70);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ActivateButtonOnStart on buttonless has no Button"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

using DestroyByLimitDateTest = LifetimeFixture;

// The limits are whole days in local time. With the end on 25 December, 23:59:59 that day keeps
// the object and one second past midnight on the 26th removes it. A limit whose flag is off has no
// say.
TEST_F(DestroyByLimitDateTest, LivesFromTheStartDayToTheEndDayBothIncluded)
{
    struct Case
    {
        LocalDateTime today;
        bool useStart;
        bool useEnd;
        bool kept;
    };
    // Period 2026-12-01 .. 2026-12-25.
    const Case cases[] = {
        {{2026, 12, 25, 23, 59, 59}, false, true, true}, {{2026, 12, 26, 0, 0, 1}, false, true, false},
        {{2026, 12, 1, 0, 0, 0}, true, false, true},     {{2026, 11, 30, 23, 59, 59}, true, false, false},
        {{2027, 1, 1, 12, 0, 0}, true, false, true},     {{2026, 1, 1, 12, 0, 0}, false, true, true},
        {{2025, 1, 1, 12, 0, 0}, false, false, true},    {{2027, 1, 1, 12, 0, 0}, true, true, false},
    };
    for (const Case& c : cases)
    {
        engine::DeviceClock::SetFixedNow(c.today);
        GameObject& go = GameObject::Create("sale");
        // Inactive until the dates are set, so that the component does not judge the day by its
        // default values.
        go.SetActive(false);
        DestroyByLimitDate& limit = go.AddComponent<DestroyByLimitDate>();
        limit.useStartLimit = c.useStart;
        limit.startYear = 2026;
        limit.startMonth = 12;
        limit.startDay = 1;
        limit.useEndLimit = c.useEnd;
        limit.endYear = 2026;
        limit.endMonth = 12;
        limit.endDay = 25;
        go.SetActive(true);
        const engine::Ref<GameObject> kept(&go);
        app->Frame();
        EXPECT_EQ(bool(kept), c.kept) << engine::DeviceClock::Format(c.today, "yyyy-MM-dd HH:mm:ss");
        // A survivor is removed by hand, so the next case does not start with an object from this
        // one.
        if (kept)
            engine::Destroy(*kept);
        app->Frame();
    }
}

TEST_F(DestroyByLimitDateTest, ALimitThatIsNoDateIsReportedAndLeftOut)
{
    engine::DeviceClock::SetFixedNow({2026, 5, 10, 9, 0, 0});
    engine::CaptureLog log;
    GameObject& go = GameObject::Create("broken");
    go.SetActive(false);
    DestroyByLimitDate& limit = go.AddComponent<DestroyByLimitDate>();
    limit.useEndLimit = true;
    limit.endYear = 2026;
    limit.endMonth = 2;
    // 30 February does not exist. Today is 10 May 2026, so a limit moved to a nearby real day
    // would already have passed and removed the object; its survival shows that the limit was
    // dropped.
    limit.endDay = 30;
    go.SetActive(true);
    const engine::Ref<GameObject> kept(&go);
    app->Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "broken: DestroyByLimitDate ignores its end limit"));
    EXPECT_TRUE(kept);
}

using DestroyToMakeEnableTest = LifetimeFixture;

// Covers three endings: the cover goes first, the target goes first, or both go with the
// application.
TEST_F(DestroyToMakeEnableTest, HidesItsTargetWhileItLives)
{
    GameObject& target = GameObject::Create("button");
    GameObject& cover = GameObject::Create("cover");
    cover.SetActive(false);
    // The target is set while the cover is inactive, and it is hidden by the activation itself,
    // before any frame.
    cover.AddComponent<DestroyToMakeEnable>().tgtObject.Reset(&target);
    cover.SetActive(true);
    EXPECT_FALSE(target.ActiveSelf());
    app->Frame();
    engine::Destroy(cover);
    app->Frame();
    EXPECT_TRUE(target.ActiveSelf());

    GameObject& orphan = GameObject::Create("orphan");
    GameObject& gone = GameObject::Create("gone");
    orphan.SetActive(false);
    orphan.AddComponent<DestroyToMakeEnable>().tgtObject.Reset(&gone);
    orphan.SetActive(true);
    // The target goes first here, so the cover holds a handle to a destroyed object when its own
    // end comes and must not touch it.
    engine::Destroy(gone);
    app->Frame();
    engine::Destroy(orphan);
    app->Frame();
    EXPECT_EQ(engine::FindGameObject("gone"), nullptr) << "a target destroyed first is left alone";

    // Both still there when the scene goes: the cover's end must not wake anything in the dying scene.
    GameObject& last = GameObject::Create("last");
    last.SetActive(false);
    last.AddComponent<DestroyToMakeEnable>().tgtObject.Reset(&target);
    last.SetActive(true);
    app->Frame();
    EXPECT_FALSE(target.ActiveSelf());
    // Ends the application while cover and target both exist. The pointer is null afterwards, so
    // nothing may use it; TearDown touches only the clock.
    app.reset();
}

using DestroyMeTest = LifetimeFixture;

// The method is found by the text Destroy, so renaming it would break events bound to that name
// without a compile error.
TEST_F(DestroyMeTest, AnEventBoundByNameRemovesTheObject)
{
    GameObject& go = GameObject::Create("flash");
    go.AddComponent<DestroyMe>();
    const engine::Ref<GameObject> flash(&go);
    EXPECT_EQ(engine::SendMessage(go, "Destroy"), 1);
    EXPECT_TRUE(flash) << "removed at the end of the frame";
    app->Frame();
    EXPECT_FALSE(flash);
}

using StageOutAndDestoryTest = LifetimeFixture;

// Moves the sprite in two steps: at x = 1 part of it is still in view and it must stay, at x = 40
// it is far outside and must go.
TEST_F(StageOutAndDestoryTest, GoesOnceNoCameraSeesItAnyMore)
{
    engine::RenderSystem render(std::make_unique<engine::SoftwareBackend>());
    // Rendering has to run for the camera to see the sprite. The render system is local to the
    // test and the application outlives it, so it is removed again at the end.
    app->AddSystem(render);
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag(engine::Camera::MAIN_TAG);
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<engine::Camera>().orthographicSize = 1.5f;
    GameObject& ball = GameObject::Create("ball");
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(20, 20, engine::Color::White());
    sprite->rect = {0, 0, 20, 20};
    ball.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    ball.AddComponent<StageOutAndDestory>();
    const engine::Ref<GameObject> alive(&ball);
    Frames(3);
    ASSERT_TRUE(alive) << "on stage";
    ball.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    Frames(3);
    ASSERT_TRUE(alive) << "still partly seen";
    ball.GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(alive);
    app->RemoveSystem(render);
}

using InstantiateTestTest = LifetimeFixture;

// The three objects expected are the mask itself and one copy for each of two presses.
TEST_F(InstantiateTestTest, EachSpacePressMakesACopy)
{
    engine::InputSystem input(false);
    app->AddSystem(input);
    GameObject& mask = GameObject::Create("mask");
    mask.AddComponent<FingerDebug>();
    GameObject::Create("tester").AddComponent<InstantiateTest>().mask.Reset(&mask);
    app->Frame();
    engine::Input::InjectKey("space", true);
    app->Frame();
    // The key must be released in between, since a second press counts only as a change from up to
    // down.
    engine::Input::InjectKey("space", false);
    app->Frame();
    engine::Input::InjectKey("space", true);
    app->Frame();
    // One more frame with the key still held, to show that holding it makes no further copy.
    app->Frame();
    EXPECT_EQ(engine::FindObjectsOfType<FingerDebug>().size(), 3u) << "two presses, held frames make no more";
    app->RemoveSystem(input);
    // The key is still down in the static input state, so it is cleared for the tests that follow.
    engine::Input::Reset();
}
