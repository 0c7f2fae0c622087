// The wording of durations and dates.

#include <cmath>

#include "base/checked.h"
#include "system/global_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

// 5 seconds and 250 milliseconds give 5.25.
float WithFraction(int seconds, int milliseconds) {
    return static_cast<float>(seconds + milliseconds / 1000.0);
}

}  // namespace

// Picks the pair by the largest unit above 0 and drops the rest: 1 day, 3 hours and 20 minutes are
// worded with 1 and 3. The second unit is passed on even when it is 0, which `ParserAuto` avoids.
std::string HalvTime::Parser(TimeSpan span, bool showMillisec) {
    if (span.Days() > 0) return ParserByDayHour(span.Days(), span.Hours());
    if (span.Hours() > 0) return ParserByHourMin(span.Hours(), span.Minutes());
    if (span.Minutes() > 0) return ParserByMinSec(span.Minutes(), span.Seconds(), span.Milliseconds(), showMillisec);
    if (span.Seconds() < 0) return ParserBySec(0);
    return ParserBySec(span.Seconds(), span.Milliseconds(), showMillisec);
}

std::string HalvTime::ParserShort(TimeSpan span, bool showMillisec) {
    if (span.Days() > 0) return ParserByDay(span.Days());
    if (span.Hours() > 0) return ParserByHour(span.Hours());
    if (span.Minutes() > 0) return ParserByMin(span.Minutes());
    return ParserBySec(span.Seconds(), span.Milliseconds(), showMillisec);
}

std::string HalvTime::ParserAgo(DateTime past) {
    const TimeSpan age = REAL_TIME() - past;
    // The clamp is done here because `ParserShort` has none and would word negative seconds as
    // they are.
    return ParserShort(age < TimeSpan() ? TimeSpan() : age);
}

std::string HalvTime::ParserAuto(TimeSpan span, bool showMillisec) {
    // Only the unit just below the largest is tested: 2 hours, 0 minutes and 30 seconds count as
    // round and read as 2 hours. Spans under a minute are never round, so `ParserShort` does not
    // reach its seconds here and needs no `showMillisec`.
    const bool is_round = span.Days() > 0    ? span.Hours() == 0
                          : span.Hours() > 0 ? span.Minutes() == 0
                                             : span.Minutes() > 0 && span.Seconds() == 0;
    return is_round ? ParserShort(span) : Parser(span, showMillisec);
}

std::string HalvTime::ParserSeconds(double seconds, bool showMillisec) {
    return Parser(TimeSpan::FromSeconds(seconds), showMillisec);
}

std::string HalvTime::ParserMinutes(int minutes, bool showMillisec) {
    return Parser(TimeSpan::FromMinutes(minutes), showMillisec);
}

// 90061 seconds give 1 day, 1 hour, 1 minute and 1 second; 0 gives an empty text.
std::string HalvTime::ParserDuration(int seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    std::string text = span.Days() > 0 ? ParserByDay(span.Days()) : "";
    if (span.Hours() > 0) text += " " + ParserByHour(span.Hours());
    if (span.Minutes() > 0) text += " " + ParserByMin(span.Minutes());
    if (span.Seconds() > 0) text += " " + ParserBySec(span.Seconds());
    return text;
}

std::string HalvTime::ParserByDay(int days) {
    return GlobalData::GetLocalizeText("Time_Day", days);
}

std::string HalvTime::ParserByHour(int hours) {
    return GlobalData::GetLocalizeText("Time_Hour", hours);
}

std::string HalvTime::ParserByMin(int minutes) {
    return GlobalData::GetLocalizeText("Time_Min", minutes);
}

std::string HalvTime::ParserBySec(int seconds, int milliseconds, bool showMillisec) {
    if (!showMillisec) return GlobalData::GetLocalizeText("Time_Second", seconds);
    return GlobalData::GetLocalizeText("Time_SecondMilli", WithFraction(seconds, milliseconds));
}

std::string HalvTime::ParserByDayHour(int days, int hours) {
    return GlobalData::GetLocalizeText("Time_Day_Hour", days, hours);
}

std::string HalvTime::ParserByHourMin(int hours, int minutes) {
    return GlobalData::GetLocalizeText("Time_Hour_Min", hours, minutes);
}

std::string HalvTime::ParserByMinSec(int minutes, int seconds, int milliseconds, bool showMillisec) {
    if (!showMillisec) return GlobalData::GetLocalizeText("Time_Min_Second", minutes, seconds);
    return GlobalData::GetLocalizeText("Time_Min_SecondMilli", minutes, WithFraction(seconds, milliseconds));
}

std::string HalvTime::ParserByMinSec(double seconds, bool showMillisec) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // The minutes come from the total, so hours fold into them: 3725 seconds give 62 minutes and 5
    // seconds.
    return ParserByMinSec(ToInt(span.TotalMinutes()), span.Seconds(), span.Milliseconds(), showMillisec);
}

