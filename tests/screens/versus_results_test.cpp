// The end panels of the battles against other players, opened through the result and defeat popups as the battle
// page opens them.

#include <gmock/gmock.h>

#include "battle/card.h"
#include "engine/scene/scene.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_duel_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/pvp/popup_arena_league_update.h"
#include "screens/pvp/popup_season_finish.h"
#include "screens/results/popup_battle_defeat.h"
#include "screens/results/popup_battle_result.h"
#include "screens/results/ui_battle_defeat_arena.h"
#include "screens/results/ui_battle_defeat_arena_lab.h"
#include "screens/results/ui_battle_result_arena.h"
#include "screens/results/ui_battle_result_duel.h"
#include "screens/results/ui_battle_result_duel2.h"
#include "screens/results/ui_battle_result_pvp.h"
#include "system/localize_text.h"
#include "tests/screens/result_popup_fixture.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {
namespace {

class VersusResultsTest : public ResultPopupTest {
protected:
    // The two overloads let the expectations read a plain label and a localized text in the same
    // way, both as a std::string.
    static std::string Text(const Ref<UILabel>& label) { return std::string(label->Text()); }
    static std::string Text(const Ref<LocalizeText>& text) { return text->GetText(); }
};

// Builds a new request at each call, so a caller may change it freely: the height test replaces
// the rewards and the name tests the rival. The rating goes from 1975 to 2012, which the panel
// shows as +37.
Shared<Popup_ArenaResultProperty> ArenaWin(bool league_up) {
    const auto request = MakeShared<Popup_ArenaResultProperty>();
    request->m_ArenaEnemyNickname = "Brannoc";
    request->m_Tier = eARENA_LEAGUE_TIER::Gold;
    request->m_Division = 2;
    request->m_NewRanking = 1296;
    request->m_OldRatingPoint = 1975;
    request->m_NewRatingPoint = 2012;
    request->m_IsLeagueUp = league_up;
    // Two rewards, so that a test can see that only the first one is shown.
    request->m_RewardList = Rewards({Reward(eREWARD_TYPE::Gold, 0, 800), Reward(eREWARD_TYPE::BP, 0, 30)});
    return request;
}

TEST_F(VersusResultsTest, AnArenaWinCountsTheRatingUpAndOpensTheButtonsAndTheBackKeyOnlyAtTheEnd) {
    const Ref<UI_BattleResult_Arena> panel = Open<UI_BattleResult_Arena>(ArenaWin(false));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->m_gradeIcon->SpriteName(), "icon_tier_gold");
    EXPECT_EQ(Text(panel->m_gradeText), "Gold II League");
    EXPECT_EQ(Text(panel->m_ScoreUp), "+37");
    // Only the first reward of the list is shown.
    EXPECT_EQ(Text(panel->m_RewardCount), "800");

