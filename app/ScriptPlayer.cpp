/*
 * Plays a JSON list of steps against the running application. Load hands the text to Parse, which
 * has CheckStep vet each step before any is kept, so RunStep and the checks it calls can read
 * fields without testing their types. BeforeFrame then plays steps from _next until a wait begins,
 * a step fails or the list ends; Waiting decides on later frames when to go on. Taps and key
 * presses queue their release in _releases for the following BeforeFrame, and Fail keeps the first
 * failure.
 */
#include "app/ScriptPlayer.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

#include <climits>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace
{

constexpr std::int64_t SCRIPT_FINGER_BASE = 1'000'000; // keeps scripted fingers apart from a real screen's
// In seconds of unscaled time, for a scene wait that gives no timeout.
constexpr double DEFAULT_SCENE_TIMEOUT = 10.0;
// Together with the base this keeps scripted ids between 1000000 and 1000999.
constexpr long long MAX_FINGER = 999;

// The keys that name what a step does. A new one needs a check in CheckStep and a branch in
// RunStep, which passes over a step it does not know as if it were done.
const char* const ACTIONS[] = {"touch", "mouse", "scroll",     "key",    "tilt",
                               "tap",   "wait",  "screenshot", "expect", "seed"};

// The contains test has to come first: reading a missing key of a const json object with [] is
// undefined.
bool IsNumber(const nlohmann::json& step, const char* key, bool required)
{
    return step.contains(key) ? step[key].is_number() : !required;
}

// A whole number in [low, high]; absent is fine unless required.
bool IsWhole(const nlohmann::json& step, const char* key, long long low, long long high, bool required = false)
{
    if (!step.contains(key))
        return !required;
    const nlohmann::json& v = step[key];
    // A number written as 3.0 is stored as floating point and refused, although its value is
    // whole.
    if (!v.is_number_integer())
        return false;
    // The parser stores non-negative integers as unsigned. Comparing them unsigned keeps a huge
    // value such as 18446744073709551615 from turning into -1 and passing a range that admits it.
    // A low of 0 or less needs no test here, and `high` must not be negative.
    if (v.is_number_unsigned())
    {
        const auto u = v.get<unsigned long long>();
        return (low <= 0 || u >= static_cast<unsigned long long>(low)) && u <= static_cast<unsigned long long>(high);
    }
    return v.get<long long>() >= low && v.get<long long>() <= high;
}

// The length has to match exactly, since RunStep reads the elements by fixed index.
bool IsVector(const nlohmann::json& j, std::size_t size)
{
    if (!j.is_array() || j.size() != size)
        return false;
    for (const auto& e : j)
        if (!e.is_number())
            return false;
    return true;
}

// A missing coordinate counts as 0, so {"touch": "up"} lifts at (0, 0) and not where the finger
// was last.
glm::vec2 PositionOf(const nlohmann::json& step)
{
    return {step.value("x", 0.0f), step.value("y", 0.0f)};
}

bool OneOf(const nlohmann::json& j, std::initializer_list<const char*> names)
{
    // get<std::string> throws on another type, so a number or null is turned away first.
    if (!j.is_string())
        return false;
    for (const char* n : names)
        if (j.get<std::string>() == n)
            return true;
    return false;
}

} // namespace

