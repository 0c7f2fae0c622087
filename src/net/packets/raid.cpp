/*
 * Decides whether a raid is open and how long its automatic ban waits, and describes the raid
 * records and packets for the codec. The two methods only read their own record. Each description
 * gives a base and the fields, and a packet adds its id; a derived record names its parent and
 * lists just its own additions. The Nullable marks go with pointers that may be absent, which is
 * why IsAvailableTime tests beginend_time before using it.
 */
#include "net/packets/raid.h"

#include "net/codec/describe.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

// True selects enter_as_wait_seconds and false selects wait_seconds: with 10 and 30 stored, the
// results are 10 and 30. ui_show_seconds plays no part in the choice. No lower bound is applied,
// so a zero or negative count comes back as stored.
int32_t CS_RaidRoomAutoBanData::GetWaitSeconds(bool is_enter) const {
    return is_enter ? enter_as_wait_seconds : wait_seconds;
}

// Tests curr_time against the rule chosen by time_type. No time zone conversion happens here, so
// curr_time must be on the same clock as the stored times. Missing data closes the raid, with one
// exception: Weekly without a time pair is open for the whole of a listed day.
bool CS_RaidOpenTime::IsAvailableTime(DateTime curr_time) const {
    // beginend_time may be null, so the window falls back to the widest possible range. The cases
    // below can then query it without dereferencing a null pointer, and each decides for itself
    // whether the fallback counts as open.
    const TimeWindow window = beginend_time ? TimeWindow{beginend_time->begin_time, beginend_time->end_time}
                                            : TimeWindow{DateTime::MinValue(), DateTime::MaxValue()};
    switch (time_type) {
        // The pointer test is needed although the window is valid: without it, a missing pair
        // would leave the widest range and the raid would be open on any date.
        case eRAID_TIME_TYPE::Time: return beginend_time && window.Contains(curr_time);
        // Daily needs real hours too. The IsUnbounded test turns down the fallback window, so a
        // record with no pair stays closed instead of being open round the clock.
        case eRAID_TIME_TYPE::Daily: return !window.IsUnbounded() && window.ContainsDaily(curr_time);
        case eRAID_TIME_TYPE::Weekly:
            // The day is taken from curr_time itself, before the hours are looked at. With Monday
            // as the one listed day and hours from 22:00 to 02:00, Tuesday 01:00 is turned down
            // here because its own day is not listed. A missing list means no open day at all.
            if (!open_week_list || !open_week_list->Contains(curr_time.DayOfWeek())) return false;
            // With no hours stored the listed day is enough: Monday in the list means open at any
            // time on Monday.
            return window.IsUnbounded() || window.ContainsDaily(curr_time);
        // None, or a value outside the enum, leaves the raid closed.
        default: return false;
    }
}

ZQD_DESCRIBE_RECORD(CS_RaidConfig, Record, ZQD_FIELD(enable_random_level));
ZQD_DESCRIBE_RECORD(CS_BaseRaidConfig, Record, ZQD_FIELD(allow_ban), ZQD_FIELD(enter_cost_list).From(55),
                    ZQD_FIELD(open_cost_list).From(55), ZQD_FIELD(continue_cost_list).From(55),
                    ZQD_FIELD(disabled_idns).From(56), ZQD_FIELD(mercenary_enable_idns).From(75),
                    ZQD_FIELD(auto_ban_data).Nullable().From(86));
ZQD_DESCRIBE_RECORD(CS_InstanceBossConfig, CS_BaseRaidConfig);
ZQD_DESCRIBE_RECORD(CS_PrisonBossConfig, CS_BaseRaidConfig);
// Of the three boss configs, this is the one that adds a field to its parent.
ZQD_DESCRIBE_RECORD(CS_PrisonBoss2Config, CS_BaseRaidConfig, ZQD_FIELD(open_time_list).From(87));
ZQD_DESCRIBE_RECORD(CS_RaidCostData, Record, ZQD_FIELD(cost_data), ZQD_FIELD(charge_data).Nullable(),
                    ZQD_FIELD(raid_idns));
ZQD_DESCRIBE_RECORD(CS_RaidEnterCostData, CS_RaidCostData);
ZQD_DESCRIBE_RECORD(CS_RaidOpenCostData, CS_RaidCostData);
// The parent differs from that of the enter and open costs, so raid_idns has to be listed here
// again.
ZQD_DESCRIBE_RECORD(CS_RaidContinueCostData, CS_BattleContinueCostData, ZQD_FIELD(raid_idns));
ZQD_DESCRIBE_RECORD(CS_RaidRoomAutoBanData, Record, ZQD_FIELD(enter_as_wait_seconds), ZQD_FIELD(wait_seconds),
                    ZQD_FIELD(ui_show_seconds));
