/*
 * Pins down the rules that the packet records apply to their own data: opening hours, table
 * lookups, daily counters and progress records. A test builds its record from a JSON fragment with
 * Make, or by default construction, and calls its methods with explicit times from At, so no
 * result depends on the real clock. Several methods change the record they are called on, so
 * within a test the order of the calls matters. Many expectations fix an edge: the first or last
 * moment of a window, a missing list, a value that no entry covers.
 */
#include <gtest/gtest.h>

#include "net/codec/record_json.h"
#include "net/packets/account.h"
#include "net/packets/arena_lab.h"
#include "net/packets/battle_action.h"
#include "net/packets/common.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "net/packets/equipment.h"
#include "net/packets/event.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/mission.h"
#include "net/packets/purchase.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/social.h"
#include "net/packets/soul_tower.h"

namespace zqd {
namespace {

// A Wednesday.
DateTime At(double hours) {
    // Hours count from midnight and may be negative, fractional or over 24: At(-30) is 18:00 on 29
    // April, At(24 + 11) is 11:00 on Thursday.
    return DateTime(2024, 5, 1).AddHours(hours);
}

// From the members of a JSON object; "today" is the day of `At`.
template <class T>
Shared<T> Make(const std::string& members) {
    // The braces are added here, so callers pass bare members. Fixing now at midnight makes "now"
    // equal At(0) and "today+10h" equal At(10).
    return VRL::FromJson<T>(Json::Parse("{" + members + "}"), {.now = At(0)});
}

TEST(OpenTimes, ArenaLabWindows) {
    // The later window is listed first, so the results can't rest on list order. The windows carry
    // dates in 2001, yet they open on the day asked about: only their time of day counts.
    const auto round = Make<CS_ArenaLabRoundData>(R"("end_time": "max", "daily_open_time_list": [
        {"begin_time": "2001-01-01 18:00", "end_time": "2001-01-01 19:00"},
        {"begin_time": "2001-01-01 08:00", "end_time": "2001-01-01 09:00"}])");
    const DateTime none;
    const struct {
        DateTime time;
        bool open;
        // In the order of IsRoundOpen's output arguments: the end of the window that closed last,
        // the next opening, then the begin and end of the window now open. Those that don't apply
        // stay at the default time.
        std::array<DateTime, 4> waits_and_opens;
        DateTime next;
    } cases[] = {
        {At(7), false, {none, At(8), none, none}, At(8)},
        {At(9), true, {none, At(18), At(8), At(9)}, At(18)},
        {At(9).AddTicks(1), false, {At(9), At(18), none, none}, At(18)},
        {At(20), false, {At(19), At(24 + 18), none, none}, none},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.time.ToString());
        std::array<DateTime, 4> out;
        EXPECT_EQ(round->IsRoundOpen(expected.time, out[0], out[1], out[2], out[3]), expected.open);
        EXPECT_EQ(out, expected.waits_and_opens);
        EXPECT_EQ(round->FindNextOpenTime(expected.time, DateTime::MaxValue()), expected.next);
    }
    // The second argument limits the search: the 08:00 opening lies beyond 07:30, so none is
    // found.
    EXPECT_EQ(round->FindNextOpenTime(At(7), At(7.5)), none);
    // A round without any daily windows counts as open.
    EXPECT_TRUE(CS_ArenaLabRoundData().IsRoundOpen(At(3)));
}

