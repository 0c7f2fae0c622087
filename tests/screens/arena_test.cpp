#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/content_server.h"
#include "net/packets/event.h"
#include "net/packets/mission.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_game_buff_data.h"
#include "screens/pvp/page_arena.h"
#include "screens/pvp/popup_arena_reward.h"
#include "screens/pvp/popup_rank_reward.h"
#include "screens/pvp/ui_arena_other_user_cards_info.h"
#include "screens/pvp/ui_popup_arena_reward_content.h"
#include "screens/pvp/ui_rank_reward_item.h"
#include "screens/pvp/ui_simple_ranking_list.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::HasSubstr;

// The arena page against the stand-in, as the sample veteran with a full deck of the first arena slot.
class ArenaSearchTest : public OnlineTest {
protected:
    explicit ArenaSearchTest(const std::vector<std::string>& standin_arguments = {},
                             const std::string& sample = "veteran", const List<int32_t>& deck = {1, 2, 3, 4, 5})
        : OnlineTest(standin_arguments) {
        LogIn(sample);
        SaveData::Instance().GetArenaDeck(1)->card_idns = deck;
        SaveData::Instance().SetArenaLastSelectedDeckIdx(1);
    }

    Ref<PAGE_Arena> Open() {
        GameMain::Instance().LoadPage("PAGE_Arena");
        Settle();
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Arena"; });
        const Ref<PAGE_Arena> page = As<PAGE_Arena>(GameMain::Instance().CurrentPage());
        PumpUntil([] { return PlayerArenaData::Instance().ArenaPlayerInfo() != nullptr; });
        Settle();
        return page;
    }
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
    std::string Last(const std::string& request) { return standin_.Command("last " + request); }
};

// The first request queues the player at once; the next follows after the server's interval, strictly past it, and
// finds the rival, whose battle the page then enters.
TEST_F(ArenaSearchTest, TheSearchAsksAgainAtTheServersIntervalUntilTheRivalIsFound) {
    const Ref<PAGE_Arena> page = Open();
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    EXPECT_TRUE(page->IsSearching());
    EXPECT_FALSE(page->PvPAvailable());
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"step\":\"1\""));
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"wait\":\"True\""));
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"card_list(5)\""));
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"charge_price_type\":\"Gem\""))
        << "the price type of AP goes with every search, whether AP is bought or not";
    StepFor(2.5f);
    EXPECT_EQ(Count("C2G_ArenaSearchEnemy"), 1);
    StepFor(0.6f);
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 2; });
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"step\":\"2\""));
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"wait\":\"False\""));
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
    EXPECT_EQ(Count("C2CS_ContentReconnect"), 1);
    EXPECT_EQ(BattleData::Instance().ArenaUserEnemy->user_nickname, "Isolde Varr");
}

// A new player, with the three heroes that it begins with in its deck.
class NewcomerArenaSearchTest : public ArenaSearchTest {
protected:
    NewcomerArenaSearchTest() : ArenaSearchTest({}, "newcomer", {8, 10, 9}) {}
};

// A new player's search meets a rival of its own league and near its level, rather than the veterans' rival of a league
// far above.
TEST_F(NewcomerArenaSearchTest, ANewPlayersSearchMeetsARivalOfItsOwnLeague) {
    const Ref<PAGE_Arena> page = Open();
    ASSERT_TRUE(page);
    page->OnClickStartBattle();
    Settle();
    // The deck is not full: fight with fewer cards.
    if (TopPopup() == "POPUP_Message") Press("OK");
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    StepFor(3.1f);
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
    const Shared<CS_ArenaBattleUser>& rival = BattleData::Instance().ArenaUserEnemy;
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->tier, eARENA_LEAGUE_TIER::Bronze) << rival->user_nickname;
    EXPECT_LE(rival->user_level, 20) << rival->user_nickname;
}