bool ScriptPlayer::Load(const std::string& path, std::string& error)
{
    // Binary mode passes the bytes to the parser unchanged. An empty file opens well and is then
    // refused by Parse as invalid JSON.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return error = path + ": cannot read the script", false;
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

bool ScriptPlayer::Parse(std::string_view text, const std::string& name, std::string& error)
{
    _name = name;
    // The false turns exceptions off; a syntax error comes back as a discarded value instead.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded())
        return error = name + ": not valid JSON", false;
    // Both a bare array and an object with "steps" are accepted. Other keys beside "steps" are
    // ignored.
    const nlohmann::json* steps = &j;
    if (j.is_object() && j.contains("steps"))
        steps = &j["steps"];
    if (!steps->is_array())
        return error = name + ": expected {\"steps\": [...]}", false;
    // One bad step refuses the whole script before any input is injected. Steps are numbered from
    // 1 in the message.
    for (std::size_t i = 0; i < steps->size(); ++i)
    {
        std::string problem;
        if (!CheckStep((*steps)[i], problem))
            return error = name + ": step " + std::to_string(i + 1) + ": " + problem, false;
    }
    // The steps are copied because `j` ends with this function.
    _steps.assign(steps->begin(), steps->end());
    return true;
}

// Checks the shape of one step only. Whether the named objects or scenes exist is found out when
// the step runs.
bool ScriptPlayer::CheckStep(const nlohmann::json& step, std::string& error) const
{
    if (!step.is_object())
        return error = "a step is an object such as {\"tap\": \"Button\"}", false;
    int actions = 0;
    std::string action;
    // `action` ends up as the last match, which matters only when there is exactly one. A step
    // with both "tap" and "wait" counts 2 and is refused. Keys outside the list are not reported.
    for (const char* a : ACTIONS)
        if (step.contains(a))
            ++actions, action = a;
    if (actions != 1)
        return error =
                   "a step needs exactly one of touch, mouse, scroll, key, tilt, tap, wait, screenshot, expect, seed",
               false;
    const nlohmann::json& v = step[action];
    const bool position = IsNumber(step, "x", false) && IsNumber(step, "y", false);
    if (action == "touch" &&
        (!OneOf(v, {"down", "move", "up", "cancel"}) || !position || !IsWhole(step, "finger", 0, MAX_FINGER)))
        return error = "touch takes \"down\", \"move\", \"up\" or \"cancel\" with numbers x, y and a finger from 0 "
                       "to " +
                       std::to_string(MAX_FINGER),
               false;
    if (action == "mouse" && (!OneOf(v, {"move", "down", "up"}) || !position || !IsWhole(step, "button", 0, 2)))
        return error = "mouse takes \"move\", \"down\" or \"up\" with numbers x, y and a button 0, 1 or 2", false;
    if (action == "scroll" && !IsVector(v, 2))
        return error = "scroll takes [dx, dy]", false;
    if (action == "key" &&
        (!v.is_string() || (step.contains("action") && !OneOf(step["action"], {"down", "up", "press"}))))
        return error = "key takes a key name and an action \"down\", \"up\" or \"press\"", false;
    // Reading the name as a string cannot throw here, because the check above has already returned
    // for other types.
    if (action == "key" && !engine::InputSystem::IsKeyName(v.get<std::string>()))
        return error = "key: no key is named \"" + v.get<std::string>() + "\"", false;
    if (action == "tilt" && !v.is_null() && !IsVector(v, 3))
        return error = "tilt takes [x, y, z] in g, or null to give the sensor back", false;
    if (action == "tap" && (!v.is_string() || !IsWhole(step, "finger", 0, MAX_FINGER)))
        return error = "tap takes an object's name or path", false;
    // The number sits under the action's own key, so the step itself is passed. The limit is the
    // largest 32-bit value, which is what RunStep casts to.
    if (action == "seed" && !IsWhole(step, "seed", 0, 0xffffffffLL, true))
        return error = "seed takes a whole number from 0 to 4294967295", false;
    if (action == "screenshot" && (!v.is_string() || v.get<std::string>().empty()))
        return error = "screenshot takes a file name", false;
    if (action == "wait")
    {
        // The upper limit is INT_MAX because RunStep reads the count as an int.
        const bool frames = v.is_object() && v.contains("frames") && IsWhole(v, "frames", 0, INT_MAX, true);
        const bool seconds =
            v.is_object() && v.contains("seconds") && v["seconds"].is_number() && v["seconds"].get<double>() >= 0.0;
        const bool scene = v.is_object() && v.contains("scene") && v["scene"].is_string() &&
                           IsNumber(v, "timeout", false) &&
                           (!v.contains("timeout") || v["timeout"].get<double>() >= 0.0);
        // The three bools add up as integers: {"frames": 2, "seconds": 1} gives 2 and is refused,
        // as is an object matching none of the forms.
        if (frames + seconds + scene != 1)
            return error = "wait takes {\"frames\": n}, {\"seconds\": s} or {\"scene\": name, \"timeout\": s}", false;
    }
    if (action == "expect")
    {
        // The size tests keep the forms from being mixed, so Expect can pick one by a single key.
        const bool named =
            v.is_object() && v.size() == 1 &&
            ((v.contains("scene") && v["scene"].is_string()) || (v.contains("active") && v["active"].is_string()) ||
             (v.contains("inactive") && v["inactive"].is_string()));
        const bool rotation = v.is_object() && v.size() == 3 && v.contains("rotation") && v["rotation"].is_string() &&
                              IsNumber(v, "degrees", true) && IsNumber(v, "within", true);
        const bool near = v.is_object() && v.size() == 4 && v.contains("near") && v["near"].is_string() &&
                          IsNumber(v, "x", true) && IsNumber(v, "y", true) && IsNumber(v, "within", true);
        if (!named && !rotation && !near)
            return error = "expect takes {\"scene\": name}, {\"active\": object}, {\"inactive\": object}, "
                           "{\"rotation\": object, \"degrees\": d, \"within\": d} or "
                           "{\"near\": object, \"x\": px, \"y\": px, \"within\": px}",
                   false;
    }
    return true;
}

// _next counts from 0, so index 4 reads "step 5". It has to be called before _next moves on, or
// the message would name the following step.
std::string ScriptPlayer::Where() const
{
    return _name + ": step " + std::to_string(_next + 1);
}

void ScriptPlayer::Fail(const std::string& message)
{
    // The first failure is the one reported; later calls change nothing.
    if (_failed)
        return;
    _failed = true;
    _failure = message;
    engine::Log::RuntimeError(message);
}

std::string ScriptPlayer::TakeScreenshotPath()
{
    // Emptying the path as it is handed over keeps the same request from being written again after
    // the next frame.
    return std::exchange(_screenshot, {});
}

// True means that BeforeFrame must play nothing this frame. When a wait ends, the step is counted
// as done and false lets the following steps play at once.
bool ScriptPlayer::Waiting()
{
    engine::Application* app = engine::Application::CurrentOrNull();
    switch (_wait)
    {
    case Wait::None:
        return false;
    case Wait::Frames:
        // For a wait of 2 frames, the frame in which the wait began is the first. The next call
        // leaves 1 and waits, and the one after leaves 0 and goes on.
        if (--_framesLeft > 0)
            return true;
        break;
    case Wait::Seconds:
        // The small margin keeps rounding in the summed time from costing one more frame.
        if (engine::Time::unscaledTime() + 1e-9 < _until)
            return true;
        break;
    case Wait::Scene:
        // The scene is compared before the clock, so one that becomes active just as the timeout
        // runs out still passes. With no application the wait runs to its timeout.
        if (!app || app->ActiveScene().Name() != _scene)
        {
            if (engine::Time::unscaledTime() < _until)
                return true;
            // Fails while _next still points at the wait, so the message names the right step.
            Fail(Where() + ": scene '" + _scene + "' was not loaded in time; the active scene is '" +
                 (app ? app->ActiveScene().Name() : std::string("none")) + "'");
            return true;
        }
        break;
    }
    _wait = Wait::None;
    ++_next;
    return false;
}

void ScriptPlayer::BeforeFrame()
{
    // Releases run first, even while waiting or after a failure, so a tap or key press from the
    // last call is let go and not left held. The frame between the two calls is what makes press
    // and release separate events for the application.
    for (auto& release : _releases)
        release();
    _releases.clear();
    if (_failed || Waiting())
        return;
    // Steps without a wait between them all take effect in the same frame.
    while (!_failed && _next < _steps.size())
    {
        // False means a wait has begun. _next stays on it, and Waiting moves past it later.
        if (!RunStep(_steps[_next]))
            return;
        ++_next;
    }
}

// Carries out one step that CheckStep has passed. True lets BeforeFrame go on in the same frame; a
// failed step also returns true, and the loop stops on _failed instead.
bool ScriptPlayer::RunStep(const nlohmann::json& step)
{
    using engine::Input;
    if (step.contains("touch"))
    {
        const std::string a = step["touch"];
        const auto action = a == "down"   ? engine::TouchAction::Down
                            : a == "move" ? engine::TouchAction::Move
                            : a == "up"   ? engine::TouchAction::Up
                                          : engine::TouchAction::Cancel;
        Input::InjectTouch(SCRIPT_FINGER_BASE + step.value("finger", 0), action, PositionOf(step));
    }
    else if (step.contains("mouse"))
    {
        // The pointer is moved before the button changes, so the click happens at the step's
        // position.
        Input::InjectMouseMove(PositionOf(step));
        if (step["mouse"] != "move")
            Input::InjectMouseButton(step.value("button", 0), step["mouse"] == "down");
    }
    else if (step.contains("scroll"))
        Input::InjectScroll({step["scroll"][0].get<float>(), step["scroll"][1].get<float>()});
    else if (step.contains("key"))
    {
        const std::string key = step["key"];
        const std::string action = step.value("action", "press");
        // "down" holds the key until the script sends "up", while "press" queues its own release
        // for the next BeforeFrame. The key name is captured by value because the local is gone by
        // then.
        Input::InjectKey(key, action != "up");
        if (action == "press")
            _releases.emplace_back([key] { Input::InjectKey(key, false); });
    }
    else if (step.contains("tilt"))
    {
        const auto& t = step["tilt"];
        if (t.is_null())
            Input::InjectAcceleration(std::nullopt);
        else
            Input::InjectAcceleration(glm::vec3(t[0].get<float>(), t[1].get<float>(), t[2].get<float>()));
    }
    else if (step.contains("tap"))
        Tap(step);
    else if (step.contains("screenshot"))
        _screenshot = step["screenshot"];
    else if (step.contains("seed"))
        engine::Random::Seed(static_cast<std::uint32_t>(step["seed"].get<long long>()));
    else if (step.contains("expect"))
        Expect(step["expect"]);
    else if (step.contains("wait"))
    {
        const auto& w = step["wait"];
        if (w.contains("frames"))
        {
            _framesLeft = w["frames"].get<int>();
            // Zero frames is no wait at all, so the script goes on without giving up a frame.
            if (_framesLeft == 0)
                return true;
            _wait = Wait::Frames;
        }
        else if (w.contains("seconds"))
        {
            _wait = Wait::Seconds;
            _until = engine::Time::unscaledTime() + w["seconds"].get<double>();
        }
        else
        {
            _wait = Wait::Scene;
            _scene = w["scene"];
            _until = engine::Time::unscaledTime() + w.value("timeout", DEFAULT_SCENE_TIMEOUT);
            // A scene that is already active ends the wait at once. Leaving it to Waiting would
            // cost the script a frame.
            const engine::Application* app = engine::Application::CurrentOrNull();
            if (app && app->ActiveScene().Name() == _scene)
            {
                _wait = Wait::None;
                return true;
            }
        }
        return false;
    }
    return true;
}

// Finds where the object appears on the screen, puts a finger down there and queues the lift for
// the next BeforeFrame. A target that cannot be found or reached fails the script and injects
// nothing.
void ScriptPlayer::Tap(const nlohmann::json& step)
{
    const std::string target = step["tap"];
    engine::GameObject* object = engine::FindGameObject(target);
    if (!object)
        return Fail(Where() + ": no active object '" + target + "' to tap");
    glm::vec3 screen{0.0f};
    glm::vec2 onCanvas;
    if (engine::Canvas::ScreenPointOf(*object, onCanvas))
        screen = {onCanvas, 0.0f}; // UI objects: the middle of their rectangle, through their canvas
    else
    {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera)
            return Fail(Where() + ": no main camera to tap '" + target + "' through");
        const engine::Renderer* renderer = object->GetComponent<engine::Renderer>();
        // The centre of the drawn bounds is preferred, since an object's position may lie away
        // from what is visible of it.
        const glm::vec3 centre = renderer ? renderer->GetBounds().center : object->GetTransform().Position();
        screen = camera->WorldToScreenPoint(centre);
    }
    // On a screen 800 wide, x from 0 up to but not including 800 is accepted.
    if (screen.x < 0 || screen.y < 0 || screen.x >= engine::Screen::Width() || screen.y >= engine::Screen::Height())
        return Fail(Where() + ": '" + target + "' is off the screen at (" + std::to_string(screen.x) + ", " +
                    std::to_string(screen.y) + ")");
    const std::int64_t finger = SCRIPT_FINGER_BASE + step.value("finger", 0);
    const glm::vec2 at(screen);
    engine::Input::InjectTouch(finger, engine::TouchAction::Down, at);
    // Finger and point are captured by value, so the lift happens at the same place even if the
    // object has moved.
    _releases.emplace_back([finger, at] { engine::Input::InjectTouch(finger, engine::TouchAction::Up, at); });
}

