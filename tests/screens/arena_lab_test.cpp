#include <optional>

#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/arena_lab.h"
#include "player/player_arena_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_card.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_element.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_element_deck.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_modes.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_step.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_tab_body.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "tutorial/dialogue_arena_lab.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {
namespace {

using eStep = PAGE_ArenaLab::eArenaLabStep;
using eResult = PAGE_ArenaLab::eTimeCheckResult;

// The arena lab against the stand-in, as the sample veteran in the season of duplicate cards.
class ArenaLabTest : public OnlineTest {
protected:
    ArenaLabTest() { LogIn("veteran"); }

    Ref<PAGE_ArenaLab> Open() {
        PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false);
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_ArenaLab"; });
        Settle();
        // The replies to the opening, the missions' among them, set the client's clock to the stand-in's, which runs
        // on real time while the frames here are stepped: taken in now, none moves the clock under a test's steps.
        Exchange();
        return As<PAGE_ArenaLab>(GameMain::Instance().CurrentPage());
    }
    Ref<PAGE_ArenaLab> OpenReady() {
        const Ref<PAGE_ArenaLab> page = Open();
        page->m_StepEnter->m_EnterInformation->OnClickedEnter();
        PumpUntil([&] { return page->CurrentStep() == eStep::Ready; });
        // The bans of the round are shown at the first entry.
        Answer("OK");
        return page;
    }
    // Puts a lent card, fully equipped, into the first slot of the deck.
    static void TakeOneCard() {
        PlayerArenaData& lab = PlayerArenaData::Instance();
        lab.AddArenaLabOfferCard(lab.GetArenaLabOfferCardPairData(14)->m_Card, 1, 1);
        lab.SetEmptySlotToEquipRandomEquipment((*lab.GetArenaLabPlayCards())[0]);
    }
    // Replaces the client's season and round, as a data reply would.
    static void SetCalendar(std::string_view season, std::string_view round) {
        G2C_ArenaLabDataGetAck packet;
        packet.res_flags = eArenaLabDataResFlag::ResetSeasonData | eArenaLabDataResFlag::ResetRoundData;
        packet.season_data = RecordOf<CS_ArenaLabSeasonData>(season);
        packet.round_data = round.empty() ? nullptr : RecordOf<CS_ArenaLabRoundData>(round);
        PlayerArenaData::Instance().UpdateArenaLabData(packet);
    }
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
    // Starts a search and confirms what the start asks until the search runs.
    void StartSearch(const Ref<PAGE_ArenaLab>& page) {
        page->OnClickedStartBattle();
        for (int i = 0; i < 5 && !page->IsSearching(); ++i) {
            PumpUntil([&] { return TopPopup() == "POPUP_Message" || page->IsSearching(); });
            if (TopPopup() == "POPUP_Message") Press("OK");
        }
        ASSERT_TRUE(page->IsSearching());
    }
    // Answers the messages in turn with this button and closes any other popup, a few at most.
    static void Answer(const std::string& button) {
        for (int i = 0; i < 5 && !TopPopup().empty(); ++i) {
            if (TopPopup() == "POPUP_Message") {
                Press(button);
            } else {
                PressBack();
            }
        }
        EXPECT_EQ(TopPopup(), "");
    }
};

