/*
 * Holds the data exchanged for guild supporters, guild boss raids and crack-boss raids, with next
 * to no logic of its own. A C2G_ request is answered by the G2C_ packet of the same name with Ack
 * added, and the CS_ records are the pieces those packets carry through Shared and SharedList. The
 * supporter and guild boss raid acks give an eGuildResult with a last_user_type, while the
 * crack-boss rank and prepare acks have no result code and leave their pointers and lists to show
 * what came back. Some records name types defined further down, so they need a declaration from
 * the includes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/common.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_battle_enums.h"
#include "net/packets/guild_enums.h"
#include "net/packets/raid.h"
#include "net/packets/raid_enums.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for guild supporters and guild boss raids.
namespace zqd {

// --- Supporter records ---

struct CS_GuildSupporterSlot : VRL::Record {
    ZQD_RECORD;
    // C2G_GuildSupporterDispatch and C2G_GuildSupporterReturn send this same pair of supporter_idn
    // and card_idn, so a slot holds all that a return request needs.
    int32_t supporter_idn = 0;
    int32_t card_idn = 0;
    int32_t employment_gold = 0;
    DateTime start_time;
};

// Carries account_idx beside the card fields because C2G_GuildSupporterEmploy names a supporter by
// account_idx and card_idn, not by supporter_idn.
struct CS_GuildSupportCardData : CS_CardBaseData {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t supporter_idn = 0;
    std::string nickname;
    int32_t use_count = 0;
    DateTime start_time;
};

struct CS_SupportGuildFriendCardData : CS_CardBaseShortData {
    ZQD_RECORD;
    int64_t guild_friend_idx = 0;
    DateTime last_supported_time;
    int32_t decrease_minutes_supported_time = 0;

    // The timeout is not stored in the record, so the caller passes it, in minutes like
    // decrease_minutes_supported_time. A value in seconds, such as 3600 for one hour, would count
    // as 60 hours.
    DateTime GetEnableSupportTime(int32_t support_time_out_minutes) const;
};

// Repeats the three fields that CS_SupportGuildFriendCardData adds to its card base, so the
// prepare ack can refresh a friend's support times without sending the card again.
// guild_friend_idx is the key for finding the entry to update.
struct CS_GuildFriendUpdateData : VRL::Record {
    ZQD_RECORD;
    int64_t guild_friend_idx = 0;
    DateTime last_supported_time;
    int32_t decrease_minutes_supported_time = 0;
};

// --- Guild battle and boss records ---

struct CS_GuildBattleData : VRL::Record {
    ZQD_RECORD;
    // Starts as None. The type does not tie this value to the two pointers below, so code that
    // picks a branch by battle_type still has to test the pointer it then uses.
    eGuildBattleType battle_type{};
    int32_t open_count = 0;
    std::string banner_image;
    Shared<CS_GuildBattle_BossData> boss_data;             // nullable
    Shared<CS_GuildBattle_CrackBossData> crack_boss_data;  // nullable
};

struct CS_GuildBattle_BossData : VRL::Record {
    ZQD_RECORD;
    int32_t raid_rune_count = 0;
};

struct CS_GuildBattle_CrackBossData : VRL::Record {
    ZQD_RECORD;
    DateTime begin_time;
    DateTime end_time;
    std::string description_text;
};

// Settings and running state are kept apart. This record lists the settings of each raid,
// CS_GuildBossRaidValue holds its times and rune use, and G2C_GuildBossRaidInfoGetAck delivers
// both, to be joined on raid_idn.
struct CS_GuildBossConfig : CS_BaseRaidConfig {
    ZQD_RECORD;
    SharedList<Shared<CS_GuildBossRaidConfig>> raid_config_list;
};

struct CS_GuildBossRaidConfig : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t open_time_minutes = 0;
    int32_t guild_raid_rune = 0;
    SharedList<Shared<CS_GuildPoint>> open_cost_list;
    SharedList<Shared<CS_GuildBossRaidSaveRuneConfig>> stage_save_rune_list;

    int32_t GetStageSaveRuneCount(int32_t stage) const;
};

struct CS_GuildBossRaidSaveRuneConfig : VRL::Record {
    ZQD_RECORD;
    // Both fields are one byte wide, so an entry can stand for stages 0 to 255 only; 300 would be
    // stored as 44. GetStageSaveRuneCount takes and returns int32_t, which hides this limit from
    // its callers.
    uint8_t stage = 0;
    uint8_t save_rune = 0;
};

struct CS_GuildBossRaidValue : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    DateTime open_time;
    DateTime expire_time;
    int32_t played_guild_raid_rune = 0;

    // The record has played_guild_raid_rune but no limit to hold it against, so the caller
    // supplies max_raid_rune as well as the clock. The answer belongs to the curr_time passed in
    // and has to be asked for again as time moves on.
    bool IsOpend(DateTime curr_time, int32_t max_raid_rune) const;
};

struct CS_GuildCrackBossConfig : CS_BaseRaidConfig {
    ZQD_RECORD;
    float boss_hp_color_cycle_percent = 0;
    SharedList<Shared<CS_GuildCrackBossRaidConfig>> raid_config_list;
};

struct CS_GuildCrackBossRaidConfig : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    eGuildCrackBossRaidConfigFlag flags{};
    int32_t daily_free_enter_count = 0;
    eDailyCountCheckType daily_count_check_type{};
    uint8_t join_time_limit_day = 0;
    std::string boss_name;
    SharedList<Shared<CS_PriorityRequireItemData>> require_items;

    // This is an any-of test: a combined mask such as SupportDisable | MercenaryEnable (3) asks
    // whether either bit is set, not both. Ask twice when both are required.
    bool HasFlag(eGuildCrackBossRaidConfigFlag flag) const { return HasAnyFlag(flags, flag); }
};

struct CS_GuildCrackBossRaidInfo : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t current_phase = 0;
    DateTime boss_finished_time;
    int32_t boss_hp_current = 0;
    int32_t boss_hp_max = 0;

    // raid_state has no raid_idn, so the caller must first match the raid_idn of the ack that
    // brought it with the one in this record.
    void UpdateState(const CS_GuildCrackBossRaidState& raid_state);
};

// Has the same four fields as CS_GuildCrackBossRaidInfo apart from raid_idn, which the rank acks
// carry next to it.
struct CS_GuildCrackBossRaidState : VRL::Record {
    ZQD_RECORD;
    int32_t current_phase = 0;
    DateTime boss_finished_time;
    int32_t boss_hp_current = 0;
    int32_t boss_hp_max = 0;
};

// raid_key and content_server_id are also fields of C2G_GuildSupporterEmploy, so they are still of
// use after host_name and port have served to connect.
struct CS_RaidBattleConnectionData : VRL::Record {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int32_t content_server_id = 0;
    std::string host_name;
    int16_t port = 0;
};

// --- Crack-boss ranking records ---

struct CS_RGCB_BattleUserRankData : CS_GameRankingDataBase {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int16_t account_level = 0;
    int32_t key_card_idn = 0;
    std::string nickname;
    int64_t guild_idx = 0;
    int16_t guild_level = 0;
    std::string guild_name;
    std::string guild_emblem;
    bool is_finished = false;
    // Damage totals are 64-bit while boss_hp_max is 32-bit, so a sum may pass 2,147,483,647; keep
    // the wide type when adding or comparing them.
    int64_t total_damage = 0;
};

struct CS_RGCB_GuildRankData : CS_GameRankingDataBase {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    int16_t guild_level = 0;
    std::string guild_name;
    std::string guild_emblem;
    bool is_finished = false;
    DateTime finished_time;
    int64_t total_damage = 0;
};

struct CS_RGCB_GuildUserRankData : CS_GameRankingDataBase {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int16_t account_level = 0;
    int32_t key_card_idn = 0;
    std::string nickname;
    int64_t total_damage = 0;
};

// --- Supporters ---

struct C2G_GuildFriend_SupportCardGet : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
};

struct G2C_GuildFriend_SupportCardGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    SharedList<Shared<CS_SupportGuildFriendCardData>> updated_guild_friend_card_list;
    SharedList<Shared<CS_SupportMercenaryCardData>> paid_mercenary_card_list;
};

struct C2G_GuildMySupporterListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildMySupporterListGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    SharedList<Shared<CS_GuildSupporterSlot>> my_supporter_list;
};

struct C2G_GuildSupporterDispatch : VRL::Packet {
    ZQD_RECORD;
    int32_t supporter_idn = 0;
    int32_t card_idn = 0;
};

struct G2C_GuildSupporterDispatchAck : VRL::Packet {
    ZQD_RECORD;
    // Value-initialised to zero, which is Success, so an ack that was never filled in also reads
    // as Success. Test slot_info as well as the result.
    eGuildResult result{};
    eGuildUserType last_user_type{};
    Shared<CS_GuildSupporterSlot> slot_info;  // nullable
};

struct C2G_GuildSupporterEmploy : VRL::Packet {
    ZQD_RECORD;
    int32_t content_server_id = 0;
    int32_t raid_idn = 0;
    int64_t raid_key = 0;
    int64_t account_idx = 0;
    int32_t card_idn = 0;
    uint8_t position = 0;
};

struct G2C_GuildSupporterEmployAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    eRAID_ROOM_STATE_TYPE room_state{};
};

struct C2G_GuildSupporterListGet : VRL::Packet {
    ZQD_RECORD;
    bool is_forced = false;
};

struct G2C_GuildSupporterListGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    // Sent beside the list, so an empty supporter_card_list has to be read together with this
    // flag.
    bool is_reset = false;
    SharedList<Shared<CS_GuildSupportCardData>> supporter_card_list;
};

struct C2G_GuildSupporterReturn : VRL::Packet {
    ZQD_RECORD;
    int32_t supporter_idn = 0;
    int32_t card_idn = 0;
};

struct G2C_GuildSupporterReturnAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    // The ack names the slot by supporter_idn alone and does not repeat the card_idn of the
    // request.
    int32_t supporter_idn = 0;
    Shared<CS_Point> reward_point;  // nullable
};

// --- Guild battles and the guild boss raid ---

struct C2G_GuildBattleListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildBattleListGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    SharedList<Shared<CS_GuildBattleData>> battle_info_list;
};

struct C2G_GuildBossRaidInfoGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildBossRaidInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    Shared<CS_GuildBossConfig> raid_config;  // nullable
    SharedList<Shared<CS_GuildBossRaidValue>> raid_value_list;
};

struct C2G_GuildBossRaidOpen : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
};

struct G2C_GuildBossRaidOpenAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    // A second result next to the guild one. Both start at zero, which is Success in either
    // enumeration, so an open counts as successful only when both have been checked.
    eRaidOpenResult open_result{};
    Shared<CS_GuildBossRaidValue> open_raid_value;  // nullable
    SharedList<Shared<CS_GuildPoint>> update_point_list;
};

// --- Guild crack boss ---

struct C2G_GuildCrackBossBattleUserRankGet : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    // Pairs with boss_raid_state in the ack. Readers there go by the pointer, which can be null,
    // rather than by what they asked for.
    bool get_raid_state = false;
};

struct G2C_GuildCrackBossBattleUserRankGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t show_row = 0;
    SharedList<Shared<CS_RGCB_BattleUserRankData>> rank_list;
    // Kept apart from rank_list, so this row can be given even when it lies outside the listed
    // ones.
    Shared<CS_RGCB_BattleUserRankData> my_rank;          // nullable
    Shared<CS_GuildCrackBossRaidState> boss_raid_state;  // nullable
};

struct C2G_GuildCrackBossEnterInfoGet : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    uint8_t selected_deck_idx = 0;
    eREWARD_TYPE req_item_type{};
    Shared<CS_SupportSelectData> support_select;  // nullable
};

struct G2C_GuildCrackBossEnterInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    // Uses its own enumeration, whose numbers differ from eGuildResult: JoinTimeLimit is 7 here
    // and 16 there, so the two cannot share a table indexed by number.
    eGuildCrackBossEnterResult result{};
    int32_t raid_idn = 0;
    Shared<CS_SupportCardData> support_card;              // nullable
    Shared<CS_RaidBattleConnectionData> connection_info;  // nullable
};

struct C2G_GuildCrackBossGuildRankGet : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    bool get_raid_state = false;
};

struct G2C_GuildCrackBossGuildRankGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t show_row = 0;
    int32_t total_ranker = 0;
    int32_t in_ranker_value = 0;
    SharedList<Shared<CS_RGCB_GuildRankData>> rank_list;
    Shared<CS_RGCB_GuildRankData> my_guild_rank;         // nullable
    Shared<CS_GuildCrackBossRaidState> boss_raid_state;  // nullable
};

struct C2G_GuildCrackBossGuildUserRankGet : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    bool get_raid_state = false;
};

struct G2C_GuildCrackBossGuildUserRankGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t show_row = 0;
    SharedList<Shared<CS_RGCB_GuildUserRankData>> rank_list;
    Shared<CS_RGCB_GuildUserRankData> my_rank;           // nullable
    Shared<CS_GuildCrackBossRaidState> boss_raid_state;  // nullable
};

// Carries the same four fields as C2G_GuildCrackBossEnterInfoGet, so a change to the choices sent
// in one concerns the other too.
struct C2G_GuildCrackBossPrepare : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    uint8_t selected_deck_idx = 0;
    eREWARD_TYPE req_item_type{};
    Shared<CS_SupportSelectData> support_select;  // nullable
};

// Names neither a raid nor a result, so the handler has to know from its own request which raid
// this answers. The three pointers are independent, and each needs its own null test.
struct G2C_GuildCrackBossPrepareAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_DailyCountCheckData> daily_count_check_data;        // nullable
    Shared<CS_GuildFriendUpdateData> friend_support_update_data;  // nullable
    Shared<CS_RewardApplyData> reward_apply_data;                 // nullable
    int32_t update_gold = 0;
};

struct C2G_GuildCrackBossRaidInfoGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildCrackBossRaidInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    // Bits can be combined, for example ConfigReset | IsSeasonCurrent gives 3, so test single bits
    // instead of comparing the whole value.
    eGuildCrackBossRaidInfoFlag flags{};
    Shared<CS_GuildCrackBossConfig> raid_config;  // nullable
    SharedList<Shared<CS_GuildCrackBossRaidInfo>> raid_info_list;
};

}  // namespace zqd