    // Pressed while the rating still counts up: the popup has to stay, and no page may be opened.
    PressBack();
    EXPECT_EQ(TopPopup(), "POPUP_BattleResult");
    EXPECT_EQ(LastPage(), "unchanged");
    // Long enough for the count to reach its end; the same key now closes the popup and leads to
    // the arena page.
    StepFor(2);
    EXPECT_EQ(Text(panel->m_Score), "2,012");
    EXPECT_FLOAT_EQ(panel->m_BottomWidget->Alpha(), 1);
    ASSERT_TRUE(panel->BackKeyPossible());
    PressBack();
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_Arena");
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(VersusResultsTest, AMoveUpALeagueKeepsTheButtonsHiddenUntilTheLeaguePopupCloses) {
    const Ref<UI_BattleResult_Arena> panel = Open<UI_BattleResult_Arena>(ArenaWin(true));
    ASSERT_TRUE(panel);
    // Nobody presses anything here: the league popup opens by itself once the count is over.
    StepFor(2);
    ASSERT_EQ(TopPopup(), "POPUP_ArenaLeagueUpdate");
    EXPECT_TRUE(PopupShows("Promoted to Gold II"));
    const auto league = As<POPUP_ArenaLeagueUpdate>(PopupManager::Instance().CurrentPopup());
    EXPECT_EQ(league->m_gradeIcon->SpriteName(), "icon_tier_gold");
    // The panel lies beneath the league popup, still without buttons and deaf to the back key.
    // Both come back only after OK and the second that follows.
    EXPECT_FLOAT_EQ(panel->m_BottomWidget->Alpha(), 0);
    EXPECT_FALSE(panel->BackKeyPossible());
    Press("OK");
    StepFor(1);
    EXPECT_EQ(TopPopup(), "POPUP_BattleResult");
    EXPECT_TRUE(panel->BackKeyPossible());
    // The lobby button goes to the main page, whereas the back key of the test above goes to the
    // arena.
    panel->OnMainLobbyClick();
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_Main");
}

TEST_F(VersusResultsTest, AnArenaDefeatWithAFallOpensTheLeaguePopupRightAfterItsFade) {
    const auto request = MakeShared<Popup_ArenaDefeatProperty>();
    request->m_Tier = eARENA_LEAGUE_TIER::Bronze;
    request->m_Division = 1;
    request->m_OldRatingPoint = 1000;
    // 976 - 1000 gives the -24 expected below.
    request->m_NewRatingPoint = 976;
    request->m_IsLeagueDown = true;
    const Ref<UI_BattleDefeat_Arena> panel = Open<UI_BattleDefeat_Arena>(request);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Text(panel->m_downScoreNum), "-24");
    // No reward: the line is hidden.
    EXPECT_FLOAT_EQ(panel->m_RewardParent->Alpha(), 0);
    // One second is enough here, against two for a win: the league popup follows the fade
    // directly.
    StepFor(1);
    ASSERT_EQ(TopPopup(), "POPUP_ArenaLeagueUpdate");
    EXPECT_TRUE(PopupShows("Relegated to Bronze I"));
    EXPECT_FLOAT_EQ(panel->m_ButtonWidget->Alpha(), 0);
    Press("OK");
    StepFor(1);
    PressBack();
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_Arena");
}

// Without a reward the panels of the arena and the duels close up over the reward's line rather than keep its room
// empty between the rival's name and the buttons.
TEST_F(VersusResultsTest, APanelWithoutARewardKeepsNoRoomForIt) {
    // Opens one end panel, measures its height and closes it again. Give either a win or a defeat
    // and pass null for the other; the reward list of the one given is overwritten, so each call
    // needs a request of its own.
    const auto height = [](const Shared<PopupBattleResultProperty>& won, const Shared<PopupBattleDefeatProperty>& lost,
                           bool rewarded) {
        if (won) won->m_RewardList = rewarded ? Rewards({Reward(eREWARD_TYPE::BP, 0, 30)}) : Rewards({});
        if (lost) lost->m_RewardList = rewarded ? Rewards({Reward(eREWARD_TYPE::BP, 0, 30)}) : Rewards({});
        // Both branches are converted to the base type because the conditional operator needs one
        // common type.
        PopupManager::Instance().OpenPopup(won ? Shared<PopupProperty>(won) : Shared<PopupProperty>(lost));
        Settle();
        StepFor(3);
        const auto end = As<BattleEndPopup>(PopupManager::Instance().CurrentPopup());
        // A panel that did not open counts as height 0, which the check on the rewarded height
        // below catches.
        if (!end || !end->CurrentUI()) return 0.0f;
        // Pending layout is carried out now, so that the bounds are those of the closed-up panel
        // and not of an earlier arrangement.
        LayoutBox::Flush();
        const float shown = RelativeWidgetBounds(end->CurrentUI()->Object()).size.y;
        // Closed before the next measurement, so that CurrentPopup() then finds the new panel and
        // not this one.
        end->Close();
        StepFor(1);
        return shown;
    };
    // The four builders are functions rather than finished requests, because each panel is
    // measured twice and a measurement changes the request it is given.
    const auto arena_won = [] { return ArenaWin(false); };
    const auto arena_lost = [] {
        const auto request = MakeShared<Popup_ArenaDefeatProperty>();
        request->m_Tier = eARENA_LEAGUE_TIER::Gold;
        request->m_Division = 2;
        request->m_OldRatingPoint = 1000;
        request->m_NewRatingPoint = 990;
        return request;
    };
    const auto duel_won = [] {
        const auto request = MakeShared<Popup_DuelResultProperty>();
        request->m_OldRank = 300;
        request->m_NewRank = 280;
        return request;
    };
    const auto duel_lost = [] {
        const auto request = MakeShared<Popup_DuelDefeatProperty>();
        request->m_OldRank = 300;
        request->m_DuelUserName = "Tessa";
        return request;
    };
    struct Case {
        const char* panel;
        float with, without;
    };
    // The heights are taken while this list is built, from left to right, so all eight popups have
    // come and gone before the first check runs.
    for (const Case& c :
         {Case{"arena win", height(arena_won(), nullptr, true), height(arena_won(), nullptr, false)},
          Case{"arena defeat", height(nullptr, arena_lost(), true), height(nullptr, arena_lost(), false)},
          Case{"duel win", height(duel_won(), nullptr, true), height(duel_won(), nullptr, false)},
          Case{"duel defeat", height(nullptr, duel_lost(), true), height(nullptr, duel_lost(), false)}}) {
        ASSERT_GT(c.with, 0) << c.panel;
        // At least 72 and not exactly 72, since spacing around the line may vanish with it.
        EXPECT_GE(c.with - c.without, 72) << c.panel << ": the reward's line is 72 high";
    }
}

