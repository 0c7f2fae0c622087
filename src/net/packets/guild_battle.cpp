/*
 * Implements the computed methods of the guild battle records and gives the codec a description of
 * each record and packet. A record description names the type, its base and its fields; a packet
 * description adds an id, from PID_C2G for requests and from PID_G2C for replies. Nullable marks a
 * field that may be absent, and From attaches a number to a field, so both marks have to stay in
 * step with the code that reads those fields. The methods work only on the record's own members
 * and their arguments. UpdateState is the one that changes its object, copying a newly received
 * raid state into a record already held.
 */
#include "net/packets/guild_battle.h"

#include "net/codec/describe.h"
#include "net/packets/guild.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"

namespace zqd {

// Gives the moment when this friend can support again: the last support time plus the timeout,
// shortened by the stored reduction. With a timeout of 60 and a reduction of 15 the result is 45
// minutes after last_supported_time. A reduction larger than the timeout makes the offset
// negative, so the result lies before the last support.
DateTime CS_SupportGuildFriendCardData::GetEnableSupportTime(int32_t support_time_out_minutes) const {
    // The cast is applied before the subtraction, so the difference is worked out in floating
    // point and can't overflow a 32-bit integer.
    return last_supported_time.AddMinutes(static_cast<double>(support_time_out_minutes) -
                                          decrease_minutes_supported_time);
}

// Searches stage_save_rune_list by its stage field, so the list needn't be indexed by stage. An
// unknown stage gives 0, which a caller can't tell apart from a stage configured with save_rune 0.
int32_t CS_GuildBossRaidConfig::GetStageSaveRuneCount(int32_t stage) const {
    const auto entry = FirstWith(stage_save_rune_list, &CS_GuildBossRaidSaveRuneConfig::stage, stage);
    return entry ? entry->save_rune : 0;
}

// Both comparisons are strict: a raid is closed at the exact moment of expire_time, and also once
// the played runes reach the limit. With a limit of 3, a count of 2 is still open and 3 is not.
// The caller passes in the limit because the record doesn't hold it.
bool CS_GuildBossRaidValue::IsOpend(DateTime curr_time, int32_t max_raid_rune) const {
    return expire_time > curr_time && played_guild_raid_rune < max_raid_rune;
}

// Overwrites the phase, finish time and both HP values but leaves raid_idn alone. The state's
// description has no raid_idn, so the caller must pick the record of the right raid first. A field
// added to the state also has to be copied here.
void CS_GuildCrackBossRaidInfo::UpdateState(const CS_GuildCrackBossRaidState& raid_state) {
    current_phase = raid_state.current_phase;
    boss_finished_time = raid_state.boss_finished_time;
    boss_hp_current = raid_state.boss_hp_current;
    boss_hp_max = raid_state.boss_hp_max;
}

ZQD_DESCRIBE_RECORD(CS_GuildSupporterSlot, Record, ZQD_FIELD(supporter_idn), ZQD_FIELD(card_idn),
                    ZQD_FIELD(employment_gold), ZQD_FIELD(start_time));
ZQD_DESCRIBE_RECORD(CS_GuildSupportCardData, CS_CardBaseData, ZQD_FIELD(account_idx), ZQD_FIELD(supporter_idn),
                    ZQD_FIELD(nickname), ZQD_FIELD(use_count), ZQD_FIELD(start_time));
// Builds on CS_CardBaseShortData, whereas CS_GuildSupportCardData builds on CS_CardBaseData, so
// the two card types don't share the same base fields.
ZQD_DESCRIBE_RECORD(CS_SupportGuildFriendCardData, CS_CardBaseShortData, ZQD_FIELD(guild_friend_idx),
                    ZQD_FIELD(last_supported_time), ZQD_FIELD(decrease_minutes_supported_time).From(92));
// Has the same three fields that CS_SupportGuildFriendCardData adds to its base, but no card data.
// guild_friend_idx finds the card to refresh; keep the From value equal in both descriptions.
ZQD_DESCRIBE_RECORD(CS_GuildFriendUpdateData, Record, ZQD_FIELD(guild_friend_idx), ZQD_FIELD(last_supported_time),
                    ZQD_FIELD(decrease_minutes_supported_time).From(92));
// The two boss records are both nullable, so code that chooses one by battle_type still has to
// test the pointer. They share their From value with banner_image.
ZQD_DESCRIBE_RECORD(CS_GuildBattleData, Record, ZQD_FIELD(battle_type), ZQD_FIELD(open_count),
                    ZQD_FIELD(banner_image).From(73), ZQD_FIELD(boss_data).Nullable().From(73),
                    ZQD_FIELD(crack_boss_data).Nullable().From(73));
ZQD_DESCRIBE_RECORD(CS_GuildBattle_BossData, Record, ZQD_FIELD(raid_rune_count));
ZQD_DESCRIBE_RECORD(CS_GuildBattle_CrackBossData, Record, ZQD_FIELD(begin_time), ZQD_FIELD(end_time),
                    ZQD_FIELD(description_text));
ZQD_DESCRIBE_RECORD(CS_GuildBossConfig, CS_BaseRaidConfig, ZQD_FIELD(raid_config_list));
ZQD_DESCRIBE_RECORD(CS_GuildBossRaidConfig, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(open_time_minutes),
                    ZQD_FIELD(guild_raid_rune), ZQD_FIELD(open_cost_list), ZQD_FIELD(stage_save_rune_list));
// An entry of stage_save_rune_list: stage is the key that GetStageSaveRuneCount looks for, and
// save_rune is what it returns.
ZQD_DESCRIBE_RECORD(CS_GuildBossRaidSaveRuneConfig, Record, ZQD_FIELD(stage), ZQD_FIELD(save_rune));
ZQD_DESCRIBE_RECORD(CS_GuildBossRaidValue, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(open_time), ZQD_FIELD(expire_time),
                    ZQD_FIELD(played_guild_raid_rune));
ZQD_DESCRIBE_RECORD(CS_GuildCrackBossConfig, CS_BaseRaidConfig, ZQD_FIELD(boss_hp_color_cycle_percent),
                    ZQD_FIELD(raid_config_list));
ZQD_DESCRIBE_RECORD(CS_GuildCrackBossRaidConfig, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(flags),
                    ZQD_FIELD(daily_free_enter_count), ZQD_FIELD(daily_count_check_type),
                    ZQD_FIELD(join_time_limit_day), ZQD_FIELD(boss_name), ZQD_FIELD(require_items));
// Apart from raid_idn, these are the fields of CS_GuildCrackBossRaidState below, which is what
// lets UpdateState copy them across one by one.
ZQD_DESCRIBE_RECORD(CS_GuildCrackBossRaidInfo, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(current_phase),
                    ZQD_FIELD(boss_finished_time), ZQD_FIELD(boss_hp_current), ZQD_FIELD(boss_hp_max));
ZQD_DESCRIBE_RECORD(CS_GuildCrackBossRaidState, Record, ZQD_FIELD(current_phase), ZQD_FIELD(boss_finished_time),
                    ZQD_FIELD(boss_hp_current), ZQD_FIELD(boss_hp_max));
ZQD_DESCRIBE_RECORD(CS_RaidBattleConnectionData, Record, ZQD_FIELD(raid_key), ZQD_FIELD(content_server_id),
                    ZQD_FIELD(host_name), ZQD_FIELD(port));
ZQD_DESCRIBE_RECORD(CS_RGCB_BattleUserRankData, CS_GameRankingDataBase, ZQD_FIELD(account_idx),
                    ZQD_FIELD(account_level), ZQD_FIELD(key_card_idn), ZQD_FIELD(nickname), ZQD_FIELD(guild_idx),
                    ZQD_FIELD(guild_level), ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(is_finished),
                    ZQD_FIELD(total_damage));
// Of the three ranking rows, only this one has finished_time. The row for all battle users has
// is_finished alone, and the row for users within a guild has neither of them.
ZQD_DESCRIBE_RECORD(CS_RGCB_GuildRankData, CS_GameRankingDataBase, ZQD_FIELD(guild_idx), ZQD_FIELD(guild_level),
                    ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(is_finished), ZQD_FIELD(finished_time),
                    ZQD_FIELD(total_damage));
// Leaves out the guild fields that CS_RGCB_BattleUserRankData has, so the guild has to be known
// from the context of the request.
ZQD_DESCRIBE_RECORD(CS_RGCB_GuildUserRankData, CS_GameRankingDataBase, ZQD_FIELD(account_idx), ZQD_FIELD(account_level),
                    ZQD_FIELD(key_card_idn), ZQD_FIELD(nickname), ZQD_FIELD(total_damage));
ZQD_DESCRIBE_PACKET(C2G_GuildFriend_SupportCardGet, Packet, PID_C2G::GuildFriend_SupportCardGet, ZQD_FIELD(raid_idn));
ZQD_DESCRIBE_PACKET(G2C_GuildFriend_SupportCardGetAck, Packet, PID_G2C::GuildFriend_SupportCardGetAck,
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type), ZQD_FIELD(updated_guild_friend_card_list),
                    ZQD_FIELD(paid_mercenary_card_list));
