#pragma once

#include "engine/net/AnalyticsEvent.h"

#include <mutex>
#include <vector>

namespace engine
{

// Keeps every event it is given, for tests to read back.
class RecordingAnalyticsSink : public AnalyticsSink
{
public:
    void Write(const AnalyticsEvent& event) override
    {
        const std::lock_guard lock(_mutex);
        _events.push_back(event);
    }
    std::vector<AnalyticsEvent> Events() const
    {
        const std::lock_guard lock(_mutex);
        return _events;
    }

private:
    mutable std::mutex _mutex;
    std::vector<AnalyticsEvent> _events;
};

} // namespace engine
