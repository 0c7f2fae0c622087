#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/event.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "player/player_mission_data.h"
#include "screens/events/page_quest.h"
#include "screens/events/page_uevent.h"
#include "screens/events/popup_event_progress.h"
#include "screens/events/popup_mission.h"
#include "screens/events/ui_uevent_mileage.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_simple_icon_alarm.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using Cycle = eMISSION_CYCLE_TYPE;

TEST(QuestCycles, TheBoundsOfEachCycleHoldTheTime) {
    struct Case {
        Cycle cycle;
        DateTime now;
        bool sunday;
        DateTime begin, end;
    };
    const DateTime sunday(2027, 1, 17, 15, 30);
    const List<Case> cases = {
        {Cycle::Daily, sunday, false, DateTime(2027, 1, 17), DateTime(2027, 1, 18)},
        {Cycle::Weekly, sunday, false, DateTime(2027, 1, 11), DateTime(2027, 1, 18)},
        {Cycle::Weekly, sunday, true, DateTime(2027, 1, 17), DateTime(2027, 1, 24)},
        {Cycle::Monthly, DateTime(2027, 1, 31, 23), false, DateTime(2027, 1, 1), DateTime(2027, 2, 1)},
        {Cycle::Monthly, DateTime(2027, 12, 31), false, DateTime(2027, 12, 1), DateTime(2028, 1, 1)},
        {Cycle::ArenaLabDaily, sunday, false, DateTime::MinValue(), DateTime::MinValue()},
    };
    for (const Case& each : cases) {
        const auto [begin, end] = UIPageQuestMission::CycleBounds(each.cycle, each.now, each.sunday);
        EXPECT_EQ(begin, each.begin) << EnumName(each.cycle) << " " << each.now.ToString();
        EXPECT_EQ(end, each.end) << EnumName(each.cycle) << " " << each.now.ToString();
    }
}

TEST(QuestCycles, OnlyTheMissionTabsHaveACycle) {
    using Quest = PAGE_Quest::eQUEST_TYPE;
    EXPECT_EQ(PAGE_Quest::ConvertQuestType2MissionCycleType(Quest::MissionDaily), Cycle::Daily);
    EXPECT_EQ(PAGE_Quest::ConvertQuestType2MissionCycleType(Quest::MissionWeekly), Cycle::Weekly);
    EXPECT_EQ(PAGE_Quest::ConvertQuestType2MissionCycleType(Quest::MissionMonthly), Cycle::Monthly);
    EXPECT_EQ(PAGE_Quest::ConvertQuestType2MissionCycleType(Quest::Achievement), Cycle::None);
    EXPECT_EQ(PAGE_Quest::ConvertQuestType2MissionCycleType(Quest::None), Cycle::None);
}

// Two value events: one with a goal being counted, one without a current goal.
class EventProgressTest : public ShellTest {
protected:
    EventProgressTest() {
        LoadPlainPage();
        PlayerEventData::Instance().UpdateValueEventData(
            true, RecordsOf<CS_PlayerEventData>(
                      {R"({"event_idn": 7, "event_type": "RewardValue", "title": "Harvest", "image_url": "harvest",
                           "value_list": [{"idx": 1, "title": "Five", "value": 5, "max_value": 5, "state": "Success"},
                                          {"idx": 2, "title": "Twenty", "value": 12, "max_value": 20,
                                           "state": "Current"},
                                          {"idx": 3, "title": "Count", "value": 27, "max_value": 0}]})",
                       R"({"event_idn": 8, "event_type": "RewardValue", "title": "Trials",
                           "value_list": [{"idx": 1, "title": "Streak", "value": 4, "max_value": 3,
                                           "state": "Failed"}]})"}));
        POPUP_EventProgress::OpenPopup({});
        Settle();
        popup_ = As<POPUP_EventProgress>(PopupManager::Instance().CurrentPopup());
    }

    template <class Row>
    static List<Ref<Row>> Rows(const Ref<UIDraggablePanel2>& list) {
        List<Ref<Row>> rows;
        for (const auto& item : list->GetList()) {
            if (item->Index() >= 0) rows.Add(item->template ItemComponent<Row>());
        }
        return rows;
    }

    Ref<POPUP_EventProgress> popup_;
};

