/*
 * Binds the world dungeon packets and records to the wire codec and supplies the per-dungeon
 * config lookups. Each description names the fields of its struct in the order the struct declares
 * them, and packets also name their id, from PID_C2G for requests and PID_G2C for replies. Marks
 * refine single fields: From carries a number, Nullable goes on pointers that may be empty, and
 * NotOnWire keeps a field out of the encoding. The lookups stand apart from the codec and just
 * read a config object that is already filled in.
 */
#include "net/packets/dungeon.h"

#include "net/codec/describe.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"
#include "net/packets/lookup.h"
#include "net/packets/mission.h"
#include "net/packets/packet_ids.h"

namespace zqd {

// Looks for an entry made for this dungeon and otherwise hands back default_dungeon_config. With
// entries for dungeons 3 and 7, asking for 7 gives the second entry and asking for 5 gives the
// default. The default is returned unchecked, so the result is empty when no default was set, and
// callers have to test for that.
Shared<CS_EachDungeonConfig> CS_WorldDungeonConfig::GetEachConfig(int32_t dungeon_idn) const {
    // If two entries share a dungeon_idn, the earlier one in the list wins.
    const auto own = FirstWith(each_dungeon_configs, &CS_EachDungeonConfig::dungeon_idn, dungeon_idn);
    return own ? own : default_dungeon_config;
}

// Follows the same rule as the world dungeon lookup on a separate pair of types. The fallback
// swaps whole entries, not single fields, so an entry that leaves sweep_max at 0 yields 0 and
// takes nothing from the default.
Shared<CS_ZuriredirEachDungeonConfig> CS_ZuriredirDungeonConfig::GetEachConfig(int32_t dungeon_idn) const {
    const auto own = FirstWith(each_dungeon_config_list, &CS_ZuriredirEachDungeonConfig::dungeon_idn, dungeon_idn);
    return own ? own : default_config;
}

// The default entry and the list of entries share the mark From(46), so both inputs of
// GetEachConfig come under the same number. A change to one mark has to be made to the other as
// well.
ZQD_DESCRIBE_RECORD(CS_WorldDungeonConfig, Record, ZQD_FIELD(max_dungeon_idn),
                    ZQD_FIELD(support_refresh_timeout).From(34), ZQD_FIELD(bonus_open_max).From(36),
                    ZQD_FIELD(dungeon_result_star_max).From(46), ZQD_FIELD(default_dungeon_config).From(46),
                    ZQD_FIELD(each_dungeon_configs).From(46), ZQD_FIELD(loop_battle_wait_time).From(52),
                    ZQD_FIELD(loop_battle_max_count).From(52), ZQD_FIELD(has_flags).From(56));
ZQD_DESCRIBE_RECORD(CS_EachDungeonConfig, Record, ZQD_FIELD(dungeon_idn), ZQD_FIELD(dungeon_normal_sweep_max_count),
                    ZQD_FIELD(dungeon_hard_dailymax), ZQD_FIELD(dungeon_veryhard_dailymax));
ZQD_DESCRIBE_RECORD(CS_ZuriredirDungeonConfig, Record, ZQD_FIELD(max_dungeon_idn), ZQD_FIELD(stage_result_star_max),
                    ZQD_FIELD(require_worlddungeon_clear), ZQD_FIELD(default_config),
                    ZQD_FIELD(each_dungeon_config_list));
ZQD_DESCRIBE_RECORD(CS_ZuriredirEachDungeonConfig, Record, ZQD_FIELD(dungeon_idn), ZQD_FIELD(sweep_max),
                    ZQD_FIELD(sweep_ticket_cost_count), ZQD_FIELD(daily_free_max), ZQD_FIELD(require_play_item_list),
                    ZQD_FIELD(require_reset_item_list));
ZQD_DESCRIBE_RECORD(_P_DungeonStageInfoData, Record, ZQD_FIELD(dungeon_idn), ZQD_FIELD(bonus_point),
                    ZQD_FIELD(stage_data_list));
// A mark does not decide the position of a field: daily_play_count, marked From(76), stands
// between unmarked fields, just as it does in the struct.
ZQD_DESCRIBE_RECORD(CS_WorldDungeonStageData, Record, ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty),
                    ZQD_FIELD(result_star), ZQD_FIELD(daily_play_count).From(76), ZQD_FIELD(is_complete),
                    ZQD_FIELD(last_stage_start_check_time), ZQD_FIELD(daily_reset_count).From(76));