ZQD_DESCRIBE_RECORD(CS_RaidOpenTime, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(time_type), ZQD_FIELD(open_week_list),
                    ZQD_FIELD(beginend_time).Nullable(), ZQD_FIELD(description));
ZQD_DESCRIBE_RECORD(CS_TimeBeginEnd, Record, ZQD_FIELD(begin_time), ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_RaidRoomConnectionData, Record, ZQD_FIELD(raid_key), ZQD_FIELD(leader_nickname),
                    ZQD_FIELD(content_server_id), ZQD_FIELD(host_name).From(43), ZQD_FIELD(port));
ZQD_DESCRIBE_RECORD(CS_RaidRoomListData, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(raid_stage).From(42),
                    ZQD_FIELD(raid_key), ZQD_FIELD(guild_idx).From(42), ZQD_FIELD(req_level).From(42),
                    ZQD_FIELD(room_type), ZQD_FIELD(room_title), ZQD_FIELD(leader_nickname),
                    ZQD_FIELD(leader_profile_url), ZQD_FIELD(leader_key_card_idn), ZQD_FIELD(user_count),
                    ZQD_FIELD(max_count), ZQD_FIELD(created_time), ZQD_FIELD(content_server_id),
                    ZQD_FIELD(in_battle).From(45), ZQD_FIELD(card_list).From(78), ZQD_FIELD(room_options).From(78));
ZQD_DESCRIBE_RECORD(CS_RaidPlayerListShort, CS_CardBaseShortData, ZQD_FIELD(player_idx), ZQD_FIELD(nickname),
                    ZQD_FIELD(user_state));
ZQD_DESCRIBE_RECORD(CS_GuildSupporterRequest, Record, ZQD_FIELD(account_idx), ZQD_FIELD(supporter_idn),
                    ZQD_FIELD(use_count), ZQD_FIELD(fighting_power));
ZQD_DESCRIBE_PACKET(C2G_RaidInfoGet, Packet, PID_C2G::RaidInfoGet, ZQD_FIELD(content_type).From(55),
                    ZQD_FIELD(forced).From(55));
ZQD_DESCRIBE_PACKET(G2C_RaidInfoGetAck, Packet, PID_G2C::RaidInfoGetAck, ZQD_FIELD(content_type).From(55),
                    ZQD_FIELD(is_reset).From(55), ZQD_FIELD(instance_bosss_config).Nullable(),
                    ZQD_FIELD(prison_boss_config).Nullable().From(55),
                    ZQD_FIELD(prison_boss2_config).Nullable().From(55));
// content_Type follows the spelling of the member in raid.h; the ack below spells it content_type.
ZQD_DESCRIBE_PACKET(C2G_RaidInfoListGet, Packet, PID_C2G::RaidInfoListGet, ZQD_FIELD(content_Type));
ZQD_DESCRIBE_PACKET(G2C_RaidInfoListGetAck, Packet, PID_G2C::RaidInfoListGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(content_type), ZQD_FIELD(raid_idn_list));
ZQD_DESCRIBE_PACKET(C2G_RaidOpenItemBuy, Packet, PID_C2G::RaidOpenItemBuy, ZQD_FIELD(raid_idn), ZQD_FIELD(raid_stage));
ZQD_DESCRIBE_PACKET(G2C_RaidOpenItemBuyAck, Packet, PID_G2C::RaidOpenItemBuyAck,
                    ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_RaidPortalListGet, Packet, PID_C2G::RaidPortalListGet);
ZQD_DESCRIBE_PACKET(G2C_RaidPortalListGetAck, Packet, PID_G2C::RaidPortalListGetAck, ZQD_FIELD(portal_list).From(68),
                    ZQD_FIELD(use_portal).From(50), ZQD_FIELD(content_for_unused_portal).From(50));
ZQD_DESCRIBE_PACKET(C2G_RaidRoomCreate, Packet, PID_C2G::RaidRoomCreate, ZQD_FIELD(raid_idn), ZQD_FIELD(stage).From(42),
                    ZQD_FIELD(room_type), ZQD_FIELD(raid_key).From(32), ZQD_FIELD(room_title).From(42),
                    ZQD_FIELD(req_level).From(45), ZQD_FIELD(is_tutorial).From(55), ZQD_FIELD(room_options).From(78));
ZQD_DESCRIBE_PACKET(G2C_RaidRoomCreateAck, Packet, PID_G2C::RaidRoomCreateAck, ZQD_FIELD(result).From(42),
                    ZQD_FIELD(raid_room_connection).Nullable());
