#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "net/packets/battle_action.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

class CardActivationTest : public LoadedBattlePageTest {
protected:
    CardActivationTest() { page_->SetIsCurrentAutoBattle(false); }

    // Steps until one of the player's cards waits for a command; fails if an enemy card ever does.
    Ref<UIBattle_Card> WaitForOwnCard() {
        for (int i = 0; i < 3000 && !page_->ActiveCard(); ++i) Step();
        const Ref<UIBattle_Card> card = page_->ActiveCard();
        if (card) EXPECT_FALSE(card->IsEnemy());
        return card;
    }
};

TEST_F(CardActivationTest, AFullOwnCardOpensItsCommandsWithTheAttackAimedAndHoldsTheModel) {
    const Ref<UIBattle_Card> card = WaitForOwnCard();
    ASSERT_TRUE(card);
    StepFor(1);
    EXPECT_EQ(page_->ActiveCard(), card);
    EXPECT_TRUE(page_->CommandContainer()->IsOpen());
    ASSERT_TRUE(page_->SelectedCommand());
    EXPECT_EQ(page_->SelectedCommand()->CommandType(), eCOMMAND_TYPE::Attack);
    EXPECT_TRUE(page_->TimePause());
    EXPECT_TRUE(page_->CommandSelectEnable());
    EXPECT_TRUE(page_->BattleClickEnable());

    // The model stands still while the player thinks.
    const Shared<Card> enemy = page_->GetEnemyDeck()->GetCard(0)->GetCard();
    const float gauge = enemy->GetActiveTimePercent();
    StepFor(3);
    EXPECT_EQ(enemy->GetActiveTimePercent(), gauge);
    EXPECT_EQ(page_->ActiveCard(), card);
}

TEST_F(CardActivationTest, HoldingTheWaitingCardBackClosesItsCommandsAndLetsTheModelRun) {
    const Ref<UIBattle_Card> card = WaitForOwnCard();
    ASSERT_TRUE(card);
    StepFor(1);
    page_->EnqueueActionProcess(page_->Process_AcitveCardDeactive());
    // Until the routine has ended; the model may then bring another card forward at once.
    for (int i = 0; i < 600 && page_->HasActionProcess(); ++i) Step();
    EXPECT_NE(page_->ActiveCard(), card);
    EXPECT_TRUE(card->GetCard()->m_ManualActivated);
    EXPECT_TRUE(card->GetCard()->IsActivated());
    if (!page_->ActiveCard()) {
        EXPECT_FALSE(page_->CommandContainer()->IsOpen());
        EXPECT_FALSE(page_->TimePause());
        EXPECT_TRUE(page_->CardSelectEnable());
    }
    // A held-back card is not brought forward again by the model.
    for (int i = 0; i < 600; ++i) {
        Step();
        ASSERT_NE(page_->ActiveCard(), card);
    }
}

TEST_F(CardActivationTest, SwitchingAutomaticPlayOnWhileTheCardComesForwardFiresForIt) {
    // While the routine moves the camera to the card, board input is off and the switch itself starts nothing.
    const Shared<Battle>& battle = page_->GetBattle();
    for (int i = 0; i < 3000; ++i) {
        Step();
        if (battle->CurrentBattleAction == eBattleActionType::CardActivated && !page_->BattleClickEnable()) break;
    }
    ASSERT_EQ(battle->CurrentBattleAction, eBattleActionType::CardActivated);
    page_->SetAutoBattle(true);
    ASSERT_TRUE(page_->IsCurrentAutoBattle());
    for (int i = 0; i < 600 && !page_->BattleClickEnable(); ++i) {
        Step();
        ASSERT_FALSE(page_->ActiveCard() && page_->CommandContainer()->IsOpen() && page_->BattleClickEnable());
    }
    EXPECT_FALSE(page_->ActiveCard());
}

// An activation whose card is not on the board ends at once and lets the model run on, rather than holding it for
// a fire that never comes.
TEST_F(CardActivationTest, AnActivationOfACardNotOnTheBoardLetsTheModelRunOn) {
    HoldBattle();
    page_->SetTimePause(true);
    const Routine routine = page_->Process_CardActivated(0, 99, nullptr);
    for (int i = 0; i < 10 && routine.Step(); ++i) {
    }
    EXPECT_TRUE(routine.IsDone());
    EXPECT_FALSE(page_->TimePause());
    EXPECT_TRUE(page_->BattleClickEnable());
}

}  // namespace
}  // namespace zqd
