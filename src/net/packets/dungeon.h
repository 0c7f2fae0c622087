/*
 * Holds the data that client and server exchange while a player lists dungeons, plays a stage,
 * sweeps it or opens bonus boxes. Types starting with C2G are requests, and the G2C types ending
 * in Ack answer them; the records above serve as configuration or as parts of replies. Stage play
 * runs from a start request through steps to a finish, and dungeon_idn, stage_idx and difficulty
 * together name the stage in these requests. A keyed sweep instead hands out an apply_key that
 * later requests send back.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/common_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for world dungeons and their stages.
namespace zqd {

// --- Dungeon records ---

struct CS_WorldDungeonConfig : VRL::Record {
    // The struct is matched by a ZQD_DESCRIBE_RECORD entry in dungeon.cpp. A field added here
    // needs an entry there too, at the same place in the order.
    ZQD_RECORD;
    int32_t max_dungeon_idn = 0;
    uint8_t support_refresh_timeout = 0;
    uint8_t bonus_open_max = 0;
    uint8_t dungeon_result_star_max = 0;
    // Stands in for any dungeon without an entry in each_dungeon_configs. It is empty until the
    // config has been filled in.
    Shared<CS_EachDungeonConfig> default_dungeon_config;
    // Need not cover every dungeon, since GetEachConfig falls back to the default. Entries are
    // found by their dungeon_idn, not by index.
    SharedList<Shared<CS_EachDungeonConfig>> each_dungeon_configs;
    uint8_t loop_battle_wait_time = 0;
    uint8_t loop_battle_max_count = 0;
    eDungeonConfigHasFlag has_flags{};

    // True when has_flags shares a bit with flag. With CanLoopBattle and AutoUnlockWhenStageClear
    // set, has_flags is 1 + 4 = 5, so asking for CanLoopBattle succeeds and asking for
    // ButtonShowAlways, which is 2, fails.
    bool HasFlag(eDungeonConfigHasFlag flag) const { return HasAnyFlag(has_flags, flag); }
    // The body cannot stand here, as it reads a member of CS_EachDungeonConfig, which is still
    // incomplete at this point of the header.
    Shared<CS_EachDungeonConfig> GetEachConfig(int32_t dungeon_idn) const;
};

struct CS_EachDungeonConfig : VRL::Record {
    ZQD_RECORD;
    // Key for the match in GetEachConfig. In the default entry it is not compared, so a returned
    // entry need not carry the number that was asked for.
    int32_t dungeon_idn = 0;
    uint8_t dungeon_normal_sweep_max_count = 0;
    uint8_t dungeon_hard_dailymax = 0;
    uint8_t dungeon_veryhard_dailymax = 0;
};

struct CS_ZuriredirDungeonConfig : VRL::Record {
    ZQD_RECORD;
    int32_t max_dungeon_idn = 0;
    uint8_t stage_result_star_max = 0;
    uint8_t require_worlddungeon_clear = 0;
    Shared<CS_ZuriredirEachDungeonConfig> default_config;
    // Searched before default_config is used; an empty list sends each lookup to the default.
    SharedList<Shared<CS_ZuriredirEachDungeonConfig>> each_dungeon_config_list;

    Shared<CS_ZuriredirEachDungeonConfig> GetEachConfig(int32_t dungeon_idn) const;
};

struct CS_ZuriredirEachDungeonConfig : VRL::Record {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    uint8_t sweep_max = 0;
    uint8_t sweep_ticket_cost_count = 0;
    uint8_t daily_free_max = 0;
    SharedList<Shared<CS_PriorityRequireItemData>> require_play_item_list;
    SharedList<Shared<CS_PriorityRequireItemData>> require_reset_item_list;
};

struct _P_DungeonStageInfoData : VRL::Record {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    int32_t bonus_point = 0;
    // A SharedList here but a List in G2C_WorldDungeonStageInfoGetAck: the element type is the
    // same, the container type is not.
    SharedList<Shared<CS_WorldDungeonStageData>> stage_data_list;
};

struct CS_WorldDungeonStageData : VRL::Record {
    ZQD_RECORD;
    uint8_t stage_idx = 0;
    // Starts at 0, which is Normal. The None member is 100, so a difficulty that was left unset
    // cannot be told from a real Normal.
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t result_star = 0;
    int32_t daily_play_count = 0;
    bool is_complete = false;
    DateTime last_stage_start_check_time;
    int32_t daily_reset_count = 0;
};

struct CS_WorldDungeonClearData : VRL::Record {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t result_star = 0;
};

struct _P_WorldDungeonStageStartAck : VRL::Record {
    ZQD_RECORD;
    int32_t update_sp = 0;
    int32_t update_gold = 0;
    DateTime sp_last_charge_time;
    // Has the same one-byte width as step in C2G_WorldDungeonStageStep, so neither can go past
    // 255.
    uint8_t step_max = 0;
    uint8_t deck_idx = 0;
    uint8_t result_star = 0;
    List<Shared<CS_MonsterCardData>> monster_card_list;
    Shared<CS_SupportCardData> support_card;                  // nullable
    Shared<CS_DungeonSupportUpdateData> support_update_data;  // nullable
};

struct CS_WorldDungeonStepReward : VRL::Record {
    ZQD_RECORD;
    int32_t drop_idx = 0;
    int16_t monster_idx = 0;
    int32_t monster_card_idn = 0;
    // The amounts start at 0 and there is no type field, so a reader finds out what a drop holds
    // by testing exp, gold_point, card_piece and equipment_count. One record can hold several of
    // them.
    int32_t exp = 0;
    int32_t gold_point = 0;
    int32_t card_piece = 0;
    int32_t equipment_idn = 0;
    int32_t equipment_count = 0;
};

// Kept by the client; never sent.
struct CS_WorldDungeonStageRuneData : VRL::Record {
    ZQD_RECORD;
    // One byte, like the stage_idx in the stage records, so the two compare directly. The record
    // holds no dungeon number, so whoever keeps it has to know the dungeon.
    uint8_t stage_idx = 0;
    int32_t rune_count = 0;
};

// --- Stages, portal and clears ---

struct C2G_DungeonPortalListGet : VRL::Packet {
    ZQD_RECORD;
    bool forced = false;
};

struct G2C_DungeonPortalListGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_PortalData>> portal_list;
};

struct C2G_DungeonStageInfoGet : VRL::Packet {
    ZQD_RECORD;
    ePORTAL_CONTENS dungeon_contents{};
    List<int32_t> dungeon_idns;
};

struct G2C_DungeonStageInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    ePORTAL_CONTENS dungeon_contents{};
    SharedList<Shared<_P_DungeonStageInfoData>> dungeon_data_list;
};

struct C2G_WorldDungeonStageClearCheck : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> dungeon_idn_list;
};

struct G2C_WorldDungeonStageClearCheckAck : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> dungeon_idn_list;
    SharedList<Shared<CS_WorldDungeonClearData>> dungeon_clear_list;
};

struct C2G_WorldDungeonStageInfoGet : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
};

struct G2C_WorldDungeonStageInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    List<Shared<CS_WorldDungeonStageData>> stage_data_list;
    int32_t bonus_point = 0;
    int32_t max_per_bonus = 0;
};

// --- Playing a stage ---

struct C2G_BattleContinue : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    std::string args;
};

struct G2C_BattleContinueAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_BattleSupportMercenaryCardGet : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
};

struct G2C_BattleSupportMercenaryCardGetAck : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    SharedList<Shared<CS_SupportMercenaryCardData>> paid_mercenary_card_list;
};

struct C2G_DungeonSupportCardGet : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    bool is_mercenary_tutorial = false;
};

struct G2C_DungeonSupportCardGetAck : VRL::Packet {
    ZQD_RECORD;
    DateTime last_gm_support_time;
    int32_t gm_support_timeout_minutes = 0;
    SharedList<Shared<CS_SupportFriendCardData>> updated_friend_card_list;
    SharedList<Shared<CS_SupportGMCardData>> gm_card_list;
    SharedList<Shared<CS_SupportMercenaryCardData>> paid_mercenary_card_list;
};

struct C2G_WorldDungeonStageFinish : VRL::Packet {
    ZQD_RECORD;
    // The start, step and finish requests each repeat mode, dungeon, stage and difficulty, so a
    // message can be read without the ones before it.
    eBattleMode battle_mode{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t battle_deck_idx = 0;
    uint8_t all_card_count = 0;
    uint8_t alive_card_count = 0;
    float play_time_sec = 0;
    Shared<CS_RewardData> selected_require_item;  // nullable
};

struct G2C_WorldDungeonStageFinishAck : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t result_star = 0;
    int32_t daily_play_count = 0;
    int32_t daily_reset_count = 0;
    int32_t update_bonus_point = 0;
    DateTime sp_last_charge_time;
    // A freshly built packet has no object here, and the description does not mark the field
    // Nullable, so the sender has to set it.
    Shared<CS_ExpData> exp_data;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_AchievementReward>> complete_achievement_list;
    Shared<CS_RewardApplyData> stage_reward_apply_data;  // nullable
};

struct C2G_WorldDungeonStageStart : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t battle_deck_idx = 0;
    Shared<CS_SupportSelectData> support_select;  // nullable
    eREWARD_TYPE selected_req_item_type{};
};

struct G2C_WorldDungeonStageStartAck : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    eBattleFlags battle_flags{};
    // Reads as Success in a freshly built packet, since that member is 0. A failure code has to be
    // set explicitly.
    eWorldDungeonStageStartAckResult result{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    int32_t daily_play_count = 0;
    int32_t daily_reset_count = 0;
    DateTime stage_start_time;
    // Present or absent as a whole: the monsters, support card, step_max and updated sp and gold
    // are reached through this pointer.
    Shared<_P_WorldDungeonStageStartAck> ack_data;  // nullable
    Shared<CS_RewardData> selected_require_item;    // nullable
};

struct C2G_WorldDungeonStageStep : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t step = 0;
};

struct G2C_WorldDungeonStageStepAck : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    List<Shared<CS_WorldDungeonStepReward>> reward_list;
};

// --- Sweeps ---

struct C2G_WorldDungeonSweep : VRL::Packet {
    ZQD_RECORD;
    // Wider than the one-byte sweep limits in the configs. Compare by widening the limit and not
    // by narrowing this value, as 300 cast to uint8_t becomes 44.
    int32_t sweep_count = 0;
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t last_selected_deck_idx = 0;
};

struct G2C_WorldDungeonSweepAck : VRL::Packet {
    ZQD_RECORD;
    int32_t sweep_count = 0;
    // Keep the full 64 bits, as the follow-up requests have to return the same value unchanged.
    int64_t apply_key = 0;
    uint8_t deck_idx = 0;
    int32_t reward_bonus_point = 0;
    Shared<CS_ExpData> exp_data;
    SharedList<Shared<CS_RewardData>> reward_list;
};

struct C2G_WorldDungeonSweepApply : VRL::Packet {
    ZQD_RECORD;
    // Key and deck are the whole request, so dungeon, stage and sweep count have to be found from
    // the key.
    int64_t apply_key = 0;
    uint8_t deck_idx = 0;
};

struct G2C_WorldDungeonSweepApplyAck : VRL::Packet {
    ZQD_RECORD;
    int32_t update_sweep_ticket_count = 0;
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    int32_t daily_play_count = 0;
    int32_t daily_reset_count = 0;
    int32_t update_bonus_point = 0;
    int32_t update_sp = 0;
    DateTime sp_last_charge_time;
    Shared<CS_ExpData> exp_data;
    SharedList<Shared<CS_RewardData>> reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_WorldDungeonSweepCardExpApply : VRL::Packet {
    ZQD_RECORD;
    int64_t apply_key = 0;
    uint8_t deck_idx = 0;
};

struct G2C_WorldDungeonSweepCardExpApplyAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_ExpData> card_exp_data;
};

struct C2G_WorldDungeonSweepDeckChange : VRL::Packet {
    ZQD_RECORD;
    // A deck change needs a sweep reply first, as the key is obtained from
    // G2C_WorldDungeonSweepAck or G2C_WorldDungeonSweepDirectAck.
    int64_t apply_key = 0;
    uint8_t deck_idx = 0;
};

struct G2C_WorldDungeonSweepDeckChangeAck : VRL::Packet {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
    SharedList<Shared<CS_CardExpData_Level>> card_exp_level_list;
};

struct C2G_WorldDungeonSweepDirect : VRL::Packet {
    ZQD_RECORD;
    // Direct sweeps are sorted by ePORTAL_CONTENS, where the stage packets use eBattleMode. The
    // two types are not interchangeable.
    ePORTAL_CONTENS contents{};
    int32_t sweep_count = 0;
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    uint8_t last_selected_deck_idx = 0;
    // Holds just a reward type, whereas the field of the same name in C2G_WorldDungeonStageFinish
    // points to full reward data.
    eREWARD_TYPE selected_require_item{};
};

struct G2C_WorldDungeonSweepDirectAck : VRL::Packet {
    ZQD_RECORD;
    ePORTAL_CONTENS contents{};
    int64_t apply_key = 0;
    uint8_t deck_idx = 0;
    int32_t sweep_count = 0;
    int32_t update_sweep_ticket_count = 0;
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    int32_t daily_play_count = 0;
    int32_t daily_reset_count = 0;
    int32_t update_bonus_point = 0;
    int32_t update_sp = 0;
    DateTime sp_last_charge_time;
    Shared<CS_ExpData> exp_simulation_data;
    Shared<CS_ExpData> apply_account_exp_data;
    SharedList<Shared<CS_RewardData>> reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    eWorldDungeonStageStartAckResult result{};
    DateTime stage_start_time;
};

// --- Bonus boxes and play-count resets ---

struct C2G_DungeonBonus : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    // Starts at 0, so a caller that does not set it asks for zero boxes.
    int32_t open_count = 0;
};

struct G2C_DungeonBonusAck : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    int32_t update_bonus_point = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_DungeonStagePlayCountReset : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    eREWARD_TYPE selected_req_item_type{};
};

struct G2C_DungeonStagePlayCountResetAck : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int32_t dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty{};
    int32_t daily_play_count = 0;
    int32_t daily_reset_count = 0;
    // The stage start and direct sweep replies carry the same field, so code that stores this time
    // has to handle each of these replies.
    DateTime stage_start_time;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

}  // namespace zqd
