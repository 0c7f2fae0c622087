/*
 * Tests the attendance popup in two ways. The AttendanceTest cases turn JSON text into a login
 * packet, hand it to PlayerData, open the popup and read its cells, texts and layout. The
 * AttendanceOnlineTest cases log in, move the clock on a day and take days through real requests,
 * then compare the popup with PlayerData. In both, the attendance has to be in PlayerData before
 * the popup opens, and Settle() or PumpUntil() gives the popup time to open or a reply time to
 * arrive. Cells are indexed from zero and days from one, so Cells()[3] is day 4.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "screens/events/popup_attendance.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Fixture for the cases that need no login: a test calls SetAttendance(), then Open(), and works
// on the popup it gets back.
class AttendanceTest : public ShellTest {
protected:
    AttendanceTest() { LoadPlainPage(); }

    // Both arguments are JSON values pasted unquoted into the packet's text, so "null" means that
    // the player has no such data. With the default sequence the popup shows its m_WithoutSeq
    // layout; a sequence object switches it to m_WithSeq.
    static void SetAttendance(const std::string& attendance, const std::string& sequence = "null") {
        const auto post = RecordOf<G2C_AccountLoginPostNotify>(R"({"attendance_data": )" + attendance +
                                                               R"(, "seq_attendance_data": )" + sequence + "}");
        PlayerData::Instance().SetupFromLoginPost(*post);
    }

    // Gives the popup on top after settling, which is null if none opened or another kind is
    // there; tests check the result before they use it.
    Ref<POPUP_Attendance> Open() {
        // The popup reports its button long after Open() has returned, so the callback writes to a
        // member of the fixture and not to a local.
        POPUP_Attendance::OpenPopup(Unowned([this](int button) { results_.Add(button); }));
        Settle();
        return As<POPUP_Attendance>(PopupManager::Instance().CurrentPopup());
    }

    // Collects the rows of the sequence's list in list order. Items with a negative index are
    // skipped, so the count can be compared with the number of rewards in the data.
    static List<Ref<UISeqAttendanceItem>> SeqRows(const Ref<POPUP_Attendance>& popup) {
        List<Ref<UISeqAttendanceItem>> rows;
        for (const auto& item : popup->m_SeqScroll->GetList()) {
            if (item->Index() >= 0) rows.Add(item->ItemComponent<UISeqAttendanceItem>());
        }
        return rows;
    }

    // Whether a picture or a text of the cell can be seen.
    static bool ShowsAnything(const UIAttendanceReward& cell) {
        const SceneObject& object = cell.Object();
        // One sprite or label with a final alpha above zero is enough to count as visible.
        const auto seen = [](const auto& widget) { return widget->FinalAlpha() > 0; };
        return object.GetComponentsInChildren<UISprite>().Exists(seen) ||
               object.GetComponentsInChildren<UILabel>().Exists(seen);
    }

    // Buttons reported by popups opened through Open(), in order. Closing without a check-in
    // reports 0; after a check-in the popup reports 1.
    List<int> results_;
};

// Five days in the period, two checked, rewards for the first four only.
constexpr char kFiveDays[] = R"({"is_today_enabled": true, "attendance_type": "NewUser", "last_checked_num": 2,
    "last_checked_time": "today-1d", "max_checked_num": 5, "attendance_kind": "Continue",
    "reward_list": [{"attendance_num": 1, "reward_type": "Gold", "reward_count": 100},
                    {"attendance_num": 2, "reward_type": "Gold", "reward_count": 200},
                    {"attendance_num": 3, "reward_type": "Gem", "reward_count": 10},
                    {"attendance_num": 4, "reward_type": "Gem", "reward_count": 20}]})";

// With two days checked and today's check-in open, day 3 is the one cell that takes a touch. Days
// 1 and 2 are done, and days 4 and 5 are still to come.
TEST_F(AttendanceTest, OnlyTheNextDayOfThePeriodTakesATouch) {
    SetAttendance(kFiveDays);
    const Ref<POPUP_Attendance> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->m_WithoutSeq->Object().ActiveSelf());
    EXPECT_FALSE(popup->m_WithSeq->Object().ActiveSelf());
    List<int> numbers, clickable;
    for (const Ref<UIAttendanceReward>& cell : popup->Cells()) {
        numbers.Add(cell->AttendanceNum());
        if (cell->IsClickEnabled()) clickable.Add(cell->AttendanceNum());
    }
    // Guards the fixed indexes below: five days fill cells 0 to 4, and cell 5 is the first one
    // past the period.
    ASSERT_GE(numbers.Count(), 6);
    EXPECT_EQ(numbers[4], 5);
    EXPECT_EQ(numbers[5], 0) << "cells past the period have no day";
    EXPECT_EQ(numbers.Last(), 0);
    EXPECT_THAT(clickable, ElementsAre(3));
    EXPECT_EQ(popup->Cells()[4]->m_Frame->Alpha(), 0) << "a day without a reward is hidden";
    EXPECT_FALSE(ShowsAnything(*popup->Cells()[5])) << "a place past the period shows nothing";
    EXPECT_FALSE(ShowsAnything(*popup->Cells().Last()));
    EXPECT_EQ(popup->Cells()[3]->m_LightIf->ActiveIndex(), 1) << "the last reward day is marked";
    EXPECT_EQ(popup->Cells()[2]->m_LightIf->ActiveIndex(), 0);
    EXPECT_EQ(popup->Cells()[0]->m_AlreadyCheck->Alpha(), 1);
    EXPECT_EQ(popup->Cells()[2]->m_AlreadyCheck->Alpha(), 0);
    // Days left are the period less the days checked: 5 - 2 = 3.
    EXPECT_EQ(popup->m_LeftInitDay->Object().GetComponent<UILabel>()->Text(), "3 days left in this attendance");
    EXPECT_FALSE(popup->m_TimeProgress->Object().ActiveSelf()) << "no reset bar without the reset progress";

    // OnClick() is called directly, so the cell's own handling has to ignore the touch, not just
    // the IsClickEnabled() flag. Cell 5 has no day and cell 1 is day 2, already checked.
    popup->Cells()[5]->OnClick();
    popup->Cells()[1]->OnClick();
    EXPECT_EQ(TopPopup(), "POPUP_Attendance") << "a checked or empty day does nothing";
    PressBack();
    EXPECT_THAT(results_, ElementsAre(0)) << "no check-in happened";
}

TEST_F(AttendanceTest, TheResetBarIsFullWhileTodaysCheckInIsOpen) {
    std::string data = kFiveDays;
    // Position 1 is just behind the opening brace, so the new member comes first and its trailing
    // comma keeps the JSON valid. This relies on kFiveDays starting with the brace.
    data.insert(1, R"("use_reset_progress": true, )");
    SetAttendance(data);
    const Ref<POPUP_Attendance> popup = Open();
    EXPECT_TRUE(popup->m_TimeProgress->Object().ActiveSelf());
    EXPECT_EQ(popup->m_TimeProgressText->Text(), "Today's reward is ready: tap the glowing day.");
    // While today's check-in is open there is nothing to count down to, so the popup has no reset
    // time.
    EXPECT_FALSE(popup->HasResetTime());
}

// Checked in today: the bar counts down to the next day once a second, and the popup closes once the day is over.
TEST_F(AttendanceTest, TheResetBarCountsDownToTheNextDayAndThePopupClosesThen) {
    std::string data = kFiveDays;
    // The searched text is 24 characters long, and the comma after it stays in place. If kFiveDays
    // spelled this member differently, find() would fail and replace() would throw instead of
    // testing the wrong data.
    data.replace(data.find(R"("is_today_enabled": true)"), 24, R"("is_today_enabled": false)");
    data.insert(1, R"("use_reset_progress": true, )");
    SetAttendance(data);
    const Ref<POPUP_Attendance> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->HasResetTime());
    // The bar shows the part of the day gone by. It starts about half way, 12 of 24 hours, and the
    // moments spent opening the popup bring the text just under twelve hours.
    EXPECT_THAT(popup->m_TimeProgressText->Text(), testing::HasSubstr("Next check-in in 11h 59m"));
    EXPECT_NEAR(popup->m_TimeProgress->GetValue(), 0.5f, 0.01f);

    // Six more hours make 18 of 24, or 0.75. The step of 1.1 seconds is a little longer than the
    // one second between two redraws, so at least one falls within it.
    AdvanceServerTime(TimeSpan::FromHours(6));
    StepFor(1.1f);
    EXPECT_NEAR(popup->m_TimeProgress->GetValue(), 0.75f, 0.01f) << "drawn again within a second";
    EXPECT_EQ(TopPopup(), "POPUP_Attendance");

    // These last six hours complete the 24, so the next update finds the day over and closes the
    // popup.
    AdvanceServerTime(TimeSpan::FromHours(6));
    StepFor(1.1f);
    Settle();
    EXPECT_EQ(TopPopup(), "") << "the day is over";
}

// The frame of the days keeps only the rows that hold days, in either layout.
TEST_F(AttendanceTest, TheDaysFrameEndsWithTheLastRowOfDays) {
    const auto frame_height = [](const Ref<UIGrid>& grid) {
        // Pending layout has to be applied first, or the height read would be the one from before
        // the rows were trimmed.
        LayoutBox::Flush();
        return grid->Object().Parent()->GetComponent<UIWidget>()->Height();
    };
    struct Case {
        int days;
        bool sequence;
        int rows;
    };
    // Without a sequence a row holds seven days: 7 days fit in one row and 8 need two. The frame
    // stops at four rows, so 40 days are as high as 28. With a sequence the rows are shorter, and
    // 14 days take three.
    for (const Case& c : {Case{5, false, 1}, Case{7, false, 1}, Case{8, false, 2}, Case{28, false, 4},
                          Case{40, false, 4}, Case{5, true, 1}, Case{14, true, 3}}) {
        std::string data = kFiveDays;
        const std::string five = R"("max_checked_num": 5)";
        data.replace(data.find(five), five.size(), R"("max_checked_num": )" + std::to_string(c.days));
        SetAttendance(data, c.sequence ? R"({"table_idn": 4, "seq_num": 3, "take_num": 0,
            "reward_list": [{"attendance_num": 3, "reward_type": "Gold", "reward_count": 1}]})"
                                       : "null");
        const Ref<POPUP_Attendance> popup = Open();
        ASSERT_TRUE(popup);
        const Ref<UIGrid> grid = c.sequence ? popup->m_RewardGridSeq : popup->m_RewardGrid;
        // Each row adds 144 to the height, so 8 days without a sequence give 2 * 144 = 288.
        EXPECT_EQ(frame_height(grid), c.rows * 144) << c.days << " days, sequence " << c.sequence;
        // Closes this case's popup so that the next round opens a new one on its own data.
        PressBack();
    }
}

// Days 3, 5 and 7 are reached and none is taken: only day 3 may be taken.
TEST_F(AttendanceTest, TheSequenceIsTakenInDayOrder) {
    SetAttendance(kFiveDays, R"({"table_idn": 4, "seq_num": 7, "take_num": 0,
        "reward_list": [{"attendance_num": 3, "reward_type": "Gold", "reward_count": 1},
                        {"attendance_num": 5, "reward_type": "Gold", "reward_count": 2},
                        {"attendance_num": 7, "reward_type": "Gold", "reward_count": 3},
                        {"attendance_num": 9, "reward_type": "Gold", "reward_count": 4}]})");
    const Ref<POPUP_Attendance> popup = Open();
    ASSERT_TRUE(popup->m_WithSeq->Object().ActiveSelf());
    // The lowest reward day above take_num: with nothing taken, that is 3 out of 3, 5, 7 and 9.
    EXPECT_EQ(popup->SeqAttendanceMinNum(), 3);
    const List<Ref<UISeqAttendanceItem>> rows = SeqRows(popup);
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows[0]->m_Frame->ActiveIndex(), 1);
    EXPECT_EQ(rows[0]->m_FocusRoot->Alpha(), 1) << "the day to take next is framed";
    EXPECT_EQ(rows[1]->m_FocusRoot->Alpha(), 0);
    EXPECT_EQ(rows[3]->m_Frame->ActiveIndex(), 0) << "day 9 is not reached";
    EXPECT_FALSE(rows[3]->TakeEnable());
    // Day 5 is reached, since seq_num is 7, but day 3 is still untaken, so the touch brings up a
    // message instead of a claim.
    rows[1]->OnItemClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Claim the earlier days first.");
}

// The focus rings that code places stand out of the layout, so the panel ends below the sequence's list.
TEST_F(AttendanceTest, ThePanelEndsWithTheSequenceList) {
    SetAttendance(kFiveDays, R"({"table_idn": 4, "seq_num": 3, "take_num": 0,
        "reward_list": [{"attendance_num": 3, "reward_type": "Gold", "reward_count": 1}]})");
    const Ref<POPUP_Attendance> popup = Open();
    ASSERT_TRUE(popup->m_WithSeq->Object().ActiveSelf());
    LayoutBox::Flush();
    const SceneObject& column = popup->m_WithSeq->Object();
    const SceneObject& sequence = *popup->m_SeqInfoText->Object().Parent()->Parent();
    // Both bounds are measured in the column's space, and Min().y is the lower edge. The
    // difference is how far the column's content reaches below the sequence; a widget hanging 50
    // lower would make it 50 and fail the check.
    const float gap = RelativeWidgetBounds(column, sequence).Min().y - RelativeWidgetBounds(column).Min().y;
    EXPECT_LT(gap, 8) << "nothing below the sequence widens the panel";
}

TEST_F(AttendanceTest, NothingOpensWithoutAttendance) {
    SetAttendance("null");
    POPUP_Attendance::OpenPopup({});
    Settle();
    EXPECT_EQ(TopPopup(), "");
}

// The sample has checked in today at day 3 of 14 and taken what its sequence's three days give; a day later the
// check-in opens again.
class AttendanceOnlineTest : public OnlineTest {
protected:
    // The second login is needed because PlayerData takes its attendance from the login; moving
    // the clock alone would leave the previous day's state in it.
    void LogInNextDay() {
        LogIn("veteran");
        standin_.Command("clock +1d");
        LogIn("veteran");
    }
};

// The day taken counts at once in the days left, as the popup opened again counts it.
TEST_F(AttendanceOnlineTest, ACheckInPaysTheDayAndIsReportedToTheOpener) {
    LogInNextDay();
    ASSERT_TRUE(PlayerData::Instance().AttendanceData()->is_today_enabled);
    // Read before the check-in, so that the reward can be checked as a difference whatever the
    // sample owns.
    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    List<int> results;
    POPUP_Attendance::OpenPopup(Bind(&listener_, [&](int button) { results.Add(button); }));
    Settle();
    Ref<POPUP_Attendance> popup = As<POPUP_Attendance>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // Three days are checked, so index 3, day 4, is the one open today.
    popup->Cells()[3]->OnClick();
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    Press("OK");
    PumpUntil([&] { return popup->IsTaked(); });
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems + 20);
    EXPECT_EQ(PlayerData::Instance().AttendanceData()->last_checked_num, 4);
    EXPECT_TRUE(popup->HasResetTime()) << "the countdown to the next day runs";
    // Day 5 is next in order but stays closed, because today's check-in has been used.
    EXPECT_FALSE(popup->Cells()[4]->IsClickEnabled());
    // 14 days less the 4 now checked leave 10. The label is the one of the layout with a sequence.
    EXPECT_EQ(popup->m_LeftInitDaySeq->Object().GetComponent<UILabel>()->Text(), "10 days left in this attendance")
        << "the day taken counts at once";
    EXPECT_EQ(PlayerData::Instance().SeqAttendanceData()->seq_num, 4);
    popup->Close();
    PumpUntil([] { return TopPopup().empty(); });
    EXPECT_THAT(results, ElementsAre(1));

    // A fresh login replaces the local data, so these checks show that the check-in was kept and
    // not just drawn.
    LogIn("veteran");
    EXPECT_EQ(PlayerData::Instance().AttendanceData()->last_checked_num, 4);
    EXPECT_FALSE(PlayerData::Instance().AttendanceData()->is_today_enabled) << "one check-in a day";
}

// The check-in adds a day to the sequence, whose reward for it is then taken.
TEST_F(AttendanceOnlineTest, TheNextSequenceDayIsTakenAndKept) {
    LogInNextDay();
    POPUP_Attendance::OpenPopup({});
    Settle();
    const Ref<POPUP_Attendance> popup = As<POPUP_Attendance>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // The next day to take is 4 even though the sequence has only reached 3: this number follows
    // what was taken, not what is reached. TakeEnable() on the row tells whether it can be
    // claimed.
    EXPECT_EQ(popup->SeqAttendanceMinNum(), 4);
    popup->Cells()[3]->OnClick();
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    Press("OK");
    PumpUntil([&] { return popup->IsTaked(); });
    EXPECT_EQ(PlayerData::Instance().SeqAttendanceData()->seq_num, 4);
    Ref<UISeqAttendanceItem> fourth;
    for (const auto& item : popup->m_SeqScroll->GetList()) {
        const auto row = item->ItemComponent<UISeqAttendanceItem>();
        // The row is found by its reward day, so the test does not depend on its place in the
        // list.
        if (row->RewardNum() == 4) fourth = row;
    }
    ASSERT_TRUE(fourth);
    ASSERT_TRUE(fourth->TakeEnable());
    fourth->OnItemClicked();
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    Press("OK");
    // The next day to take moves from 4 to 5 once the claim has gone through, which makes it the
    // signal to wait for before reading take_num.
    PumpUntil([&] { return popup->SeqAttendanceMinNum() == 5; });
    EXPECT_EQ(PlayerData::Instance().SeqAttendanceData()->take_num, 4);
    LogIn("veteran");
    EXPECT_EQ(PlayerData::Instance().SeqAttendanceData()->take_num, 4);
}

// A check-in or a day of the sequence taken while the game connection is down waits for the login that follows, and
// until its reply the day shows open. Taken again it would be refused, and the player dropped for the sequence's day:
// each is asked for once.
TEST_F(AttendanceOnlineTest, ADayTouchedTwiceWhileTheConnectionComesBackIsTakenOnce) {
    LogInNextDay();
    POPUP_Attendance::OpenPopup({});
    Settle();
    const Ref<POPUP_Attendance> popup = As<POPUP_Attendance>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    DropGameConnection();
    // Both touches come before the login, while the cell still shows open, so the popup itself has
    // to remember that it has already asked.
    popup->Cells()[3]->OnClick();
    popup->Cells()[3]->OnClick();
    FastLogIn();
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    Press("OK");
    PumpUntil([&] { return popup->IsTaked(); });
    // The reward alone would not reveal a second request, so the requests received are counted.
    // The command answers with text, hence the quoted number.
    EXPECT_EQ(standin_.Command("count C2G_AttendanceCheck"), "1");
    Ref<UISeqAttendanceItem> fourth;
    for (const auto& item : popup->m_SeqScroll->GetList()) {
        const auto row = item->ItemComponent<UISeqAttendanceItem>();
        if (row->RewardNum() == 4) fourth = row;
    }
    ASSERT_TRUE(fourth && fourth->TakeEnable());
    // The connection is dropped again because the login above restored it, and the sequence's
    // claim needs the same check as the check-in.
    DropGameConnection();
    fourth->OnItemClicked();
    fourth->OnItemClicked();
    FastLogIn();
    Settle();
    // A repeated claim would show here as a disconnect, even if the first one had been paid.
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_SeqAttendanceCheck"), "1");
    EXPECT_EQ(PlayerData::Instance().SeqAttendanceData()->take_num, 4);
}

}  // namespace
}  // namespace zqd
