#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine
{

struct AnalyticsParameter
{
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// One logged event with its parameters in the order they were given.
struct AnalyticsEvent
{
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// Where logged events go: a file of JSON lines by default, a recording in tests. Called under the client's lock.
class AnalyticsSink
{
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};

} // namespace engine
