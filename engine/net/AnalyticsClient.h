#pragma once

#include "engine/net/AnalyticsEvent.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine
{

enum class AnalyticsDependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther
};

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

struct PushMessage
{
    std::string from;
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

// The analytics and push-messaging client. Dependency checks and push notifications run on the client's own
// thread; events may be logged from any thread and reach the sink in the order they were logged.
class AnalyticsClient
{
public:
    static constexpr const char* EVENT_SCREEN_VIEW = "screen_view";
    static constexpr const char* PARAMETER_SCREEN_NAME = "screen_name";
    static constexpr const char* EVENT_SELECT_CONTENT = "select_content";
    static constexpr const char* PARAMETER_CONTENT_TYPE = "content_type";
    static constexpr const char* PARAMETER_ITEM_ID = "item_id";

    // Null sink: the JSON-lines file "analytics.jsonl" in the data folder. Null status: always available.
    explicit AnalyticsClient(std::unique_ptr<AnalyticsSink> sink = nullptr,
                             std::function<AnalyticsDependencyStatus()> dependencyStatus = {});
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // The callback runs on the client's thread with the status; IsInitialized is true from then on when it
    // was Available.
    void CheckDependencies(std::function<void(AnalyticsDependencyStatus)> callback);
    bool IsInitialized() const { return _initialized; }

    // Off until switched on: nothing is collected before the system decides to.
    void SetCollectionEnabled(bool enabled) { _collecting = enabled; }
    bool CollectionEnabled() const { return _collecting; }

    // Dropped while collection is off.
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
    void LogScreenView(std::string_view screenName);
    void LogSelectContent(std::string_view contentType, std::string_view itemId);

    // Push messaging: the handlers run on the client's thread.
    void SetTokenHandler(std::function<void(const std::string&)> handler);
    void SetMessageHandler(std::function<void(const PushMessage&)> handler);
    // Entry points of the platform's push service (and of tests).
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);

    // Waits until every task handed to the client's thread so far has run.
    void Flush();

private:
    void Post(std::function<void()> task);
    void RunTasks();

    std::unique_ptr<AnalyticsSink> _sink;
    std::function<AnalyticsDependencyStatus()> _dependencyStatus;
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _collecting{false};
    std::mutex _sinkMutex;

    std::mutex _handlerMutex;
    std::function<void(const std::string&)> _tokenHandler;
    std::function<void(const PushMessage&)> _messageHandler;

    std::mutex _taskMutex;
    std::condition_variable _taskReady;
    std::condition_variable _taskDone;
    std::deque<std::function<void()>> _tasks;
    std::size_t _posted = 0;
    std::size_t _finished = 0;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace engine
