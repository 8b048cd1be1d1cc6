/*
 * Collects tasks under a lock and runs them in batches from Pump.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/runtime/Log.h"

#include <exception>
#include <mutex>
#include <vector>

namespace engine
{

namespace
{
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
} // namespace

void MainThreadQueue::Post(std::function<void()> work)
{
    const std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThreadQueue::Pump()
{
    std::vector<std::function<void()>> ready;
    {
        const std::lock_guard lock(g_mutex);
        // Taking the whole batch lets tasks run without the lock, so a task may itself call Post
        // without deadlock.
        ready.swap(g_queue);
    }
    for (auto& work : ready)
    {
        // Caught per task, so one failure does not drop the rest of the batch.
        try
        {
            work();
        }
        catch (const std::exception& e)
        {
            Log::RuntimeError(std::string("main-thread task failed: ") + e.what());
        }
    }
}

std::size_t MainThreadQueue::Pending()
{
    const std::lock_guard lock(g_mutex);
    return g_queue.size();
}

} // namespace engine
