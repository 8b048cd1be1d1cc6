#pragma once

#include "engine/runtime/FrameSystem.h"

#include <memory>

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

private:
    class Platform;
    std::unique_ptr<Platform> _platform;
};

} // namespace engine
