/*
 * Owns the analytics client and lets calls through to it only after its dependency check has
 * reported Available. Awake makes the client and starts the check, OnDependencyChecked records the
 * result and installs the push handlers, and Start runs a routine that keeps the object across
 * scenes once the check is settled. The log methods share one gate, Available, which reads the
 * status the check wrote. The check reports from the client's thread, so its result is passed on
 * under a lock.
 */
#include "core/analytics/AnalyticsManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(AnalyticsManager)

void AnalyticsManager::Describe(engine::TypeBuilder<AnalyticsManager>& type)
{
    type.Field("dependencyCheckTimeout", &AnalyticsManager::dependencyCheckTimeout);
}

// Must be called before the manager's Awake, the one place that uses the factory. An empty
// function brings back the default client.
void AnalyticsManager::SetClientFactory(ClientFactory factory)
{
    clientFactory = std::move(factory);
}

void AnalyticsManager::Awake()
{
    if (!CheckInstance())
        return;
    _client = clientFactory ? clientFactory() : std::make_unique<engine::AnalyticsClient>();
    if (!_client)
    {
        engine::Log::Error("AnalyticsManager: no analytics client was made");
        // Counts as reported so that IsInitialized does not wait for a client that does not exist.
        // The status stays unavailable, which also keeps the log methods off the null pointer.
        _reported = true;
        return;
    }
    // Taken before the check starts, as IsInitialized measures the timeout from here. Unscaled
    // time keeps running when the game's time scale is zero.
    _checkStarted = engine::Time::unscaledTime();
    _client->CheckDependencies([this](engine::AnalyticsDependencyStatus status) { OnDependencyChecked(status); });
}

void AnalyticsManager::Start()
{
    StartRoutine(KeepOnceReported());
}

engine::Routine AnalyticsManager::KeepOnceReported()
{
    co_await engine::WaitUntil([this] { return IsInitialized(); });
    engine::GameObject& self = GetGameObject();
    // Only a root object is marked; a manager placed under a parent shares that parent's lifetime.
    if (!self.Parent())
        engine::DontDestroyOnLoad(self);
}

void AnalyticsManager::OnDependencyChecked(engine::AnalyticsDependencyStatus status)
{
    {
        // Status and flag change together under the lock, so whoever sees the check as reported
        // also sees its result. The lock ends before the client is called.
        const std::lock_guard lock(locker);
        dependencyStatus = status;
        _reported = true;
    }
    if (status != engine::AnalyticsDependencyStatus::Available)
    {
        engine::Log::Error(std::string("Dependency unavailable  : ") + engine::AnalyticsDependencyStatusName(status));
        return;
    }
    engine::Log::Info("Dependency available");
    _client->SetCollectionEnabled(true);
    _client->SetTokenHandler([this](const std::string& token) { OnTokenReceived(token); });
    _client->SetMessageHandler([this](const engine::PushMessage& message) { OnMessageReceived(message); });
}

bool AnalyticsManager::IsInitialized()
{
    {
        const std::lock_guard lock(locker);
        if (_reported)
            return true;
    }
    // With a limit of 10 and a start at 3.0, this still answers false at 12.9 and goes on to the
    // timeout at 13.0.
    if (engine::Time::unscaledTime() - _checkStarted < dependencyCheckTimeout)
        return false;
    // Callers poll this method, so the flag keeps the error to a single line. The status is not
    // touched: a late report of Available still opens the gate.
    if (!_timedOut)
    {
        _timedOut = true;
        engine::Log::Error("AnalyticsManager: the dependency check has not reported; going on without analytics");
    }
    return true;
}

// The second argument is ignored.
void AnalyticsManager::LogScreen(std::string_view screenName, bool)
{
    if (Available())
        _client->LogScreenView(screenName);
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::vector<Parameter> parameters)
{
    if (Available())
        _client->LogEvent(eventName, std::move(parameters));
}

void AnalyticsManager::LogSelectContentEvent(ContentType contentType, std::string_view contentName)
{
    LogEvent(engine::AnalyticsClient::EVENT_SELECT_CONTENT,
             {CreateEventParam(engine::AnalyticsClient::PARAMETER_CONTENT_TYPE,
                               std::string(engine::EnumToString(contentType))),
              CreateEventParam(engine::AnalyticsClient::PARAMETER_ITEM_ID, std::string(contentName))});
}

// AssetBundleItemFail with the option "a" sends checkout_step 1005 and checkout_option "a"; with
// an empty option the step goes alone.
void AnalyticsManager::LogProgressEvent(ProgressEvent progress, std::string_view option)
{
    std::vector<Parameter> parameters{CreateEventParam(PROGRESS_STEP, static_cast<int>(progress))};
    if (!option.empty())
        parameters.push_back(CreateEventParam(PROGRESS_OPTION, std::string(option)));
    LogEvent(PROGRESS_EVENT, std::move(parameters));
}

AnalyticsManager::Parameter AnalyticsManager::CreateEventParam(std::string key, int value)
{
    return Parameter{std::move(key), static_cast<std::int64_t>(value)};
}

AnalyticsManager::Parameter AnalyticsManager::CreateEventParam(std::string key, double value)
{
    return Parameter{std::move(key), value};
}

AnalyticsManager::Parameter AnalyticsManager::CreateEventParam(std::string key, std::string value)
{
    return Parameter{std::move(key), std::move(value)};
}

// Only the arrival is logged; the token itself is kept out of the log.
void AnalyticsManager::OnTokenReceived(const std::string&)
{
    engine::Log::Info("Received a push registration token");
}

void AnalyticsManager::OnMessageReceived(const engine::PushMessage& message)
{
    engine::Log::Info("Received a new message from: " + message.from);
}