ZQD_DESCRIBE_RECORD(CS_WorldDungeonClearData, Record, ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx),
                    ZQD_FIELD(difficulty), ZQD_FIELD(result_star));
// Body of a stage start reply. It travels in the ack_data pointer of G2C_WorldDungeonStageStartAck
// and not on its own, so it is a Record without a packet id.
ZQD_DESCRIBE_RECORD(_P_WorldDungeonStageStartAck, Record, ZQD_FIELD(update_sp), ZQD_FIELD(update_gold),
                    ZQD_FIELD(sp_last_charge_time), ZQD_FIELD(step_max), ZQD_FIELD(deck_idx), ZQD_FIELD(result_star),
                    ZQD_FIELD(monster_card_list), ZQD_FIELD(support_card).Nullable(),
                    ZQD_FIELD(support_update_data).Nullable());
ZQD_DESCRIBE_RECORD(CS_WorldDungeonStepReward, Record, ZQD_FIELD(drop_idx), ZQD_FIELD(monster_idx),
                    ZQD_FIELD(monster_card_idn), ZQD_FIELD(exp), ZQD_FIELD(gold_point), ZQD_FIELD(card_piece),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(equipment_count));
// Both fields are NotOnWire, so the record is described but contributes no field data. A field
// added without that mark would become part of the encoding.
ZQD_DESCRIBE_RECORD(CS_WorldDungeonStageRuneData, Record, ZQD_FIELD(stage_idx).NotOnWire(),
                    ZQD_FIELD(rune_count).NotOnWire());
ZQD_DESCRIBE_PACKET(C2G_DungeonPortalListGet, Packet, PID_C2G::DungeonPortalListGet, ZQD_FIELD(forced));
ZQD_DESCRIBE_PACKET(G2C_DungeonPortalListGetAck, Packet, PID_G2C::DungeonPortalListGetAck, ZQD_FIELD(portal_list));
ZQD_DESCRIBE_PACKET(C2G_DungeonStageInfoGet, Packet, PID_C2G::DungeonStageInfoGet, ZQD_FIELD(dungeon_contents),
                    ZQD_FIELD(dungeon_idns));
// The reply repeats dungeon_contents but not dungeon_idns. Each element of dungeon_data_list names
// its own dungeon, so match results by dungeon_idn and not by position in the request.
ZQD_DESCRIBE_PACKET(G2C_DungeonStageInfoGetAck, Packet, PID_G2C::DungeonStageInfoGetAck, ZQD_FIELD(dungeon_contents),
                    ZQD_FIELD(dungeon_data_list));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonStageClearCheck, Packet, PID_C2G::WorldDungeonStageClearCheck,
                    ZQD_FIELD(dungeon_idn_list));
// Carries a list of dungeon numbers next to the clears. A clear names dungeon, stage and
// difficulty, so one dungeon can take several entries, and a number in the first list without an
// entry in the second has no clear reported.
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonStageClearCheckAck, Packet, PID_G2C::WorldDungeonStageClearCheckAck,
                    ZQD_FIELD(dungeon_idn_list), ZQD_FIELD(dungeon_clear_list));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonStageInfoGet, Packet, PID_C2G::WorldDungeonStageInfoGet, ZQD_FIELD(dungeon_idn));
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonStageInfoGetAck, Packet, PID_G2C::WorldDungeonStageInfoGetAck,
                    ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_data_list), ZQD_FIELD(bonus_point),
                    ZQD_FIELD(max_per_bonus));
ZQD_DESCRIBE_PACKET(C2G_BattleContinue, Packet, PID_C2G::BattleContinue, ZQD_FIELD(battle_mode), ZQD_FIELD(args));
ZQD_DESCRIBE_PACKET(G2C_BattleContinueAck, Packet, PID_G2C::BattleContinueAck,
                    ZQD_FIELD(reward_apply_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_BattleSupportMercenaryCardGet, Packet, PID_C2G::BattleSupportMercenaryCardGet,
                    ZQD_FIELD(battle_mode));
ZQD_DESCRIBE_PACKET(G2C_BattleSupportMercenaryCardGetAck, Packet, PID_G2C::BattleSupportMercenaryCardGetAck,
                    ZQD_FIELD(battle_mode), ZQD_FIELD(paid_mercenary_card_list));
ZQD_DESCRIBE_PACKET(C2G_DungeonSupportCardGet, Packet, PID_C2G::DungeonSupportCardGet, ZQD_FIELD(dungeon_idn),
                    ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty), ZQD_FIELD(is_mercenary_tutorial).From(56));
