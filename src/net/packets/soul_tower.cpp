/*
 * Implements the play data rules of the two towers and lists the fields of their records and
 * packets for the codec. The first tower keeps one best run, and another for the season, both
 * judged by the same helper. The second tower keeps one entry per floor, which
 * UpdateFloorData_Start creates and UpdateFloorData_Finish fills in, so a start has to come before
 * the finish of a new floor. The queries on both towers read the same fields that these updates
 * write. The tables in the second half must stay in step with the structs in the header.
 */
#include "net/packets/soul_tower.h"

#include <algorithm>
#include <utility>

#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/lookup.h"
#include "net/packets/mission.h"
#include "net/packets/packet_ids.h"

namespace zqd {

namespace {

// A higher floor is a record, and so is the same floor in less time.
template <class Best>
bool KeepBestRun(Best& best, int32_t floor, float seconds) {
    // Works on any type with `last_clear_floor` and `last_clear_time`, which is how one rule
    // serves both play data and season data. With a best of floor 10 in 95 seconds, floor 11 in
    // 200 is a record and so is floor 10 in 90, but floor 9 in 20 is not. An equal floor and time
    // is no record either, as both comparisons are strict.
    const bool is_record =
        floor > best.last_clear_floor || (floor == best.last_clear_floor && seconds < best.last_clear_time);
    if (is_record) {
        // Both values are replaced together, so the stored time belongs to the stored floor.
        // Reaching floor 11 in 200 seconds therefore replaces a time of 95 that was set on floor
        // 10.
        best.last_clear_floor = floor;
        best.last_clear_time = seconds;
    }
    return is_record;
}

}  // namespace

// Judges one run twice, against the season's best and against the all-time best, and neither
// result affects the other. With a season best of floor 12 and an all-time best of floor 30, a run
// to floor 20 sets the season flag to true and returns false.
bool CS_SoulTowerPlayData::UpdateLastFloor(int32_t last_floor, float last_clear_seconds, bool& is_season_new_record) {
    // The flag is also overwritten with false when the season's best stands. Without a season it
    // keeps whatever the caller put there, so the caller must initialise it.
    if (season_data) is_season_new_record = KeepBestRun(*season_data, last_floor, last_clear_seconds);
    // Runs whether or not there is a season, and only this result is returned.
    return KeepBestRun(*this, last_floor, last_clear_seconds);
}

int32_t CS_SoulTowerPlayData::GetLastFloor() const {
    // Limits the answer but leaves the stored record alone: a best of 120 under a `max_floor` of
    // 100 reads as 100. While `max_floor` is still at its default of 0, the answer is 0 for any
    // recorded floor.
    return std::min(last_clear_floor, max_floor);
}

int32_t CS_SoulTower2PlayData::GetAllStartCount() const {
    int32_t stars = 0;
    // A null list counts as an empty one, which gives 0. The entries themselves are followed
    // without a test, so the list must not hold null entries. Floors that were started but not
    // cleared still take part, adding their default of 0 stars.
    for (const auto& entry : OrEmpty(floor_clear_list)) stars += entry->clear_star;
    return stars;
}

// Takes the highest cleared floor plus one, limited to `max_floor`. With a `max_floor` of 50, no
// clears give 1, clears of 1, 2 and 5 give 6, and a clear of 50 gives 50. Gaps do not matter:
// floors 3 and 4 need not be cleared. The first tower's progress is not looked at here.
int32_t CS_SoulTower2PlayData::AvailableFloor() const {
    // Turns a negative `max_floor` into 0. Without this test the last line would hand the negative
    // number back as a floor.
    if (max_floor < 1) return 0;
    int32_t highest = 0;
    for (const auto& entry : OrEmpty(floor_clear_list)) {
        // An entry exists from the first start of a floor, so the clear mark has to be checked, or
        // a lost battle on floor 6 would open floor 7.
        if (entry->is_cleared) highest = std::max(highest, entry->floor);
    }
    return highest < max_floor ? highest + 1 : max_floor;
}

// Stricter than finding an entry with GetFloorData, which also finds floors that were started and
// never cleared.
bool CS_SoulTower2PlayData::ExistClear(int32_t floor) const {
    return AnyWhere(floor_clear_list,
                    [&](const CS_SoulTower2_FloorData& entry) { return entry.floor == floor && entry.is_cleared; });
}

// Finds an entry whether it is cleared or not. The two update methods write through the handle
// they get from here, so a caller who changes the result changes the play data as well.
// UpdateFloorData_Start calls this before it has made sure of a list, so the lookup has to accept
// a null one.
Shared<CS_SoulTower2_FloorData> CS_SoulTower2PlayData::GetFloorData(int32_t floor) const {
    return FirstWith(floor_clear_list, &CS_SoulTower2_FloorData::floor, floor);
}

// Finds or creates the floor's entry, then stores the deck. Starting a floor again replaces only
// the deck: the clear mark, time, stars and defeat count stay as they were.
Shared<CS_SoulTower2_FloorData> CS_SoulTower2PlayData::UpdateFloorData_Start(int32_t floor,
                                                                             SharedList<int32_t> card_idns) {
    auto entry = GetFloorData(floor);
    if (!entry) {
        entry = MakeShared<CS_SoulTower2_FloorData>();
        entry->floor = floor;
        // The list handle can still be null when the first floor is started, so it is filled just
        // before it is needed.
        if (!floor_clear_list) floor_clear_list = ShareList<Shared<CS_SoulTower2_FloorData>>();
        // The list and the local handle share one object, so the deck set after this line also
        // shows up in the list.
        floor_clear_list->Add(entry);
    }
    // Replaces the earlier deck even with null, so passing no cards drops the remembered deck.
    entry->deck_card_idns = std::move(card_idns);
    return entry;
}

// Records a won battle on an entry that UpdateFloorData_Start made. A first clear is stored
// without comparison, and a later one only if it is faster or has more stars. The deck and the
// defeat count are left alone.
Shared<CS_SoulTower2_FloorData> CS_SoulTower2PlayData::UpdateFloorData_Finish(int32_t floor, DateTime first_clear_time,
                                                                              uint8_t clear_star,
                                                                              float battle_clear_seconds) {
    const auto entry = GetFloorData(floor);
    // A floor that was never started has no entry, and none is made here, so callers must be ready
    // for null.
    if (!entry) return nullptr;
    // The first clear skips the comparison because an untouched entry holds 0 seconds, which no
    // real time can beat. A first clear in 80 seconds with 0 stars would otherwise be dropped.
    if (!entry->is_cleared) {
        entry->is_cleared = true;
        // Set on the first clear only. On repeats the `first_clear_time` argument is ignored, so
        // the original date survives.
        entry->first_clear_time = first_clear_time;
    } else if (!(battle_clear_seconds < entry->battle_clear_seconds || clear_star > entry->clear_star)) {
        // Neither faster nor better starred, so the entry comes back unchanged. Against a stored
        // 80 seconds and 3 stars, a clear in 80 with 3 or in 100 with 2 ends here.
        return entry;
    }
    // Reached by a first clear or by a gain in either value. Against 80 seconds and 3 stars, a
    // clear in 70 with 2 stars is stored as 70 and 2. A later one in 90 with 3 stars then replaces
    // that with 90 and 3.
    entry->battle_clear_seconds = battle_clear_seconds;
    entry->clear_star = clear_star;
    return entry;
}

// Each table names the type, its base and its own fields in the order the header declares them.
// ZQD_FIELD takes the member's name, so a rename has to be made in both places. Handles that the
// header calls nullable are marked Nullable here, and the two should be changed together.
ZQD_DESCRIBE_RECORD(CS_SoulTowerPlayData, Record, ZQD_FIELD(last_clear_floor), ZQD_FIELD(last_clear_time),
                    ZQD_FIELD(max_floor), ZQD_FIELD(use_point), ZQD_FIELD(reset_data).Nullable().From(55),
                    ZQD_FIELD(require_items).From(55), ZQD_FIELD(use_season_ranking).From(55),
                    ZQD_FIELD(season_data).Nullable().From(55), ZQD_FIELD(background_image_id).From(68));
ZQD_DESCRIBE_RECORD(CS_SoulTowerEnterResetData, Record, ZQD_FIELD(last_enter_time), ZQD_FIELD(last_enter_count),
                    ZQD_FIELD(enter_max_count), ZQD_FIELD(reset_type), ZQD_FIELD(prev_reset_time),
                    ZQD_FIELD(next_reset_time));
ZQD_DESCRIBE_RECORD(CS_SoulTowerSeasonData, Record, ZQD_FIELD(season_idx), ZQD_FIELD(start_time),
                    ZQD_FIELD(finish_time), ZQD_FIELD(reward_idx), ZQD_FIELD(last_clear_floor),
                    ZQD_FIELD(last_clear_time));
ZQD_DESCRIBE_RECORD(CS_SoultowerSeasonFinishInfo, Record, ZQD_FIELD(season_idx), ZQD_FIELD(season_finish_time),
                    ZQD_FIELD(next_season_start_time), ZQD_FIELD(my_ranking), ZQD_FIELD(total_ranker),
                    ZQD_FIELD(in_ranker_value), ZQD_FIELD(is_ranking_calculating));
ZQD_DESCRIBE_RECORD(CS_SoulTowerFloorRewardData, Record, ZQD_FIELD(reward_gold_list), ZQD_FIELD(reward_sweepticket));
ZQD_DESCRIBE_RECORD(P_SoulTowerFinishedData, Record, ZQD_FIELD(last_clear_floor), ZQD_FIELD(last_clear_time_seconds),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable(),
                    ZQD_FIELD(update_play_data).Nullable());
// A From mark belongs to a single field, so `battle_flags` carries one although unmarked fields
// follow it. Keep such fields in place when adding others.
ZQD_DESCRIBE_RECORD(P_SoulTowerResumeData, Record, ZQD_FIELD(soultower_key), ZQD_FIELD(last_clear_floor),
                    ZQD_FIELD(selected_deck_idx), ZQD_FIELD(battle_flags).From(78), ZQD_FIELD(card_stat_sync_list),
                    ZQD_FIELD(monster_card_list), ZQD_FIELD(check_battle_timetype), ZQD_FIELD(play_data).Nullable(),
                    ZQD_FIELD(total_sweepticket_count), ZQD_FIELD(total_gold_count), ZQD_FIELD(clear_time_seconds),
                    ZQD_FIELD(clear_activetime_seconds), ZQD_FIELD(clear_time_include_pause_seconds),
                    ZQD_FIELD(repeat_reward_list).From(56));
// Names CS_RewardData as its base and lists only `floor`. Repeating the base's fields here would
// describe them twice.
ZQD_DESCRIBE_RECORD(CS_SoulTowerFloorRepeatRewardData, CS_RewardData, ZQD_FIELD(floor));
ZQD_DESCRIBE_RECORD(CS_SoulTowerPortalData, Record, ZQD_FIELD(tower_1_last_floor),
                    ZQD_FIELD(tower_2_require_tower_1_floor), ZQD_FIELD(portal_list));
ZQD_DESCRIBE_RECORD(P_SoulTowerFloorUsersShortData, Record, ZQD_FIELD(floor), ZQD_FIELD(top_profile_url),
                    ZQD_FIELD(top_key_card_idn), ZQD_FIELD(user_count));
// `in_ranker_value` has a From mark here but none in CS_SoultowerSeasonFinishInfo, so marks go
// with the record, not the field name. Do not copy a line from one table to another without
// checking them.
ZQD_DESCRIBE_RECORD(P_SoulTowerFloorRankData, Record, ZQD_FIELD(my_ranking), ZQD_FIELD(total_ranker),
                    ZQD_FIELD(in_ranker_value).From(58));
ZQD_DESCRIBE_RECORD(P_SoulTowerFloorUserData, Record, ZQD_FIELD(player_idx), ZQD_FIELD(profile_url),
                    ZQD_FIELD(key_card_idn), ZQD_FIELD(nickname), ZQD_FIELD(clear_time_seconds));
ZQD_DESCRIBE_RECORD(P_SoulTowerFloorUserRankData, P_SoulTowerFloorUserData, ZQD_FIELD(ranking));
ZQD_DESCRIBE_RECORD(CS_SoulTower2Config, Record, ZQD_FIELD(flags), ZQD_FIELD(sweep_enable_clear_star_count),
                    ZQD_FIELD(max_defeat_buff_count).From(89), ZQD_FIELD(ui_background_image_id),
                    ZQD_FIELD(ui_background_effect_id), ZQD_FIELD(ui_tower_effect_id),
                    ZQD_FIELD(ui_boss_scene_start_effect_id), ZQD_FIELD(ui_boss_scene_end_effect_id));
ZQD_DESCRIBE_RECORD(CS_SoulTower2PlayData, Record, ZQD_FIELD(max_floor), ZQD_FIELD(tower_1_last_floor),
                    ZQD_FIELD(req_tower_1_floor), ZQD_FIELD(floor_clear_list));
ZQD_DESCRIBE_RECORD(CS_SoulTower2_FloorData, Record, ZQD_FIELD(floor), ZQD_FIELD(is_cleared),
                    ZQD_FIELD(first_clear_time), ZQD_FIELD(battle_clear_seconds), ZQD_FIELD(clear_star),
                    ZQD_FIELD(defeat_count).From(89), ZQD_FIELD(deck_card_idns));
ZQD_DESCRIBE_RECORD(P_SoulTower2FloorRankData, Record, ZQD_FIELD(player_idx), ZQD_FIELD(rank), ZQD_FIELD(nickname),
                    ZQD_FIELD(user_level), ZQD_FIELD(first_clear_time), ZQD_FIELD(first_clear_star).From(69),
                    ZQD_FIELD(card_list));
// The struct adds nothing to its base, so there are no fields to list, but the type still needs
// its own entry.
ZQD_DESCRIBE_RECORD(P_SoulTower2FloorRankCardData, CS_SupportCardShortData);
// Packets also name their identifier, taken from PID_C2G for requests and from PID_G2C for
// answers. A new packet needs an identifier from the list for its direction.
ZQD_DESCRIBE_PACKET(C2G_SoulTowerInfoGet, Packet, PID_C2G::SoulTowerInfoGet, ZQD_FIELD(request_flags));
ZQD_DESCRIBE_PACKET(G2C_SoulTowerInfoGetAck, Packet, PID_G2C::SoulTowerInfoGetAck, ZQD_FIELD(play_data).Nullable(),
                    ZQD_FIELD(reqpeat_reward_reset).From(55), ZQD_FIELD(repeat_reward_list).From(55),
                    ZQD_FIELD(flags).From(64), ZQD_FIELD(season_finish_info).Nullable().From(64),
                    ZQD_FIELD(portal_data).Nullable().From(68));
ZQD_DESCRIBE_PACKET(C2G_SoulTowerPortalListGet, Packet, PID_C2G::SoulTowerPortalListGet, ZQD_FIELD(request_flags));
ZQD_DESCRIBE_PACKET(G2C_SoulTowerPortalListGetAck, Packet, PID_G2C::SoulTowerPortalListGetAck,
                    ZQD_FIELD(portal_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_SoulTower_2_InfoGet, Packet, PID_C2G::SoulTower_2_InfoGet, ZQD_FIELD(request_flags));
// `reqpeat_reward_reset` and `repeat_reward_list` are unmarked here, while the first tower's
// answer marks both with From.
ZQD_DESCRIBE_PACKET(G2C_SoulTower_2_InfoGetAck, Packet, PID_G2C::SoulTower_2_InfoGetAck, ZQD_FIELD(config).Nullable(),
                    ZQD_FIELD(play_2_data).Nullable(), ZQD_FIELD(reqpeat_reward_reset), ZQD_FIELD(repeat_reward_list),
                    ZQD_FIELD(portal_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_SoulTowerFinish, Packet, PID_C2G::SoulTowerFinish, ZQD_FIELD(soultower_key),
                    ZQD_FIELD(clear_floor), ZQD_FIELD(clear_time_seconds), ZQD_FIELD(clear_activetime_seconds).From(46),
                    ZQD_FIELD(clear_time_include_pause_seconds).From(46), ZQD_FIELD(selected_deck_idx).From(26));
ZQD_DESCRIBE_PACKET(G2C_SoulTowerFinishAck, Packet, PID_G2C::SoulTowerFinishAck,
                    ZQD_FIELD(finished_data).Nullable().From(88));
ZQD_DESCRIBE_PACKET(C2G_SoulTowerNextFloor, Packet, PID_C2G::SoulTowerNextFloor, ZQD_FIELD(soultower_key),
                    ZQD_FIELD(clear_floor), ZQD_FIELD(selected_deck_idx).From(50),
                    ZQD_FIELD(card_stat_sync_list).From(50), ZQD_FIELD(clear_time_seconds).From(50),
                    ZQD_FIELD(clear_activetime_seconds).From(50), ZQD_FIELD(clear_time_include_pause_seconds).From(50));
ZQD_DESCRIBE_PACKET(G2C_SoulTowerNextFloorAck, Packet, PID_G2C::SoulTowerNextFloorAck, ZQD_FIELD(is_finished),
                    ZQD_FIELD(next_floor), ZQD_FIELD(reward_data).Nullable(), ZQD_FIELD(monster_card_list),
                    ZQD_FIELD(total_sweepticket_count).From(30), ZQD_FIELD(total_gold_count).From(34));
// A packet without fields is still described, since the table is what ties the type to its
// identifier.
ZQD_DESCRIBE_PACKET(C2G_SoulTowerResume, Packet, PID_C2G::SoulTowerResume);
ZQD_DESCRIBE_PACKET(G2C_SoulTowerResumeAck, Packet, PID_G2C::SoulTowerResumeAck, ZQD_FIELD(result).From(55),
                    ZQD_FIELD(resume_data).Nullable().From(55), ZQD_FIELD(finished_data).Nullable().From(88));
ZQD_DESCRIBE_PACKET(C2G_SoulTowerResumeCanceled, Packet, PID_C2G::SoulTowerResumeCanceled);
ZQD_DESCRIBE_PACKET(C2G_SoulTowerStart, Packet, PID_C2G::SoulTowerStart, ZQD_FIELD(selected_deck_idx).From(26),
                    ZQD_FIELD(selected_require_item).From(55));
ZQD_DESCRIBE_PACKET(G2C_SoulTowerStartAck, Packet, PID_G2C::SoulTowerStartAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(last_charge_time), ZQD_FIELD(soultower_key), ZQD_FIELD(battle_flags).From(78),
                    ZQD_FIELD(monster_card_list), ZQD_FIELD(check_battle_timetype).From(46),
                    ZQD_FIELD(reward_apply_data).Nullable().From(55), ZQD_FIELD(update_play_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_SoulTowerFloorDetail, Packet, PID_C2G::SoulTowerFloorDetail, ZQD_FIELD(floor));
ZQD_DESCRIBE_PACKET(G2C_SoulTowerFloorDetailAck, Packet, PID_G2C::SoulTowerFloorDetailAck, ZQD_FIELD(floor),
                    ZQD_FIELD(user_detail_list).From(55), ZQD_FIELD(user_rank_detail_list).From(55));
ZQD_DESCRIBE_PACKET(C2G_SoulTowerFloorUsers, Packet, PID_C2G::SoulTowerFloorUsers);
ZQD_DESCRIBE_PACKET(G2C_SoulTowerFloorUsersAck, Packet, PID_G2C::SoulTowerFloorUsersAck, ZQD_FIELD(is_refresh),
                    ZQD_FIELD(user_short_list), ZQD_FIELD(rank_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_SoulTower_2_FloorRankGet, Packet, PID_C2G::SoulTower_2_FloorRankGet, ZQD_FIELD(floor));
ZQD_DESCRIBE_PACKET(G2C_SoulTower_2_FloorRankGetAck, Packet, PID_G2C::SoulTower_2_FloorRankGetAck, ZQD_FIELD(floor),
                    ZQD_FIELD(rank_list));
ZQD_DESCRIBE_PACKET(C2G_SoulTower_2_BattleFailed, Packet, PID_C2G::SoulTower_2_BattleFailed, ZQD_FIELD(floor),
                    ZQD_FIELD(reason));
ZQD_DESCRIBE_PACKET(G2C_SoulTower_2_BattleFailedAck, Packet, PID_G2C::SoulTower_2_BattleFailedAck, ZQD_FIELD(floor),
                    ZQD_FIELD(update_defeat_count));
ZQD_DESCRIBE_PACKET(C2G_SoulTower_2_BattleFinished, Packet, PID_C2G::SoulTower_2_BattleFinished, ZQD_FIELD(floor),
                    ZQD_FIELD(clear_time_seconds), ZQD_FIELD(all_card_count), ZQD_FIELD(alive_card_count),
                    ZQD_FIELD(defeat_enemy_count), ZQD_FIELD(card_idn_list), ZQD_FIELD(support_card_short_list));
ZQD_DESCRIBE_PACKET(G2C_SoulTower_2_BattleFinishedAck, Packet, PID_G2C::SoulTower_2_BattleFinishedAck,
                    ZQD_FIELD(is_first_clear), ZQD_FIELD(update_floor_data), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(),
                    ZQD_FIELD(achievement_update_container).Nullable().From(89));
ZQD_DESCRIBE_PACKET(C2G_SoulTower_2_BattleStart, Packet, PID_C2G::SoulTower_2_BattleStart, ZQD_FIELD(floor),
                    ZQD_FIELD(deck_card_idns), ZQD_FIELD(support_select).Nullable());
ZQD_DESCRIBE_PACKET(G2C_SoulTower_2_BattleStartAck, Packet, PID_G2C::SoulTower_2_BattleStartAck, ZQD_FIELD(result),
                    ZQD_FIELD(battle_flags), ZQD_FIELD(floor), ZQD_FIELD(monster_card_list),
                    ZQD_FIELD(support_card).Nullable(), ZQD_FIELD(support_update_data).Nullable(),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(update_point).Nullable(),
                    ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_SoulTower_2_BattleSweep, Packet, PID_C2G::SoulTower_2_BattleSweep, ZQD_FIELD(sweep_count),
                    ZQD_FIELD(floor));
ZQD_DESCRIBE_PACKET(G2C_SoulTower_2_BattleSweepAck, Packet, PID_G2C::SoulTower_2_BattleSweepAck, ZQD_FIELD(floor),
                    ZQD_FIELD(update_point).Nullable(), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_SoulTower_2_SupportCardGet, Packet, PID_C2G::SoulTower_2_SupportCardGet, ZQD_FIELD(floor));
ZQD_DESCRIBE_PACKET(G2C_SoulTower_2_SupportCardGetAck, Packet, PID_G2C::SoulTower_2_SupportCardGetAck,
                    ZQD_FIELD(updated_friend_card_list), ZQD_FIELD(paid_mercenary_card_list));

}  // namespace zqd