TEST_F(EventProgressTest, TheFirstEventOpensOnItsCurrentGoalAndAPickedGoalShowsOnItsRow) {
    ASSERT_TRUE(popup_);
    EXPECT_EQ(popup_->CurrentEventIDN(), 7);
    EXPECT_EQ(popup_->CurrentValueIDX(), 2);
    const auto events = Rows<UIPopupEventProgressContent>(popup_->m_EventScrollView);
    ASSERT_EQ(events.Count(), 2);
    EXPECT_EQ(events[0]->m_Progress->Text(), "12 of 20");
    EXPECT_EQ(events[1]->m_Progress->Text(), "Done: 3 of 3") << "a value past its goal shows the goal";
    EXPECT_EQ(events[0]->m_SelectedFrame->Alpha(), 1);
    EXPECT_EQ(events[1]->m_SelectedFrame->Alpha(), 0);

    const auto goals = Rows<UIPopupEventProgressValueContent>(popup_->m_ValueScrollView);
    ASSERT_EQ(goals.Count(), 3);
    EXPECT_EQ(goals[0]->m_Result->ActiveIndex(), 1) << "a success mark";
    EXPECT_EQ(goals[2]->m_Result->GetComponent<UISprite>()->Alpha(), 0) << "no mark while counting";
    goals[2]->OnClicked();
    EXPECT_EQ(popup_->CurrentValueIDX(), 3);
    EXPECT_EQ(events[0]->m_Progress->Text(), "Counted so far: 27");

    events[1]->OnClicked();
    EXPECT_EQ(popup_->CurrentEventIDN(), 8);
    EXPECT_EQ(popup_->CurrentValueIDX(), 0) << "an event without a current goal selects none";
    EXPECT_EQ(events[0]->m_Progress->Text(), "12 of 20") << "the other event shows its current goal again";
    EXPECT_EQ(Rows<UIPopupEventProgressValueContent>(popup_->m_ValueScrollView)[0]->m_Result->ActiveIndex(), 0);
    events[1]->OnClicked();
    EXPECT_EQ(popup_->CurrentEventIDN(), 8) << "the selected event again changes nothing";
}

TEST_F(EventProgressTest, AnEventWithoutAPictureShowsTheValueIcon) {
    EXPECT_EQ(
        Rows<UIPopupEventProgressContent>(popup_->m_EventScrollView)[1]->m_Icon->GetComponent<UISprite>()->SpriteName(),
        "icon_event_value");
}

// Markers keep their margins from the ends of the bar, and a bar without point rewards places them at the start.
TEST(MileageMarkers, StandWithinTheMarginsOfTheArea) {
    const Vector2 margins{24, 24};
    EXPECT_FLOAT_EQ(UIUEventMileage::MarkerX(600, margins, 10, 600), 24) << "a small goal keeps the left margin";
    EXPECT_FLOAT_EQ(UIUEventMileage::MarkerX(600, margins, 300, 600), 300);
    EXPECT_FLOAT_EQ(UIUEventMileage::MarkerX(600, margins, 600, 600), 576) << "the largest keeps the right margin";
    EXPECT_FLOAT_EQ(UIUEventMileage::MarkerX(600, margins, 100, 0), 24) << "no point rewards";
}

// With no event left, the page shows its empty list and no detail, and selects nothing.
TEST_F(EventProgressTest, TheUserEventPageWithoutEventsShowsItsEmptyList) {
    GameMain::Instance().LoadPage("PAGE_UEvent");
    Settle();
    const Ref<PAGE_UEvent> page = Cast<PAGE_UEvent>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Banners().IsEmpty());
    EXPECT_EQ(page->SelectedEventIdn(), -1);
    EXPECT_EQ(page->m_EmptyText->GetComponent<UILabel>()->Alpha(), 1);
}

