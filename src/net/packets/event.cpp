/*
 * Decides whether event rewards can be taken, finds objects inside U-event details, keeps a
 * player's progress on an object, and describes the structs to the codec. A take check runs from
 * the event to its rewards and on to a reward's time window, using the one time the caller passes
 * in; nothing here reads a clock. The describe lists at the end are the counterpart of the header:
 * they name the fields in declaration order and put Nullable on those the header marks nullable,
 * so a field change means editing both places.
 */
#include "net/packets/event.h"

#include <algorithm>

#include "base/checked.h"
#include "net/codec/describe.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

// One claimable reward is enough. All rewards are judged against the same curr_time, so the answer
// can't mix two moments.
bool CS_PlayerEventData::HasTakeEnable(DateTime curr_time) const {
    return AnyWhere(reward_list,
                    [&](const CS_PlayerEventRewardData& reward) { return reward.EnableTakeOnTime(curr_time); });
}

// A null list and an empty one both count as invalid. This says only that rewards exist, not that
// one can be taken now.
bool CS_PlayerEventData::IsRewardValid() const {
    return !IsNullOrEmpty(reward_list);
}

bool CS_PlayerEventData::IsValueValid() const {
    return !IsNullOrEmpty(value_list);
}

// Without time info the server-style flag take_enable decides alone and already_taked is ignored.
// With time info, a reward not yet taken qualifies even when take_enable is false, provided the
// window is open. If take_enable is false and already_taked is true, the answer is false at any
// hour.
bool CS_PlayerEventRewardData::EnableTakeOnTime(DateTime curr_time) const {
    if (!time_take_info) return take_enable;
    // The parentheses matter: && binds tighter than ||, so without them take_enable alone would
    // bypass the time window.
    return (take_enable || !already_taked) && time_take_info->EnableTakeOnTime(curr_time);
}

// The same stored pair is read in two ways: as one fixed span, or as a span that recurs daily when
// daily_repeat is set.
bool CS_PlayerEventTimeTakeInfo::EnableTakeOnTime(DateTime curr_time) const {
    const TimeWindow window{begin_time, end_time};
    return daily_repeat ? window.ContainsDaily(curr_time) : window.Contains(curr_time);
}

// For a daily window the stored time is moved onto the day of now_time, so the result changes from
// day to day and shouldn't be kept. For a fixed window now_time has no effect.
DateTime CS_PlayerEventTimeTakeInfo::GetBeginTime(DateTime now_time) const {
    return daily_repeat ? OnDayOf(now_time, begin_time) : begin_time;
}

// Pass the same now_time as to GetBeginTime; around midnight two different readings would put the
// ends of a daily window on different days.
DateTime CS_PlayerEventTimeTakeInfo::GetEndTime(DateTime now_time) const {
    return daily_repeat ? OnDayOf(now_time, end_time) : end_time;
}

// Makes a new record from this one, so changing the copy's times or daily_repeat leaves the
// original alone.
Shared<CS_PlayerEventTimeTakeInfo> CS_PlayerEventTimeTakeInfo::Copy() const {
    return MakeShared<CS_PlayerEventTimeTakeInfo>(*this);
}

// Only the record matching section_type counts: a Step section that holds just mileage_data is
// invalid. An unlisted type is invalid too, so a new section type needs a case here, and one in
// FindObject if it has objects.
bool CS_UEventDetailData::IsValid() const {
    switch (section_type) {
        case eUEventSectionType::ImageOnly: return image_only_data != nullptr;
        case eUEventSectionType::Step: return step_data != nullptr;
        case eUEventSectionType::Mileage: return mileage_data != nullptr;
        case eUEventSectionType::Ranking: return ranking_data != nullptr;
        default: return false;
    }
}

Shared<CS_UEventObject_Base> CS_UEventDetailData::FindObject(int32_t obj_idx) const {
    // This check is what allows the cases below to dereference their section record without
    // testing it again.
    if (!IsValid()) return nullptr;
    // The member pointer is taken from the base type, so one variable serves three lists whose
    // elements are different derived types.
    const auto index = &CS_UEventObject_Base::idx;
    switch (section_type) {
        case eUEventSectionType::Step: return FirstWith(step_data->value_list, index, obj_idx);
        case eUEventSectionType::Mileage: return FirstWith(mileage_data->value_list, index, obj_idx);
        case eUEventSectionType::Ranking: return FirstWith(ranking_data->value_list, index, obj_idx);
        // Reached by ImageOnly, which passes IsValid but has no object list to search.
        default: return nullptr;
    }
}