// The matching panel lies over the page: the back key closes it alone, and only then leaves the page.
TEST_F(ArenaSearchTest, TheBackKeyClosesTheMatchingPanelBeforeThePage) {
    const Ref<PAGE_Arena> page = Open();
    // The ranking's request locks input, and the back key with it, until its reply.
    PumpUntil([] { return !UICamera::LockInputNotify; });
    page->OnSettingClicked();
    PressBack();
    EXPECT_EQ(page->m_SettingPanel->Alpha(), 0);
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Arena");
    EXPECT_FALSE(page->HandleBackKeyClicked()) << "with the panel closed the back key does its usual work";
}

// The back key stops a search once and is then the back key again; the reply ends the search.
TEST_F(ArenaSearchTest, TheBackKeyCancelsOnceAndASecondCancelSendsNothing) {
    const Ref<PAGE_Arena> page = Open();
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    EXPECT_TRUE(page->HandleBackKeyClicked());
    EXPECT_TRUE(page->IsSearchCancelWait());
    EXPECT_FALSE(page->HandleBackKeyClicked()) << "a cancel is on its way";
    page->OnSearchingCancelClicked();
    PumpUntil([&] { return !page->IsSearching(); });
    EXPECT_EQ(Count("C2G_ArenaSearchCancel"), 1);
    EXPECT_THAT(Last("C2G_ArenaSearchCancel"), HasSubstr("\"is_timeout\":\"False\""));
    EXPECT_FALSE(page->HandleBackKeyClicked());
    EXPECT_TRUE(page->PvPAvailable());
}

// Without a human opponent the search runs out of time and cancels itself, saying why.
TEST_F(ArenaSearchTest, ASearchThatFindsOnlyComputersRunsOutOfTime) {
    const Ref<PAGE_Arena> page = Open();
    page->OnSettingMatchNotAIClicked();
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    StepFor(29.5f);
    EXPECT_EQ(Count("C2G_ArenaSearchCancel"), 0);
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"option_flags\":\"NotMatchAI\""));
    StepFor(0.6f);
    PumpUntil([&] { return !page->IsSearching(); });
    EXPECT_THAT(Last("C2G_ArenaSearchCancel"), HasSubstr("\"is_timeout\":\"True\""));
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("No other player was free"));
}

// The stand-in's delays end only when the test moves its clock, however long the machine takes meanwhile.
// On a taller screen the league's panel keeps to what it holds, the standing close under the league's name and the
// season's clock close above its foot, rather than stretching to the ranking's height with an empty room inside.
TEST_F(ArenaSearchTest, TheLeaguePanelKeepsToItsStandingOnATallerScreen) {
    const Ref<PAGE_Arena> page = Open();
    ASSERT_TRUE(page);
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{720, 1000}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        Settle();
        const auto corners = [](const SceneObject& object) { return object.GetComponent<UIWidget>()->WorldCorners(); };
        const float icon_bottom = corners(page->m_ArenaIcon->Object())[0].y;
        const float record_top = corners(page->m_History->Object())[1].y;
        const float record_height = record_top - corners(page->m_History->Object())[0].y;
        const float timer_bottom = corners(page->m_SeasonEndTimer->Object())[0].y;
        const float panel_bottom = corners(*page->Object().FindDescendant("Season"))[0].y;
        const float above = icon_bottom - record_top;
        const float below = timer_bottom - panel_bottom;
        EXPECT_NEAR(above, below, 0.1f) << "the room over the record and under the season's clock";
        EXPECT_LT(below, 2 * record_height);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

class ArenaSearchOnStandinClockTest : public ArenaSearchTest {
protected:
    ArenaSearchOnStandinClockTest() : ArenaSearchTest({"--manual-clock"}) {}
};

// A cancel that the server answers only after the rival was found must not end the entry that has begun.
TEST_F(ArenaSearchOnStandinClockTest, ALateCancelReplyLeavesTheEntryGoing) {
    const Ref<PAGE_Arena> page = Open();
    standin_.Command("delay C2CS_ContentReconnect 2s");
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    StepFor(3.1f);
    PumpUntil([&] { return page->IsEnterBattleProcessing(); });
    Push("G2C_ArenaSearchCancelAck {\"cancel_complete\":true}");
    Settle();
    EXPECT_TRUE(page->IsEnterBattleProcessing());
    EXPECT_GT(page->m_SearchPanel->Alpha(), 0) << "the overlay stays over the entry";
    standin_.Step(2);
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
}

// A cancel that the server refuses lets the search go on; a free entry that the server no longer grants ends it and is
// dropped.
TEST_F(ArenaSearchTest, ARefusedCancelGoesOnAndARefusedFreeEntryEndsTheSearch) {
    const Ref<PAGE_Arena> page = Open();
    standin_.Command("refuse C2G_ArenaSearchCancel G2C_ArenaSearchCancelAck {\"cancel_complete\":false}");
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    page->OnSearchingCancelClicked();
    PumpUntil([&] { return !page->IsSearchCancelWait(); });
    EXPECT_TRUE(page->IsSearching());
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("cannot stop now"));
    page->EndSearching("", true);

    const auto free = RecordOf<CS_GameBuffData>(
        R"({"update_type": "Add", "buff_type": "ArenaFreeEntrance", "buff_value": 1, "end_time": "2099-01-01 00:00:00"})");
    PlayerGameBuffData::Instance().UpdateBuff(ShareList<Shared<CS_GameBuffData>>({free}));
    ASSERT_TRUE(PlayerGameBuffData::Instance().HasBuff(eGameBuffType::ArenaFreeEntrance));
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 2; });
    PumpUntil([&] { return !page->IsSearching(); });
    EXPECT_THAT(Last("C2G_ArenaSearchEnemy"), HasSubstr("\"gamebuff_free\":\"True\""));
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("free entry event is over"));
    EXPECT_FALSE(PlayerGameBuffData::Instance().HasBuff(eGameBuffType::ArenaFreeEntrance));
}