class MissionPopupOnlineTest : public OnlineTest {
protected:
    // The veteran's popup, once its list has come.
    Ref<POPUP_Mission> OpenListed() {
        LogIn("veteran");
        POPUP_Mission::OpenPopup();
        Settle();
        const Ref<POPUP_Mission> popup = As<POPUP_Mission>(PopupManager::Instance().CurrentPopup());
        if (popup) PumpUntil([&] { return !popup->MissionSortedList().IsEmpty(); });
        return popup;
    }

    // The signed-in account's popup over a plain page, once its list has come.
    Ref<POPUP_Mission> OpenOverPlainPage() {
        LoadPlainPage();
        POPUP_Mission::OpenPopup();
        Settle();
        Exchange();
        Settle();
        return As<POPUP_Mission>(PopupManager::Instance().CurrentPopup());
    }

    // Touches the mission's button and waits for where it leads.
    void Take(const Ref<POPUP_Mission>& popup, int mission) {
        AlarmManager::Instance().CloseAlarm();
        popup->OnClickedTake(mission);
        for (int step = 0; step < 4; ++step) {
            Exchange();
            Settle();
        }
    }
};

// The lists of missions and of achievements keep their rows' width on a wider screen, rather than an empty band beside
// the rows.
TEST_F(MissionPopupOnlineTest, TheListsKeepTheirRowsWidthAtTwentyByNine) {
    LogIn("veteran");
    const auto list_width = [&](const char* page, const char* list) {
        GameMain::Instance().LoadPage(page);
        PumpUntil([&] { return GameMain::Instance().CurrentPageName() == page; });
        Settle();
        LayoutBox::Flush();
        const Ref<SceneObject> found = GameMain::Instance().CurrentPage()->Object().FindDescendant(list);
        return found ? AbsoluteWidgetBounds(*found).size.x : 0.0f;
    };
    for (const auto& [page, list] : {std::pair{"PAGE_Quest", "Missions"}, {"PAGE_Achievement", "Achievements"}}) {
        Screen::SetSize(1440, 960);
        const float narrow = list_width(page, list);
        ASSERT_GT(narrow, 0) << page;
        Screen::SetSize(2133, 960);
        EXPECT_NEAR(list_width(page, list), narrow, 1) << page;
    }
    Screen::SetSize(1440, 960);
}

// A row's progress and its reward line both stay whole and at a readable size, also beside a long count such as
// "500,000 / 500,000" and with a long reward such as "Sweep Tickets ×5", in every cycle of the veteran and the novice.
TEST_F(MissionPopupOnlineTest, ARowShowsItsWholeProgressAndRewardBesideALongCount) {
    using Quest = PAGE_Quest::eQUEST_TYPE;
    List<std::string> counts;
    for (const char* account : {"veteran", "novice"}) {
        LogIn(account);
        for (const Quest cycle : {Quest::MissionDaily, Quest::MissionWeekly, Quest::MissionMonthly}) {
            SCOPED_TRACE(Format("{0} {1}", account, EnumName(cycle)));
            GameMain::Instance().LoadPage("PAGE_Quest", {cycle});
            PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Quest"; });
            Settle();
            const auto page = As<PAGE_Quest>(GameMain::Instance().CurrentPage());
            const Ref<UIDraggablePanel2> list = page->m_MissionBody->m_MissionScrollView;
            PumpUntil([&] { return list->GetItem(0) != nullptr; });
            Settle();
            LayoutBox::Flush();
            for (const auto& item : list->GetList()) {
                if (item->Index() < 0) continue;
                const auto row = item->ItemComponent<UIPageQuestMissionContent>();
                const Ref<UILabel> progress = row->m_Progress;
                const Ref<UILabel> reward = row->m_MissiontRewardText->GetComponent<UILabel>();
                SCOPED_TRACE(progress->Text());
                for (const auto& label : {progress, reward}) {
                    EXPECT_FALSE(label->IsTextCut()) << label->Text();
                    EXPECT_GE(label->FontSize() * label->Scale(), 20) << label->Text();
                }
                EXPECT_LE(AbsoluteWidgetBounds(progress->Object()).Max().x,
                          AbsoluteWidgetBounds(reward->Object()).Min().x);
                counts.Add(progress->Text());
            }
            LoadPlainPage();
        }
    }
    EXPECT_TRUE(counts.Contains("500,000 / 500,000")) << "the sample's long count is among the rows";
}

