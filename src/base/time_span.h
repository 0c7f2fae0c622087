/*
 * Defines a time span whose whole state is one signed 64-bit tick count, from which everything
 * else is derived. Component getters use integer division and remainders, total getters divide in
 * floating point, and comparison orders by the count. Subtraction and the compound operators are
 * built on negation and addition, so the limits applied there hold for them too.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace zqd {

// A signed length of time in ticks of 100 ns. Arithmetic stops at the ends of the range.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Three arguments start with hours but four or five start with days, so adding one shifts the
    // meaning of the first.
    TimeSpan(int hours, int minutes, int seconds);
    // Components may exceed their usual ranges and carry over: 90 minutes gives one hour and 30
    // minutes.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    // One above the lowest int64_t, so that negating it gives exactly MaxValue.
    static constexpr TimeSpan MinValue() { return TimeSpan(-INT64_MAX); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    // Rounded to the nearest millisecond; a value that is not a number gives zero.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks_; }

    // The components, each with the sign of the whole span.
    int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    // Whole hours are counted first and full days then taken off: 25 hours gives 1 here and 1 from
    // Days. Division truncates toward zero, so minus 25 hours gives -1 from both.
    int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

    // The totals express the whole span in one unit: for 90 minutes TotalHours is 1.5 where Hours
    // is 1.
    double TotalDays() const { return In(kTicksPerDay); }
    double TotalHours() const { return In(kTicksPerHour); }
    double TotalMinutes() const { return In(kTicksPerMinute); }
    double TotalSeconds() const { return In(kTicksPerSecond); }
    double TotalMilliseconds() const { return In(kTicksPerMillisecond); }

    TimeSpan Abs() const { return ticks_ < 0 ? -*this : *this; }

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const { return *this + -other; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    double In(int64_t unit) const { return static_cast<double>(ticks_) / static_cast<double>(unit); }

    int64_t ticks_ = 0;
};

}  // namespace zqd