// Compares the state at this moment and does not wait for it to come true. A change that needs
// frames to happen needs a wait step before it.
void ScriptPlayer::Expect(const nlohmann::json& expectation)
{
    const engine::Application* app = engine::Application::CurrentOrNull();
    if (expectation.contains("scene"))
    {
        const std::string want = expectation["scene"];
        // With no application the scene name is empty, and the message shows it that way.
        const std::string have = app ? app->ActiveScene().Name() : "";
        if (want != have)
            Fail(Where() + ": expected the scene '" + want + "' but the loaded scene is '" + have + "'");
        return;
    }
    if (expectation.contains("rotation"))
        return ExpectRotation(expectation);
    if (expectation.contains("near"))
        return ExpectNear(expectation);
    // CheckStep lets only "active" or "inactive" get this far, so one test settles which it is.
    const bool wantActive = expectation.contains("active");
    const std::string path = wantActive ? expectation["active"] : expectation["inactive"];
    // Inactive objects are not found by name, so a path through the scenes decides.
    const engine::GameObject* object = engine::FindGameObject(path);
    // The active scene is searched before the kept one, so when both hold the path the active
    // scene's object is judged.
    if (!object && app)
        object = app->ActiveScene().Find(path);
    if (!object && app)
        object = app->KeptScene().Find(path);
    // An object that does not exist satisfies "inactive", for example one that has been destroyed.
    if (!object)
    {
        if (wantActive)
            Fail(Where() + ": expected '" + path + "' to be active, but there is no such object");
        return;
    }
    if (object->ActiveInHierarchy() != wantActive)
        Fail(Where() + ": expected '" + path + "' to be " + (wantActive ? "active" : "inactive") + ", but it is " +
             (wantActive ? "inactive" : "active"));
}

