#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

// One finger on the screen this frame. Positions are screen pixels from the bottom-left corner.
struct Touch
{
    int fingerId = 0; // small, reused once the finger has lifted; the pointer id of its events
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The real mouse alone, never driven by touches: what the pointer-event system dispatches as pointer -1.
struct MouseState
{
    static constexpr int BUTTONS = 3; // left, right, middle

    bool present = false;
    glm::vec2 position{0.0f};
    bool held[BUTTONS] = {};
    bool pressed[BUTTONS] = {};  // went down this frame
    bool released[BUTTONS] = {}; // went up this frame
    glm::vec2 scrollDelta{0.0f};
};

enum class TouchAction
{
    Down,
    Move,
    Up,
    Cancel
};

// Raw input of the current frame: touches, the mouse, keys and the acceleration vector. The platform's events
// and injected ones go through the same queue and are applied at the frame's input step, so a test sees exactly
// what a device would give. On a touch device the primary touch also drives the polled mouse queries.
class Input
{
public:
    static constexpr int MOUSE_POINTER_ID = -1;

    static int TouchCount() { return static_cast<int>(Touches().size()); }
    static Touch GetTouch(int index); // in the order the fingers went down
    static std::span<const Touch> Touches();
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);

    // Polled mouse: the real mouse, or the primary touch while one is down.
    static glm::vec3 MousePosition();
    static bool MousePresent();
    static glm::vec2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static const MouseState& RealMouse();

    // Keys by name, lower case as SDL names them: "a", "1", "space", "return", "escape", "left".
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool BackKeyDown() { return GetKeyDown("escape"); } // Escape, and Android's back key

    // In g, device axes; lying flat face up reads (0, 0, -1).
    static glm::vec3 Acceleration();

    // Injection, applied at the next input step in the order given. `deviceFinger` is the platform's id of a
    // finger; the touch gets its own small id.
    static void InjectTouch(std::int64_t deviceFinger, TouchAction action, glm::vec2 position);
    static void InjectMouseMove(glm::vec2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(glm::vec2 delta);
    static void InjectKey(std::string_view name, bool down);
    // Overrides the sensor (and the arrow keys) until cleared with nullopt.
    static void InjectAcceleration(std::optional<glm::vec3> acceleration);
    // What the platform's sensor reads, when there is one.
    static void SetSensorAcceleration(std::optional<glm::vec3> acceleration);

    // The input step: the previous frame's ended touches go, their ids are freed, then the queue is applied.
    static void Update();
    static void Reset();
};

} // namespace engine