// The Ready and InBattle steps are empty until first shown; the Ready step then brings its elements, transparent but
// for those it shows, its tabs show the page's bodies, and the guide finds its anchor in it.
TEST_F(ArenaLabTest, TheDeckStepsTakeTheirContentWhenFirstShown) {
    const Ref<PAGE_ArenaLab> page = Open();
    EXPECT_FALSE(page->m_StepReady->Object().IsBuilt());
    EXPECT_FALSE(page->m_StepInBattle->Object().IsBuilt());
    page->m_StepEnter->m_EnterInformation->OnClickedEnter();
    PumpUntil([&] { return page->CurrentStep() == eStep::Ready; });
    Answer("OK");
    const Ref<UIPageArenaLabStepReady> ready = page->m_StepReady;
    ASSERT_TRUE(ready->Object().IsBuilt());
    EXPECT_FALSE(page->m_StepInBattle->Object().IsBuilt());
    EXPECT_EQ(ready->m_Root->Alpha(), 1);
    EXPECT_EQ(ready->m_DupCard->m_Root->Alpha(), 1) << "the season of duplicate cards";
    EXPECT_EQ(ready->m_PointCard->m_Root->Alpha(), 0) << "made transparent as it joined the page's elements";

    const auto& tabs = ready->m_TabButtons->m_TabManager->m_TabButtons;
    ASSERT_EQ(tabs.Count(), 3);
    EXPECT_EQ(tabs[0]->m_Body.Get(), page->m_ScrollReward.Get());
    EXPECT_EQ(tabs[1]->m_Body.Get(), page->m_ScrollMission.Get());
    EXPECT_EQ(tabs[2]->m_Body.Get(), page->m_ScrollRanking2.Get());

    const Ref<Dialogue_ArenaLab> guide = page->Object().GetComponentInChildren<Dialogue_ArenaLab>();
    guide->OnGuideFinished(20002, 2);
    ASSERT_TRUE(guide->m_VoteBanCardBtnOnReadyStep);
    EXPECT_EQ(guide->m_VoteBanCardBtnOnReadyStep->Name(), "VoteBan");
    EXPECT_TRUE(guide->m_VoteBanCardBtnOnReadyStep->IsChildOf(ready->Object()));
}

// An entry made while the game connection is down waits for the login that follows, and until its reply the page stays
// at its entry. Entered again it would be a round entered already, which the server refuses with a message: the entry
// goes once.
TEST_F(ArenaLabTest, AnEntryMadeTwiceWhileTheConnectionComesBackIsMadeOnce) {
    const Ref<PAGE_ArenaLab> page = Open();
    DropGameConnection();
    TouchTwice([&] { page->m_StepEnter->m_EnterInformation->OnClickedEnter(); }, "OK");
    FastLogIn();
    PumpUntil([&] { return page->CurrentStep() == eStep::Ready; });
    Exchange();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Count("C2G_ArenaLabEnter"), 1);
}

// The Ready and InBattle steps open on their first tab, the rewards, shown under the tabs, rather than on an empty
// place beside the round; a touch on the chosen tab keeps it.
TEST_F(ArenaLabTest, TheDeckStepsOpenOnTheRewardsTab) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    for (const eStep step : {eStep::Ready, eStep::InBattle}) {
        if (step == eStep::InBattle) {
            page->MoveToStep(step, false);
            Settle();
        }
        const Ref<UIPageArenaLabElementBigTabButtons> tabs =
            step == eStep::Ready ? page->m_StepReady->m_TabButtons : page->m_StepInBattle->m_TabButtons;
        SCOPED_TRACE(tabs->Object().Name());
        ASSERT_EQ(tabs->m_TabManager->m_TabButtons.Count(), 3);
        const Ref<UITabButton> rewards = tabs->m_TabManager->m_TabButtons[0];
        EXPECT_EQ(tabs->m_TabManager->CurrentSelectedButton(), rewards);
        EXPECT_EQ(page->CurrentScroll().Get(), page->m_ScrollReward.Get());
        EXPECT_EQ(page->m_ScrollReward->m_Root->Alpha(), 1);
        tabs->m_TabManager->OnTabButtonClicked(rewards);
        EXPECT_EQ(page->CurrentScroll().Get(), page->m_ScrollReward.Get());
    }
}

