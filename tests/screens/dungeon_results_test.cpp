// The end panels of the event dungeons, both towers and the guild's crack boss, opened through the result and defeat
// popups as the battle page opens them.

#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "screens/results/battle_end_popup.h"
#include "screens/results/ui_battle_defeat_event_dungeon.h"
#include "screens/results/ui_battle_defeat_soul_tower2.h"
#include "screens/results/ui_battle_result_event_dungeon.h"
#include "screens/results/ui_battle_result_event_dungeon_sweep.h"
#include "screens/results/ui_battle_result_guild_crack_boss.h"
#include "screens/results/ui_battle_result_soul_tower.h"
#include "screens/results/ui_battle_result_soul_tower2.h"
#include "system/localize_text.h"
#include "tests/screens/result_popup_fixture.h"
#include "ui/requests/battle.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using enum eREWARD_TYPE;

// Counts the star sprites with an alpha above zero, so a star that is still fading in counts from
// the first frame in which it can be seen. This reads what is drawn, whereas the panel's
// ShownStars() can already give the final number while the sprites are still hidden.
int VisibleStars(const UI_BattleResult_SoulTower2& panel) {
    int shown = 0;
    for (const auto& star : panel.m_StarSprite) shown += star->Alpha() > 0 ? 1 : 0;
    return shown;
}

// Adds a recorder for the second tower's star animation to the popup fixture. The order in which
// stars appear can be checked only by sampling between frames, since the end state looks the same
// for a battle and a sweep.
class DungeonResultsTest : public ResultPopupTest {
protected:
    // The numbers of stars shown over two seconds, each once, in the order in which they came.
    static List<int> StarSteps(const UI_BattleResult_SoulTower2& panel) {
        // The list starts with the count at the moment of the call, so steps.Last() is valid in
        // the loop and a panel that opens without stars yields a leading 0.
        List<int> steps{VisibleStars(panel)};
        for (int frame = 0; frame < 120; ++frame) {
            StepFor(1.0f / 60);
            // The comparison is with the last entry alone. Stars that appear in one frame give a
            // single jump, such as 0 to 2, and a count that fell back would add a further entry
            // and fail the expected list.
            if (VisibleStars(panel) != steps.Last()) steps.Add(VisibleStars(panel));
        }
        return steps;
    }
};

// A row as "type count", with a star for a battle-event reward.
List<std::string> Rows(const List<Ref<UIPWDR_RewardResult>>& items) {
    List<std::string> rows;
    for (const auto& item : items) {
        // The row's own reward data is read, not its labels, so the tests check which reward a row
        // holds and in which order, independent of how the amount is formatted.
        const auto& reward = item->RewardData();
        rows.Add(ToText(reward->reward_type) + " " + ToText(reward->reward_count) +
                 (item->m_BattleEventIcon->Alpha() > 0 ? "*" : ""));
    }
    return rows;
}

TEST_F(DungeonResultsTest, AnEventRewardRowPutsTheFirstGoldFirstAndMarksTheBattleEventsRewardsAtTheEnd) {
    const auto request = MakeShared<Popup_EventDungeonResultProperty>();
    // Gold stands second here and appears twice, so that both the move to the front and the fate
    // of the later gold show in the rows.
    request->m_RewardList =
        Rewards({Reward(Gem, 0, 5), Reward(Gold, 0, 100), Reward(Gold, 0, 50), Reward(CardPieceIDN, 7, 3)});
    request->m_BattleEventRewardList = Rewards({Reward(Gold, 0, 20)});
    const Ref<UI_BattleResult_EventDungeon> panel = Open<UI_BattleResult_EventDungeon>(request);
    ASSERT_TRUE(panel);
    // ElementsAre wants exactly these rows. Gold 100 passes Gem 5, the second gold of 50 has no
    // row of its own, and the battle event's gold is neither merged with the first nor moved
    // forward.
    EXPECT_THAT(Rows(panel->RewardItems()), ElementsAre("Gold 100", "Gem 5", "CardPieceIDN 3", "Gold 20*"));
    // Without experience data the gain is hidden.
    EXPECT_FLOAT_EQ(panel->m_PlusExp->Alpha(), 0);
}

