/*
 * Declares the records and packets for two towers that keep progress in different ways.
 * CS_SoulTowerPlayData holds a single best run, with a separate best inside its season data, while
 * CS_SoulTower2PlayData holds one CS_SoulTower2_FloorData per started floor. A first tower run
 * goes from start through next floor messages to a finish and can be resumed, with `soultower_key`
 * carried along. The second tower is played one floor at a time, with its floor entry updated at
 * start and finish. Both share the portal and repeat reward records.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/battle_card.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"
#include "net/packets/soul_tower_enums.h"

// Packets and records for the two soul towers.
namespace zqd {

// --- First tower records ---

struct CS_SoulTowerPlayData : VRL::Record {
    ZQD_RECORD;
    // Despite its name this is the best floor reached, not the latest: UpdateLastFloor never
    // lowers it. Use GetLastFloor for a value limited to `max_floor`.
    int32_t last_clear_floor = 0;
    // The time for `last_clear_floor`, replaced together with it. A higher floor brings its own
    // time, so this number can go up as well as down.
    float last_clear_time = 0;
    int32_t max_floor = 0;
    int32_t use_point = 0;
    Shared<CS_SoulTowerEnterResetData> reset_data;  // nullable
    SharedList<Shared<CS_PriorityRequireItemData>> require_items;
    bool use_season_ranking = false;
    // Null means that there is no season to compare with, and UpdateLastFloor then updates the
    // all-time best alone.
    Shared<CS_SoulTowerSeasonData> season_data;  // nullable
    std::string background_image_id;

    // Answers whether the run is an all-time record. `is_season_new_record` is written only when there is a season.
    bool UpdateLastFloor(int32_t last_floor, float last_clear_seconds, bool& is_season_new_record);
    int32_t GetLastFloor() const;
};

struct CS_SoulTowerEnterResetData : VRL::Record {
    ZQD_RECORD;
    DateTime last_enter_time;
    int32_t last_enter_count = 0;
    int32_t enter_max_count = 0;
    eSoulTowerEnterTimeResetType reset_type{};
    DateTime prev_reset_time;
    DateTime next_reset_time;
};

struct CS_SoulTowerSeasonData : VRL::Record {
    ZQD_RECORD;
    int32_t season_idx = 0;
    DateTime start_time;
    DateTime finish_time;
    int32_t reward_idx = 0;
    // The season's own best, which can be lower than the all-time one. This name and the next must
    // match those in CS_SoulTowerPlayData, because one template updates both types.
    int32_t last_clear_floor = 0;
    float last_clear_time = 0;
};

struct CS_SoultowerSeasonFinishInfo : VRL::Record {
    ZQD_RECORD;
    int32_t season_idx = 0;
    DateTime season_finish_time;
    DateTime next_season_start_time;
    int64_t my_ranking = 0;
    int64_t total_ranker = 0;
    int32_t in_ranker_value = 0;
    bool is_ranking_calculating = false;
};

struct CS_SoulTowerFloorRewardData : VRL::Record {
    ZQD_RECORD;
    // Held by value, so it may be empty but cannot be null, unlike the SharedList members
    // elsewhere.
    List<int32_t> reward_gold_list;
    int32_t reward_sweepticket = 0;
};

// Used by both G2C_SoulTowerFinishAck and G2C_SoulTowerResumeAck, so a change here affects a
// normal finish and a resumed one.
struct P_SoulTowerFinishedData : VRL::Record {
    ZQD_RECORD;
    int32_t last_clear_floor = 0;
    float last_clear_time_seconds = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;   // nullable
    Shared<CS_SoulTowerPlayData> update_play_data;  // nullable
};

// Brings together what a client otherwise learns step by step. The key, battle flags, monsters and
// time check also come with the start answer, the ticket and gold totals with each next floor
// answer, while the deck, card states and times are those the client reports in
// C2G_SoulTowerNextFloor. A new piece of run state probably belongs in this record too.
struct P_SoulTowerResumeData : VRL::Record {
    ZQD_RECORD;
    int64_t soultower_key = 0;
    int32_t last_clear_floor = 0;
    uint8_t selected_deck_idx = 0;
    eBattleFlags battle_flags{};
    SharedList<Shared<CS_CardBattleSyncClient>> card_stat_sync_list;
    SharedList<Shared<CS_MonsterCardData>> monster_card_list;
    eCheckBattleTimeType check_battle_timetype{};
    Shared<CS_SoulTowerPlayData> play_data;  // nullable
    int32_t total_sweepticket_count = 0;
    int32_t total_gold_count = 0;
    float clear_time_seconds = 0;
    float clear_activetime_seconds = 0;
    float clear_time_include_pause_seconds = 0;
    SharedList<Shared<CS_SoulTowerFloorRepeatRewardData>> repeat_reward_list;
};

// A reward with the floor it belongs to. Both towers' information answers use it, as does the
// resume data.
struct CS_SoulTowerFloorRepeatRewardData : CS_RewardData {
    ZQD_RECORD;
    int32_t floor = 0;
};

struct CS_SoulTowerPortalData : VRL::Record {
    ZQD_RECORD;
    // This and the next field hold a reached floor and a required floor, the same pair that
    // CS_SoulTower2PlayData carries as `tower_1_last_floor` and `req_tower_1_floor`.
    int32_t tower_1_last_floor = 0;
    int32_t tower_2_require_tower_1_floor = 0;
    SharedList<Shared<CS_PortalData>> portal_list;
};

// --- Floor user records ---

struct P_SoulTowerFloorUsersShortData : VRL::Record {
    ZQD_RECORD;
    int32_t floor = 0;
    std::string top_profile_url;
    int32_t top_key_card_idn = 0;
    int32_t user_count = 0;
};

struct P_SoulTowerFloorRankData : VRL::Record {
    ZQD_RECORD;
    int64_t my_ranking = 0;
    int64_t total_ranker = 0;
    int32_t in_ranker_value = 0;
};

struct P_SoulTowerFloorUserData : VRL::Record {
    ZQD_RECORD;
    int64_t player_idx = 0;
    std::string profile_url;
    int32_t key_card_idn = 0;
    std::string nickname;
    float clear_time_seconds = 0;
};

// Adds a rank to the plain user record, so code that shows a P_SoulTowerFloorUserData can show
// this one as well.
struct P_SoulTowerFloorUserRankData : P_SoulTowerFloorUserData {
    ZQD_RECORD;
    int64_t ranking = 0;
};

// --- Second tower records ---

struct CS_SoulTower2Config : VRL::Record {
    ZQD_RECORD;
    eSoulTower_2_Flags flags{};
    uint8_t sweep_enable_clear_star_count = 0;
    int32_t max_defeat_buff_count = 0;
    std::string ui_background_image_id;
    std::string ui_background_effect_id;
    std::string ui_tower_effect_id;
    std::string ui_boss_scene_start_effect_id;
    std::string ui_boss_scene_end_effect_id;

    // True when any bit of the argument is set in `flags`. To require several flags at once, ask
    // for them one by one.
    bool HasFlag(eSoulTower_2_Flags flag) const { return HasAnyFlag(flags, flag); }
};

struct CS_SoulTower2PlayData : VRL::Record {
    ZQD_RECORD;
    int32_t max_floor = 0;
    int32_t tower_1_last_floor = 0;
    int32_t req_tower_1_floor = 0;
    // Holds floors that were started, cleared or not, and is null until there is something to
    // hold. UpdateFloorData_Start looks for a floor before adding it, which keeps one entry per
    // floor. The methods search by floor number, so the order of entries does not matter.
    SharedList<Shared<CS_SoulTower2_FloorData>> floor_clear_list;

    // The total of stars.
    int32_t GetAllStartCount() const;
    // The highest floor that may be entered.
    int32_t AvailableFloor() const;
    bool ExistClear(int32_t floor) const;
    Shared<CS_SoulTower2_FloorData> GetFloorData(int32_t floor) const;
    // Call this before UpdateFloorData_Finish, which returns null for a floor that has no entry.
    Shared<CS_SoulTower2_FloorData> UpdateFloorData_Start(int32_t floor, SharedList<int32_t> card_idns);
    // Time and stars are replaced together, so a faster clear can lower the stars.
    Shared<CS_SoulTower2_FloorData> UpdateFloorData_Finish(int32_t floor, DateTime first_clear_time, uint8_t clear_star,
                                                           float battle_clear_seconds);
};

struct CS_SoulTower2_FloorData : VRL::Record {
    ZQD_RECORD;
    int32_t floor = 0;
    // False for a floor that was started but not yet won, so the existence of an entry is no proof
    // of a clear.
    bool is_cleared = false;
    // Means something only once `is_cleared` is true, and is not moved by later clears.
    DateTime first_clear_time;
    // Stays 0 until the first clear, so do not read 0 as a very fast time. It belongs to the same
    // battle as `clear_star`.
    float battle_clear_seconds = 0;
    uint8_t clear_star = 0;
    // Neither update method of CS_SoulTower2PlayData changes it, so a win does not reset it there.
    int32_t defeat_count = 0;
    // The deck of the latest start, not of the best clear. After a win with one deck and a failed
    // try with another, this shows the second deck beside the time of the first.
    SharedList<int32_t> deck_card_idns;
};

struct P_SoulTower2FloorRankData : VRL::Record {
    ZQD_RECORD;
    int64_t player_idx = 0;
    int64_t rank = 0;
    std::string nickname;
    int16_t user_level = 0;
    DateTime first_clear_time;
    uint8_t first_clear_star = 0;
    // The element type is defined just below, so this member relies on a forward declaration.
    SharedList<Shared<P_SoulTower2FloorRankCardData>> card_list;
};

struct P_SoulTower2FloorRankCardData : CS_SupportCardShortData {
    ZQD_RECORD;
};

// --- Soul tower information and portal ---

struct C2G_SoulTowerInfoGet : VRL::Packet {
    ZQD_RECORD;
    eSoulTower_RequestFlag request_flags{};
};

struct G2C_SoulTowerInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_SoulTowerPlayData> play_data;  // nullable
    bool reqpeat_reward_reset = false;
    SharedList<Shared<CS_SoulTowerFloorRepeatRewardData>> repeat_reward_list;
    eSoultowerFlag flags{};
    Shared<CS_SoultowerSeasonFinishInfo> season_finish_info;  // nullable
    Shared<CS_SoulTowerPortalData> portal_data;               // nullable
};

struct C2G_SoulTowerPortalListGet : VRL::Packet {
    ZQD_RECORD;
    eSoulTower_RequestFlag request_flags{};
};

struct G2C_SoulTowerPortalListGetAck : VRL::Packet {
    ZQD_RECORD;
    // The same portal record also comes with both towers' information answers, so portals can be
    // refreshed here without fetching play data.
    Shared<CS_SoulTowerPortalData> portal_data;  // nullable
};

struct C2G_SoulTower_2_InfoGet : VRL::Packet {
    ZQD_RECORD;
    eSoulTower_RequestFlag request_flags{};
};

struct G2C_SoulTower_2_InfoGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_SoulTower2Config> config;         // nullable
    Shared<CS_SoulTower2PlayData> play_2_data;  // nullable
    bool reqpeat_reward_reset = false;
    SharedList<Shared<CS_SoulTowerFloorRepeatRewardData>> repeat_reward_list;
    Shared<CS_SoulTowerPortalData> portal_data;  // nullable
};

// --- First tower runs ---

struct C2G_SoulTowerFinish : VRL::Packet {
    ZQD_RECORD;
    // The start answer hands out this key, and both the next floor and the finish message carry
    // it, so a client must keep it for the whole run.
    int64_t soultower_key = 0;
    int32_t clear_floor = 0;
    float clear_time_seconds = 0;
    float clear_activetime_seconds = 0;
    float clear_time_include_pause_seconds = 0;
    uint8_t selected_deck_idx = 0;
};

struct G2C_SoulTowerFinishAck : VRL::Packet {
    ZQD_RECORD;
    Shared<P_SoulTowerFinishedData> finished_data;  // nullable
};

struct C2G_SoulTowerNextFloor : VRL::Packet {
    ZQD_RECORD;
    int64_t soultower_key = 0;
    int32_t clear_floor = 0;
    uint8_t selected_deck_idx = 0;
    SharedList<Shared<CS_CardBattleSyncClient>> card_stat_sync_list;
    float clear_time_seconds = 0;
    float clear_activetime_seconds = 0;
    float clear_time_include_pause_seconds = 0;
};

// The two totals are plain numbers beside a nullable `reward_data`, so they can be read even when
// that handle is null.
struct G2C_SoulTowerNextFloorAck : VRL::Packet {
    ZQD_RECORD;
    bool is_finished = false;
    int32_t next_floor = 0;
    Shared<CS_SoulTowerFloorRewardData> reward_data;  // nullable
    SharedList<Shared<CS_MonsterCardData>> monster_card_list;
    int32_t total_sweepticket_count = 0;
    int32_t total_gold_count = 0;
};

struct C2G_SoulTowerResume : VRL::Packet {
    ZQD_RECORD;
};

// Can carry a run to continue, a finished result, or neither, as both handles are nullable. Test
// each one as well as `result`.
struct G2C_SoulTowerResumeAck : VRL::Packet {
    ZQD_RECORD;
    eSoulTowerResumeResult result{};
    Shared<P_SoulTowerResumeData> resume_data;      // nullable
    Shared<P_SoulTowerFinishedData> finished_data;  // nullable
};

// Has no reply.
struct C2G_SoulTowerResumeCanceled : VRL::Packet {
    ZQD_RECORD;
};

struct C2G_SoulTowerStart : VRL::Packet {
    ZQD_RECORD;
    uint8_t selected_deck_idx = 0;
    eREWARD_TYPE selected_require_item{};
};

struct G2C_SoulTowerStartAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    DateTime last_charge_time;
    int64_t soultower_key = 0;
    eBattleFlags battle_flags{};
    SharedList<Shared<CS_MonsterCardData>> monster_card_list;
    eCheckBattleTimeType check_battle_timetype{};
    Shared<CS_RewardApplyData> reward_apply_data;   // nullable
    Shared<CS_SoulTowerPlayData> update_play_data;  // nullable
};

// --- Floor users and rankings ---

struct C2G_SoulTowerFloorDetail : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
};

struct G2C_SoulTowerFloorDetailAck : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
    // This list and the next are separate handles, and either may be null. Their element types
    // differ only by `ranking`.
    SharedList<Shared<P_SoulTowerFloorUserData>> user_detail_list;
    SharedList<Shared<P_SoulTowerFloorUserRankData>> user_rank_detail_list;
};

struct C2G_SoulTowerFloorUsers : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_SoulTowerFloorUsersAck : VRL::Packet {
    ZQD_RECORD;
    bool is_refresh = false;
    SharedList<Shared<P_SoulTowerFloorUsersShortData>> user_short_list;
    // Nullable on its own, so the floor list can arrive without any ranking for the player.
    Shared<P_SoulTowerFloorRankData> rank_data;  // nullable
};

struct C2G_SoulTower_2_FloorRankGet : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
};

struct G2C_SoulTower_2_FloorRankGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
    SharedList<Shared<P_SoulTower2FloorRankData>> rank_list;
};

// --- Second tower battles ---

struct C2G_SoulTower_2_BattleFailed : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
    eBATTLE_FORCED_FINISHED_REASON reason{};
};

struct G2C_SoulTower_2_BattleFailedAck : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
    // Has the same type and nearly the same name as `defeat_count` in the floor entry, which the
    // update methods leave alone, so a receiver has to copy it over itself.
    int32_t update_defeat_count = 0;
};

// Reports the time and card counts but no stars. The stars come back in the answer's
// `update_floor_data`, so a client should not count on its own figure.
struct C2G_SoulTower_2_BattleFinished : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
    float clear_time_seconds = 0;
    uint8_t all_card_count = 0;
    uint8_t alive_card_count = 0;
    int32_t defeat_enemy_count = 0;
    List<int32_t> card_idn_list;
    SharedList<Shared<CS_SupportCardShortData>> support_card_short_list;
};

struct G2C_SoulTower_2_BattleFinishedAck : VRL::Packet {
    ZQD_RECORD;
    bool is_first_clear = false;
    // Not marked nullable, unlike the last two handles. It is a whole floor entry, so it carries
    // the time, stars and deck together.
    Shared<CS_SoulTower2_FloorData> update_floor_data;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;                  // nullable
    Shared<CS_AchievementContainer> achievement_update_container;  // nullable
};

struct C2G_SoulTower_2_BattleStart : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
    // A List held by value, while UpdateFloorData_Start takes a SharedList, so the deck cannot be
    // passed on without turning it into a shared one.
    List<int32_t> deck_card_idns;
    Shared<CS_SupportSelectData> support_select;  // nullable
};

struct G2C_SoulTower_2_BattleStartAck : VRL::Packet {
    ZQD_RECORD;
    eSoulTower2StartResult result{};
    eBattleFlags battle_flags{};
    int32_t floor = 0;
    SharedList<Shared<CS_MonsterCardData>> monster_card_list;
    Shared<CS_SupportCardData> support_card;                  // nullable
    Shared<CS_DungeonSupportUpdateData> support_update_data;  // nullable
    Shared<CS_RewardApplyData> reward_apply_data;             // nullable
    // Null can stand for no point update, but `update_gold` below is a plain number whose 0 looks
    // the same as a field left unset.
    Shared<CS_Point> update_point;                            // nullable
    int32_t update_gold = 0;
};

struct C2G_SoulTower_2_BattleSweep : VRL::Packet {
    ZQD_RECORD;
    int32_t sweep_count = 0;
    int32_t floor = 0;
};

struct G2C_SoulTower_2_BattleSweepAck : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
    // Test before use, as with `reward_apply_data` below. Neither is certain to be there just
    // because the sweep was answered.
    Shared<CS_Point> update_point;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_SoulTower_2_SupportCardGet : VRL::Packet {
    ZQD_RECORD;
    int32_t floor = 0;
};

struct G2C_SoulTower_2_SupportCardGetAck : VRL::Packet {
    ZQD_RECORD;
    // Friend cards and mercenary cards have different element types and come as two lists, either
    // of which may be null.
    SharedList<Shared<CS_SupportFriendCardData>> updated_friend_card_list;
    SharedList<Shared<CS_SupportMercenaryCardData>> paid_mercenary_card_list;
};

}  // namespace zqd
