#pragma once

#include "base/date_time.h"

// Calendar rules of the records. Times count as they stand, without regard to time zones.
namespace zqd {

// The time of day of `time`, on the day of `day`.
inline DateTime OnDayOf(DateTime day, DateTime time) {
    return day.Date() + time.TimeOfDay();
}

// Whether a midnight has passed since `earlier`.
inline bool IsLaterDay(DateTime time, DateTime earlier) {
    return time.Date() > earlier.Date();
}

// A period that includes its begin but not its end.
struct TimeWindow {
    DateTime begin;
    DateTime end;

    bool IsUnbounded() const { return begin == DateTime::MinValue() && end == DateTime::MaxValue(); }
    bool Contains(DateTime time) const { return begin <= time && time < end; }
    // By the times of day alone, so a window across midnight contains nothing.
    bool ContainsDaily(DateTime time) const { return OnDayOf(time, begin) <= time && time < OnDayOf(time, end); }
};

}  // namespace zqd
