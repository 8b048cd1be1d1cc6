/*
 * Drives a press-and-hold gate and a self-hiding panel with simulated touches and frames of fixed
 * length, so that a duration is simply a number of frames. The fixture wires a gate to a button
 * and a hint, and the gate tests watch the hint, the gate's own fields and a counter raised by the
 * button's listener. Time limits are checked a little before and a little after, not on the exact
 * frame.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/gate/ParentalGatePanel.h"
#include "shell/gate/ParentalGateTrigger.h"
#include "tests/shell/ShellUiFixture.h"

#include <gtest/gtest.h>

namespace
{

// Ten frames make one second. The tests stop at 29 frames or run past 30, as tenths summed in
// float need not reach 3.0 exactly on frame 30.
constexpr float FRAME = 0.1f;

// A parents' button of 100 x 60 at the canvas centre whose action counts, with its small hint above it.
class ParentalGate : public ShellUiFixture
{
protected:
    void SetUp() override
    {
        OpenUi(FRAME);
        engine::RectTransform& rect = Ui("ParentsButton", canvas->GetTransform(), {100.0f, 60.0f});
        rect.GetGameObject().AddComponent<engine::Image>();
        button = &rect.GetGameObject().AddComponent<engine::Button>();
        button->onClick.listeners.AddListener([this] { ++actions; });
        hint = &Ui("Hint", rect.GetTransform(), {80.0f, 20.0f}, {0.0f, 50.0f}).GetGameObject();
        hint->SetActive(false);
        gate = &rect.GetGameObject().AddComponent<ParentalGateTrigger>();
        gate->parentalGateS.Reset(hint);
        app->Frame();
    }
    void TearDown() override
    {
        // The time scale is static, so a zero left behind would stop the clock for later tests.
        engine::Time::SetTimeScale(1.0f);
        ShellUiFixture::TearDown();
    }

    void Press() { Finger(engine::TouchAction::Down, {0.0f, 0.0f}); }
    void Release() { Finger(engine::TouchAction::Up, {0.0f, 0.0f}); }
    void Hold(int frames) { Frames(frames); } // frames after the press frame

    engine::Button* button = nullptr;
    engine::GameObject* hint = nullptr;
    ParentalGateTrigger* gate = nullptr;
    int actions = 0;
};

} // namespace

TEST_F(ParentalGate, AShortTapOnlyFlashesTheHint)
{
    Press();
    EXPECT_TRUE(hint->ActiveSelf()) << "the hint shows while the button is held";
    Hold(5);
    Release();
    EXPECT_FALSE(hint->ActiveSelf());
    // Four more seconds with the finger up would expose a count that went on after the release.
    Frames(40);
    EXPECT_EQ(actions, 0) << "the button's own click no longer runs its listeners";
    EXPECT_EQ(gate->downTime, ParentalGateTrigger::NO_PRESS) << "the completed click cleared the press";
}

TEST_F(ParentalGate, HoldingPastThreeSecondsRunsTheActionOnceWhileTheFingerIsDown)
{
    Press();
    Hold(29); // 2.9 s
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(hint->ActiveSelf());
    Hold(6); // 3.5 s
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(hint->ActiveSelf()) << "the hint goes when the action runs";
    EXPECT_TRUE(gate->pressed);
    // Three more seconds of holding would be enough for a second run if the count restarted by
    // itself.
    Hold(30); // 6.5 s
    Release();
    Frames(40);
    EXPECT_EQ(actions, 1) << "neither holding on nor releasing runs it again";

    Press();
    Hold(35);
    EXPECT_EQ(actions, 2) << "the next long press runs it again";
}

TEST_F(ParentalGate, ReleasingEarlyAndPressingAgainCountsFromZero)
{
    Press();
    Hold(29);
    Release();
    Press();
    Hold(29);
    EXPECT_EQ(actions, 0) << "2.9 s twice is no 3 s hold";
    Hold(3);
    EXPECT_EQ(actions, 1);
}

TEST_F(ParentalGate, AButtonWithoutListenersHidesTheHintAfterThreeSeconds)
{
    engine::GameObject& other = Ui("Plain", canvas->GetTransform(), {100.0f, 60.0f}, {0.0f, -100.0f}).GetGameObject();
    other.AddComponent<engine::Image>();
    auto& plainGate = other.AddComponent<ParentalGateTrigger>(); // no button at all
    plainGate.parentalGateS.Reset(hint);
    app->Frame();

    // y = -100 lies inside the plain object, which spans -130 to -70, and clear of the parents'
    // button at -30 to 30.
    Finger(engine::TouchAction::Down, {0.0f, -100.0f});
    EXPECT_TRUE(hint->ActiveSelf());
    Hold(35);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_TRUE(plainGate.invoked);
    EXPECT_EQ(actions, 0);
}

TEST_F(ParentalGate, PausedGameTimePausesTheCount)
{
    Press();
    Hold(10);
    engine::Time::SetTimeScale(0.0f);
    // Five seconds at scale 0 would pass the limit on their own if they counted.
    Hold(50);
    EXPECT_EQ(actions, 0);
    engine::Time::SetTimeScale(1.0f);
    Hold(25);
    EXPECT_EQ(actions, 1) << "1 s before the pause and 2.5 s after it make more than 3 s";
}

TEST_F(ParentalGate, ThePanelHidesItselfFiveSecondsAfterShow)
{
    engine::GameObject& holder = engine::GameObject::Create("ParentsGate");
    auto& panel = holder.AddComponent<ParentalGatePanel>();
    engine::GameObject& root = Ui("Panel", canvas->GetTransform(), {300.0f, 200.0f}).GetGameObject();
    root.SetActive(false);
    panel.rootObject.Reset(&root);
    app->Frame();

    panel.Show();
    EXPECT_TRUE(root.ActiveSelf());
    // 4.9 s and then 5.2 s after Show lie on either side of the limit.
    Frames(49);
    EXPECT_TRUE(root.ActiveSelf());
    Frames(3);
    EXPECT_FALSE(root.ActiveSelf());

    // Shown again while it shows, the five seconds start over.
    panel.Show();
    Frames(30);
    panel.Show();
    // Seven seconds after the first Show but four after the second, so only a restarted count
    // keeps the panel up. Twelve more frames bring it to 5.2 s.
    Frames(40);
    EXPECT_TRUE(root.ActiveSelf());
    Frames(12);
    EXPECT_FALSE(root.ActiveSelf());
}
