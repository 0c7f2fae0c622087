/*
 * Tells the codec how each mission, achievement, attendance, hall-of-fame and rank-reward type is
 * laid out, and holds the small tests that the records offer. A description names the type, its
 * parent and its fields, in the order in which mission.h declares them; a packet also gets its id.
 * A field marked From(n) belongs to the protocol from version n on, measured against
 * PacketVersion::Version, and Nullable marks a handle that may be empty. The tests read just the
 * fields of their own record and change nothing, so their answers are as fresh as the last packet
 * that filled it.
 */
#include "net/packets/mission.h"

#include "net/codec/describe.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

// Tests for the one excluded type, so Normal, CompleteMission and a type added later all count as
// page quests. A record whose mission_base_type was not filled in holds the zero value, Normal,
// and gives true.
bool CS_MissionData::IsPageQuest() const {
    return mission_base_type != eMissionBaseType::ArenaLab;
}

// The same rule as in CS_MissionData. The two records share no base that has mission_base_type, so
// a change to one test has to be made in the other, or a mission and the notice of its completion
// would be sorted differently.
bool P_MissionCompleteData::IsPageQuest() const {
    return mission_base_type != eMissionBaseType::ArenaLab;
}

// is_today_enabled decides alone when set, even if last_checked_num has reached the maximum.
// Otherwise both a later day and room in the series are needed: with 6 of 7 checked the next day
// gives true, with 7 of 7 it gives false.
bool CS_AttendnaceData::IsEnable(DateTime time) const {
    return is_today_enabled || (IsLaterDay(time, last_checked_time) && last_checked_num < max_checked_num);
}

// Works by kind because the two kinds end differently: one at a reset time, the other when its
// series is full.
bool CS_AttendnaceData::NeedRefresh(DateTime time) const {
    switch (attendance_kind) {
        case eATTENDANCE_KIND::FixedDayMonth:
            // Either the current period is over, or the last check was made before it began. With
            // a current reset on 1 March and the next on 1 April, a last check on 28 February
            // gives true at once, while one on 5 March gives true only from 1 April, that moment
            // included.
            return time >= next_fixedday_reset_time || last_checked_time < curr_fixedday_reset_time;
        case eATTENDANCE_KIND::Continue:
            // A full series stays as it is for the rest of the day: with 7 of 7 checked this is
            // false on the day of the last check and true on a later one. On a later day with
            // is_today_enabled unset, this is the opposite of IsEnable, since one asks for less
            // than the maximum and the other for at least that.
            return IsLaterDay(time, last_checked_time) && last_checked_num >= max_checked_num;
        // A kind outside the two known ones asks for no refresh.
        default: return false;
    }
}

// A reward can be taken when its attendance_num lies above take_num and no higher than seq_num.
// With take_num 3 and seq_num 5, rewards 4 and 5 qualify, 3 is already taken and 6 is not reached.
// Equal numbers leave no reward to take, and neither does an empty list.
bool CS_SequenceAttendanceData::IsTakeEnable() const {
    // AnyWhere hands the test a dereferenced entry with no null check, so reward_list must not
    // hold empty handles.
    return AnyWhere(reward_list, [&](const CS_AttendanceRewardData& reward) {
        return take_num < reward.attendance_num && reward.attendance_num <= seq_num;
    });
}

// Position does not follow the version marks: mission_base_type comes first with 84, request_level
// last with 50.
ZQD_DESCRIBE_RECORD(CS_MissionData, Record, ZQD_FIELD(mission_base_type).From(84), ZQD_FIELD(mission_idn),
                    ZQD_FIELD(mission_value), ZQD_FIELD(cycle_type), ZQD_FIELD(reward_info), ZQD_FIELD(progress_value),
                    ZQD_FIELD(is_completed), ZQD_FIELD(is_taked), ZQD_FIELD(is_removed),
                    ZQD_FIELD(shortcut_data).Nullable(), ZQD_FIELD(request_level).From(50));
ZQD_DESCRIBE_RECORD(P_MissionCompleteData, Record, ZQD_FIELD(mission_base_type).From(84), ZQD_FIELD(mission_idn),
                    ZQD_FIELD(mission_value));