// A body opened by the tabs of the Ready step stands as far under them on a high screen, or in portrait, as on the
// landscape screen that the page is drawn for, rather than sinking with the middle of the screen.
TEST_F(ArenaLabTest, TheTabsBodyStandsUnderThemAtEveryScreenShape) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    std::optional<float> drawn_for;
    for (const auto& [width, height] : {std::pair{1440, 960}, {1440, 810}, {1280, 960}, {2000, 900}, {720, 1000}}) {
        Screen::SetSize(width, height);
        Settle();
        // A body takes its place when its tab chooses it.
        page->SetScroll(page->m_ScrollReward, false);
        const auto y = [&](Vector3 world) { return page->Object().InverseTransformPoint(world).y; };
        const Ref<UIWidget> tab =
            page->m_StepReady->m_TabButtons->m_TabManager->m_TabButtons[0]->Object().GetComponent<UIWidget>();
        const float under_tabs = y(tab->WorldCorners()[0]) - y(page->m_ScrollReward->Object().Position());
        if (!drawn_for) drawn_for = under_tabs;
        EXPECT_NEAR(under_tabs, *drawn_for, 1) << width << "x" << height;
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// Each body in its small place, under the tabs of the Ready step, lies below them and stays on the screen, and the
// rewards' list, in either place, begins under its Round/Season switch, where it used to start under it and run off
// the window's bottom.
TEST_F(ArenaLabTest, EachBodyLiesUnderItsTabsAndOnTheScreen) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    for (const auto& [width, height] : {std::pair{1440, 960}, {1280, 960}, {2000, 900}}) {
        Screen::SetSize(width, height);
        Settle();
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto y = [&](Vector3 world) { return page->Object().InverseTransformPoint(world).y; };
        const auto frame = [](const Ref<UIPageArenaLabTabBodyScroll>& body) {
            return body->m_Scroll->Object().Parent()->GetComponent<UIWidget>();
        };
        const float screen_bottom = -UIRoot::ViewSize().y / 2;
        const Ref<UIWidget> tab =
            page->m_StepReady->m_TabButtons->m_TabManager->m_TabButtons[0]->Object().GetComponent<UIWidget>();
        const List<Ref<UIPageArenaLabTabBodyScroll>> bodies{page->m_ScrollReward, page->m_ScrollMission,
                                                            page->m_ScrollRanking2};
        for (const Ref<UIPageArenaLabTabBodyScroll>& body : bodies) {
            page->SetScroll(body, false);
            Settle();
            LayoutBox::Flush();
            SCOPED_TRACE(body->Object().Name());
            const Ref<UIWidget> list = frame(body);
            EXPECT_LT(y(list->WorldCorners()[1]), y(tab->WorldCorners()[0])) << "under the tabs";
            EXPECT_GT(y(list->WorldCorners()[0]), screen_bottom) << "on the screen";
        }
        const Ref<UIPageArenaLabTabBodyScrollReward> rewards = page->m_ScrollReward;
        for (const bool big : {false, true}) {
            rewards->Setup(big);
            Settle();
            LayoutBox::Flush();
            const Ref<UIWidget> types = rewards->m_RewardTypeTabManager->Object().GetComponent<UIWidget>();
            EXPECT_LT(y(frame(rewards)->WorldCorners()[1]), y(types->WorldCorners()[0])) << "under the switch " << big;
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The Ready step and the mode panel both report the end of a round: the reward is claimed once, and the watch of the
// clock comes back as it was once the reward has been shown.
TEST_F(ArenaLabTest, ARoundEndReportedTwiceIsClaimedOnceAndTheClockIsWatchedAgain) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    const Ref<UIPageArenaLabElementDeck> deck = page->m_StepReady->m_Deck;
    EXPECT_TRUE(deck->m_BackGroundLeft->GetTexture() && deck->m_BackGroundRight->GetTexture()) << "the deck's backdrop";
    ASSERT_TRUE(page->IsCheckRoundTime());
    page->ProcessRoundFinished();
    page->ProcessRoundFinished();
    EXPECT_FALSE(page->IsCheckRoundTime()) << "not watched while the end is processed";
    PumpUntil([&] { return !TopPopup().empty() || page->CurrentStep() == eStep::Enter; });
    Answer("OK");
    PumpUntil([&] { return page->CurrentStep() == eStep::Enter; });
    Settle();
    EXPECT_EQ(Count("C2G_ArenaLabRoundReward"), 1);
    EXPECT_TRUE(page->IsCheckRoundTime());
    EXPECT_FALSE(page->IsBattleStartDisable());
    EXPECT_FALSE(deck->m_BackGroundLeft->GetTexture()) << "released with its step";
}

// A cancelled search ends its routine, so that no request of the old search follows; the flags of the entry are
// clear, so friend requests may come again.
TEST_F(ArenaLabTest, ACancelledSearchSendsNoMoreRequestsAndLeavesTheEntryClear) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    TakeOneCard();
    standin_.Command("ignore C2G_ArenaLabBattleSearch");
    StartSearch(page);
    PumpUntil([&] { return page->IsSearching(); });
    EXPECT_FALSE(page->PvPAvailable());
    page->OnSearchingCancelClicked();
    PumpUntil([&] { return !page->IsSearching(); });
    const int sent = Count("C2G_ArenaLabBattleSearch");
    StepFor(8);
    Exchange();
    EXPECT_EQ(Count("C2G_ArenaLabBattleSearch"), sent) << "the intervals of 3 and 6 seconds send nothing more";
    EXPECT_FALSE(page->IsEnterBattleProcessing());
    EXPECT_FALSE(page->IsEnterBattleTimeEnabled());
    EXPECT_TRUE(page->PvPAvailable());
}

// Before the round's first battle the start asks twice: for a deck not fully equipped whether to fill the empty slots
// at random (Cancel leaves them and searches nothing, OK fills them), then whether to start, as the deck is fixed for
// the round from then on (Cancel searches nothing, OK searches).
TEST_F(ArenaLabTest, TheFirstBattleAsksToFillTheEmptySlotsAndToFixTheDeck) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    ASSERT_TRUE(page);
    standin_.Command("ignore C2G_ArenaLabBattleSearch");
    PlayerArenaData& lab = PlayerArenaData::Instance();
    lab.AddArenaLabOfferCard(lab.GetArenaLabOfferCardPairData(14)->m_Card, 1, 1);
    const Shared<CS_ArenaLabPlayCardData> card = (*lab.GetArenaLabPlayCards())[0];
    ASSERT_FALSE(card->IsSetFullEquips());
    // The page offers a card for each slot left empty, in a selection that is put away here.
    const auto message = [&] {
        PumpUntil([&] {
            if (TopPopup() == "POPUP_QuickSelection") PopupManager::Instance().CurrentPopup()->Close();
            return TopPopup() == "POPUP_Message" || page->IsSearching();
        });
        Settle();
    };
    const auto asked = [&](const std::string& key) {
        page->OnClickedStartBattle();
        message();
        return PopupShows(GlobalData::GetLocalizeText(key));
    };
    const std::string fill = "PAGE_ArenaLab_SetRandomEquipConfirm";
    const std::string fix = "PAGE_ArenaLab_BattleConfirm";

    ASSERT_TRUE(asked(fill));
    Press("Cancel");
    StepFor(0.5f);
    EXPECT_FALSE(card->IsSetFullEquips());
    EXPECT_FALSE(page->IsSearching());

    ASSERT_TRUE(asked(fill));
    Press("OK");
    message();
    EXPECT_TRUE(card->IsSetFullEquips());
    EXPECT_TRUE(PopupShows(GlobalData::GetLocalizeText(fix)));
    Press("Cancel");
    StepFor(0.5f);
    EXPECT_FALSE(page->IsSearching());
    EXPECT_EQ(Count("C2G_ArenaLabBattleSearch"), 0);

    ASSERT_TRUE(asked(fix)) << "a full deck is only asked to be fixed";
    Press("OK");
    PumpUntil([&] { return page->IsSearching(); });
    Exchange();
    EXPECT_EQ(Count("C2G_ArenaLabBattleSearch"), 1);
}

