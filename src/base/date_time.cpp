#include "base/date_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>

#include "base/error.h"
#include "base/format.h"

namespace zqd {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr int64_t kEpochTicks = DateTime::UnixEpoch().Ticks();
constexpr int64_t kEpochDay = kEpochTicks / TimeSpan::kTicksPerDay;
constexpr int kKindShift = 62;

constexpr int64_t kRunning = -1;
std::atomic<int64_t> frozen_ticks = kRunning;
std::atomic<int64_t> advanced_ticks = 0;

chrono::year_month_day CalendarDay(int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / TimeSpan::kTicksPerDay - kEpochDay));
}

TimeSpan ZoneOffsetAt(DateTime utc) {
    std::time_t seconds = (utc.Ticks() - kEpochTicks) / TimeSpan::kTicksPerSecond;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return TimeSpan::Zero();
    return TimeSpan(local.tm_gmtoff * TimeSpan::kTicksPerSecond);
}

bool IsMarker(DateTime time) {
    return time == DateTime::MinValue() || time == DateTime::MaxValue();
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    auto time = TryMake(year, month, day, hour, minute, second, millisecond);
    if (!time) {
        throw Error(Format("There is no date and time {0}-{1}-{2} {3}:{4}:{5}.{6}", year, month, day, hour, minute,
                           second, millisecond));
    }
    ticks_ = time->ticks_;
}

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute, int second,
                                          int millisecond) {
    bool exists = InRange(year, 1, kLastYear) && InRange(month, 1, 12) && InRange(day, 1, DaysInMonth(year, month)) &&
                  InRange(hour, 0, 23) && InRange(minute, 0, 59) && InRange(second, 0, 59) &&
                  InRange(millisecond, 0, 999);
    if (!exists) return std::nullopt;
    chrono::sys_days date = chrono::year(year) / month / day;
    int64_t days = date.time_since_epoch().count() + kEpochDay;
    return DateTime(days * TimeSpan::kTicksPerDay) + TimeSpan(0, hour, minute, second, millisecond);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    int64_t ticks = frozen_ticks;
    if (ticks == kRunning) {
        chrono::nanoseconds since_epoch = chrono::system_clock::now().time_since_epoch();
        ticks = kEpochTicks + since_epoch.count() / 100;
    }
    return DateTime(ticks, DateTimeKind::Utc).AddTicks(advanced_ticks);
}

void DateTime::FreezeClock(DateTime utc) {
    frozen_ticks = utc.Ticks();
    advanced_ticks = 0;
}

void DateTime::AdvanceClock(TimeSpan span) {
    advanced_ticks += span.Ticks();
}

void DateTime::ReleaseClock() {
    frozen_ticks = kRunning;
    advanced_ticks = 0;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!InRange(month, 1, 12)) throw Error(Format("There is no month {0}", month));
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).day()));
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
    // The first day of year 1 was a Monday.
    return static_cast<zqd::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddMonths(int count) const {
    int64_t months = int64_t{Year()} * 12 + (Month() - 1) + count;
    if (months < 12) return MinValue().WithKind(kind_);
    if (months / 12 > kLastYear) return MaxValue().WithKind(kind_);
    int year = static_cast<int>(months / 12);
    int month = static_cast<int>(months % 12) + 1;
    DateTime date(year, month, std::min(Day(), DaysInMonth(year, month)));
    return date.WithKind(kind_) + TimeOfDay();
}

DateTime DateTime::AddYears(int count) const {
    return AddMonths(std::clamp(count, -kLastYear, kLastYear) * 12);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local || IsMarker(*this)) return WithKind(DateTimeKind::Local);
    return WithKind(DateTimeKind::Local) + ZoneOffsetAt(*this);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc || IsMarker(*this)) return WithKind(DateTimeKind::Utc);
    // The offset depends on the universal time that is sought; a first guess gets near enough.
    DateTime guess = *this - ZoneOffsetAt(*this);
    return WithKind(DateTimeKind::Utc) - ZoneOffsetAt(guess);
}

int64_t DateTime::ToBinary() const {
    return static_cast<int64_t>(static_cast<uint64_t>(kind_) << kKindShift) | ticks_;
}

DateTime DateTime::FromBinary(int64_t bits) {
    uint64_t kind = std::min<uint64_t>(static_cast<uint64_t>(bits) >> kKindShift, 2);
    return DateTime(bits & ((int64_t{1} << kKindShift) - 1), static_cast<DateTimeKind>(kind));
}

}  // namespace zqd