void ScriptPlayer::ExpectRotation(const nlohmann::json& expectation)
{
    const std::string path = expectation["rotation"];
    const engine::GameObject* object = engine::FindGameObject(path);
    if (!object)
        return Fail(Where() + ": no active object '" + path + "' to measure");
    // Only the turn about the z axis is measured.
    const double have = object->GetTransform().EulerAngles().z;
    const double want = expectation["degrees"].get<double>();
    // Whole turns do not count: a ship turned over once or three times looks the same.
    const double off = std::remainder(have - want, 360.0);
    // At 359 degrees with 1 wanted, the difference of 358 becomes -2, which passes with "within"
    // 2. A difference equal to the limit is accepted.
    if (std::abs(off) > expectation["within"].get<double>())
        Fail(Where() + ": expected '" + path + "' at " + std::to_string(want) + " degrees but it is at " +
             std::to_string(have));
}

// Measures in screen pixels from the object's own position through the main camera. Tap, by
// contrast, may use a canvas rectangle or the centre of the bounds, so the two can disagree about
// the same object.
void ScriptPlayer::ExpectNear(const nlohmann::json& expectation)
{
    const std::string path = expectation["near"];
    const engine::GameObject* object = engine::FindGameObject(path);
    if (!object)
        return Fail(Where() + ": no active object '" + path + "' to measure");
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return Fail(Where() + ": no main camera to see '" + path + "' through");
    const glm::vec2 have(camera->WorldToScreenPoint(object->GetTransform().Position()));
    const glm::vec2 want(expectation["x"].get<float>(), expectation["y"].get<float>());
    // The distance is a straight line: (103, 104) against (100, 100) is 5 pixels off and passes
    // with "within" 5.
    if (glm::distance(have, want) > expectation["within"].get<float>())
        Fail(Where() + ": expected '" + path + "' near (" + std::to_string(want.x) + ", " + std::to_string(want.y) +
             ") but it is at (" + std::to_string(have.x) + ", " + std::to_string(have.y) + ")");
}
