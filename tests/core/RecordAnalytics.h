#pragma once

#include "core/analytics/AnalyticsManager.h"
#include "engine/net/AnalyticsClient.h"
#include "engine/net/RecordingAnalyticsSink.h"

#include <functional>
#include <memory>
#include <utility>

// Every analytics client AnalyticsManager makes from now on sends to a recording sink, and `sink` points at the
// newest one; `status` answers the client's dependency check (default: available). `sink` must outlive the
// factory, so a fixture clears the factory in its TearDown.
inline void RecordAnalytics(
    engine::RecordingAnalyticsSink*& sink, std::function<engine::AnalyticsDependencyStatus()> status = []
                                           { return engine::AnalyticsDependencyStatus::Available; })
{
    AnalyticsManager::SetClientFactory(
        [&sink, status = std::move(status)]
        {
            auto recording = std::make_unique<engine::RecordingAnalyticsSink>();
            sink = recording.get();
            return std::make_unique<engine::AnalyticsClient>(std::move(recording), status);
        });
}
