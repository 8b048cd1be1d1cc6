/*
 * Checks when a long tap fires, counting frames of a fixed length instead of waiting in real time.
 * Handler builds a box whose long-tap event raises a counter, Press and Release act on its centre,
 * and the tests step frames up to and past the limit. The last test loads the same component from
 * scene data, to show that the time and the event's targets can be set there.
 */
#include "touch/vyx/VyxLongTapHandler.h"

#include "TouchSceneFixture.h"

#include "core/objects/DestroyMe.h"
#include "engine/assets/SceneFile.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"

namespace
{
class VyxLongTapHandlerTest : public TouchSceneFixture
{
protected:
    VyxLongTapHandler& Handler()
    {
        // The listener is attached before the object is activated, so no call can be missed by the
        // counter.
        engine::GameObject& go = Box({0.0f, 0.0f});
        VyxLongTapHandler& handler = go.AddComponent<VyxLongTapHandler>();
        handler.longTapEvent().listeners.AddListener([this] { ++calls; });
        go.SetActive(true);
        return handler;
    }
    void Press() { Touch(engine::TouchAction::Down, {0.0f, 0.0f}); }
    void Release() { Touch(engine::TouchAction::Up, {0.0f, 0.0f}); }

    int calls = 0;
};

// Frames of 1/64 s: the press frame counts, so after n frames held the timer shows 3 - n / 64.
constexpr int FRAMES_IN_3_S = 192;
} // namespace

TEST_F(VyxLongTapHandlerTest, FiresOnceWhenTheTimeHasRunOutWhileHeld)
{
    VyxLongTapHandler& handler = Handler();
    Press();
    // The press frame plus 191 more make 192, which brings the timer to exactly 0. Steps of 1/64
    // are exact in binary, so no rounding blurs this boundary.
    Frames(FRAMES_IN_3_S - 1);
    EXPECT_EQ(calls, 0) << "exactly 3 s held: not yet below zero";
    app->Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handler.pressing);
    // Longer than a whole second countdown while the finger is still down, so a timer that
    // restarted by itself would show up as another call.
    Frames(200);
    Release();
    EXPECT_EQ(calls, 1) << "once per press";

    Press();
    Frames(FRAMES_IN_3_S);
    EXPECT_EQ(calls, 2) << "the next press times again from the start";
}

TEST_F(VyxLongTapHandlerTest, ReleasingBeforeTheTimeCallsNothing)
{
    Handler();
    Press();
    Frames(185); // 2.9 s
    Release();
    Frames(200);
    EXPECT_EQ(calls, 0);

    Press();
    // The two holds last 101 and 151 frames. Together they pass 192, so a timer that carried on
    // from the first press would have fired by the check below.
    Frames(100);
    Release();
    Press();
    Frames(150);
    EXPECT_EQ(calls, 0) << "each press starts a fresh count";
    // Brings the second hold alone to 201 frames, past the limit.
    Frames(50);
    EXPECT_EQ(calls, 1);
}

TEST_F(VyxLongTapHandlerTest, SceneDataBindsTheHandlersAndTheTime)
{
    std::string error;
    // The event is bound by name to the Destroy operation of a component on the same object, so a
    // successful long tap removes the balloon itself.
    const auto original = engine::SceneFile::ParseTemplate(R"({"objects": [{"name": "balloon", "components": [
        {"class": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}}, {"class": "VyxElement"}, {"class": "DestroyMe"},
        {"class": "VyxLongTapHandler", "fields": {"timeSetting": 0.5,
            "_longTapEvent": [{"target": {"ref": "balloon", "component": "DestroyMe"}, "operation": "Destroy"}]}}]}]})",
                                                           "balloon.json", error);
    ASSERT_TRUE(original) << error;
    // The reference turns false once the object is destroyed, which lets the test ask about the
    // balloon after it is gone.
    const engine::Ref<engine::GameObject> balloon(&engine::Instantiate(*original));
    app->Frame();
    Press();
    // With the press frame that is 31 frames, or 0.484 s. Two more make 33, one past the 32 frames
    // at which the timer stands at exactly 0.
    Frames(30);
    EXPECT_TRUE(balloon) << "0.48 s";
    Frames(2);
    EXPECT_FALSE(balloon) << "past 0.5 s the bound handler removed it";
}