ZQD_DESCRIBE_PACKET(C2G_RaidRoomEnter, Packet, PID_C2G::RaidRoomEnter, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(raid_stage).From(42), ZQD_FIELD(raid_key), ZQD_FIELD(guild_idx).From(42),
                    ZQD_FIELD(enter_type), ZQD_FIELD(content_server_id));
ZQD_DESCRIBE_PACKET(G2C_RaidRoomEnterAck, Packet, PID_G2C::RaidRoomEnterAck, ZQD_FIELD(enter_type),
                    ZQD_FIELD(room_state), ZQD_FIELD(req_level).From(78), ZQD_FIELD(room_options).From(78),
                    ZQD_FIELD(raid_room_connection).Nullable());
ZQD_DESCRIBE_PACKET(C2G_RaidRoomFriendInvite, Packet, PID_C2G::RaidRoomFriendInvite, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(raid_key), ZQD_FIELD(player_idx), ZQD_FIELD(position), ZQD_FIELD(invite_type),
                    ZQD_FIELD(content_server_id));
ZQD_DESCRIBE_PACKET(G2C_RaidRoomFriendInviteAck, Packet, PID_G2C::RaidRoomFriendInviteAck, ZQD_FIELD(cannot_invite));
ZQD_DESCRIBE_PACKET(G2C_RaidRoomInviteRequest, Packet, PID_G2C::RaidRoomInviteRequest, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(raid_key), ZQD_FIELD(position), ZQD_FIELD(requester_idx), ZQD_FIELD(requester_nickname),
                    ZQD_FIELD(content_server_id));
ZQD_DESCRIBE_PACKET(C2G_RaidRoomInviteResponse, Packet, PID_C2G::RaidRoomInviteResponse, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(raid_key), ZQD_FIELD(requester_idx), ZQD_FIELD(is_accepted), ZQD_FIELD(position),
                    ZQD_FIELD(content_server_id));
ZQD_DESCRIBE_PACKET(C2G_RaidRoomListGet, Packet, PID_C2G::RaidRoomListGet, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(stage).From(42), ZQD_FIELD(page), ZQD_FIELD(guild_idx).From(42));
ZQD_DESCRIBE_PACKET(G2C_RaidRoomListGetAck, Packet, PID_G2C::RaidRoomListGetAck, ZQD_FIELD(page), ZQD_FIELD(room_list));
ZQD_DESCRIBE_PACKET(C2G_RaidSupportMercenaryEmploy, Packet, PID_C2G::RaidSupportMercenaryEmploy,
                    ZQD_FIELD(content_server_id), ZQD_FIELD(raid_idn), ZQD_FIELD(raid_key), ZQD_FIELD(account_idx),
                    ZQD_FIELD(card_idn), ZQD_FIELD(position));
ZQD_DESCRIBE_PACKET(G2C_RaidSupportMercenaryEmployAck, Packet, PID_G2C::RaidSupportMercenaryEmployAck,
                    ZQD_FIELD(is_success), ZQD_FIELD(room_state));
ZQD_DESCRIBE_PACKET(C2G_RaidBattlePrepare, Packet, PID_C2G::RaidBattlePrepare, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(is_only_check).From(42), ZQD_FIELD(supporter_request_list).From(46),
                    ZQD_FIELD(is_leader).From(47), ZQD_FIELD(use_enter_charge_point).From(55),
                    ZQD_FIELD(mercenary_support_list).From(75));
// Field order does not follow the From numbers: prefare_flag comes first with 87, ahead of
// is_only_check with 42.
ZQD_DESCRIBE_PACKET(G2C_RaidBattlePrepareAck, Packet, PID_G2C::RaidBattlePrepareAck, ZQD_FIELD(prefare_flag).From(87),
                    ZQD_FIELD(is_only_check).From(42), ZQD_FIELD(point_type).From(42), ZQD_FIELD(update_point),
                    ZQD_FIELD(supporter_point_type).From(46), ZQD_FIELD(supporter_update_point).From(46),
                    ZQD_FIELD(last_charge_time), ZQD_FIELD(reward_apply_data).Nullable().From(55),
                    ZQD_FIELD(support_mercenary_card_list).From(75));
ZQD_DESCRIBE_PACKET(G2C_RaidBattleRewardApply, Packet, PID_G2C::RaidBattleRewardApply, ZQD_FIELD(apply_data),
                    ZQD_FIELD(exp_data).Nullable().From(75), ZQD_FIELD(exp_card_only).From(75));

}  // namespace zqd
