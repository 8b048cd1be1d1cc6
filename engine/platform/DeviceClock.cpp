/*
 * Supplies local time and calendar conversions for dates held as OLE day numbers or pattern text.
 * A fixed time in the current Services takes precedence over the system clock, and Today builds on
 * Now, so both follow it. The OLE conversions pass through whole-day counts from 1970, shifted by
 * OLE_EPOCH, and handle the time of day separately. Format and Parse share one field table, so a
 * pattern means the same in both directions.
 */
#include "engine/platform/DeviceClock.h"

#include "engine/runtime/Services.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine
{

namespace
{

// Worker tasks read the date (analytics), so the fixed time is read and set under this lock.
std::mutex g_mutex;

// Held in Services, so the fixed time belongs to the current services; empty means the system
// clock is used.
struct FixedClock
{
    std::optional<LocalDateTime> now;
};

// Callers hold g_mutex for as long as they use the returned reference, because it points at the
// shared value itself.
std::optional<LocalDateTime>& FixedNow()
{
    return Services::Current().Get<FixedClock>().now;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil-date algorithm).
long long DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11, and (153 * m + 2) / 5 gives the days before
    // month m: 0, 31, 61 and so on.
    const unsigned doy =
        (153u * static_cast<unsigned>(month + (month > 2 ? -3 : 9)) + 2u) / 5u + static_cast<unsigned>(day) - 1u;
    const unsigned doe = yoe * 365u + yoe / 4u - yoe / 100u + doy;
    // An era of 400 years has 146097 days. For 2024-03-01, era 5 and doe 8766 give 730485 + 8766 -
    // 719468 = 19783.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil: 19783 becomes era 5, doe 8766, yoe 24, doy 0, and so 2024-03-01.
void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far before dividing by 365, so that the last day of a leap
    // year does not count as a new year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

// Works out to -25569; subtracting it turns a 1970-based day count into an OLE one.
const long long OLE_EPOCH = DaysFromCivil(1899, 12, 30);
constexpr double MS_PER_DAY = 86400000.0;

// Pads with zeros to at least `digits`, with the sign in front and not counted: -5 in 4 digits is
// "-0005". Longer numbers are not cut.
void AppendNumber(std::string& out, int value, int digits)
{
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    if (value < 0)
        out += '-';
    out += text;
}

struct Field
{
    std::string_view token;
    int LocalDateTime::*member;
};

constexpr Field FIELDS[] = {{"yyyy", &LocalDateTime::year}, {"MM", &LocalDateTime::month},
                            {"dd", &LocalDateTime::day},    {"HH", &LocalDateTime::hour},
                            {"mm", &LocalDateTime::minute}, {"ss", &LocalDateTime::second}};

// Matching is case-sensitive, which separates MM (month) from mm (minute). A lone "M" matches no
// field and is treated as a literal.
const Field* FieldAt(std::string_view pattern, std::size_t at)
{
    for (const Field& field : FIELDS)
        if (pattern.substr(at, field.token.size()) == field.token)
            return &field;
    return nullptr;
}

} // namespace

LocalDateTime DeviceClock::Now()
{
    {
        // Released before the system clock is read. Today must not take this lock around Now,
        // since std::mutex is not recursive.
        const std::lock_guard lock(g_mutex);
        if (FixedNow())
            return *FixedNow();
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

LocalDateTime DeviceClock::Today()
{
    const LocalDateTime now = Now();
    return {now.year, now.month, now.day, 0, 0, 0, 0};
}

void DeviceClock::SetFixedNow(const LocalDateTime& now)
{
    const std::lock_guard lock(g_mutex);
    FixedNow() = now;
}

void DeviceClock::UseSystemClock()
{
    const std::lock_guard lock(g_mutex);
    FixedNow().reset();
}

// Gives 0 for a month outside 1 to 12, which makes IsValidDate reject every day of such a month.
int DeviceClock::DaysInMonth(int year, int month)
{
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

bool DeviceClock::IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

double DeviceClock::ToOleDate(const LocalDateTime& time)
{
    const long long days = DaysFromCivil(time.year, time.month, time.day) - OLE_EPOCH;
    const double fraction =
        ((time.hour * 60.0 + time.minute) * 60.0 + time.second) / 86400.0 + time.millisecond / MS_PER_DAY;
    // Before the epoch the fraction is subtracted, so it still reads as time since midnight:
    // 1899-12-29 06:00 is -1 - 0.25 = -1.25.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

LocalDateTime DeviceClock::FromOleDate(double oleDate)
{
    // NaN and infinities have no day number; they give the default LocalDateTime, 1899-12-30
    // midnight.
    if (!std::isfinite(oleDate))
        return {};
    const double whole = std::trunc(oleDate);
    long long days = static_cast<long long>(whole);
    // The sign is dropped because the fraction counts forward on both sides of the epoch: -1.25
    // gives day -1 and 21600000 ms, which is 06:00.
    long long ms = std::llround(std::fabs(oleDate - whole) * MS_PER_DAY);
    if (ms >= static_cast<long long>(MS_PER_DAY))
    {
        // Rounding reached the next midnight.
        ms -= static_cast<long long>(MS_PER_DAY);
        days += oleDate >= 0 ? 1 : -1;
    }
    LocalDateTime result;
    CivilFromDays(days + OLE_EPOCH, result.year, result.month, result.day);
    result.millisecond = static_cast<int>(ms % 1000);
    result.second = static_cast<int>(ms / 1000 % 60);
    result.minute = static_cast<int>(ms / 60000 % 60);
    result.hour = static_cast<int>(ms / 3600000);
    return result;
}

std::string DeviceClock::Format(const LocalDateTime& time, std::string_view pattern)
{
    std::string out;
    for (std::size_t at = 0; at < pattern.size();)
    {
        if (const Field* field = FieldAt(pattern, at))
        {
            AppendNumber(out, time.*(field->member), static_cast<int>(field->token.size()));
            at += field->token.size();
        }
        else
            out += pattern[at++];
    }
    return out;
}

std::optional<LocalDateTime> DeviceClock::Parse(std::string_view text, std::string_view pattern)
{
    // Fields absent from the pattern keep these values, so a date-only or time-only pattern can
    // still pass the date check below.
    LocalDateTime result{1, 1, 1, 0, 0, 0, 0};
    std::size_t in = 0;
    for (std::size_t at = 0; at < pattern.size();)
    {
        if (const Field* field = FieldAt(pattern, at))
        {
            int value = 0;
            // Takes exactly as many digits as the token has letters: "2024-6-11" fails against
            // "yyyy-MM-dd" because '-' stands where the second month digit belongs.
            for (std::size_t i = 0; i < field->token.size(); ++i, ++in)
            {
                if (in >= text.size() || text[in] < '0' || text[in] > '9')
                    return std::nullopt;
                value = value * 10 + (text[in] - '0');
            }
            result.*(field->member) = value;
            at += field->token.size();
        }
        else if (in < text.size() && text[in] == pattern[at])
        {
            ++in;
            ++at;
        }
        else
            return std::nullopt;
    }
    // Leftover text is refused too. The digits alone could still spell 2023-02-29 or 24:00, so
    // ranges are checked once all fields are in.
    if (in != text.size() || !IsValidDate(result.year, result.month, result.day) || result.hour > 23 ||
        result.minute > 59 || result.second > 59)
        return std::nullopt;
    return result;
}

} // namespace engine
