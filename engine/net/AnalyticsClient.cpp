/*
 * Writes analytics events to a sink on the caller's thread, and runs dependency checks and push
 * handlers one at a time on a worker thread. Posted tasks pass through a queue in order, and two
 * counters let Flush wait for those queued before it. The queue, the sink and the handlers each
 * have their own mutex, and the worker holds none of them while it calls a handler.
 */
#include "engine/net/AnalyticsClient.h"

#include "engine/net/FileAnalyticsSink.h"
#include "engine/platform/AppPaths.h"
#include "engine/runtime/Log.h"

#include <exception>

namespace engine
{

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status)
{
    switch (status)
    {
    case AnalyticsDependencyStatus::Available:
        return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case AnalyticsDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case AnalyticsDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case AnalyticsDependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case AnalyticsDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "UnavailableOther";
}

AnalyticsClient::AnalyticsClient(std::unique_ptr<AnalyticsSink> sink,
                                 std::function<AnalyticsDependencyStatus()> dependencyStatus)
    : _sink(std::move(sink)), _dependencyStatus(std::move(dependencyStatus))
{
    if (!_sink)
        _sink = std::make_unique<FileAnalyticsSink>(AppPaths::DataDir() + "/analytics.jsonl");
    if (!_dependencyStatus)
        _dependencyStatus = [] { return AnalyticsDependencyStatus::Available; };
    // Started last, since RunTasks uses the queue at once and its tasks rely on the defaults set
    // above.
    _thread = std::thread([this] { RunTasks(); });
}

AnalyticsClient::~AnalyticsClient()
{
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing its condition and going to sleep. The join then lasts until the queue has been
        // emptied.
        const std::lock_guard lock(_taskMutex);
        _stopping = true;
    }
    _taskReady.notify_all();
    _thread.join();
}

void AnalyticsClient::Post(std::function<void()> task)
{
    {
        const std::lock_guard lock(_taskMutex);
        _tasks.push_back(std::move(task));
        // Counted under the same lock as the push, so _posted matches what has entered the queue
        // whenever Flush reads it.
        ++_posted;
    }
    _taskReady.notify_one();
}

void AnalyticsClient::RunTasks()
{
    std::unique_lock lock(_taskMutex);
    for (;;)
    {
        _taskReady.wait(lock, [this] { return _stopping || !_tasks.empty(); });
        if (_tasks.empty())
            return; // stopping, and everything posted has run
        auto task = std::move(_tasks.front());
        _tasks.pop_front();
        // The task has left the queue and runs unlocked, so it may call Post itself and other
        // threads can keep posting meanwhile.
        lock.unlock();
        try
        {
            task();
        }
        catch (const std::exception& e)
        {
            Log::RuntimeError(std::string("analytics task failed: ") + e.what());
        }
        lock.lock();
        // A task that threw a std::exception counts as finished too; otherwise Flush would wait
        // for it forever.
        ++_finished;
        _taskDone.notify_all();
    }
}

void AnalyticsClient::Flush()
{
    std::unique_lock lock(_taskMutex);
    // Later posts don't prolong the wait: with 5 posted and 3 finished, it returns once the count
    // reaches 5. A task must not call this, because its own completion is part of the target.
    const std::size_t target = _posted;
    _taskDone.wait(lock, [&] { return _finished >= target; });
}

void AnalyticsClient::CheckDependencies(std::function<void(AnalyticsDependencyStatus)> callback)
{
    Post(
        [this, callback = std::move(callback)]
        {
            // The check and the callback both run on the worker thread, so the callback must not
            // assume the caller's thread.
            const AnalyticsDependencyStatus status = _dependencyStatus();
            if (status == AnalyticsDependencyStatus::Available)
                _initialized = true;
            if (callback)
                callback(status);
        });
}

void AnalyticsClient::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters)
{
    if (!_collecting)
        return;
    // The event is built before the lock is taken, which keeps the locked part down to the write.
    // The lock lets several threads log without mixing their writes.
    const AnalyticsEvent event{std::string(name), std::move(parameters)};
    const std::lock_guard lock(_sinkMutex);
    _sink->Write(event);
}

void AnalyticsClient::LogScreenView(std::string_view screenName)
{
    LogEvent(EVENT_SCREEN_VIEW, {{PARAMETER_SCREEN_NAME, std::string(screenName)}});
}

void AnalyticsClient::LogSelectContent(std::string_view contentType, std::string_view itemId)
{
    LogEvent(EVENT_SELECT_CONTENT,
             {{PARAMETER_CONTENT_TYPE, std::string(contentType)}, {PARAMETER_ITEM_ID, std::string(itemId)}});
}

void AnalyticsClient::SetTokenHandler(std::function<void(const std::string&)> handler)
{
    const std::lock_guard lock(_handlerMutex);
    _tokenHandler = std::move(handler);
}

void AnalyticsClient::SetMessageHandler(std::function<void(const PushMessage&)> handler)
{
    const std::lock_guard lock(_handlerMutex);
    _messageHandler = std::move(handler);
}

void AnalyticsClient::DeliverToken(std::string token)
{
    Post(
        [this, token = std::move(token)]
        {
            std::function<void(const std::string&)> handler;
            {
                // The handler is copied under the lock and called outside it, so it may replace
                // itself through SetTokenHandler without deadlock. It is looked up when the task
                // runs, so one set after DeliverToken can still get the token; with none set the
                // token is dropped.
                const std::lock_guard lock(_handlerMutex);
                handler = _tokenHandler;
            }
            if (handler)
                handler(token);
        });
}

void AnalyticsClient::DeliverMessage(PushMessage message)
{
    Post(
        [this, message = std::move(message)]
        {
            std::function<void(const PushMessage&)> handler;
            {
                // Copied for the same reason as the token handler; a message that finds no handler
                // is dropped, not kept for later.
                const std::lock_guard lock(_handlerMutex);
                handler = _messageHandler;
            }
            if (handler)
                handler(message);
        });
}

} // namespace engine
