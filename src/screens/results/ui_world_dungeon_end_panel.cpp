/*
 * Decides whether a world-dungeon stage may start from an end panel, offers an item where a daily
 * limit stands in the way, and then starts the stage or closes the panel for the choice of a
 * supporter. CheckDungeonStart is the way in. It reaches CheckPlayConfirmed directly, through the
 * answers to ConfirmItem, or through the server's reply to a reset. Stage, difficulty and item
 * travel as arguments along the way, while the battle mode and the supporter type are read anew
 * from shared state at each step.
 */
#include "screens/results/ui_world_dungeon_end_panel.h"

#include "engine/scene/describe.h"
#include "net/packets/dungeon.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/shop/popup_purchase_sp.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/dungeon_info.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {

ZQD_DESCRIBE(UI_WorldDungeonEndPanel) {}

namespace {

// The flag sits in the BattleData singleton and outlives the panel, so clearing it here ends the
// repeat for whatever reads it next.
void StopLoop() {
    BattleData::Instance().mLoopBattle = false;
}

}  // namespace

// The checks run from stamina to daily count, and the first that fails ends the call with a popup
// or an alarm. Missing data doesn't block: without stage info the stamina check is skipped, and
// without a stage record both daily checks are.
void UI_WorldDungeonEndPanel::CheckDungeonStart(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    const Shared<DungeonStageInfo> stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
    PlayerData& player = PlayerData::Instance();
    // With a supporter the support page checks the stamina.
    if (BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE == eSUPPORTER_TYPE::None && stage) {
        // The cost already includes the discount of the stamina buff, so it must not be reduced
        // again.
        const int cost = stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount);
        if (!player.IsEnoughPoint(ePOINT_TYPE::SP, cost, ePointMixDisableContents::WorldDungeonEnter)) {
            StopLoop();
            POPUP_PurchaseSP::OpenPopup();
            return;
        }
    }

    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const Shared<CS_WorldDungeonStageData> record = dungeons.GetStageData(dungeon_idn, stage_idx, difficulty);
    if (mBattleMode == eBattleMode::ZuriredirDungeon && record) {
        SharedRecords<CS_PriorityRequireItemData> play_items;
        SharedRecords<CS_PriorityRequireItemData> reset_items;
        const int max = dungeons.GetDungeonDifficultyDailyMax(ePORTAL_CONTENS::Zuriredir, dungeon_idn, difficulty,
                                                              play_items, reset_items);
        // The count holds plays already made, hence the >=: with a maximum of 3, a count of 2
        // still passes and a count of 3 stops here.
        if (record->daily_play_count >= max) {
            if (IsResultPanel()) StopLoop();
            // The list of play items takes precedence. If it exists but yields no item for this
            // play, the reset list isn't tried and the alarm below is shown.
            if (play_items) {
                // Looks up the item for the ordinal of the extra play, counted from 1: with a
                // maximum of 3, a count of 3 asks for extra play 1 and a count of 4 for extra play
                // 2.
                const Shared<CS_RewardData> item =
                    player.FindRequireItem(play_items, record->daily_play_count - max + 1);
                if (item) {
                    ConfirmItem("PAGE_WorldDungeonMap_StageNotEnoughRequireConfirm", item, false, dungeon_idn,
                                stage_idx, difficulty);
                    return;
                }
            } else if (reset_items) {
                // Resets are counted from 1 as well: with none made today, the lookup is for reset
                // 1.
                const Shared<CS_RewardData> item = player.FindRequireItem(reset_items, record->daily_reset_count + 1);
                if (item) {
                    ConfirmItem("PAGE_WorldDungeonMap_StageResetCountConfirm", item, true, dungeon_idn, stage_idx,
                                difficulty);
                    return;
                }
            }
            AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
            return;
        }
    }
    // In this mode Normal difficulty has no daily check, and the other difficulties get an alarm
    // without the offer of an item.
    if (mBattleMode == eBattleMode::WorldDungeon && difficulty != eDUNGEON_DIFFICULTY::Normal && record &&
        record->daily_play_count >=
            dungeons.GetDungeonDifficultyDailyMax(ePORTAL_CONTENS::WorldDungeon, dungeon_idn, difficulty)) {
        AlarmManager::Instance().Show("POPUP_BattleResult_NotEnoughPlayCount");
        return;
    }
    CheckPlayConfirmed(dungeon_idn, stage_idx, difficulty, nullptr);
}

