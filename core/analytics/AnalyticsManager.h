#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/net/AnalyticsClient.h"
#include "engine/net/AnalyticsEvent.h"
#include "engine/runtime/Routine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The system's only contact with the analytics and push-messaging client. Events logged before the client's
// dependency check has reported, or while the client is unavailable, are dropped.
class AnalyticsManager : public SingletonBehaviour<AnalyticsManager>
{
    ENGINE_TYPE(AnalyticsManager, SingletonBehaviour<AnalyticsManager>)
public:
    enum class ContentType
    {
        Free = 0,
        Pay = 2
    };
    friend ENGINE_ENUM_NAMES(ContentType, {ContentType::Free, "Free"}, {ContentType::Pay, "Pay"});

    enum class ProgressEvent
    {
        AssetBundleTotalSkip = 1000,
        AssetBundleTotalSuccess = 1001,
        AssetBundleTotalFail = 1002,
        AssetBundleItemSkip = 1003,
        AssetBundleItemSuccess = 1004,
        AssetBundleItemFail = 1005,
        AssetBundleCopyBundleSuccess = 1006,
        AssetBundleCopyBundleFailed = 1007,
        AssetBundleDownloadSuccess = 1008,
        AssetBundleDownloadFailed = 1009
    };

    using Parameter = engine::AnalyticsParameter;
    // Makes the client when the kept manager is created; the start-up or a test may replace the default (the
    // JSON-lines file of the data folder).
    using ClientFactory = std::function<std::unique_ptr<engine::AnalyticsClient>()>;
    static void SetClientFactory(ClientFactory factory);

    static constexpr const char* PROGRESS_EVENT = "checkout_progress";
    static constexpr const char* PROGRESS_STEP = "checkout_step";
    static constexpr const char* PROGRESS_OPTION = "checkout_option";

    // Readable from the main thread while the client's thread writes it.
    std::atomic<engine::AnalyticsDependencyStatus> dependencyStatus{
        engine::AnalyticsDependencyStatus::UnavailableOther};
    std::mutex locker;
    // A check that has not reported after this many seconds counts as reported (unavailable), so nobody waits for
    // ever.
    float dependencyCheckTimeout = 10.0f;

    // The dependency check has reported (whatever it found), or has timed out.
    bool IsInitialized();

    void LogScreen(std::string_view screenName, bool dispatch);
    void LogEvent(std::string_view eventName, std::vector<Parameter> parameters = {});
    void LogSelectContentEvent(ContentType contentType, std::string_view contentName);
    void LogProgressEvent(ProgressEvent progress, std::string_view option);

    static Parameter CreateEventParam(std::string key, int value);
    static Parameter CreateEventParam(std::string key, double value);
    static Parameter CreateEventParam(std::string key, std::string value);

    // Push messaging, on the client's thread.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const engine::PushMessage& message);

    engine::AnalyticsClient* Client() const { return _client.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    bool Available() const { return dependencyStatus == engine::AnalyticsDependencyStatus::Available; }
    void OnDependencyChecked(engine::AnalyticsDependencyStatus status);
    engine::Routine KeepOnceReported();

    static inline ClientFactory clientFactory;

    std::atomic<bool> _reported{false};
    double _checkStarted = 0.0;
    bool _timedOut = false;
    // Last: its thread, which runs this manager's continuations, ends before anything else here goes.
    std::unique_ptr<engine::AnalyticsClient> _client;
};
