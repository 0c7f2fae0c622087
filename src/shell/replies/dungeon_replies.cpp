// World dungeons, event dungeons and the soul towers.

#include "client/reply_table.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/dungeon.h"
#include "net/packets/equipment.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/mission.h"
#include "net/packets/soul_tower.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_equip_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_friend_data.h"
#include "player/player_game_item_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "system/halv_time.h"
#include "tables/dungeon_info.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Applies replies about world dungeons, event dungeons and the two soul towers to the player's
// stored state. A typical handler tests the result, then updates points and play counts, then
// experience and rewards, each in its own singleton store. Steps that several replies have in
// common sit in helpers, some of them templates because the packets share field names but no type.
// Records that may be missing, such as the support update, are tested for null and skipped.
// AddRows links the handlers to the reply table, and kRows hands AddRows over at static
// initialization.
void ApplySupportUpdate(const Shared<CS_DungeonSupportUpdateData>& update) {
    if (!update) return;
    PlayerDungeonData::Instance().m_LastGMSupportTime = update->last_gm_support_time;
    PlayerDungeonData::Instance().m_GMSupportTimeoutMin = update->gm_support_timeout_minutes;
    PlayerFriendData::Instance().UpdateFriendship(update->friendship_data);
}

// Accepts any reply with these five field names. The time is a separate parameter because the
// callers get it from different places: most pass the reply's stage_start_time, while the sweep
// that is applied later passes the current time.
template <class Reply>
void UpdatePlayCount(const Reply& packet, DateTime check_time) {
    PlayerDungeonData::Instance().UpdatePlayCount(packet.dungeon_idn, packet.stage_idx, packet.difficulty,
                                                  packet.daily_play_count, check_time, packet.daily_reset_count);
}

// Common part of the two sweep replies. The time and the experience are parameters because the
// replies differ in just these: one has exp_data and no start time in use, the other has
// apply_account_exp_data and stage_start_time. Everything else is read by field name from either
// packet.
template <class Reply>
void ApplySweep(const Reply& packet, DateTime check_time, const Shared<CS_ExpData>& exp_data) {
    PlayerData& player = PlayerData::Instance();
    player.SetDungeonSweepTicket(packet.update_sweep_ticket_count);
    PlayerDungeonData::Instance().UpdateBonusData(packet.dungeon_idn, packet.update_bonus_point);
    UpdatePlayCount(packet, check_time);
    // SP goes in together with its last charge time, which gold does not have. Passing the amount
    // alone would leave the stored charge time out of step with it.
    player.UpdatePoint(ePOINT_TYPE::SP, packet.update_sp, packet.sp_last_charge_time);
    player.UpdateExpData(exp_data, false, false);
    player.ApplyReward(packet.reward_apply_data);
}

// Records a newly completed world dungeon. It counts only when the dungeon is known, the finished
// stage is its last one and the battle was in WorldDungeon mode; in any other case nothing
// changes.
void CheckDungeonCompleted(const G2C_WorldDungeonStageFinishAck& packet) {
    const auto dungeon = DungeonInfoManager::Instance().GetInfoByIntKey(packet.dungeon_idn);
    if (!dungeon || packet.stage_idx != dungeon->GetLastStage() || packet.battle_mode != eBattleMode::WorldDungeon)
        return;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // The stored idn only ever rises. If 5 is stored, finishing the last stage of dungeon 7 stores
    // 7 and sets the new-open mark; replaying 5 or 3 afterwards ends here, so the mark is not
    // raised again.
    if (dungeons.WorldDungeonLastCompleteIDN() >= packet.dungeon_idn) return;
    dungeons.SetWorldDungeonLastCompleteIDN(packet.dungeon_idn);
    dungeons.SetWorldDungeonNewOpen(true);
}

void G2C_WorldDungeonStageInfoGetAckHandler(const G2C_WorldDungeonStageInfoGetAck& packet) {
    PlayerDungeonData::Instance().UpdateWorldDungeonStage(packet.dungeon_idn, packet.stage_data_list,
                                                          packet.bonus_point, packet.max_per_bonus);
    // The dungeon is taken off the list of those needing a refresh only after its stage data has
    // been stored.
    PlayerDungeonData::Instance().RemoveNeedRefrehDungeon(packet.dungeon_idn);
}