int32_t CS_UEventData_Mileage::GetMaxMileage() const {
    // Must come before the read of element 0 below, which needs a non-empty list.
    if (mileage_reward_list.IsEmpty()) return 0;
    int32_t largest = mileage_reward_list[0]->complete_point;
    // Scans the whole list, so the rewards needn't be sorted: points 100, 500, 300 give 500.
    for (const auto& reward : mileage_reward_list) largest = std::max(largest, reward->complete_point);
    return largest;
}

// The argument works as a mask, so several flags can be set or cleared in one call and the others
// keep their state. With bits 6 and mask 2, clearing leaves 4 and setting leaves 6.
void CS_UEventObjectPlayerData::SetFlag(eUEventObjectPlayerFlag flag, bool is_set) {
    flags = is_set ? flags | flag : flags & ~flag;
}

// Starts the object afresh: progress, start time and completion time are all replaced. The
// mileage_point_data is left as it was, so its points survive the reset.
void CS_UEventObjectPlayerData::DailyReset(DateTime set_begin_time) {
    current_value = 0;
    begin_time = set_begin_time;
    completed_time = DateTime::MinValue();
    // Both flags go together; a leftover IsTaked would mark the new round's reward as already
    // taken.
    SetFlag(eUEventObjectPlayerFlag::IsCompleted | eUEventObjectPlayerFlag::IsTaked, false);
}

// Unlike DailyReset, this carries surplus progress into the next round and leaves begin_time and
// completed_time untouched.
void CS_UEventObjectPlayerData::RepeatReset(int32_t subtract_value) {
    // With current_value 130 and subtract_value 100, 30 remains; with 40 and 100 the difference is
    // negative and becomes 0. The saturating step guards the subtraction before the clamp is
    // applied.
    current_value = std::max(0, SaturatingSub(current_value, subtract_value));
    SetFlag(eUEventObjectPlayerFlag::IsCompleted | eUEventObjectPlayerFlag::IsTaked, false);
}

// Returns 0 both when no mileage record exists and when its added_point is 0; test the handle
// itself to tell these apart.
int32_t CS_UEventObjectPlayerData::GetMileagePoint() const {
    return mileage_point_data ? mileage_point_data->added_point : 0;
}

// Creates the record on first use, then overwrites instead of adding: setting 3 and later 5 gives
// 5, not 8.
void CS_UEventObjectPlayerData::SetMileagePoint(int32_t point) {
    if (!mileage_point_data) mileage_point_data = MakeShared<CS_UEventObjectMileagePointData>();
    mileage_point_data->added_point = point;
}

// The last three fields carry their own From values, 45, 50 and 55. Keep each tag with its field
// when editing the list.
ZQD_DESCRIBE_RECORD(CS_PlayerEventData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(title), ZQD_FIELD(description),
                    ZQD_FIELD(image_url), ZQD_FIELD(link_url), ZQD_FIELD(begin_time), ZQD_FIELD(end_time),
                    ZQD_FIELD(reward_list), ZQD_FIELD(value_list).From(45), ZQD_FIELD(event_type).From(50),
                    ZQD_FIELD(use_time_progress).From(55));
// Nullable and From are chained on the same field, as time_take_info needs both.
ZQD_DESCRIBE_RECORD(CS_PlayerEventRewardData, Record, ZQD_FIELD(idx), ZQD_FIELD(title), ZQD_FIELD(key_reward),
                    ZQD_FIELD(take_enable), ZQD_FIELD(already_taked), ZQD_FIELD(time_take_info).Nullable().From(50));
ZQD_DESCRIBE_RECORD(CS_PlayerEventTimeTakeInfo, Record, ZQD_FIELD(begin_time), ZQD_FIELD(end_time),
                    ZQD_FIELD(daily_repeat));
ZQD_DESCRIBE_RECORD(CS_PlayerEventValueData, Record, ZQD_FIELD(idx), ZQD_FIELD(title), ZQD_FIELD(value),
                    ZQD_FIELD(max_value), ZQD_FIELD(state));
ZQD_DESCRIBE_RECORD(P_PlayerEventGetTakeEnableData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(reward_idx_list));
ZQD_DESCRIBE_RECORD(P_PlayerEventValueUpdateData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(reward_idx),
                    ZQD_FIELD(value));
ZQD_DESCRIBE_RECORD(CS_PlayerRewardEventNameData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(event_type),
                    ZQD_FIELD(event_title), ZQD_FIELD(icon_id), ZQD_FIELD(is_take_enable));
