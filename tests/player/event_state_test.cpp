/*
 * Feeds event and event dungeon records, written as JSON, to PlayerEventData and
 * PlayerEventDungeonData and checks what they keep, order, unlock and expire. Much of the outcome
 * depends on the server time, so the tests move that clock between the calls, often right onto a
 * limit to show on which side it falls. The texts "now" and "today" in the records stand for times
 * relative to that clock.
 */
#include "net/packets/event.h"
#include "net/packets/event_dungeon.h"
#include "player/player_event_data.h"
#include "player/player_event_dungeon_data.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class EventStateTest : public GameTest {
protected:
    PlayerEventData& events_ = PlayerEventData::Instance();
};

TEST_F(EventStateTest, EachKindOfEventReplacesOnlyItsOwn) {
    // Reads through the list pointer, so it may be called only once some events have come: before
    // that there is no list, as the first check shows.
    const auto held = [&] { return FieldsOf(*events_.EventDataList(), &CS_PlayerEventData::event_idn); };
    events_.UpdatePlayerEventData(true, nullptr);
    EXPECT_FALSE(events_.EventDataList());
    events_.UpdatePlayerEventData(true, RecordsOf<CS_PlayerEventData>({R"({"event_idn": 1, "reward_list": [{}]})"}));
    events_.UpdateValueEventData(true, RecordsOf<CS_PlayerEventData>({R"({"event_idn": 2, "value_list": [{}]})"}));
    // With false, a null list changes nothing, and both events stay. With true, as for the value
    // events further down, null removes the events of that kind.
    events_.UpdatePlayerEventData(false, nullptr);
    EXPECT_THAT(held(), ElementsAre(1, 2));
    // Event 3 takes the place of event 1, the other event with rewards, and is added after 2,
    // which is of the other kind.
    events_.UpdatePlayerEventData(false, RecordsOf<CS_PlayerEventData>({R"({"event_idn": 3, "reward_list": [{}]})"}));
    EXPECT_THAT(held(), ElementsAre(2, 3));
    events_.UpdateValueEventData(true, nullptr);
    EXPECT_THAT(held(), ElementsAre(3));
}