// A match whose battle server cannot be reached closes the overlay and clears both flags of the entry.
TEST_F(ArenaLabTest, AFailedEntryClearsBothFlags) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    TakeOneCard();
    standin_.Command("listen content off");
    StartSearch(page);
    PumpUntil([&] { return page->IsEnterBattleProcessing() || !page->IsSearching(); });
    PumpUntil([&] { return !page->IsEnterBattleProcessing(); });
    EXPECT_FALSE(page->IsEnterBattleTimeEnabled());
    EXPECT_FALSE(page->IsSearching());
    EXPECT_TRUE(page->PvPAvailable());
    EXPECT_EQ(PlayerArenaData::Instance().BattleKey, 0);
}

// On a wide screen the Ready step's tabs keep to the right edge below the deck's, the missions open under them, and
// a mission's count shows at the size of the text beside it.
TEST_F(ArenaLabTest, OnAWideScreenTheTabsKeepToTheRightAndAMissionsCountIsWhole) {
    Screen::SetSize(2133, 960);
    const Ref<PAGE_ArenaLab> page = OpenReady();
    const Ref<UIPageArenaLabElementBigTabButtons> tabs = page->m_StepReady->m_TabButtons;
    ASSERT_EQ(tabs->m_TabManager->m_TabButtons.Count(), 3);
    tabs->m_TabManager->m_TabButtons[1]->OnTabButtonActive();
    Settle();
    // In the page's own units.
    const auto x = [&](Vector3 world) { return page->Object().InverseTransformPoint(world).x; };
    const auto right = [&](const UIRect& rect) { return x(rect.WorldCorners()[2]); };
    const Ref<UIWidget> last_tab = tabs->m_TabManager->m_TabButtons[2]->Object().GetComponent<UIWidget>();
    EXPECT_NEAR(right(*last_tab), right(*page->m_StepReady->m_Deck->m_Root), 24) << "no room beside the tabs";
    const Ref<UIPanel> missions = page->m_ScrollMission->m_Root;
    EXPECT_NEAR(x(missions->WorldCenter()), x(tabs->m_Root->WorldCenter()), 1) << "the missions under the tabs";

    Ref<UILabel> count;
    for (const Ref<UILabel>& label : missions->Object().GetComponentsInChildren<UILabel>()) {
        if (label->Text() == "1,500 / 2,000") count = label;
    }
    ASSERT_TRUE(count) << "the season's mission of the sample";
    EXPECT_EQ(count->Scale(), 1);
    EXPECT_FALSE(count->IsTextCut());
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The clock over a few calendars, as the page describes them.
TEST_F(ArenaLabTest, TheClockNamesTheSpanItsEndAndTheState) {
    const Ref<PAGE_ArenaLab> page = Open();
    const DateTime now = HalvTime::REAL_TIME();
    const std::string season = R"({"season_idx": 3, "start_time": "today-10d", "finish_time": "today+18d",
        "next_season_start_time": "today+21d"})";

    // A window that lasts past the round's end does not hide the end.
    SetCalendar(season, R"({"round_idx": 2, "begin_time": "today-3d", "end_time": "now+1h", "next_begin_time": "now+1h",
        "daily_open_time_list": [{"begin_time": "today", "end_time": "today+1d-1s"}]})");
    page->RefreshTime();
    EXPECT_EQ(page->TimeCheckType(), PAGE_ArenaLab::eTimeCheckType::Round);
    EXPECT_LE(page->RefreshTimeAt(), now.AddHours(1).AddSeconds(1));
    EXPECT_GE(page->RefreshTimeAt(), now.AddHours(1).AddSeconds(-1));
    StepFor(1.1f);
    EXPECT_EQ(page->GetRoundTimeState(), eResult::Normal);

    // Between two windows of the day the round waits.
    SetCalendar(season, R"({"round_idx": 2, "begin_time": "today-3d", "end_time": "today+4d", "next_begin_time": "max",
        "daily_open_time_list": [{"begin_time": "now-2h", "end_time": "now-1h"}, {"begin_time": "now+1h",
        "end_time": "now+2h"}]})");
    page->RefreshTime();
    StepFor(1.1f);
    EXPECT_EQ(page->TimeCheckType(), PAGE_ArenaLab::eTimeCheckType::RoundOpen);
    EXPECT_EQ(page->GetRoundTimeState(), eResult::RoundOpenWait);

    // A round over without a next one stops the watch: the season is as good as over.
    SetCalendar(season,
                R"({"round_idx": 2, "begin_time": "today-3d", "end_time": "now-1m", "next_begin_time": "max"})");
    page->RefreshTime();
    StepFor(1.1f);
    EXPECT_FALSE(page->IsCheckRoundTime());
    EXPECT_EQ(page->GetRoundTimeState(), eResult::SeasonFinished);
    const eResult cached = page->GetRoundTimeState();
    SetCalendar(season,
                R"({"round_idx": 2, "begin_time": "today-3d", "end_time": "today+4d", "next_begin_time": "today+4d"})");
    page->RefreshTime();
    EXPECT_EQ(page->GetRoundTimeState(), cached) << "the state is kept for a second";

    // A season over without a known successor says so on its bar, in place of counting down to nothing.
    SetCalendar(
        R"({"season_idx": 3, "start_time": "today-20d", "finish_time": "now-1h", "next_season_start_time": "min"})",
        R"({"round_idx": 4, "begin_time": "today-5d", "end_time": "now-1h", "next_begin_time": "max"})");
    page->RefreshTime();
    EXPECT_FALSE(page->IsCheckRoundTime());
    StepFor(1.1f);
    ASSERT_EQ(page->CurrentStep(), eStep::Enter);
    ASSERT_EQ(page->CurrentProcessStep(), page->m_StepEnter);
    page->m_StepEnter->UpdateTime();
    ASSERT_EQ(page->m_StepEnter->CurrentShowTimeInfo(), PAGE_ArenaLab::eTimeCheckType::Season);
    const Ref<UIPageArenaLabElementEnterInformation> panel = page->m_StepEnter->m_EnterInformation;
    page->SetupTimeInfoProgressBar(panel->m_RoundTimeBar, panel->m_RoundTimeBarText);
    EXPECT_EQ(panel->m_RoundTimeBarText->InternalKey(), "PAGE_ArenaLab_TimeCheck_SeasonFinished");
    EXPECT_FLOAT_EQ(panel->m_RoundTimeBar->GetValue(), 1.0f);
}