TEST_F(VersusResultsTest, TheLabDefeatLightsOneMarkForEachLossAndNoMore) {
    // No loss, fewer losses than marks, and more than the three marks there are: 7 must light all
    // three and go no further.
    for (const int losses : {0, 2, 7}) {
        const auto request = MakeShared<Popup_ArenaLabDefeatProperty>();
        request->m_DefeatCount = losses;
        request->m_EnemyNickname = "Maelis";
        const Ref<UI_BattleDefeat_ArenaLab> panel = Open<UI_BattleDefeat_ArenaLab>(request);
        ASSERT_TRUE(panel);
        List<int> states;
        // Index 0 is an unlit mark and index 1 a lit one.
        for (const auto& icon : panel->m_DefeatIcons) states.Add(icon->ActiveIndex());
        const List<int> expected = losses == 0   ? List<int>{0, 0, 0}
                                   : losses == 2 ? List<int>{1, 1, 0}
                                                 : List<int>{1, 1, 1};
        EXPECT_EQ(states, expected) << losses;
        StepFor(2);
        panel->OnOKClick();
        Settle();
        EXPECT_EQ(LastPage(), "PAGE_ArenaLab");
    }
}

TEST_F(VersusResultsTest, ADuelWinNeverShowsAWorseRankAndNamesTheTopGroupByPlace) {
    PlayerDuelData& duels = PlayerDuelData::Instance();
    // Set before a panel opens, because the line about the rank depends on both: 1000 duellists in
    // total, the first 100 of them named by place.
    duels.SetLastSetTotalRanker(1000);
    duels.SetLastSetInRankerValue(100);
    struct Case {
        int64_t old_rank, new_rank;
        std::string shown, gained, rank;
    };
    // In the first case the rank falls from 300 to 320, so the panel keeps 300 and counts 0
    // places. The plain share would be 30% for 300 or 32% for 320, so the 22% expected is not
    // simply the rank divided by the total. In the second case 300 - 80 gives 220 places, and 80
    // lies within the first 100, so the place itself is named.
    for (const Case& c : {Case{300, 320, "300", "0 places up", "Top 22% of duellists"},
                          Case{300, 80, "80", "220 places up", "Ranked 80 among the best"}}) {
        const auto request = MakeShared<Popup_DuelResultProperty>();
        request->m_OldRank = c.old_rank;
        request->m_NewRank = c.new_rank;
        const Ref<UI_BattleResult_Duel> panel = Open<UI_BattleResult_Duel>(request);
        ASSERT_TRUE(panel);
        StepFor(2);
        EXPECT_EQ(Text(panel->m_RankNum), c.shown);
        EXPECT_EQ(Text(panel->m_RankGet), c.gained);
        EXPECT_EQ(Text(panel->m_RankText), c.rank);
        panel->OnOkClick();
        Settle();
        EXPECT_EQ(LastPage(), "PAGE_Duel");
    }
}

