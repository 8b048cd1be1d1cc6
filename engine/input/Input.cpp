/*
 * Gathers raw device events and turns them once per frame into the touch, mouse and key state that
 * the query functions read. The Inject functions for touch, mouse and keys only append to a queue;
 * Update clears the one-frame flags, replays postponed events and then the queue, and publishes
 * the touches, so an injected event shows after the next Update at the earliest. The state lives
 * in the current Services. The first finger down also answers as mouse button 0 and as the mouse
 * position.
 */
#include "engine/input/Input.h"

#include "engine/runtime/Services.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <variant>

namespace engine
{
namespace
{

struct TouchEvent
{
    std::int64_t device;
    TouchAction action;
    glm::vec2 position;
};
struct MouseMoveEvent
{
    glm::vec2 position;
};
struct MouseButtonEvent
{
    int button;
    bool down;
};
struct ScrollEvent
{
    glm::vec2 delta;
};
struct KeyEvent
{
    std::string name;
    bool down;
};
using RawEvent = std::variant<TouchEvent, MouseMoveEvent, MouseButtonEvent, ScrollEvent, KeyEvent>;

// Joins the device's finger number to the Touch handed out, whose fingerId is a small number
// chosen here. An ended touch stays in the list until the next BeginFrame, so its last phase can
// be read for one frame.
struct LiveTouch
{
    std::int64_t device = 0;
    Touch touch;
};

struct State
{
    std::vector<RawEvent> queue;
    // A release that came in the frame its press did waits a frame, so the press is seen.
    std::vector<RawEvent> deferred;
    std::vector<LiveTouch> live;
    // A copy of the live touches made at the end of Update; the span from Touches points into it
    // and so holds only until the next Update or Reset.
    std::vector<Touch> touches;
    std::optional<std::int64_t> primary;
    bool touchSupported = false;
    MouseState mouse;
    std::set<std::string, std::less<>> keysHeld;
    std::set<std::string, std::less<>> keysDown;
    std::set<std::string, std::less<>> keysUp;
    std::optional<glm::vec3> injectedAcceleration;
    std::optional<glm::vec3> sensorAcceleration;
};

State& S()
{
    return Services::Current().Get<State>();
}

// Takes the lowest number not in use: with 0 and 2 live it gives 1. A touch that ended this frame
// still holds its number.
int FreeFingerId(const std::vector<LiveTouch>& live)
{
    for (int id = 0;; ++id)
        if (std::none_of(live.begin(), live.end(), [id](const LiveTouch& t) { return t.touch.fingerId == id; }))
            return id;
}

LiveTouch* FindLive(std::int64_t device)
{
    for (auto& t : S().live)
        if (t.device == device && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

const LiveTouch* Primary()
{
    if (!S().primary)
        return nullptr;
    for (const auto& t : S().live)
        if (t.device == *S().primary)
            return &t;
    return nullptr;
}

void ApplyTouch(const TouchEvent& e, bool& defer)
{
    State& s = S();
    LiveTouch* t = FindLive(e.device);
    if (e.action == TouchAction::Down && !t)
    {
        s.touchSupported = true;
        // The role stays with its finger until that touch leaves the list, and a finger already
        // down does not inherit it; the next new touch takes it.
        if (!Primary())
            s.primary = e.device;
        s.live.push_back({e.device, Touch{FreeFingerId(s.live), e.position, glm::vec2(0.0f), TouchPhase::Began}});
        return;
    }
    if (!t)
        return; // a move or release of a finger we never saw go down
    if (e.position != t->touch.position)
    {
        t->touch.deltaPosition += e.position - t->touch.position;
        t->touch.position = e.position;
        // A touch that moves in its first frame stays Began, or readers would miss its start.
        if (t->touch.phase == TouchPhase::Stationary)
            t->touch.phase = TouchPhase::Moved;
    }
    if (e.action == TouchAction::Up || e.action == TouchAction::Cancel)
    {
        // A tap down and up in one frame shows Began now; the event comes back next frame, where
        // BeginFrame has made the touch Stationary, and then ends it.
        if (t->touch.phase == TouchPhase::Began)
            defer = true;
        else
            t->touch.phase = e.action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

// The range test comes first because the number indexes the button arrays. A release of a button
// pressed this frame is postponed, and one of a button not held has no effect on the buttons.
void ApplyMouseButton(const MouseButtonEvent& e, bool& defer)
{
    MouseState& m = S().mouse;
    if (e.button < 0 || e.button >= MouseState::BUTTONS)
        return;
    m.present = true;
    if (e.down)
    {
        m.pressed[e.button] = !m.held[e.button];
        m.held[e.button] = true;
    }
    else if (m.pressed[e.button])
        defer = true;
    else if (m.held[e.button])
    {
        m.held[e.button] = false;
        m.released[e.button] = true;
    }
}

void ApplyKey(const KeyEvent& e, bool& defer)
{
    State& s = S();
    if (e.down)
    {
        // Only a key newly added to the held set counts as down, so key repeat gives no second
        // keysDown entry.
        if (s.keysHeld.insert(e.name).second)
            s.keysDown.insert(e.name);
    }
    else if (s.keysDown.contains(e.name))
        defer = true;
    else if (s.keysHeld.erase(e.name) > 0)
        s.keysUp.insert(e.name);
}

void Apply(const RawEvent& event, std::vector<RawEvent>& deferred)
{
    bool defer = false;
    if (const auto* t = std::get_if<TouchEvent>(&event))
        ApplyTouch(*t, defer);
    else if (const auto* m = std::get_if<MouseMoveEvent>(&event))
    {
        S().mouse.present = true;
        S().mouse.position = m->position;
    }
    else if (const auto* b = std::get_if<MouseButtonEvent>(&event))
        ApplyMouseButton(*b, defer);
    else if (const auto* w = std::get_if<ScrollEvent>(&event))
        S().mouse.scrollDelta += w->delta;
    else if (const auto* k = std::get_if<KeyEvent>(&event))
        ApplyKey(*k, defer);
    if (defer)
        deferred.push_back(event);
}

void BeginFrame()
{
    State& s = S();
    std::erase_if(s.live, [](const LiveTouch& t)
                  { return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled; });
    if (!Primary())
        s.primary.reset();
    for (auto& t : s.live)
    {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = glm::vec2(0.0f);
    }
    for (int b = 0; b < MouseState::BUTTONS; ++b)
        s.mouse.pressed[b] = s.mouse.released[b] = false;
    s.mouse.scrollDelta = glm::vec2(0.0f);
    s.keysDown.clear();
    s.keysUp.clear();
}

bool PrimaryHeld()
{
    const LiveTouch* p = Primary();
    return p && p->touch.phase != TouchPhase::Ended && p->touch.phase != TouchPhase::Canceled;
}

} // namespace

Touch Input::GetTouch(int index)
{
    const auto touches = Touches();
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
        return {};
    return touches[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::Touches()
{
    return S().touches;
}

bool Input::TouchSupported()
{
    return S().touchSupported;
}

void Input::SetTouchSupported(bool supported)
{
    S().touchSupported = supported;
}

// In the frame the primary finger lifts, its position is still returned; afterwards the real mouse
// answers again unless another finger has taken the role.
glm::vec3 Input::MousePosition()
{
    if (const LiveTouch* p = Primary())
        return {p->touch.position, 0.0f};
    return {S().mouse.position, 0.0f};
}

bool Input::MousePresent()
{
    return S().mouse.present;
}

glm::vec2 Input::MouseScrollDelta()
{
    return S().mouse.scrollDelta;
}

bool Input::GetMouseButton(int button)
{
    if (button < 0 || button >= MouseState::BUTTONS)
        return false;
    return S().mouse.held[button] || (button == 0 && PrimaryHeld());
}

bool Input::GetMouseButtonDown(int button)
{
    if (button < 0 || button >= MouseState::BUTTONS)
        return false;
    const LiveTouch* p = Primary();
    return S().mouse.pressed[button] || (button == 0 && p && p->touch.phase == TouchPhase::Began);
}

bool Input::GetMouseButtonUp(int button)
{
    if (button < 0 || button >= MouseState::BUTTONS)
        return false;
    const LiveTouch* p = Primary();
    const bool primaryUp = p && (p->touch.phase == TouchPhase::Ended || p->touch.phase == TouchPhase::Canceled);
    return S().mouse.released[button] || (button == 0 && primaryUp);
}

// Leaves out the finger's imitation of the mouse; the event system reads this, so a touch is not
// dispatched a second time as a mouse.
const MouseState& Input::RealMouse()
{
    return S().mouse;
}

bool Input::GetKey(std::string_view name)
{
    return S().keysHeld.contains(name);
}

bool Input::GetKeyDown(std::string_view name)
{
    return S().keysDown.contains(name);
}

bool Input::GetKeyUp(std::string_view name)
{
    return S().keysUp.contains(name);
}

glm::vec3 Input::Acceleration()
{
    const State& s = S();
    if (s.injectedAcceleration)
        return *s.injectedAcceleration;
    if (s.sensorAcceleration)
        return *s.sensorAcceleration;
    // No sensor on a desktop: the arrow keys tilt the device half way.
    const float x = (GetKey("right") ? 0.5f : 0.0f) - (GetKey("left") ? 0.5f : 0.0f);
    const float y = (GetKey("up") ? 0.5f : 0.0f) - (GetKey("down") ? 0.5f : 0.0f);
    // Completes a vector of length 1: right alone gives (0.5, 0, -0.87), right with up (0.5, 0.5,
    // -0.71), and no key (0, 0, -1).
    return {x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))};
}

void Input::InjectTouch(std::int64_t deviceFinger, TouchAction action, glm::vec2 position)
{
    S().queue.emplace_back(TouchEvent{deviceFinger, action, position});
}

void Input::InjectMouseMove(glm::vec2 position)
{
    S().queue.emplace_back(MouseMoveEvent{position});
}

void Input::InjectMouseButton(int button, bool down)
{
    S().queue.emplace_back(MouseButtonEvent{button, down});
}

void Input::InjectScroll(glm::vec2 delta)
{
    S().queue.emplace_back(ScrollEvent{delta});
}

void Input::InjectKey(std::string_view name, bool down)
{
    S().queue.emplace_back(KeyEvent{std::string(name), down});
}

void Input::InjectAcceleration(std::optional<glm::vec3> acceleration)
{
    S().injectedAcceleration = acceleration;
}

void Input::SetSensorAcceleration(std::optional<glm::vec3> acceleration)
{
    S().sensorAcceleration = acceleration;
}

void Input::Update()
{
    State& s = S();
    BeginFrame();
    std::vector<RawEvent> events = std::move(s.deferred);
    s.deferred.clear();
    // Postponed releases go first, so that a release from the last frame is applied before a new
    // press of the same key or button. Working on a local list lets Apply fill s.deferred again
    // during the loop.
    events.insert(events.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
    s.queue.clear();
    for (const RawEvent& e : events)
        Apply(e, s.deferred);
    s.touches.clear();
    for (const auto& t : s.live)
        s.touches.push_back(t.touch);
}

// Live touches vanish without an Ended phase, and queued events, held keys and the touchSupported
// flag are lost too.
void Input::Reset()
{
    S() = State{};
}

} // namespace engine
