#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/format.h"
#include "base/guards.h"
#include "base/json.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/duel.h"
#include "player/player_data.h"
#include "screens/battle/page_battle.h"
#include "screens/pvp/duel/page_duel.h"
#include "screens/pvp/duel/popup_duel_history.h"
#include "screens/pvp/duel/ui_duel_other_user.h"
#include "screens/pvp/duel/ui_duel_top_info.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_card_deck_card_item.h"
#include "ui/widgets/ui_card_deck_general.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// The duel page of the sample veteran, whose lists the stand-in is told to answer as each case needs.
class DuelPageTest : public OnlineTest {
protected:
    DuelPageTest() { LogIn("veteran"); }

    Ref<PAGE_Duel> Open() {
        GameMain::Instance().LoadPage("PAGE_Duel");
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Duel"; });
        Settle();
        Exchange();
        Settle();
        return As<PAGE_Duel>(GameMain::Instance().CurrentPage());
    }
    // The next list comes as given: a ranking, a top ranker's record or none, and so many rivals.
    void Answer(const Ref<PAGE_Duel>& page, int64_t ranking, bool top, int rivals,
                const std::string& next_reward = "today+1d") {
        std::string list;
        for (int i = 0; i < rivals; ++i) {
            list += Format(R"({0}{{"duel_user_idx": {1}, "user_nickname": "Rival {2}", "ranking": {3},
                "card_list": [{{"card_idn": 9, "level": 20}}]}})",
                           i == 0 ? "" : ",", 700100 + i, i + 1, ranking + i + 1);
        }
        const std::string json = Format(
            R"({{"ranking": {0}, "ranker_total": 5000, "last_reward_time": "today", "next_reward_time": "{1}",
                "last_challenge_time": "today-1d", "duel_user_list": [{2}]{3}}})",
            ranking, next_reward, list, top ? R"(, "top_info": {"top_begin_time": "today", "win_count": 4})" : "");
        standin_.Command("refuse C2G_DuelInfoGet " + Json::Parse(json).ToString());
        page->RetrieveDuelList();
        Exchange();
        Settle();
    }
    static List<std::string> Shown(const Ref<PAGE_Duel>& page) {
        List<std::string> names;
        for (const auto& slot : page->m_OtherUsers) {
            if (slot->m_Root->Alpha() > 0 && slot->DuelUser()) names.Add(slot->DuelUser()->user_nickname);
        }
        return names;
    }
    int Asked() { return std::stoi(standin_.Command("count C2G_DuelInfoGet")); }
};