// A battle server that cannot be reached ends the entry, and friend requests and a fresh search are possible again.
TEST_F(ArenaSearchTest, AFailedConnectionEndsTheEntry) {
    const Ref<PAGE_Arena> page = Open();
    standin_.Command("listen content off");
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    StepFor(3.1f);
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 2; });
    PumpUntil([&] { return !page->IsEnterBattleProcessing() && !page->IsSearching(); });
    EXPECT_FALSE(page->IsEnterBattleTimeEnabled());
    EXPECT_TRUE(page->PvPAvailable());
    EXPECT_EQ(PlayerArenaData::Instance().BattleKey, 0);
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Arena");
}

// A battle server that lets the player go without a code before the battle ends the entry at once, with a word. (One
// with a code is told in a message: the journey's rejected entry.)
TEST_F(ArenaSearchTest, ABattleServerThatLetsGoEndsTheEntry) {
    const Ref<PAGE_Arena> page = Open();
    standin_.Command("ignore C2CS_ContentReconnect");
    page->OnClickStartBattle();
    PumpUntil([&] { return Count("C2G_ArenaSearchEnemy") == 1; });
    StepFor(3.1f);
    PumpUntil([&] { return page->IsEnterBattleProcessing(); });
    PumpUntil([&] { return Count("C2CS_ContentReconnect") == 1; });
    standin_.Command("drop arena Normal");
    PumpUntil([&] { return !page->IsEnterBattleProcessing(); });
    EXPECT_FALSE(page->IsSearching());
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Your opponent left"));
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Arena");
}

// A saved deck longer than the arena allows keeps its last cards, and an empty deck starts nothing.
TEST_F(ArenaSearchTest, TheDeckKeepsItsLastCardsAndAnEmptyOneSearchesNothing) {
    SaveData::Instance().GetArenaDeck(1)->card_idns = {7, 6, 1, 2, 3, 4, 5};
    const Ref<PAGE_Arena> page = Open();
    EXPECT_EQ(SaveData::Instance().GetArenaDeck(1)->card_idns, (List<int>{1, 2, 3, 4, 5}));
    page->OnInitDeck();
    page->OnClickStartBattle();
    Settle();
    EXPECT_FALSE(page->IsSearching());
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Put at least one card"));
    EXPECT_EQ(Count("C2G_ArenaOpenTimeCheck"), 0);
}

