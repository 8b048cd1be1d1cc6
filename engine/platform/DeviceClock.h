#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// A local calendar date and time of day.
struct LocalDateTime
{
    int year = 1899;
    int month = 12; // 1 to 12
    int day = 30;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The local clock, which tests fix. Also the calendar arithmetic the system's files use.
class DeviceClock
{
public:
    static LocalDateTime Now();
    static LocalDateTime Today(); // today at midnight

    static void SetFixedNow(const LocalDateTime& now); // until UseSystemClock
    static void UseSystemClock();

    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);

    // OLE automation dates: days since 1899-12-30 midnight, the time of day as the fraction. Before that day the
    // integer part counts back while the fraction still counts forward (-1.25 is 1899-12-29 06:00).
    static double ToOleDate(const LocalDateTime& time);
    static LocalDateTime FromOleDate(double oleDate); // to the nearest millisecond

    // Patterns of yyyy, MM, dd, HH, mm, ss and literal characters ("yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss").
    static std::string Format(const LocalDateTime& time, std::string_view pattern);
    // The exact pattern, digits where it has fields, and a real date; otherwise nothing.
    static std::optional<LocalDateTime> Parse(std::string_view text, std::string_view pattern);
};

} // namespace engine