// The first place alone against one hidden rival is the random mode with the top ranker's panel; with two rivals, or
// below the first place, the rivals show as they are; more than three rivals show the first three.
TEST_F(DuelPageTest, TheFirstPlaceMeetsOneHiddenRivalAndMoreThanThreeShowTheFirstThree) {
    const Ref<PAGE_Duel> page = Open();
    ASSERT_TRUE(page);
    const struct {
        const char* list;
        int64_t ranking;
        bool top;
        int rivals;
        bool random;
        List<std::string> shown;
    } cases[] = {
        {"first and alone", 1, true, 1, true, {"Rival 1"}},
        {"first with two", 1, true, 2, false, {"Rival 1", "Rival 2"}},
        {"first without a record", 1, false, 1, false, {"Rival 1"}},
        {"four rivals", 40, false, 4, false, {"Rival 1", "Rival 2", "Rival 3"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.list);
        Answer(page, test.ranking, test.top, test.rivals);
        EXPECT_EQ(Shown(page), test.shown);
        EXPECT_EQ(page->m_TopInfo->IsSetted(), test.random);
        EXPECT_EQ(page->m_OtherUsers[0]->m_RandomCard->Alpha() > 0, test.random);
    }
}

// Under maintenance the page says so and shows no rival.
TEST_F(DuelPageTest, MaintenanceShowsNoRivalAndSaysSo) {
    const Ref<PAGE_Duel> page = Open();
    ASSERT_FALSE(Shown(page).IsEmpty());
    standin_.Command(R"(refuse C2G_DuelInfoGet {"fail_type": "Maintenance"})");
    page->RetrieveDuelList();
    Exchange();
    Settle();
    EXPECT_TRUE(Shown(page).IsEmpty());
    EXPECT_EQ(page->m_DuelLoadingText->GetText(), GlobalData::GetLocalizeText("PAGE_Duel_Maintenance"));
}

// The ranking counts up to a new place; the same place again leaves it standing rather than counting from zero.
TEST_F(DuelPageTest, AnUnchangedRankingDoesNotCountUpAgain) {
    const Ref<PAGE_Duel> page = Open();
    Answer(page, 412, false, 3);
    FrameLoop::StepFor(1);
    EXPECT_EQ(page->m_Ranking->Text(), "412");
    Answer(page, 412, false, 3);
    FrameLoop::Step();
    EXPECT_EQ(page->m_Ranking->Text(), "412") << "the same place again";
    Answer(page, 2000, false, 3);
    FrameLoop::Step();
    EXPECT_NE(page->m_Ranking->Text(), "2,000") << "a new place counts up to it";
    FrameLoop::StepFor(1);
    EXPECT_EQ(page->m_Ranking->Text(), "2,000");
}

// The tutorial's "Your rank." rings the rank, wherever its number ends up once counted.
TEST_F(DuelPageTest, TheTutorialRingsTheRankItself) {
    const Ref<PAGE_Duel> page = Open();
    Answer(page, 412, false, 3);
    FrameLoop::StepFor(1);
    Settle();
    const Bounds rank = AbsoluteWidgetBounds(page->m_Ranking->Object());
    const Vector3 ring = page->m_Guide_Rank->Position();
    EXPECT_GE(ring.x, rank.Min().x);
    EXPECT_LE(ring.x, rank.Max().x);
    EXPECT_GE(ring.y, rank.Min().y);
    EXPECT_LE(ring.y, rank.Max().y);
}

// When the reward time passes while the page is open, the list is fetched again once, and only once.
TEST_F(DuelPageTest, TheRewardTimePassingFetchesTheListOnce) {
    const Ref<PAGE_Duel> page = Open();
    Answer(page, 412, false, 3, "now+1m");
    const int before = Asked();
    AdvanceServerTime(TimeSpan::FromMinutes(2));
    FrameLoop::StepFor(1.5f);
    Exchange();
    Settle();
    EXPECT_EQ(Asked(), before + 1);
    AdvanceServerTime(TimeSpan::FromDays(2));
    FrameLoop::StepFor(1.5f);
    Exchange();
    EXPECT_EQ(Asked(), before + 1) << "once per opening of the page";
}

// The history from the page's button: each row says won or lost and how far the ranking moved, a duel that moved
// nothing shows neither arrow nor number, and no duel at all opens an empty list.
TEST_F(DuelPageTest, TheHistoryShowsHowFarEachDuelMovedTheRanking) {
    const Ref<PAGE_Duel> page = Open();
    const auto open = [&](const std::string& list) {
        standin_.Command("refuse C2G_DuelHistoryGet " + Json::Parse(R"({"history_list": [)" + list + "]}").ToString());
        page->OnClickDuelHistory();
        Exchange();
        Settle();
        return As<POPUP_DuelHistory>(PopupManager::Instance().CurrentPopup());
    };
    const Ref<POPUP_DuelHistory> popup = open(
        R"({"user_nickname": "Tessa Moor", "card_idn_1": 9, "victory": true, "before_ranking": 120,
            "changed_ranking": 95, "duel_time": "now-1h"},
           {"user_nickname": "Brisk Hale", "card_idn_1": 6, "victory": false, "before_ranking": 95,
            "changed_ranking": 120, "duel_time": "now-2h"},
           {"user_nickname": "Wren Callow", "card_idn_1": 8, "victory": false, "before_ranking": 95,
            "changed_ranking": 95, "duel_time": "now-3h"})");
    ASSERT_TRUE(popup);
    const struct {
        const char* name;
        int arrow;
        const char* moved;
        bool shown;
    } rows[] = {{"Tessa Moor", 0, "25", true}, {"Brisk Hale", 1, "25", true}, {"Wren Callow", 1, "0", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        Ref<UI_DuelHistory> row;
        for (const auto& item : popup->m_Scroller->GetList()) {
            if (item->Index() == i) row = item->ItemComponent<UI_DuelHistory>();
        }
        ASSERT_TRUE(row);
        EXPECT_EQ(row->m_UserName->Text(), PlayerText(rows[i].name).ToString());
        EXPECT_EQ(row->m_UpAndDown->ActiveIndex(), rows[i].arrow);
        EXPECT_EQ(row->m_ChangedRanking->Text(), rows[i].moved);
        EXPECT_EQ(row->m_ChangedRanking->Alpha() > 0, rows[i].shown);
        EXPECT_EQ(row->m_UpAndDown->Sprite()->Alpha() > 0, rows[i].shown);
    }
    PopupManager::Instance().CloseAll();
    Settle();
    const Ref<POPUP_DuelHistory> empty = open("");
    ASSERT_TRUE(empty);
    int rows_shown = 0;
    for (const auto& item : empty->m_Scroller->GetList()) rows_shown += item->Target->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rows_shown, 0);
}