ZQD_DESCRIBE_RECORD(CS_AchievementContainer, Record, ZQD_FIELD(updated_list), ZQD_FIELD(finished_list),
                    ZQD_FIELD(closed_list));
ZQD_DESCRIBE_RECORD(CS_AchievementData, Record, ZQD_FIELD(achievement_idn), ZQD_FIELD(achieve_step),
                    ZQD_FIELD(progress_value), ZQD_FIELD(is_completed));
ZQD_DESCRIBE_RECORD(CS_AchievementFinishedData, Record, ZQD_FIELD(achievement_idn));
ZQD_DESCRIBE_RECORD(CS_AchievementCloseData, Record, ZQD_FIELD(achievement_idn), ZQD_FIELD(achieve_step),
                    ZQD_FIELD(progress_value), ZQD_FIELD(progress_reward));
ZQD_DESCRIBE_RECORD(CS_AchievementCloseConfig, Record, ZQD_FIELD(achievement_idn), ZQD_FIELD(close_time));
// Has the same fields and marks as G2C_AchievementTakeRewardAck, so a change to one usually
// concerns the other.
ZQD_DESCRIBE_RECORD(CS_AchievementReward, Record, ZQD_FIELD(achievement_idn), ZQD_FIELD(complete_step),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_data).Nullable(),
                    ZQD_FIELD(container).Nullable().From(89));
// NeedRefresh depends on fields with different marks: the kind and the next reset time from 50,
// the current reset time from 54.
ZQD_DESCRIBE_RECORD(CS_AttendnaceData, Record, ZQD_FIELD(is_today_enabled), ZQD_FIELD(attendance_type),
                    ZQD_FIELD(last_checked_num), ZQD_FIELD(last_checked_time), ZQD_FIELD(max_checked_num),
                    ZQD_FIELD(reward_list), ZQD_FIELD(attendance_kind).From(50),
                    ZQD_FIELD(next_fixedday_reset_time).From(50), ZQD_FIELD(curr_fixedday_reset_time).From(54),
                    ZQD_FIELD(use_reset_progress).From(55));
// The parent is CS_RewardData, so just the added field is listed. Its mark, 85, is also that of
// seq_attendance_data and seq_data, and IsTakeEnable relies on it.
ZQD_DESCRIBE_RECORD(CS_AttendanceRewardData, CS_RewardData, ZQD_FIELD(attendance_num).From(85));
ZQD_DESCRIBE_RECORD(CS_SequenceAttendanceData, Record, ZQD_FIELD(table_idn), ZQD_FIELD(seq_num),
                    ZQD_FIELD(seq_last_time), ZQD_FIELD(take_num), ZQD_FIELD(reward_list));
ZQD_DESCRIBE_RECORD(_P_AttendanceCheck_SEQ_DATA, Record, ZQD_FIELD(seq_num));
ZQD_DESCRIBE_RECORD(CS_RankRewardData, Record, ZQD_FIELD(kind_type), ZQD_FIELD(rank_reward_idn), ZQD_FIELD(item_list));
ZQD_DESCRIBE_RECORD(CS_RankRewardItemData, Record, ZQD_FIELD(rank_type), ZQD_FIELD(rank_value),
                    ZQD_FIELD(reward_data_list).From(84));
ZQD_DESCRIBE_RECORD(CS_HallOfFame_BaseUserInfo, Record, ZQD_FIELD(ranking), ZQD_FIELD(level), ZQD_FIELD(name));
// Ranking, level and name come from the parent's description and must not be listed again here.
ZQD_DESCRIBE_RECORD(CS_HallOfFame_ArenaUserInfo, CS_HallOfFame_BaseUserInfo, ZQD_FIELD(key_card_idn),
                    ZQD_FIELD(card_list), ZQD_FIELD(tier), ZQD_FIELD(division), ZQD_FIELD(rating_point),
                    ZQD_FIELD(guild_name));
