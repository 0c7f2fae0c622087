/*
 * Checks how a loaded battle page shows rewards and leaves a battle: gold and item counters, the
 * raid result and defeat popups, and the page entered afterwards. Tests build a network reply or
 * notice in memory, hand it straight to a page method, then advance routines or frames and read
 * the UI, the open popup or the page's fields. Player and battle data live in singletons, so tests
 * that depend on such a value set it before the call. Routines created by a test are stepped by
 * that test, while those queued on the page advance with the fixture's frames.
 */
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "net/packets/dungeon.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_raid_data.h"
#include "screens/battle/ui_battle_ui.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"

namespace zqd {
namespace {

class BattleRewardsTest : public LoadedBattlePageTest {
protected:
    // Both popups are registered as bare PopupBase templates, enough for a test to see which one
    // opened by its name or its property without a real layout.
    BattleRewardsTest() {
        AddTemplate("POPUP_BattleResult", R"(<Popup class="PopupBase"/>)");
        AddTemplate("POPUP_BattleDefeat", R"(<Popup class="PopupBase"/>)");
        HoldBattle();
    }

    // The player count of 3 and the timeout of 15 are fixed here because the raid step test
    // expects the same numbers in the popup's property.
    static Shared<CS2C_RaidBattleFinishedNotify> Notice(bool victory, bool step, float addiction) {
        const auto notice = MakeShared<CS2C_RaidBattleFinishedNotify>();
        notice->is_victory = victory;
        notice->is_step_reward = step;
        notice->player_count = 3;
        notice->reward_select_timeout = 15;
        notice->addiction_rate = addiction;
        return notice;
    }

    // Gives null when no popup is open, so callers assert the result before reading its fields.
    static Shared<Popup_RaidProperty> OpenRaidResult() {
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        return popup ? As<Popup_RaidProperty>(popup->GetProperty()) : nullptr;
    }
};

TEST_F(BattleRewardsTest, AStepDropReportsGoldOfEveryEntryAndSkipsCardsNoLongerOnTheBoard) {
    const auto reply = MakeShared<G2C_WorldDungeonStageStepAck>();
    // Each call appends one entry to the shared reply, so the order of the calls is the order of
    // the reward list.
    const auto drop = [&reply](int monster, int gold, int exp, int pieces) {
        const auto entry = MakeShared<CS_WorldDungeonStepReward>();
        entry->monster_idx = static_cast<int16_t>(monster);
        entry->gold_point = gold;
        entry->exp = exp;
        entry->card_piece = pieces;
        reply->reward_list.Add(entry);
    };
    drop(1, 120, 30, 0);
    drop(3, 80, 0, 2);
    drop(9, 50, 0, 0);  // no such card: its gold still counts
    // The starting gold is read rather than assumed, so the check is on the gain: 120 + 80 + 50 =
    // 250.
    const int before = page_->BattleUI()->GoldValue();
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    Routine display = page_->_Process_BattleReward(wait, reply);
    // Each pass advances the routine first and then a fixture frame. The limit of 1200 makes a
    // routine that never ends fail the check below instead of hanging the run.
    for (int i = 0; i < 1200 && display.Step(); ++i) Step();
    EXPECT_TRUE(display.IsDone());
    EXPECT_EQ(page_->BattleUI()->GoldValue(), before + 250);
}

TEST_F(BattleRewardsTest, AFloorsGoldCountsAndAHugeTicketTotalStillEndsTheCounterAtTheTruth) {
    const auto reply = MakeShared<G2C_SoulTowerNextFloorAck>();
    reply->reward_data = MakeShared<CS_SoulTowerFloorRewardData>();
    reply->reward_data->reward_gold_list = {100, 50, 25, 10};  // one more than the board holds
    reply->total_sweepticket_count = 500;
    // Nonzero starting totals tell adding from replacing: gold grows from 40 by 100 + 50 + 25 + 10
    // to 225, while the ticket total of 500 replaces the 3 and does not become 503.
    page_->BattleUI()->SetRewardTotals(40, 3);
    Routine display = page_->_Process_BattleReward(WaitEventDelegate::POP(), reply);
    for (int i = 0; i < 1200 && display.Step(); ++i) Step();
    ASSERT_TRUE(display.IsDone());
    EXPECT_EQ(page_->BattleUI()->GoldValue(), 40 + 185);
    EXPECT_EQ(page_->BattleUI()->RewardItemCountValue(), 500);
}

TEST_F(BattleRewardsTest, ARaidStepNoticeFromTheNetworkWaitsForItsActionAndOpensOnce) {
    // With true as the second argument a step notice is only stored in
    // mBattleStepRewardNotifyPacket; the later call with false opens the popup and empties that
    // field.
    page_->DoRaidBattleStepReward(Notice(false, true, 1.0f), true);
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_TRUE(page_->mBattleStepRewardNotifyPacket);

    const auto action = MakeShared<BattleAction>();
    action->action_type = eBattleActionType::BattleStepReward;
    // The page is unpaused before the action is queued, so the pause seen below arises while the
    // step reward routine runs.
    page_->DoPause(false);
    page_->EnqueueActionProcess(page_->Process_BattleStepReward(action));
    StepFor(0.2f);
    EXPECT_TRUE(page_->mBattleStepRewardWaiting);
    EXPECT_TRUE(page_->TimePause());
    // What the routine does each frame in a raid.
    page_->DoRaidBattleStepReward(page_->mBattleStepRewardNotifyPacket, false);
    StepFor(0.3f);
    const Shared<Popup_RaidProperty> request = OpenRaidResult();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->m_IsStepReward);
    EXPECT_EQ(request->m_PlayerCount, 3);
    EXPECT_EQ(request->m_SelectTimeout, 15);
    EXPECT_FALSE(request->m_RewardApplyData);
    EXPECT_FALSE(page_->mBattleStepRewardNotifyPacket);
    // The action is still in progress while the result is open, which is what holds the battle
    // until the popup closes.
    EXPECT_TRUE(page_->HasActionProcess());

