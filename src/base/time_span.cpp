/*
 * Builds time spans from units, adds and negates them within limits, and prints them. The
 * factories share one conversion that rounds to whole milliseconds, and the component constructors
 * add up its results. Values too large for the range stop at MinValue or MaxValue instead of
 * wrapping.
 */
#include "base/time_span.h"

#include <cmath>

#include "base/format.h"

namespace zqd {
namespace {

TimeSpan FromUnits(double value, int64_t ticks_per_unit) {
    constexpr int64_t kMostMilliseconds = INT64_MAX / TimeSpan::kTicksPerMillisecond;
    if (std::isnan(value)) return TimeSpan::Zero();
    // Rounding comes before scaling to ticks: 1.0006 seconds is 1000.6 milliseconds, which becomes
    // 1001 and then 10,010,000 ticks.
    double milliseconds = std::round(value * static_cast<double>(ticks_per_unit / TimeSpan::kTicksPerMillisecond));
    // This must precede the cast, since converting a double outside the range of int64_t is
    // undefined. Infinities end here too.
    if (std::abs(milliseconds) > static_cast<double>(kMostMilliseconds)) {
        return value > 0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    }
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(FromDays(days) + FromHours(hours) + FromMinutes(minutes) + FromSeconds(seconds) +
               FromMilliseconds(milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, kTicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, kTicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, kTicksPerMinute);
}

TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, kTicksPerHour);
}

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, kTicksPerDay);
}

TimeSpan TimeSpan::operator-() const {
    return ticks_ == INT64_MIN ? MaxValue() : TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) {
        // A sum overflows only when both operands have the same sign, so one sign tells which end
        // was passed.
        return ticks_ > 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(sum);
}

std::string TimeSpan::ToString() const {
    // The parts come from the absolute length so that the sign is written once: minus 90 minutes
    // prints as -01:30:00.
    TimeSpan length = Abs();
    std::string text = ticks_ < 0 ? "-" : "";
    if (length.Days() != 0) text += Format("{0}.", length.Days());
    text += Format("{0:D2}:{1:D2}:{2:D2}", length.Hours(), length.Minutes(), length.Seconds());
    if (int64_t fraction = length.ticks_ % kTicksPerSecond) text += Format(".{0:D7}", fraction);
    return text;
}

}  // namespace zqd
