#include <gtest/gtest.h>

#include "base/format.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/card_meter.h"
#include "net/packets/content_server.h"
#include "net/packets/soul_tower.h"
#include "screens/battle/battle_finish_playback.h"
#include "screens/battle/battle_result_replies.h"
#include "tests/screens/battle_parts_fixture.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

// Where the finish playback's end would lead: the mode's leave, noted.
class FakeLeaveHost : public Trackable, public BattleFinishPlayback::Host {
public:
    List<std::string> asked;

    void CheckFinishedActionProcess(const std::string&, bool) override {}
    bool CustomWin(const BattleFinishRules::Rule&, const BattleFinishRules::FinishOutcome&) const override {
        return false;
    }
    void HandOver(const BattleFinishRules::Rule&, const BattleFinishRules::FinishOutcome&) override {}
    void Leave(const BattleFinishRules::Rule& rule, const ValueList&) override {
        asked.Add("Leave " + EnumName(rule.mode));
    }
};

// A finished battle's result replies, opened by the result replies alone on the prologue's battle.
class BattleResultRepliesTest : public BattlePartsTest {
protected:
    BattleResultRepliesTest() {
        AddTemplate("POPUP_BattleDefeat", R"(<Popup class="PopupBase"/>)");
        LoadPlainPage();
        flow().AttachFinishPlayback(actions(), cards(), parts_->effects, hud(), leave_host_);
        flow().AttachResultReplies(cards());
    }

    BattleResultReplies& Replies() { return flow().ResultReplies(); }

    static Shared<CS_BattleDamageMeterCardData> Total(int card_idn, int card_idx, int step, int value) {
        const auto total = MakeShared<CS_BattleDamageMeterCardData>();
        total->card_idn = card_idn;
        total->card_idx = card_idx;
        total->deck_group_idx = Narrow<uint8_t>(step);
        const auto meter = MakeShared<CS_BattleDamageMeterData>();
        meter->total_value = value;
        total->max_meter_list = MakeShared<List<Shared<CS_BattleDamageMeterData>>>();
        total->max_meter_list->Add(meter);
        return total;
    }

    FakeLeaveHost leave_host_;
};

// A card's meters are the server's total that names the same card at the same place of the same wave; a total of
// another place or wave is not taken, and every card of the deck has its entry, in order.
TEST_F(BattleResultRepliesTest, ACardsMetersAreTheTotalOfTheSameCardAtItsPlaceAndWave) {
    const Shared<CardDeck>& deck = battle_->GetPlayerDeck_1();
    const int step = deck->Step;
    const int first = deck->GetCard(0)->m_CardData->card_idn;
    const int second = deck->GetCard(1)->m_CardData->card_idn;
    const int third = deck->GetCard(2)->m_CardData->card_idn;
    const List<Shared<CS_BattleDamageMeterCardData>> totals{
        Total(first, 0, step, 500), Total(second, 2, step, 700),  // the right card at another place
        Total(third, 2, step + 1, 900),                           // the right card and place in another wave
    };
    const SharedList<Shared<C_BattleDamageMeterCardData>> cards =
        Replies()._CreateBattleMaxDamageMeterCardList({deck}, totals);
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*cards)[i]->card_idx, i);
        EXPECT_EQ((*cards)[i]->card_base_data->card_idn, deck->GetCard(i)->m_CardData->card_idn);
    }
    ASSERT_TRUE((*cards)[0]->meter_list);
    EXPECT_EQ((*(*cards)[0]->meter_list)[0]->total_value, 500);
    EXPECT_FALSE((*cards)[1]->meter_list);
    EXPECT_FALSE((*cards)[2]->meter_list);
    EXPECT_FALSE(Replies().CreateBattleMaxDamageMeterDeck({}, MakeShared<List<Shared<CS_BattleDamageMeterCardData>>>()))
        << "no meters without a deck";
}

// A failed tower-2 floor opens its defeat, whose close ends the battle where its mode leaves for; a battle left by
// the pause menu ends at once, with no defeat to close.
TEST_F(BattleResultRepliesTest, AFailedFloorOpensItsDefeatUnlessThePlayerLeftByThePauseMenu) {
    Replies().G2C_SoulTower_2_BattleFailedAckHandler({});
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_BattleDefeat");
    EXPECT_TRUE(leave_host_.asked.IsEmpty());
    PopupManager::Instance().CurrentPopup()->CloseWith(0);
    Settle();
    EXPECT_EQ(leave_host_.asked, List<std::string>{"Leave Prolog"});

    leave_host_.asked.Clear();
    flow().SetPauseExitType(eBattlePauseMenuType::BattleExit);
    Replies().G2C_SoulTower_2_BattleFailedAckHandler({});
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(leave_host_.asked, List<std::string>{"Leave Prolog"});
}

}  // namespace
}  // namespace zqd
