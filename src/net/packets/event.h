/*
 * Declares the data exchanged for two families of events, with small helpers for claim times,
 * flags and progress. Player events hold reward and value lists directly, while a U-event detail
 * names a section type and keeps one record per kind of section. A player's progress on a U-event
 * object lives apart from the object's definition and points to it by event_idn and object_idx.
 * Lists hold Shared handles, which lets records name types defined later, but a base struct has to
 * stand above those that derive from it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/common.h"
#include "net/packets/event_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"

// Packets and records for player events and U-events.
namespace zqd {

// --- Player-event records ---

struct CS_PlayerEventData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    std::string title;
    std::string description;
    std::string image_url;
    std::string link_url;
    DateTime begin_time;
    DateTime end_time;
    // The list is a handle that may be null; IsRewardValid covers null and empty in one test.
    SharedList<Shared<CS_PlayerEventRewardData>> reward_list;
    SharedList<Shared<CS_PlayerEventValueData>> value_list;
    ePlayerEventType event_type{};
    bool use_time_progress = false;

    // Takes the time from the caller, as do the other time checks, so callers decide whose clock
    // counts.
    bool HasTakeEnable(DateTime curr_time) const;
    bool IsRewardValid() const;
    bool IsValueValid() const;
};

struct CS_PlayerEventRewardData : VRL::Record {
    ZQD_RECORD;
    int32_t idx = 0;
    std::string title;
    Shared<CS_RewardData> key_reward;
    bool take_enable = false;
    // Matters only when time_take_info is present; without it EnableTakeOnTime looks at
    // take_enable alone.
    bool already_taked = false;
    // Null means the reward has no time window, not that its window is closed.
    Shared<CS_PlayerEventTimeTakeInfo> time_take_info;  // nullable

    bool EnableTakeOnTime(DateTime curr_time) const;
};

struct CS_PlayerEventTimeTakeInfo : VRL::Record {
    ZQD_RECORD;
    DateTime begin_time;
    DateTime end_time;
    // Switches the meaning of both times above: when set, their day is replaced and just the time
    // of day counts.
    bool daily_repeat = false;

    bool EnableTakeOnTime(DateTime curr_time) const;
    DateTime GetBeginTime(DateTime now_time) const;
    DateTime GetEndTime(DateTime now_time) const;
    Shared<CS_PlayerEventTimeTakeInfo> Copy() const;
};

struct CS_PlayerEventValueData : VRL::Record {
    ZQD_RECORD;
    int32_t idx = 0;
    std::string title;
    int32_t value = 0;
    int32_t max_value = 0;
    ePlayerEventValueDataState state{};

    // State is a set of flags, so several may hold at once and this isn't a test for equality.
    bool IsState(ePlayerEventValueDataState flag) const { return HasAnyFlag(state, flag); }
};

// Groups reward indexes under one event, so two events with open rewards need two records.
struct P_PlayerEventGetTakeEnableData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    List<int32_t> reward_idx_list;
};

// Event id and index must be read together, as an index has meaning only within its event.
struct P_PlayerEventValueUpdateData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t reward_idx = 0;
    int32_t value = 0;
};

struct CS_PlayerRewardEventNameData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    ePlayerEventType event_type{};
    std::string event_title;
    std::string icon_id;
    bool is_take_enable = false;
};

// --- U-event records ---

struct CS_UEventListData : VRL::Record {
    ZQD_RECORD;
    int32_t idn = 0;
    int32_t order = 0;
    std::string banner_url;
    std::string banner_text;
    // Read its times only after a null check, since an entry may come without any.
    Shared<CS_UEventTimeData> time_data;  // nullable
    eUEventListFlag flags{};

    // A mask of several flags passes as soon as one of them is set.
    bool HasFlag(eUEventListFlag flag) const { return HasAnyFlag(flags, flag); }
};

struct CS_UEventConfig : VRL::Record {
    ZQD_RECORD;
    eUEventFlag flag{};
    int32_t ranking_refresh_timeout = 0;
    int32_t ranking_auto_refresh_timeout = 0;
};

struct CS_UEventTimeData : VRL::Record {
    ZQD_RECORD;
    DateTime begin_time;
    DateTime end_time;
    // A separate moment from end_time, so code that shows or limits progress must choose
    // deliberately between the two.
    DateTime progress_end_time;
};

struct CS_UEventDetailData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    // Says which of the section records below to read. Set it together with the matching record,
    // or IsValid returns false and FindObject finds nothing.
    eUEventSectionType section_type{};
    Shared<CS_UEventTimeData> time_data;              // nullable
    Shared<CS_UEventData_ImageOnly> image_only_data;  // nullable
    Shared<CS_UEventData_Step> step_data;             // nullable
    Shared<CS_UEventData_Mileage> mileage_data;       // nullable
    Shared<CS_UeventData_Ranking> ranking_data;       // nullable

    // Whether the record of its section type is present.
    bool IsValid() const;
    // Returns null for an invalid detail, a section without objects or an unknown index. The
    // result is the base type, so reading fields such as icon_name needs a cast that fits
    // section_type.
    Shared<CS_UEventObject_Base> FindObject(int32_t obj_idx) const;
};

struct CS_UEventData_ImageOnly : VRL::Record {
    ZQD_RECORD;
    std::string image_url;
    std::string open_url;
};

struct CS_UEventData_Step : VRL::Record {
    ZQD_RECORD;
    std::string title;
    std::string description;
    eUEventData_Step_Flag flags{};
    List<Shared<CS_UEventObject_Step>> value_list;

    bool HasFlag(eUEventData_Step_Flag flag) const { return HasAnyFlag(flags, flag); }
};

struct CS_UEventData_Mileage : VRL::Record {
    ZQD_RECORD;
    std::string title;
    std::string image_url;
    // Holds the point thresholds with their rewards, while value_list holds the objects that earn
    // points; the two lists are searched for different things.
    List<Shared<CS_UEventMileagePointData>> mileage_reward_list;
    List<Shared<CS_UEventObject_Mileage>> value_list;

    // Gives 0 for an empty reward list, so guard against division by zero when turning points into
    // a share of the maximum.
    int32_t GetMaxMileage() const;
};

struct CS_UeventData_Ranking : VRL::Record {
    ZQD_RECORD;
    std::string title;
    std::string description;
    List<Shared<CS_UEventObject_Ranking>> value_list;
};

struct CS_UEventObject_Base : VRL::Record {
    ZQD_RECORD;
    // A single byte, so indexes run from 0 to 255, although FindObject takes an int32_t.
    uint8_t idx = 0;
    std::string title;
    int32_t complete_value = 0;
    // An object can lack a reward of its own, so check before showing or granting one.
    Shared<CS_RewardData> reward;                   // nullable
    Shared<CS_ShortcutContentsData> shortcut_jump;  // nullable
};

struct CS_UEventObject_Step : CS_UEventObject_Base {
    ZQD_RECORD;
    std::string icon_name;
    Shared<CS_UEventObjectKindData> kind_data;  // nullable
};

struct CS_UEventObject_Mileage : CS_UEventObject_Base {
    ZQD_RECORD;
    eUEventObjectKindType kind{};
    // Specific to mileage objects; it stands beside the inherited complete_value and doesn't
    // replace it.
    int32_t complete_add_point = 0;
};

struct CS_UEventObject_Ranking : CS_UEventObject_Base {
    // Adds the same kind type as a mileage object, but under the name kind_type instead of kind.
    ZQD_RECORD;
    eUEventObjectKindType kind_type{};
};

struct CS_UEventObjectKindData : VRL::Record {
    ZQD_RECORD;
    eUEventObjectKindType kind_type{};
    int32_t int_value = 0;
    DateTime time_value;
};

// Unlike the reward in CS_UEventObject_Base, the one here isn't marked nullable.
struct CS_UEventMileagePointData : VRL::Record {
    ZQD_RECORD;
    int32_t object_idx = 0;
    int32_t complete_point = 0;
    Shared<CS_RewardData> reward;
};

// The two ids together pick out the object; object_idx alone may repeat across events.
struct CS_UEventObjectPlayerData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t object_idx = 0;
    int32_t current_value = 0;
    eUEventObjectPlayerFlag flags{};
    DateTime begin_time;
    DateTime completed_time;
    // Stays null until SetMileagePoint first creates it, so read through GetMileagePoint to get 0
    // in that case.
    Shared<CS_UEventObjectMileagePointData> mileage_point_data;  // nullable

    bool HasFlag(eUEventObjectPlayerFlag flag) const { return HasAnyFlag(flags, flag); }
    void SetFlag(eUEventObjectPlayerFlag flag, bool is_set);
    // Drops all progress and stores the given begin time, clearing the completed and taken marks.
    void DailyReset(DateTime set_begin_time);
    // For goals that can be met repeatedly: pass the amount one round uses up. With 250 done and
    // 100 per round, 150 is left.
    void RepeatReset(int32_t subtract_value);
    int32_t GetMileagePoint() const;
    void SetMileagePoint(int32_t point);
};

struct CS_UEventObjectMileagePointData : VRL::Record {
    ZQD_RECORD;
    int32_t added_point = 0;
};

struct CS_PlayerUEventNameData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t object_idx = 0;
    std::string event_title;
    std::string icon_id;
    bool is_take_enable = false;
    Shared<CS_ShortcutContentsData> shortcut_jump;  // nullable
};

// The player's own entry is kept outside the list and may be null, so don't assume that it appears
// among the listed ranks.
struct _P_UEventUserRankData : VRL::Record {
    ZQD_RECORD;
    SharedList<Shared<CS_UEvent_UserRankData>> user_rank_list;
    Shared<CS_UEvent_UserRankData> user_rank_mine;  // nullable
};

struct _P_UEventGuildRankData : VRL::Record {
    ZQD_RECORD;
    SharedList<Shared<CS_UEvent_GuildRankData>> guild_rank_list;
    Shared<CS_UEvent_GuildRankData> guild_rank_mine;  // nullable
};

struct CS_UEvent_UserRankData : CS_GameRankingDataBase {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int16_t account_level = 0;
    std::string nickname;
    int32_t key_card_idn = 0;
    int64_t guild_idx = 0;
    int16_t guild_level = 0;
    std::string guild_name;
    std::string guild_emblem;
    // 32 bits wide, unlike the total in CS_UEvent_GuildRankData.
    int32_t total_value = 0;
};

struct CS_UEvent_GuildRankData : CS_GameRankingDataBase {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    int16_t guild_level = 0;
    std::string guild_name;
    std::string guild_emblem;
    // 64 bits wide, so shared code for user and guild ranks must use int64_t; a total above
    // 2,147,483,647 wouldn't fit an int32_t.
    int64_t total_value = 0;
};

// --- Player events ---

struct C2G_PlayerEventGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_PlayerEventGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    SharedList<Shared<CS_PlayerEventData>> player_event_list;
    // Refers to events by id, so resolve the entries against the event data held by the receiver.
    SharedList<Shared<P_PlayerEventGetTakeEnableData>> take_enable_list;
};

struct C2G_PlayerEventRewardTake : VRL::Packet {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t reward_idx = 0;
};

// Read result first. The refresh lists can bring changes to events other than the one that was
// claimed.
struct G2C_PlayerEventRewardTakeAck : VRL::Packet {
    ZQD_RECORD;
    ePlayerEventRewardTakeResult result{};
    int32_t event_idn = 0;
    int32_t reward_idx = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_PlayerEventData>> refresh_event_list;
    SharedList<int32_t> update_enable_reward_idx_list;
};

struct C2G_PlayerEventValueGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_PlayerEventValueGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    // Full event records travel here, while value_update_list holds bare numbers for single
    // entries.
    SharedList<Shared<CS_PlayerEventData>> player_event_list;
    SharedList<Shared<P_PlayerEventValueUpdateData>> value_update_list;
};

// --- U-events ---

// Sent unasked.
struct G2C_UEventCompleteNotify : VRL::Packet {
    ZQD_RECORD;
    // Holds ids only, so details of the completed items must come from another reply.
    SharedList<int32_t> complted_object_event_list;
};

struct C2G_UEventDetailGet : VRL::Packet {
    ZQD_RECORD;
    int32_t event_idn = 0;
    bool get_detail = false;
};

struct G2C_UEventDetailGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t event_idn = 0;
    // May be null while the player list below is still filled, so progress has to be handled
    // independently of it.
    Shared<CS_UEventDetailData> detail_data;  // nullable
    SharedList<Shared<CS_UEventObjectPlayerData>> update_player_object_list;
};

struct C2G_UEventListGet : VRL::Packet {
    ZQD_RECORD;
    eUEventFlag req_flag{};
};

struct G2C_UEventListGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_UEventListData>> event_list;
    SharedList<int32_t> complted_object_event_list;
    Shared<CS_UEventConfig> config;  // nullable
};

struct C2G_UEventRankingGet : VRL::Packet {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t object_idx = 0;
};

// Has room for user and guild ranks, each nullable on its own; check the handles to see which kind
// arrived.
struct G2C_UEventRankingGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t object_idx = 0;
    int32_t total_ranker = 0;
    int32_t in_ranker_value = 0;
    Shared<_P_UEventUserRankData> user_rank_data;    // nullable
    Shared<_P_UEventGuildRankData> guild_rank_data;  // nullable
};

struct C2G_UEventRewardTake : VRL::Packet {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t object_idx = 0;
};

struct G2C_UEventRewardTakeAck : VRL::Packet {
    ZQD_RECORD;
    eUEventResult result{};
    // One object's progress, kept apart from update_player_object_list, which can carry several.
    Shared<CS_UEventObjectPlayerData> update_play_data;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_UEventObjectPlayerData>> update_player_object_list;
    // Tells whether uevent_name_list is meant as an update. Check it first, since an empty list
    // alone can't separate "no change" from "nothing left".
    bool update_uevent_name_list = false;
    SharedList<Shared<CS_PlayerUEventNameData>> uevent_name_list;
};

}  // namespace zqd