TEST_F(DungeonResultsTest, TheEventSweepPanelNeedsASweepRequest) {
    const auto swept = MakeShared<Popup_EventDungeonSweepResultProperty>();
    swept->m_RewardList = Rewards({Reward(Gold, 0, 100)});
    EXPECT_TRUE(Open<UI_BattleResult_EventDungeonSweep>(swept));
    // The first panel must be gone before the second request opens, or CurrentPopup() below could
    // still be the sweep's popup.
    PopupManager::Instance().CloseAll(true);
    Settle();
    // A fought stage's request marked as a sweep is of the wrong class for the sweep panel.
    const auto marked = MakeShared<Popup_EventDungeonResultProperty>();
    marked->m_IsSweep = true;
    marked->m_RewardList = Rewards({Reward(Gold, 0, 100)});
    PopupManager::Instance().OpenPopup(marked);
    Settle();
    // The popup itself is fetched because no panel is expected: the popup exists, but its
    // CurrentUI() is null.
    const auto popup = As<BattleEndPopup>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->CurrentUI());
}

TEST_F(DungeonResultsTest, AnEmptyEventRewardListHidesTheRowAndTheBattleEventsRewardsWithIt) {
    const auto request = MakeShared<Popup_EventDungeonResultProperty>();
    // m_RewardList is left unset on purpose. The battle event's gold alone must not bring up a
    // row.
    request->m_BattleEventRewardList = Rewards({Reward(Gold, 0, 20)});
    const Ref<UI_BattleResult_EventDungeon> panel = Open<UI_BattleResult_EventDungeon>(request);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->RewardItems().IsEmpty());
}

