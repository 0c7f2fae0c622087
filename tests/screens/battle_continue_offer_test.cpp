#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_action.h"
#include "net/packets/dungeon.h"
#include "screens/battle/battle_continue_offer.h"
#include "tests/screens/battle_parts_fixture.h"

namespace zqd {
namespace {

class NoContinueHost : public Trackable, public BattleContinueOffer::Host {
public:
    void CheckFinishedActionProcess(const std::string&, bool) override {}
};

// The continue offer's answers, taken by the continue offer alone.
class BattleContinueOfferTest : public BattlePartsTest {
protected:
    BattleContinueOfferTest() { Attach(); }

    void Attach() {
        flow().AttachFinishPlayback(actions(), cards(), parts_->effects, hud(), finish_host_);
        flow().AttachContinueOffer(actions(), cards(), parts_->effects, hud(), continue_host_);
    }

    BattleContinueOffer& Offer() { return flow().ContinueOffer(); }

    void WipeOutOwnDeck() {
        for (const Shared<Card>& card : battle_->GetPlayerDeck_1()->CardList()) card->SetHP(0, false);
        battle_->CheckAllDead(false);
        battle_->ClearActions();
    }

    NoFinishHost finish_host_;
    NoContinueHost continue_host_;
};

// A declined continue queues the player's defeat in a battle that the client plays; a battle server ends its battle
// by itself once its wait runs out, so nothing is queued there.
TEST_F(BattleContinueOfferTest, ADeclineQueuesTheDefeatOnlyWhereNoBattleServerEndsTheBattle) {
    WipeOutOwnDeck();
    battle_->Time_PlayTotal = 12.5f;
    Offer().OnContinuePopupCallback(kNo, {});
    ASSERT_EQ(battle_->BattleActionList().Count(), 1);
    const BattleAction& finish = *battle_->BattleActionList()[0];
    EXPECT_EQ(finish.action_type, eBattleActionType::BattleFinished);
    EXPECT_EQ(finish.owner_battle_index, battle_->GetPlayerDeck_1()->m_BattleIndex) << "the own deck fell";
    EXPECT_EQ(finish.intValue, static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::AllDead));
    EXPECT_FLOAT_EQ(finish.floatValue, 12.5f);

    BuildPvPBattle();
    Attach();
    WipeOutOwnDeck();
    Offer().OnContinuePopupCallback(kNo, {});
    EXPECT_FALSE(battle_->HasBattleAction());
}

// The game server's confirmation revives the fallen deck and restarts the play-time clock; with a battle server the
// server revives it.
TEST_F(BattleContinueOfferTest, AConfirmedContinueRevivesTheDeckOnlyWhereTheClientPlaysTheBattle) {
    WipeOutOwnDeck();
    battle_->Time_PlayTotal_Pause = true;
    Offer().G2C_BattleContinueAckHandler({});
    EXPECT_FALSE(battle_->Time_PlayTotal_Pause);
    EXPECT_EQ(battle_->CurrentContinueCount, 1);
    for (const Shared<Card>& card : battle_->GetPlayerDeck_1()->CardList()) EXPECT_FALSE(card->IsDead());

    BuildPvPBattle();
    Attach();
    WipeOutOwnDeck();
    battle_->Time_PlayTotal_Pause = true;
    Offer().G2C_BattleContinueAckHandler({});
    EXPECT_TRUE(battle_->Time_PlayTotal_Pause);
    EXPECT_EQ(battle_->CurrentContinueCount, 0);
}

}  // namespace
}  // namespace zqd