// Two results change state: a reached limit corrects the play count, and a success books the costs
// and the count. Other results fall through both branches untouched.
void G2C_WorldDungeonStageStartAckHandler(const G2C_WorldDungeonStageStartAck& packet) {
    if (packet.result == eWorldDungeonStageStartAckResult::StageLimitCount) {
        // The refusal shows that the local count may be behind, so the reply's count and time are
        // copied straight into the stage record. If that stage is not held locally there is
        // nothing to correct.
        const auto stage =
            PlayerDungeonData::Instance().GetStageData(packet.dungeon_idn, packet.stage_idx, packet.difficulty);
        if (!stage) return;
        stage->daily_play_count = packet.daily_play_count;
        stage->last_stage_start_check_time = packet.stage_start_time;
    } else if (packet.result == eWorldDungeonStageStartAckResult::Success) {
        const auto& start = packet.ack_data;
        // The record with points may be absent even on success. The play count is taken from the
        // packet itself, so it is updated outside this test.
        if (start) {
            PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, start->update_sp, start->sp_last_charge_time);
            PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, start->update_gold);
        }
        UpdatePlayCount(packet, packet.stage_start_time);
        // The start record is tested here because it is dereferenced; the support record inside it
        // may be null, which ApplySupportUpdate handles.
        if (start) ApplySupportUpdate(start->support_update_data);
    }
}

// Books a finished stage: result and play count first, then bonus, charge time, experience and
// rewards, and last the achievements completed by it.
void G2C_WorldDungeonStageFinishAckHandler(const G2C_WorldDungeonStageFinishAck& packet) {
    PlayerDungeonData::Instance().SetStageFinish(packet.dungeon_idn, packet.stage_idx, packet.difficulty,
                                                 packet.result_star, packet.daily_play_count, packet.daily_reset_count);
    PlayerDungeonData::Instance().UpdateBonusData(packet.dungeon_idn, packet.update_bonus_point);
    PlayerData& player = PlayerData::Instance();
    // Only the charge time is set on this line, as the reply's fields used here include no SP
    // amount. The time is therefore written directly to the point record instead of through
    // UpdatePoint.
    player.GetPointData(ePOINT_TYPE::SP)->m_LastChargeTime = packet.sp_last_charge_time;
    player.UpdateExpData(packet.exp_data, true, false);
    player.ApplyReward(packet.reward_apply_data);
    // The stage reward is a second record beside the general one, and both have to be applied.
    player.ApplyReward(packet.stage_reward_apply_data);
    CheckDungeonCompleted(packet);
    // Each completed achievement is stored and then its reward is applied. The icons are refreshed
    // inside the loop, so two achievements cause two refreshes and an empty list causes none.
    for (const auto& achievement : EntriesOf(packet.complete_achievement_list)) {
        PlayerAchieveData::Instance().UpdateAchievement(achievement->container);
        player.ApplyReward(achievement->reward_data);
        IconAlarmManager::Instance().AllUpdate();
    }
}

// This sweep uses the time at which the reply is handled, read from HalvTime, as the check time of
// the play count. The direct sweep below uses the start time sent in its reply.
void G2C_WorldDungeonSweepApplyAckHandler(const G2C_WorldDungeonSweepApplyAck& packet) {
    ApplySweep(packet, HalvTime::REAL_TIME(), packet.exp_data);
}

// Starts and settles a sweep in one reply. At the stage limit only the play count and its time are
// brought up to date; tickets, experience and rewards are touched only on success.
void G2C_WorldDungeonSweepDirectAckHandler(const G2C_WorldDungeonSweepDirectAck& packet) {
    if (packet.result == eWorldDungeonStageStartAckResult::StageLimitCount) {
        UpdatePlayCount(packet, packet.stage_start_time);
    } else if (packet.result == eWorldDungeonStageStartAckResult::Success) {
        ApplySweep(packet, packet.stage_start_time, packet.apply_account_exp_data);
    }
}

// Brings the card part of the experience, hence true as last argument. ApplySweep passes false
// there for the account's part.
void G2C_WorldDungeonSweepCardExpApplyAckHandler(const G2C_WorldDungeonSweepCardExpApplyAck& packet) {
    PlayerData::Instance().UpdateExpData(packet.card_exp_data, false, true);
}