TEST_F(DungeonResultsTest, TheEventResultTakesTheBackKeyOnlyOnceItsButtonsShow) {
    const auto request = MakeShared<Popup_EventDungeonResultProperty>();
    request->m_RewardList = Rewards({Reward(Gold, 0, 100)});
    const Ref<UI_BattleResult_EventDungeon> panel = Open<UI_BattleResult_EventDungeon>(request);
    ASSERT_TRUE(panel);
    // Pressed straight after opening, while the buttons are still hidden. The press must be
    // swallowed, so the page stays unchanged.
    PressBack();
    EXPECT_EQ(LastPage(), "unchanged");
    StepFor(3);
    // Asserted before the second press, so that a panel whose buttons are late fails here and not
    // as a wrong page further down.
    ASSERT_TRUE(panel->BackKeyPossible());
    PressBack();
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_EventDungeon");
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(DungeonResultsTest, ARetryAfterABattleWithASupporterGoesBackToTheSupportPage) {
    // The retry chooses its page by this shared battle state and not by the request, which is left
    // at its defaults. It is set before the panel opens.
    BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::Friend;
    const Ref<UI_BattleResult_EventDungeon> panel =
        Open<UI_BattleResult_EventDungeon>(MakeShared<Popup_EventDungeonResultProperty>());
    ASSERT_TRUE(panel);
    panel->OnRetryClick();
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_Support");
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(DungeonResultsTest, EachEventDefeatShowsTheNextTipAndTheCounterWrapsAround) {
    // The sample table has three pictures.
    PlayerData::Instance().SetLastDefeatImage(3);
    const Ref<UI_BattleDefeat_EventDungeon> panel =
        Open<UI_BattleDefeat_EventDungeon>(MakeShared<Popup_EventDungeonDefeatProperty>());
    ASSERT_TRUE(panel);
    StepFor(1);
    EXPECT_EQ(panel->m_TipTitle->Text(), "Mind the dungeon's rules");
    // The pictures are numbered from 1, so the step after 3 gives 1, neither 4 nor 0. The new
    // number is stored in the player data, where the next defeat continues from it.
    EXPECT_EQ(PlayerData::Instance().LastDefeatImage(), 1);
    panel->OnMainLobbyClick();
    Settle();
    EXPECT_EQ(LastPage(), "PAGE_Main");
}

TEST_F(DungeonResultsTest, TheFirstTowerShowsItsClearTimeInMinutesAndSeconds) {
    const auto request = MakeShared<Popup_SoulTowerProperty>();
    request->m_ClearFloor = 30;
    // 75.25 seconds are one full minute and 15.25 left over. The fraction is exact in a float, so
    // the two decimals in the text do not depend on rounding.
    request->m_TimeSeconds = 75.25f;
    const Ref<UI_BattleResult_SoulTower> panel = Open<UI_BattleResult_SoulTower>(request);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->m_Floor->Text(), "Floor 30");
    EXPECT_EQ(panel->m_Time->Text(), "( 1m 15.25s )");
    StepFor(2);
    panel->OnMainLobbyClick();
    Settle();
    // Here the recorded page name is empty, which differs from "unchanged", the value expected
    // where no page change was asked for.
    EXPECT_EQ(LastPage(), "");
}

// The tower's buff tips fill from the first slot: gold's, then the sweep tickets' count and drop.
TEST_F(DungeonResultsTest, TheFirstTowersBuffTipsFillFromTheFirstSlotByTheRewardsThatCame) {
    const auto buff = [](eGameBuffType type, float value) {
        const auto held = MakeShared<CS_GameBuffData>();
        held->from_type = eGameBuffFromType::Event;
        held->buff_type = type;
        held->buff_value = value;
        return held;
    };
    // The three buffs stay in force for both cases below, so the reward list alone decides which
    // tips appear.
    PlayerGameBuffData::Instance().UpdateBuff(ShareList<Shared<CS_GameBuffData>>(
        {buff(eGameBuffType::SoulTowerGoldUp, 10), buff(eGameBuffType::SoulTowerSweepTicketCountUp, 20),
         buff(eGameBuffType::SoulTowerSweepTicketDrop, 30)}));
    struct Case {
        bool gold;
        List<std::string> tips;
    };
    // Without gold among the rewards, its +10% tip is dropped and the others move up: +20% goes to
    // the first slot, +30% to the second, and the third is left hidden.
    for (const Case& c : {Case{true, {"+10%", "+20%", "+30%"}}, Case{false, {"+20%", "+30%", ""}}}) {
        const auto request = MakeShared<Popup_SoulTowerProperty>();
        request->m_ClearFloor = 12;
        request->m_RewardList =
            c.gold ? Rewards({Reward(Gold, 0, 500), Reward(SweepTicket, 0, 2)}) : Rewards({Reward(SweepTicket, 0, 2)});
        const Ref<UI_BattleResult_SoulTower> panel = Open<UI_BattleResult_SoulTower>(request);
        ASSERT_TRUE(panel);
        StepFor(3);
        List<std::string> shown;
        // A hidden tip is recorded as an empty string, so text left in an inactive label cannot
        // pass for a shown tip.
        for (const Ref<UIGameBuffTip>& tip : panel->m_GameBuffTips)
            shown.Add(tip->Object().ActiveSelf() ? tip->m_Label->Text() : "");
        EXPECT_EQ(shown, c.tips) << (c.gold ? "with gold" : "without gold");
        // Closes this panel so that the next case opens a fresh one and does not read tips from
        // the previous round.
        panel->OnOkClick();
        Settle();
    }
}

// Builds the result of floor 7 with one gold reward. Note the order of the two flags: the sweep
// comes before the first clear here, while the request's constructor takes the first clear and the
// sweep is set as a field.
Shared<Popup_SoulTower2Property> Floor(int stars, bool sweep, bool first_clear) {
    const auto floor = MakeShared<CS_SoulTower2_FloorData>();
    floor->floor = 7;
    floor->clear_star = static_cast<uint8_t>(stars);
    const auto request = MakeShared<Popup_SoulTower2Property>(first_clear, floor);
    request->m_IsSweep = sweep;
    request->m_RewardList = Rewards({Reward(Gold, 0, 300)});
    return request;
}

TEST_F(DungeonResultsTest, TheSecondTowersStarsComeOneByOneAfterABattleAndAtOnceAfterASweep) {
    const Ref<UI_BattleResult_SoulTower2> fought = Open<UI_BattleResult_SoulTower2>(Floor(2, false, false));
    ASSERT_TRUE(fought);
    // Every intermediate count must be seen. Two stars lighting up in the same frame would give 0,
    // 2 and fail.
    EXPECT_THAT(StarSteps(*fought), ElementsAre(0, 1, 2));
    EXPECT_EQ(fought->m_RepeatRewardText->GetText(),
              "You have cleared this floor before: these are its repeat rewards.");
    fought->OnOKClicked();
    Settle();

    const Ref<UI_BattleResult_SoulTower2> swept = Open<UI_BattleResult_SoulTower2>(Floor(2, true, true));
    ASSERT_TRUE(swept);
    // The missing 1 is the point: both stars appear within one frame, though still after the
    // opening, hence the leading 0.
    EXPECT_THAT(StarSteps(*swept), ElementsAre(0, 2));
}

TEST_F(DungeonResultsTest, MoreStarsThanTheLayoutHoldsShowEveryStarOfTheLayout) {
    // Nine stars against a layout of three sprites: the count must be capped at 3 before it is
    // used to reach into the star sprites.
    const Ref<UI_BattleResult_SoulTower2> panel = Open<UI_BattleResult_SoulTower2>(Floor(9, true, false));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ShownStars(), 3);
    StepFor(2);
    EXPECT_EQ(VisibleStars(*panel), 3);
    ASSERT_TRUE(panel->BackKeyPossible());
}

