/*
 * Works out when an arena lab round is open and describes the arena lab records and packets for
 * the codec. Opening hours are a list of daily windows in CS_ArenaLabRoundData, laid onto the day
 * of the time passed in, so the caller supplies the clock. IsRoundOpen tells whether a moment lies
 * in a window and which wait surrounds it, while FindNextOpenTime gives only the next start.
 * Season and round arrive in G2C_ArenaLabDataGetAck, and requests such as enter and battle search
 * then name them by season_idx and round_idx.
 */
#include "net/packets/arena_lab.h"

#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

// Stops at the first window that contains curr_time and reports it in open_begin and open_end;
// otherwise wait_begin and wait_end enclose the closed stretch. Those two are read before they are
// written, so pass them in as DateTime::MinValue(). With windows 12:00-13:00 and 20:00-22:00,
// 15:00 gives a wait from 13:00 to 20:00, while 10:00 sets only wait_end, to 12:00.
bool CS_ArenaLabRoundData::IsRoundOpen(DateTime curr_time, DateTime& wait_begin, DateTime& wait_end,
                                       DateTime& open_begin, DateTime& open_end) const {
    // No windows means no daily limit. The four out parameters stay as they were passed in, so a
    // true result does not promise that open_begin and open_end are set.
    if (IsNullOrEmpty(daily_open_time_list)) return true;

    for (const auto& window : *daily_open_time_list) {
        const DateTime begin = OnDayOf(curr_time, window->begin_time);
        const DateTime end = OnDayOf(curr_time, window->end_time);
        // Both ends count as open, so 13:00 sharp still lies in a window that ends at 13:00.
        if (begin <= curr_time && curr_time <= end) {
            // An earlier window may already have changed wait_begin, as 12:00-13:00 does at 21:00,
            // so ignore the wait values when the result is true.
            open_begin = begin;
            open_end = end;
            return true;
        }
        // Keeps the latest end already passed, in whatever order the windows are listed.
        if (curr_time > end && end > wait_begin) wait_begin = end;
        // Keeps the earliest begin still ahead. MinValue stands for none found yet and needs its
        // own test, because no begin could be smaller than it.
        if (curr_time < begin && (wait_end == DateTime::MinValue() || begin < wait_end)) wait_end = begin;
    }
    // With the day's windows over, the wait runs into tomorrow: at 23:00 in the example, from
    // 22:00 to 12:00 the next day. The first list entry supplies that time, so the list has to
    // start with the earliest window.
    if (wait_begin != DateTime::MinValue() && wait_end == DateTime::MinValue()) {
        wait_end = OnDayOf(curr_time, (*daily_open_time_list)[0]->begin_time).AddDays(1);
    }
    return false;
}

// The local dates only satisfy the other overload and are then dropped. Their starting values
// cannot change the answer, which depends on curr_time and the windows alone.
bool CS_ArenaLabRoundData::IsRoundOpen(DateTime curr_time) const {
    DateTime wait_begin, wait_end, open_begin, open_end;
    return IsRoundOpen(curr_time, wait_begin, wait_end, open_begin, open_end);
}

// Looks for the nearest window start still ahead on the day of curr_time and returns
// DateTime::MinValue() when there is none. It does not roll over to tomorrow as IsRoundOpen does:
// with windows 12:00-13:00 and 20:00-22:00, 15:00 gives 20:00 but 23:00 gives MinValue. A round
// without windows also gives MinValue, although IsRoundOpen calls it open.
DateTime CS_ArenaLabRoundData::FindNextOpenTime(DateTime curr_time, DateTime season_end_time) const {
    // MaxValue means nothing found yet and lets the first candidate win the comparison below.
    DateTime next = DateTime::MaxValue();
    for (const auto& window : OrEmpty(daily_open_time_list)) {
        if (OnDayOf(curr_time, window->end_time) < curr_time) continue;
        const DateTime begin = OnDayOf(curr_time, window->begin_time);
        // The test is strict, so a window that is already running, or starts exactly at curr_time,
        // is not reported as the next one.
        if (begin > curr_time && begin < next) next = begin;
    }
    // A start beyond the end of the round or season is of no use, so it becomes MinValue; one
    // exactly at either end still counts. With end_time at 18:00 that day, a start at 20:00 is
    // dropped.
    if (next == DateTime::MaxValue() || next > end_time || next > season_end_time) return DateTime::MinValue();
    return next;
}

