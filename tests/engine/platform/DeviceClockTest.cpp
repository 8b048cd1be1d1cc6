/*
 * Pins down date conversion, the replaceable clock and the fixed text patterns with known values.
 * One table is checked in both directions, so ToOleDate and FromOleDate must undo each other for
 * the listed times. A fixed time stays in force until UseSystemClock is called.
 */
#include "engine/platform/DeviceClock.h"

#include <gtest/gtest.h>

using engine::DeviceClock;
using engine::LocalDateTime;

TEST(DeviceClock, OleDatesOfKnownDays)
{
    // Day 0 is 30 December 1899 and the fraction is the time of day, so 18:00 gives .75. Before
    // day 0 the fraction still counts forward from midnight: 29 December at 06:00 is day -1 with
    // .25, written -1.25 and not -0.75.
    const struct
    {
        LocalDateTime time;
        double ole;
    } cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},      {{1899, 12, 31, 0, 0, 0, 0}, 1.0},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},        {{1900, 3, 1, 0, 0, 0, 0}, 61.0},
        {{2000, 1, 1, 0, 0, 0, 0}, 36526.0},    {{2024, 2, 29, 18, 0, 0, 0}, 45351.75},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},    {{1800, 1, 1, 0, 0, 0, 0}, -36522.0},
        {{2026, 12, 27, 12, 0, 0, 0}, 46383.5},
    };
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(DeviceClock::ToOleDate(c.time), c.ole) << c.time.year << "-" << c.time.month;
        EXPECT_EQ(DeviceClock::FromOleDate(c.ole), c.time) << c.ole;
    }
    // Less than a millisecond short of midnight, this rounds up and carries into the next day.
    EXPECT_EQ(DeviceClock::FromOleDate(0.99999999999), (LocalDateTime{1899, 12, 31, 0, 0, 0, 0}));
}

TEST(DeviceClock, FixedNowAndTodayAtMidnight)
{
    DeviceClock::SetFixedNow({2024, 6, 11, 15, 42, 7, 250});
    EXPECT_EQ(DeviceClock::Now(), (LocalDateTime{2024, 6, 11, 15, 42, 7, 250}));
    EXPECT_EQ(DeviceClock::Today(), (LocalDateTime{2024, 6, 11, 0, 0, 0, 0}));
    DeviceClock::UseSystemClock();
    EXPECT_GE(DeviceClock::Now().year, 2024);
}

TEST(DeviceClock, FormatsAndParsesFixedPatterns)
{
    const LocalDateTime time{2024, 6, 1, 9, 5, 3, 0};
    EXPECT_EQ(DeviceClock::Format(time, "yyyy-MM-dd HH:mm:ss"), "2024-06-01 09:05:03");
    EXPECT_EQ(DeviceClock::Format(time, "yyyyMMddHHmmss"), "20240601090503");
    EXPECT_EQ(DeviceClock::Parse("2024-06-01 09:05:03", "yyyy-MM-dd HH:mm:ss"), time);

    // A text must match the pattern to its last character and name a real date and time, so a
    // trailing space and hour 24 both fail.
    for (const char* bad : {"2024-02-30 00:00:00", "2023-02-29 00:00:00", "2024-06-01 24:00:00", "2024-06-01 09:05",
                            "2024-06-01 09:05:03 ", "2024/06/01 09:05:03", "20x4-06-01 09:05:03", ""})
        EXPECT_FALSE(DeviceClock::Parse(bad, "yyyy-MM-dd HH:mm:ss").has_value()) << bad;
}

TEST(DeviceClock, ValidDates)
{
    EXPECT_TRUE(DeviceClock::IsValidDate(2024, 2, 29));
    EXPECT_FALSE(DeviceClock::IsValidDate(2023, 2, 29));
    // Century years are leap years only when 400 divides them: 1900 fails, 2000 passes.
    EXPECT_FALSE(DeviceClock::IsValidDate(1900, 2, 29));
    EXPECT_TRUE(DeviceClock::IsValidDate(2000, 2, 29));
    EXPECT_FALSE(DeviceClock::IsValidDate(2024, 2, 31));
    EXPECT_FALSE(DeviceClock::IsValidDate(2024, 13, 1));
    EXPECT_FALSE(DeviceClock::IsValidDate(2024, 4, 0));
}
