/*
 * Declares the messages exchanged with the content servers for connecting, chatting and fighting,
 * together with the records nested in them. Packets whose names start with C2CS_ have ids from
 * PID_C2CS, and those starting with CS2C_ have ids from PID_CS2C; many requests are answered by a
 * packet with the same name and Ack at the end. Battle requests mostly identify their fight by a
 * mode and a key. Arena, arena lab and PvP follow one path: an enter request, a reply that sets up
 * the battle, the shared battle packets and at the end a finish notice.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/arena_enums.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"
#include "net/packets/social_enums.h"

// Packets and records for the content servers: their connection, the chat and the battles that they drive.
namespace zqd {

// --- Chat records ---

struct CS_Chatting : VRL::Record {
    ZQD_RECORD;
    eCHATTING_MESSAGE_TYPE message_type{};
    std::string sender;
    std::string receiver;
    std::string message_txt;
    Shared<CS_ChattingIndex> index_container;        // nullable
    // Has to be set when message_type is Invite, or IsValid returns false. For other types it can
    // stay null.
    Shared<CS_ChattingRaidInvite> raid_invite_data;  // nullable

    bool IsValid() const;
    Shared<CS_Chatting> Copy() const;
};

struct CS_ChattingIndex : VRL::Record {
    ZQD_RECORD;
    // The group and the message number together form a position in the chat. C2CS_ChatEnter has
    // the same pair of int32_t values as broadcast_last_group_idx and broadcast_last_idx.
    int32_t idx_group = 0;
    int32_t message_idx = 0;
};

struct CS_ChattingRaidInvite : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t raid_stage = 0;
    // Needs 64 bits, like the raid_key of C2CS_BattleContinue; don't shorten it to the int32_t of
    // raid_idn and raid_stage.
    int64_t raid_key = 0;
    int32_t content_server_id = 0;
    int32_t req_level = 0;
    eRAID_ROOM_OPTION_FLAG room_options{};
    int64_t guild_idx = 0;
};

// --- Battle participants ---

struct CS_PvPBattleUser : VRL::Record {
    ZQD_RECORD;
    // Has the same type as self_battle_idx and the owner and target battle indexes of a command,
    // so the values can be compared without a conversion.
    uint8_t battle_index = 0;
    int64_t account_idx = 0;
    std::string user_nickname;
    int32_t user_level = 0;
    List<Shared<CS_AttributeCardBaseData>> card_list;
    int32_t key_card_idn = 0;
    SharedList<Shared<CS_UseItemData>> useitem_list;
    bool use_auto_first_skill = false;
    SharedList<Shared<CS_DeckBuffFuctionData>> deck_buff_functions;
};

struct CS_ArenaBattleUser : VRL::Record {
    ZQD_RECORD;
    uint8_t battle_index = 0;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    std::string user_nickname;
    int32_t user_level = 0;
    int32_t ranking = 0;
    int32_t rating_point = 0;
    List<Shared<CS_AttributeCardBaseData>> card_list;
    int32_t key_card_idn = 0;
    // Has the same element type as useitem_list in the PvP and arena lab users, but under another
    // name, so code shared by the three can't use one member name.
    SharedList<Shared<CS_UseItemData>> item_list;
    int64_t player_idx = 0;
    SharedList<Shared<CS_DeckBuffFuctionData>> deck_buff_functions;
};

struct CS_ArenaLabBattleUser : VRL::Record {
    ZQD_RECORD;
    uint8_t battle_index = 0;
    int64_t player_idx = 0;
    std::string user_nickname;
    int32_t user_level = 0;
    int32_t win_count = 0;
    int32_t defeat_count = 0;
    // Uses the arena lab card type, which adds a deck index, where the PvP and arena users have
    // CS_AttributeCardBaseData.
    List<Shared<CS_ArenaLabCardBaseData>> card_list;
    SharedList<Shared<CS_UseItemData>> useitem_list;
};

// Inherits from CS_CardBaseData, whose full definition must therefore be included before this
// point.
struct CS_ArenaLabCardBaseData : CS_CardBaseData {
    ZQD_RECORD;
    uint8_t group_deck_idx = 0;
};

struct CS2C_ArenaLabEnterAck_DATA : VRL::Record {
    ZQD_RECORD;
    std::string background_image_name;
    std::string board_image_name;
    std::string screen_effect_name;
    float command_waiting_timeout = 0;
    float command_waiting_alert_time = 0;
    Shared<CS_ArenaLabBattleUser> arenalab_self;
    Shared<CS_ArenaLabBattleUser> arenalab_enemy;
    int64_t random_seed = 0;
    float sync_time_per_seconds = 0;
    uint8_t pause_timeout_sec = 0;
    eBattleFlags battle_flags{};
    SharedList<int32_t> theme_skill_list;
    // The penalty skills are strings, unlike the int32_t entries of theme_skill_list, so the lists
    // can't be handled by the same lookup.
    SharedList<std::string> self_penalty_skill_list;
    SharedList<std::string> enemy_penalty_skill_list;
};

// --- Damage meters ---

struct CS_BattleDamageMeterCardData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idx = 0;
    int32_t card_idn = 0;
    // One card can have several meters; each entry gives its own type and total, so there is no
    // fixed order to depend on.
    SharedList<Shared<CS_BattleDamageMeterData>> max_meter_list;
    uint8_t deck_group_idx = 0;
};

struct CS_BattleDamageMeterData : VRL::Record {
    ZQD_RECORD;
    // Uses the same flag type as battle_damage_meter_type in CS_BattleConfig, so an entry can be
    // tested against that setting directly.
    eCardMeterTypeFlag meter_type{};
    int32_t total_value = 0;
};

// --- Connection ---

struct C2CS_ContentReconnect : VRL::Packet {
    ZQD_RECORD;
    // Has the type of the socket_userindex in the ack, so a value kept from an earlier ack fits
    // here unchanged.
    int32_t prev_socket_userindex = 0;
};

struct CS2C_ContentReconnectAck : VRL::Packet {
    ZQD_RECORD;
    int32_t socket_userindex = 0;
};

// Has no reply.
struct C2CS_SetPingCheckEnable : VRL::Packet {
    ZQD_RECORD;
    // Starts as false, so a sender that wants the check on must set it explicitly.
    bool check_enabled = false;
    float disable_timeout = 0;
};

// Has no reply.
struct C2CS_LocalizeChange : VRL::Packet {
    ZQD_RECORD;
    std::string changed_localize;
};

// --- Chat ---

struct C2CS_ChatEnter : VRL::Packet {
    ZQD_RECORD;
    std::string nickname;
    int32_t channel = 0;
    eCHATTING_MESSAGE_TYPE filter{};
    int64_t guild_idx = 0;
    // Zero is the starting value for both parts of this position, so a sender that has no earlier
    // position leaves them alone.
    int32_t broadcast_last_group_idx = 0;
    int32_t broadcast_last_idx = 0;
};

struct CS2C_ChatEnterAck : VRL::Packet {
    ZQD_RECORD;
    // Read this before the channel and the saved list: on a default packet they are zero and empty
    // and tell nothing.
    bool is_success = false;
    int32_t channel = 0;
    SharedList<Shared<CS_Chatting>> broadcast_saved_list;
};

// Has no reply.
struct C2CS_ChatExit : VRL::Packet {
    ZQD_RECORD;
};

// Has no reply.
struct C2CS_ChatMessageSend : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_Chatting> chat_message;
};

// Sent unasked.
struct CS2C_ChatMessageReceive : VRL::Packet {
    ZQD_RECORD;
    // Carries the same record as C2CS_ChatMessageSend, so one CS_Chatting can describe a message
    // in both directions.
    Shared<CS_Chatting> chat_message;
};

// Has no reply.
struct C2CS_ChatFilterChange : VRL::Packet {
    ZQD_RECORD;
    eCHATTING_MESSAGE_TYPE new_filter{};
};

// Has no reply.
struct C2CS_ChatGuildChange : VRL::Packet {
    ZQD_RECORD;
    int64_t changed_guild_idx = 0;
};

// --- Battle control ---

// Has no reply.
struct C2CS_BattleBegin : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
};

// Sent unasked.
struct CS2C_BattleTimeSyncNotify : VRL::Packet {
    ZQD_RECORD;
    float sync_delta_time = 0;
    float sync_playing_time_real = 0;
    bool time_pause = false;
};

// Sent unasked.
struct CS2C_BattleWaitingCommandNotify : VRL::Packet {
    ZQD_RECORD;
    // Names a side of the battle by its small battle index, not by the int64_t player_idx that the
    // exit and connect notices use.
    uint8_t active_player_battle_idx = 0;
    float active_player_waiting_time = 0;
    float sync_playing_time_real = 0;
};

// Sent unasked.
struct CS2C_BattleActionNotify : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<BattleAction>> action_list;
    SharedList<Shared<CS_CardStateSync>> card_state_sync_list;
    SharedList<Shared<CS_CardActions>> card_action_list;
};

// Reverses the usual direction: the CS2C_ side sends BattleActionNotify and this packet is the Ack
// to it. It names just the battle and no single action.
struct C2CS_BattleActionNotifyAck : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
};

struct C2CS_BattleCommandSelect : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
    // Owner and target are each a pair of side and card. For example, owner 0 and 2 with target 1
    // and 0 means card 2 of side 0 acting on card 0 of side 1.
    uint8_t owner_battle_idx = 0;
    uint8_t owner_card_idx = 0;
    uint8_t target_battle_idx = 0;
    uint8_t target_card_idx = 0;
    eCOMMAND_TYPE command_type{};
    uint8_t skill_idx = 0;
};

struct CS2C_BattleCommandSelectAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
};

// Has no reply.
struct C2CS_BattleAutoBattleChanged : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
    bool is_auto_battle = false;
};

// Sent unasked.
struct CS2C_BattleAutoBattleChangedNotify : VRL::Packet {
    ZQD_RECORD;
    // Has no player or battle field, so the receiver must already know which battle it is in.
    bool is_auto_battle = false;
};

// Has no reply.
struct C2CS_BattleAutoFirstSkillChanged : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
    bool is_auto_first_skill = false;
};

// Has no reply.
struct C2CS_BattlePlayerExit : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
};

// Sent unasked.
struct CS2C_BattlePlayerExitNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t exit_player_idx = 0;
    bool is_disconnected = false;
    // Despite its is_ prefix this is a number from 0 to 255 and not a yes or no; is_disconnected
    // is the flag.
    uint8_t is_disconneted_timeout = 0;
};

// Has no reply.
struct C2CS_BattleChat : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
    Shared<CS_Chatting> chat_message;
};

// Sent unasked.
struct CS2C_BattleChatNotify : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_Chatting> chat_message;
};

// Sent unasked.
struct CS2C_BattlePlayerConnectNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t player_idx = 0;
};

struct C2CS_BattleReconnent : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
    // Plays the same part as in C2CS_ContentReconnect, but here the battle is named as well.
    int32_t prev_socket_userindex = 0;
    std::string nickname;
    int16_t acc_level = 0;
    int32_t key_card_idn = 0;
    int64_t gameserver_guid = 0;
};

struct CS2C_BattleReconnentAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    // May differ from the prev_socket_userindex of the request, so store this value for a later
    // reconnect.
    int32_t socket_userindex = 0;
    SharedList<Shared<CS_CardBattleSync>> card_state_sync_list;
};

struct C2CS_BattleContinue : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t raid_key = 0;
    bool is_continue = false;
};

struct CS2C_BattleContinueAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    // Separate from is_success: a request with is_continue false can succeed too, so check both
    // before going on with the battle.
    bool is_continue = false;
};

// Has no reply.
struct C2CS_BattleApplicationPause : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
    bool is_pause = false;
};

// Sent unasked.
struct CS2C_BattlePlayerAppPausedNotify : VRL::Packet {
    ZQD_RECORD;
    int64_t player_idx = 0;
    bool is_paused = false;
    // A uint8_t count like is_disconneted_timeout, not a flag; is_paused tells whether the player
    // is paused.
    uint8_t is_paused_disconneted_timeout = 0;
};

// Has no reply.
struct C2CS_BattleGameServerFastLogin : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
    int64_t gameserver_guid = 0;
};

// Has no reply.
struct C2CS_Battle_CardActivatedNotify : VRL::Packet {
    ZQD_RECORD;
    eBattleMode battle_mode{};
    int64_t battle_key = 0;
};

// --- Arena ---

struct C2CS_ArenaEnter : VRL::Packet {
    ZQD_RECORD;
    int64_t arena_key = 0;
    int64_t player_idx = 0;
};

struct CS2C_ArenaEnterAck : VRL::Packet {
    ZQD_RECORD;
    std::string background_image_name;
    std::string board_image_name;
    std::string screen_effect_name;
    float command_waiting_timeout = 0;
    float command_waiting_alert_time = 0;
    Shared<CS_ArenaBattleUser> arena_self;
    // Check this before reading the opponent's cards or name; arena_self has no such mark.
    Shared<CS_ArenaBattleUser> arena_enemy;  // nullable
    bool is_clone_battle = false;
    int64_t random_seed = 0;
    float sync_time_per_seconds = 0;
    uint8_t pause_timeout_sec = 0;
    eBattleFlags battle_flags{};
};

// Sent unasked.
struct CS2C_ArenaBattleFinishedNotify : VRL::Packet {
    ZQD_RECORD;
    bool is_victory = false;
    int32_t reward_point = 0;
    // Signed, as is reward_point, so the type leaves room for negative values.
    int32_t update_rating_point = 0;
    bool need_cache_reset = false;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    int32_t ranking = 0;
    SharedList<Shared<CS_RewardData>> battle_reward;
    SharedList<Shared<CS_BattleDamageMeterCardData>> user_damage_meter_card_list;
    SharedList<Shared<CS_BattleDamageMeterCardData>> enemy_damage_meter_card_list;
    eRewardApplyFlags reward_apply_flags{};
};

// --- Arena lab ---

struct C2CS_ArenaLabEnter : VRL::Packet {
    ZQD_RECORD;
    int64_t battle_key = 0;
    int64_t player_idx = 0;
};

struct CS2C_ArenaLabEnterAck : VRL::Packet {
    ZQD_RECORD;
    // A null here leaves nothing to set up a battle with, so test it before using a field of the
    // payload.
    Shared<CS2C_ArenaLabEnterAck_DATA> data;  // nullable
};

// Sent unasked.
struct CS2C_ArenaLabBattleFinishedNotify : VRL::Packet {
    ZQD_RECORD;
    int32_t play_round_idx = 0;
    int32_t win_count = 0;
    int32_t defeat_count = 0;
    bool is_win = false;
    DateTime last_play_time;
    std::string enemy_nickname;
    SharedList<Shared<CS_BattleDamageMeterCardData>> user_damage_meter_card_list;
    SharedList<Shared<CS_BattleDamageMeterCardData>> enemy_damage_meter_card_list;
};

// --- PvP ---

struct C2CS_PvPEnter : VRL::Packet {
    ZQD_RECORD;
    int64_t pvp_key = 0;
    // The sender describes its own side here. The reply therefore returns the enemy's user and the
    // sender's battle index, while the arena replies have a record for each side.
    Shared<CS_PvPBattleUser> battle_user_info;
};

struct CS2C_PvPEnterAck : VRL::Packet {
    ZQD_RECORD;
    uint8_t self_battle_idx = 0;
    Shared<CS_PvPBattleUser> enemy_user_info;
    std::string background_image_name;
    std::string board_image_name;
    std::string screen_effect_name;
    float command_waiting_timeout = 0;
    float command_waiting_alert_time = 0;
    int64_t random_seed = 0;
    float sync_time_per_seconds = 0;
    uint8_t pause_timeout_sec = 0;
    eBattleFlags battle_flags{};
};

// Sent unasked.
struct CS2C_PvPBattleFinishedNotify : VRL::Packet {
    ZQD_RECORD;
    std::string enemy_nickname;
    bool is_victory = false;
    // Test this together with is_victory: a false is_victory can mean a draw as well as a defeat.
    // The arena and arena lab notices have no such field.
    bool is_draw = false;
    int32_t win_count = 0;
    int32_t defeat_count = 0;
    SharedList<Shared<CS_BattleDamageMeterCardData>> user_damage_meter_card_list;
    SharedList<Shared<CS_BattleDamageMeterCardData>> enemy_damage_meter_card_list;
};

}  // namespace zqd