ZQD_DESCRIBE_RECORD(CS_HallOfFame_ArenaLabUserInfo, CS_HallOfFame_BaseUserInfo, ZQD_FIELD(season_idx),
                    ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(win_count));
ZQD_DESCRIBE_RECORD(CS_HallOfFame_DuelUserInfo, CS_HallOfFame_BaseUserInfo, ZQD_FIELD(key_card_idn),
                    ZQD_FIELD(card_list), ZQD_FIELD(guild_name));
ZQD_DESCRIBE_RECORD(CS_HallOfFame_SoulTowerUserInfo, CS_HallOfFame_BaseUserInfo, ZQD_FIELD(key_card_idn),
                    ZQD_FIELD(last_floor), ZQD_FIELD(clear_sconds), ZQD_FIELD(guild_name));
ZQD_DESCRIBE_RECORD(CS_HallOfFame_UserGuildInfo, CS_HallOfFame_BaseUserInfo, ZQD_FIELD(guild_idx), ZQD_FIELD(emblem),
                    ZQD_FIELD(guild_point), ZQD_FIELD(max_user), ZQD_FIELD(user_count));
ZQD_DESCRIBE_PACKET(G2C_MissionCompleteNotify, Packet, PID_G2C::MissionCompleteNotify, ZQD_FIELD(complete_list));
ZQD_DESCRIBE_PACKET(C2G_MissionGet, Packet, PID_C2G::MissionGet);
ZQD_DESCRIBE_PACKET(G2C_MissionGetAck, Packet, PID_G2C::MissionGetAck, ZQD_FIELD(server_time), ZQD_FIELD(mission_list));
ZQD_DESCRIBE_PACKET(C2G_MissionTakeReward, Packet, PID_C2G::MissionTakeReward, ZQD_FIELD(mission_idn));
ZQD_DESCRIBE_PACKET(G2C_MissionTakeRewardAck, Packet, PID_G2C::MissionTakeRewardAck, ZQD_FIELD(mission_idn),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_QuestDataRefresh, Packet, PID_C2G::QuestDataRefresh);
ZQD_DESCRIBE_PACKET(G2C_QuestDataRefreshAck, Packet, PID_G2C::QuestDataRefreshAck, ZQD_FIELD(server_time),
                    ZQD_FIELD(update_mission_list), ZQD_FIELD(achievement_container).Nullable().From(89));
ZQD_DESCRIBE_PACKET(G2C_AchievementCompleteNotify, Packet, PID_G2C::AchievementCompleteNotify,
                    ZQD_FIELD(achievement_idn), ZQD_FIELD(complete_step));
ZQD_DESCRIBE_PACKET(C2G_AchievementGet, Packet, PID_C2G::AchievementGet);
// close_list is marked 90 but stands before container, marked 89.
ZQD_DESCRIBE_PACKET(G2C_AchievementGetAck, Packet, PID_G2C::AchievementGetAck, ZQD_FIELD(server_time),
                    ZQD_FIELD(close_list).From(90), ZQD_FIELD(container).Nullable().From(89));
ZQD_DESCRIBE_PACKET(C2G_AchievementTakeReward, Packet, PID_C2G::AchievementTakeReward, ZQD_FIELD(achievement_idn));
ZQD_DESCRIBE_PACKET(G2C_AchievementTakeRewardAck, Packet, PID_G2C::AchievementTakeRewardAck, ZQD_FIELD(achievement_idn),
                    ZQD_FIELD(complete_step), ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_data).Nullable(),
                    ZQD_FIELD(container).Nullable().From(89));
ZQD_DESCRIBE_PACKET(C2G_AttendanceCheck, Packet, PID_C2G::AttendanceCheck, ZQD_FIELD(check_num));
ZQD_DESCRIBE_PACKET(G2C_AttendanceCheckAck, Packet, PID_G2C::AttendanceCheckAck, ZQD_FIELD(last_checked_num),
                    ZQD_FIELD(last_checked_time), ZQD_FIELD(server_time), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_data).Nullable(), ZQD_FIELD(result).From(54),
                    ZQD_FIELD(seq_data).Nullable().From(85));