// With the day's free challenge spent the wait runs, and its price ends it: the button asks first with the price, No
// asks the server nothing, Yes pays it and a rival may be challenged at once; a refused reset keeps the wait, and
// without a price the button only says to wait.
TEST_F(DuelPageTest, TheChallengesWaitEndsForItsPriceAfterAQuestion) {
    const Ref<PAGE_Duel> page = Open();
    ASSERT_TRUE(page);
    const Shared<CS_DuelUser> rival = page->m_OtherUsers[0]->DuelUser();
    ASSERT_TRUE(rival);
    C2G_DuelBattleStart start;
    start.duel_user_idx = rival->duel_user_idx;
    Ask<G2C_DuelBattleStartAck>(start);
    C2G_DuelBattleResult lost;
    lost.duel_user_idx = rival->duel_user_idx;
    Ask<G2C_DuelBattleResultAck>(lost);
    const auto waits = [&] {
        const std::string line = page->m_ChallengeWaitTimeText->GetText();
        return line.find("Next challenge in") != std::string::npos &&
               line.find("(0 of 1 free today)") != std::string::npos;
    };
    const auto resets = [&] { return std::stoi(standin_.Command("count C2G_DuelChallengeReset")); };
    const auto gems = [] { return PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem); };

    page->RetrieveDuelList();
    Exchange();
    Settle();
    ASSERT_TRUE(waits()) << page->m_ChallengeWaitTimeText->GetText();
    EXPECT_EQ(page->m_ChallengeBtnText->GetText(), "Challenge now");
    const int held = gems();
    page->OnChallengeBtnClicked();
    Settle();
    EXPECT_TRUE(PopupShows("Pay to end the wait and challenge again at once?"));
    Press("No");
    Exchange();
    EXPECT_EQ(resets(), 0);
    EXPECT_TRUE(waits());

    standin_.Command(R"(refuse C2G_DuelChallengeReset {"result": "DailyFreeEnabled"})");
    page->OnChallengeBtnClicked();
    Settle();
    Press("Yes");
    Exchange();
    Settle();
    EXPECT_EQ(resets(), 1);
    EXPECT_TRUE(waits()) << "a refused reset keeps the wait";
    EXPECT_EQ(gems(), held);

    page->OnChallengeBtnClicked();
    Settle();
    Press("Yes");
    Exchange();
    Settle();
    EXPECT_EQ(resets(), 2);
    EXPECT_NE(page->m_ChallengeWaitTimeText->GetText().find("You may challenge a rival now."), std::string::npos);
    EXPECT_EQ(gems(), held - 20);

    // The same wait, from a server that names no price.
    standin_.Command(
        R"(refuse C2G_DuelInfoGet {"ranking": 412, "last_reward_time": "today", "next_reward_time": "today+1d", "last_challenge_time": "now"})");
    page->RetrieveDuelList();
    Exchange();
    Settle();
    ASSERT_TRUE(waits()) << page->m_ChallengeWaitTimeText->GetText();
    EXPECT_EQ(page->m_ChallengeBtnText->GetText(), "Please wait");
    page->OnChallengeBtnClicked();
    Settle();
    EXPECT_EQ(TopPopup(), "") << "without a price nothing is asked";
}