ZQD_DESCRIBE_RECORD(CS_ArenaLabSeasonData, Record, ZQD_FIELD(season_idx), ZQD_FIELD(flags), ZQD_FIELD(title),
                    ZQD_FIELD(enter_image), ZQD_FIELD(start_time), ZQD_FIELD(finish_time),
                    ZQD_FIELD(next_season_start_time), ZQD_FIELD(deck_save_timeout),
                    ZQD_FIELD(searching_timeout_seconds), ZQD_FIELD(searching_interval_list),
                    ZQD_FIELD(card_equip_offer_data), ZQD_FIELD(system_ban_card_list),
                    ZQD_FIELD(mode_pointcard_data).Nullable(), ZQD_FIELD(mode_dupcard_data).Nullable(),
                    ZQD_FIELD(theme_skill_list), ZQD_FIELD(total_ranking_page),
                    ZQD_FIELD(season_over_message).From(85));
// begin_time and end_time bound the whole round, while daily_open_time_list holds the hours within
// a day. IsRoundOpen looks only at the daily hours, so the round's own bounds have to be checked
// separately.
ZQD_DESCRIBE_RECORD(CS_ArenaLabRoundData, Record, ZQD_FIELD(round_idx), ZQD_FIELD(begin_time), ZQD_FIELD(end_time),
                    ZQD_FIELD(next_begin_time), ZQD_FIELD(enter_image), ZQD_FIELD(max_win), ZQD_FIELD(max_defeat),
                    ZQD_FIELD(max_ban_vote), ZQD_FIELD(max_free_enter), ZQD_FIELD(rank_reward_idn),
                    ZQD_FIELD(daily_open_time_list), ZQD_FIELD(enter_require_item_list),
                    ZQD_FIELD(voted_ban_card_list));
ZQD_DESCRIBE_RECORD(CS_ArenaLabOpenTimeData, Record, ZQD_FIELD(begin_time), ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_ArenaLabRoundDataTime, Record, ZQD_FIELD(round_idx), ZQD_FIELD(begin_time), ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_ArenaLabPlayRoundData, Record, ZQD_FIELD(season_idx), ZQD_FIELD(round_idx), ZQD_FIELD(play_idx),
                    ZQD_FIELD(win_count), ZQD_FIELD(defeat_count), ZQD_FIELD(last_play_time));
ZQD_DESCRIBE_RECORD(CS_ArenaLabPlayData, Record, ZQD_FIELD(season_idx), ZQD_FIELD(round_idx), ZQD_FIELD(mode_point),
                    ZQD_FIELD(enter_count), ZQD_FIELD(last_enter_time), ZQD_FIELD(card_list));
ZQD_DESCRIBE_RECORD(CS_ArenaLabBanCardVoteData, Record, ZQD_FIELD(ban_card_idn), ZQD_FIELD(vote_count));
ZQD_DESCRIBE_RECORD(CS_ArenaLabVoteBanCard, Record, ZQD_FIELD(card_idn), ZQD_FIELD(vote_count));
ZQD_DESCRIBE_RECORD(_P_ArenaLabMaintenanceData, Record, ZQD_FIELD(maintenance_text));
ZQD_DESCRIBE_RECORD(_P_ArenaLabBattleSearchBeginData, Record, ZQD_FIELD(mode_point), ZQD_FIELD(selected_card_list));
ZQD_DESCRIBE_RECORD(CS_CardBaseOfferData, Record, ZQD_FIELD(deck_idx), ZQD_FIELD(card_idn), ZQD_FIELD(equipment_list));
// Names CS_CardBaseOfferData as its base where the other records name Record, so deck_idx,
// card_idn and equipment_list are described there and only the added field is listed here.
ZQD_DESCRIBE_RECORD(CS_ArenaLabPlayCardData, CS_CardBaseOfferData, ZQD_FIELD(deck_group_idx).From(96));
ZQD_DESCRIBE_RECORD(CS_CardBaseOfferData_Equip, Record, ZQD_FIELD(socket_type), ZQD_FIELD(equipment_idn),
                    ZQD_FIELD(resource_list));