// Two questions may follow each other: the player first agrees to the item, then CheckEnoughReward
// looks at what they own and reports back through the second callback. Only a yes to both goes on,
// and any other button leaves the panel as it was.
void UI_WorldDungeonEndPanel::ConfirmItem(const std::string& message, const Shared<CS_RewardData>& item, bool reset,
                                          int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    // The captures are copies because the answer comes after this function has returned; the
    // copied handle also keeps the reward alive until then.
    const auto answered = [this, item, reset, dungeon_idn, stage_idx, difficulty](int button) {
        if (button != kYes) return;
        const auto paid = [this, item, reset, dungeon_idn, stage_idx, difficulty](int paid_button) {
            if (paid_button != kYes) return;
            // A reset spends the item on the reset itself, so the play that follows it carries
            // none. Without a reset the item goes along with the start request.
            if (reset) return SendReset(dungeon_idn, stage_idx, difficulty, item);
            CheckPlayConfirmed(dungeon_idn, stage_idx, difficulty, item);
        };
        if (!PlayerData::Instance().CheckEnoughReward(item, Bind(this, paid),
                                                      ePointMixDisableContents::WorldDungeonEnter, false))
            AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
    };
    POPUP_Message::OpenNoYesPopup(true, message, POPUP_Message::Rewards(item), Bind(this, answered));
}

void UI_WorldDungeonEndPanel::SendReset(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                        const Shared<CS_RewardData>& item) {
    // Only the type of the item is sent, not its value or count.
    PlayerDungeonData::Instance().SendStagePlayCountReset(
        mBattleMode, dungeon_idn, stage_idx, difficulty, item->reward_type,
        Bind(this, &UI_WorldDungeonEndPanel::G2C_DungeonStagePlayCountResetAckHandler));
}

void UI_WorldDungeonEndPanel::G2C_DungeonStagePlayCountResetAckHandler(
    const G2C_DungeonStagePlayCountResetAck& packet) {
    if (IsResultPanel()) AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageResetCountSuccessAlarm");
    // The stage comes from the reply, not from the panel. The item is null because the reset has
    // used it, and passing it on would charge for the play too.
    CheckPlayConfirmed(packet.dungeon_idn, packet.stage_idx, packet.difficulty, nullptr);
}

// Last step before the start. It runs no limit checks of its own, so callers must have done them.
void UI_WorldDungeonEndPanel::CheckPlayConfirmed(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                                 const Shared<CS_RewardData>& item) {
    BattleData& data = BattleData::Instance();
    if (data.LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None) {
        PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
        // With a supporter nothing is sent from here. The whole choice, including the agreed item,
        // is stored for the support page, and this must be complete before InvokeClose. A null
        // item is stored as well, which clears one left from an earlier choice.
        dungeons.LAST_SELECTED_DUNGEON_IDN = dungeon_idn;
        dungeons.LAST_SELECTED_STAGE_IDX = stage_idx;
        dungeons.LAST_SELECTED_DIFFICULTY = difficulty;
        dungeons.LAST_SELECTED_REQ_ITEM = item;
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_Support";
        InvokeClose();
        return;
    }
    // The deck is the one last selected in the save data, and a play without an item is sent as
    // type None.
    data.WorldDungeonStageStart(
        mBattleMode, dungeon_idn, stage_idx, difficulty, SaveData::Instance().LastSelectedCardDeckIdx(), nullptr,
        item ? item->reward_type : eREWARD_TYPE::None, Bind(this, &UI_WorldDungeonEndPanel::OnDungeonStartCallback));
}

void UI_WorldDungeonEndPanel::OnDungeonStartCallback(eWorldDungeonStageStartAckResult result) {
    // Only success leaves the panel; a refusal shows its reason and keeps the panel open.
    if (result == eWorldDungeonStageStartAckResult::Success) return Leave("PAGE_WorldDungeonMap_Retry");
    AlarmManager::Instance().Show(BattleData::WorldDungeonStartRefusalKey(result));
}

}  // namespace zqd