TEST_F(DungeonResultsTest, ALostSecondTowerFloorShowsTheFloorsHint) {
    const Ref<UI_BattleDefeat_SoulTower2> panel =
        Open<UI_BattleDefeat_SoulTower2>(MakeShared<Popup_SoulTower2DefeatProperty>(10));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->m_HelpMessage->Text(), "The keeper is well warded. Bring your strongest attackers.");
    // The defeat panel also ignores the back key at first. The same press is accepted one second
    // later and closes the popup without changing the page.
    PressBack();
    EXPECT_EQ(TopPopup(), "POPUP_BattleDefeat");
    StepFor(1);
    PressBack();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(LastPage(), "unchanged");
}

// Neither popup is left standing empty: without a panel for the mode it closes once it has opened.
TEST_F(DungeonResultsTest, AnEndPopupWithoutAPanelForItsModeClosesAndTheOpenerGoesOn) {
    // Both callbacks raise this one counter, so the final 2 stands for one report from each popup.
    // Without the report, the opener would wait on a popup that is already gone.
    int closed = 0;
    const auto won = MakeShared<PopupBattleResultProperty>(eBattleMode::Simulation);
    won->m_Callback = Unowned([&closed](int) { ++closed; });
    const auto lost = MakeShared<PopupBattleDefeatProperty>(eBattleMode::SoulTower);
    lost->m_Callback = Unowned([&closed](int) { ++closed; });
    for (const Shared<PopupProperty>& request : List<Shared<PopupProperty>>{won, lost}) {
        PopupManager::Instance().OpenPopup(request);
        Settle();
        // The popup may open before it closes itself, so time has to pass before the top popup is
        // checked.
        StepFor(2);
        EXPECT_EQ(TopPopup(), "") << request->m_PopupName;
    }
    EXPECT_EQ(closed, 2);
}

TEST_F(DungeonResultsTest, ACrackBossWithoutConfigurationLeavesItsNameEmptyAndStillShowsTheDamage) {
    const auto request = MakeShared<Popup_GuildCrackBossProperty>();
    // No crack boss is configured under 99. The lookup must cope with finding nothing, leaving
    // both texts blank, while the damage comes from the request and is still written with
    // thousands separators.
    request->m_RaidIdn = 99;
    request->m_Damage = 123456;
    const Ref<UI_BattleResult_GuildCrackBoss> panel = Open<UI_BattleResult_GuildCrackBoss>(request);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->m_TextLeft->Text(), "");
    EXPECT_EQ(panel->m_TextRight->Text(), "");
    EXPECT_EQ(panel->m_DamageMeter->Text(), "Damage dealt: 123,456");
}

}  // namespace
}  // namespace zqd