void G2C_WorldDungeonStageClearCheckAckHandler(const G2C_WorldDungeonStageClearCheckAck& packet) {
    PlayerDungeonData::Instance().UpdateDungeonClearDataList(packet.dungeon_idn_list, packet.dungeon_clear_list);
}

// Writes the same two support fields as ApplySupportUpdate, but without friendship data. Whichever
// reply arrives last decides the stored time and timeout.
void G2C_DungeonSupportCardGetAckHandler(const G2C_DungeonSupportCardGetAck& packet) {
    PlayerFriendData::Instance().UpdateFriendSupportCardList(packet.updated_friend_card_list);
    PlayerDungeonData::Instance().m_LastGMSupportTime = packet.last_gm_support_time;
    PlayerDungeonData::Instance().m_GMSupportTimeoutMin = packet.gm_support_timeout_minutes;
}

// The rune count is the amount used up, not the amount left, while the equipment comes with its
// updated count. The two must not be treated alike.
void G2C_RuneCompositionAckHandler(const G2C_RuneCompositionAck& packet) {
    PlayerDungeonData::Instance().UpdateRuneByCompoistion(packet.dungeon_idn, packet.subtract_rune_count);
    // The equipment record is optional; without it the runes are still taken off.
    if (const auto& reward = packet.reward_equipment) {
        PlayerEquipData::Instance().UpdateEquipmentX(reward->equipment_idn, reward->update_count);
    }
}