TEST(OpenTimes, RaidsAndEventDungeonsDifferInTheirDefaults) {
    const std::string morning = R"("begin_time": "today+10h", "end_time": "today+12h")";
    const std::string night = R"("begin_time": "today+22h", "end_time": "today+26h")";
    const std::string unbounded = R"("begin_time": "min", "end_time": "max")";
    // The two types agree where a window or a day list is given in full. They part where it is
    // absent or unbounded: a raid without usable limits stays closed for None, Daily and Weekly,
    // while an event dungeon opens. Begin is inclusive and end exclusive, so 10:00 is open and
    // 12:00 is closed. Day 3 is Wednesday, so hour 24 + 13, a Thursday, fails [1, 3].
    const struct {
        std::string type, window, days;
        double hour;
        bool raid, dungeon;
    } cases[] = {
        {"None", morning, "null", 11, false, true},      {"Time", morning, "null", 10, true, true},
        {"Time", morning, "null", 12, false, false},     {"Time", morning, "null", 24 + 11, false, false},
        {"Daily", morning, "null", 24 + 11, true, true}, {"Daily", night, "null", 23, false, false},
        {"Daily", unbounded, "null", 11, false, true},   {"Weekly", morning, "null", 11, false, true},
        {"Weekly", morning, "[1, 3]", 11, true, true},   {"Weekly", morning, "[1, 3]", 13, false, false},
        {"Weekly", unbounded, "[1, 3]", 13, true, true}, {"Weekly", unbounded, "[1, 3]", 24 + 13, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + c.window + c.days + std::to_string(c.hour));
        const std::string type = R"("time_type": ")" + c.type + "\", ";
        // The same window and days go to both types, but a raid nests the window in
        // "beginend_time" and a dungeon holds it directly.
        const auto raid =
            Make<CS_RaidOpenTime>(type + R"("open_week_list": )" + c.days + R"(, "beginend_time": {)" + c.window + "}");
        const auto dungeon = Make<CS_EventDungeonTimeData>(type + c.window + R"(, "open_days_for_weekly": )" + c.days);
        EXPECT_EQ(raid->IsAvailableTime(At(c.hour)), c.raid);
        EXPECT_EQ(dungeon->IsAvailable(At(c.hour)), c.dungeon);
    }
    // With no window at all, Time stays closed, while Weekly is decided by the day list alone.
    EXPECT_FALSE(Make<CS_RaidOpenTime>(R"("time_type": "Time")")->IsAvailableTime(At(1)));
    EXPECT_TRUE(Make<CS_RaidOpenTime>(R"("time_type": "Weekly", "open_week_list": [3])")->IsAvailableTime(At(1)));
}

TEST(OpenTimes, TimedEventRewards) {
    // The window dates from five days ago, and daily_repeat carries its hours over to the day
    // asked about. The empty first reward never makes the event takeable by itself.
    const auto event = Make<CS_PlayerEventData>(R"("reward_list": [{}, {"time_take_info":
        {"begin_time": "today-5d+10h", "end_time": "today-5d+12h", "daily_repeat": true}}])");
    const auto timed = event->reward_list->Last();
    EXPECT_TRUE(event->HasTakeEnable(At(11)));
    EXPECT_FALSE(event->HasTakeEnable(At(12)));
    EXPECT_EQ(timed->time_take_info->GetEndTime(At(1)), At(12));
    timed->already_taked = true;
    EXPECT_FALSE(event->HasTakeEnable(At(11)));
    // take_enable outweighs already_taked, but not the window: at 12:00 the reward is still
    // refused.
    timed->take_enable = true;
    EXPECT_TRUE(event->HasTakeEnable(At(11)));
    EXPECT_FALSE(event->HasTakeEnable(At(12)));
}