// A deck with fewer cards than the arena takes asks first: a cancel asks the server nothing, an OK goes on to the
// season's check and the search.
TEST_F(ArenaSearchTest, ADeckNotFullAsksBeforeTheSearch) {
    SaveData::Instance().GetArenaDeck(1)->card_idns = {1, 2, 3};
    const Ref<PAGE_Arena> page = Open();
    page->OnClickStartBattle();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Your arena deck is not full. Fight with fewer cards anyway?"));
    Press("Cancel");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_FALSE(page->IsSearching());
    EXPECT_EQ(Count("C2G_ArenaOpenTimeCheck"), 0);

    page->OnClickStartBattle();
    Settle();
    Press("OK");
    PumpUntil([&] { return page->IsSearching(); });
    EXPECT_EQ(Count("C2G_ArenaOpenTimeCheck"), 1);
}

// The stand-in's season: ranked in the league group page by page, and once the clock has passed its end, closed with
// the final place and a start of the next that is known.
TEST_F(ArenaSearchTest, TheStandinsSeasonRanksTheGroupAndClosesAtItsEnd) {
    const auto open = Ask<G2C_ArenaInfoGetAck>(C2G_ArenaInfoGet());
    ASSERT_TRUE(open.arena_info);
    EXPECT_EQ(open.arena_info->ranking, 9);
    EXPECT_EQ(open.arena_info->total_page, 3);
    C2G_ArenaUserListGet list;
    list.request_page = 3;
    const auto last = Ask<G2C_ArenaUserListGetAck>(list);
    ASSERT_TRUE(last.page_user);
    EXPECT_EQ(last.page_user->user_list.Count(), 4) << "24 players, ten to a page";
    EXPECT_EQ(last.page_user->user_list.Last()->ranking, 24);
    list.request_page = 4;
    EXPECT_FALSE(Ask<G2C_ArenaUserListGetAck>(list).page_user);

    standin_.Command("clock +4d");
    const auto closed = Ask<G2C_ArenaInfoGetAck>(C2G_ArenaInfoGet());
    EXPECT_EQ(closed.flags, eArenaFlag::Closed | eArenaFlag::SeasonFinished | eArenaFlag::UseSeasonFinishedInfo);
    EXPECT_FALSE(closed.arena_info);
    ASSERT_TRUE(closed.season_finish_info);
    EXPECT_EQ(closed.season_finish_info->ranking, 9);
    EXPECT_EQ(closed.season_finish_info->next_season_start_time,
              open.arena_info->season_finish_time + TimeSpan::FromDays(1));
    EXPECT_EQ(Ask<G2C_ArenaOpenTimeCheckAck>(C2G_ArenaOpenTimeCheck()).result, eArenaOpenResult::SeasonClosed);
}

// The rewards by league, offline: a config with five tiers of three divisions and a player in Gold II.
// Another player's deck, opened from the ranking, shows every card in its view and the level beside the name.
class ArenaRivalCardsTest : public ShellTest {
protected:
    ArenaRivalCardsTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "arena_config": {"deck_card_max": 5}})");
        PlayerArenaData::Instance().SetupFromLogin(*login);
    }
};

TEST_F(ArenaRivalCardsTest, TheCardsAndTheLevelStandInTheirPlaces) {
    const Ref<UIArena_OtherUserCardsInfo> info =
        Template::Get("UIArena_OtherUserCardsInfo")
            ->Instantiate<UIArena_OtherUserCardsInfo>(&UIRoot::First()->Object());
    ASSERT_TRUE(info);
    info->Init(0, 0);
    info->SetShow(false);
    Settle();  // as the page does long before a face is touched
    info->Setup(RecordOf<CS_ArenaUser>(R"({"user_nickname": "Brannoc Hale", "user_level": 33,
        "card_list": [{"card_idn": 1, "level": 32}, {"card_idn": 2, "level": 31}, {"card_idn": 3, "level": 30}]})"));
    info->SetShow(true);
    Settle();
    const SceneObject& frame = info->m_OtherUserFrame->Object();
    const Bounds view = RelativeWidgetBounds(frame, info->m_ScrollView->Object());
    ASSERT_EQ(info->Cards().Count(), 5);
    for (int i = 0; i < 3; ++i) {
        const Bounds card = RelativeWidgetBounds(frame, info->Cards()[i]->Object());
        EXPECT_GE(card.Min().x, view.Min().x) << "card " << i;
        EXPECT_LE(card.Max().x, view.Max().x) << "card " << i;
    }
    const Bounds level = RelativeWidgetBounds(frame, info->m_UserLevel->Object());
    const Bounds close = RelativeWidgetBounds(frame, *frame.FindDescendant("Close"));
    EXPECT_LE(level.Max().x, close.Min().x) << "the close button leaves the level alone";
    info->UnInit();
}

