#include <gmock/gmock.h>

#include "battle/card.h"
#include "client/network.h"
#include "engine/toolkit/typewriter_effect.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/duel.h"
#include "player/player_duel2_data.h"
#include "screens/battle/page_battle.h"
#include "screens/pvp/duel2/page_duel2.h"
#include "screens/pvp/duel2/ui_page_duel2_popup_battle.h"
#include "screens/pvp/duel2/ui_page_duel2_step_enter.h"
#include "screens/pvp/duel2/ui_page_duel2_step_round.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::HasSubstr;

// The hit points a card has left, as the battle panel draws them.
TEST(Duel2HitPoints, AShareAndAGreyCardForEachStateOfTheCard) {
    struct Case {
        int hp;
        int max;
        float share;
        bool greyed;
    };
    const Case cases[] = {
        {-1, -1, 1, false},                             // never fought
        {0, 500, 0, true},                              // down
        {0, -1, 0, true},                               // down, with no maximum known
        {250, 1000, 0.25f, false}, {-5, 100, 0, true},  // below one and below the maximum
        {300, -1, 1, false},                            // fought, but the maximum is not known yet
        {900, 900, 1, false},      {950, 900, 1, false},
    };
    for (const Case& each : cases) {
        CS_Duel2RuntimeCardData data;
        data.runtime_card_hp = each.hp;
        data.runtime_card_max_hp = each.max;
        bool greyed = false;
        EXPECT_FLOAT_EQ(UIPageDuel2PopupBattleCard::HitPointShare(&data, greyed), each.share)
            << each.hp << "/" << each.max;
        EXPECT_EQ(greyed, each.greyed) << each.hp << "/" << each.max;
    }
    EXPECT_EQ(PAGE_Duel2::GetDeckIndexSpriteName(3), "img_DeckNumber_03");
    EXPECT_EQ(PAGE_Duel2::GetDeckIndexSpriteName(12), "img_DeckNumber_12");
}

// The second duel against the stand-in, as the sample veteran with two deck groups entered and the first round known.
class Duel2Test : public OnlineTest {
protected:
    Duel2Test() {
        LogIn("veteran");
        PAGE_Duel2::Duel2Memory() = {};
    }

    Ref<PAGE_Duel2> Open() {
        PlayerDuel2Data::Instance().LoadDuel2();
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Duel2"; });
        Settle();
        return As<PAGE_Duel2>(GameMain::Instance().CurrentPage());
    }
    static void PutDown(int deck_group) {
        for (const auto& card : PlayerDuel2Data::Instance().EnterData()->enter_card_list) {
            if (card->deck_group_idx == deck_group) card->runtime_card_data->runtime_card_hp = 0;
        }
    }
    // The sample's entry is a day old, so its reset is free.
    void ResetOnServer() {
        bool done = false;
        Network::Instance().Ask(C2G_Duel2ResetChallenge{},
                                Unowned([&](const G2C_Duel2ResetChallengeAck&) { done = true; }));
        PumpUntil([&] { return done; });
    }
    int Count(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }
};

// The last deck group is preselected while it can fight, else the group of the first card standing, else none; a
// fallen group cannot be chosen, and with none left the battle does not start.
TEST_F(Duel2Test, TheDeckChoiceSkipsFallenGroups) {
    const Ref<PAGE_Duel2> page = Open();
    ASSERT_TRUE(page->m_StepRound->IsShow());
    const auto round = PlayerDuel2Data::Instance().GetRoundContainer(1);
    ASSERT_TRUE(round);
    const Ref<UIPageDuel2PopupBattle> popup = page->m_PopupBattle;

    PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex = 2;
    page->OpenPopupBattle(round);
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->CurrentSelectDeckGroupIndex(), 2);

    PutDown(2);
    page->OpenPopupBattle(round);
    EXPECT_EQ(popup->CurrentSelectDeckGroupIndex(), 1) << "the group of the first card standing";
    popup->OnSelectDeck(2);
    EXPECT_EQ(popup->CurrentSelectDeckGroupIndex(), 1) << "a fallen group cannot be chosen";

    PutDown(1);
    page->OpenPopupBattle(round);
    EXPECT_EQ(popup->CurrentSelectDeckGroupIndex(), 0);
    popup->OnStartBattleClick();
    Exchange();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Every deck has been put down"));
    EXPECT_EQ(Count("C2G_Duel2BattleStart"), 0);

    EXPECT_TRUE(page->HandleBackKeyClicked()) << "the back key closes the panel";
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(page->HandleBackKeyClicked());
}

