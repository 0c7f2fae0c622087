/*
 * Checks dates, spans of time and versions: calendar arithmetic, time zones, the settable clock,
 * reading and printing. The smallest and largest dates serve as markers that arithmetic stops at
 * and zone conversion leaves alone. The zone and the clock are state of the whole process, so a
 * test that sets them has to put them back before the next one runs.
 */
#include "base/date_time.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "base/version.h"

namespace zqd {
namespace {

// Sets the device's time zone while it lives.
struct TimeZone {
    explicit TimeZone(const char* rule) {
        setenv("TZ", rule, 1);
        // The C library takes up a changed TZ for certain only when told to.
        tzset();
    }
    ~TimeZone() {
        unsetenv("TZ");
        tzset();
    }
};

TEST(DateTime, CountsTicksFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime(1970, 1, 1), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 2100 divides by 100 but not by 400, so it is no leap year.
    EXPECT_THROW(DateTime(2100, 2, 29), Error);
}

TEST(DateTime, ArithmeticStopsAtTheMarkers) {
    EXPECT_EQ(DateTime::MaxValue().AddMinutes(5), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddMonths(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2020, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2020, 1, 1).AddYears(INT32_MAX), DateTime::MaxValue());
    // The smallest span has no positive counterpart in 64 bits, so it cannot simply be negated and
    // added.
    EXPECT_EQ(DateTime(2020, 1, 1) - TimeSpan(INT64_MIN), DateTime::MaxValue());
    EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
}

TEST(DateTime, AMonthStepKeepsTheTimeAndShortensTheDay) {
    // 31 February does not exist, so the day falls back to the 29th, the last of that month in
    // 2024.
    EXPECT_EQ(DateTime(2024, 3, 31, 7, 30).AddMonths(-1), DateTime(2024, 2, 29, 7, 30));
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
}

TEST(DateTime, ConvertsByTheTimeZoneAndLeavesTheMarkers) {
    // A POSIX rule counts westward, so -1 is one hour ahead of UTC. Summer time adds another hour
    // from the last Sunday of March to the last Sunday of October.
    const TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(DateTime(2024, 1, 1, 12).ToLocalTime(), DateTime(2024, 1, 1, 13));
    EXPECT_EQ(DateTime(2024, 7, 1, 12).ToUniversalTime(), DateTime(2024, 7, 1, 10));
    // Half an hour before the clocks go forward at 2:00, so the offset is still one hour.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30).ToUniversalTime(), DateTime(2024, 3, 31, 0, 30));
    // 12:00 at +09:00 is 03:00 in UTC, which is 04:00 in the zone set above.
    EXPECT_EQ(DateTime::Parse("2024-01-01T12:00:00+09:00"), DateTime(2024, 1, 1, 4));
    EXPECT_EQ(DateTime::MinValue().ToLocalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().ToUniversalTime(), DateTime::MaxValue());

    // The clock is set in UTC: 22:30 and one hour make 23:30, which is already 00:30 of the next
    // day in local time.
    DateTime::FreezeClock(DateTime(2024, 1, 1, 22, 30));
    DateTime::AdvanceClock(TimeSpan::FromHours(1));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 2));
    EXPECT_EQ(DateTime::FromBinary(DateTime::Now().ToBinary()).Kind(), DateTimeKind::Local);
    DateTime::ReleaseClock();
}

TEST(DateTime, ReadsYearMonthDay) {
    const DateTime afternoon(2021, 3, 4, 15, 6, 7);
    for (const char* text : {"2021-03-04 15:06:07", " 2021/3/4 15:6:7 ", "2021.03.04T15:06:07", "2021-03-04 3:06:07 PM",
                             "03/04/2021 15:06:07"}) {
        EXPECT_EQ(DateTime::TryParse(text), afternoon) << text;
    }
    // A tick is 100 ns, so the digits after the seventh are cut off.
    EXPECT_EQ(DateTime::TryParse("2021-03-04 15:06:07.250000099"), afternoon.AddMilliseconds(250));
    EXPECT_EQ(DateTime::TryParse("2021-03-04 12:00 AM"), afternoon.Date());
    for (const char* text :
         {"", "soon", "2021-02-30", "2021-03/04", "04.03.2021", "2021-03-04 24:00", "2021-03-04 x"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
    EXPECT_EQ(DateTime::TryParseExact("20210304-150607", "yyyyMMdd-HHmmss"), afternoon);
    // One digit short of the eight that the pattern takes.
    EXPECT_FALSE(DateTime::TryParseExact("2021034", "yyyyMMdd"));
}

TEST(DateTime, PrintsPatterns) {
    const DateTime time(2021, 3, 4, 0, 6, 7, 89);
    EXPECT_EQ(time.ToString(), "2021-03-04 00:06:07");
    EXPECT_EQ(time.ToString("yy.MM.dd hh:mm tt"), "21.03.04 12:06 AM");
    // Quoted text and a letter after a backslash are printed as they stand.
    EXPECT_EQ(time.ToString("ddd d MMM 'at' H\\h s.fff"), "Thu 4 Mar at 0h 7.089");
    EXPECT_EQ(TimeSpan(-1, -2, -3, -4, -500).ToString(), "-1.02:03:04.5000000");
}

TEST(Version, ReadsTwoToFourComponentsAndOrdersThem) {
    EXPECT_EQ(Version::Parse("1.2.3.4").ToString(), "1.2.3.4");
    EXPECT_LT(Version::Parse("1.9"), Version::Parse("1.10"));
    // A component left out ranks below one given as zero.
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    for (const char* text : {"1", "1.2.3.4.5", "1.-2", "1..2", "1.x"}) EXPECT_FALSE(Version::TryParse(text)) << text;
    EXPECT_THROW(Version(1, 2).ToString(3), Error);
}

}  // namespace
}  // namespace zqd