TEST(Lookups, RangesAndFallbacks) {
    const auto equipment = Make<CS_EquipmentConfig>(R"("upgrade_config": [
        {"min_grade": 1, "max_grade": 3, "max_upgrade": 10}, {"min_grade": 4, "max_grade": 6, "max_upgrade": 15}])");
    // Both ends of a grade range are inclusive. Grade 7 lies in no range, so it is never at its
    // maximum, even at upgrade 99.
    EXPECT_EQ(equipment->GetMaxUpgrade(3), 10);
    EXPECT_TRUE(equipment->IsMaxUpgrade(4, 15));
    EXPECT_FALSE(equipment->IsMaxUpgrade(7, 99));

    const auto charge = Make<CS_PointChargePriceData>(R"("charge_plus_list": [
        {"count": 1, "price": 50}, {"count": 5, "price": 120}, {"count": 2, "price": 80}])");
    EXPECT_EQ(charge->ChargePlusPrice(2), 80);
    // No entry has count 3, so the price of count 5 applies, although count 2 stands last in the
    // list. With no list at all the price is INT32_MAX.
    EXPECT_EQ(charge->ChargePlusPrice(3), 120);
    EXPECT_EQ(CS_PointChargePriceData().ChargePlusPrice(1), INT32_MAX);

    const auto battle = Make<CS_BattleConfig>(R"("fp_compare_level": [
        {"level": "Easy", "min_value": 0.8}, {"level": "Normal", "min_value": 1.2}])");
    // The second power is divided by the first, and despite its name min_value works as the upper
    // bound of a level: 0.8 is Easy, 1.1 is Normal, and anything above 1.2 is Hard. A first power
    // of 0 gives Hard, a second of 0 gives Unknown.
    EXPECT_EQ(battle->GetFightingPowerCompareLevel(100, 80), eFightingPowerCompareLevel::Easy);
    EXPECT_EQ(battle->GetFightingPowerCompareLevel(100, 110), eFightingPowerCompareLevel::Normal);
    EXPECT_EQ(battle->GetFightingPowerCompareLevel(0, 1), eFightingPowerCompareLevel::Hard);
    EXPECT_EQ(battle->GetFightingPowerCompareLevel(100, 0), eFightingPowerCompareLevel::Unknown);

    const auto chat = Make<CS_ChattingConfig>(R"("option_font_size_list": [80, 100, 120])");
    EXPECT_EQ(chat->GetOptionFontPercentSizeNext(100), 120);
    // After the last size the choice wraps to the first.
    EXPECT_EQ(chat->GetOptionFontPercentSizeNext(120), 80);
    // 336 would turn into the listed 80 if it were cut to a byte; as an unlisted size it gives
    // 100, as does an empty list.
    EXPECT_EQ(chat->GetOptionFontPercentSizeExist(256 + 80), 100);
    chat->option_font_size_list->Clear();
    EXPECT_EQ(chat->GetOptionFontPercentSizeNext(80), 100);

    const auto main_page = Make<CS_PageMainConfig>(R"("point_menu_list": [{"page_name": "Shop"}])");
    // The menu is found by "PAGE_" plus its page_name, with case respected.
    EXPECT_TRUE(main_page->GetPointMenu("PAGE_Shop"));
    EXPECT_FALSE(main_page->GetPointMenu("PAGE_shop"));
}

TEST(Lookups, AdRewardFollowsTheViewsOfTheDay) {
    const auto ad = Make<CS_AdRewardConfigData>(R"("condition_list": [{"condtion_type": "DailyCount"}], "reward_list": [
        {"reward_count": 9, "view_count_min_max": [1]},
        {"reward_count": 2, "view_count_min_max": [4, 6]}, {"reward_count": 1, "view_count_min_max": [1, 3]}])");
    const auto user = Make<CS_AdRewardUserData>(R"("view_count": 6, "last_view_time": "today+20h")");
    // A null user counts as having no views and gets the reward for views 1 to 3. The entry with a
    // single bound is passed over.
    EXPECT_EQ(ad->GetCurrReward(nullptr, At(0))->reward_count, 1);
    EXPECT_EQ(ad->GetCurrReward(user, At(23))->reward_count, 2);
    // Midnight has passed since the last view, so this lookup also sets the user's view_count back
    // to 0. It has to come after the check at 23:00, which needs the 6 views.
    EXPECT_EQ(ad->GetCurrReward(user, At(24))->reward_count, 1);
    EXPECT_EQ(user->view_count, 0);
}

TEST(Lookups, RaidRoomPlayers) {
    const auto room = Make<P_RaidRoomEnterData>(R"("raid_player_list": [
        {"player_idx": 1, "user_state": "Join"}, {"player_idx": 2, "user_state": "LeaderDisconnected", "user_nickname": "Pip"}])");
    EXPECT_FALSE(room->IsLeader(1));
    EXPECT_FALSE(room->IsLeader(3));
    // LeaderDisconnected still counts as leader.
    EXPECT_EQ(room->GetLeaderNickname(), "Pip");
    // The player passed in is left out. When nobody else remains, the result is null and not an
    // empty list.
    EXPECT_EQ(*room->CollectPlayerIdx(1), List<int64_t>{2});
    room->raid_player_list.RemoveAt(1);
    EXPECT_EQ(room->GetLeaderNickname(), "");
    EXPECT_FALSE(room->CollectPlayerIdx(1));
}

