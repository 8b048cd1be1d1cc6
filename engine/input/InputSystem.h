#pragma once

#include "engine/runtime/FrameSystem.h"

#include <memory>
#include <string_view>

namespace engine
{

// The frame's input step. With `pollPlatform` it also turns SDL's events into raw input (a window run);
// a headless run takes only what is injected through Input.
class InputSystem final : public FrameSystem
{
public:
    explicit InputSystem(bool pollPlatform);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void Input() override;

    // Whether `name` is a key as the platform names it, lower-cased ("a", "space", "left", "keypad 1").
    static bool IsKeyName(std::string_view name);

private:
    class Platform;
    std::unique_ptr<Platform> _platform;
};

} // namespace engine
