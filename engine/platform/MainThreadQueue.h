#pragma once

#include "engine/runtime/FrameSystem.h"

#include <functional>

namespace engine
{

// Work that other threads hand to the main thread (download and analytics completions). Any thread may post;
// the main thread runs what was posted once a frame, in posting order.
class MainThreadQueue
{
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call; work posted meanwhile waits for the next pump.
    static void Pump();
    static std::size_t Pending();
};

// Pumps the queue at the start of every frame once added to the application.
class MainThreadPump : public FrameSystem
{
public:
    void BeforeFrame() override { MainThreadQueue::Pump(); }
};

} // namespace engine
