#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/time_span.h"

namespace zqd {

ZQD_ENUM(DateTimeKind, uint8_t, Unspecified, Utc, Local);
ZQD_ENUM(DayOfWeek, int32_t, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

// A date and time of the years 1 to 9999, in ticks of 100 ns since the start of year 1.
// `MinValue` (the default) and `MaxValue` serve as markers, so arithmetic stops at them instead of
// failing. Comparisons look at the ticks and ignore the kind.
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    // Ticks outside the range give the nearer marker.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), kind_(kind) {}
    // Throws when the calendar has no such moment.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryMake(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000, DateTimeKind::Utc); }

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }

    // For stepped runs: stops the clock behind `Now` and `UtcNow` at a universal time, moves it
    // (stopped or not), and gives it back to the system.
    static void FreezeClock(DateTime utc);
    static void AdvanceClock(TimeSpan span);
    static void ReleaseClock();

    // Year, month and day joined by "-", "/" or ".", then optionally " " or "T" and
    // "H:mm[:ss[.fffffff]]" with "AM" or "PM". A trailing "Z" or "+hh:mm" gives the local time of
    // that moment. "MM/dd/yyyy" is read too, since its four-digit year leaves no doubt.
    static std::optional<DateTime> TryParse(std::string_view text);
    static DateTime Parse(std::string_view text);
    // Reads a text of exactly the given pattern, which may use y, M, d, H, m, s, f and literals.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    zqd::DayOfWeek DayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    DateTime AddTicks(int64_t ticks) const { return *this + TimeSpan(ticks); }
    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    // Calendar steps: a day that the new month lacks becomes its last day.
    DateTime AddMonths(int count) const;
    DateTime AddYears(int count) const;

    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    // By the device's time zone. An unspecified time counts as the other kind; markers stay.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The ticks with the kind in the top two bits.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t bits);

    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    // A pattern of yyyy, yy, MMMM, MMM, MM, M, dddd, ddd, dd, d, HH, H, hh, h, mm, m, ss, s, f..,
    // tt, quoted or escaped literals; or one of the letters d, D, t, T, g, G, s, u, o.
    std::string ToString(std::string_view pattern) const;

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(ticks_) + span).Ticks(), kind_); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace zqd