// The ranking, page by page: a page seen before comes from what is kept, a new one is asked for, the paging stops at
// both ends, and the update asks at most once in three seconds.
// In either place each body's list, the track of its scroll bar and the bar's own range take the list's height; the
// ranking's bar stands in the track's column, level with the list's anchor.
TEST_F(ArenaLabTest, EachBodysScrollBarTakesItsListsHeightAndStandsByItsTrack) {
    const Ref<PAGE_ArenaLab> page = Open();
    const struct {
        Ref<UIPageArenaLabTabBodyScroll> body;
        bool big;
        float height;
    } cases[] = {
        {page->m_ScrollReward, true, 444},   {page->m_ScrollReward, false, 350},  {page->m_ScrollMission, true, 524},
        {page->m_ScrollMission, false, 432}, {page->m_ScrollRanking2, true, 335}, {page->m_ScrollRanking2, false, 262},
    };
    for (const auto& [body, big, height] : cases) {
        SCOPED_TRACE(body->Object().Name() + (big ? " big" : " small"));
        body->Setup(big);
        Exchange();
        Settle();
        LayoutBox::Flush();
        const Ref<UIScrollBar>& bar = body->m_Scroll->vertical_bar;
        ASSERT_TRUE(bar && bar->foreground);
        EXPECT_EQ(body->m_Scroll->Panel()->ViewSize().y, height);
        EXPECT_EQ(body->m_ScrollBar->Height(), height);
        EXPECT_EQ(bar->foreground->Height(), height);
    }
    const Ref<UIPageArenaLabTabBodyScrollRanking> ranking = page->m_ScrollRanking2;
    for (const bool big : {true, false}) {
        ranking->Setup(big);
        Exchange();
        Settle();
        LayoutBox::Flush();
        const Vector3 bar = ranking->m_Scroll->vertical_bar->Object().Position();
        const auto& anchors = big ? ranking->m_BigPosition : ranking->m_SmallPosition;
        EXPECT_NEAR(bar.x, ranking->m_ScrollBar->Object().Position().x, 0.01f) << big;
        EXPECT_NEAR(bar.y, anchors.m_Scroll->Position().y, 0.01f) << big;
        EXPECT_NEAR(ranking->m_ScrollBar->Object().Position().y, bar.y, 0.01f) << "the track lies along the bar";
    }
}

