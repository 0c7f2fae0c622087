/*
 * Declares the data of two duel modes. The first is built around opponents, named by
 * duel_user_idx, and rankings; the second around rounds, with cards placed by deck group and deck.
 * The second mode's packets cover information, entry, battle start, synchronization, resume and
 * result, and they share round_idx and deck_group_idx as keys. Its records are nested, so one
 * card, round or runtime entry serves several packets. Some parts are null when a reply does not
 * bring them.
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
#include "net/packets/duel_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for the two duel modes.
namespace zqd {

// --- Duel records ---

struct CS_DuelConfig : VRL::Record {
    // A struct with this line has its field list in duel.cpp; change the two together.
    ZQD_RECORD;
    uint8_t version = 0;
    uint8_t deck_card_max = 0;
    uint8_t daily_free_challenge_count = 0;
    int32_t challenge_wait_seconds = 0;
    std::string topinfo_reward_description;
};

struct CS_DuelUser : VRL::Record {
    ZQD_RECORD;
    // 64 bits wide here, in the history and in the battle packets; storing it in an int32_t would
    // cut it off.
    int64_t duel_user_idx = 0;
    std::string user_nickname;
    int32_t user_level = 0;
    int64_t ranking = 0;
    List<Shared<CS_AttributeCardBaseData>> card_list;
    int32_t key_card_idn = 0;
};

// One deck of the first mode. The index in card_idns is the slot, so removing an element shifts
// the later cards into other slots.
struct CS_DuelDeckData : VRL::Record {
    ZQD_RECORD;
    eDuelDeckType deck_type{};
    List<int32_t> card_idns;

    bool IsEmpty() const;
    // AtOr covers a slot outside the list, so callers need no bounds test of their own. A fallback
    // value is not a card, so check for it before looking one up.
    int32_t GetCardIDN(int32_t slot) const { return card_idns.AtOr(slot); }
};

// Keeps the ranking before and after the duel, so the change is their difference: from 120 to 95
// is 25 places.
struct CS_DuelHistory : VRL::Record {
    ZQD_RECORD;
    int64_t duel_user_idx = 0;
    std::string user_nickname;
    int32_t card_idn_1 = 0;
    bool victory = false;
    int64_t before_ranking = 0;
    int64_t changed_ranking = 0;
    DateTime duel_time;
};

struct CS_DuelRewardInfo : VRL::Record {
    ZQD_RECORD;
    eDuelRankRewardInfoType rank_type{};
    int32_t rank_value = 0;
    int32_t reward_gold = 0;
};

struct CS_DuelTopInfo : VRL::Record {
    ZQD_RECORD;
    DateTime top_begin_time;
    int32_t win_count = 0;
    SharedList<Shared<CS_RewardData>> reward_list;
};

// Reaches the client through a pointer that may be null in G2C_DuelBattleResultAck; no record
// there is not the same as equal rankings.
struct P_DuelRankingInfo : VRL::Record {
    ZQD_RECORD;
    int64_t old_ranking = 0;
    int64_t new_ranking = 0;
};

// --- Duel 2 records ---

struct CS_Duel2ConfigData : VRL::Record {
    ZQD_RECORD;
    // Holds the synchronization flags, which have no effect on IsSyncData without a positive
    // sync_every_seconds.
    eDuel2ConfigFlag flags{};
    std::string npc_actor_image;
    std::string npc_actor_name;
    int32_t max_round = 0;
    uint8_t max_deck_count = 0;
    uint8_t max_card_count = 0;
    eDUEL2_RESET_TIME_TYPE reset_type{};
    int32_t reset_value = 0;
    // In seconds. Zero or a negative value makes IsSyncData false even with the flags set.
    int32_t sync_every_seconds = 0;
    Shared<CS_Duel2MessageInfo> message_info;  // nullable
    SharedList<Shared<CS_PriorityRequireItemData>> require_item_list;
    SharedList<eFUNCTION_TYPE> runtime_sync_ignore_act_functions;

    // One common bit is enough, so pass a single flag when a particular one is needed.
    bool HasFlag(eDuel2ConfigFlag flag) const { return HasAnyFlag(flags, flag); }
    // Tells whether either kind of synchronization is on. To learn which kind, ask HasFlag for
    // each flag.
    bool IsSyncData() const;
};

// Optional in the configuration. message_list is itself a SharedList, so it can be unset even when
// this record is present.
struct CS_Duel2MessageInfo : VRL::Record {
    ZQD_RECORD;
    float msg_repeat_sec = 0;
    SharedList<std::string> message_list;
};

// Wrapping the list in a record lets a reply leave out the entry with a null pointer, which stays
// distinct from an entry that has no cards.
struct CS_Duel2EnterData : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_Duel2EnterCardData>> enter_card_list;
};

// deck_group_idx and deck_idx together place the card, and both are single bytes, so neither can
// exceed 255. Level and enchant are held as values of their own beside card_idn.
struct CS_Duel2EnterCardData : VRL::Record {
    ZQD_RECORD;
    uint8_t deck_group_idx = 0;
    uint8_t deck_idx = 0;
    int32_t card_idn = 0;
    int32_t card_level = 0;
    uint8_t card_enchant = 0;
    Shared<CS_Duel2RuntimeCardData> runtime_card_data;

    void Set(const CS_CardBaseData& card_data);
};

// What the client sends for a card on entry: its place and its id, without level, enchant or
// runtime data.
struct _P_Duel2EnterRegistCardData : VRL::Record {
    ZQD_RECORD;
    uint8_t deck_group_idx = 0;
    uint8_t deck_idx = 0;
    int32_t card_idn = 0;
};

// Groups the round list with the last entry time, so G2C_Duel2InfoGetAck can carry or omit both
// through one pointer.
struct _P_Duel2RoundInfoData : VRL::Record {
    ZQD_RECORD;
    DateTime last_enter_time;
    SharedList<Shared<CS_Duel2RoundData>> round_data_list;
};

// Describes a round and its opponent. round_idx is the key that the battle, result and enemy
// change packets send back.
struct CS_Duel2RoundData : VRL::Record {
    ZQD_RECORD;
    int32_t round_idx = 0;
    bool is_clear = false;
    eDUEL2_ROUND_TYPE round_type{};
    uint8_t enemy_deck_group_idx = 0;
    std::string enemy_nickname;
    int32_t enemy_level = 0;
    std::string guild_name;
    std::string guild_emblem;
    int32_t represent_card_idn = 0;
    Shared<CS_RewardData> reward_data;
    // Counts enemy changes for this round only; reset_challenge_count in the replies is a separate
    // number.
    int32_t change_enemy_count = 0;
};

// Joins a round with a short list of the enemy's cards. enemy_power_ratio may be null even when
// the other two parts are filled.
struct _P_Duel2PlayRoundEnemyData : VRL::Record {
    ZQD_RECORD;
    Shared<CS_Duel2RoundData> round_data;
    List<Shared<CS_Duel2CardShortData>> enemy_card_short_list;
    Shared<CS_Duel2EnemyPowerRatio> enemy_power_ratio;  // nullable
};

// Extends the short card data with its place in the decks and its runtime data, so code written
// for the base type can also take these cards.
struct CS_Duel2CardShortData : CS_CardBaseShortData {
    ZQD_RECORD;
    uint8_t deck_group_idx = 0;
    uint8_t deck_idx = 0;
    Shared<CS_Duel2RuntimeCardData> runtime_card_data;
};

// Has one general ratio and a list of ratios for single ability types. The general one starts at 0
// and not at 1, so a record built by hand must set it.
struct CS_Duel2EnemyPowerRatio : VRL::Record {
    ZQD_RECORD;
    float default_all_ratio = 0;
    SharedList<Shared<CS_Duel2EnemyPowerEachRatio>> each_ratio_list;
};

struct CS_Duel2EnemyPowerEachRatio : VRL::Record {
    ZQD_RECORD;
    eABILITY_TYPE ability_type{};
    float ratio = 0;
};

// round_begin and round_end bound the rounds that the listed requirements belong to.
struct CS_Duel2RoundChangeEnemyData : VRL::Record {
    ZQD_RECORD;
    int32_t round_begin = 0;
    int32_t round_end = 0;
    List<Shared<CS_PriorityRequireItemData>> change_enemy_require_items;
};

// Has what a battle needs at its start: the images, the flags and the cards of both sides. It is
// also the base of the resume data, so a field added here appears in both.
struct _P_Duel2BattleStartData : VRL::Record {
    ZQD_RECORD;
    int32_t round_idx = 0;
    uint8_t deck_group_idx = 0;
    eBattleFlags battle_flags{};
    std::string background_image_name;
    std::string board_image_name;
    std::string screen_effect_name;
    List<Shared<CS_Duel2BattleCardData>> mine_card_list;
    List<Shared<CS_Duel2BattleCardData>> enemy_card_list;
};

// Is a full start record plus the stats reached so far. Code that sets up a battle from the base
// type can take it as well, and then apply the two lists. Their element type is the one
// C2G_Duel2BattleSync sends.
struct _P_Duel2BattleResumeData : _P_Duel2BattleStartData {
    ZQD_RECORD;
    List<Shared<CS_CardBattleSyncClient>> mine_card_stat_sync_list;
    List<Shared<CS_CardBattleSyncClient>> enemy_card_stat_sync_list;
};

// Adds only deck_idx to place the card; the deck group stands once in the battle record that holds
// the list.
struct CS_Duel2BattleCardData : CS_AttributeCardBaseData {
    ZQD_RECORD;
    uint8_t deck_idx = 0;
    Shared<CS_Duel2RuntimeCardData> runtime_card_data;
};

// Adds no fields. It gives the shared runtime data a type of its own, which the second mode's
// records refer to.
struct CS_Duel2RuntimeCardData : CS_RuntimeCardSyncData {
    ZQD_RECORD;
};

// Ties runtime data to a card by id, so the sync lists can leave out cards or change their order.
struct CS_Duel2SyncRuntimeCardData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    Shared<CS_Duel2RuntimeCardData> runtime_card_data;
};

// Has the same two lists as C2G_Duel2BattleResult, gathered in one record so that the reply can
// omit both with one null pointer.
struct _P_Duel2BattleResultSyncData : VRL::Record {
    ZQD_RECORD;
    SharedList<Shared<CS_Duel2SyncRuntimeCardData>> mine_runtime_sync_data;
    SharedList<Shared<CS_Duel2SyncRuntimeCardData>> enemy_runtime_sync_data;
};

// --- Duel ---

struct C2G_DuelBattleResult : VRL::Packet {
    // card_idn and duel_card_idn are two separate cards beside the opponent's duel_user_idx; take
    // care not to swap them, since both are int32_t.
    ZQD_RECORD;
    int32_t card_idn = 0;
    int64_t duel_user_idx = 0;
    int32_t duel_card_idn = 0;
    bool is_victory = false;
};

struct G2C_DuelBattleResultAck : VRL::Packet {
    ZQD_RECORD;
    bool is_victory = false;
    DateTime last_challenge_time;
    Shared<P_DuelRankingInfo> ranking_info;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

// Names a deck by index and may also carry a whole deck. duel_deck_attack_data can be null, so the
// index has to be filled in its own right.
struct C2G_DuelBattleStart : VRL::Packet {
    ZQD_RECORD;
    int64_t duel_user_idx = 0;
    uint8_t selected_deck_idx = 0;
    Shared<CS_DuelDeckData> duel_deck_attack_data;  // nullable
};

struct G2C_DuelBattleStartAck : VRL::Packet {
    ZQD_RECORD;
    int64_t duel_user_idx = 0;
    std::string background_image_name;
    std::string board_image_name;
    std::string screen_effect_name;
    eBattleFlags battle_flags{};
    Shared<CS_DailyCountCheckData> daily_count_check_data;  // nullable
};

struct C2G_DuelChallengeReset : VRL::Packet {
    ZQD_RECORD;
};

// Read result first: both pointers may be null, and neither tells by itself how the reset ended.
struct G2C_DuelChallengeResetAck : VRL::Packet {
    ZQD_RECORD;
    eDuelChallengeResetResult result{};
    Shared<CS_RewardApplyData> reward_apply_data;     // nullable
    Shared<CS_DailyCountCheckData> daily_count_data;  // nullable
};

struct C2G_DuelHistoryGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_DuelHistoryGetAck : VRL::Packet {
    ZQD_RECORD;
    List<Shared<CS_DuelHistory>> history_list;
};

struct C2G_DuelInfoGet : VRL::Packet {
    ZQD_RECORD;
};

// Check fail_type before relying on the rest, since the other fields keep their defaults when
// nothing fills them. The two lists are SharedLists and can be unset, and the last two pointers
// may be null.
struct G2C_DuelInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eDuelInfoFailType fail_type{};
    DateTime last_reward_time;
    DateTime next_reward_time;
    int64_t ranking = 0;
    int64_t ranker_total = 0;
    int32_t in_ranker_value = 0;
    DateTime last_duel_time;
    DateTime last_challenge_time;
    SharedList<Shared<CS_DuelUser>> duel_user_list;
    SharedList<Shared<CS_DuelDeckData>> my_deck_list;
    Shared<CS_RewardData> challenge_reset_price;  // nullable
    Shared<CS_DuelTopInfo> top_info;              // nullable
};

struct C2G_DuelRewardInfoGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_DuelRewardInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    List<Shared<CS_DuelRewardInfo>> reward_info_list;
};

// --- Duel 2 ---

struct C2G_Duel2BattleResult : VRL::Packet {
    // round_idx and deck_group_idx have the same types as in C2G_Duel2BattleStart, so the values
    // sent at the start can be reused here.
    ZQD_RECORD;
    int32_t round_idx = 0;
    uint8_t deck_group_idx = 0;
    bool is_victory = false;
    SharedList<Shared<CS_Duel2SyncRuntimeCardData>> mine_runtime_sync_data;
    SharedList<Shared<CS_Duel2SyncRuntimeCardData>> enemy_runtime_sync_data;
};

// is_victory concerns the battle and is_clear is kept apart from it, so do not derive one from the
// other.
struct G2C_Duel2BattleResultAck : VRL::Packet {
    ZQD_RECORD;
    int32_t round_idx = 0;
    bool is_victory = false;
    Shared<_P_Duel2BattleResultSyncData> result_sync_data;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    bool is_clear = false;
};

// One request serves two wishes, told apart by cancel, which starts as false.
struct C2G_Duel2BattleResume : VRL::Packet {
    ZQD_RECORD;
    bool cancel = false;
};

// cancel_deck_group_idx is 0 by default, and 0 can also be a real index, so it means something
// only together with result.
struct G2C_Duel2BattleResumeAck : VRL::Packet {
    ZQD_RECORD;
    eDuel2ResumeResult result{};
    uint8_t cancel_deck_group_idx = 0;
    Shared<_P_Duel2BattleResumeData> resume_data;  // nullable
};

struct C2G_Duel2BattleStart : VRL::Packet {
    ZQD_RECORD;
    int32_t round_idx = 0;
    uint8_t deck_group_idx = 0;
};

// The start data sits in a record of its own, the same type that the resume data extends.
struct G2C_Duel2BattleStartAck : VRL::Packet {
    ZQD_RECORD;
    Shared<_P_Duel2BattleStartData> battle_start_data;
};

// Has no reply.
struct C2G_Duel2BattleSync : VRL::Packet {
    // No answer confirms arrival, so the sender cannot learn from this exchange whether the stats
    // were taken over.
    ZQD_RECORD;
    int32_t round_idx = 0;
    uint8_t deck_group_idx = 0;
    SharedList<Shared<CS_CardBattleSyncClient>> mine_card_stat_sync_list;
    SharedList<Shared<CS_CardBattleSyncClient>> enemy_card_stat_sync_list;
};

struct C2G_Duel2ChangeEnemy : VRL::Packet {
    ZQD_RECORD;
    int32_t round_idx = 0;
    eREWARD_TYPE selected_req_item_type{};
};

// Test both pointers separately; a reply can bring applied rewards without a new enemy.
struct G2C_Duel2ChangeEnemyAck : VRL::Packet {
    ZQD_RECORD;
    Shared<_P_Duel2PlayRoundEnemyData> play_round_data;  // nullable
    Shared<CS_RewardApplyData> reward_apply_data;        // nullable
};

struct C2G_Duel2Enter : VRL::Packet {
    ZQD_RECORD;
    List<Shared<_P_Duel2EnterRegistCardData>> enter_regist_card_list;
};

// A null update_enter_data means that no entry data came with the reply, while an existing record
// with an empty list means an entry without cards.
struct G2C_Duel2EnterAck : VRL::Packet {
    ZQD_RECORD;
    DateTime update_enter_time;
    int32_t reset_challenge_count = 0;
    Shared<_P_Duel2PlayRoundEnemyData> play_round_data;             // nullable
    Shared<CS_Duel2EnterData> update_enter_data;                    // nullable
    Shared<CS_Duel2RoundChangeEnemyData> change_enemy_config_data;  // nullable
};

// Uses the same flag type as duel2_flags in the reply, so what was asked and what came back can be
// compared bit by bit.
struct C2G_Duel2InfoGet : VRL::Packet {
    ZQD_RECORD;
    eDuel2Flag req_flags{};
};

struct G2C_Duel2InfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eDuel2Flag duel2_flags{};
    int32_t reset_challenge_count = 0;
    Shared<CS_Duel2ConfigData> update_config_data;                  // nullable
    Shared<CS_Duel2EnterData> enter_data;                           // nullable
    Shared<_P_Duel2RoundInfoData> round_info_data;                  // nullable
    Shared<_P_Duel2PlayRoundEnemyData> play_round_data;             // nullable
    Shared<CS_Duel2RoundChangeEnemyData> change_enemy_config_data;  // nullable

    // Tests the flags of the reply and not the pointers. A set flag does not replace the null test
    // on the matching data.
    bool HasFlag(eDuel2Flag flag) const { return HasAnyFlag(duel2_flags, flag); }
};

struct C2G_Duel2ResetChallenge : VRL::Packet {
    ZQD_RECORD;
    eREWARD_TYPE require_type{};
};

// reset_challenge_count is a plain number with default 0, so consult result before storing it over
// a known count.
struct G2C_Duel2ResetChallengeAck : VRL::Packet {
    ZQD_RECORD;
    eDuel2ResetResult result{};
    int32_t reset_challenge_count = 0;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

// Has no reply.
struct C2G_Duel2RuntimeDataSync : VRL::Packet {
    // Sends runtime data by card for both sides, with the element type that the battle result
    // uses. The lists may be unset.
    ZQD_RECORD;
    int32_t round_idx = 0;
    SharedList<Shared<CS_Duel2SyncRuntimeCardData>> mine_runtime_sync_data;
    SharedList<Shared<CS_Duel2SyncRuntimeCardData>> enemy_runtime_sync_data;
};

}  // namespace zqd
