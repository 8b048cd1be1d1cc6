#pragma once

#include "engine/runtime/FrameSystem.h"

namespace engine
{

// The input-step turn of the current event system, after the raw input system has sampled the frame.
class PointerDispatch final : public FrameSystem
{
public:
    static constexpr int ORDER = 100;

    PointerDispatch() { order = ORDER; }
    void Input() override;

    // Adds one to the current application unless it has one.
    static void EnsureInstalled();
};

} // namespace engine
