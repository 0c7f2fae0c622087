#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network_content.h"
#include "net/content_server.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

// The battle server's batches and the connection's loss, on the prologue's loaded page.
class BattleServerTest : public LoadedBattlePageTest {
protected:
    BattleServerTest() { HoldBattle(); }

    Shared<BattleAction> Action(eBattleActionType type) {
        const Shared<BattleAction> action = page_->GetBattle()->POP_BattleAction();
        action->action_type = type;
        return action;
    }

    // A batch of the given actions that sets card 0 of the enemy deck to the hit points.
    CS2C_BattleActionNotify Batch(List<Shared<BattleAction>> actions, int hp) {
        CS2C_BattleActionNotify batch;
        batch.action_list = ShareList(std::move(actions));
        const auto state = MakeShared<CS_CardStateSync>();
        state->battle_deck_idx = Narrow<uint8_t>(page_->GetEnemyDeck()->GetCardDeck()->m_BattleIndex);
        state->card_idx = 0;
        state->hp = hp;
        state->hp_max = 5000;
        batch.card_state_sync_list = ShareList<Shared<CS_CardStateSync>>({state});
        return batch;
    }

    int EnemyHP() const { return CardView(1, 0)->GetCard()->m_HP(); }
};

TEST_F(BattleServerTest, ACommandWindowHoldsTheBatchesBehindItInTheirOrder) {
    page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::S_CardActivated)}, 700));
    EXPECT_TRUE(page_->tmpSBBattleActionNotifyWaiting);
    EXPECT_EQ(EnemyHP(), 700) << "the batch that opens the window is applied";

    page_->CS2C_BattleActionNotifyHandler(Batch({}, 600));
    page_->CS2C_BattleActionNotifyHandler(Batch({}, 500));
    ASSERT_EQ(page_->tmpSBBattleActionNotifyWaitingQueue.Count(), 2);
    EXPECT_EQ(EnemyHP(), 700) << "held batches change nothing yet";
    EXPECT_EQ(page_->tmpSBBattleActionNotifyWaitingQueue[0]->card_state_sync_list->operator[](0)->hp, 600);
}

TEST_F(BattleServerTest, ANextWaveKeepsItsStatesAndMissingCardsAreSkipped) {
    const int before = EnemyHP();
    page_->CS2C_BattleActionNotifyHandler(Batch({Action(eBattleActionType::NextBattle)}, 100));
    EXPECT_EQ(EnemyHP(), before);
    ASSERT_TRUE(page_->tmpSBCardStateSyncForNextBattle);
    EXPECT_EQ(page_->tmpSBCardStateSyncForNextBattle->Count(), 1);

    CS2C_BattleActionNotify stray = Batch({}, 100);
    stray.card_state_sync_list->operator[](0)->card_idx = 40;
    stray.card_state_sync_list->operator[](0)->battle_deck_idx = 9;
    page_->CS2C_BattleActionNotifyHandler(stray);
    EXPECT_EQ(EnemyHP(), before);
}

TEST_F(BattleServerTest, TheTimeSyncTicksAndTakesThePlayTimeEvenWhenPaused) {
    CS2C_BattleTimeSyncNotify sync;
    sync.sync_delta_time = 0.1f;
    sync.sync_playing_time_real = 42.5f;
    sync.time_pause = true;
    page_->CS2C_BattleTimeSyncNotifyHandler(sync);
    EXPECT_TRUE(page_->TimePause());
    EXPECT_FLOAT_EQ(page_->GetBattle()->Time_PlayTotal, 42.5f);
}

TEST_F(BattleServerTest, CrackBossNoticesAreIgnoredInOtherModes) {
    CS2C_RaidGuildCrackBossBattleActionNotify notify;
    const auto item = MakeShared<_P_RaidGuildCrackBossBattleActionData>();
    item->action_type = eBattleActionType::SeasonFinished;
    notify.action_list = ShareList<Shared<_P_RaidGuildCrackBossBattleActionData>>({item});
    const int queued = page_->GetBattle()->BattleActionList().Count();
    page_->CS2C_RaidGuildCrackBossBattleActionNotifyHandler(notify);
    EXPECT_EQ(page_->GetBattle()->BattleActionList().Count(), queued);
}

TEST_F(BattleServerTest, ADroppedContentConnectionReactsByItsCode) {
    const Shared<ContentServer> arena = NetworkContent::Instance().GetServer(eContentServerFlags::Arena);
    ASSERT_TRUE(arena);
    struct Case {
        int code;
        bool result;
        bool popup;
    };
    for (const Case& c : {Case{0, true, false}, Case{14, true, false}, Case{-7, false, false}, Case{7, false, true},
                          Case{108, true, true}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(page_->OnServerDisconnected(*arena, c.code, {}), c.result);
        Settle();
        const bool shown = bool(PopupManager::Instance().CurrentPopup());
        EXPECT_EQ(shown, c.popup);
        if (shown) PopupManager::Instance().CurrentPopup()->CloseDontCallback();
        Settle();
    }
    // The chat server's loss is none of the battle's business.
    const Shared<ContentServer> chat = NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
    EXPECT_TRUE(page_->OnServerDisconnected(*chat, 7, {}));
}

}  // namespace
}  // namespace zqd