TEST_F(ArenaLabTest, TheRankingAsksOnlyForPagesNotSeenAndTheUpdateWaitsItsTime) {
    const Ref<PAGE_ArenaLab> page = Open();
    const Ref<UIPageArenaLabTabBodyScrollRanking> ranking = page->m_ScrollRanking2;
    ASSERT_TRUE(ranking);
    const int total = PlayerArenaData::Instance().ArenaLab_season_data()->total_ranking_page;
    ASSERT_EQ(total, 2) << "the sample's season has two pages";
    const auto asked = [&] { return Count("C2G_ArenaLabGetUserRanking"); };
    const auto settle = [&] {
        Exchange();
        Settle();
    };
    ranking->Setup(false);
    settle();
    EXPECT_EQ(ranking->m_RankginPage->Text(), "1/2");
    // The time of the list reads as the arena's ranking writes it, to the minute.
    EXPECT_THAT(ranking->m_LastUpdate->Label()->Text(),
                testing::MatchesRegex("Last updated: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}"));
    const int first = asked();

    // The rows: the first place in gold, the others not; a ranker without a guild shows neither name nor emblem.
    const auto row_of = [&](int index) -> Ref<UIPageArenaLabRankingContent> {
        for (const auto& item : ranking->m_Scroll->GetList()) {
            if (item->Index() == index) return item->ItemComponent<UIPageArenaLabRankingContent>();
        }
        return nullptr;
    };
    ASSERT_TRUE(row_of(0) && row_of(1));
    EXPECT_EQ(row_of(0)->m_RankBG->ActiveIndex(), 1);
    EXPECT_EQ(row_of(1)->m_RankBG->ActiveIndex(), 0);
    EXPECT_EQ(row_of(1)->m_GuildName->Text(), "");

    const struct {
        const char* press;
        void (UIPageArenaLabTabBodyScrollRanking::*handler)();
        const char* shown;
        int more_asked;
    } presses[] = {
        {"previous on the first page", &UIPageArenaLabTabBodyScrollRanking::OnClickedPrevOnRanking, "1/2", 0},
        {"next to a page not seen", &UIPageArenaLabTabBodyScrollRanking::OnClickedNextOnRanking, "2/2", 1},
        {"next on the last page", &UIPageArenaLabTabBodyScrollRanking::OnClickedNextOnRanking, "2/2", 0},
        {"previous to a page seen", &UIPageArenaLabTabBodyScrollRanking::OnClickedPrevOnRanking, "1/2", 0},
        {"update at once", &UIPageArenaLabTabBodyScrollRanking::OnClickedUpdateRanking, "1/2", 0},
    };
    int expected = first;
    for (const auto& press : presses) {
        SCOPED_TRACE(press.press);
        (ranking.Get()->*press.handler)();
        settle();
        expected += press.more_asked;
        EXPECT_EQ(asked(), expected);
        EXPECT_EQ(ranking->m_RankginPage->Text(), press.shown);
    }
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("Common_RefreshTimeTooFast"));
    AdvanceServerTime(TimeSpan::FromSeconds(3));
    ranking->OnClickedUpdateRanking();
    settle();
    EXPECT_EQ(asked(), expected + 1) << "three seconds on, the update asks again";
}