class ArenaRewardTest : public ShellTest {
protected:
    ArenaRewardTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "arena_config": {"deck_card_max": 5,
            "deck_max": 3, "default_max_division": 3, "max_battle_tier": "Diamond"}})");
        PlayerArenaData::Instance().SetupFromLogin(*login);
        const auto info =
            RecordOf<G2C_ArenaInfoGetAck>(R"({"arena_info": {"tier": "Gold", "division": 2, "ranking": 10}})");
        PlayerArenaData::Instance().UpdateArenaInfo(*info);
        const auto pages = ShareList<Shared<CS_ArenaRewardInfo>>();
        for (int tier = 0; tier <= 4; ++tier) {
            for (int division = 1; division <= 3; ++division) {
                const auto page = pages->Add(MakeShared<CS_ArenaRewardInfo>());
                page->tier = static_cast<eARENA_LEAGUE_TIER>(tier);
                page->division = static_cast<uint8_t>(division);
                // Gold pays in three kinds, the others in two; Platinum II is not sent.
                if (tier == 3 && division == 2) {
                    pages->RemoveAt(pages->Count() - 1);
                    continue;
                }
                for (const int end : {1, 10, 100, std::numeric_limits<int32_t>::max()}) {
                    const auto row = page->reward_list.Add(MakeShared<CS_ArenaRewardItemInfo>());
                    row->rank_end_value = end;
                    row->reward_list.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::Gem, 0, 10));
                    row->reward_list.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 1000));
                    if (tier == 2) row->reward_list.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::SP, 0, 5));
                }
            }
        }
        PlayerArenaData::Instance().UpdateRewardInfo(pages);
        POPUP_ArenaReward::OpenPopup();
        Settle();
        popup_ = As<POPUP_ArenaReward>(PopupManager::Instance().CurrentPopup());
    }

    std::string Shown() const {
        const auto& page = popup_->Shown();
        return page ? EnumName(page->tier) + " " + ToText(page->division) : "none";
    }

    Ref<POPUP_ArenaReward> popup_;
};

TEST_F(ArenaRewardTest, RowsNameTheirPlacesAndTheOwnRowIsLit) {
    ASSERT_TRUE(popup_);
    EXPECT_EQ(Shown(), "Gold 2");
    EXPECT_TRUE(PopupShows("Rewards of Gold II"));
    EXPECT_TRUE(PopupShows("Rank 1"));
    EXPECT_TRUE(PopupShows("Ranks 2 to 10"));
    EXPECT_TRUE(PopupShows("Ranks 11 to 100"));
    EXPECT_TRUE(PopupShows("Rank 101 and below"));
    int lit = 0;
    for (const auto& row : popup_->Object().GetComponentsInChildren<UIPopupArenaRewardContent>()) {
        if (row->m_RankText->GetText() == "Rank 1") {
            const Ref<UILabel> label = row->m_RankText->Label();
            EXPECT_TRUE(label->ApplyGradient()) << "the first place reads in gold";
            EXPECT_EQ(label->GradientBottom(), Color::Rgb(0xEFC32A));
            EXPECT_EQ(label->FontSize(), 40);
        }
        if (row->m_HighLight->Alpha() > 0) {
            ++lit;
            EXPECT_EQ(row->m_RankText->GetText(), "Ranks 2 to 10");
            // The second place reads in the white gradient.
            const Ref<UILabel> label = row->m_RankText->Label();
            EXPECT_TRUE(label->ApplyGradient());
            EXPECT_EQ(label->GradientBottom(), Color::Rgb(0xB9B9B9));
        }
    }
    EXPECT_EQ(lit, 1);
    EXPECT_FALSE(popup_->UsesTierScroll()) << "five tabs have room";
}

