/*
 * Decides whether the second duel mode synchronizes during a battle, and gives the codec a field
 * list for each duel struct. Most of the work is in the descriptors: records come first, then the
 * packets that carry them. A descriptor names its base type, so a derived record lists only the
 * fields it adds. Packets also name an id from the set of their direction. Member order follows
 * the structs, and some members bear a Nullable mark, a From number or both.
 */
#include "net/packets/duel.h"

#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/packet_ids.h"

namespace zqd {

// The two flags are joined before the test and HasAnyFlag needs only one of them, so either kind
// of synchronization counts. With just RuntimeDataSync set and an interval of 10 the result is
// true; with both flags set and an interval of 0 it is false. The interval test keeps a
// configuration without a usable period from counting as synchronized.
bool CS_Duel2ConfigData::IsSyncData() const {
    return HasFlag(eDuel2ConfigFlag::BattleStatusSync | eDuel2ConfigFlag::RuntimeDataSync) && sync_every_seconds > 0;
}

// topinfo_reward_description has the same From number, 65, as top_info in G2C_DuelInfoGetAck.
ZQD_DESCRIBE_RECORD(CS_DuelConfig, Record, ZQD_FIELD(version), ZQD_FIELD(deck_card_max),
                    ZQD_FIELD(daily_free_challenge_count).From(56), ZQD_FIELD(challenge_wait_seconds).From(56),
                    ZQD_FIELD(topinfo_reward_description).From(65));
ZQD_DESCRIBE_RECORD(CS_DuelUser, Record, ZQD_FIELD(duel_user_idx), ZQD_FIELD(user_nickname), ZQD_FIELD(user_level),
                    ZQD_FIELD(ranking), ZQD_FIELD(card_list), ZQD_FIELD(key_card_idn).From(33));
// The position in card_idns is the slot that GetCardIDN reads, so the order of the list carries
// meaning.
ZQD_DESCRIBE_RECORD(CS_DuelDeckData, Record, ZQD_FIELD(deck_type), ZQD_FIELD(card_idns));
ZQD_DESCRIBE_RECORD(CS_DuelHistory, Record, ZQD_FIELD(duel_user_idx), ZQD_FIELD(user_nickname), ZQD_FIELD(card_idn_1),
                    ZQD_FIELD(victory), ZQD_FIELD(before_ranking), ZQD_FIELD(changed_ranking), ZQD_FIELD(duel_time));
ZQD_DESCRIBE_RECORD(CS_DuelRewardInfo, Record, ZQD_FIELD(rank_type), ZQD_FIELD(rank_value), ZQD_FIELD(reward_gold));
ZQD_DESCRIBE_RECORD(CS_DuelTopInfo, Record, ZQD_FIELD(top_begin_time), ZQD_FIELD(win_count), ZQD_FIELD(reward_list));
ZQD_DESCRIBE_RECORD(P_DuelRankingInfo, Record, ZQD_FIELD(old_ranking), ZQD_FIELD(new_ranking));
// flags and sync_every_seconds both feed IsSyncData. message_info is the one pointer here that may
// be null.
ZQD_DESCRIBE_RECORD(CS_Duel2ConfigData, Record, ZQD_FIELD(flags), ZQD_FIELD(npc_actor_image), ZQD_FIELD(npc_actor_name),
                    ZQD_FIELD(max_round), ZQD_FIELD(max_deck_count), ZQD_FIELD(max_card_count), ZQD_FIELD(reset_type),
                    ZQD_FIELD(reset_value), ZQD_FIELD(sync_every_seconds), ZQD_FIELD(message_info).Nullable(),
                    ZQD_FIELD(require_item_list), ZQD_FIELD(runtime_sync_ignore_act_functions));
ZQD_DESCRIBE_RECORD(CS_Duel2MessageInfo, Record, ZQD_FIELD(msg_repeat_sec), ZQD_FIELD(message_list));
ZQD_DESCRIBE_RECORD(CS_Duel2EnterData, Record, ZQD_FIELD(enter_card_list));
// Starts with the three fields of _P_Duel2EnterRegistCardData and adds level, enchant and runtime
// data, so a registration entry is the short form of an entered card.
ZQD_DESCRIBE_RECORD(CS_Duel2EnterCardData, Record, ZQD_FIELD(deck_group_idx), ZQD_FIELD(deck_idx), ZQD_FIELD(card_idn),
                    ZQD_FIELD(card_level), ZQD_FIELD(card_enchant), ZQD_FIELD(runtime_card_data));
ZQD_DESCRIBE_RECORD(_P_Duel2EnterRegistCardData, Record, ZQD_FIELD(deck_group_idx), ZQD_FIELD(deck_idx),
                    ZQD_FIELD(card_idn));
ZQD_DESCRIBE_RECORD(_P_Duel2RoundInfoData, Record, ZQD_FIELD(last_enter_time), ZQD_FIELD(round_data_list));
// change_enemy_count has From(91), the number that change_enemy_config_data has in the enter and
// info replies. The enemy change data is spread over all three places.
ZQD_DESCRIBE_RECORD(CS_Duel2RoundData, Record, ZQD_FIELD(round_idx), ZQD_FIELD(is_clear), ZQD_FIELD(round_type),
                    ZQD_FIELD(enemy_deck_group_idx), ZQD_FIELD(enemy_nickname), ZQD_FIELD(enemy_level),
                    ZQD_FIELD(guild_name), ZQD_FIELD(guild_emblem), ZQD_FIELD(represent_card_idn),
                    ZQD_FIELD(reward_data), ZQD_FIELD(change_enemy_count).From(91));
ZQD_DESCRIBE_RECORD(_P_Duel2PlayRoundEnemyData, Record, ZQD_FIELD(round_data), ZQD_FIELD(enemy_card_short_list),
                    ZQD_FIELD(enemy_power_ratio).Nullable());
// The second argument is the struct's direct base, not Record. The inherited card fields are
// therefore left out of this list, and the argument has to change if the base class does.
ZQD_DESCRIBE_RECORD(CS_Duel2CardShortData, CS_CardBaseShortData, ZQD_FIELD(deck_group_idx), ZQD_FIELD(deck_idx),
                    ZQD_FIELD(runtime_card_data));
ZQD_DESCRIBE_RECORD(CS_Duel2EnemyPowerRatio, Record, ZQD_FIELD(default_all_ratio), ZQD_FIELD(each_ratio_list));
ZQD_DESCRIBE_RECORD(CS_Duel2EnemyPowerEachRatio, Record, ZQD_FIELD(ability_type), ZQD_FIELD(ratio));
ZQD_DESCRIBE_RECORD(CS_Duel2RoundChangeEnemyData, Record, ZQD_FIELD(round_begin), ZQD_FIELD(round_end),
                    ZQD_FIELD(change_enemy_require_items));
// These fields also reach a resumed battle, because _P_Duel2BattleResumeData names this record as
// its base.
ZQD_DESCRIBE_RECORD(_P_Duel2BattleStartData, Record, ZQD_FIELD(round_idx), ZQD_FIELD(deck_group_idx),
                    ZQD_FIELD(battle_flags), ZQD_FIELD(background_image_name), ZQD_FIELD(board_image_name),
                    ZQD_FIELD(screen_effect_name), ZQD_FIELD(mine_card_list), ZQD_FIELD(enemy_card_list));
// Adds just the two stat lists. Repeating a field of the start data here would describe it twice.
ZQD_DESCRIBE_RECORD(_P_Duel2BattleResumeData, _P_Duel2BattleStartData, ZQD_FIELD(mine_card_stat_sync_list),
                    ZQD_FIELD(enemy_card_stat_sync_list));
ZQD_DESCRIBE_RECORD(CS_Duel2BattleCardData, CS_AttributeCardBaseData, ZQD_FIELD(deck_idx),
                    ZQD_FIELD(runtime_card_data));
// Has no field list because the struct adds nothing to its base. The entry still has to exist for
// the type, which other records hold through Shared.
ZQD_DESCRIBE_RECORD(CS_Duel2RuntimeCardData, CS_RuntimeCardSyncData);
// card_idn tells which card the runtime data belongs to, so a reader need not rely on the position
// in the list.
ZQD_DESCRIBE_RECORD(CS_Duel2SyncRuntimeCardData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(runtime_card_data));
ZQD_DESCRIBE_RECORD(_P_Duel2BattleResultSyncData, Record, ZQD_FIELD(mine_runtime_sync_data),
                    ZQD_FIELD(enemy_runtime_sync_data));
ZQD_DESCRIBE_PACKET(C2G_DuelBattleResult, Packet, PID_C2G::DuelBattleResult, ZQD_FIELD(card_idn),
                    ZQD_FIELD(duel_user_idx), ZQD_FIELD(duel_card_idn), ZQD_FIELD(is_victory));
// ranking_info and reward_apply_data may be null separately, so a result can come without a
// ranking change or without applied rewards.
ZQD_DESCRIBE_PACKET(G2C_DuelBattleResultAck, Packet, PID_G2C::DuelBattleResultAck, ZQD_FIELD(is_victory),
                    ZQD_FIELD(last_challenge_time).From(59), ZQD_FIELD(ranking_info).Nullable(),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable());
// duel_deck_attack_data has From(50), like my_deck_list in G2C_DuelInfoGetAck; both hold
// CS_DuelDeckData.
ZQD_DESCRIBE_PACKET(C2G_DuelBattleStart, Packet, PID_C2G::DuelBattleStart, ZQD_FIELD(duel_user_idx),
                    ZQD_FIELD(selected_deck_idx), ZQD_FIELD(duel_deck_attack_data).Nullable().From(50));
// battle_flags with From(78) stands before a field with From(56), because the list keeps the
// struct's order.
ZQD_DESCRIBE_PACKET(G2C_DuelBattleStartAck, Packet, PID_G2C::DuelBattleStartAck, ZQD_FIELD(duel_user_idx),
                    ZQD_FIELD(background_image_name), ZQD_FIELD(board_image_name), ZQD_FIELD(screen_effect_name),
                    ZQD_FIELD(battle_flags).From(78), ZQD_FIELD(daily_count_check_data).Nullable().From(56));
// A request without fields: the id alone says what is wanted.
ZQD_DESCRIBE_PACKET(C2G_DuelChallengeReset, Packet, PID_C2G::DuelChallengeReset);
// All three fields have From numbers, so this reply has no unmarked field.
ZQD_DESCRIBE_PACKET(G2C_DuelChallengeResetAck, Packet, PID_G2C::DuelChallengeResetAck, ZQD_FIELD(result).From(56),
                    ZQD_FIELD(reward_apply_data).Nullable().From(55), ZQD_FIELD(daily_count_data).Nullable().From(56));
ZQD_DESCRIBE_PACKET(C2G_DuelHistoryGet, Packet, PID_C2G::DuelHistoryGet);
ZQD_DESCRIBE_PACKET(G2C_DuelHistoryGetAck, Packet, PID_G2C::DuelHistoryGetAck, ZQD_FIELD(history_list));
ZQD_DESCRIBE_PACKET(C2G_DuelInfoGet, Packet, PID_C2G::DuelInfoGet);
// The marked fields are spread through the list, with in_ranker_value in the middle.
// challenge_reset_price and top_info may be null.
ZQD_DESCRIBE_PACKET(G2C_DuelInfoGetAck, Packet, PID_G2C::DuelInfoGetAck, ZQD_FIELD(fail_type),
                    ZQD_FIELD(last_reward_time), ZQD_FIELD(next_reward_time), ZQD_FIELD(ranking),
                    ZQD_FIELD(ranker_total), ZQD_FIELD(in_ranker_value).From(42), ZQD_FIELD(last_duel_time),
                    ZQD_FIELD(last_challenge_time), ZQD_FIELD(duel_user_list), ZQD_FIELD(my_deck_list).From(50),
                    ZQD_FIELD(challenge_reset_price).Nullable().From(55), ZQD_FIELD(top_info).Nullable().From(65));
ZQD_DESCRIBE_PACKET(C2G_DuelRewardInfoGet, Packet, PID_C2G::DuelRewardInfoGet);
ZQD_DESCRIBE_PACKET(G2C_DuelRewardInfoGetAck, Packet, PID_G2C::DuelRewardInfoGetAck, ZQD_FIELD(reward_info_list));
// Sends the runtime data of both sides as two separate lists; the reply wraps the same pair in one
// record.
ZQD_DESCRIBE_PACKET(C2G_Duel2BattleResult, Packet, PID_C2G::Duel2BattleResult, ZQD_FIELD(round_idx),
                    ZQD_FIELD(deck_group_idx), ZQD_FIELD(is_victory), ZQD_FIELD(mine_runtime_sync_data),
                    ZQD_FIELD(enemy_runtime_sync_data));
// result_sync_data may be null as a whole, which differs from being present with empty lists.
// is_clear comes after the reward fields and has its own From number, 92.
ZQD_DESCRIBE_PACKET(G2C_Duel2BattleResultAck, Packet, PID_G2C::Duel2BattleResultAck, ZQD_FIELD(round_idx),
                    ZQD_FIELD(is_victory), ZQD_FIELD(result_sync_data).Nullable(), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(is_clear).From(92));
ZQD_DESCRIBE_PACKET(C2G_Duel2BattleResume, Packet, PID_C2G::Duel2BattleResume, ZQD_FIELD(cancel));
// resume_data may be null, so look at result and the pointer before using the battle data.
ZQD_DESCRIBE_PACKET(G2C_Duel2BattleResumeAck, Packet, PID_G2C::Duel2BattleResumeAck, ZQD_FIELD(result),
                    ZQD_FIELD(cancel_deck_group_idx), ZQD_FIELD(resume_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_Duel2BattleStart, Packet, PID_C2G::Duel2BattleStart, ZQD_FIELD(round_idx),
                    ZQD_FIELD(deck_group_idx));
// Unlike resume_data in the resume reply, battle_start_data is not marked Nullable.
ZQD_DESCRIBE_PACKET(G2C_Duel2BattleStartAck, Packet, PID_G2C::Duel2BattleStartAck, ZQD_FIELD(battle_start_data));
ZQD_DESCRIBE_PACKET(C2G_Duel2BattleSync, Packet, PID_C2G::Duel2BattleSync, ZQD_FIELD(round_idx),
                    ZQD_FIELD(deck_group_idx), ZQD_FIELD(mine_card_stat_sync_list),
                    ZQD_FIELD(enemy_card_stat_sync_list));
ZQD_DESCRIBE_PACKET(C2G_Duel2ChangeEnemy, Packet, PID_C2G::Duel2ChangeEnemy, ZQD_FIELD(round_idx),
                    ZQD_FIELD(selected_req_item_type));
// Both parts may be null: the new enemy and the applied cost or reward are tested separately.
ZQD_DESCRIBE_PACKET(G2C_Duel2ChangeEnemyAck, Packet, PID_G2C::Duel2ChangeEnemyAck,
                    ZQD_FIELD(play_round_data).Nullable(), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_Duel2Enter, Packet, PID_C2G::Duel2Enter, ZQD_FIELD(enter_regist_card_list));
// Three optional parts follow the time and the count. The last one has From(91) in addition to
// being nullable.
ZQD_DESCRIBE_PACKET(G2C_Duel2EnterAck, Packet, PID_G2C::Duel2EnterAck, ZQD_FIELD(update_enter_time),
                    ZQD_FIELD(reset_challenge_count), ZQD_FIELD(play_round_data).Nullable(),
                    ZQD_FIELD(update_enter_data).Nullable(), ZQD_FIELD(change_enemy_config_data).Nullable().From(91));
ZQD_DESCRIBE_PACKET(C2G_Duel2InfoGet, Packet, PID_C2G::Duel2InfoGet, ZQD_FIELD(req_flags));
// The five pointers are all nullable, so one reply can bring any subset of them, for example the
// round list without the configuration.
ZQD_DESCRIBE_PACKET(G2C_Duel2InfoGetAck, Packet, PID_G2C::Duel2InfoGetAck, ZQD_FIELD(duel2_flags),
                    ZQD_FIELD(reset_challenge_count), ZQD_FIELD(update_config_data).Nullable(),
                    ZQD_FIELD(enter_data).Nullable(), ZQD_FIELD(round_info_data).Nullable(),
                    ZQD_FIELD(play_round_data).Nullable(), ZQD_FIELD(change_enemy_config_data).Nullable().From(91));
ZQD_DESCRIBE_PACKET(C2G_Duel2ResetChallenge, Packet, PID_C2G::Duel2ResetChallenge, ZQD_FIELD(require_type));
ZQD_DESCRIBE_PACKET(G2C_Duel2ResetChallengeAck, Packet, PID_G2C::Duel2ResetChallengeAck, ZQD_FIELD(result),
                    ZQD_FIELD(reset_challenge_count), ZQD_FIELD(reward_apply_data).Nullable());
// Has no deck_group_idx, unlike C2G_Duel2BattleSync; the cards are told apart by the card_idn in
// each element.
ZQD_DESCRIBE_PACKET(C2G_Duel2RuntimeDataSync, Packet, PID_C2G::Duel2RuntimeDataSync, ZQD_FIELD(round_idx),
                    ZQD_FIELD(mine_runtime_sync_data), ZQD_FIELD(enemy_runtime_sync_data));

}  // namespace zqd