TEST(DayCounters, TurnAtMidnight) {
    const auto counter = Make<CS_DailyCountCheckData>(R"("check_time": "today-1m", "count": 3)");
    // Only a later day clears the count: a time before check_time, here on 29 April, still gives
    // 3.
    EXPECT_EQ(counter->GetCount(At(-30)), 3);
    EXPECT_EQ(counter->GetCount(At(0)), 0);

    CS_EquipmentSkillData skill;
    skill.UpdateChangedCount(2, At(23));
    // The flag decides whether the day matters: without it yesterday's count of 2 is returned,
    // with it 0.
    EXPECT_EQ(skill.GetChangedCount(At(24), false), 2);
    EXPECT_EQ(skill.GetChangedCount(At(24), true), 0);

    const auto attendance = Make<CS_AttendnaceData>(
        R"("last_checked_time": "today-1m", "last_checked_num": 6, "max_checked_num": 7, "next_fixedday_reset_time": "today+9d")");
    // 36 seconds before midnight is still the day of the last check at 23:59, so attendance opens
    // only at At(0).
    EXPECT_FALSE(attendance->IsEnable(At(-0.01)));
    EXPECT_TRUE(attendance->IsEnable(At(0)));
    EXPECT_FALSE(attendance->NeedRefresh(At(0)));
    attendance->last_checked_num = 7;
    EXPECT_FALSE(attendance->IsEnable(At(0)));
    EXPECT_TRUE(attendance->NeedRefresh(At(0)));
    // A full card, 7 of 7, no longer asks for a refresh in this kind; a reset time that has come
    // since the last check does.
    attendance->attendance_kind = eATTENDANCE_KIND::FixedDayMonth;
    EXPECT_FALSE(attendance->NeedRefresh(At(0)));
    attendance->curr_fixedday_reset_time = At(0);
    EXPECT_TRUE(attendance->NeedRefresh(At(0)));

    const auto sequence = Make<CS_SequenceAttendanceData>(
        R"("seq_num": 3, "take_num": 1, "reward_list": [{"attendance_num": 2}, {"attendance_num": 5}])");
    // A reward can be taken when its attendance_num lies above take_num and not above seq_num: 2
    // does, but once take_num is 2 the next is 5, beyond 3.
    EXPECT_TRUE(sequence->IsTakeEnable());
    sequence->take_num = 2;
    EXPECT_FALSE(sequence->IsTakeEnable());
}

TEST(Progress, PlayTimeStepsAndLevelShare) {
    const auto play = Make<CS_AddictionUpdateData>(R"("online_second": 3599, "last_update_time": "now",
        "update_step_config_list": [{"step": 2, "begin_online_second": 3600}, {"step": 1}, {"step": 3, "begin_online_second": 7200}])");
    // Only whole seconds count: 3599 plus 0.999 s stays in step 1, and the full second reaches
    // 3600 and step 2. The steps needn't be sorted.
    EXPECT_EQ(play->GetCurrStep(At(0).AddMilliseconds(999))->step, 1);
    EXPECT_EQ(play->GetCurrStep(At(0).AddSeconds(1))->step, 2);
    // The total is capped at INT32_MAX and doesn't overflow.
    EXPECT_EQ(play->GetOnlineTimeSecond(DateTime::MaxValue()), INT32_MAX);

    // (150 - 100) / (300 - 100) = 0.25. When both bounds are 0 the share is 1, so nothing is
    // divided by zero.
    EXPECT_EQ(
        Make<CS_AccountLevelData>(R"("account_level_begin_exp": 100, "account_level_next_exp": 300)")->GetAmount(150),
        0.25f);
    EXPECT_EQ(CS_AccountLevelData().GetAmount(0), 1);
}