// A row drawn again for another page shows only its own rewards, and a page that the server did not send shows no
// rows rather than the last page's.
TEST_F(ArenaRewardTest, RowsShowOnlyTheirOwnRewardsAndAMissingPageNone) {
    ASSERT_TRUE(popup_);
    const auto rows = popup_->Object().GetComponentsInChildren<UIPopupArenaRewardContent>();
    ASSERT_FALSE(rows.IsEmpty());
    EXPECT_TRUE(rows[0]->m_RewardXs[2].m_RewardIcon->Object().ActiveSelf());
    popup_->OnTierClicked(eARENA_LEAGUE_TIER::Silver, false);
    EXPECT_EQ(Shown(), "Silver 3");
    const auto shown_rows = [&] {
        List<Ref<UIPopupArenaRewardContent>> shown;
        for (const auto& item : popup_->m_RewardScrollView->GetList()) {
            if (item->Index() >= 0 && item->Index() < 4) shown.Add(item->ItemComponent<UIPopupArenaRewardContent>());
        }
        return shown;
    };
    ASSERT_EQ(shown_rows().Count(), 4);
    for (const auto& row : shown_rows()) {
        EXPECT_TRUE(row->m_RewardXs[1].m_RewardIcon->Object().ActiveSelf());
        EXPECT_FALSE(row->m_RewardXs[2].m_RewardIcon->Object().ActiveSelf());
        EXPECT_EQ(row->m_RewardXs[2].m_RewardText->Text(), "");
    }
    popup_->OnTierClicked(eARENA_LEAGUE_TIER::Platinum, false);
    EXPECT_EQ(Shown(), "Platinum 3");
    popup_->OnRightDivisionMoveClicked();
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(shown_rows().IsEmpty());
}

// Down from a tier's bottom leads to the top of the tier beneath, up from its top to the bottom of the one above;
// the ends of the ladder stay put.
TEST_F(ArenaRewardTest, TheArrowsStepThroughTheDivisionsAcrossTiers) {
    ASSERT_TRUE(popup_);
    popup_->OnLeftDivisionMoveClicked();
    EXPECT_EQ(Shown(), "Gold 3");
    popup_->OnLeftDivisionMoveClicked();
    EXPECT_EQ(Shown(), "Silver 1");
    popup_->OnTierClicked(eARENA_LEAGUE_TIER::Gold, true);
    EXPECT_EQ(Shown(), "Gold 1");
    popup_->OnRightDivisionMoveClicked();
    EXPECT_EQ(Shown(), "Platinum 3");
    popup_->OnTierClicked(eARENA_LEAGUE_TIER::Gold, false);
    EXPECT_EQ(Shown(), "Gold 2") << "the player's own tier opens at the player's division";
    popup_->OnTierClicked(eARENA_LEAGUE_TIER::Bronze, false);
    EXPECT_EQ(Shown(), "Bronze 3");
    popup_->OnLeftDivisionMoveClicked();
    EXPECT_EQ(Shown(), "Bronze 3");
    popup_->OnTierClicked(eARENA_LEAGUE_TIER::Diamond, true);
    EXPECT_EQ(Shown(), "Diamond 1");
    popup_->OnRightDivisionMoveClicked();
    EXPECT_EQ(Shown(), "Diamond 1");
}

Shared<CS_RankRewardItemData> Tier(eRankRewardRankType type, int value, bool with_reward = true) {
    const auto tier = MakeShared<CS_RankRewardItemData>();
    tier->rank_type = type;
    tier->rank_value = value;
    if (with_reward) tier->reward_data_list.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::Gem, 0, 50));
    return tier;
}

