/*
 * Turns SDL's events into calls on Input's injection functions, then has Input apply them as the
 * frame's state. InputSystem::Input empties SDL's queue through the platform object, when there is
 * one, and calls Input::Update straight after, so an event polled in a frame counts in that same
 * frame. Positions become drawable pixels and key names become lower case on the way in, so
 * nothing behind Input needs to know SDL's conventions.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine
{

// SDL's event queue and the accelerometer, when the device has one.
class InputSystem::Platform
{
public:
    Platform()
    {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_SENSOR) != 0)
        {
            Log::RuntimeError(std::string("input: SDL events unavailable: ") + SDL_GetError());
            return;
        }
        // Poll and the destructor both test this: after a failed start no events are read and no
        // subsystem is released.
        _initialised = true;
        // The first accelerometer listed is the one used. If it can't be opened, _sensor stays
        // null and sensor updates are ignored.
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
            {
                _sensor = SDL_SensorOpen(i);
                break;
            }
        engine::Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    }
    ~Platform()
    {
        // The sensor has to be closed while its subsystem is still running.
        if (_sensor)
            SDL_SensorClose(_sensor);
        if (_initialised)
            SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_SENSOR);
    }
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    void Poll()
    {
        if (!_initialised)
            return;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Handle(e);
    }

private:
    // Window coordinates run from the top-left in window points; ours from the bottom-left in drawable pixels.
    static glm::vec2 FromWindow(Uint32 windowId, float x, float y)
    {
        // An unknown window leaves w and h at the screen size, a scale of 1. With a 400x300 window
        // on an 800x600 drawable both scales are 2, so (100, 50) becomes (200, 600 - 100) = (200,
        // 500). The max keeps a zero-sized window from dividing by zero.
        int w = Screen::Width();
        int h = Screen::Height();
        if (SDL_Window* window = SDL_GetWindowFromID(windowId))
            SDL_GetWindowSize(window, &w, &h);
        const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, w));
        const float sy = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(1, h));
        return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
    }

    static std::string KeyName(SDL_Keycode key)
    {
        if (key == SDLK_AC_BACK)
            return "escape";
        std::string name = SDL_GetKeyName(key);
        // The lambda takes unsigned char because tolower is undefined for negative values, which
        // the bytes of a non-ASCII key name could otherwise be.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name;
    }

    static int Button(Uint8 sdlButton)
    {
        // The result indexes MouseState's arrays. SDL numbers the middle button before the right
        // one, so subtracting one would swap them; -1 makes Handle drop any further buttons.
        switch (sdlButton)
        {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
        }
    }

    void Handle(const SDL_Event& e)
    {
        switch (e.type)
        {
        case SDL_QUIT:
            if (Application* app = Application::CurrentOrNull())
                app->Quit();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            const TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                       : e.type == SDL_FINGERUP ? TouchAction::Up
                                                                : TouchAction::Move;
            // SDL gives finger positions as fractions of the window from the top-left. On a
            // 1080x1920 screen (0.5, 0.25) becomes (540, 1440).
            const glm::vec2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                              (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
            // Finger ids may repeat across touch devices, so the device is mixed in: device 2,
            // finger 3 gives 2 * 1009 + 3 = 2021. Down, move and up of one touch must all produce
            // the same number.
            engine::Input::InjectTouch(static_cast<std::int64_t>(e.tfinger.touchId) * 1009 + e.tfinger.fingerId, action,
                                       p);
            break;
        }
        // The platform also reports each touch as a mouse; those copies are dropped so no touch counts twice.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                engine::Input::InjectMouseMove(
                    FromWindow(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && Button(e.button.button) >= 0)
            {
                // The move goes in first because the queue is applied in order; the press or
                // release then happens at the click's own position.
                engine::Input::InjectMouseMove(
                    FromWindow(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                engine::Input::InjectMouseButton(Button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                engine::Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key injects a single down.
            if (!e.key.repeat)
                engine::Input::InjectKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        // Updates from other sensors are skipped. A device lying face up gives about (0, 0, 9.81),
        // which becomes (0, 0, -1).
        case SDL_SENSORUPDATE:
            // SDL reads m/s^2 with gravity pointing up out of a resting device; ours is in g, pointing down.
            if (_sensor && e.sensor.which == SDL_SensorGetInstanceID(_sensor))
                engine::Input::SetSensorAcceleration(
                    glm::vec3(-e.sensor.data[0], -e.sensor.data[1], -e.sensor.data[2]) / SDL_STANDARD_GRAVITY);
            break;
        default:
            break;
        }
    }

    bool _initialised = false;
    SDL_Sensor* _sensor = nullptr;
};

InputSystem::InputSystem(bool pollPlatform)
{
    // Reset comes before the platform is built, so it can't undo the touch support that the
    // platform's constructor records.
    engine::Input::Reset();
    if (pollPlatform)
        _platform = std::make_unique<Platform>();
}

// Defined here because unique_ptr needs the complete Platform type to delete it.
InputSystem::~InputSystem() = default;

void InputSystem::Input()
{
    if (_platform)
        _platform->Poll();
    engine::Input::Update();
}

bool InputSystem::IsKeyName(std::string_view name)
{
    // The scancode table is static, so this holds before the platform starts.
    return !name.empty() && SDL_GetScancodeFromName(std::string(name).c_str()) != SDL_SCANCODE_UNKNOWN;
}

} // namespace engine