TEST(Progress, SoulTowerRecords) {
    const auto tower = Make<CS_SoulTowerPlayData>(R"("last_clear_floor": 9, "last_clear_time": 60, "season_data": {})");
    bool season_record = false;
    // The return value tells of the overall record, the output argument of the season's. Floor 5
    // doesn't beat 9, but it is a first for the empty season.
    EXPECT_FALSE(tower->UpdateLastFloor(5, 10, season_record));
    EXPECT_TRUE(season_record);
    EXPECT_TRUE(tower->UpdateLastFloor(9, 59, season_record));
    // On the same floor only a shorter time is a record; an equal one isn't, and the season flag
    // is written back to false.
    EXPECT_FALSE(tower->UpdateLastFloor(9, 59, season_record));
    EXPECT_FALSE(season_record);

    CS_SoulTower2PlayData second;
    second.max_floor = 2;
    // A floor has to be started before its finish is accepted.
    EXPECT_FALSE(second.UpdateFloorData_Finish(1, At(1), 3, 50));
    const auto floor = second.UpdateFloorData_Start(1, nullptr);
    EXPECT_EQ(second.AvailableFloor(), 1);
    second.UpdateFloorData_Finish(1, At(1), 3, 50);
    second.UpdateFloorData_Finish(1, At(2), 2, 60);
    EXPECT_EQ(floor->clear_star, 3);
    // The faster run decides the stars, even downwards: 60 s leaves the 3 stars of the 50 s run,
    // 40 s replaces them with 1. first_clear_time keeps the first finish.
    second.UpdateFloorData_Finish(1, At(3), 1, 40);
    EXPECT_EQ(floor->clear_star, 1);
    EXPECT_EQ(floor->first_clear_time, At(1));
    second.UpdateFloorData_Start(2, nullptr);
    second.UpdateFloorData_Finish(2, At(4), 2, 40);
    // Both floors are cleared, yet max_floor holds the result at 2.
    EXPECT_EQ(second.AvailableFloor(), 2);
    // This adds up the stars, 1 + 2, and not the two starts.
    EXPECT_EQ(second.GetAllStartCount(), 3);
}

TEST(Progress, EventObjects) {
    const auto progress = Make<CS_UEventObjectPlayerData>(R"("current_value": 4, "flags": 7)");
    progress->RepeatReset(10);
    EXPECT_EQ(progress->current_value, 0);
    // The reset clears the two lowest bits, 1 and 2, and keeps 4.
    EXPECT_EQ(ToNumber(progress->flags), 4);

    const auto detail =
        Make<CS_UEventDetailData>(R"("section_type": "Step", "mileage_data": {"value_list": [{"idx": 2}]})");
    // Only the data of the current section type is searched, so the mileage object stays hidden
    // while the type is Step.
    EXPECT_FALSE(detail->FindObject(2));
    detail->section_type = eUEventSectionType::Mileage;
    EXPECT_TRUE(As<CS_UEventObject_Mileage>(detail->FindObject(2)));
}

TEST(CardAction, OnlyMarkerStatesLeaveABit) {
    CardAction action;
    action.AddSpecialStateFlag(eCARD_STATE_TYPE::MarkerDamage, 0);
    action.AddSpecialStateFlag(eCARD_STATE_TYPE::Stun, 3);
    EXPECT_EQ(action.special_state_count, 3);
    // MarkerDamage was added with a count of 0 and Stun is no marker, so neither leaves a bit.
    EXPECT_EQ(action.ContainMarkerStateFlag(), eCARD_STATE_TYPE::None);
    action.AddSpecialStateFlag(eCARD_STATE_TYPE::MarkerDeBuff, 1);
    action.AddSpecialStateFlag(eCARD_STATE_TYPE::MarkerState, 1);
    // Two markers are set now, but a single one is returned.
    EXPECT_EQ(action.ContainMarkerStateFlag(), eCARD_STATE_TYPE::MarkerState);
}

}  // namespace
}  // namespace zqd
