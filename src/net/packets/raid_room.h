/*
 * Carries the traffic of a raid from entering the room through the battle to the rewards, plus the
 * separate sync traffic of the guild crack boss. Each C2CS_ packet is either marked as having no
 * reply or answered by the CS2C_ packet of the same name with Ack added, while packets ending in
 * Notify arrive without a request. P_RaidRoomEnterData is the full picture of a room, and the room
 * notifies bring later changes to it piece by piece. Plain List members always exist, whereas
 * SharedList and Shared members can be absent and need a check before use.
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
#include "net/packets/raid_enums.h"
#include "net/packets/raid_room_enums.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for raid rooms, raid battles and the guild crack boss on a content server.
namespace zqd {

// --- Raid room ---

struct P_RaidRoomEnterData : VRL::Record {
    ZQD_RECORD;
    int32_t content_server_id = 0;
    int32_t raid_idn = 0;
    int32_t raid_stage = 0;
    int32_t req_level = 0;
    std::string room_title;
    int64_t raid_key = 0;
    int64_t guild_idx = 0;
    eRAID_ROOM_TYPE room_type{};
    int32_t max_user = 0;
    // These two fields are about the receiving player, while raid_player_list holds the entries of
    // the players in the room. A record filled in for one player is therefore wrong for another.
    uint8_t your_position = 0;
    eRAID_USER_STATE your_state{};
    List<Shared<CS_RaidPlayer>> raid_player_list;
    SharedList<Shared<CS_WaitingData>> waiting_list;
    eRAID_ROOM_OPTION_FLAG room_options{};

    bool HasOption(eRAID_ROOM_OPTION_FLAG flag) const { return HasAnyFlag(room_options, flag); }
    // CS_RaidPlayer is still an incomplete type here, so a body that reads a player's fields
    // cannot be written inline at this point.
    Shared<CS_RaidPlayer> GetPlayer(int64_t player_idx) const;
    bool IsLeader(int64_t player_idx) const;
    std::string GetLeaderNickname() const;
    // Absent, not empty, when nobody else is in the room.
    SharedList<int64_t> CollectPlayerIdx(int64_t ignore_player_idx) const;
};

// An entry is itself the short data of the player's card. CS2C_RaidRoomCardChangeNotify sends that
// same base type, so a card change brings only the base part and none of the fields declared here,
// such as position or is_ready.
struct CS_RaidPlayer : CS_CardBaseShortData {
    ZQD_RECORD;
    int64_t player_idx = 0;
    uint8_t position = 0;
    std::string user_nickname;
    std::string user_profile_url;
    eRAID_USER_STATE user_state{};
    bool is_ready = false;
    bool use_auto_first_skill = false;

    Shared<CS_RaidPlayerListShort> ToListShort() const;
};

// CS2C_RaidRoomJoinPendingNotify brings the same position, player_idx and nickname but no
// card_idn, so an entry built from that packet alone keeps card 0.
struct CS_WaitingData : VRL::Record {
    ZQD_RECORD;
    uint8_t position = 0;
    int64_t player_idx = 0;
    std::string nickname;
    int32_t card_idn = 0;
};

// --- Raid battle ---

struct CS_RaidPlayerCardData : CS_AttributeCardBaseData {
    ZQD_RECORD;
    int64_t player_idx = 0;
    uint8_t card_battle_idx = 0;
    // The key card and deck buffs have the same types as in C2CS_RaidBattleEnter. Here they come
    // back per player, next to the player_idx that they belong to.
    int32_t key_card_idn = 0;
    SharedList<Shared<CS_DeckBuffFuctionData>> deck_buff_list;
};

// Adds no fields, but gives monsters a record type of their own for the lists in
// CS2C_RaidBattleEnterAck and CS2C_RaidBattleReturnAck.
struct CS_RaidMonsterCardData : CS_MonsterCardData {
    ZQD_RECORD;
};

struct CS_AttributeGuildSupportCardData : CS_AttributeCardBaseData {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t supporter_idn = 0;
    std::string nickname;
    int32_t use_count = 0;
    DateTime start_time;
};

// One reward tagged with its player, so that a single reward_list can serve several players. The
// source fields inherited from CS_RewardData stay off the wire, so a received record cannot tell
// where the reward came from.
struct CS_RaidRewardData : CS_RewardData {
    ZQD_RECORD;
    int64_t player_idx = 0;
    int32_t reward_position = 0;
    bool has_reward_exp = false;
    eRewardApplyFlags reward_apply_flags{};
};

// --- Guild crack boss ---

struct CS_RGCB_SYNC_STATE_DATA : VRL::Record {
    ZQD_RECORD;
    uint8_t card_idx = 0;
    int32_t card_idn = 0;
    // A client reports changes, damage and heal, and not the resulting hp. The fields hp and
    // hp_max exist only in the SC_ records that go the other way.
    int32_t damage = 0;
    int32_t heal = 0;
};

struct SC_RGCB_SYNC_BASE_DATA : VRL::Record {
    ZQD_RECORD;
    uint8_t card_idx = 0;
    int32_t card_idn = 0;
    int32_t hp = 0;
    int32_t hp_max = 0;

    // The argument has no hp or hp_max, so neither can be copied from it. Being virtual, the call
    // also reaches the override of a derived record when made through a reference to this base.
    virtual void SetFromCS(const CS_RGCB_SYNC_STATE_DATA& data);
};

struct SC_RGCB_SYNC_STATE_DATA : SC_RGCB_SYNC_BASE_DATA {
    ZQD_RECORD;
    // CS2C_RaidGuildCrackBossCardSyncAck sends the base form without this field;
    // CS2C_RaidGuildCrackBossCardSyncNotify sends the form that has it.
    int32_t damage = 0;

    void SetFromCS(const CS_RGCB_SYNC_STATE_DATA& data) override;
};

struct SC_RGCB_SYNC_CARD_DATA : VRL::Record {
    ZQD_RECORD;
    uint8_t idx = 0;
    int32_t card_idn = 0;
    int32_t hp = 0;
    int32_t hp_max = 0;
    // The bits combine: a hidden boss is IsBoss and Hide together, 1 + 2 = 3. Test with HasFlag,
    // because comparing with == IsBoss would miss that card.
    eRGCB_SYNC_FLAG flags{};
    SharedList<Shared<SC_RGCB_SYNC_BUFF_DATA>> buff_list;

    bool HasFlag(eRGCB_SYNC_FLAG flag) const { return HasAnyFlag(flags, flag); }
    void SetFlag(eRGCB_SYNC_FLAG flag);
    void UnsetFlag(eRGCB_SYNC_FLAG flag);
};

struct SC_RGCB_SYNC_BUFF_DATA : VRL::Record {
    ZQD_RECORD;
};

// State of the whole fight. It reaches a client in CS2C_RaidGuildCrackBossBattleEnterAck and again
// inside a battle action whose p_sync_data is set.
struct SC_RGCB_SYNC_BATTLE_DATA : VRL::Record {
    ZQD_RECORD;
    uint8_t phase = 0;
    int32_t curr_battle_player_count = 0;
    SharedList<Shared<SC_RGCB_SYNC_CARD_DATA>> card_list;
};

struct _P_RaidGuildCrackBossBattleInfoData : VRL::Record {
    ZQD_RECORD;
    eBattleFlags battle_flags{};
    int32_t play_timeout_seconds = 0;
    int64_t random_seed = 0;
};

// One flat record serves all action types, with action_type telling them apart. The int, byte and
// float values are 0 unless set, so a 0 does not show whether a value was given.
struct _P_RaidGuildCrackBossBattleActionData : VRL::Record {
    ZQD_RECORD;
    eBattleActionType action_type{};
    int32_t int_value = 0;
    uint8_t byte_value = 0;
    float float_value = 0;
    Shared<_P_RaidGuildCrackBossBattleSyncData> p_sync_data;  // nullable
};

// Pairs the battle state with the skill list, the same two things that
// CS2C_RaidGuildCrackBossBattleEnterAck carries as battle_data and ignore_enemy_skill_list.
struct _P_RaidGuildCrackBossBattleSyncData : VRL::Record {
    ZQD_RECORD;
    Shared<SC_RGCB_SYNC_BATTLE_DATA> sync_battle_data;
    SharedList<int32_t> ignore_enemy_skill_list;
};

// --- Raid room ---

struct C2CS_RaidRoomEnter : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    std::string user_profile_url;
    int32_t card_idn = 0;
    int16_t level = 0;
    uint8_t enchant = 0;
    int32_t fighting_power = 0;
    int32_t account_level = 0;
    int32_t prev_socket_userindex = 0;
};

struct CS2C_RaidRoomEnterAck : VRL::Packet {
    ZQD_RECORD;
    // Starts as false with enter_data null, so a reply that was not filled in reads as a refusal.
    bool is_success = false;
    Shared<P_RaidRoomEnterData> enter_data;  // nullable
};

// Sent unasked.
struct CS2C_RaidRoomEnterNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    // The same record type as the entries of raid_player_list, so the newcomer can be added to
    // that list as it is.
    Shared<CS_RaidPlayer> player_data;
};

// Sent unasked.
struct CS2C_RaidRoomJoinPendingNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    std::string nickname;
    uint8_t position = 0;
};

// Has no reply.
struct C2CS_RaidRoomExit : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
};

// Sent unasked.
struct CS2C_RaidRoomExitNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    SharedList<int64_t> exit_player_idx_list;
    // One flag covers the whole list, so players who left and players who lost their connection
    // cannot be told apart within one packet.
    bool is_disconnected = false;
    // Holds a number from 0 to 255, not a bool.
    uint8_t is_disconnected_timeout = 0;
};

// Sent unasked.
struct CS2C_RaidRoomLeaderChangeNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t new_leader_player_idx = 0;
};

struct C2CS_RaidRoomTypeChange : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    eRAID_ROOM_TYPE changed_type{};
};

// Has no raid_key, so the requester must remember which room it asked about. The notify for the
// same change does name the room.
struct CS2C_RaidRoomTypeChangeAck : VRL::Packet {
    ZQD_RECORD;
    eRAID_ROOM_TYPE changed_type{};
};

// Sent unasked.
struct CS2C_RaidRoomTypeChangeNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    eRAID_ROOM_TYPE changed_type{};
};

// Has no reply.
struct C2CS_RaidRoomTitleChange : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    // Title, level and options travel together and nothing marks one as unchanged. To change only
    // the title, fill the other two with their current values, or they go out as 0.
    std::string new_title;
    int32_t req_level = 0;
    eRAID_ROOM_OPTION_FLAG room_options{};
};

// Sent unasked.
struct CS2C_RaidroomTitleChangeNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    std::string new_title;
    int32_t req_level = 0;
    eRAID_ROOM_OPTION_FLAG room_options{};
};

struct C2CS_RaidRoomCardChange : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    Shared<CS_CardBaseShortData> changed_card;
};

// Confirms by id alone; the short data of the card is in CS2C_RaidRoomCardChangeNotify.
struct CS2C_RaidRoomCardChangeAck : VRL::Packet {
    ZQD_RECORD;
    int32_t changed_card_idn = 0;
};

// Sent unasked.
struct CS2C_RaidRoomCardChangeNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    Shared<CS_CardBaseShortData> card_short_data;
};

struct C2CS_RaidRoomReady : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    // The same packet sets and clears the ready mark, so the wanted state has to be filled in: the
    // default false asks to be not ready.
    bool is_ready = false;
    bool use_auto_first_skill = false;
};

struct CS2C_RaidRoomReadyAck : VRL::Packet {
    ZQD_RECORD;
    bool is_ready = false;
    // Kept apart from is_ready, so that a failed request and a successful request to stop being
    // ready remain distinct even when is_ready is false in both.
    bool is_success = false;
};

// Sent unasked.
struct CS2C_RaidRoomReadyNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t player_idx = 0;
    // The choice of use_auto_first_skill is not passed on here. Apart from the request, it appears
    // only in CS_RaidPlayer.
    bool is_ready = false;
};

// --- Invitations, computer players and bans ---

// Has no reply.
struct C2CS_RaidRoomFriendInvite : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    uint8_t position = 0;
    std::string invite_nickname;
    int32_t invite_card_idn = 0;
};

// Sent unasked.
struct CS2C_RaidRoomInviteNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t invite_player_idx = 0;
    uint8_t invite_position = 0;
    std::string invite_nickname;
    int32_t invite_card_idn = 0;
};

struct C2CS_RaidRoomFriendInviteCancel : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    uint8_t position = 0;
    bool is_silent = false;
};

struct CS2C_RaidRoomFriendInviteCancelAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    // The request has a field of the same name, so whoever handles the ack can tell a silent
    // cancel without keeping the request.
    bool is_silent = false;
};

// Sent unasked.
struct CS2C_RaidRoomInviteRejectNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t player_idx = 0;
    uint8_t position = 0;
    bool is_reject = false;
};

// Has no reply.
struct C2CS_RaidRoomAIAdd : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    uint8_t position = 0;
};

// Has no reply.
struct C2CS_RaidRoomPlayerBan : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    // Wider than the uint8_t positions in the other room packets, so a value from here needs a
    // range check before it goes into one of those.
    int32_t position = 0;
};

// --- Raid battle ---

// Sent unasked.
struct CS2C_RaidBattlePrepareNotify : VRL::Packet {
    ZQD_RECORD;
};

struct C2CS_RaidBattleEnter : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    Shared<CS_AttributeCardBaseData> card_data;
    SharedList<Shared<CS_AttributeGuildSupportCardData>> guild_supporter_list;
    SharedList<Shared<CS_AttributeSupportCardData>> supporter_list;
    int32_t key_card_idn = 0;
    SharedList<Shared<CS_DeckBuffFuctionData>> deck_buff_list;
};

// Has no success flag, unlike CS2C_RaidBattleReturnAck. Both card lists are plain lists, so having
// no cards shows as an empty list and not as null.
struct CS2C_RaidBattleEnterAck : VRL::Packet {
    ZQD_RECORD;
    int32_t play_timeout_seconds = 0;
    int32_t command_timeout_seconds = 0;
    List<Shared<CS_RaidMonsterCardData>> monster_card_list;
    List<Shared<CS_RaidPlayerCardData>> player_card_list;
    int64_t random_seed = 0;
    float sync_time_per_seconds = 0;
    eBattleFlags battle_flags{};
};

// Sent unasked.
struct CS2C_RaidBattleFinishedNotify : VRL::Packet {
    ZQD_RECORD;
    bool is_victory = false;
    int32_t player_count = 0;
    int32_t reward_select_timeout = 0;
    bool is_step_reward = false;
    SharedList<Shared<CS_BattleDamageMeterCardData>> user_damage_meter_card_list;
    float addiction_rate = 0;
};

// Has no reply.
struct C2CS_RaidBattleResultSelect : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    bool select_retry = false;
};

// Sent unasked.
struct CS2C_RaidBattleResultSelectNotify : VRL::Packet {
    ZQD_RECORD;
    // No player is named, so the receiver learns what was chosen but not by whom.
    bool select_retry = false;
};

struct C2CS_RaidBattleReturn : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
};

// Joins a whole room record to the battle fields of CS2C_RaidBattleEnterAck, so that a returning
// client can rebuild room and battle from one packet. Player cards are declared before monster
// cards here and after them there, so match the lists by name.
struct CS2C_RaidBattleReturnAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    int32_t raidID = 0;
    Shared<P_RaidRoomEnterData> roomData;
    int32_t play_timeout_seconds = 0;
    int32_t command_timeout_seconds = 0;
    List<Shared<CS_RaidPlayerCardData>> player_card_list;
    List<Shared<CS_RaidMonsterCardData>> monster_card_list;
    int64_t random_seed = 0;
    float sync_time_per_seconds = 0;
    eBattleFlags battle_flags{};
};

// --- Raid rewards ---

// Has no reply.
struct C2CS_RaidBattleRewardReady : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
};

// Sent unasked.
struct CS2C_RaidBattleRewardTimeNotify : VRL::Packet {
    ZQD_RECORD;
    float remain_time = 0;
    eRaidRewardTimerType timer_type{};
};

struct C2CS_RaidBattleRewardSelect : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    // Only a position is chosen. Neither the ack nor the select notify says what it holds; the
    // rewards themselves are in CS2C_RaidBattleRewardResultNotify.
    uint8_t selected_position = 0;
};

struct CS2C_RaidBattleRewardSelectAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    uint8_t selected_position = 0;
};

// Sent unasked.
struct CS2C_RaidBattleRewardSelectNotify : VRL::Packet {
    ZQD_RECORD;
    // Needed here because the packet arrives unasked; the ack leaves the player out, since it
    // answers that player's own request.
    int64_t player_idx = 0;
    uint8_t selected_position = 0;
};

// Sent unasked.
struct CS2C_RaidBattleRewardResultNotify : VRL::Packet {
    ZQD_RECORD;
    List<Shared<CS_RaidRewardData>> reward_list;
    bool is_step_reward = false;
    bool exist_leader_bonus = false;
};

// Has no reply.
struct C2CS_RaidBattleRewardFinished : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
};

// Sent unasked.
struct CS2C_RaidBattleBonusRewardStartNotify : VRL::Packet {
    ZQD_RECORD;
    // Names a single player for the bonus selection. The ordinary selection has no start packet of
    // this kind.
    int64_t player_idx = 0;
};

struct C2CS_RaidBattleBonusRewardSelect : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    uint8_t selected_position = 0;
};

struct CS2C_RaidBattleBonusRewardSelectAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    uint8_t selected_position = 0;
};

// Sent unasked.
struct CS2C_RaidBattleBonusRewardSelectNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t player_idx = 0;
    uint8_t selected_position = 0;
};

// --- Guild crack boss ---

struct C2CS_RaidGuildCrackBossBattleEnter : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    std::string nickname;
    int16_t level = 0;
    int32_t key_card_idn = 0;
    int64_t gameserver_guid = 0;
};

struct CS2C_RaidGuildCrackBossBattleEnterAck : VRL::Packet {
    ZQD_RECORD;
    int64_t raid_key = 0;
    int32_t raid_idn = 0;
    // Nothing in the packet ties this flag to the two nullable members below, so test each pointer
    // by itself.
    bool is_finished = false;
    Shared<_P_RaidGuildCrackBossBattleInfoData> battle_info_data;  // nullable
    Shared<SC_RGCB_SYNC_BATTLE_DATA> battle_data;                  // nullable
    SharedList<int32_t> ignore_enemy_skill_list;
};

// Sent unasked.
struct CS2C_RaidGuildCrackBossPlayerNotify : VRL::Packet {
    ZQD_RECORD;
    List<std::string> nickname_list;
    // Applies to every name in the list, so players entering and players leaving need separate
    // packets.
    eRaidGuildCrackBossPlayerNotifyType notify_type{};
    int32_t battle_player_count = 0;
};

// Sent unasked.
struct CS2C_RaidGuildCrackBossBattleActionNotify : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<_P_RaidGuildCrackBossBattleActionData>> action_list;
};

struct C2CS_RaidGuildCrackBossCardSync : VRL::Packet {
    ZQD_RECORD;
    // This request is keyed by battle_key, where the other guild crack boss request uses raid_key.
    int64_t battle_key = 0;
    uint8_t target_phase = 0;
    List<Shared<CS_RGCB_SYNC_STATE_DATA>> damage_data_list;
};

struct CS2C_RaidGuildCrackBossCardSyncAck : VRL::Packet {
    ZQD_RECORD;
    uint8_t target_phase = 0;
    // Gives hp and hp_max for each card in reply to reported damage and heal. The target_phase
    // beside it has the same type as in the request, which lets the two be matched.
    List<Shared<SC_RGCB_SYNC_BASE_DATA>> sync_data_list;
};

// Sent unasked.
struct CS2C_RaidGuildCrackBossCardSyncNotify : VRL::Packet {
    ZQD_RECORD;
    // The request carries no nickname, so the sender of this notify has to supply it.
    std::string from_nickname;
    uint8_t target_phase = 0;
    List<Shared<SC_RGCB_SYNC_STATE_DATA>> sync_data_list;
};

}  // namespace zqd