// Lists no fields after the id, so the id alone is the request.
ZQD_DESCRIBE_PACKET(C2G_GuildMySupporterListGet, Packet, PID_C2G::GuildMySupporterListGet);
ZQD_DESCRIBE_PACKET(G2C_GuildMySupporterListGetAck, Packet, PID_G2C::GuildMySupporterListGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(my_supporter_list));
ZQD_DESCRIBE_PACKET(C2G_GuildSupporterDispatch, Packet, PID_C2G::GuildSupporterDispatch, ZQD_FIELD(supporter_idn),
                    ZQD_FIELD(card_idn));
ZQD_DESCRIBE_PACKET(G2C_GuildSupporterDispatchAck, Packet, PID_G2C::GuildSupporterDispatchAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(slot_info).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GuildSupporterEmploy, Packet, PID_C2G::GuildSupporterEmploy, ZQD_FIELD(content_server_id),
                    ZQD_FIELD(raid_idn), ZQD_FIELD(raid_key), ZQD_FIELD(account_idx), ZQD_FIELD(card_idn),
                    ZQD_FIELD(position));
ZQD_DESCRIBE_PACKET(G2C_GuildSupporterEmployAck, Packet, PID_G2C::GuildSupporterEmployAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(room_state));
ZQD_DESCRIBE_PACKET(C2G_GuildSupporterListGet, Packet, PID_C2G::GuildSupporterListGet, ZQD_FIELD(is_forced).From(54));
// is_reset carries the same From value as is_forced in the request. It stands before
// supporter_card_list, so the order of the list doesn't follow the From values.
ZQD_DESCRIBE_PACKET(G2C_GuildSupporterListGetAck, Packet, PID_G2C::GuildSupporterListGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(is_reset).From(54), ZQD_FIELD(supporter_card_list));
ZQD_DESCRIBE_PACKET(C2G_GuildSupporterReturn, Packet, PID_C2G::GuildSupporterReturn, ZQD_FIELD(supporter_idn),
                    ZQD_FIELD(card_idn));