TEST_F(EventStateTest, TheBadgeFollowsTakesAndWindows) {
    // Reward 1 can be taken at once. Reward 2 opens only between 13:00 and 14:00, on every day.
    events_.UpdatePlayerEventData(true, RecordsOf<CS_PlayerEventData>({R"({"event_idn": 1, "event_type": "RewardTake",
        "reward_list": [{"idx": 1, "take_enable": true}, {"idx": 2, "time_take_info":
            {"begin_time": "today+13h", "end_time": "today+14h", "daily_repeat": true}}]})"}));
    EXPECT_TRUE(events_.HasRewardTakeEnable());
    // With reward 1 taken, only the one with a window is left, and that window is not open yet.
    events_.UpdateTaked(1, 1, ShareList<int>({1}));
    events_.CheckMainHasRewardTakeEnable();
    EXPECT_FALSE(events_.CheckAlarm(1));
    // The day is later than the one the records were made on, so the alarm shows that the window
    // repeats. Its end is exclusive: on at 13:59, off at 14:00.
    SetServerTime({2030, 5, 20, 13, 59});
    EXPECT_TRUE(events_.CheckAlarm(PlayerEventData::REWARD_TAKE_IDN));
    SetServerTime({2030, 5, 20, 14, 0});
    EXPECT_FALSE(events_.CheckAlarm(PlayerEventData::REWARD_TAKE_IDN));
}

TEST_F(EventStateTest, UEventsAreMergedOrderedAndExpire) {
    const auto listed = [&] { return FieldsOf(events_.UEventList(), &CS_UEventListData::idn); };
    events_.UEvent_UpdateList(
        nullptr,
        RecordsOf<CS_UEventListData>(
            {R"({"idn": 1, "flags": "AllCompleted"})",
             R"({"idn": 2, "time_data": {"progress_end_time": "now-1h", "end_time": "now+1h"}})",
             R"({"idn": 4, "order": 5})", R"({"idn": 3, "order": 5})",
             R"({"idn": 5, "order": 5, "time_data": {"progress_end_time": "now+1d", "end_time": "now+2d"}})"}));
    // Events under way come first: 5, 3 and 4 share the order 5, the one with an end time leads,
    // and the other two go by id. Then comes 2, whose progress has ended, and last 1, which is
    // completed. The last two have no order, yet the missing value does not lift them up.
    EXPECT_THAT(listed(), ElementsAre(5, 3, 4, 2, 1));

    events_.UEvent_UpdateDetail(RecordOf<CS_UEventDetailData>(R"({"event_idn": 4})"));
    AdvanceServerTime(TimeSpan::FromHours(1));
    // The hour brings event 2 exactly to its end time, which already removes it. The new record
    // for 4 has no order and so moves ahead of those with 5, while 5, 3 and 1 stay although the
    // update does not name them.
    events_.UEvent_UpdateList(nullptr, RecordsOf<CS_UEventListData>({R"({"idn": 4})"}));
    EXPECT_THAT(listed(), ElementsAre(4, 5, 3, 1));
    // The detail kept for 4 does not outlive the new list record.
    EXPECT_FALSE(events_.UEvent_GetDetailData(4));
}

TEST_F(EventStateTest, AStepUnlocksOnceAndStaysOpen) {
    const auto at_five = RecordOf<CS_UEventObject_Step>(
        R"({"idx": 2, "kind_data": {"kind_type": "NextTime", "time_value": "today+5h"}})");
    const auto in_an_hour =
        RecordOf<CS_UEventObject_Step>(R"({"idx": 2, "kind_data": {"kind_type": "NextSec", "int_value": 3600}})");
    DateTime unlock;
    // Nothing is known of the step before, so no unlock time can be worked out, and the latest
    // possible time stands for "not yet".
    EXPECT_TRUE(events_.UEvent_IsStepLocked(1, *at_five, unlock));
    EXPECT_EQ(unlock, DateTime::MaxValue());

    events_.UEvent_UpdateObjectPlayerDataList(RecordOf<CS_UEventObjectPlayerData>(
        R"({"event_idn": 1, "object_idx": 1, "flags": "IsCompleted", "completed_time": "now"})"));
    EXPECT_TRUE(events_.UEvent_IsStepLocked(1, *at_five, unlock));
    // Step 1 was completed on 15 May, so step 2 opens at 5:00 on the following day: of the time
    // value the hour counts, not its date.
    EXPECT_EQ(unlock, DateTime(2030, 5, 16, 5));
    AdvanceServerTime(TimeSpan::FromHours(1));
    // 3600 seconds after completion have passed exactly, and that is enough to open the step.
    EXPECT_FALSE(events_.UEvent_IsStepLocked(1, *in_an_hour, unlock));
    // At 4:00 it is before 5:00 again, but the time is reckoned from the completion and not from
    // the present day, so the step stays open.
    SetServerTime({2030, 5, 19, 4});
    EXPECT_FALSE(events_.UEvent_IsStepLocked(1, *at_five, unlock));
}

TEST_F(EventStateTest, OnlyDailyTasksStartAgainAtMidnight) {
    events_.UEvent_UpdateDetail(RecordOf<CS_UEventDetailData>(R"({"event_idn": 1, "section_type": "Mileage",
        "mileage_data": {"value_list": [{"idx": 1, "kind": "Daily"}, {"idx": 2, "kind": "Once"}]}})"));
    for (const int task : {1, 2}) {
        const auto progress =
            RecordOf<CS_UEventObjectPlayerData>(R"({"event_idn": 1, "flags": "IsCompleted", "begin_time": "now"})");
        // Both tasks get the same completed progress, so only their kind can make the difference
        // at midnight.
        progress->object_idx = task;
        events_.UEvent_UpdateObjectPlayerDataList(progress);
    }
    EXPECT_FALSE(events_.UEvent_CheckMileageObjectDailyCheck());
    SetServerTime({2030, 5, 16});
    // The return value tells that some task has started again. Task 2 is done once for good and
    // keeps its place, as the two order values show.
    EXPECT_TRUE(events_.UEvent_CheckMileageObjectDailyCheck());
    EXPECT_EQ(events_.UEvent_OrderBy(1, 1), 1);
    EXPECT_EQ(events_.UEvent_OrderBy(1, 2), 0);
}

TEST_F(EventStateTest, ALinkedDungeonBorrowsWinConditionsOnlyWithoutAList) {
    PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    // Dungeon 2 has no list of conditions and uses the one of dungeon 1. Dungeon 3 has a list that
    // is empty, which counts as its own, so nothing is borrowed. Dungeon 4 is not linked at all.
    dungeons.UpdateDataCached(RecordsOf<CS_EventDungeonData>(
        {R"({"dungeon_idn": 1, "win_condition_list": [{"condition_type": "TimeDefeat", "value": 90}]})",
         R"({"dungeon_idn": 2, "is_linked_dungeon": true, "main_dungeon_idn": 1})",
         R"({"dungeon_idn": 3, "is_linked_dungeon": true, "main_dungeon_idn": 1, "win_condition_list": []})",
         R"({"dungeon_idn": 4})"}));
    EXPECT_FALSE(dungeons.CheckWinCondition(false, 2, 0, 0));
    EXPECT_TRUE(dungeons.CheckWinCondition(false, 2, 0, 1));
    EXPECT_FALSE(dungeons.CheckWinCondition(false, 3, 0, 1));
    EXPECT_TRUE(dungeons.CheckWinCondition(false, 4, 0, 0));
    // This question looks at the dungeon's own list only, so it says no for 2, though the check
    // above borrowed that very condition.
    EXPECT_FALSE(dungeons.IsExistWinCondition(2, eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat));

    // A full update, even an empty one, drops the dungeon data held so far and counts as this
    // day's list. The request comes up again with the next day.
    dungeons.UpdateList(true, ShareList<Shared<CS_EventDungeonListData>>());
    EXPECT_FALSE(dungeons.GetDungeonData(1));
    EXPECT_FALSE(dungeons.IsListUpdateAll());
    SetServerTime({2030, 5, 16});
    EXPECT_TRUE(dungeons.IsListUpdateAll());
}

TEST_F(EventStateTest, AResetOfTheDailyEntryAsksForEveryListUntilOneComes) {
    PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    dungeons.UpdateList(true, ShareList<Shared<CS_EventDungeonListData>>());
    ASSERT_FALSE(dungeons.IsListUpdateAll());
    dungeons.ResetDailyEnter();
    EXPECT_TRUE(dungeons.IsListUpdateAll());
    // A partial update without any records is enough to settle the request.
    dungeons.UpdateList(false, nullptr);
    EXPECT_FALSE(dungeons.IsListUpdateAll());
}

}  // namespace
}  // namespace zqd
