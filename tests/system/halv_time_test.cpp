/*
 * Checks a game clock that is driven by stepped frames, and the text forms made from its times.
 * Tests move time with FrameLoop::Step or hand the clock a server time, then compare the exact
 * DateTime or string. The clock, its timers and its sync samples are reached through static calls,
 * so within a test each step builds on the ones before it.
 */
#include "system/halv_time.h"

#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using HalvTimeTest = GameTest;

TEST_F(HalvTimeTest, TheClockIgnoresTheDevicesClockAndTheTimeScale) {
    // The device clock jumps three days and the scale is 4, yet one 0.25 s frame moves REAL_TIME
    // by 0.25 s, not 1 s. SERVER_TIME stays at the start because no sync took place.
    DateTime::AdvanceClock(TimeSpan::FromDays(3));
    HalvTime::SetTimeScale(4);
    FrameLoop::Step(0.25f);
    EXPECT_EQ(HalvTime::REAL_TIME(), kStart.AddSeconds(0.25));
    EXPECT_EQ(HalvTime::SERVER_TIME(), kStart);
}

TEST_F(HalvTimeTest, AnAgeIsItsLargestUnitAndAMomentAheadOfTheClockIsNoneAgo) {
    const DateTime now = HalvTime::REAL_TIME();
    const struct {
        double seconds_ago;
        std::string text;
    } cases[] = {
        {-35, HalvTime::ParserBySec(0)},
        {0, HalvTime::ParserBySec(0)},
        {35, HalvTime::ParserBySec(35)},
        {3 * 3600 + 59, HalvTime::ParserByHour(3)},
        {2 * 86400 + 3600, HalvTime::ParserByDay(2)},
    };
    // The sign is flipped, so -35 stands for a moment 35 s in the future, which reads like zero
    // seconds ago.
    for (const auto& c : cases) EXPECT_EQ(HalvTime::ParserAgo(now.AddSeconds(-c.seconds_ago)), c.text) << c.seconds_ago;
}

TEST_F(HalvTimeTest, TheTimerDropsItsRemainderAndSkipsADeadOwner) {
    int ticks = 0;
    auto owner = std::make_unique<Trackable>();
    // The lambda uses only ticks; owner is there purely as the lifetime the timer is bound to.
    HalvTime::AddOneSecondsTimer(Bind(owner.get(), [&] { ++ticks; }), true);
    const auto run = [](int frames) {
        while (frames-- > 0) {
            FrameLoop::Step(0.3f);
            HalvTime::UpdateTime();
        }
    };
    // Seven frames make 2.1 s. With the leftover 0.2 s dropped, full seconds are noticed at 1.2 s
    // and 2.4 s, so with one tick counted ahead of them the result is 2 here and 3 after the
    // eighth frame. A timer that carried its remainder would already be at 3.
    run(7);
    EXPECT_EQ(ticks, 2);
    run(1);
    EXPECT_EQ(ticks, 3);
    owner.reset();
    // Four frames are 1.2 s, enough for one more tick if the owner were still alive.
    run(4);
    EXPECT_EQ(ticks, 3);
}

TEST_F(HalvTimeTest, AnOutlyingRoundTripDoesNotMoveTheClock) {
    // No request goes out, so each sample is the time since the start.
    for (const float frame : {0.10f, 0.01f, 0.01f, 0.01f, 0.01f, 0.76f}) {
        FrameLoop::Step(frame);
        // The samples are 0.10, 0.11, 0.12, 0.13, 0.14 and 0.90 s. The first five average 0.12;
        // with the last one included the mean would be 0.25.
        HalvTime::TimeSync_Received(kStart, 10);
    }
    EXPECT_EQ(HalvTime::SERVER_TIME(), kStart.AddSeconds(0.12));

    // With sync off the server time is taken exactly as set, and a latency recalculation yields 0.
    HalvTime::SetTimeSyncEnable(false);
    SetServerTime(kStart);
    EXPECT_EQ(HalvTime::SERVER_TIME(), kStart);
    EXPECT_EQ(HalvTime::TimeSync_LatencyReCalc(), 0);
}