ZQD_DESCRIBE_PACKET(G2C_GuildSupporterReturnAck, Packet, PID_G2C::GuildSupporterReturnAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(supporter_idn), ZQD_FIELD(reward_point).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GuildBattleListGet, Packet, PID_C2G::GuildBattleListGet);
ZQD_DESCRIBE_PACKET(G2C_GuildBattleListGetAck, Packet, PID_G2C::GuildBattleListGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(battle_info_list));
ZQD_DESCRIBE_PACKET(C2G_GuildBossRaidInfoGet, Packet, PID_C2G::GuildBossRaidInfoGet);
// raid_config is nullable and also has a From value, so code that handles raid_value_list can't
// count on a configuration arriving with it.
ZQD_DESCRIBE_PACKET(G2C_GuildBossRaidInfoGetAck, Packet, PID_G2C::GuildBossRaidInfoGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(raid_config).Nullable().From(55), ZQD_FIELD(raid_value_list));
ZQD_DESCRIBE_PACKET(C2G_GuildBossRaidOpen, Packet, PID_C2G::GuildBossRaidOpen, ZQD_FIELD(raid_idn));
// Reports two outcomes, result and open_result, so checking only one of them isn't enough.
// open_raid_value may be null.
ZQD_DESCRIBE_PACKET(G2C_GuildBossRaidOpenAck, Packet, PID_G2C::GuildBossRaidOpenAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(open_result), ZQD_FIELD(open_raid_value).Nullable(),
                    ZQD_FIELD(update_point_list));