ZQD_DESCRIBE_RECORD(CS_CardEquipOfferData, Record, ZQD_FIELD(static_list), ZQD_FIELD(managed_list),
                    ZQD_FIELD(exclude_list));
ZQD_DESCRIBE_RECORD(CS_CardEquipOfferStaticData, Record, ZQD_FIELD(_type), ZQD_FIELD(level), ZQD_FIELD(enchant),
                    ZQD_FIELD(values));
ZQD_DESCRIBE_RECORD(CS_CardEquipOfferManagedData, Record, ZQD_FIELD(_type), ZQD_FIELD(level), ZQD_FIELD(enchant),
                    ZQD_FIELD(values), ZQD_FIELD(manage_filter));
ZQD_DESCRIBE_RECORD(CS_CardEquipOfferExcludeData, Record, ZQD_FIELD(_type), ZQD_FIELD(values));
ZQD_DESCRIBE_RECORD(CS_ArenaLabModeData_PointCard, Record, ZQD_FIELD(max_point), ZQD_FIELD(data_list),
                    ZQD_FIELD(deck_type).From(96));
ZQD_DESCRIBE_RECORD(CS_ArenaLabMode_PointCard_Data, Record, ZQD_FIELD(card_type), ZQD_FIELD(value), ZQD_FIELD(point));
ZQD_DESCRIBE_RECORD(CS_ArenaLabModeData_DupCard, Record, ZQD_FIELD(max_duplicate), ZQD_FIELD(penalty_once),
                    ZQD_FIELD(data_list));
ZQD_DESCRIBE_RECORD(CS_ArenaLabMode_DupCard_Data, Record, ZQD_FIELD(card_count), ZQD_FIELD(penalty_skill_idn));
ZQD_DESCRIBE_RECORD(_P_ArenaLabBattleStartData, Record, ZQD_FIELD(battle_key), ZQD_FIELD(host_name), ZQD_FIELD(port),
                    ZQD_FIELD(contentserver_no));
ZQD_DESCRIBE_RECORD(_P_ArenaLabMyRanking, Record, ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(ranking),
                    ZQD_FIELD(win_count));
ZQD_DESCRIBE_RECORD(CS_ArenaLabUserPage, Record, ZQD_FIELD(current_page), ZQD_FIELD(user_list));
ZQD_DESCRIBE_RECORD(CS_ArenaLabUserRanking, Record, ZQD_FIELD(row_idx), ZQD_FIELD(ranking), ZQD_FIELD(user_nickname),
                    ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(win_count));
ZQD_DESCRIBE_RECORD(CS_RewardPackListData, Record, ZQD_FIELD(pack_box_id), ZQD_FIELD(pack_box_anim_idx),
                    ZQD_FIELD(title_frame_idx), ZQD_FIELD(card_pack_reward_list), ZQD_FIELD(normal_reward_list));
ZQD_DESCRIBE_RECORD(CS_RewardPackCardData, Record, ZQD_FIELD(card_reward_frame_idx), ZQD_FIELD(card_reward_list));
ZQD_DESCRIBE_PACKET(C2G_ArenaLabDataGet, Packet, PID_C2G::ArenaLabDataGet, ZQD_FIELD(req_flags), ZQD_FIELD(season_idx),
                    ZQD_FIELD(round_idx));
// Six of the records are Nullable, so test each one before use; a season without a round, for
// example, can be expressed.
ZQD_DESCRIBE_PACKET(G2C_ArenaLabDataGetAck, Packet, PID_G2C::ArenaLabDataGetAck, ZQD_FIELD(res_flags),
                    ZQD_FIELD(maintenance_data).Nullable(), ZQD_FIELD(season_data).Nullable(),
                    ZQD_FIELD(round_data).Nullable(), ZQD_FIELD(play_round_data).Nullable(),
                    ZQD_FIELD(play_round_data_prev).Nullable(), ZQD_FIELD(play_data).Nullable(),
                    ZQD_FIELD(ban_vote_list), ZQD_FIELD(round_time_list).From(85));