TEST_F(HalvTimeTest, Durations) {
    const struct {
        // The automatic form drops a second unit that is zero: "3m 0s" becomes "3m", while "1m 5s"
        // keeps both.
        TimeSpan span;
        const char *two_units, *largest, *automatic, *clock;
    } kCases[] = {
        {{1, 0, 5, 0}, "1d 0h", "1d", "1d", "1d 0:05:00"},
        {{2, 0, 9}, "2h 0m", "2h", "2h", "2:00:09"},
        {{0, 1, 5}, "1m 5s", "1m", "1m 5s", "01:05"},
        {{0, 3, 0}, "3m 0s", "3m", "3m", "03:00"},
        {{0, 0, 5}, "5s", "5s", "5s", "0:05"},
        {{}, "0s", "0s", "0s", "0:0"},
    };
    for (const auto& duration : kCases) {
        EXPECT_EQ(HalvTime::Parser(duration.span), duration.two_units);
        EXPECT_EQ(HalvTime::ParserShort(duration.span), duration.largest);
        EXPECT_EQ(HalvTime::ParserAuto(duration.span), duration.automatic);
        EXPECT_EQ(HalvTime::ParserTimeFormat(duration.span), duration.clock);
    }
    // A clock that counts down shows the second under way, and zero only once the time has come.
    const struct {
        double seconds;
        const char* clock;
    } kCountdowns[] = {{0.4, "0:01"},   {0.999, "0:01"},     {59.5, "01:00"},
                       {65.2, "01:06"}, {3599.1, "1:00:00"}, {-0.5, "0:0"}};
    // Fractions round up before the layout is chosen, so 59.5 becomes 60 and shows as 01:00, and
    // 3599.1 becomes a full hour. Negative time stops at zero.
    for (const auto& countdown : kCountdowns) {
        EXPECT_EQ(HalvTime::ParserTimeFormat(countdown.seconds), countdown.clock) << countdown.seconds;
    }
    EXPECT_EQ(HalvTime::ParserSeconds(-3725), "0s");
    // Minutes do not roll over into hours here: 3661.25 s is 61 * 60 + 1.25.
    EXPECT_EQ(HalvTime::ParserByMinSec(3661.25, true), "61m 1.25s");
    EXPECT_EQ(HalvTime::ParserDuration(3725), " 1h 2m 5s");
    // Days are folded into the hours: 2 * 24 + 3 = 51.
    EXPECT_EQ(HalvTime::ParserCountdown({2, 3, 4, 5}), "51:04:05");
    EXPECT_EQ(HalvTime::TimeSubscriptText(1.25f), "1.[sub]3[/sub]");
    // The tenth is rounded, .25 to 3, but .95 is held at 9 instead of spilling over to 10.
    EXPECT_EQ(HalvTime::TimeSubscriptText(1.95f), "1.[sub]9[/sub]");
    EXPECT_EQ(HalvTime::TimeSubscriptText(2), "2");
}

TEST_F(HalvTimeTest, Dates) {
    EXPECT_EQ(HalvTime::GetBetweenTimeText(kStart, DateTime::MaxValue()), "From 2030-05-15 12:00");
    EXPECT_EQ(HalvTime::GetBetweenTimeText(DateTime::MinValue(), DateTime::MaxValue()), "");
    // Thirteen hours before noon is 23:00 of the previous day, so calendar days are counted, not
    // spans of 24 hours.
    EXPECT_EQ(HalvTime::CalcDaysFromNow(kStart.AddHours(-13)), 1);
    // The range runs from 11:00 to 15:00 and it is 12:00, so three of four hours remain.
    EXPECT_FLOAT_EQ(HalvTime::CalcRemainTimeValue(kStart.AddHours(-1), kStart.AddHours(3), false), 0.75f);
    EXPECT_EQ(HalvTime::CalcRemainTimeValue(kStart, kStart, true), 1);
    // A day names its month, and the year only when it is not this one.
    const auto all = HalvTime::eParseDatetimFlag::ALL;
    // A time of midnight is left out altogether, whereas 00:30 below keeps its zero hour.
    EXPECT_EQ(HalvTime::ParseDatetimeGracefull(kStart.Date(), all), "May 15");
    EXPECT_EQ(HalvTime::ParseDatetimeGracefull({2031, 1, 2, 0, 30}, all), "2031 January 2 0h 30m");

    localize_->Load("Korean", "", false);
    EXPECT_EQ(HalvTime::ParseDatetimeGracefull(kStart.Date(), all), "5월 15일");
    EXPECT_EQ(HalvTime::ParseDatetimeGracefull({2031, 1, 2, 0, 30}, all), "2031년 1월 2일 0시 30분");
    EXPECT_EQ(HalvTime::ParseDayOfWeek(kStart.DayOfWeek()), "수요일");
}

}  // namespace
}  // namespace zqd