ZQD_DESCRIBE_PACKET(C2G_GuildCrackBossBattleUserRankGet, Packet, PID_C2G::GuildCrackBossBattleUserRankGet,
                    ZQD_FIELD(raid_idn), ZQD_FIELD(get_raid_state).From(86));
// raid_idn sits in the reply itself because the state record doesn't contain one; it ties
// boss_raid_state to a raid. The state is nullable and has the same From value as get_raid_state
// in the request, so keep those two in step.
ZQD_DESCRIBE_PACKET(G2C_GuildCrackBossBattleUserRankGetAck, Packet, PID_G2C::GuildCrackBossBattleUserRankGetAck,
                    ZQD_FIELD(raid_idn), ZQD_FIELD(show_row), ZQD_FIELD(rank_list), ZQD_FIELD(my_rank).Nullable(),
                    ZQD_FIELD(boss_raid_state).Nullable().From(86));
ZQD_DESCRIBE_PACKET(C2G_GuildCrackBossEnterInfoGet, Packet, PID_C2G::GuildCrackBossEnterInfoGet, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(selected_deck_idx), ZQD_FIELD(req_item_type), ZQD_FIELD(support_select).Nullable());
// support_card and connection_info can each be null, so the raid server's address must be tested
// for before connecting.
ZQD_DESCRIBE_PACKET(G2C_GuildCrackBossEnterInfoGetAck, Packet, PID_G2C::GuildCrackBossEnterInfoGetAck,
                    ZQD_FIELD(result), ZQD_FIELD(raid_idn), ZQD_FIELD(support_card).Nullable(),
                    ZQD_FIELD(connection_info).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GuildCrackBossGuildRankGet, Packet, PID_C2G::GuildCrackBossGuildRankGet, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(get_raid_state).From(86));
// Adds total_ranker and in_ranker_value, which the two user ranking replies don't have.
ZQD_DESCRIBE_PACKET(G2C_GuildCrackBossGuildRankGetAck, Packet, PID_G2C::GuildCrackBossGuildRankGetAck,
                    ZQD_FIELD(raid_idn), ZQD_FIELD(show_row), ZQD_FIELD(total_ranker), ZQD_FIELD(in_ranker_value),
                    ZQD_FIELD(rank_list), ZQD_FIELD(my_guild_rank).Nullable(),
                    ZQD_FIELD(boss_raid_state).Nullable().From(86));
ZQD_DESCRIBE_PACKET(C2G_GuildCrackBossGuildUserRankGet, Packet, PID_C2G::GuildCrackBossGuildUserRankGet,
                    ZQD_FIELD(raid_idn), ZQD_FIELD(get_raid_state).From(86));
ZQD_DESCRIBE_PACKET(G2C_GuildCrackBossGuildUserRankGetAck, Packet, PID_G2C::GuildCrackBossGuildUserRankGetAck,
                    ZQD_FIELD(raid_idn), ZQD_FIELD(show_row), ZQD_FIELD(rank_list), ZQD_FIELD(my_rank).Nullable(),
                    ZQD_FIELD(boss_raid_state).Nullable().From(86));
// Takes the same four fields, in the same order, as C2G_GuildCrackBossEnterInfoGet.
ZQD_DESCRIBE_PACKET(C2G_GuildCrackBossPrepare, Packet, PID_C2G::GuildCrackBossPrepare, ZQD_FIELD(raid_idn),
                    ZQD_FIELD(selected_deck_idx), ZQD_FIELD(req_item_type), ZQD_FIELD(support_select).Nullable());
// Has no result field, and everything except update_gold is nullable, so each part must be tested
// and applied separately.
ZQD_DESCRIBE_PACKET(G2C_GuildCrackBossPrepareAck, Packet, PID_G2C::GuildCrackBossPrepareAck,
                    ZQD_FIELD(daily_count_check_data).Nullable(), ZQD_FIELD(friend_support_update_data).Nullable(),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_GuildCrackBossRaidInfoGet, Packet, PID_C2G::GuildCrackBossRaidInfoGet);
ZQD_DESCRIBE_PACKET(G2C_GuildCrackBossRaidInfoGetAck, Packet, PID_G2C::GuildCrackBossRaidInfoGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(flags), ZQD_FIELD(raid_config).Nullable(),
                    ZQD_FIELD(raid_info_list));

}  // namespace zqd
