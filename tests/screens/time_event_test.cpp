#include <gmock/gmock.h>

#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/event.h"
#include "player/player_event_data.h"
#include "screens/events/popup_time_event.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// Doubled braces come out as literal ones and single ones take the arguments. The daily flag is
// spelled out as text, so that it lands in the JSON as a bare true or false.
std::string Window(const char* begin, const char* end, bool daily) {
    return Format(R"({{"begin_time": "{0}", "end_time": "{1}", "daily_repeat": {2}}})", begin, end,
                  daily ? "true" : "false");
}

// The flags are pasted in right after the window, so a non-empty value has to bring its own
// leading comma, as in `, "already_taked": true`. The gold count is a hundred times idx, which
// lets a test work out the count it expects: reward 2 pays 200.
std::string Reward(int idx, const std::string& window, const char* flags = "") {
    return Format(
        R"({{"idx": {0}, "key_reward": {{"reward_type": "Gold", "reward_count": {1}}}, "time_take_info": {2}{3}}})",
        idx, idx * 100, window, flags);
}

Shared<CS_PlayerEventData> Event(const List<std::string>& rewards, bool use_time_progress = false) {
    std::string list;
    for (const std::string& reward : rewards) list += (list.empty() ? "" : ", ") + reward;
    return RecordOf<CS_PlayerEventData>(
        Format(R"({{"event_idn": 401, "event_type": "DailyTimeRewardTake", "title": "Lantern Hours",
                  "description": "Come back at each hour.", "end_time": "today+30d", "use_time_progress": {0},
                  "reward_list": [{1}]}})",
               use_time_progress ? "true" : "false", list));
}

// Finds a row by its reward's idx, not by its position in the list. Items with a negative index
// and rows without a reward are passed over, and the result is empty when no row holds that idx,
// so callers either test it or count on the row being there.
Ref<UIPopupTimeEventContent> Row(const Ref<POPUP_TimeEvent>& popup, int idx) {
    for (const auto& item : popup->m_TimeRewardScrollView->GetList()) {
        const auto row = item->ItemComponent<UIPopupTimeEventContent>();
        if (item->Index() >= 0 && row->Reward() && row->Reward()->idx == idx) return row;
    }
    return {};
}

// A row as "idx: next-frame time-icon window-key take-look grey mark", the mark "-", "taken" or "missed".
std::string Summary(const Ref<UIPopupTimeEventContent>& row) {
    // The mark's alpha is read first, because the sprite has an active index even while it is
    // invisible. Only at a non-zero alpha does index 1 mean taken and any other index missed.
    const float shown = row->m_ResultCircle->GetComponent<UISprite>()->Alpha();
    const std::string mark = shown == 0 ? "-" : row->m_ResultCircle->ActiveIndex() == 1 ? "taken" : "missed";
    return Format("{0}: {1} {2} {3} {4} {5} {6}", row->Reward()->idx, row->m_NextFrames[0]->ActiveIndex(),
                  row->m_TimeIcon->ActiveIndex(), Replace(row->m_TimeText->InternalKey(), "POPUP_TimeEvent_", ""),
                  row->m_TakeButton->ActiveIndex(), row->m_Disable->Alpha(), mark);
}

// The popup over a plain page.
template <class Base>
class TimeEventScreen : public Base {
protected:
    // The base depends on the template parameter, so its members are found only when qualified
    // with Base.
    TimeEventScreen() { Base::LoadPlainPage(); }

    // Settles before asking the manager for the current popup, so that the opening has run its
    // course by the time a test reads the rows.
    static Ref<POPUP_TimeEvent> OpenTimeEvent(const Shared<CS_PlayerEventData>& event) {
        POPUP_TimeEvent::OpenPopup(event, {});
        Base::Settle();
        return As<POPUP_TimeEvent>(PopupManager::Instance().CurrentPopup());
    }
};

