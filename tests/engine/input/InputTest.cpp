/*
 * Feeds touches, keys, mouse buttons and tilt into the static Input state and checks what a game
 * would poll on each frame. A test injects events, runs a frame so that the input system applies
 * them, and then reads phases, ids, positions and button edges. Input and Screen are shared by the
 * whole process, so the fixture resets them after each test. The last test needs no application
 * and checks the sizes, orientation and areas kept by Screen.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{

using engine::Input;
using engine::TouchAction;
using engine::TouchPhase;

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<engine::Application>();
        system = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*system);
    }
    void TearDown() override
    {
        // The application was given the system by reference, so it lets go of it before either one
        // is destroyed. The two resets keep held keys, touches and sizes from leaking into the
        // next test.
        app->RemoveSystem(*system);
        app.reset();
        Input::Reset();
        engine::Screen::Reset();
    }

    // The touch of a device finger this frame, found by its screen position's x (each test keeps them apart).
    static const engine::Touch* At(float x)
    {
        // Exact comparison of floats works here because the tests inject small whole numbers that
        // come back unchanged. A null result means that no finger is at that x this frame.
        for (const auto& t : Input::Touches())
            if (t.position.x == x)
                return &t;
        return nullptr;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> system;
};

// Device ids such as 501 are mapped to small ids, and a new finger takes the lowest one that is
// free. The first three fingers get 0, 1 and 2.
TEST_F(InputTest, LiftedFingerIdIsReusedByTheNextFinger)
{
    Input::InjectTouch(501, TouchAction::Down, {10, 0});
    Input::InjectTouch(502, TouchAction::Down, {20, 0});
    Input::InjectTouch(503, TouchAction::Down, {30, 0});
    app->Frame();
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(At(10)->fingerId, 0);
    EXPECT_EQ(At(20)->fingerId, 1);
    EXPECT_EQ(At(30)->fingerId, 2);

    Input::InjectTouch(502, TouchAction::Up, {20, 0});
    Input::InjectTouch(504, TouchAction::Down, {40, 0}); // the lifting finger still holds its id this frame
    app->Frame();
    EXPECT_EQ(At(20)->phase, TouchPhase::Ended);
    EXPECT_EQ(At(40)->fingerId, 3);

    // Id 1 became free once the frame that reported finger 502 as Ended was over, so finger 505
    // gets 1 and not 4.
    Input::InjectTouch(505, TouchAction::Down, {50, 0});
    app->Frame();
    EXPECT_EQ(Input::TouchCount(), 4);
    EXPECT_EQ(At(20), nullptr);
    EXPECT_EQ(At(50)->fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0); // index order is the order the fingers went down
    // The newest finger is last in index order although its id is lower than those of two fingers
    // before it, so an index must not be used as a finger id.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 1);
}

TEST_F(InputTest, PhasesFollowPressMoveHoldRelease)
{
    struct Step
    {
        TouchAction action;
        glm::vec2 position;
        TouchPhase phase;
        glm::vec2 delta;
    };
    // The delta is measured from the previous frame's position: from (5, 5) to (8, 9) gives (3,
    // 4). The phase depends on whether the position changed, not on whether a Move event arrived.
    const Step steps[] = {
        {TouchAction::Down, {5, 5}, TouchPhase::Began, {0, 0}},
        {TouchAction::Move, {8, 9}, TouchPhase::Moved, {3, 4}},
        {TouchAction::Move, {8, 9}, TouchPhase::Stationary, {0, 0}}, // reported but not moved
        {TouchAction::Move, {10, 9}, TouchPhase::Moved, {2, 0}},
        {TouchAction::Up, {10, 9}, TouchPhase::Ended, {0, 0}},
    };
    for (const Step& s : steps)
    {
        // One event per frame keeps each step's phase visible on its own.
        Input::InjectTouch(7, s.action, s.position);
        app->Frame();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, s.phase);
        EXPECT_EQ(Input::GetTouch(0).position, s.position);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, s.delta);
    }
    app->Frame(); // a frame with nothing: held still would be Stationary, but the finger has gone
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, HeldFingerWithoutEventsIsStationaryAndCancelEnds)
{
    Input::InjectTouch(1, TouchAction::Down, {1, 1});
    app->Frame();
    // This second frame has no events, which turns Began into Stationary; the finger stays down
    // until an Up or a Cancel arrives.
    app->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(1, TouchAction::Cancel, {1, 1});
    app->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// A tap shorter than a frame must not vanish for code that polls once per frame. The press is
// reported on the first frame and the release is held back to the next, for touches, keys and
// mouse buttons alike.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames)
{
    Input::InjectTouch(3, TouchAction::Down, {4, 4});
    Input::InjectTouch(3, TouchAction::Up, {4, 4});
    Input::InjectKey("space", true);
    Input::InjectKey("space", false);
    Input::InjectMouseButton(1, true);
    Input::InjectMouseButton(1, false);
    app->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    app->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    app->Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp("space"));
}

// The polled mouse takes its position and button 0 from the first finger while that finger is
// down, whereas RealMouse keeps reporting the device. Code that must tell the two apart has to
// read RealMouse.
TEST_F(InputTest, PrimaryTouchDrivesThePolledMouseButNotTheRealOne)
{
    Input::InjectMouseMove({300, 200});
    app->Frame();
    Input::InjectTouch(11, TouchAction::Down, {50, 60});
    app->Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(50, 60, 0));
    EXPECT_FALSE(Input::RealMouse().held[0]);
    EXPECT_EQ(Input::RealMouse().position, glm::vec2(300, 200));

    Input::InjectTouch(12, TouchAction::Down, {90, 90}); // a second finger does not take the mouse over
    Input::InjectTouch(11, TouchAction::Move, {55, 60});
    app->Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(55, 60, 0));

    Input::InjectTouch(11, TouchAction::Up, {55, 60});
    // The polled button still reports its release on the frame in which the finger lifts. The
    // position returns to the real mouse one frame later.
    app->Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    app->Frame();
    EXPECT_EQ(Input::MousePosition(), glm::vec3(300, 200, 0)); // back to the real mouse
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::TouchSupported());
}

TEST_F(InputTest, KeysAndTheBackKey)
{
    Input::InjectKey("escape", true);
    Input::InjectKey("u", true);
    app->Frame();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKeyDown("u"));
    // A frame without new events ends the "down" edge, while the key itself remains held.
    app->Frame();
    EXPECT_FALSE(Input::GetKeyDown("u"));
    EXPECT_TRUE(Input::GetKey("u"));
    EXPECT_FALSE(Input::GetKey("return"));
    Input::InjectKey("u", false);
    Input::InjectKey("return", false); // never went down: nothing
    app->Frame();
    EXPECT_TRUE(Input::GetKeyUp("u"));
    EXPECT_FALSE(Input::GetKeyUp("return"));
}

TEST_F(InputTest, AccelerationIsInjectedOrTiltedByTheArrowKeys)
{
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0, 0, -1));
    Input::InjectKey("right", true);
    app->Frame();
    // The right arrow turns the resting vector (0, 0, -1) by 30 degrees: x = sin 30 = 0.5 and z =
    // -cos 30 = -0.866, so its length stays 1.
    EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.5f);
    EXPECT_NEAR(Input::Acceleration().z, -0.866f, 1e-3f);
    Input::SetSensorAcceleration(glm::vec3(0.1f, 0.2f, -0.9f));
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0.1f, 0.2f, -0.9f)); // a sensor replaces the keys
    Input::InjectAcceleration(glm::vec3(2, 0, 0));
    EXPECT_EQ(Input::Acceleration(), glm::vec3(2, 0, 0)); // and an injected tilt replaces the sensor
    // Clearing the injected value uncovers the sensor's last reading again, not the arrow keys,
    // although "right" is still held.
    Input::InjectAcceleration(std::nullopt);
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0.1f, 0.2f, -0.9f));
}

TEST_F(InputTest, StrayEventsAreIgnored)
{
    Input::InjectTouch(9, TouchAction::Move, {1, 1}); // a finger never seen going down
    Input::InjectTouch(9, TouchAction::Up, {1, 1});
    Input::InjectMouseButton(7, true); // no such button
    app->Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(7));
    // An empty touch has finger id 0, the same as a real first finger, so callers must check
    // TouchCount rather than the id.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0); // out of range reads an empty touch
}

TEST(Screen, SizeDpiSafeAreaAndOrientation)
{
    // This test runs without the fixture, so it resets the shared screen itself, before and after.
    engine::Screen::Reset();
    EXPECT_EQ(engine::Screen::Width(), 1024);
    EXPECT_EQ(engine::Screen::Dpi(), 0.0f);
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::LandscapeLeft);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::LandscapeLeft); // a window cannot turn
    engine::Screen::SetSize(600, 900);
    // Orientation follows the shape of the window: 600 wide and 900 high is taller than wide,
    // hence Portrait.
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::Portrait);
    // Until they are set, the safe area covers the whole screen and the display size equals the
    // screen size.
    EXPECT_EQ(engine::Screen::SafeArea(), (engine::Rect{0, 0, 600, 900}));
    engine::Screen::SetSafeArea(engine::Rect{0, 40, 600, 820});
    EXPECT_EQ(engine::Screen::SafeArea().y, 40.0f);
    EXPECT_EQ(engine::Screen::DisplaySize(), glm::ivec2(600, 900));
    engine::Screen::SetDisplaySize(glm::ivec2(1920, 1080));
    EXPECT_EQ(engine::Screen::DisplaySize(), glm::ivec2(1920, 1080));
    engine::Screen::SetSize(0, -5);
    // Each side is clamped to at least 1, so neither zero nor a negative size gets through.
    EXPECT_EQ(engine::Screen::Size(), glm::ivec2(1, 1));
    engine::Screen::Reset();
}

} // namespace