ZQD_DESCRIBE_PACKET(G2C_DungeonSupportCardGetAck, Packet, PID_G2C::DungeonSupportCardGetAck,
                    ZQD_FIELD(last_gm_support_time), ZQD_FIELD(gm_support_timeout_minutes),
                    ZQD_FIELD(updated_friend_card_list), ZQD_FIELD(gm_card_list), ZQD_FIELD(paid_mercenary_card_list));
// The From marks are neither sorted nor grouped: 76 on the first field, none on the next six, then
// 26 and 76 again. Place a new field where the struct has it, not by its number.
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonStageFinish, Packet, PID_C2G::WorldDungeonStageFinish,
                    ZQD_FIELD(battle_mode).From(76), ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx),
                    ZQD_FIELD(difficulty), ZQD_FIELD(battle_deck_idx), ZQD_FIELD(all_card_count),
                    ZQD_FIELD(alive_card_count), ZQD_FIELD(play_time_sec).From(26),
                    ZQD_FIELD(selected_require_item).Nullable().From(76));
// The two reward pointers can be empty independently of each other, so check each before use.
// exp_data has no Nullable mark.
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonStageFinishAck, Packet, PID_G2C::WorldDungeonStageFinishAck,
                    ZQD_FIELD(battle_mode).From(76), ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx),
                    ZQD_FIELD(difficulty), ZQD_FIELD(result_star), ZQD_FIELD(daily_play_count).From(76),
                    ZQD_FIELD(daily_reset_count).From(76), ZQD_FIELD(update_bonus_point),
                    ZQD_FIELD(sp_last_charge_time), ZQD_FIELD(exp_data), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(complete_achievement_list).From(38),
                    ZQD_FIELD(stage_reward_apply_data).Nullable().From(46));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonStageStart, Packet, PID_C2G::WorldDungeonStageStart,
                    ZQD_FIELD(battle_mode).From(76), ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx),
                    ZQD_FIELD(difficulty), ZQD_FIELD(battle_deck_idx), ZQD_FIELD(support_select).Nullable(),
                    ZQD_FIELD(selected_req_item_type).From(76));
// ack_data is Nullable while the result and the stage's identity are plain fields, so a reply can
// report a code such as StageLimitCount without a start body. Check ack_data before reading the
// body.
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonStageStartAck, Packet, PID_G2C::WorldDungeonStageStartAck,
                    ZQD_FIELD(battle_mode).From(76), ZQD_FIELD(battle_flags).From(78), ZQD_FIELD(result),
                    ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty),
                    ZQD_FIELD(daily_play_count).From(76), ZQD_FIELD(daily_reset_count).From(76),
                    ZQD_FIELD(stage_start_time), ZQD_FIELD(ack_data).Nullable(),
                    ZQD_FIELD(selected_require_item).Nullable().From(76));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonStageStep, Packet, PID_C2G::WorldDungeonStageStep, ZQD_FIELD(battle_mode).From(76),
                    ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty), ZQD_FIELD(step));
// Dungeon, stage and step are not repeated here, so the receiver has to remember which step it
// asked for.
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonStageStepAck, Packet, PID_G2C::WorldDungeonStageStepAck,
                    ZQD_FIELD(battle_mode).From(76), ZQD_FIELD(reward_list));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonSweep, Packet, PID_C2G::WorldDungeonSweep, ZQD_FIELD(sweep_count),
                    ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty),
                    ZQD_FIELD(last_selected_deck_idx));
// apply_key is the value that the apply, card exp and deck change requests send back. Those
// requests name no dungeon or stage, so the client has to keep the key for as long as it works on
// this sweep.
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonSweepAck, Packet, PID_G2C::WorldDungeonSweepAck, ZQD_FIELD(sweep_count),
                    ZQD_FIELD(apply_key), ZQD_FIELD(deck_idx), ZQD_FIELD(reward_bonus_point), ZQD_FIELD(exp_data),
                    ZQD_FIELD(reward_list));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonSweepApply, Packet, PID_C2G::WorldDungeonSweepApply, ZQD_FIELD(apply_key),
                    ZQD_FIELD(deck_idx));