TEST(RankRewardTiers, TheLitTierFollowsPlacesThenSharesOfTheRest) {
    using enum eRankRewardRankType;
    const List<Shared<CS_RankRewardItemData>> tiers = {Tier(Ranker, 1), Tier(Ranker, 10), Tier(Percentage, 30),
                                                       Tier(Percentage, 100)};
    struct Case {
        int64_t ranking;
        int64_t total;
        int tier;
    };
    // After the places, 10 of the 1010 are past; rank 300 is 29 % of the other 1000.
    for (const Case& c :
         {Case{0, 1010, -1}, Case{1, 1010, 0}, Case{2, 1010, 1}, Case{10, 1010, 1}, Case{11, 1010, 2},
          Case{300, 1010, 2}, Case{311, 1010, 3}, Case{1010, 1010, 3}, Case{5, 8, 1}, Case{20, 10, -1}}) {
        EXPECT_EQ(POPUP_RankReward::HighlightedTier(tiers, c.ranking, c.total), c.tier)
            << "rank " << c.ranking << " of " << c.total;
    }
}

class RankRewardPopupTest : public ShellTest {
protected:
    RankRewardPopupTest() { LoadPlainPage(); }
};

// Places read as single ranks or ranges from the last tier's end; shares start at 0 after places. Tiers come in
// place order whatever the table's, and a tier without a reward shows an empty slot.
TEST_F(RankRewardPopupTest, RowsNameTheirPlacesAndShares) {
    using enum eRankRewardRankType;
    const auto table = MakeShared<CS_RankRewardData>();
    table->item_list = ShareList<Shared<CS_RankRewardItemData>>();
    for (const auto& tier :
         {Tier(Percentage, 50), Tier(Ranker, 2), Tier(Percentage, 20, false), Tier(Ranker, 1), Tier(Ranker, 5)}) {
        table->item_list->Add(tier);
    }
    POPUP_RankReward::OpenPopup("PAGE_SoulTower_SeasonRankRewardTitle", 4, 100, table);
    Settle();
    const Ref<POPUP_RankReward> popup = As<POPUP_RankReward>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    List<std::string> texts;
    List<bool> lit;
    for (const Ref<UIRankRewardItem>& row : popup->Rows()) {
        texts.Add(row->m_RankText->GetText());
        lit.Add(row->m_HighLight->Alpha() > 0);
    }
    EXPECT_EQ(texts, (List<std::string>{"Rank 1", "Rank 2", "Ranks 3 to 5", "Top 0% to 20%", "Top 20% to 50%"}));
    EXPECT_EQ(lit, (List<bool>{false, false, true, false, false}));
    EXPECT_EQ(popup->Rows()[3]->m_RewardText->GetText(), "");
}

TEST(SimpleRankingList, TheOwnLineShowsTheShareOnlyWhereItSaysMore) {
    const auto own = MakeShared<CS_UEvent_UserRankData>();
    own->ranking_type = eGameRankingType::UEventRankingPlayer;
    own->total_value = 123456;
    own->ranking = 1;
    EXPECT_EQ(UISimpleRankingList::OwnColumns(*own, 1000, 10), (List<std::string>{"1", "123,456"}))
        << "inside the top group the share is 0";
    own->ranking = 1500;
    EXPECT_EQ(UISimpleRankingList::OwnColumns(*own, 0, 0)[0], "1,500") << "without rankers the share is 1";
    own->ranking = 250;
    const std::string rank = UISimpleRankingList::OwnColumns(*own, 1000, 50)[0];
    EXPECT_THAT(rank, testing::StartsWith("250("));
    EXPECT_THAT(rank, testing::EndsWith("%)"));

    CS_GameRankingDataBase other;
    other.ranking_type = eGameRankingType::UEventRankingGuild;
    other.ranking = 3;
    EXPECT_EQ(UISimpleRankingList::OwnColumns(other, 10, 0)[1], "0") << "a guild kind without a guild record";

    EXPECT_EQ(UISimpleRankingList::GetRankingColorText(1, "1"),
              UIColor::GetColorizePreSetString("1", UIColor::eCOLOR_PRE_SET::GoldGraWeak));
    EXPECT_EQ(UISimpleRankingList::GetRankingColorText(4, "4"),
              UIColor::GetColorizePreSetString("4", UIColor::eCOLOR_PRE_SET::BeigeGraWeak));
}

}  // namespace
}  // namespace zqd
