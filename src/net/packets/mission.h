/*
 * Holds plain data with default values: the client sends the C2G packets, the G2C packets come
 * back as replies or notices, and the CS_ and P_ records travel inside them. Each struct starts
 * with ZQD_RECORD and has a description in mission.cpp that lists the same fields in the same
 * order, so the two must be changed together. A request and its Ack are tied by name alone; no
 * type here links them. The few methods only judge the fields of their own record, and a caller
 * has to test a nullable handle before reaching them through it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/arena_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/fwd.h"
#include "net/packets/mission_enums.h"
#include "net/packets/reward.h"

// Packets and records for missions, achievements, attendance, rank rewards and the hall of fame.
namespace zqd {

// --- Mission and achievement records ---

struct CS_MissionData : VRL::Record {
    ZQD_RECORD;
    // Starts as Normal, the zero value, which IsPageQuest counts as a page quest.
    eMissionBaseType mission_base_type{};
    int32_t mission_idn = 0;
    int32_t mission_value = 0;
    // The arena lab cycles are numbered from 11 on, apart from Daily, Weekly and Monthly at 1 to
    // 3, so the values are not contiguous and can't index an array directly.
    eMISSION_CYCLE_TYPE cycle_type{};
    Shared<CS_RewardData> reward_info;
    int32_t progress_value = 0;
    bool is_completed = false;
    bool is_taked = false;
    bool is_removed = false;
    Shared<CS_ShortcutContentsData> shortcut_data;  // nullable
    int32_t request_level = 0;

    // True for each base type but ArenaLab.
    bool IsPageQuest() const;
};

struct P_MissionCompleteData : VRL::Record {
    ZQD_RECORD;
    eMissionBaseType mission_base_type{};
    int32_t mission_idn = 0;
    int32_t mission_value = 0;

    // Must give the same answer as the method of CS_MissionData for the same type.
    bool IsPageQuest() const;
};

struct CS_AchievementContainer : VRL::Record {
    ZQD_RECORD;
    // The element types of these three lists are defined further down, so they must be declared
    // before this point; handles to them don't need the full type here.
    SharedList<Shared<CS_AchievementData>> updated_list;
    SharedList<Shared<CS_AchievementFinishedData>> finished_list;
    SharedList<Shared<CS_AchievementCloseData>> closed_list;
};

struct CS_AchievementData : VRL::Record {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
    // One byte wide, while complete_step in the reward types is int32_t. A step above 255 would be
    // cut off if copied from there to here.
    uint8_t achieve_step = 0;
    int32_t progress_value = 0;
    bool is_completed = false;
};

struct CS_AchievementFinishedData : VRL::Record {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
};

struct CS_AchievementCloseData : VRL::Record {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
    uint8_t achieve_step = 0;
    int32_t progress_value = 0;
    Shared<CS_RewardData> progress_reward;
};

struct CS_AchievementCloseConfig : VRL::Record {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
    DateTime close_time;
};

struct CS_AchievementReward : VRL::Record {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
    int32_t complete_step = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_data;     // nullable
    Shared<CS_AchievementContainer> container;  // nullable
};

// --- Attendance records ---

struct CS_AttendnaceData : VRL::Record {
    ZQD_RECORD;
    // Overrides the date and count tests of IsEnable when set.
    bool is_today_enabled = false;
    eATTENDANCE_TYPE attendance_type{};
    // Compared with max_checked_num of the same width. The series is full once the two are equal,
    // so with a maximum of 7 the value 7 means that no check is left.
    uint8_t last_checked_num = 0;
    DateTime last_checked_time;
    uint8_t max_checked_num = 0;
    // The list is held directly, not through a shared handle, so it may be empty but is never
    // absent.
    List<Shared<CS_AttendanceRewardData>> reward_list;
    // Starts as Continue, the zero value, in which case NeedRefresh ignores the two reset times
    // below.
    eATTENDANCE_KIND attendance_kind{};
    // The end of the current period for the FixedDayMonth kind. Reaching this very moment is
    // enough for a refresh.
    DateTime next_fixedday_reset_time;
    // The start of the current period. A last check before it belongs to an earlier period and
    // makes NeedRefresh true.
    DateTime curr_fixedday_reset_time;
    // Neither IsEnable nor NeedRefresh reads it.
    bool use_reset_progress = false;

    // Whether a check can be made at the given time. The caller supplies the time, so the answer
    // depends on which clock it comes from.
    bool IsEnable(DateTime time) const;
    // Whether a new period or a new series has to be fetched.
    bool NeedRefresh(DateTime time) const;
};

struct CS_AttendanceRewardData : CS_RewardData {
    ZQD_RECORD;
    // The attendance count that this reward needs. IsTakeEnable compares it with both counters of
    // the sequence. Left at 0 it can't qualify, because a take_num of 0 is not below it.
    int32_t attendance_num = 0;
};

struct CS_SequenceAttendanceData : VRL::Record {
    ZQD_RECORD;
    int32_t table_idn = 0;
    // The upper bound for rewards, itself included: at 5, the reward for 5 can be taken.
    int32_t seq_num = 0;
    DateTime seq_last_time;
    // The lower bound, itself excluded: at 3, the reward for 3 counts as taken and the one for 4
    // is next.
    int32_t take_num = 0;
    List<Shared<CS_AttendanceRewardData>> reward_list;

    // Looks at the counters and the rewards but not at seq_last_time, so the date plays no part.
    bool IsTakeEnable() const;
};

struct _P_AttendanceCheck_SEQ_DATA : VRL::Record {
    ZQD_RECORD;
    int32_t seq_num = 0;
};

// --- Rank-reward and hall-of-fame records ---

struct CS_RankRewardData : VRL::Record {
    ZQD_RECORD;
    eRankRewardKindType kind_type{};
    int32_t rank_reward_idn = 0;
    SharedList<Shared<CS_RankRewardItemData>> item_list;
};

struct CS_RankRewardItemData : VRL::Record {
    ZQD_RECORD;
    // Qualifies rank_value beside it, so read the two together.
    eRankRewardRankType rank_type{};
    int32_t rank_value = 0;
    List<Shared<CS_RewardData>> reward_data_list;
};

struct CS_HallOfFame_BaseUserInfo : VRL::Record {
    ZQD_RECORD;
    int32_t ranking = 0;
    int32_t level = 0;
    std::string name;
};

struct CS_HallOfFame_ArenaUserInfo : CS_HallOfFame_BaseUserInfo {
    ZQD_RECORD;
    int32_t key_card_idn = 0;
    // Holds the short card records, whereas the duel entry holds CS_CardBaseData, so the two lists
    // can't be exchanged.
    SharedList<Shared<CS_CardBaseShortData>> card_list;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    int32_t rating_point = 0;
    std::string guild_name;
};

struct CS_HallOfFame_ArenaLabUserInfo : CS_HallOfFame_BaseUserInfo {
    ZQD_RECORD;
    // Empty when no season is given, which keeps that case apart from a season numbered 0. Test it
    // before reading the value.
    std::optional<int32_t> season_idx;
    std::string guild_name;
    std::string guild_emblem;
    int32_t win_count = 0;
};

struct CS_HallOfFame_DuelUserInfo : CS_HallOfFame_BaseUserInfo {
    ZQD_RECORD;
    int32_t key_card_idn = 0;
    SharedList<Shared<CS_CardBaseData>> card_list;
    std::string guild_name;
};

struct CS_HallOfFame_SoulTowerUserInfo : CS_HallOfFame_BaseUserInfo {
    ZQD_RECORD;
    int32_t key_card_idn = 0;
    int32_t last_floor = 0;
    // A fraction of a second can count here, so don't compare two times through int.
    float clear_sconds = 0;
    std::string guild_name;
};

struct CS_HallOfFame_UserGuildInfo : CS_HallOfFame_BaseUserInfo {
    ZQD_RECORD;
    // 64 bits wide, unlike the int32_t ids in these records; narrowing it could make two guilds
    // look the same.
    int64_t guild_idx = 0;
    std::string emblem;
    int32_t guild_point = 0;
    int32_t max_user = 0;
    int32_t user_count = 0;
};

// --- Missions ---

// Sent unasked.
struct G2C_MissionCompleteNotify : VRL::Packet {
    ZQD_RECORD;
    List<Shared<P_MissionCompleteData>> complete_list;
};

struct C2G_MissionGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_MissionGetAck : VRL::Packet {
    ZQD_RECORD;
    DateTime server_time;
    SharedList<Shared<CS_MissionData>> mission_list;
};

struct C2G_MissionTakeReward : VRL::Packet {
    ZQD_RECORD;
    int32_t mission_idn = 0;
};

struct G2C_MissionTakeRewardAck : VRL::Packet {
    ZQD_RECORD;
    int32_t mission_idn = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_data;  // nullable
};

struct C2G_QuestDataRefresh : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_QuestDataRefreshAck : VRL::Packet {
    ZQD_RECORD;
    DateTime server_time;
    SharedList<Shared<CS_MissionData>> update_mission_list;
    // May be empty even when update_mission_list has entries, so handle the two parts separately.
    Shared<CS_AchievementContainer> achievement_container;  // nullable
};

// --- Achievements ---

// Sent unasked.
struct G2C_AchievementCompleteNotify : VRL::Packet {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
    int32_t complete_step = 0;
};

struct C2G_AchievementGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_AchievementGetAck : VRL::Packet {
    ZQD_RECORD;
    DateTime server_time;
    SharedList<Shared<CS_AchievementCloseConfig>> close_list;
    Shared<CS_AchievementContainer> container;  // nullable
};

struct C2G_AchievementTakeReward : VRL::Packet {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
};

struct G2C_AchievementTakeRewardAck : VRL::Packet {
    ZQD_RECORD;
    int32_t achievement_idn = 0;
    int32_t complete_step = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_data;     // nullable
    Shared<CS_AchievementContainer> container;  // nullable
};

// --- Attendance ---

struct C2G_AttendanceCheck : VRL::Packet {
    ZQD_RECORD;
    uint8_t check_num = 0;
};

struct G2C_AttendanceCheckAck : VRL::Packet {
    ZQD_RECORD;
    uint8_t last_checked_num = 0;
    DateTime last_checked_time;
    DateTime server_time;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_data;  // nullable
    // Starts as Success, the zero value, so a reply in which the result was not filled in reads as
    // a success.
    eAttendanceResult result{};
    Shared<_P_AttendanceCheck_SEQ_DATA> seq_data;  // nullable
};

struct C2G_AttendanceRefresh : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_AttendanceRefreshAck : VRL::Packet {
    ZQD_RECORD;
    // Either of the two handles can be empty on its own. Test each one before calling IsEnable,
    // NeedRefresh or IsTakeEnable through it.
    Shared<CS_AttendnaceData> attendance_data;              // nullable
    Shared<CS_SequenceAttendanceData> seq_attendance_data;  // nullable
};

struct C2G_SeqAttendanceCheck : VRL::Packet {
    ZQD_RECORD;
    int32_t table_idn = 0;
    int32_t take_num = 0;
};

struct G2C_SeqAttendanceCheckAck : VRL::Packet {
    ZQD_RECORD;
    int32_t take_num = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_data;  // nullable
};

// --- Rank rewards and hall of fame ---

struct C2G_HallOfFameArena : VRL::Packet {
    ZQD_RECORD;
    // The replies of all five boards have a last_row as well, of the same type.
    int32_t last_row = 0;
};

struct G2C_HallOfFameArenaAck : VRL::Packet {
    ZQD_RECORD;
    bool reset = false;
    Shared<CS_HallOfFame_ArenaUserInfo> myInfo;  // nullable
    SharedList<Shared<CS_HallOfFame_ArenaUserInfo>> info_list;
    int32_t last_row = 0;
    DateTime last_update_time;
};

struct C2G_HallOfFameArenaLab : VRL::Packet {
    ZQD_RECORD;
    int32_t last_row = 0;
};

struct G2C_HallOfFameArenaLabAck : VRL::Packet {
    ZQD_RECORD;
    // This board has no reset flag and no entry for the player, unlike the other four, so code
    // shared by the boards can't count on them.
    SharedList<Shared<CS_HallOfFame_ArenaLabUserInfo>> info_list;
    int32_t last_row = 0;
    DateTime last_update_time;
};

struct C2G_HallOfFameDuel : VRL::Packet {
    ZQD_RECORD;
    int32_t last_row = 0;
};

struct G2C_HallOfFameDuelAck : VRL::Packet {
    ZQD_RECORD;
    bool reset = false;
    Shared<CS_HallOfFame_DuelUserInfo> myInfo;  // nullable
    SharedList<Shared<CS_HallOfFame_DuelUserInfo>> info_list;
    int32_t last_row = 0;
    DateTime last_update_time;
};

struct C2G_HallOfFameGuild : VRL::Packet {
    ZQD_RECORD;
    int32_t last_row = 0;
};

struct G2C_HallOfFameGuildAck : VRL::Packet {
    ZQD_RECORD;
    bool reset = false;
    Shared<CS_HallOfFame_UserGuildInfo> myInfo;  // nullable
    SharedList<Shared<CS_HallOfFame_UserGuildInfo>> info_list;
    int32_t last_row = 0;
    DateTime last_update_time;
};

struct C2G_HallOfFameSoulTower : VRL::Packet {
    ZQD_RECORD;
    int32_t last_row = 0;
};

struct G2C_HallOfFameSoulTowerAck : VRL::Packet {
    ZQD_RECORD;
    bool reset = false;
    Shared<CS_HallOfFame_SoulTowerUserInfo> myInfo;  // nullable
    SharedList<Shared<CS_HallOfFame_SoulTowerUserInfo>> info_list;
    int32_t last_row = 0;
    DateTime last_update_time;
};

struct C2G_RankRewardGet : VRL::Packet {
    ZQD_RECORD;
    eRankRewardKindType get_type{};
    // Plain numbers, unlike the lists of shared records elsewhere in these packets.
    SharedList<int32_t> cached_rank_reward_idns;
    SharedList<int32_t> req_idn_list;
};

struct G2C_RankRewardGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    eRankRewardKindType get_type{};
    // Stands outside reward_data, which has an id of its own, so it can be read even when that
    // handle is empty.
    int32_t rank_reward_idn = 0;
    Shared<CS_RankRewardData> reward_data;  // nullable
};

}  // namespace zqd