// The clock stands on a Wednesday; the day's windows: 8 to 10 (taken), 10 to 11, 11:30 to 13 and 18 to 20.
class TimeEventTest : public TimeEventScreen<ShellTest> {
protected:
    // The flags reach the third reward only, the one whose window is open at noon. The first is
    // always taken and the second never, so once both have passed they show the two different
    // marks.
    static List<std::string> Day(const char* third_flags = "") {
        return {Reward(1, Window("today+8h", "today+10h", true), R"(, "already_taked": true)"),
                Reward(2, Window("today+10h", "today+11h", true)),
                Reward(3, Window("today+11h+30m", "today+13h", true), third_flags),
                Reward(4, Window("today+18h", "today+20h", true))};
    }
    // Counts from the start of the fixed day and not from the current time, so repeated calls
    // don't add up and a later case can go back to an earlier hour.
    static void At(int hours, int minutes) { SetServerTime(kStart.Date().AddHours(hours).AddMinutes(minutes)); }
    static List<std::string> Rows(const Ref<POPUP_TimeEvent>& popup) {
        List<std::string> rows;
        // Runs to five, the highest idx used here, and leaves out those without a row; the day's
        // four rewards give four strings, in idx order.
        for (int idx = 1; idx <= 5; ++idx) {
            if (const auto row = Row(popup, idx)) rows.Add(Summary(row));
        }
        return rows;
    }
};

TEST_F(TimeEventTest, TheOpenWindowIsMarkedAndTheNextRewardIsTheSoonestOrTheFollowingOne) {
    const struct {
        const char* name;
        int hours, minutes;
        const char* third_flags;
        // The next reward's row is framed only while no reward is current. At noon reward 4 is
        // next in both of the first two cases, but its row starts with frame 0 while reward 3 can
        // be taken and with frame 1 once it has been.
        int current, next;  // idx, 0 for none
        List<std::string> rows;
        const char* next_key;
        // From 12:00 to 18:00 is six hours, but the clock has moved on a little by the time the
        // label is read, so it shows 5h; in the same way the twenty minutes from 11:10 to 11:30
        // show as 19m.
        const char* next_time;  // whole hours or minutes left, as the frames let the clock run
    } cases[] = {
        {"the third window open without the server's flag",
         12,
         0,
         "",
         3,
         4,
         {"1: 0 0 OffTime 0 1 taken", "2: 0 0 OffTime 0 1 missed", "3: 0 1 OnTime 1 0 -", "4: 0 0 OffTime 0 0 -"},
         "POPUP_TimeEvent_NowTakeEnable",
         ""},
        {"the open window's reward taken",
         12,
         0,
         R"(, "already_taked": true)",
         0,
         4,
         {"1: 0 0 OffTime 0 1 taken", "2: 0 0 OffTime 0 1 missed", "3: 0 0 OffTime 0 0 taken", "4: 1 0 OffTime 0 0 -"},
         "POPUP_TimeEvent_NextReward",
         "5h"},
        {"between windows",
         11,
         10,
         "",
         0,
         3,
         {"1: 0 0 OffTime 0 1 taken", "2: 0 0 OffTime 0 1 missed", "3: 1 0 OffTime 0 0 -", "4: 0 0 OffTime 0 0 -"},
         "POPUP_TimeEvent_NextReward",
         "19m"},
        {"after the last window",
         20,
         30,
         "",
         0,
         0,
         {"1: 0 0 OffTime 0 1 taken", "2: 0 0 OffTime 0 1 missed", "3: 0 0 OffTime 0 1 missed",
          "4: 0 0 OffTime 0 1 missed"},
         "POPUP_TimeEvent_NotNextReward",
         ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        At(each.hours, each.minutes);
        const Ref<POPUP_TimeEvent> popup = OpenTimeEvent(Event(Day(each.third_flags)));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->CurrentReward() ? popup->CurrentReward()->idx : 0, each.current);
        EXPECT_EQ(popup->NextReward() ? popup->NextReward()->idx : 0, each.next);
        EXPECT_EQ(Rows(popup), each.rows);
        EXPECT_EQ(popup->m_NextRewardText->InternalKey(), each.next_key);
        EXPECT_EQ(popup->m_NextRewardTimeText->Text(), each.next_time);
        // Day's event is built without use_time_progress, so the bar stays hidden and the
        // countdown is in the labels checked above.
        EXPECT_FALSE(popup->m_TimeProgress->Object().ActiveSelf());
        EXPECT_EQ(popup->m_Title->Text(), "Lantern Hours");
        PressBack();
    }
}

