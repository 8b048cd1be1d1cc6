/*
 * Measures in Start how long ago baseTime was, logs the span and switches the object off once its
 * days are used up. Both times are first turned into milliseconds since 1970-01-01, so a plain
 * subtraction works across month and year ends. The check runs once, not every frame.
 */
#include "core/objects/VisibilityTimer.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

ENGINE_DEFINE_TYPE(VisibilityTimer)

void VisibilityTimer::Describe(engine::TypeBuilder<VisibilityTimer>& type)
{
    type.Field("baseTime", &VisibilityTimer::baseTime).Field("lifeTimeDay", &VisibilityTimer::lifeTimeDay);
}

namespace
{

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of a year. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t Milliseconds(const engine::LocalDateTime& t)
{
    const std::int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000 + t.second * 1000 + t.millisecond;
}

// As "d.hh:mm:ss", negative spans with a leading minus.
std::string FormatSpan(std::int64_t milliseconds)
{
    // The sign is taken first and the rest works on the absolute value. 90061000 gives
    // "1.01:01:01"; -1500 gives "-0.00:00:01", the part below a second being dropped.
    const bool negative = milliseconds < 0;
    std::int64_t seconds = std::llabs(milliseconds) / 1000;
    const std::int64_t days = seconds / 86400;
    seconds %= 86400;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                  static_cast<long long>(days), static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

} // namespace

double VisibilityTimer::ElapsedDays(const engine::LocalDateTime& from, const engine::LocalDateTime& to)
{
    return static_cast<double>(Milliseconds(to) - Milliseconds(from)) / 86400000.0;
}

void VisibilityTimer::Start()
{
    const engine::LocalDateTime now = engine::DeviceClock::Now();
    const double days = ElapsedDays(baseTime.Value, now);
    engine::Log::Info("Diff:" + FormatSpan(Milliseconds(now) - Milliseconds(baseTime.Value)) +
                      " Month:" + std::to_string(days));
    // The end is exclusive: with lifeTimeDay 3 the object stays at 2.99 days and goes at exactly
    // 3. A base time in the future gives negative days, which also keeps it.
    if (!(days < lifeTimeDay))
        GetGameObject().SetActive(false);
}