// A clock counts down: the part of a second that is left still shows as a second, so that it reads 0:0 only once the
// time has come.
std::string HalvTime::ParserTimeFormat(TimeSpan left) {
    // The rounding comes before the split into units so that it carries over: 59.2 seconds become
    // 60 and read "01:00", and 0.2 seconds read "0:01". For a negative span the remainder is not
    // above 0, so nothing is added and the text ends up as "0:0".
    const int64_t part = left.Ticks() % TimeSpan::kTicksPerSecond;
    const TimeSpan span = part > 0 ? left + TimeSpan(TimeSpan::kTicksPerSecond - part) : left;
    if (span.Days() > 0)
        return Format("{0}d {1}:{2:00}:{3:00}", span.Days(), span.Hours(), span.Minutes(), span.Seconds());
    if (span.Hours() > 0) return Format("{0}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
    if (span.Minutes() > 0) return Format("{0:00}:{1:00}", span.Minutes(), span.Seconds());
    return span.Seconds() > 0 ? Format("0:{0:00}", span.Seconds()) : "0:0";
}

std::string HalvTime::ParserTimeFormat(double seconds) {
    return ParserTimeFormat(TimeSpan::FromSeconds(seconds));
}

std::string HalvTime::ParserCountdown(TimeSpan span) {
    // Days fold into the hours: 1 day and 2 hours count as 26 hours.
    return GlobalData::GetLocalizeText("Time_Countdown", ToInt(span.TotalHours()), span.Minutes(), span.Seconds());
}

std::string HalvTime::TimeSubscriptText(float value) {
    const int whole = ToInt(value);
    // 1.25 gives 3 tenths. 1.95 would give 10, which is held at 9 rather than carried into the
    // whole part.
    const int tenths = std::min(CeilToInt((value - std::trunc(value)) * 10), 9);
    return tenths > 0 ? Format("{0}.[sub]{1}[/sub]", whole, tenths) : ToText(whole);
}

std::string HalvTime::ParserByMonth(int month) {
    return GlobalData::GetLocalizeText("Time_Month", month);
}

std::string HalvTime::ParserByMonthDay(int month, int day) {
    return GlobalData::GetLocalizeText("Time_Month_Day", month, day);
}

std::string HalvTime::ParserFullTime(DateTime time) {
    return GlobalData::GetLocalizeText("Time_FullTimeHour", time.Year(), time.Month(), time.Day(), time.Hour());
}

std::string HalvTime::ParserFullTimeMinute(DateTime time) {
    return GlobalData::GetLocalizeText("Time_FullTimeMinute", time.Year(), time.Month(), time.Day(), time.Hour(),
                                       time.Minute());
}

std::string HalvTime::ParseDayOfWeek(DayOfWeek day) {
    return GlobalData::GetLocalizeText(Format("Time_DayOfWeek_{0}", day));
}

std::string HalvTime::GetBetweenTimeText(DateTime begin, DateTime end) {
    // The two extreme dates are never worded; if both ends are open, the text is empty.
    const bool has_begin = begin != DateTime::MinValue();
    const bool has_end = end != DateTime::MaxValue();
    if (has_begin && has_end) {
        return GlobalData::GetLocalizeText("Time_BeginEndTime", ParserFullTimeMinute(begin), ParserFullTimeMinute(end));
    }
    if (has_begin) return GlobalData::GetLocalizeText("Time_BeginTimeOnly", ParserFullTimeMinute(begin));
    if (has_end) return GlobalData::GetLocalizeText("Time_EndTimeOnly", ParserFullTimeMinute(end));
    return {};
}

// The `_CHECK` flags do not add a part; they only hide one that its own flag asks for. `ALL`
// contains them too, so it hides the current year, and the hour at midnight. What counts as the
// current year follows the server's clock, not the device's.
std::string HalvTime::ParseDatetimeGracefull(DateTime time, eParseDatetimFlag flags) {
    using enum eParseDatetimFlag;
    const auto has = [&](eParseDatetimFlag flag) { return ContainDatetimeFlag(flags, flag); };
    // The gap follows the year and the month but precedes the hour and the minutes, so a date that
    // ends with the day has no trailing blank.
    const std::string gap = has(WITH_SPACE) ? " " : "";

    std::string text;
    if (has(YEAR) && !(has(YEAR_CHECK) && time.Year() == REAL_TIME().Year())) {
        text += GlobalData::GetLocalizeText("Time_TimeYear", time.Year()) + gap;
    }
    if (has(MONTH)) text += GlobalData::GetLocalizeText("Time_TimeMonth", time.Month()) + gap;
    if (has(DAY)) text += GlobalData::GetLocalizeText("Time_TimeDay", time.Day());
    // The hour is hidden only at exactly 0:00; at 0:30 it stays, since the minutes alone would be
    // unclear.
    if (has(HOUR) && !(has(HOUR_CHECK) && time.Hour() == 0 && time.Minute() == 0)) {
        text += gap + GlobalData::GetLocalizeText("Time_TimeHour", time.Hour());
    }
    // At 15:00 with both checks set, only the hour is written.
    if (has(MINUTES) && !(has(MINUTES_CHECK) && time.Minute() == 0)) {
        text += gap + GlobalData::GetLocalizeText("Time_TimeMinutes", time.Minute());
    }
    return text;
}

float HalvTime::CalcRemainTimeValue(DateTime begin, DateTime end, bool isFill) {
    const DateTime now = REAL_TIME();
    // Equal ends would divide by 0, so they give 1 once due and 0 before. From 10:00 to 10:10, at
    // 10:04, the share passed is 0.4 and the share left 0.6; at 10:15 they are 1.5 and -0.5, so a
    // caller that needs 0 to 1 must clamp.
    const float passed = begin == end ? now >= end : Ratio((now - begin).TotalSeconds(), (end - begin).TotalSeconds());
    return isFill ? passed : 1 - passed;
}

}  // namespace zqd