// With the bar, the countdown runs from midnight to the next window; an open window fills it.
TEST_F(TimeEventTest, TheBarCountsFromMidnightToTheNextWindow) {
    At(11, 10);
    Ref<POPUP_TimeEvent> popup = OpenTimeEvent(Event(Day(), true));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->m_NextRewardTable->Object().ActiveSelf());
    // The clock keeps running while the popup settles. Refreshing here brings the text up to the
    // moment at which the time left is worked out below; otherwise the two could differ.
    popup->Refresh(false);
    const TimeSpan left = kStart.Date().AddHours(11).AddMinutes(30) - HalvTime::REAL_TIME();
    EXPECT_EQ(popup->m_TimeProgressText->Text(), "Next reward in " + HalvTime::Parser(left, false));
    // 11:10 is 670 minutes after midnight and 11:30 is 690, so the bar stands at about 0.971. The
    // tolerance of 0.002 allows a little over a minute of drift.
    EXPECT_NEAR(popup->m_TimeProgress->GetValue(), 670.0 / 690, 0.002);
    PressBack();

    At(12, 0);
    popup = OpenTimeEvent(Event(Day(), true));
    EXPECT_EQ(popup->m_TimeProgressText->Text(), "A reward is ready to claim.");
    EXPECT_FLOAT_EQ(popup->m_TimeProgress->GetValue(), 1);
}

// More rows than the list shows: it brings the open one into view; a shorter list stays at its start.
TEST_F(TimeEventTest, ALongListScrollsToTheOpenRewardAndALaterDaysWindowSaysItsDay) {
    At(12, 0);
    const Ref<POPUP_TimeEvent> popup = OpenTimeEvent(
        Event({Reward(1, Window("today+8h", "today+9h", true)), Reward(2, Window("today+9h", "today+10h", true)),
               Reward(3, Window("today+10h", "today+11h", true)), Reward(4, Window("today+11h", "today+13h", true)),
               Reward(5, Window("today+14h", "today+15h", true))}));
    ASSERT_TRUE(popup);
    StepFor(1);
    // Head and row positions count from zero, so the fourth reward, open from 11:00 to 13:00, is
    // at position 3. The head must have moved off 0 without passing 3, and 3 must fall within
    // SCROLL_CENTER_COUNT rows of it.
    const int head = popup->m_TimeRewardScrollView->HeadIDX();
    EXPECT_GT(head, 0);
    EXPECT_LE(head, 3);
    EXPECT_LT(3, head + POPUP_TimeEvent::SCROLL_CENTER_COUNT) << "the open reward, the fourth, is in view";
    PressBack();

    // The second of three rewards is open here, yet the head stays at 0. The third window is
    // tomorrow's and doesn't repeat daily, which gives its row the key for another day.
    const Ref<POPUP_TimeEvent> short_list = OpenTimeEvent(
        Event({Reward(1, Window("today+8h", "today+9h", true)), Reward(2, Window("today+11h", "today+13h", true)),
               Reward(3, Window("today+1d+9h", "today+1d+10h", false))}));
    StepFor(1);
    EXPECT_EQ(short_list->m_TimeRewardScrollView->HeadIDX(), 0);
    EXPECT_EQ(Summary(Row(short_list, 3)), "3: 0 0 OffTimeNotToday 0 0 -");
}

TEST_F(TimeEventTest, TheCloseOfTheOpenWindowRefreshesWithinASecond) {
    At(12, 59);
    const Ref<POPUP_TimeEvent> popup = OpenTimeEvent(Event(Day()));
    ASSERT_EQ(popup->CurrentReward()->idx, 3);
    // 12:59 plus 61 seconds is just past the 13:00 close. The test never calls Refresh itself, so
    // the change has to come from the popup's own time check during the 1.1 seconds stepped next.
    AdvanceServerTime(TimeSpan::FromSeconds(61));
    StepFor(1.1f);
    EXPECT_FALSE(popup->CurrentReward());
    EXPECT_EQ(popup->NextReward()->idx, 4);
    EXPECT_EQ(Summary(Row(popup, 3)), "3: 0 0 OffTime 0 1 missed");
    EXPECT_EQ(Summary(Row(popup, 4)), "4: 1 0 OffTime 0 0 -");
}

// Against the stand-in, which is told each take's answer; the windows are not daily, so that any hour will do.
// The mark of a window that has passed, taken or missed, stands over the reward's picture and leaves its count whole.
TEST_F(TimeEventTest, APastWindowsMarkLeavesTheCountWhole) {
    At(12, 0);
    const Ref<POPUP_TimeEvent> popup = OpenTimeEvent(Event(Day()));
    ASSERT_TRUE(popup);
    for (const auto& [idx, mark] : {std::pair{1, "taken"}, std::pair{2, "missed"}}) {
        const auto row = Row(popup, idx);
        ASSERT_TRUE(row) << idx;
        EXPECT_THAT(Summary(row), testing::EndsWith(mark));
        const Ref<UILabel>& count = row->m_Reward->m_RewardValue;
        EXPECT_EQ(count->Text(), Format("{0}", idx * 100));
        // Compares the mark's lower edge with the count's upper edge, with y growing upwards;
        // touching is allowed, overlapping is not.
        EXPECT_GE(row->m_ResultCircle->GetComponent<UISprite>()->WorldCorners()[0].y, count->WorldCorners()[1].y)
            << mark << " over the count";
    }
}

