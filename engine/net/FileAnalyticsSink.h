#pragma once

#include "engine/net/AnalyticsEvent.h"

#include <string>

namespace engine
{

// Appends each event as one JSON line, {"event":name,"params":[[name,value],...]}. An append-only log: a line
// cut short by a crash is ended before the next one, so readers lose that line alone.
class FileAnalyticsSink : public AnalyticsSink
{
public:
    explicit FileAnalyticsSink(std::string path) : _path(std::move(path)) {}
    void Write(const AnalyticsEvent& event) override;
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    std::string _path;
    bool _failed = false; // logged once
};

} // namespace engine