TEST_F(VersusResultsTest, ARoundRewardOfACardWaitsForItsPopupOnlyWhenTheServerSaidHowItWasApplied) {
    for (const bool applied : {false, true}) {
        const auto request = MakeShared<Popup_Duel2ResultProperty>();
        request->m_Round = 2;
        request->m_RewardList = Rewards({Reward(eREWARD_TYPE::CardIDN, 3, 1), Reward(eREWARD_TYPE::Gold, 0, 100)});
        // The only difference between the two rounds. Without this data the card is just listed
        // among the rewards; with it the card gets a popup of its own.
        if (applied) request->m_RewardApplyData = MakeShared<CS_RewardApplyData>();
        const Ref<UI_BattleResult_Duel2> panel = Open<UI_BattleResult_Duel2>(request);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->RewardItems().Count(), 2);
        StepFor(2);
        EXPECT_EQ(TopPopup(), applied ? "POPUP_CardMake" : "POPUP_BattleResult");
        // While the card's popup is open the panel counts as presenting, and this ends only when
        // that popup is closed.
        EXPECT_EQ(panel->IsPresenting(), applied);
        if (applied) {
            // The card's words stand alone: the panel's own title and buttons lie in the same places beneath.
            float through = 1;
            // Multiplies what each sheet lets through. Two sheets of alpha 0.6 leave 0.4 * 0.4 =
            // 0.16 and pass, while a single one leaves 0.4 and fails.
            for (const Ref<UISprite>& shade :
                 PopupManager::Instance().CurrentPopup()->GetComponentsInChildren<UISprite>()) {
                // Only sprites named "white" count as sheets; other pictures in the popup do not
                // cover the whole panel.
                if (shade->SpriteName() == "white") through *= 1 - shade->FinalAlpha();
            }
            EXPECT_LT(through, 0.2f) << "the share of the panel that shows through";
            Press("OK");
            StepFor(1);
            EXPECT_FALSE(panel->IsPresenting());
        }
        panel->OnOkClicked();
        Settle();
        EXPECT_EQ(LastPage(), "PAGE_Duel2");
    }
}

TEST_F(VersusResultsTest, ASingleRoundRewardUsesTheTemplateItself) {
    const auto request = MakeShared<Popup_Duel2ResultProperty>();
    request->m_RewardList = Rewards({Reward(eREWARD_TYPE::Gold, 0, 100)});
    const Ref<UI_BattleResult_Duel2> panel = Open<UI_BattleResult_Duel2>(request);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->RewardItems().Count(), 1);
    // Compares the objects themselves: a lone reward is shown in the template and not in a copy of
    // it.
    EXPECT_EQ(panel->RewardItems()[0], panel->m_RewardTemplate);
}

// The record between the two players counts in words that fit the number: one win, one loss.
TEST_F(VersusResultsTest, TheFriendlyRecordSaysOneWinAndOneLoss) {
    // 0 takes the plural and 1 the singular, on either side independently; the three rows cover
    // both words in both forms.
    const struct {
        int wins;
        int losses;
        const char* text;
    } cases[] = {{0, 1, "Between you: 0 wins, 1 loss"},
                 {1, 0, "Between you: 1 win, 0 losses"},
                 {1, 1, "Between you: 1 win, 1 loss"}};
    for (const auto& each : cases) {
        const auto request = MakeShared<Popup_PvPResultProperty>();
        request->m_WinNickName = "Wayfarer";
        request->m_DefeatNickname = "Elowen";
        request->m_WinCount = each.wins;
        request->m_DefeatCount = each.losses;
        const Ref<UI_BattleResult_PvP> panel = Open<UI_BattleResult_PvP>(request);
        ASSERT_TRUE(panel);
        EXPECT_EQ(Text(panel->m_RecordText), each.text);
        // Closes the panel, so that the next round does not open its own on top of it.
        Press("OK");
        Settle();
    }
}