// A lost battle of the second duel hands its deck's cards to the defeat panel fallen, unless the season keeps the
// defeated standing.
TEST_F(Duel2Test, ALostBattlePutsTheDeckDownUnlessTheSeasonKeepsItStanding) {
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "kept standing" : "put down");
        const Ref<PAGE_Duel2> page = Open();
        ASSERT_TRUE(page);
        const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
        ASSERT_TRUE(config);
        config->flags = keeps ? eDuel2ConfigFlag::NoDeadWhenDefeat : eDuel2ConfigFlag{};
        const auto round = PlayerDuel2Data::Instance().GetRoundContainer(1);
        ASSERT_TRUE(round);
        page->OpenPopupBattle(round);
        page->m_PopupBattle->OnStartBattleClick();
        Exchange();
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
        const Ref<PAGE_Battle> battle = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        ASSERT_TRUE(battle);
        PumpUntil([&] { return battle->BattleBegun(); });
        standin_.Command(R"(refuse C2G_Duel2BattleResult {"is_victory": false, "round_idx": 1})");
        battle->DoPauseExit(eBattlePauseMenuType::BattleExit);
        PumpUntil([] { return TopPopup() == "POPUP_BattleDefeat"; });
        const auto lost = As<Popup_Duel2DefeatProperty>(PopupManager::Instance().CurrentPopup()->GetProperty());
        ASSERT_TRUE(lost);
        EXPECT_EQ(lost->m_Round, 1);
        ASSERT_FALSE(lost->m_BattleCardList.IsEmpty());
        for (const auto& card : lost->m_BattleCardList) EXPECT_EQ(card->m_HP() == 0, !keeps);
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

// A battle left open is offered again when the rounds show. Turned down, its deck group is put down, unless the season
// keeps a group standing, and the other group stands as it was; with no battle open nothing is asked.
TEST_F(Duel2Test, ABattleLeftOpenIsOfferedAndTurnedDownPutsItsDeckDownUnlessTheSeasonKeepsIt) {
    const auto hit_points = [](int group) {
        List<int> points;
        for (const auto& card : PlayerDuel2Data::Instance().EnterData()->enter_card_list) {
            if (card->deck_group_idx == group) points.Add(card->runtime_card_data->runtime_card_hp);
        }
        return points;
    };
    // Through the relay, so that the page and its rounds are made anew.
    const auto reopen = [] {
        const Ref<PageBase> before = GameMain::Instance().CurrentPage();
        GameMain::Instance().LoadPage("PAGE_PageRelay", {std::string("PAGE_Duel2")});
        PumpUntil([&] {
            return GameMain::Instance().CurrentPage() != before &&
                   GameMain::Instance().CurrentPageName() == "PAGE_Duel2";
        });
        Settle();
    };
    ASSERT_TRUE(Open());
    PopupManager::Instance().CloseAll();
    Settle();
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "kept standing" : "put down");
        const int group = keeps ? 1 : 2;
        C2G_Duel2BattleStart start;
        start.round_idx = 1;
        start.deck_group_idx = static_cast<uint8_t>(group);
        ASSERT_TRUE(Ask<G2C_Duel2BattleStartAck>(start).battle_start_data);
        Ask<G2C_Duel2InfoGetAck>(C2G_Duel2InfoGet{});
        ASSERT_TRUE(PlayerDuel2Data::Instance().HasFlag(eDuel2Flag::ResumeExist));
        reopen();
        ASSERT_EQ(TopPopup(), "POPUP_Message");
        EXPECT_TRUE(PopupShows(GlobalData::GetLocalizeText("PAGE_Duel2_ResumeExistConfirm")));
        PlayerDuel2Data::Instance().Config()->flags =
            keeps ? eDuel2ConfigFlag::NoDeadWhenResumeCancel : eDuel2ConfigFlag{};
        const List<int> fought = hit_points(group);
        const List<int> other = hit_points(3 - group);
        ASSERT_FALSE(fought.IsEmpty());
        ASSERT_TRUE(fought.Exists([](int points) { return points != 0; })) << "a card of the group stands";
        const int asked = Count("C2G_Duel2BattleResume");
        Press("Cancel");
        Exchange();
        Settle();
        EXPECT_EQ(Count("C2G_Duel2BattleResume"), asked + 1);
        EXPECT_FALSE(PlayerDuel2Data::Instance().HasFlag(eDuel2Flag::ResumeExist));
        EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Duel2") << "no battle";
        EXPECT_EQ(hit_points(group), keeps ? fought : List<int>(std::vector<int>(fought.Count(), 0)));
        EXPECT_EQ(hit_points(3 - group), other);
    }
    PlayerDuel2Data::Instance().Config()->flags = {};
    const int asked = Count("C2G_Duel2BattleResume");
    reopen();
    EXPECT_EQ(TopPopup(), "") << "nothing is open";
    EXPECT_EQ(Count("C2G_Duel2BattleResume"), asked);
}