class TimeEventTakeTest : public TimeEventScreen<OnlineTest> {
protected:
    // Runs after the base constructor, so the plain page is already loaded when the login happens.
    TimeEventTakeTest() { LogIn("veteran"); }
    // An open window and a later one, held by the player's events as the main page hands them on.
    static Shared<CS_PlayerEventData> OpenAndLater() {
        // Builds a new list on each call, so every case of a loop starts with an untaken reward.
        // The event is handed to PlayerEventData and then fetched from it by number, so the popup
        // is given the event that the player's data holds.
        const auto events = ShareList<Shared<CS_PlayerEventData>>();
        events->Add(
            Event({Reward(1, Window("now-1h", "now+1h", false)), Reward(2, Window("now+2h", "now+3h", false))}));
        PlayerEventData::Instance().UpdatePlayerEventData(true, events);
        return PlayerEventData::Instance().GetEventData(401);
    }
    void Take(const Ref<UIPopupTimeEventContent>& row, const std::string& answer) {
        standin_.Command("refuse C2G_PlayerEventRewardTake " + Json::Parse(answer).ToString());
        row->OnTakeButtonClicked();
        Exchange();
        Settle();
    }
    int Takes() { return std::stoi(standin_.Command("count C2G_PlayerEventRewardTake")); }
};

TEST_F(TimeEventTakeTest, AClosedWindowAsksNothingAndATakeStampsTheRow) {
    const Ref<POPUP_TimeEvent> popup = OpenTimeEvent(OpenAndLater());
    ASSERT_TRUE(popup);
    Row(popup, 2)->OnTakeButtonClicked();
    Exchange();
    EXPECT_EQ(Takes(), 0);

    Take(Row(popup, 1), R"({"result": "Success", "event_idn": 401, "reward_idx": 1,
                            "real_reward_list": [{"reward_type": "Gold", "reward_count": 100}]})");
    // The reward popup opens on top of the event popup and has to be closed before the latter can
    // be the top one again.
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    PressBack();
    StepFor(1);
    EXPECT_EQ(Takes(), 1);
    EXPECT_EQ(TopPopup(), "POPUP_TimeEvent");
    const auto row = Row(popup, 1);
    EXPECT_EQ(row->m_ResultCircle->ActiveIndex(), 1);
    EXPECT_FLOAT_EQ(row->m_ResultCircle->GetComponent<UISprite>()->Alpha(), 1);
    EXPECT_EQ(row->m_TakeButton->ActiveIndex(), 0);
    // After the answer the popup must be checking the time again and the input lock must be
    // released, or the popup would stop following the clock or taking input.
    EXPECT_TRUE(popup->IsTimeCheck());
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(TimeEventTakeTest, ARefusalSaysWhyAndOnlyAFreshEventListCloses) {
    const struct {
        const char* result;
        bool fresh_list;
        const char* toast;
    } cases[] = {
        {"AlreadyTaked", false, "You have already claimed this reward."},
        {"NotEnabled", false, "This reward's time has not come."},
        {"NotFound", true, "This reward is no longer offered."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.result);
        const Ref<POPUP_TimeEvent> popup = OpenTimeEvent(OpenAndLater());
        ASSERT_TRUE(popup);
        // Clears the toast of the previous case, so that the text read below can only come from
        // this take.
        AlarmManager::Instance().CloseAlarm();
        // The fresh list is sent empty: its presence in the answer is enough to close the popup,
        // while a refusal without one leaves it open.
        Take(Row(popup, 1), Format(R"({{"result": "{0}", "event_idn": 401, "reward_idx": 1{1}}})", each.result,
                                   each.fresh_list ? R"(, "refresh_event_list": [])" : ""));
        EXPECT_EQ(AlarmManager::Instance().ShownText(), each.toast);
        EXPECT_EQ(TopPopup().empty(), each.fresh_list);
        EXPECT_FALSE(UICamera::LockInputNotify);
        // Back is pressed only while the popup is still open; in the fresh list case it has
        // already closed and no popup is left.
        if (!each.fresh_list) {
            EXPECT_TRUE(popup->IsTimeCheck());
            PressBack();
        }
    }
}

}  // namespace
}  // namespace zqd