ZQD_DESCRIBE_RECORD(CS_UEventListData, Record, ZQD_FIELD(idn), ZQD_FIELD(order), ZQD_FIELD(banner_url),
                    ZQD_FIELD(banner_text), ZQD_FIELD(time_data).Nullable(), ZQD_FIELD(flags).From(75));
ZQD_DESCRIBE_RECORD(CS_UEventConfig, Record, ZQD_FIELD(flag), ZQD_FIELD(ranking_refresh_timeout),
                    ZQD_FIELD(ranking_auto_refresh_timeout));
ZQD_DESCRIBE_RECORD(CS_UEventTimeData, Record, ZQD_FIELD(begin_time), ZQD_FIELD(end_time),
                    ZQD_FIELD(progress_end_time).From(81));
// All four section records are listed whatever section_type says, and each is Nullable, so a
// section can leave the others null.
ZQD_DESCRIBE_RECORD(CS_UEventDetailData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(section_type),
                    ZQD_FIELD(time_data).Nullable(), ZQD_FIELD(image_only_data).Nullable(),
                    ZQD_FIELD(step_data).Nullable(), ZQD_FIELD(mileage_data).Nullable(),
                    ZQD_FIELD(ranking_data).Nullable().From(80));
ZQD_DESCRIBE_RECORD(CS_UEventData_ImageOnly, Record, ZQD_FIELD(image_url), ZQD_FIELD(open_url));
ZQD_DESCRIBE_RECORD(CS_UEventData_Step, Record, ZQD_FIELD(title), ZQD_FIELD(description), ZQD_FIELD(flags),
                    ZQD_FIELD(value_list));
ZQD_DESCRIBE_RECORD(CS_UEventData_Mileage, Record, ZQD_FIELD(title), ZQD_FIELD(image_url),
                    ZQD_FIELD(mileage_reward_list), ZQD_FIELD(value_list));
ZQD_DESCRIBE_RECORD(CS_UeventData_Ranking, Record, ZQD_FIELD(title), ZQD_FIELD(description), ZQD_FIELD(value_list));
// The tags don't follow the list order: shortcut_jump comes last yet has no From, while the two
// fields before it do.
ZQD_DESCRIBE_RECORD(CS_UEventObject_Base, Record, ZQD_FIELD(idx), ZQD_FIELD(title), ZQD_FIELD(complete_value).From(79),
                    ZQD_FIELD(reward).Nullable().From(80), ZQD_FIELD(shortcut_jump).Nullable());
// The second argument names the base, so the list holds only the added fields; idx, title and the
// rest belong to the base description.
ZQD_DESCRIBE_RECORD(CS_UEventObject_Step, CS_UEventObject_Base, ZQD_FIELD(icon_name), ZQD_FIELD(kind_data).Nullable());
ZQD_DESCRIBE_RECORD(CS_UEventObject_Mileage, CS_UEventObject_Base, ZQD_FIELD(kind), ZQD_FIELD(complete_add_point));
ZQD_DESCRIBE_RECORD(CS_UEventObject_Ranking, CS_UEventObject_Base, ZQD_FIELD(kind_type));
ZQD_DESCRIBE_RECORD(CS_UEventObjectKindData, Record, ZQD_FIELD(kind_type), ZQD_FIELD(int_value), ZQD_FIELD(time_value));
ZQD_DESCRIBE_RECORD(CS_UEventMileagePointData, Record, ZQD_FIELD(object_idx), ZQD_FIELD(complete_point),
                    ZQD_FIELD(reward));
ZQD_DESCRIBE_RECORD(CS_UEventObjectPlayerData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(object_idx),
                    ZQD_FIELD(current_value), ZQD_FIELD(flags), ZQD_FIELD(begin_time), ZQD_FIELD(completed_time),
                    ZQD_FIELD(mileage_point_data).Nullable());
ZQD_DESCRIBE_RECORD(CS_UEventObjectMileagePointData, Record, ZQD_FIELD(added_point));
ZQD_DESCRIBE_RECORD(CS_PlayerUEventNameData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(object_idx),
                    ZQD_FIELD(event_title), ZQD_FIELD(icon_id), ZQD_FIELD(is_take_enable),
                    ZQD_FIELD(shortcut_jump).Nullable());
ZQD_DESCRIBE_RECORD(_P_UEventUserRankData, Record, ZQD_FIELD(user_rank_list), ZQD_FIELD(user_rank_mine).Nullable());
ZQD_DESCRIBE_RECORD(_P_UEventGuildRankData, Record, ZQD_FIELD(guild_rank_list), ZQD_FIELD(guild_rank_mine).Nullable());
// Ranking records build on CS_GameRankingDataBase in the same way, so its fields aren't repeated
// here.
ZQD_DESCRIBE_RECORD(CS_UEvent_UserRankData, CS_GameRankingDataBase, ZQD_FIELD(account_idx), ZQD_FIELD(account_level),
                    ZQD_FIELD(nickname), ZQD_FIELD(key_card_idn), ZQD_FIELD(guild_idx), ZQD_FIELD(guild_level),
                    ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(total_value));