void G2C_DungeonBonusAckHandler(const G2C_DungeonBonusAck& packet) {
    PlayerDungeonData::Instance().UpdateBonusData(packet.dungeon_idn, packet.update_bonus_point);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_DungeonPortalListGetAckHandler(const G2C_DungeonPortalListGetAck& packet) {
    PlayerDungeonData::Instance().UpdatePortal(packet.portal_list);
}

void G2C_DungeonStageInfoGetAckHandler(const G2C_DungeonStageInfoGetAck& packet) {
    // The mark is set for the whole Zuriredir content, even if the reply lists no dungeon, so an
    // empty answer also counts as fetched.
    if (packet.dungeon_contents == ePORTAL_CONTENS::Zuriredir)
        PlayerDungeonData::Instance().SetZuriredirStageCached(true);
    // Stores several dungeons through the same method as the single stage info reply. The last
    // argument is a fixed 0 here, where that reply passes its max_per_bonus.
    for (const auto& entry : EntriesOf(packet.dungeon_data_list)) {
        PlayerDungeonData::Instance().UpdateWorldDungeonStage(entry->dungeon_idn, entry->stage_data_list,
                                                              entry->bonus_point, 0);
    }
}

// A reset goes through the ordinary play count update, which carries both the daily count and the
// number of resets, so the two are stored together.
void G2C_DungeonStagePlayCountResetAckHandler(const G2C_DungeonStagePlayCountResetAck& packet) {
    UpdatePlayCount(packet, packet.stage_start_time);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_BattleContinueAckHandler(const G2C_BattleContinueAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_BattleEventRewardGetAckHandler(const G2C_BattleEventRewardGetAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

// Only the Raid list is kept here. For any other battle mode this handler leaves the stored state
// alone.
void G2C_BattleSupportMercenaryCardGetAckHandler(const G2C_BattleSupportMercenaryCardGetAck& packet) {
    if (packet.battle_mode == eBattleMode::Raid) {
        PlayerRaidData::Instance().UpdateRaidMercenary(packet.paid_mercenary_card_list);
    }
}

// Shared by a normal finish and by a sweep that is settled in its start reply. It takes a
// reference, so callers must have tested finish_data for null.
void ApplyEventDungeonFinish(const P_EventDungeonFinishData& finish) {
    PlayerEventDungeonData::Instance().UpdatePlayData(finish.play_data_dungeon_idn, finish.daily_play_count,
                                                      finish.time_play_count);
    PlayerData::Instance().UpdateExpData(finish.exp_data, true, false);
    PlayerData::Instance().ApplyReward(finish.reward_apply_data);
}

// Both calls receive the same is_reset flag, so the dungeon list and its play data are treated in
// the same way, either both with a reset or both without.
void G2C_EventDungeonListGetAckHandler(const G2C_EventDungeonListGetAck& packet) {
    PlayerEventDungeonData::Instance().UpdateList(packet.is_reset, packet.event_dungeon_list);
    PlayerEventDungeonData::Instance().UpdatePlayData(packet.is_reset, packet.play_data_list);
}

void G2C_EventDungeonDataGetAckHandler(const G2C_EventDungeonDataGetAck& packet) {
    PlayerEventDungeonData::Instance().UpdateDataCached(packet.event_dungeon_data_list);
}

void G2C_EventDungeonSupportCardGetAckHandler(const G2C_EventDungeonSupportCardGetAck& packet) {
    PlayerFriendData::Instance().UpdateFriendSupportCardList(packet.updated_friend_card_list);
}

// Covers a refused start, a normal start and a sweep, which starts and finishes in this one reply.
void G2C_EventDungeonBattleStartAckHandler(const G2C_EventDungeonBattleStartAck& packet) {
    // When the server finds too few items, the local item list may still hold expired ones, so
    // these are cleared. The handler then leaves at the next test, because this result is not
    // Success.
    if (packet.result == eEventDungeonStartResult::GameItemNotEnough) {
        PlayerGameItemData::Instance().CheckAndRemoveExpiredItems();
    }
    if (packet.result != eEventDungeonStartResult::Success) return;
    // The point record is optional and says for itself which kind of point it is about. Gold has a
    // field of its own and is set on every success.
    if (packet.update_point) PlayerData::Instance().UpdatePoint(packet.update_point);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
    PlayerEventDungeonData::Instance().UpdatePlayData(packet.play_data_dungeon_idn, packet.daily_play_count,
                                                      packet.time_play_count);
    ApplySupportUpdate(packet.support_update_data);
    // For a sweep the play data written above is followed by the update from finish_data, so the
    // finish values are the ones that stand. The ticket count is set only here, as an ordinary
    // start does not use it.
    if (packet.is_sweep && packet.finish_data) {
        PlayerData::Instance().SetDungeonSweepTicket(packet.update_dungeon_sweep_ticket);
        ApplyEventDungeonFinish(*packet.finish_data);
    }
    // This is the packet's own reward, separate from the one in finish_data. A sweep with both has
    // both applied.
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

// A battle that missed its win condition changes nothing, even if a finish record came with it.
void G2C_EventDungeonBattleFinishedAckHandler(const G2C_EventDungeonBattleFinishedAck& packet) {
    if (!packet.is_win_condition_failed && packet.finish_data) ApplyEventDungeonFinish(*packet.finish_data);
}

// Serves the finish reply and the resume reply, whose finish records are allowed to differ in
// type. Null is accepted and does nothing, so neither caller needs a test.
template <class Finish>
void ApplyTowerFinish(const Shared<Finish>& finish) {
    if (!finish) return;
    PlayerSoulTowerData::Instance().UpdatePlayInfo(finish->update_play_data);
    PlayerData::Instance().ApplyReward(finish->reward_apply_data);
}

void G2C_SoulTowerInfoGetAckHandler(const G2C_SoulTowerInfoGetAck& packet) {
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    // The availability known from login is given up once the tower's full information arrives.
    towers.PlayAvailable_1_FromLogin = false;
    towers.UpdateInfo(packet);
    towers.UpdateRepeatRewardList(packet.reqpeat_reward_reset, ePORTAL_CONTENS::SoulTower1, packet.repeat_reward_list);
    towers.UpdatePortal(packet.portal_data);
}

// A refused start leaves rewards, the tower key and the play data as they were.
void G2C_SoulTowerStartAckHandler(const G2C_SoulTowerStartAck& packet) {
    if (!packet.is_success) return;
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    PlayerSoulTowerData::Instance().UpdateTowerKey(packet.soultower_key);
    // The reward and the key belong to every successful start, whereas the play data may be
    // absent; the stored data is then kept.
    if (packet.update_play_data) PlayerSoulTowerData::Instance().UpdatePlayInfo(packet.update_play_data);
}

void G2C_SoulTowerFinishAckHandler(const G2C_SoulTowerFinishAck& packet) {
    ApplyTowerFinish(packet.finished_data);
}

// Resuming has two useful outcomes. If the last floor had already been finished, the run is
// settled as in the finish reply; on Success the run is restored from resume_data.
void G2C_SoulTowerResumeAckHandler(const G2C_SoulTowerResumeAck& packet) {
    if (packet.result == eSoulTowerResumeResult::LastFloorFinished) ApplyTowerFinish(packet.finished_data);
    // This test also ends the LastFloorFinished case, so a settled run is never restored as well.
    if (packet.result != eSoulTowerResumeResult::Success || !packet.resume_data) return;
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    towers.UpdatePlayInfo(packet.resume_data->play_data);
    towers.UpdateTowerKey(packet.resume_data->soultower_key);
    // The reset argument is fixed at true, where the info reply passes its own flag, because the
    // list here belongs to the restored run.
    towers.UpdateRepeatRewardList(true, ePORTAL_CONTENS::SoulTower1, packet.resume_data->repeat_reward_list);
}

void G2C_SoulTowerFloorUsersAckHandler(const G2C_SoulTowerFloorUsersAck& packet) {
    PlayerSoulTowerData::Instance().UpdateFloorUsersShortData(packet.is_refresh, packet.user_short_list,
                                                              packet.rank_data);
}

void G2C_SoulTowerFloorDetailAckHandler(const G2C_SoulTowerFloorDetailAck& packet) {
    PlayerSoulTowerData::Instance().UpdateFloorDetail(packet.floor, packet.user_detail_list,
                                                      packet.user_rank_detail_list);
}

void G2C_SoulTowerPortalListGetAckHandler(const G2C_SoulTowerPortalListGetAck& packet) {
    PlayerSoulTowerData::Instance().UpdatePortal(packet.portal_data);
}

// Follows the same steps as the first tower's information, with that tower's own login flag and
// content value. The configuration and the play data come as separate records and are stored by
// separate methods.
void G2C_SoulTower_2_InfoGetAckHandler(const G2C_SoulTower_2_InfoGetAck& packet) {
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    towers.PlayAvailable_2_FromLogin = false;
    towers.UpdateTower2Config(packet.config);
    towers.UpdatePlay2Info(packet.play_2_data);
    towers.UpdateRepeatRewardList(packet.reqpeat_reward_reset, ePORTAL_CONTENS::SoulTower2, packet.repeat_reward_list);
    towers.UpdatePortal(packet.portal_data);
}

void G2C_SoulTower_2_FloorRankGetAckHandler(const G2C_SoulTower_2_FloorRankGetAck& packet) {
    PlayerSoulTowerData::Instance().Tower2_UpdateFloorRank(packet.floor, packet.rank_list);
}

void G2C_SoulTower_2_SupportCardGetAckHandler(const G2C_SoulTower_2_SupportCardGetAck& packet) {
    PlayerFriendData::Instance().UpdateFriendSupportCardList(packet.updated_friend_card_list);
}

// Only a successful start is booked. The floor is marked last, after rewards, points and support
// data.
void G2C_SoulTower_2_BattleStartAckHandler(const G2C_SoulTower_2_BattleStartAck& packet) {
    if (packet.result != eSoulTower2StartResult::Success) return;
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    if (packet.update_point) PlayerData::Instance().UpdatePoint(packet.update_point);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
    ApplySupportUpdate(packet.support_update_data);
    const PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    if (const auto& play = towers.Play_2_Data()) {
        // The cards come from the last selection kept on the client, not from the reply. That
        // selection must therefore still be the one the battle was started with when the reply is
        // handled.
        play->UpdateFloorData_Start(packet.floor, towers.LAST_SELECTED_TOWER_2_CARDIDNS);
    }
}

// The floor record, the reward and the achievement are independent parts. Missing tower data or a
// missing floor skips only the floor update; the reward is applied all the same.
void G2C_SoulTower_2_BattleFinishedAckHandler(const G2C_SoulTower_2_BattleFinishedAck& packet) {
    const auto& play = PlayerSoulTowerData::Instance().Play_2_Data();
    const auto& floor = packet.update_floor_data;
    if (play && floor) {
        play->UpdateFloorData_Finish(floor->floor, floor->first_clear_time, floor->clear_star,
                                     floor->battle_clear_seconds);
    }
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // Nothing but the achievement step may follow this return. A step that has to run on each
    // finish belongs above it.
    if (!packet.achievement_update_container) return;
    PlayerAchieveData::Instance().UpdateAchievement(packet.achievement_update_container);
    IconAlarmManager::Instance().AllUpdate();
}

// A sweep reports points and a reward only, so no floor record is changed.
void G2C_SoulTower_2_BattleSweepAckHandler(const G2C_SoulTower_2_BattleSweepAck& packet) {
    if (packet.update_point) PlayerData::Instance().UpdatePoint(packet.update_point);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

// The count is assigned, not increased: if the reply says 3, the floor holds 3 whatever it held
// before, and a repeated reply does not count twice. Without tower data or that floor's record
// there is nothing to update.
void G2C_SoulTower_2_BattleFailedAckHandler(const G2C_SoulTower_2_BattleFailedAck& packet) {
    const auto& play = PlayerSoulTowerData::Instance().Play_2_Data();
    if (!play) return;
    if (const auto floor = play->GetFloorData(packet.floor)) floor->defeat_count = packet.update_defeat_count;
}

// Every handler above needs its row here, since nothing else in this file calls it. They all use
// Apply, as none of them forwards its packet itself.
void AddRows(ReplyTable& table) {
    table.Apply(G2C_WorldDungeonStageInfoGetAckHandler);
    table.Apply(G2C_WorldDungeonStageStartAckHandler);
    table.Apply(G2C_WorldDungeonStageFinishAckHandler);
    table.Apply(G2C_WorldDungeonSweepApplyAckHandler);
    table.Apply(G2C_WorldDungeonSweepDirectAckHandler);
    table.Apply(G2C_WorldDungeonSweepCardExpApplyAckHandler);
    table.Apply(G2C_WorldDungeonStageClearCheckAckHandler);
    table.Apply(G2C_DungeonSupportCardGetAckHandler);
    table.Apply(G2C_RuneCompositionAckHandler);
    table.Apply(G2C_DungeonBonusAckHandler);
    table.Apply(G2C_DungeonPortalListGetAckHandler);
    table.Apply(G2C_DungeonStageInfoGetAckHandler);
    table.Apply(G2C_DungeonStagePlayCountResetAckHandler);
    table.Apply(G2C_BattleContinueAckHandler);
    table.Apply(G2C_BattleEventRewardGetAckHandler);
    table.Apply(G2C_BattleSupportMercenaryCardGetAckHandler);
    table.Apply(G2C_EventDungeonListGetAckHandler);
    table.Apply(G2C_EventDungeonDataGetAckHandler);
    table.Apply(G2C_EventDungeonSupportCardGetAckHandler);
    table.Apply(G2C_EventDungeonBattleStartAckHandler);
    table.Apply(G2C_EventDungeonBattleFinishedAckHandler);
    table.Apply(G2C_SoulTowerInfoGetAckHandler);
    table.Apply(G2C_SoulTowerStartAckHandler);
    table.Apply(G2C_SoulTowerFinishAckHandler);
    table.Apply(G2C_SoulTowerResumeAckHandler);
    table.Apply(G2C_SoulTowerFloorUsersAckHandler);
    table.Apply(G2C_SoulTowerFloorDetailAckHandler);
    table.Apply(G2C_SoulTowerPortalListGetAckHandler);
    table.Apply(G2C_SoulTower_2_InfoGetAckHandler);
    table.Apply(G2C_SoulTower_2_FloorRankGetAckHandler);
    table.Apply(G2C_SoulTower_2_SupportCardGetAckHandler);
    table.Apply(G2C_SoulTower_2_BattleStartAckHandler);
    table.Apply(G2C_SoulTower_2_BattleFinishedAckHandler);
    table.Apply(G2C_SoulTower_2_BattleSweepAckHandler);
    table.Apply(G2C_SoulTower_2_BattleFailedAckHandler);
    // These four packets change no stored state in this file, so they are listed by type without a
    // handler.
    table.PassOn<G2C_WorldDungeonStageStepAck, G2C_WorldDungeonSweepAck, G2C_WorldDungeonSweepDeckChangeAck,
                 G2C_SoulTowerNextFloorAck>();
}

// Constructed once for this file during static initialization; removing it as unused would leave
// AddRows without a caller.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
