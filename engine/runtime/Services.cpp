#include "engine/runtime/Services.h"

#include <cstdio>
#include <cstdlib>

namespace engine
{
namespace
{

std::atomic<Services*> g_current{nullptr};
std::mutex g_waitingMutex;

// The services that wait for the next application: made on first use, taken when it starts.
std::unique_ptr<Services>& Waiting()
{
    static std::unique_ptr<Services> waiting;
    return waiting;
}

Services& WaitingOrNew()
{
    const std::lock_guard lock(g_waitingMutex);
    auto& waiting = Waiting();
    if (!waiting)
        waiting = std::make_unique<Services>();
    return *waiting;
}

} // namespace

Services::~Services()
{
    // A state made later may use one made before it.
    while (!_made.empty())
    {
        _made.back().reset();
        _made.pop_back();
    }
}

std::size_t Services::NextIndex()
{
    static std::atomic<std::size_t> next{0};
    const std::size_t index = next.fetch_add(1);
    if (index >= MAX_SLOTS)
    {
        // More kinds of state than slots is our own fault, found by the first program that starts. The log
        // cannot say it: its own state lives in a slot.
        std::fputs("Services: more kinds of state than MAX_SLOTS\n", stderr);
        std::abort();
    }
    return index;
}

Services::Holder& Services::Make(std::size_t index, Factory make)
{
    const std::lock_guard lock(_mutex);
    if (Holder* held = _slots[index].load(std::memory_order_acquire))
        return *held;
    _made.push_back(make());
    Holder& made = *_made.back();
    _slots[index].store(&made, std::memory_order_release);
    return made;
}

Services& Services::Current()
{
    if (Services* current = g_current.load(std::memory_order_acquire))
        return *current;
    return WaitingOrNew();
}

std::unique_ptr<Services> Services::Begin()
{
    std::unique_ptr<Services> taken;
    // An application started inside another one gets services of its own; the waiting ones stay for the next.
    if (!g_current.load(std::memory_order_acquire))
    {
        const std::lock_guard lock(g_waitingMutex);
        taken = std::move(Waiting());
    }
    if (!taken)
        taken = std::make_unique<Services>();
    g_current.store(taken.get(), std::memory_order_release);
    return taken;
}

void Services::End(Services& ending, Services* previous)
{
    if (g_current.load() == &ending)
        g_current.store(previous, std::memory_order_release);
}

} // namespace engine
