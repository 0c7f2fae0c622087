#pragma once

#include <string>

#include "base/date_time.h"
#include "base/delegate.h"

namespace zqd {

// The game server's clock, by which every timed rule is measured; the one-second timer; and the wording of durations
// and dates.
class HalvTime {
public:
    using delegateOneSecondsTimer = Action;

    ZQD_NESTED_FLAGS(eParseDatetimFlag, int32_t, None = 0, YEAR = 1, MONTH = 2, DAY = 4, HOUR = 8, MINUTES = 16,
                     YEAR_CHECK = 256, HOUR_CHECK = 512, MINUTES_CHECK = 1024, WITH_SPACE = 4096, ALL = 65535);

    // Clock

    // The server's time now. It runs on steady time, whatever happens to the device's clock.
    static DateTime REAL_TIME();
    static TimeSpan REAL_TIMESPAN() { return TimeSpan(REAL_TIME().Ticks()); }
    // As it was last set. Setting it adds the latency.
    static DateTime SERVER_TIME();
    static void SetSERVER_TIME(DateTime value);

    // Once a frame, after the connections are pumped.
    static void UpdateTime();
    static void AddOneSecondsTimer(const delegateOneSecondsTimer& callback, bool firstCall);
    static void RemoveOneSecondsTimer(const delegateOneSecondsTimer& callback);
    // Gives the scale that is then in force.
    static float SetTimeScale(float value);
    // Back to the state at the start of the program.
    static void Reset();

    // Sends a request if the game connection is up, and keeps doing so at the server's interval.
    static void TimeSync_DO();
    static void TimeSync_NextTimeReset();
    static void TimeSync_Received(DateTime server_time, int interval);
    // Drops outlying samples and gives the mean of the rest, in seconds.
    static float TimeSync_LatencyReCalc();
    // Switching off also forgets the latency.
    static void SetTimeSyncEnable(bool enable);

    // Durations

    // The two largest units; the largest alone; the two largest unless the second is 0.
    static std::string Parser(TimeSpan span, bool showMillisec = false);
    static std::string ParserShort(TimeSpan span, bool showMillisec = false);
    static std::string ParserAuto(TimeSpan span, bool showMillisec = false);
    // How long ago a moment was, by the largest unit. A moment stamped ahead of the clock was 0 seconds ago.
    static std::string ParserAgo(DateTime past);
    static std::string ParserSeconds(double seconds, bool showMillisec = false);
    static std::string ParserMinutes(int minutes, bool showMillisec = false);
    // Every unit that is not 0. Without days it begins with a blank.
    static std::string ParserDuration(int seconds);

    static std::string ParserByDay(int days);
    static std::string ParserByHour(int hours);
    static std::string ParserByMin(int minutes);
    static std::string ParserBySec(int seconds, int milliseconds = 0, bool showMillisec = false);
    static std::string ParserByDayHour(int days, int hours);
    static std::string ParserByHourMin(int hours, int minutes);
    static std::string ParserByMinSec(int minutes, int seconds, int milliseconds, bool showMillisec);
    // The minutes may pass 59.
    static std::string ParserByMinSec(double seconds, bool showMillisec = false);

    // As a clock shows it: "1:02:03".
    static std::string ParserTimeFormat(TimeSpan span);
    static std::string ParserTimeFormat(double seconds);
    static std::string ParserCountdown(TimeSpan span);
    // With its tenths, rounded up, as a subscript.
    static std::string TimeSubscriptText(float value);

    // Dates

    static std::string ParserByMonth(int month);
    static std::string ParserByMonthDay(int month, int day);
    static std::string ParserFullTime(DateTime time);
    static std::string ParserFullTimeMinute(DateTime time);
    static std::string ParseDayOfWeek(DayOfWeek day);
    // The smallest date stands for no begin and the largest for no end.
    static std::string GetBetweenTimeText(DateTime begin, DateTime end);
    static std::string ParseDatetimeGracefull(DateTime time, eParseDatetimFlag flags);
    static bool ContainDatetimeFlag(eParseDatetimFlag flags, eParseDatetimFlag flag) { return HasAnyFlag(flags, flag); }

    // In calendar days; positive for a day in the past.
    static int CalcDaysFromNow(DateTime time) { return CalcDays(REAL_TIME(), time); }
    static int CalcDays(DateTime first, DateTime second) { return (first.Date() - second.Date()).Days(); }
    // The share of the span that has passed (`isFill`) or is left; not clamped. An empty span has passed once it is
    // due.
    static float CalcRemainTimeValue(DateTime begin, DateTime end, bool isFill);
};

}  // namespace zqd