// A reward row's counts read whole, the largest of the sample's season too: none is cut to "x50,...".
TEST_F(ArenaLabTest, ARewardRowsCountsReadWhole) {
    const Ref<UIPageArenaLabRewardContent> row = Template::Get("UIPageArenaLabRewardRow")
                                                     ->Instantiate(&UIRoot::First()->Object())
                                                     ->GetComponent<UIPageArenaLabRewardContent>();
    row->Init();
    auto rewards = MakeShared<List<Shared<CS_RewardData>>>();
    for (const int count : {800, 10000, 50000}) {
        rewards->Add(MakeShared<CS_RewardData>(count == 800 ? eREWARD_TYPE::Gem : eREWARD_TYPE::Gold, 0, count));
    }
    row->SetupReward(rewards);
    LayoutBox::Flush();
    List<std::string> shown;
    for (const Ref<UIRewardListItem>& slot : row->GetComponentsInChildren<UIRewardListItem>()) {
        const UILabel& count = *slot->m_RewardValue;
        shown.Add(count.Text());
        EXPECT_FALSE(count.IsTextCut()) << count.Text();
    }
    EXPECT_EQ(shown, (List<std::string>{"x800", "x10,000", "x50,000"}));
}

// A card picked for the lab deck is refused by the rules in their order: a card banned by the season or by the vote;
// in a season of copies, a copy beyond the limit in the whole deck; in a season of points, a card chosen already and
// one whose grade's points do not fit in those left, the last point fitting. Any other opens its detail to be put in.
TEST_F(ArenaLabTest, APickedCardIsRefusedByTheDecksRulesInTheirOrder) {
    const Ref<PAGE_ArenaLab> page = OpenReady();
    ASSERT_TRUE(page);
    const List<Ref<UIPageArenaLabCard>> slots = Scene::FindComponents<UIPageArenaLabCard>();
    ASSERT_FALSE(slots.IsEmpty());
    struct Row final : CardPickerRowRole {
        explicit Row(int card) : card_idn(card) {}
        int CardIDN() const override { return card_idn; }
        void SetRedBlock(bool) override {}
        void SetTag(bool, const std::string&, const std::string&) override {}
        void SetTagkImg(const std::string&) override {}
        void SetBanMark(bool, const std::string&, const std::string&) override {}
        int card_idn;
    };
    // The toast of a refusal, or "detail" for a card that may be put in.
    const auto pick = [&](int card_idn) {
        AlarmManager::Instance().CloseAlarm();
        Row row(card_idn);
        slots[0]->OnSelectedMiddleCallback(nullptr, row);
        Settle();
        if (TopPopup() != "POPUP_CardDetail") return AlarmManager::Instance().ShownText();
        PopupManager::Instance().CloseAll();
        Settle();
        return std::string("detail");
    };
    PlayerArenaData& lab = PlayerArenaData::Instance();
    const auto put = [&](int card_idn, uint8_t deck_idx) {
        lab.AddArenaLabOfferCard(lab.GetArenaLabOfferCardPairData(card_idn)->m_Card, 1, deck_idx);
    };
    const auto clear = [&] {
        for (uint8_t deck_idx = 1; deck_idx <= 5; ++deck_idx) lab.RemoveArenalLabOfferCard(1, deck_idx);
    };
    clear();

    EXPECT_EQ(pick(12), "That card is banned.") << "by the season";
    EXPECT_EQ(pick(7), "That card is banned.") << "by the vote";
    put(14, 1);
    EXPECT_EQ(pick(14), "detail") << "a second copy";
    put(14, 2);
    EXPECT_EQ(pick(14), "A card may stand in the deck at most 2 times.");
    EXPECT_EQ(pick(13), "detail");

    // A season of points, three for a card of any grade, six in all.
    const Shared<CS_ArenaLabSeasonData>& season = lab.ArenaLab_season_data();
    ASSERT_TRUE(season);
    season->mode_dupcard_data = nullptr;
    season->mode_pointcard_data = MakeShared<CS_ArenaLabModeData_PointCard>();
    season->mode_pointcard_data->max_point = 6;
    for (const int card_idn : {1, 13, 14}) {
        const auto points = MakeShared<CS_ArenaLabMode_PointCard_Data>();
        points->card_type = eREWARD_TYPE::CardGrade;
        points->value = CardInfoManager::Instance().GetCardGrade(card_idn);
        points->point = 3;
        season->mode_pointcard_data->data_list.Add(points);
    }
    clear();
    put(14, 1);
    EXPECT_EQ(pick(12), "That card is banned.") << "the ban first";
    EXPECT_EQ(pick(14), "That card is already in your deck.");
    EXPECT_EQ(pick(13), "detail") << "the last points fit";
    put(13, 2);
    EXPECT_EQ(pick(1), "Not enough points: 0 left.");
}

}  // namespace
}  // namespace zqd