    // Closing the result lets the battle go on; nothing opens a second time.
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_BattleResult");
    StepFor(0.5f);
    EXPECT_FALSE(page_->mBattleStepRewardWaiting);
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(BattleRewardsTest, AReducedRewardRateFlagsTheResultsRewardData) {
    // A rate of 0.5 is below the full 1.0, so the request carries reward data with the
    // HasAddictionProtect flag; the step notice at 1.0 above leaves that data null.
    page_->DoRaidBattleStepReward(Notice(true, false, 0.5f), false);
    Settle();
    const Shared<Popup_RaidProperty> request = OpenRaidResult();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->m_IsStepReward);
    ASSERT_TRUE(request->m_RewardApplyData);
    EXPECT_TRUE(HasAnyFlag(request->m_RewardApplyData->flags, eRewardApplyFlags::HasAddictionProtect));
    EXPECT_FLOAT_EQ(request->m_AddictionRate, 0.5f);
}

TEST_F(BattleRewardsTest, ARaidDefeatWithoutATableRowOpensTheDefeat) {
    page_->DoRaidBattleStepReward(Notice(false, false, 1.0f), false);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_BattleDefeat");
}

// An instance boss's defeat leads a member to the raid lobby without a popup, or back into the room once its leader
// has tried again; the next battle knows nothing of that retry.
TEST_F(BattleRewardsTest, AnInstanceBossDefeatLeadsToTheLobbyOrAfterTheLeadersRetryIntoTheRoom) {
    // Both passes share the page and the singletons, so room, last page and retry flag are set
    // anew each time; the first pass leaves PAGE_RaidLobby behind.
    for (const bool retry : {false, true}) {
        const auto room = MakeShared<P_RaidRoomEnterData>();
        room->raid_idn = 4;
        room->raid_stage = 1;
        room->raid_key = 7001;
        PlayerRaidData::Instance().SetRoomEnterData(room);
        BattleData& battle = BattleData::Instance();
        battle.LAST_PAGE_ENTER_BATTLE = "PAGE_RaidRoom";
        battle.RaidRetryChosen = retry;
        // Unlike a step notice, this defeat takes effect within the call even with true as the
        // second argument, so the results are read without settling. The retry flag is cleared in
        // the same call.
        page_->DoRaidBattleStepReward(Notice(false, false, 1.0f), true);
        EXPECT_EQ(TopPopup(), "") << retry;
        EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, retry ? "PAGE_RaidRoom" : "PAGE_RaidLobby");
        EXPECT_FALSE(battle.RaidRetryChosen);
    }
}

TEST_F(BattleRewardsTest, ACrackBossHitWithAnEmptyDropQueueShowsNothingAndCostsNoFrame) {
    // The queue belongs to a singleton and could hold entries from elsewhere, so it is emptied
    // first.
    BattleData::Instance().GuildCrackBossBattleHitDropQueue.Clear();
    Routine drop = page_->SubProcess_GuildCrackBossDropReward(CardView(1, 0));
    // A single step must finish the routine; had it waited for a frame, IsDone would still be
    // false here.
    drop.Step();
    EXPECT_TRUE(drop.IsDone());
}

}  // namespace
}  // namespace zqd