ZQD_DESCRIBE_PACKET(C2G_AttendanceRefresh, Packet, PID_C2G::AttendanceRefresh);
ZQD_DESCRIBE_PACKET(G2C_AttendanceRefreshAck, Packet, PID_G2C::AttendanceRefreshAck,
                    ZQD_FIELD(attendance_data).Nullable(), ZQD_FIELD(seq_attendance_data).Nullable().From(85));
ZQD_DESCRIBE_PACKET(C2G_SeqAttendanceCheck, Packet, PID_C2G::SeqAttendanceCheck, ZQD_FIELD(table_idn),
                    ZQD_FIELD(take_num));
ZQD_DESCRIBE_PACKET(G2C_SeqAttendanceCheckAck, Packet, PID_G2C::SeqAttendanceCheckAck, ZQD_FIELD(take_num),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_HallOfFameArena, Packet, PID_C2G::HallOfFameArena, ZQD_FIELD(last_row));
ZQD_DESCRIBE_PACKET(G2C_HallOfFameArenaAck, Packet, PID_G2C::HallOfFameArenaAck, ZQD_FIELD(reset),
                    ZQD_FIELD(myInfo).Nullable(), ZQD_FIELD(info_list), ZQD_FIELD(last_row),
                    ZQD_FIELD(last_update_time));
ZQD_DESCRIBE_PACKET(C2G_HallOfFameArenaLab, Packet, PID_C2G::HallOfFameArenaLab, ZQD_FIELD(last_row));
ZQD_DESCRIBE_PACKET(G2C_HallOfFameArenaLabAck, Packet, PID_G2C::HallOfFameArenaLabAck, ZQD_FIELD(info_list),
                    ZQD_FIELD(last_row), ZQD_FIELD(last_update_time));
ZQD_DESCRIBE_PACKET(C2G_HallOfFameDuel, Packet, PID_C2G::HallOfFameDuel, ZQD_FIELD(last_row));
ZQD_DESCRIBE_PACKET(G2C_HallOfFameDuelAck, Packet, PID_G2C::HallOfFameDuelAck, ZQD_FIELD(reset),
                    ZQD_FIELD(myInfo).Nullable(), ZQD_FIELD(info_list), ZQD_FIELD(last_row),
                    ZQD_FIELD(last_update_time));
ZQD_DESCRIBE_PACKET(C2G_HallOfFameGuild, Packet, PID_C2G::HallOfFameGuild, ZQD_FIELD(last_row));
ZQD_DESCRIBE_PACKET(G2C_HallOfFameGuildAck, Packet, PID_G2C::HallOfFameGuildAck, ZQD_FIELD(reset),
                    ZQD_FIELD(myInfo).Nullable(), ZQD_FIELD(info_list), ZQD_FIELD(last_row),
                    ZQD_FIELD(last_update_time));
ZQD_DESCRIBE_PACKET(C2G_HallOfFameSoulTower, Packet, PID_C2G::HallOfFameSoulTower, ZQD_FIELD(last_row));
ZQD_DESCRIBE_PACKET(G2C_HallOfFameSoulTowerAck, Packet, PID_G2C::HallOfFameSoulTowerAck, ZQD_FIELD(reset),
                    ZQD_FIELD(myInfo).Nullable(), ZQD_FIELD(info_list), ZQD_FIELD(last_row),
                    ZQD_FIELD(last_update_time));
// Both id lists carry mark 80, as does rank_reward_idn in the reply.
ZQD_DESCRIBE_PACKET(C2G_RankRewardGet, Packet, PID_C2G::RankRewardGet, ZQD_FIELD(get_type),
                    ZQD_FIELD(cached_rank_reward_idns).From(80), ZQD_FIELD(req_idn_list).From(80));
ZQD_DESCRIBE_PACKET(G2C_RankRewardGetAck, Packet, PID_G2C::RankRewardGetAck, ZQD_FIELD(is_reset), ZQD_FIELD(get_type),
                    ZQD_FIELD(rank_reward_idn).From(80), ZQD_FIELD(reward_data).Nullable());

}  // namespace zqd
