/*
 * Holds the data exchanged about raids around the battle itself. Configurations and costs can be
 * fetched, and rooms can be listed, created or entered; the create and enter answers may carry
 * CS_RaidRoomConnectionData, with the host, port and raid_key of the room. Invitations pass the
 * same room values from packet to packet. Battle preparation can be asked for as a check alone,
 * and rewards arrive in a packet sent unasked. Pointers marked nullable need a test before use,
 * and SharedList handles start out null as well.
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
#include "net/packets/raid_enums.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for raid configurations, room lists and invitations on the game server.
namespace zqd {

// --- Raid configuration records ---

struct CS_RaidConfig : VRL::Record {
    ZQD_RECORD;
    bool enable_random_level = false;
};

// Common part of the three boss configs. Each cost entry carries its own raid_idns, so the entry
// for a raid is found by searching those ids, not by its position in the list.
struct CS_BaseRaidConfig : VRL::Record {
    ZQD_RECORD;
    bool allow_ban = false;
    SharedList<Shared<CS_RaidEnterCostData>> enter_cost_list;
    SharedList<Shared<CS_RaidOpenCostData>> open_cost_list;
    SharedList<Shared<CS_RaidContinueCostData>> continue_cost_list;
    SharedList<int32_t> disabled_idns;
    SharedList<int32_t> mercenary_enable_idns;
    // Test this before calling GetWaitSeconds, since a config without ban data has no wait times
    // to give.
    Shared<CS_RaidRoomAutoBanData> auto_ban_data;  // nullable
};

struct CS_InstanceBossConfig : CS_BaseRaidConfig {
    ZQD_RECORD;
};

struct CS_PrisonBossConfig : CS_BaseRaidConfig {
    ZQD_RECORD;
};

struct CS_PrisonBoss2Config : CS_BaseRaidConfig {
    ZQD_RECORD;
    SharedList<Shared<CS_RaidOpenTime>> open_time_list;
};

struct CS_RaidCostData : VRL::Record {
    ZQD_RECORD;
    Shared<CS_RewardData> cost_data;
    Shared<CS_RewardData> charge_data;  // nullable
    List<int32_t> raid_idns;
};

struct CS_RaidEnterCostData : CS_RaidCostData {
    ZQD_RECORD;
};

struct CS_RaidOpenCostData : CS_RaidCostData {
    ZQD_RECORD;
};

// Does not derive from CS_RaidCostData, so code written for that type cannot take a continue cost,
// even though both hold raid_idns.
struct CS_RaidContinueCostData : CS_BattleContinueCostData {
    ZQD_RECORD;
    List<int32_t> raid_idns;
};

struct CS_RaidRoomAutoBanData : VRL::Record {
    ZQD_RECORD;
    int32_t enter_as_wait_seconds = 0;
    int32_t wait_seconds = 0;
    int32_t ui_show_seconds = 0;

    int32_t GetWaitSeconds(bool is_enter) const;
};

// time_type decides which fields count. Time and Daily need beginend_time and ignore
// open_week_list, while Weekly needs the day list and treats the hours as optional.
struct CS_RaidOpenTime : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    eRAID_TIME_TYPE time_type{};
    SharedList<DayOfWeek> open_week_list;
    Shared<CS_TimeBeginEnd> beginend_time;  // nullable
    std::string description;

    bool IsAvailableTime(DateTime curr_time) const;
};

struct CS_TimeBeginEnd : VRL::Record {
    ZQD_RECORD;
    DateTime begin_time;
    DateTime end_time;
};

// --- Room records ---

struct CS_RaidRoomConnectionData : VRL::Record {
    ZQD_RECORD;
    int64_t raid_key = 0;
    std::string leader_nickname;
    int32_t content_server_id = 0;
    std::string host_name;
    int16_t port = 0;
};

// One row of the room list. C2G_RaidRoomEnter asks again for raid_idn, raid_stage, raid_key,
// guild_idx and content_server_id, so keep them with the row until the player picks a room.
struct CS_RaidRoomListData : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t raid_stage = 0;
    int64_t raid_key = 0;
    int64_t guild_idx = 0;
    int32_t req_level = 0;
    eRAID_ROOM_TYPE room_type{};
    std::string room_title;
    std::string leader_nickname;
    std::string leader_profile_url;
    int32_t leader_key_card_idn = 0;
    int32_t user_count = 0;
    int32_t max_count = 0;
    DateTime created_time;
    int32_t content_server_id = 0;
    bool in_battle = false;
    SharedList<Shared<CS_RaidPlayerListShort>> card_list;
    eRAID_ROOM_OPTION_FLAG room_options{};

    // True when any bit of flag is set, so a combined mask is not a test for all of them: with
    // room_options at ReqCardLevel (1), asking for 1 | 2 still gives true.
    bool HasOption(eRAID_ROOM_OPTION_FLAG flag) const { return HasAnyFlag(room_options, flag); }
};

struct CS_RaidPlayerListShort : CS_CardBaseShortData {
    ZQD_RECORD;
    int64_t player_idx = 0;
    std::string nickname;
    eRAID_USER_STATE user_state{};
};

struct CS_GuildSupporterRequest : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t supporter_idn = 0;
    int32_t use_count = 0;
    int32_t fighting_power = 0;
};

// --- Raid information and portal ---

struct C2G_RaidInfoGet : VRL::Packet {
    ZQD_RECORD;
    eRAID_CONTENT_TYPE content_type{};
    bool forced = false;
};

// Each config has its own nullable pointer, so test the one you are about to read instead of
// relying on content_type.
struct G2C_RaidInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eRAID_CONTENT_TYPE content_type{};
    bool is_reset = false;
    Shared<CS_InstanceBossConfig> instance_bosss_config;  // nullable
    Shared<CS_PrisonBossConfig> prison_boss_config;       // nullable
    Shared<CS_PrisonBoss2Config> prison_boss2_config;     // nullable
};

struct C2G_RaidInfoListGet : VRL::Packet {
    ZQD_RECORD;
    eRAID_CONTENT_TYPE content_Type{};
};

struct G2C_RaidInfoListGetAck : VRL::Packet {
    ZQD_RECORD;
    // The empty braces give zero, the value of the first name, Success. A sender with nothing to
    // list has to set Empty itself.
    eRaidInfoListGetResult result{};
    eRAID_CONTENT_TYPE content_type{};
    SharedList<int32_t> raid_idn_list;
};

struct C2G_RaidOpenItemBuy : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t raid_stage = 0;
};

struct G2C_RaidOpenItemBuyAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_RaidPortalListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_RaidPortalListGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_PortalData>> portal_list;
    bool use_portal = false;
    ePORTAL_CONTENS content_for_unused_portal{};
};

// --- Rooms ---

struct C2G_RaidRoomCreate : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t stage = 0;
    eRAID_ROOM_TYPE room_type{};
    int64_t raid_key = 0;
    std::string room_title;
    int32_t req_level = 0;
    bool is_tutorial = false;
    eRAID_ROOM_OPTION_FLAG room_options{};
};

// Test raid_room_connection even when result is Success, because nothing in this type ties the two
// together.
struct G2C_RaidRoomCreateAck : VRL::Packet {
    ZQD_RECORD;
    eRaidRoomCreateResult result{};
    Shared<CS_RaidRoomConnectionData> raid_room_connection;  // nullable
};

struct C2G_RaidRoomEnter : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t raid_stage = 0;
    int64_t raid_key = 0;
    int64_t guild_idx = 0;
    eRAID_ROOM_ENTER_TYPE enter_type{};
    int32_t content_server_id = 0;
};

// room_state describes the room in more detail than a yes or no, with values such as Full,
// InBattle or Ban, so look at it before using the connection, which may be null.
struct G2C_RaidRoomEnterAck : VRL::Packet {
    ZQD_RECORD;
    eRAID_ROOM_ENTER_TYPE enter_type{};
    eRAID_ROOM_STATE_TYPE room_state{};
    int32_t req_level = 0;
    eRAID_ROOM_OPTION_FLAG room_options{};
    Shared<CS_RaidRoomConnectionData> raid_room_connection;  // nullable
};

// raid_idn, raid_key, position and content_server_id appear again in G2C_RaidRoomInviteRequest and
// C2G_RaidRoomInviteResponse, so the response can name its room and seat by itself. player_idx is
// the invited player here; the later two packets carry requester_idx instead.
struct C2G_RaidRoomFriendInvite : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int64_t raid_key = 0;
    int64_t player_idx = 0;
    uint8_t position = 0;
    eFRIEND_INVITE_FROM_TYPE invite_type{};
    int32_t content_server_id = 0;
};

struct G2C_RaidRoomFriendInviteAck : VRL::Packet {
    ZQD_RECORD;
    bool cannot_invite = false;
};

// Sent unasked.
struct G2C_RaidRoomInviteRequest : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int64_t raid_key = 0;
    uint8_t position = 0;
    int64_t requester_idx = 0;
    std::string requester_nickname;
    int32_t content_server_id = 0;
};

// Has no reply.
struct C2G_RaidRoomInviteResponse : VRL::Packet {
    ZQD_RECORD;
    using Reply = G2C_RaidRoomEnterAck;
    int32_t raid_idn = 0;
    int64_t raid_key = 0;
    int64_t requester_idx = 0;
    bool is_accepted = false;
    uint8_t position = 0;
    int32_t content_server_id = 0;
};

struct C2G_RaidRoomListGet : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    int32_t stage = 0;
    int32_t page = 0;
    int64_t guild_idx = 0;
};

// Repeats the page number, so a late reply can be told from the page now wanted. It carries no
// total and does not tell how many pages exist.
struct G2C_RaidRoomListGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t page = 0;
    SharedList<Shared<CS_RaidRoomListData>> room_list;
};

// The ack repeats none of these values, so the sender has to remember which card and position it
// asked for.
struct C2G_RaidSupportMercenaryEmploy : VRL::Packet {
    ZQD_RECORD;
    int32_t content_server_id = 0;
    int32_t raid_idn = 0;
    int64_t raid_key = 0;
    int64_t account_idx = 0;
    int32_t card_idn = 0;
    uint8_t position = 0;
};

struct G2C_RaidSupportMercenaryEmployAck : VRL::Packet {
    ZQD_RECORD;
    bool is_success = false;
    eRAID_ROOM_STATE_TYPE room_state{};
};

// --- Battle preparation and rewards ---

struct C2G_RaidBattlePrepare : VRL::Packet {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    // Comes back in the ack under the same name, which lets the receiver tell a check from a real
    // preparation.
    bool is_only_check = false;
    SharedList<Shared<CS_GuildSupporterRequest>> supporter_request_list;
    bool is_leader = false;
    bool use_enter_charge_point = false;
    SharedList<Shared<CS_SupportSelectData>> mercenary_support_list;
};

// Can report two balances: update_point belongs to point_type, and supporter_update_point to
// supporter_point_type. Read each amount with its own type, as the two types may differ.
struct G2C_RaidBattlePrepareAck : VRL::Packet {
    ZQD_RECORD;
    eRaidBattlePrepareFlag prefare_flag{};
    bool is_only_check = false;
    ePOINT_TYPE point_type{};
    int32_t update_point = 0;
    ePOINT_TYPE supporter_point_type{};
    int32_t supporter_update_point = 0;
    DateTime last_charge_time;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_AttributeSupportCardData>> support_mercenary_card_list;

    // The same any-bit test as HasOption, made on prefare_flag. IgnoreDeckBuff is 1, so a field of
    // 0 gives false and a field of 1 gives true.
    bool HasFlag(eRaidBattlePrepareFlag flag) const { return HasAnyFlag(prefare_flag, flag); }
};

// Sent unasked.
struct G2C_RaidBattleRewardApply : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_RewardApplyData> apply_data;
    // A reward can come without experience, so test this before reading it; apply_data carries no
    // such mark.
    Shared<CS_ExpData> exp_data;  // nullable
    bool exp_card_only = false;
};

}  // namespace zqd