// A duel's end as the battle page hands it to its panels: a win with the server's ranking record, a win without one
// (both ranks 0), and a defeat, which keeps the ranking that the duel began with.
TEST_F(DuelPageTest, TheDuelsEndCarriesTheRanksAndTheRivalToItsPanel) {
    const struct {
        const char* end;
        const char* reply;
        const char* popup;
        int64_t old_rank, new_rank;
    } cases[] = {
        {"a win", R"({"is_victory": true, "ranking_info": {"old_ranking": 412, "new_ranking": 398}})",
         "POPUP_BattleResult", 412, 398},
        {"a win without a ranking", R"({"is_victory": true})", "POPUP_BattleResult", 0, 0},
        {"a defeat", R"({"is_victory": false})", "POPUP_BattleDefeat", 412, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.end);
        const Ref<PAGE_Duel> duel = Open();
        ASSERT_TRUE(duel);
        const int64_t ranking = duel->Ranking();
        ASSERT_EQ(ranking, 412);
        const Shared<CS_DuelUser> rival = duel->m_OtherUsers[0]->DuelUser();
        ASSERT_TRUE(rival);
        duel->OnDuelBattleClickedCallback(rival);
        Exchange();
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
        const Ref<PAGE_Battle> battle = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(battle);
        PumpUntil([&] { return battle->BattleBegun(); });
        standin_.Command(std::string("refuse C2G_DuelBattleResult ") + test.reply);
        battle->DoPauseExit(eBattlePauseMenuType::BattleExit);
        PumpUntil([&] { return TopPopup() == test.popup; });
        const Shared<PopupProperty> shown = PopupManager::Instance().CurrentPopup()->GetProperty();
        if (const auto won = As<Popup_DuelResultProperty>(shown)) {
            EXPECT_EQ(won->m_OldRank, test.old_rank);
            EXPECT_EQ(won->m_NewRank, test.new_rank);
            EXPECT_EQ(won->m_DuelUserNickname, rival->user_nickname);
        } else {
            const auto lost = As<Popup_DuelDefeatProperty>(shown);
            ASSERT_TRUE(lost);
            EXPECT_EQ(lost->m_OldRank, ranking);
            EXPECT_EQ(lost->m_DuelUserName, rival->user_nickname);
        }
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

// A duel started while the game connection is down waits for the login that follows, and until its reply the page
// stays. Started again it would spend another challenge of the day on a duel the player never sees: it starts once.
TEST_F(DuelPageTest, ADuelStartedTwiceWhileTheConnectionComesBackStartsOnce) {
    const Ref<PAGE_Duel> duel = Open();
    ASSERT_TRUE(duel);
    const Shared<CS_DuelUser> rival = duel->m_OtherUsers[0]->DuelUser();
    ASSERT_TRUE(rival);
    DropGameConnection();
    TouchTwice([&] { duel->OnDuelBattleClickedCallback(rival); }, "OK");
    FastLogIn();
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_DuelBattleStart"), "1");
}

// On a higher screen, or in portrait, the rivals and the deck stand as far below the tops of their panels as on a
// screen 960 units high, the tutorial's rings over the rivals' pictures with them, rather than sinking into the middle
// of taller panels apart from each other.
TEST_F(DuelPageTest, TheRivalsAndTheDeckKeepToTheTopsOfTheirPanelsOnAHigherScreen) {
    struct Places {
        float rivals, deck, ring_above_rival, top_ranker;
    };
    std::optional<Places> drawn_for;
    for (const auto& [width, height] : {std::pair{1440, 960}, {1440, 1080}, {720, 1000}}) {
        Screen::SetSize(width, height);
        const Ref<PAGE_Duel> page = Open();
        ASSERT_TRUE(page);
        Answer(page, 412, false, 3);
        LayoutBox::Flush();
        const auto top = [&](const SceneObject& object) {
            return RelativeWidgetBounds(page->Object(), object).Max().y;
        };
        const SceneObject& rivals_panel = *page->Object().FindDescendant("Opponents");
        const SceneObject& deck_panel = page->m_DuelDeckVersion_1->Object();
        const Bounds rival = RelativeWidgetBounds(page->Object(), page->m_OtherUsers[1]->Object());
        const Places places{top(rivals_panel) - top(page->m_OtherUsers[0]->Object()),
                            top(deck_panel) - top(page->m_DuelDeckVersion_1->m_DeckCards[0]->Object()),
                            page->Object().InverseTransformPoint(page->m_Guide_Slot2->Position()).y - rival.center.y,
                            top(rivals_panel) - top(page->m_TopInfo->Object())};
        if (!drawn_for) drawn_for = places;
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        EXPECT_NEAR(places.rivals, drawn_for->rivals, 1) << shape;
        EXPECT_NEAR(places.deck, drawn_for->deck, 1) << shape;
        EXPECT_NEAR(places.ring_above_rival, drawn_for->ring_above_rival, 1) << shape;
        EXPECT_NEAR(places.top_ranker, drawn_for->top_ranker, 1)
            << shape << ": the top ranker's panel beside the rival";
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd
