/*
 * Takes a battle page through a paid continue: the deck falls, the offer pops up, and the answer
 * either revives the deck or loses the battle. Some tests go the whole way through WipeOut and a
 * button press, while others call the page's callbacks directly to reach a single step. The last
 * two cover a refused stage retry and the talk that switches automatic play on.
 */
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/common.h"
#include "net/packets/dungeon.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

// The prologue's battle with paid continues: the first costs 5 stamina, every later one 9.
class BattleContinueTest : public LoadedBattlePageTest {
protected:
    BattleContinueTest() {
        // An empty popup is enough, since the shortage test only opens and closes the store by
        // name.
        AddTemplate("POPUP_PurchaseSP", R"(<Popup class="PopupBase"/>)");
        battle_ = page_->GetBattle();
        auto prices = ShareList<Shared<CS_BattleContinueCostData>>();
        prices->Add(Price(1, 5));
        prices->Add(Price(2, 9));
        battle_->SetContinueInfo(prices, 3);
    }

    static Shared<CS_BattleContinueCostData> Price(int continue_count, int stamina) {
        const auto price = MakeShared<CS_BattleContinueCostData>();
        price->reward_type = eREWARD_TYPE::SP;
        price->reward_count = stamina;
        price->continue_count = continue_count;
        return price;
    }

    // Fells the player's deck and plays on until the offer or the end.
    void WipeOut() {
        page_->SetAutoBattle(false);
        // Emptied before the fall, so that no action queued earlier is played ahead of it.
        battle_->ClearActions();
        for (const Shared<Card>& card : battle_->GetPlayerDeck_1()->CardList()) card->SetHP(0, false);
        // The hit points were set directly, without an attack, so the battle has to be told to
        // look for a fallen side.
        battle_->CheckAllDead(false);
        // Stops at a popup or at the battle's end, whichever comes first. The 3000 steps keep a
        // battle that reaches neither from hanging the test, so callers must check which one they
        // got.
        for (int i = 0; i < 3000 && TopPopup().empty() && !page_->IsFinished(); ++i) Step();
        Settle();
    }

    Shared<Battle> battle_;
};

TEST_F(BattleContinueTest, AWipedOutDeckIsOfferedThePricedContinueAndADeclineLoses) {
    WipeOut();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Your party has fallen. Pay to revive it and fight on?"));
    EXPECT_TRUE(battle_->Time_PlayTotal_Pause);
    EXPECT_TRUE(page_->TimePause());
    EXPECT_FALSE(page_->BattleClickEnable());
    EXPECT_FALSE(page_->IsFinished());

    Press("No");
    // The answer only queues the defeat; the page has to be stepped until that action has been
    // played.
    for (int i = 0; i < 3000 && !page_->IsFinished(); ++i) Step();
    EXPECT_TRUE(page_->IsFinished());
    EXPECT_FALSE(page_->IsWin());
}

TEST_F(BattleContinueTest, TheGameServersConfirmationRevivesTheDeckAndCountsTheContinue) {
    WipeOut();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    page_->G2C_BattleContinueAckHandler(G2C_BattleContinueAck{});
    EXPECT_EQ(battle_->CurrentContinueCount, 1);
    EXPECT_FALSE(battle_->Time_PlayTotal_Pause);
    for (const Shared<Card>& card : battle_->GetPlayerDeck_1()->CardList()) EXPECT_FALSE(card->IsDead());
    // The second continue costs the later row's price.
    EXPECT_EQ(battle_->FindContinueData(battle_->CurrentContinueCount + 1)->reward_count, 9);
    // No row is numbered 3, so the lookup falls back on the row of continue 2.
    EXPECT_EQ(battle_->FindContinueData(3)->reward_count, 9);
}

TEST_F(BattleContinueTest, AShortageOpensTheStoreAndItsCloseTheOfferAgain) {
    // The callback can be called without felling the deck first; kNo is the answer that leads to
    // the store.
    page_->OnContinueEnoughCheckCallback(kNo, {});
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_PurchaseSP");
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_PurchaseSP");
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Your party has fallen. Pay to revive it and fight on?"));
}

TEST_F(BattleContinueTest, ADeclineQueuesTheDefeatOfThePlayersSide) {
    // With the queue empty, the last action below can only be the one that the decline adds.
    battle_->ClearActions();
    page_->OnContinuePopupCallback(kNo, {});
    ASSERT_TRUE(battle_->HasBattleAction());
    const Shared<BattleAction> finish = battle_->BattleActionList().Last();
    EXPECT_EQ(finish->action_type, eBattleActionType::BattleFinished);
    EXPECT_EQ(finish->owner_battle_index, battle_->GetPlayerDeck_1()->m_BattleIndex);
    EXPECT_EQ(finish->intValue, static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::AllDead));
}

using BattleRestartTest = LoadedBattlePageTest;

TEST_F(BattleRestartTest, ARefusedRetrySaysWhyAndReturnsToTheStageOnTheMap) {
    AddTemplate("PAGE_WorldDungeonMap", R"(<Page class="PageBase"/>)");
    Battle& battle = *page_->GetBattle();
    // The page has to pass these two numbers on to the player's dungeon data, since the battle's
    // set-up is already gone when the map opens.
    battle.DungeonIDN = 4;
    battle.DungeonStageIdx = 2;
    page_->OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult::StageLimitCount);
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("You have no plays left on this stage today."));
    EXPECT_FALSE(BattleData::Instance().GetBattle()) << "the set-up is cleared before the player leaves";
    Press("OK");
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_WorldDungeonMap");
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 4);
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX, 2);
}

TEST_F(BattleRestartTest, TheAutoBattleTalksEndSwitchesAutomaticPlayOnAndAnotherTalksEndNothing) {
    // Switched off first, so that only the message with 342 can account for automatic play being
    // on at the end.
    page_->SetAutoBattle(false);
    page_->Object().SendMessage("OnDialogueTalkFinished", 302);
    EXPECT_FALSE(page_->IsCurrentAutoBattle());
    page_->Object().SendMessage("OnDialogueTalkFinished", 342);
    EXPECT_TRUE(page_->IsCurrentAutoBattle());
}

}  // namespace
}  // namespace zqd