// Names the dungeon, stage and difficulty, which the request did not, so the new counters can be
// stored against the right stage from the reply alone.
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonSweepApplyAck, Packet, PID_G2C::WorldDungeonSweepApplyAck,
                    ZQD_FIELD(update_sweep_ticket_count), ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx),
                    ZQD_FIELD(difficulty), ZQD_FIELD(daily_play_count).From(76), ZQD_FIELD(daily_reset_count).From(76),
                    ZQD_FIELD(update_bonus_point), ZQD_FIELD(update_sp), ZQD_FIELD(sp_last_charge_time),
                    ZQD_FIELD(exp_data), ZQD_FIELD(reward_list), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonSweepCardExpApply, Packet, PID_C2G::WorldDungeonSweepCardExpApply,
                    ZQD_FIELD(apply_key), ZQD_FIELD(deck_idx));
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonSweepCardExpApplyAck, Packet, PID_G2C::WorldDungeonSweepCardExpApplyAck,
                    ZQD_FIELD(card_exp_data));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonSweepDeckChange, Packet, PID_C2G::WorldDungeonSweepDeckChange, ZQD_FIELD(apply_key),
                    ZQD_FIELD(deck_idx));
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonSweepDeckChangeAck, Packet, PID_G2C::WorldDungeonSweepDeckChangeAck,
                    ZQD_FIELD(deck_idx), ZQD_FIELD(card_exp_level_list));
ZQD_DESCRIBE_PACKET(C2G_WorldDungeonSweepDirect, Packet, PID_C2G::WorldDungeonSweepDirect, ZQD_FIELD(contents).From(76),
                    ZQD_FIELD(sweep_count), ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty),
                    ZQD_FIELD(last_selected_deck_idx), ZQD_FIELD(selected_require_item).From(76));
// Merges what the keyed sweep spreads over two replies: key and deck as in the sweep reply, and
// counters, ticket count and applied rewards as in the apply reply. Experience is split into
// exp_simulation_data and apply_account_exp_data, neither of them marked Nullable. The result
// field uses the same enumeration as a stage start and, although marked From(48), comes after
// fields marked From(76).
ZQD_DESCRIBE_PACKET(G2C_WorldDungeonSweepDirectAck, Packet, PID_G2C::WorldDungeonSweepDirectAck,
                    ZQD_FIELD(contents).From(76), ZQD_FIELD(apply_key), ZQD_FIELD(deck_idx), ZQD_FIELD(sweep_count),
                    ZQD_FIELD(update_sweep_ticket_count), ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx),
                    ZQD_FIELD(difficulty), ZQD_FIELD(daily_play_count).From(76), ZQD_FIELD(daily_reset_count).From(76),
                    ZQD_FIELD(update_bonus_point), ZQD_FIELD(update_sp), ZQD_FIELD(sp_last_charge_time),
                    ZQD_FIELD(exp_simulation_data), ZQD_FIELD(apply_account_exp_data), ZQD_FIELD(reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(result).From(48),
                    ZQD_FIELD(stage_start_time).From(48));
ZQD_DESCRIBE_PACKET(C2G_DungeonBonus, Packet, PID_C2G::DungeonBonus, ZQD_FIELD(dungeon_idn),
                    ZQD_FIELD(open_count).From(36));
ZQD_DESCRIBE_PACKET(G2C_DungeonBonusAck, Packet, PID_G2C::DungeonBonusAck, ZQD_FIELD(dungeon_idn),
                    ZQD_FIELD(update_bonus_point), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());
// Unlike in the stage start, battle_mode has no From mark in this request or its reply.
ZQD_DESCRIBE_PACKET(C2G_DungeonStagePlayCountReset, Packet, PID_C2G::DungeonStagePlayCountReset, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty),
                    ZQD_FIELD(selected_req_item_type));
ZQD_DESCRIBE_PACKET(G2C_DungeonStagePlayCountResetAck, Packet, PID_G2C::DungeonStagePlayCountResetAck,
                    ZQD_FIELD(battle_mode), ZQD_FIELD(dungeon_idn), ZQD_FIELD(stage_idx), ZQD_FIELD(difficulty),
                    ZQD_FIELD(daily_play_count), ZQD_FIELD(daily_reset_count), ZQD_FIELD(stage_start_time),
                    ZQD_FIELD(reward_apply_data).Nullable());

}  // namespace zqd