ZQD_DESCRIBE_PACKET(C2G_ArenaLabBanCardVote, Packet, PID_C2G::ArenaLabBanCardVote, ZQD_FIELD(season_idx),
                    ZQD_FIELD(round_idx), ZQD_FIELD(cancel_ban_card_idn), ZQD_FIELD(ban_card_idn));
ZQD_DESCRIBE_PACKET(G2C_ArenaLabBanCardVoteAck, Packet, PID_G2C::ArenaLabBanCardVoteAck, ZQD_FIELD(result),
                    ZQD_FIELD(vote_card_list));
ZQD_DESCRIBE_PACKET(C2G_ArenaLabDeckSave, Packet, PID_C2G::ArenaLabDeckSave, ZQD_FIELD(season_idx),
                    ZQD_FIELD(round_idx), ZQD_FIELD(mode_point), ZQD_FIELD(selected_card_list));
ZQD_DESCRIBE_PACKET(G2C_ArenaLabDeckSaveAck, Packet, PID_G2C::ArenaLabDeckSaveAck, ZQD_FIELD(result));
ZQD_DESCRIBE_PACKET(C2G_ArenaLabEnter, Packet, PID_C2G::ArenaLabEnter, ZQD_FIELD(season_idx), ZQD_FIELD(round_idx),
                    ZQD_FIELD(selected_req_item));
ZQD_DESCRIBE_PACKET(G2C_ArenaLabEnterAck, Packet, PID_G2C::ArenaLabEnterAck, ZQD_FIELD(result), ZQD_FIELD(season_idx),
                    ZQD_FIELD(round_idx), ZQD_FIELD(update_enter_count), ZQD_FIELD(update_enter_time),
                    ZQD_FIELD(play_date_reset), ZQD_FIELD(play_round_data).Nullable(),
                    ZQD_FIELD(reward_apply_data).Nullable());
// begin_data is Nullable, so a search step can be sent without the mode point and the selected
// cards.
ZQD_DESCRIBE_PACKET(C2G_ArenaLabBattleSearch, Packet, PID_C2G::ArenaLabBattleSearch, ZQD_FIELD(season_idx),
                    ZQD_FIELD(round_idx), ZQD_FIELD(search_step), ZQD_FIELD(begin_data).Nullable());
// The battle key, host and port sit inside start_data, so an ack can report a result without any
// battle to join.
ZQD_DESCRIBE_PACKET(G2C_ArenaLabBattleSearchAck, Packet, PID_G2C::ArenaLabBattleSearchAck, ZQD_FIELD(result),
                    ZQD_FIELD(start_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_ArenaLabSearchCancel, Packet, PID_C2G::ArenaLabSearchCancel, ZQD_FIELD(is_timeout));
ZQD_DESCRIBE_PACKET(G2C_ArenaLabSearchCancelAck, Packet, PID_G2C::ArenaLabSearchCancelAck, ZQD_FIELD(cancel_complete));
ZQD_DESCRIBE_PACKET(C2G_ArenaLabGetUserRanking, Packet, PID_C2G::ArenaLabGetUserRanking, ZQD_FIELD(request_page),
                    ZQD_FIELD(season_idx));
ZQD_DESCRIBE_PACKET(G2C_ArenaLabGetUserRankingAck, Packet, PID_G2C::ArenaLabGetUserRankingAck,
                    ZQD_FIELD(my_data).Nullable(), ZQD_FIELD(page_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_ArenaLabRoundReward, Packet, PID_C2G::ArenaLabRoundReward, ZQD_FIELD(season_idx),
                    ZQD_FIELD(round_idx), ZQD_FIELD(play_idx));
// win_count has From(85) but stands second, ahead of fields without a number, so keep it there
// when adding others.
ZQD_DESCRIBE_PACKET(G2C_ArenaLabRoundRewardAck, Packet, PID_G2C::ArenaLabRoundRewardAck, ZQD_FIELD(result),
                    ZQD_FIELD(win_count).From(85), ZQD_FIELD(reward_pack_list).Nullable(), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());

}  // namespace zqd