TEST_F(VersusResultsTest, AFriendlyDrawShowsBothSidesAsWinnersAndTheBackKeyIsIgnored) {
    const auto request = MakeShared<Popup_PvPResultProperty>();
    request->m_WinNickName = "Wayfarer";
    request->m_DefeatNickname = "Elowen";
    request->m_WinCount = 6;
    request->m_DefeatCount = 4;
    // The flag decides, not the record: 6 wins against 4 losses would otherwise leave one side as
    // the loser.
    request->m_IsDraw = true;
    const Ref<UI_BattleResult_PvP> panel = Open<UI_BattleResult_PvP>(request);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Text(panel->m_DefeatText), "Victory");
    // Index 1 is the winner's look, expected here on the leaves of the side that usually loses.
    for (const auto& leaf : panel->m_DefeatLeaf) EXPECT_EQ(leaf->ActiveIndex(), 1);
    EXPECT_EQ(Text(panel->m_RecordText), "Between you: 6 wins, 4 losses");
    StepFor(2);
    // The wait is the same as for the arena win, but there the key closes the popup by now; here
    // only OK does.
    PressBack();
    EXPECT_EQ(TopPopup(), "POPUP_BattleResult");
    Press("OK");
    EXPECT_EQ(TopPopup(), "");
    // Unlike the arena and duel panels, this one opens no page when it closes.
    EXPECT_EQ(LastPage(), "unchanged");
}

TEST_F(VersusResultsTest,
       AnArenaSeasonsEndTellsAnUnfixedNextSeasonAndACountingRankingAndOffersRewardsOnlyWithAnAction) {
    G2C_ArenaInfoGetAck info;
    // No start of the next season is filled in, which is what turns that line into a dash.
    info.season_finish_info = MakeShared<CS_ArenaSeasonFinishInfo>();
    info.season_finish_info->tier = eARENA_LEAGUE_TIER::Gold;
    info.season_finish_info->division = 2;
    info.season_finish_info->ranking = 40;
    info.season_finish_info->is_ranking_calculating = true;
    // The popup is not handed this data when it opens, so it has to be in the player's state
    // beforehand.
    PlayerArenaData::Instance().UpdateArenaInfo(info);
    for (const bool with_rewards : {false, true}) {
        int asked = 0;
        // The action writes to a counter that lives for one round only, so the popup is closed
        // with OK before the round ends. An empty Action stands for a season without rewards to
        // collect and leaves the button inactive.
        POPUP_SeasonFinish::Open(POPUP_SeasonFinish::eSeasonType::Arena,
                                 with_rewards ? Unowned([&asked] { ++asked; }) : Action{}, {});
        Settle();
        const auto popup = As<POPUP_SeasonFinish>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->m_Arena.m_Icon->ActiveName(), "icon_tier_gold");
        EXPECT_EQ(popup->m_Arena.m_LeagueText->GetText(), "Gold II");
        EXPECT_EQ(popup->m_Arena.m_NextSeasonText->GetText(), "Next season starts: -");
        EXPECT_THAT(popup->m_Arena.m_InfoText->GetText(), testing::HasSubstr("still being counted"));
        EXPECT_EQ(popup->m_BtnShowReward->Object().ActiveSelf(), with_rewards);
        if (with_rewards) Press("Rewards");
        EXPECT_EQ(asked, with_rewards ? 1 : 0);
        Press("OK");
    }
}

TEST_F(VersusResultsTest, ATowerSeasonWithoutARankShowsDashesForRankAndShare) {
    // No tower result has been stored, so neither a rank nor a share can be given.
    POPUP_SeasonFinish::Open(POPUP_SeasonFinish::eSeasonType::Soultower, {}, {});
    Settle();
    const auto popup = As<POPUP_SeasonFinish>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_Soultower.m_RankText->GetText(), "Final rank -, top -");
    // One popup serves both kinds of season, and the part for the other kind has to stay
    // invisible.
    EXPECT_FLOAT_EQ(popup->m_Arena.m_Root->Alpha(), 0);
}

// The request is held by its base type, so that requests of ten different types fit into one list.
struct VersusPanel {
    const char* panel;
    Shared<PopupProperty> request;
    int labels;  // the labels that name the rival
};