// A slot left open on the enter step opens again when the page comes back, and is forgotten once its selection closes.
TEST_F(Duel2Test, AnOpenSlotIsRemembered) {
    ResetOnServer();
    const Ref<PAGE_Duel2> page = Open();
    ASSERT_TRUE(page->m_StepEnter->IsShow());

    page->m_StepEnter->OnSlotClick(3, 2, 0);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_QuickSelection");
    EXPECT_TRUE(PAGE_Duel2::Duel2Memory().IsOpenCardDetail());

    GameMain::Instance().LoadPage("PAGE_PageRelay", {std::string("PAGE_Duel2")});
    PumpUntil([&] { return !page && GameMain::Instance().CurrentPageName() == "PAGE_Duel2"; });
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_QuickSelection") << "the selection opens again";
    EXPECT_EQ(PAGE_Duel2::Duel2Memory().EnterLastDeckIndex, 3);
    PressBack();
    EXPECT_FALSE(PAGE_Duel2::Duel2Memory().IsOpenCardDetail()) << "closing the selection forgets the slot";
}

// A page that opens on its rounds has made its enter step ready, hidden, at its start; the step's first showing then
// only fills it.
TEST_F(Duel2Test, TheEnterStepIsReadyHiddenBeforeItIsFirstShown) {
    const Ref<PAGE_Duel2> page = Open();
    ASSERT_TRUE(page->m_StepRound->IsShow());
    const Ref<UIPageDuel2StepEnter> enter = page->m_StepEnter;
    EXPECT_FALSE(enter->IsShow());
    ASSERT_TRUE(enter->Object().IsBuilt());
    EXPECT_THAT(enter->m_Description->Label()->Text(),
                HasSubstr(std::to_string(PlayerDuel2Data::Instance().MaxDeckCount())));

    page->GoToEnter();
    Settle();
    EXPECT_TRUE(enter->IsShow());
    EXPECT_FALSE(page->m_StepRound->IsShow());
    EXPECT_FALSE(enter->m_ScrollDeck->GetList().IsEmpty()) << "the rows of the deck groups";
}

// An entry made while the game connection is down waits for the login that follows, and until its reply the page
// stays at its enter step. Entered again it would be a challenge entered already, which the server refuses and drops
// the player for: it is entered once.
TEST_F(Duel2Test, AnEntryMadeTwiceWhileTheConnectionComesBackIsMadeOnce) {
    ResetOnServer();
    const Ref<PAGE_Duel2> page = Open();
    ASSERT_TRUE(page);
    page->GoToEnter();
    Settle();
    const Ref<UIPageDuel2StepEnter> enter = page->m_StepEnter;
    ASSERT_TRUE(enter->IsShow());
    DropGameConnection();
    TouchTwice([&] { enter->OnEnterClicked(); }, "Yes");
    FastLogIn();
    Settle();
    Exchange();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Count("C2G_Duel2Enter"), 1);
}

// A round's battle started while the game connection is down waits for the login that follows, and until its reply the
// page stays at its rounds. Started again it would begin the round a second time behind the battle the player sees:
// it starts once.
TEST_F(Duel2Test, ARoundStartedTwiceWhileTheConnectionComesBackStartsOnce) {
    const Ref<PAGE_Duel2> page = Open();
    ASSERT_TRUE(page->m_StepRound->IsShow());
    const auto round = PlayerDuel2Data::Instance().GetRoundContainer(1);
    ASSERT_TRUE(round);
    page->OpenPopupBattle(round);
    const Ref<UIPageDuel2PopupBattle> popup = page->m_PopupBattle;
    ASSERT_GT(popup->CurrentSelectDeckGroupIndex(), 0);
    DropGameConnection();
    TouchTwice([&] { popup->OnStartBattleClick(); }, "OK");
    FastLogIn();
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Battle"; });
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Count("C2G_Duel2BattleStart"), 1);
}

// The host's next message differs from the one before; a single message is typed once.
TEST_F(Duel2Test, TheHostChangesHisMessage) {
    ResetOnServer();
    const Ref<PAGE_Duel2> page = Open();
    const Ref<UIPageDuel2StepEnter> step = page->m_StepEnter;
    for (int i = 0; i < 6; ++i) {
        const int before = step->NPCNoticeIndex();
        step->StartNPCNotice(true);
        EXPECT_NE(step->NPCNoticeIndex(), before);
    }
    step->m_NPCNoticeTypeWriterEffect->Finish();
    EXPECT_FLOAT_EQ(step->NextNoticeTime(), 6) << "the next one waits for the repeat time";

    PlayerDuel2Data::Instance().Config()->message_info->message_list = ShareList<std::string>({"Only this."});
    step->End();
    step->Begin();
    step->m_NPCNoticeTypeWriterEffect->Finish();
    EXPECT_FLOAT_EQ(step->NextNoticeTime(), 0) << "a single message is not repeated";
}

}  // namespace
}  // namespace zqd