// The page opened on the achievements shows on each mission tab a red dot while a reward of its cycle waits: the
// veteran's daily, weekly and monthly ones. A dot goes out with the last reward of its cycle, and the others stay.
TEST_F(MissionPopupOnlineTest, EachMissionTabShowsItsDotWhileARewardOfItsCycleWaits) {
    LogIn("veteran");
    GameMain::Instance().LoadPage("PAGE_Quest", {PAGE_Quest::eQUEST_TYPE::Achievement});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Quest"; });
    Exchange();
    Settle();
    const auto page = As<PAGE_Quest>(GameMain::Instance().CurrentPage());
    ASSERT_EQ(page->CurrentSelectbutton()->m_QuestType, PAGE_Quest::eQUEST_TYPE::Achievement);
    const auto lit = [&](const char* tab) {
        const Ref<SceneObject> found = page->Object().FindDescendant(tab);
        const Ref<UISimpleIconAlarm> dot = found ? found->GetComponentInChildren<UISimpleIconAlarm>() : nullptr;
        return dot && dot->m_Icon->Alpha() > 0;
    };
    EXPECT_TRUE(lit("TabDaily"));
    EXPECT_TRUE(lit("TabWeekly"));
    EXPECT_TRUE(lit("TabMonthly"));

    const auto take = [&](const char* tab, int mission) {
        page->m_TabManager->OnTabButtonClicked(page->Object().FindDescendant(tab)->GetComponent<UITabButton>());
        Settle();
        page->m_MissionBody->OnMissionRewardTake(mission);
        PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
        Press("OK");
        Settle();
    };
    take("TabDaily", 1);
    EXPECT_FALSE(lit("TabDaily"));
    EXPECT_TRUE(lit("TabWeekly"));
    take("TabMonthly", 202);
    EXPECT_FALSE(lit("TabMonthly"));
    EXPECT_TRUE(lit("TabWeekly"));
}

// The sample's missions of three cycles and of the arena lab.
TEST_F(MissionPopupOnlineTest, TheListPutsRewardsToTakeFirstAndLeavesOutTheArenaLab) {
    const Ref<POPUP_Mission> popup = OpenListed();
    ASSERT_TRUE(popup);
    List<int> ids;
    for (const auto& mission : popup->MissionSortedList()) {
        EXPECT_NE(mission->mission_base_type, eMissionBaseType::ArenaLab);
        ids.Add(mission->mission_idn);
    }
    ASSERT_GE(ids.Count(), 4);
    EXPECT_THAT(List<int>({ids[0], ids[1], ids[2]}), ElementsAre(1, 101, 202)) << "completed and untaken, by cycle";
    EXPECT_EQ(ids.Last(), 103) << "the taken ones last, the weekly after the daily";

    popup->OnClickedTake(1);
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    Press("OK");
    PumpUntil([&] { return popup->MissionSortedList().First()->mission_idn == 101; });
    EXPECT_TRUE(PlayerMissionData::Instance().GetMissionData(1)->is_taked);
}

// A mission's button reads on either look: dark words on the gold of a reward to take, as every gold button writes
// them, and light words on the quiet look that leads to the mission, rather than outlined white on both.
TEST_F(MissionPopupOnlineTest, TheTakeButtonsWordsReadOnTheirLook) {
    const Ref<POPUP_Mission> popup = OpenListed();
    ASSERT_TRUE(popup);
    Settle();
    const auto lightness = [](Color color) { return (color.r + color.g + color.b) / 3; };
    int gold = 0;
    int quiet = 0;
    for (const auto& item : popup->m_MissionScrollview->GetList()) {
        if (item->Index() < 0) continue;
        const auto row = item->ItemComponent<UIMissionContent>();
        const Ref<UILabel> words = row->m_TakeBTNTXT->Label();
        SCOPED_TRACE(row->m_MissionName->Text());
        EXPECT_EQ(words->EffectStyle(), UILabel::Effect::None);
        if (row->m_TakeBTNMulti->ActiveIndex() == 1) {
            EXPECT_LT(lightness(words->GetColor()), 0.3f);
            ++gold;
        } else {
            EXPECT_GT(lightness(words->GetColor()), 0.7f);
            ++quiet;
        }
    }
    EXPECT_GT(gold, 0);
    EXPECT_GT(quiet, 0);
}

// A reward touched twice while the game connection is down is taken once: the first take waits for the login that
// follows, and until its reply the mission still shows its reward, which a second take would ask for again and the
// server refuse, dropping the player.
TEST_F(MissionPopupOnlineTest, ARewardTouchedTwiceWhileTheConnectionComesBackIsTakenOnce) {
    const Ref<POPUP_Mission> popup = OpenListed();
    ASSERT_TRUE(popup);
    DropGameConnection();

    popup->OnClickedTake(1);
    popup->OnClickedTake(1);
    FastLogIn();
    Settle();
    StepFor(2);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(TopPopup(), "POPUP_RewardItem");
    EXPECT_EQ(standin_.Command("count C2G_MissionTakeReward"), "1");
    EXPECT_TRUE(PlayerMissionData::Instance().GetMissionData(1)->is_taked);
}

// A cycle's completion reward opens at the account level its mission asks for: below it the panel says so and its
// button only repeats that, asking the server nothing; at that level the panel opens. The veteran (30) meets the
// daily one at 10, the monthly one at 1 and the weekly one at 40.
TEST_F(MissionPopupOnlineTest, ACyclesCompletionRewardOpensAtItsAccountLevel) {
    LogIn("veteran");
    GameMain::Instance().LoadPage("PAGE_Quest", {PAGE_Quest::eQUEST_TYPE::MissionDaily});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Quest"; });
    Settle();
    const auto page = As<PAGE_Quest>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const Ref<UIPageQuestMission> body = page->m_MissionBody;
    PumpUntil([&] { return body->m_MissionScrollView->GetItem(0) != nullptr; });
    Settle();
    const auto opened = [&] {
        return body->m_ActiveMissionCycleReward->Alpha() == 1 && body->m_UnActiveMissionCycleReward->Alpha() == 0;
    };
    const auto tap_tab = [&](const char* tab) {
        UICamera::Notify(page->Object().FindDescendant(tab).Get(), "OnClick");
        Settle();
    };
    EXPECT_TRUE(opened()) << "daily";
    tap_tab("TabMonthly");
    EXPECT_TRUE(opened()) << "monthly";

    tap_tab("TabWeekly");
    EXPECT_EQ(body->m_MissionCycleTitle->GetComponent<UILabel>()->Text(), "Weekly completion");
    EXPECT_FALSE(opened());
    const std::string locked = "The completion reward opens at account level 40.";
    EXPECT_EQ(body->m_UnActiveMissionText->GetComponent<UILabel>()->Text(), locked);
    body->OnUnActiveMissionCycleCompleteRewardTakeClicked();
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), locked);
    EXPECT_EQ(standin_.Command("count C2G_MissionTakeReward"), "0");

    PlayerMissionData::Instance().GetCompleteMission(eMISSION_CYCLE_TYPE::Weekly)->request_level = 30;
    body->Refresh(false);
    EXPECT_TRUE(opened()) << "at the level asked for";
}

// The list says so when it has come without a mission, and only then.
TEST_F(MissionPopupOnlineTest, AListWithoutMissionsSaysSo) {
    for (const auto& [account, empty] : {std::pair{"newcomer", true}, {"veteran", false}}) {
        SCOPED_TRACE(account);
        LogIn(account);
        POPUP_Mission::OpenPopup();
        Settle();
        const Ref<POPUP_Mission> popup = As<POPUP_Mission>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->m_EmptyText->Alpha(), 0) << "nothing is said before the list comes";
        Exchange();
        Settle();
        EXPECT_EQ(popup->MissionSortedList().IsEmpty(), empty);
        EXPECT_EQ(popup->m_EmptyText->Alpha(), empty ? 1 : 0);
        EXPECT_EQ(popup->m_EmptyText->GetComponent<UILabel>()->Text(),
                  GlobalData::GetLocalizeText("POPUP_Mission_Empty"));
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

// Every mission that is still to do leads somewhere by its button: to its page, or to a toast that says when that
// page opens. A new player's duels, arena, raid and gold missions did nothing at all.
TEST_F(MissionPopupOnlineTest, EachMissionToDoLeadsSomewhere) {
    for (const char* account : {"novice", "veteran"}) {
        SCOPED_TRACE(account);
        LogIn(account);
        List<int> to_do;
        for (const auto& mission : OpenOverPlainPage()->MissionSortedList()) {
            if (!mission->is_completed && !mission->is_taked) to_do.Add(mission->mission_idn);
        }
        ASSERT_FALSE(to_do.IsEmpty());
        for (const int mission : to_do) {
            SCOPED_TRACE(mission);
            const Ref<POPUP_Mission> popup = OpenOverPlainPage();
            ASSERT_TRUE(popup);
            const std::string page = GameMain::Instance().CurrentPageName();
            Take(popup, mission);
            EXPECT_TRUE(!AlarmManager::Instance().ShownText().empty() ||
                        GameMain::Instance().CurrentPageName() != page || TopPopup() != "POPUP_Mission");
            PopupManager::Instance().CloseAll();
            Settle();
        }
    }
}

// A new player's missions ask only for what its level opens: the button of each leads to its page rather than to the
// toast of a level still ahead, and each cycle's completion reward is open to it. The novice's week asked for arena
// wins and raids, which open at level 10, and its day's and week's completion rewards waited for levels 10 and 40.
// Its day's missions can all be done on the first day, as the day's completion asks: the sweeps take no more tickets
// than it holds, and none asks for gifts to friends, whom a new player has yet to make.
TEST_F(MissionPopupOnlineTest, ANewPlayersMissionsAskOnlyForWhatItsLevelOpens) {
    constexpr int kSweeps = 2;
    constexpr int kGiftsToFriends = 4;
    LogIn("novice");
    const int level = PlayerData::Instance().AccountLevel();
    const auto missions = OpenOverPlainPage()->MissionSortedList();
    ASSERT_FALSE(missions.IsEmpty());
    const auto daily = [](const Shared<CS_MissionData>& mission) {
        return mission->cycle_type == eMISSION_CYCLE_TYPE::Daily;
    };
    const int day_missions = missions
                                 .FindAll([&](const Shared<CS_MissionData>& mission) {
                                     return daily(mission) && mission->mission_base_type == eMissionBaseType::Normal;
                                 })
                                 .Count();
    for (const Shared<CS_MissionData>& mission : missions) {
        SCOPED_TRACE(mission->mission_idn);
        if (mission->mission_base_type == eMissionBaseType::CompleteMission) {
            EXPECT_LE(mission->request_level, level);
            if (daily(mission)) EXPECT_LE(mission->mission_value, day_missions);
            continue;
        }
        if (daily(mission) && mission->mission_idn == kSweeps)
            EXPECT_LE(mission->mission_value, PlayerData::Instance().DungeonSweepTicket());
        if (daily(mission)) EXPECT_NE(mission->mission_idn, kGiftsToFriends);
        const Ref<POPUP_Mission> popup = OpenOverPlainPage();
        ASSERT_TRUE(popup);
        const std::string page = GameMain::Instance().CurrentPageName();
        Take(popup, mission->mission_idn);
        EXPECT_EQ(AlarmManager::Instance().ShownText(), "");
        EXPECT_NE(GameMain::Instance().CurrentPageName(), page);
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

}  // namespace
}  // namespace zqd