// Every panel that names the rival, each with the name given.
List<VersusPanel> VersusPanels(const std::string& name) {
    const auto duel_win = MakeShared<Popup_DuelResultProperty>();
    duel_win->m_DuelUserNickname = name;
    const auto duel_loss = MakeShared<Popup_DuelDefeatProperty>();
    duel_loss->m_DuelUserName = name;
    const auto round_win = MakeShared<Popup_Duel2ResultProperty>();
    round_win->m_EnemyNickName = name;
    const auto round_loss = MakeShared<Popup_Duel2DefeatProperty>();
    round_loss->m_EnemyNickName = name;
    const auto arena_win = ArenaWin(false);
    arena_win->m_ArenaEnemyNickname = name;
    const auto arena_loss = MakeShared<Popup_ArenaDefeatProperty>();
    arena_loss->m_EnemyNickname = name;
    const auto lab_win = MakeShared<Popup_ArenaLabResultProperty>();
    lab_win->m_EnemyNickname = name;
    const auto lab_loss = MakeShared<Popup_ArenaLabDefeatProperty>();
    lab_loss->m_EnemyNickname = name;
    // A friendly request names both players by outcome, so the rival is the defeated one when the
    // player wins and the winner when the player loses.
    const auto friendly_win = MakeShared<Popup_PvPResultProperty>();
    friendly_win->m_WinNickName = "Wayfarer";
    friendly_win->m_DefeatNickname = name;
    const auto friendly_loss = MakeShared<Popup_PvPDefeatProperty>();
    friendly_loss->m_WinNickName = name;
    friendly_loss->m_DefeatNickname = "Wayfarer";
    // The last number is exact: the friendly panels show the rival in two labels, the others in
    // one.
    return {{"duel won", duel_win, 1},         {"duel lost", duel_loss, 1},
            {"round won", round_win, 1},       {"round lost", round_loss, 1},
            {"arena won", arena_win, 1},       {"arena lost", arena_loss, 1},
            {"lab won", lab_win, 1},           {"lab lost", lab_loss, 1},
            {"friendly won", friendly_win, 2}, {"friendly lost", friendly_loss, 2}};
}

// The rival's name stands in each panel as it was typed: its colour tags are shown, not read.
TEST_F(VersusResultsTest, EveryPanelShowsTheRivalsNameAsTyped) {
    const std::string name = "[FF0000]Red[-]";
    for (const VersusPanel& each : VersusPanels(name)) {
        PopupManager::Instance().OpenPopup(each.request);
        Settle();
        // A label that read the tags instead of showing them would not be counted, and the number
        // would fall short.
        EXPECT_EQ(LabelsShowingAsTyped(name), each.labels) << each.panel;
        // Everything is closed before the next panel opens, so that its count does not include
        // labels of this one.
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

// However long the rival's name, its lines stay on the panel and show its start.
TEST_F(VersusResultsTest, AnOverlongRivalsNameStaysOnThePanel) {
    // 8 + 492 makes 500 letters without a space, so there is no word boundary at which a line
    // could break.
    const std::string name = "Ashenvow" + std::string(492, 'w');
    for (const VersusPanel& each : VersusPanels(name)) {
        PopupManager::Instance().OpenPopup(each.request);
        Settle();
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        const Bounds screen = AbsoluteWidgetBounds(UIRoot::First()->Object());
        int holding = 0;
        // Searches the whole scene, so a label counts wherever it hangs.
        for (const Ref<UILabel>& label : Scene::FindComponents<UILabel>()) {
            // The label's text must still hold the whole name; any shortening happens only in what
            // is printed. Labels that do not hold it are skipped.
            if (label->Text().find(name) == std::string::npos) continue;
            ++holding;
            const Bounds shown = AbsoluteWidgetBounds(label->Object());
            EXPECT_LE(label->LineCount(), 2) << each.panel;
            EXPECT_GE(shown.Min().x, screen.Min().x) << each.panel;
            EXPECT_LE(shown.Max().x, screen.Max().x) << each.panel;
            // Staying on the screen is not enough: a name squeezed to almost nothing would pass
            // the checks above, so a printed width of more than 100 is asked for.
            EXPECT_GT(label->PrintedSize().x, 100) << each.panel;
        }
        // Without this count a panel that shows the name nowhere would pass, because none of the
        // checks in the loop would have run.
        EXPECT_EQ(holding, each.labels) << each.panel;
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

}  // namespace
}  // namespace zqd
