#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "net/packets/battle_action.h"
#include "screens/battle/battle_wave_playback.h"
#include "tables/card_info.h"
#include "tests/screens/battle_parts_fixture.h"

namespace zqd {
namespace {

// What the wave playback would ask of the page, noted in order.
class FakeWaveHost : public NotingHost<BattleWavePlayback::Host> {
public:
    void UpdateNetworkState(int) override { asked.Add("UpdateNetworkState"); }
    void ApplyHeldCardStates() override { asked.Add("ApplyHeldCardStates"); }
    bool ApplyHeldCardActions() override {
        asked.Add("ApplyHeldCardActions");
        return false;
    }
    bool IsRejoinBoardPending() const override { return false; }
    void SetSyncDataTimeout(float) override { asked.Add("SetSyncDataTimeout"); }
    void Send2ServerAutoBattle(bool) override { asked.Add("Send2ServerAutoBattle"); }
    bool IsGuideEnable(int) const override { return false; }
    bool IsAutoBattleGuideEnable() const override { return false; }
    Routine PlayStepDrops(Shared<WaitEventDelegate>, Shared<VRL::Packet>) override {
        asked.Add("PlayStepDrops");
        co_return;
    }
    Ref<PAGE_Battle> ViewOwner() override { return nullptr; }
};

// The battle's steps, played by the wave playback alone on the prologue's battle.
class BattleWavePlaybackTest : public BattlePartsTest {
protected:
    BattleWavePlaybackTest() { flow().AttachWavePlayback(actions(), cards(), parts_->effects, hud(), wave_host_); }

    BattleWavePlayback& Wave() { return flow().WavePlayback(); }

    Shared<BattleAction> Action(eBattleActionType type, int deck = 0, int card = 0) {
        const Shared<BattleAction> action = battle_->POP_BattleAction();
        action->action_type = type;
        action->owner_battle_index = Narrow<uint8_t>(BattleIndexOf(deck));
        action->owner_card_index = Narrow<uint8_t>(card);
        return action;
    }

    FakeWaveHost wave_host_;
};

// Outside the dungeon and tower steps a cleared step reports nothing: the routine ends in the frame it starts.
TEST_F(BattleWavePlaybackTest, AClearedStepOutsideTheStepModesEndsAtOnceWithNothingSent) {
    const Shared<BattleAction> action = Action(eBattleActionType::BattleComplete);
    action->floatValue = 1;
    const Routine routine = Wave().Process_BattleComplete(action);
    EXPECT_FALSE(routine.Step()) << "no frame is spent";
    EXPECT_EQ(wave_host_.asked, List<std::string>{"Process_BattleComplete ended"});
    EXPECT_TRUE(actions().BattleClickEnable());
    EXPECT_FALSE(Wave().StepReply());
    EXPECT_EQ(action->action_type, eBattleActionType::None) << "the action went back to the model's pool";
}

// A forced death kills every card of the deck, leaves no command window open and releases the model only when the
// action asks for it.
TEST_F(BattleWavePlaybackTest, AForcedDeathKillsTheWholeDeckAndReleasesTheModelOnlyWhenAsked) {
    struct Case {
        int deck;
        bool release;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        wave_host_.asked.Clear();
        flow().SetTimePause(true);
        const Shared<BattleAction> action = Action(eBattleActionType::ForcedAllDead, c.deck);
        action->intValue = c.release ? 1 : 0;
        RunToEnd(Wave().Process_ForcedAllDead(action));

        for (const Ref<UIBattle_Card>& card : decks_[c.deck]->GetBattleCards())
            EXPECT_TRUE(card->GetCard()->IsDead()) << card->Object().Name();
        if (c.deck == 1) {
            for (const Ref<UIBattle_Card>& card : decks_[0]->GetBattleCards())
                EXPECT_FALSE(card->GetCard()->IsDead()) << "the other deck stands";
        }
        EXPECT_FALSE(Commands()->IsOpen());
        EXPECT_FALSE(actions().CommandSelectEnable());
        EXPECT_EQ(flow().TimePause(), !c.release);
        EXPECT_TRUE(actions().BattleClickEnable());
        EXPECT_EQ(wave_host_.asked, List<std::string>{"Process_ForcedAllDead ended"});
    }
}

// A resurrection revives the card at its place only when the card there is the one that the action names; any other
// ends as usual with nothing revived.
TEST_F(BattleWavePlaybackTest, ACardComesBackOnlyWhereTheNamedCardStands) {
    struct Case {
        const char* what;
        int place;
        bool right_card;
        bool revived;
    };
    const Case cases[] = {
        {"the named card", 0, true, true},
        {"another card at the place", 1, false, false},
        {"an empty place", 9, true, false},
    };
    for (const Ref<UIBattle_Card>& view : decks_[1]->GetBattleCards()) view->GetCard()->SetHP(0, false);
    for (const Case& c : cases) {
        wave_host_.asked.Clear();
        const Card& card = *CardView(1, c.place == 9 ? 2 : c.place)->GetCard();
        ASSERT_TRUE(card.IsDead());
        flow().SetTimePause(true);
        const Shared<BattleAction> action = Action(eBattleActionType::ResurrectionCard, 1, c.place);
        action->intValue = c.right_card ? card.m_CardInfo->IDN : card.m_CardInfo->IDN + 1;
        action->floatValue = 7;
        RunToEnd(Wave().Process_ResurrectionCard(action));

        EXPECT_EQ(card.IsDead(), !c.revived) << c.what;
        EXPECT_FALSE(flow().TimePause()) << c.what;
        EXPECT_TRUE(actions().BattleClickEnable()) << c.what;
        EXPECT_EQ(wave_host_.asked, List<std::string>{"Process_ResurrectionCard ended"}) << c.what;
    }
    EXPECT_TRUE(CardView(1, 2)->GetCard()->IsDead()) << "nothing revives the card of the empty place's neighbour";
}

}  // namespace
}  // namespace zqd