ZQD_DESCRIBE_RECORD(CS_UEvent_GuildRankData, CS_GameRankingDataBase, ZQD_FIELD(guild_idx), ZQD_FIELD(guild_level),
                    ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(total_value));
// A packet description also binds the struct to its id. Requests take theirs from PID_C2G and
// replies from PID_G2C, so keep a pair's two ids in their own sets.
ZQD_DESCRIBE_PACKET(C2G_PlayerEventGet, Packet, PID_C2G::PlayerEventGet);
ZQD_DESCRIBE_PACKET(G2C_PlayerEventGetAck, Packet, PID_G2C::PlayerEventGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(player_event_list), ZQD_FIELD(take_enable_list));
ZQD_DESCRIBE_PACKET(C2G_PlayerEventRewardTake, Packet, PID_C2G::PlayerEventRewardTake, ZQD_FIELD(event_idn),
                    ZQD_FIELD(reward_idx));
ZQD_DESCRIBE_PACKET(G2C_PlayerEventRewardTakeAck, Packet, PID_G2C::PlayerEventRewardTakeAck, ZQD_FIELD(result),
                    ZQD_FIELD(event_idn), ZQD_FIELD(reward_idx), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(refresh_event_list),
                    ZQD_FIELD(update_enable_reward_idx_list));
ZQD_DESCRIBE_PACKET(C2G_PlayerEventValueGet, Packet, PID_C2G::PlayerEventValueGet);
ZQD_DESCRIBE_PACKET(G2C_PlayerEventValueGetAck, Packet, PID_G2C::PlayerEventValueGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(player_event_list), ZQD_FIELD(value_update_list));
// The member name is spelled the same way in the header and again in G2C_UEventListGetAck;
// renaming it means changing all of these.
ZQD_DESCRIBE_PACKET(G2C_UEventCompleteNotify, Packet, PID_G2C::UEventCompleteNotify,
                    ZQD_FIELD(complted_object_event_list));
ZQD_DESCRIBE_PACKET(C2G_UEventDetailGet, Packet, PID_C2G::UEventDetailGet, ZQD_FIELD(event_idn), ZQD_FIELD(get_detail));
ZQD_DESCRIBE_PACKET(G2C_UEventDetailGetAck, Packet, PID_G2C::UEventDetailGetAck, ZQD_FIELD(event_idn),
                    ZQD_FIELD(detail_data).Nullable(), ZQD_FIELD(update_player_object_list));
ZQD_DESCRIBE_PACKET(C2G_UEventListGet, Packet, PID_C2G::UEventListGet, ZQD_FIELD(req_flag));
ZQD_DESCRIBE_PACKET(G2C_UEventListGetAck, Packet, PID_G2C::UEventListGetAck, ZQD_FIELD(event_list),
                    ZQD_FIELD(complted_object_event_list), ZQD_FIELD(config).Nullable().From(80));
ZQD_DESCRIBE_PACKET(C2G_UEventRankingGet, Packet, PID_C2G::UEventRankingGet, ZQD_FIELD(event_idn),
                    ZQD_FIELD(object_idx));
ZQD_DESCRIBE_PACKET(G2C_UEventRankingGetAck, Packet, PID_G2C::UEventRankingGetAck, ZQD_FIELD(event_idn),
                    ZQD_FIELD(object_idx), ZQD_FIELD(total_ranker), ZQD_FIELD(in_ranker_value),
                    ZQD_FIELD(user_rank_data).Nullable(), ZQD_FIELD(guild_rank_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_UEventRewardTake, Packet, PID_C2G::UEventRewardTake, ZQD_FIELD(event_idn),
                    ZQD_FIELD(object_idx));
// The final two fields share the From value 96, which keeps the update flag and the list it goes
// with together.
ZQD_DESCRIBE_PACKET(G2C_UEventRewardTakeAck, Packet, PID_G2C::UEventRewardTakeAck, ZQD_FIELD(result),
                    ZQD_FIELD(update_play_data).Nullable(), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(update_player_object_list),
                    ZQD_FIELD(update_uevent_name_list).From(96), ZQD_FIELD(uevent_name_list).From(96));

}  // namespace zqd
