/*
 * Answers who is in a raid room and who leads it, copies reported card state into sync records,
 * and describes the room and battle packets for the codec. The lookups all search
 * raid_player_list: GetLeaderNickname relies on IsLeader, which relies on GetPlayer, so they share
 * one meaning of leader. Many room actions come as a request with raid_key, an ack with the
 * outcome and a notify with the change. The battle packets follow the same pattern through entry,
 * result, reward and bonus reward.
 */
#include "net/packets/raid_room.h"

#include "net/codec/describe.h"
#include "net/packets/content_server.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"

namespace zqd {

// Walks the list from the front and returns the first entry with this id, so a duplicate further
// back is not seen. The result is null when nobody matches, and callers must test it as IsLeader
// does. Players in waiting_list are not searched.
Shared<CS_RaidPlayer> P_RaidRoomEnterData::GetPlayer(int64_t player_idx) const {
    return FirstWhere(raid_player_list, [&](const CS_RaidPlayer& player) { return player.player_idx == player_idx; });
}

// A leader who is still joining or has lost the connection counts as leader too, so the role is
// not lost during a short absence. An id that is not in the room gives false.
bool P_RaidRoomEnterData::IsLeader(int64_t player_idx) const {
    const auto player = GetPlayer(player_idx);
    if (!player) return false;
    // A new leader state in eRAID_USER_STATE has to be added to this test, or GetLeaderNickname
    // will pass over a player who holds it.
    return player->user_state == eRAID_USER_STATE::Leader ||
           player->user_state == eRAID_USER_STATE::LeaderJoinPending ||
           player->user_state == eRAID_USER_STATE::LeaderDisconnected;
}

// Returns an empty string when no player has a leader state. A leader whose nickname is empty
// gives the same result, so use IsLeader where that difference matters.
std::string P_RaidRoomEnterData::GetLeaderNickname() const {
    // IsLeader takes an id and searches the list again for each player tested. That repeats some
    // work, but keeps the leader states in a single place.
    const auto leader =
        FirstWhere(raid_player_list, [&](const CS_RaidPlayer& player) { return IsLeader(player.player_idx); });
    return leader ? leader->user_nickname : std::string();
}

// Gathers the ids in raid_player_list, in list order, except ignore_player_idx. Players 5, 7 and 9
// with 7 ignored give 5 and 9. If the ignored id is not in the room, everybody is returned. There
// is no filter on user_state, so disconnected players are included.
SharedList<int64_t> P_RaidRoomEnterData::CollectPlayerIdx(int64_t ignore_player_idx) const {
    SharedList<int64_t> others;
    for (const auto& player : raid_player_list) {
        if (player->player_idx == ignore_player_idx) continue;
        // The list is created at the first id kept. If nobody else is in the room, the result is
        // therefore null and not an empty list, and callers must test it before iterating.
        if (!others) others = ShareList<int64_t>();
        others->Add(player->player_idx);
    }
    return others;
}

// Copies just the two values that identify the card. hp and hp_max keep what they held before, so
// the caller has to fill them separately.
void SC_RGCB_SYNC_BASE_DATA::SetFromCS(const CS_RGCB_SYNC_STATE_DATA& data) {
    card_idx = data.card_idx;
    card_idn = data.card_idn;
}

void SC_RGCB_SYNC_STATE_DATA::SetFromCS(const CS_RGCB_SYNC_STATE_DATA& data) {
    // The qualified name picks the base version. Without it the call would resolve to this same
    // method and never end.
    SC_RGCB_SYNC_BASE_DATA::SetFromCS(data);
    // Assigned, not added: reports of 50 and then 70 leave 70, so any running total must be kept
    // elsewhere. The heal value of the report is not read.
    damage = data.damage;
}

// Adds bits and leaves the others alone: flags of 1 with flag 2 become 3. Setting a bit that is
// already set changes nothing.
void SC_RGCB_SYNC_CARD_DATA::SetFlag(eRGCB_SYNC_FLAG flag) {
    flags |= flag;
}

// Clears just the bits given: flags of 3 with flag 1 become 2. Clearing a bit that is not set has
// no effect.
void SC_RGCB_SYNC_CARD_DATA::UnsetFlag(eRGCB_SYNC_FLAG flag) {
    flags &= ~flag;
}

// Besides the shared room data this holds your_position and your_state, which concern the receiver
// alone, so one filled record does not suit every player in the room.
ZQD_DESCRIBE_RECORD(P_RaidRoomEnterData, Record, ZQD_FIELD(content_server_id), ZQD_FIELD(raid_idn),
                    ZQD_FIELD(raid_stage).From(42), ZQD_FIELD(req_level).From(42), ZQD_FIELD(room_title).From(42),
                    ZQD_FIELD(raid_key), ZQD_FIELD(guild_idx).From(42), ZQD_FIELD(room_type), ZQD_FIELD(max_user),
                    ZQD_FIELD(your_position), ZQD_FIELD(your_state), ZQD_FIELD(raid_player_list),
                    ZQD_FIELD(waiting_list), ZQD_FIELD(room_options).From(78));
ZQD_DESCRIBE_RECORD(CS_RaidPlayer, CS_CardBaseShortData, ZQD_FIELD(player_idx), ZQD_FIELD(position),
                    ZQD_FIELD(user_nickname), ZQD_FIELD(user_profile_url), ZQD_FIELD(user_state), ZQD_FIELD(is_ready),
                    ZQD_FIELD(use_auto_first_skill));
// A separate shape from CS_RaidPlayer, with no state or ready mark, so the methods above that test
// user_state cannot be applied to these entries.
ZQD_DESCRIBE_RECORD(CS_WaitingData, Record, ZQD_FIELD(position), ZQD_FIELD(player_idx), ZQD_FIELD(nickname),
                    ZQD_FIELD(card_idn));
ZQD_DESCRIBE_RECORD(CS_RaidPlayerCardData, CS_AttributeCardBaseData, ZQD_FIELD(player_idx), ZQD_FIELD(card_battle_idx),
                    ZQD_FIELD(key_card_idn).From(87), ZQD_FIELD(deck_buff_list).From(87));
ZQD_DESCRIBE_RECORD(CS_RaidMonsterCardData, CS_MonsterCardData);
ZQD_DESCRIBE_RECORD(CS_AttributeGuildSupportCardData, CS_AttributeCardBaseData, ZQD_FIELD(account_idx),
                    ZQD_FIELD(supporter_idn), ZQD_FIELD(nickname), ZQD_FIELD(use_count), ZQD_FIELD(start_time));
// Extends the general reward with the player and the position it belongs to, so one list can hold
// the rewards of several players.
ZQD_DESCRIBE_RECORD(CS_RaidRewardData, CS_RewardData, ZQD_FIELD(player_idx), ZQD_FIELD(reward_position),
                    ZQD_FIELD(has_reward_exp).From(75), ZQD_FIELD(reward_apply_flags).From(96));
// heal is listed here but not in SC_RGCB_SYNC_STATE_DATA, in line with SetFromCS, which does not
// carry it over.
ZQD_DESCRIBE_RECORD(CS_RGCB_SYNC_STATE_DATA, Record, ZQD_FIELD(card_idx), ZQD_FIELD(card_idn), ZQD_FIELD(damage),
                    ZQD_FIELD(heal));
ZQD_DESCRIBE_RECORD(SC_RGCB_SYNC_BASE_DATA, Record, ZQD_FIELD(card_idx), ZQD_FIELD(card_idn), ZQD_FIELD(hp),
                    ZQD_FIELD(hp_max));
ZQD_DESCRIBE_RECORD(SC_RGCB_SYNC_STATE_DATA, SC_RGCB_SYNC_BASE_DATA, ZQD_FIELD(damage));
// Does not build on SC_RGCB_SYNC_BASE_DATA, and its index is called idx, not card_idx. SetFromCS
// therefore does not apply to it.
ZQD_DESCRIBE_RECORD(SC_RGCB_SYNC_CARD_DATA, Record, ZQD_FIELD(idx), ZQD_FIELD(card_idn), ZQD_FIELD(hp),
                    ZQD_FIELD(hp_max), ZQD_FIELD(flags), ZQD_FIELD(buff_list));
ZQD_DESCRIBE_RECORD(SC_RGCB_SYNC_BUFF_DATA, Record);
ZQD_DESCRIBE_RECORD(SC_RGCB_SYNC_BATTLE_DATA, Record, ZQD_FIELD(phase), ZQD_FIELD(curr_battle_player_count),
                    ZQD_FIELD(card_list));
ZQD_DESCRIBE_RECORD(_P_RaidGuildCrackBossBattleInfoData, Record, ZQD_FIELD(battle_flags),
                    ZQD_FIELD(play_timeout_seconds), ZQD_FIELD(random_seed));
// One general shape for different actions: action_type has to be read first to know which of the
// values matter. p_sync_data may be null and needs a test.
ZQD_DESCRIBE_RECORD(_P_RaidGuildCrackBossBattleActionData, Record, ZQD_FIELD(action_type), ZQD_FIELD(int_value),
                    ZQD_FIELD(byte_value), ZQD_FIELD(float_value).From(83), ZQD_FIELD(p_sync_data).Nullable());
ZQD_DESCRIBE_RECORD(_P_RaidGuildCrackBossBattleSyncData, Record, ZQD_FIELD(sync_battle_data),
                    ZQD_FIELD(ignore_enemy_skill_list));
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomEnter, Packet, PID_C2CS::RaidRoomEnter, ZQD_FIELD(raid_key), ZQD_FIELD(player_idx),
                    ZQD_FIELD(user_profile_url), ZQD_FIELD(card_idn), ZQD_FIELD(level), ZQD_FIELD(enchant),
                    ZQD_FIELD(fighting_power), ZQD_FIELD(account_level).From(26),
                    ZQD_FIELD(prev_socket_userindex).From(43));
// enter_data may be null, so test the pointer as well as is_success before filling the room from
// it.
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomEnterAck, Packet, PID_CS2C::RaidRoomEnterAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(enter_data).Nullable());
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomEnterNotify, Packet, PID_CS2C::RaidRoomEnterNotify, ZQD_FIELD(raid_key),
                    ZQD_FIELD(player_data));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomJoinPendingNotify, Packet, PID_CS2C::RaidRoomJoinPendingNotify, ZQD_FIELD(raid_key),
                    ZQD_FIELD(player_idx), ZQD_FIELD(nickname), ZQD_FIELD(position));
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomExit, Packet, PID_C2CS::RaidRoomExit, ZQD_FIELD(raid_key), ZQD_FIELD(player_idx));
// One notify can report several players leaving. The two disconnect marks stand beside the list,
// not inside it, so they apply to all ids in the same packet.
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomExitNotify, Packet, PID_CS2C::RaidRoomExitNotify, ZQD_FIELD(raid_key),
                    ZQD_FIELD(exit_player_idx_list).From(46), ZQD_FIELD(is_disconnected),
                    ZQD_FIELD(is_disconnected_timeout).From(71));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomLeaderChangeNotify, Packet, PID_CS2C::RaidRoomLeaderChangeNotify, ZQD_FIELD(raid_key),
                    ZQD_FIELD(new_leader_player_idx));
// The ack to this request holds just changed_type, while the notify adds raid_key so that the
// receiver can tell which room changed.
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomTypeChange, Packet, PID_C2CS::RaidRoomTypeChange, ZQD_FIELD(raid_key),
                    ZQD_FIELD(changed_type));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomTypeChangeAck, Packet, PID_CS2C::RaidRoomTypeChangeAck, ZQD_FIELD(changed_type));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomTypeChangeNotify, Packet, PID_CS2C::RaidRoomTypeChangeNotify, ZQD_FIELD(raid_key),
                    ZQD_FIELD(changed_type));
// Title, required level and options travel together, so a sender who changes one of them should
// fill in the current values of the others. The notify has the same four fields.
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomTitleChange, Packet, PID_C2CS::RaidRoomTitleChange, ZQD_FIELD(raid_key),
                    ZQD_FIELD(new_title), ZQD_FIELD(req_level).From(45), ZQD_FIELD(room_options).From(78));
// The lower-case r in Raidroom is part of both the type name and the packet id, so a search for
// RaidRoom with matching case misses it.
ZQD_DESCRIBE_PACKET(CS2C_RaidroomTitleChangeNotify, Packet, PID_CS2C::RaidroomTitleChangeNotify, ZQD_FIELD(raid_key),
                    ZQD_FIELD(new_title), ZQD_FIELD(req_level).From(45), ZQD_FIELD(room_options).From(78));
// The new card takes three forms: changed_card in this request, just changed_card_idn in the ack,
// and card_short_data with the player's id in the notify.
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomCardChange, Packet, PID_C2CS::RaidRoomCardChange, ZQD_FIELD(raid_key),
                    ZQD_FIELD(player_idx), ZQD_FIELD(changed_card));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomCardChangeAck, Packet, PID_CS2C::RaidRoomCardChangeAck, ZQD_FIELD(changed_card_idn));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomCardChangeNotify, Packet, PID_CS2C::RaidRoomCardChangeNotify, ZQD_FIELD(raid_key),
                    ZQD_FIELD(player_idx), ZQD_FIELD(card_short_data));
// use_auto_first_skill is sent here, but neither the ack nor the notify repeats it; CS_RaidPlayer
// is where it shows up again.
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomReady, Packet, PID_C2CS::RaidRoomReady, ZQD_FIELD(raid_key), ZQD_FIELD(player_idx),
                    ZQD_FIELD(is_ready), ZQD_FIELD(use_auto_first_skill).From(81));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomReadyAck, Packet, PID_CS2C::RaidRoomReadyAck, ZQD_FIELD(is_ready),
                    ZQD_FIELD(is_success));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomReadyNotify, Packet, PID_CS2C::RaidRoomReadyNotify, ZQD_FIELD(player_idx),
                    ZQD_FIELD(is_ready));
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomFriendInvite, Packet, PID_C2CS::RaidRoomFriendInvite, ZQD_FIELD(raid_key),
                    ZQD_FIELD(player_idx), ZQD_FIELD(position), ZQD_FIELD(invite_nickname), ZQD_FIELD(invite_card_idn));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomInviteNotify, Packet, PID_CS2C::RaidRoomInviteNotify, ZQD_FIELD(invite_player_idx),
                    ZQD_FIELD(invite_position), ZQD_FIELD(invite_nickname), ZQD_FIELD(invite_card_idn));
// is_silent comes back in the ack, so the sender can tell a quiet cancellation from one the player
// should see without remembering it.
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomFriendInviteCancel, Packet, PID_C2CS::RaidRoomFriendInviteCancel, ZQD_FIELD(raid_key),
                    ZQD_FIELD(player_idx), ZQD_FIELD(position), ZQD_FIELD(is_silent));
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomFriendInviteCancelAck, Packet, PID_CS2C::RaidRoomFriendInviteCancelAck,
                    ZQD_FIELD(is_success), ZQD_FIELD(is_silent));
// is_reject separates a refusal from other ways an invitation can end, and position tells which
// seat it concerned.
ZQD_DESCRIBE_PACKET(CS2C_RaidRoomInviteRejectNotify, Packet, PID_CS2C::RaidRoomInviteRejectNotify,
                    ZQD_FIELD(player_idx), ZQD_FIELD(position), ZQD_FIELD(is_reject));
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomAIAdd, Packet, PID_C2CS::RaidRoomAIAdd, ZQD_FIELD(raid_key), ZQD_FIELD(player_idx),
                    ZQD_FIELD(position));
ZQD_DESCRIBE_PACKET(C2CS_RaidRoomPlayerBan, Packet, PID_C2CS::RaidRoomPlayerBan, ZQD_FIELD(raid_key),
                    ZQD_FIELD(player_idx), ZQD_FIELD(position));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattlePrepareNotify, Packet, PID_CS2C::RaidBattlePrepareNotify);
ZQD_DESCRIBE_PACKET(C2CS_RaidBattleEnter, Packet, PID_C2CS::RaidBattleEnter, ZQD_FIELD(raid_key), ZQD_FIELD(card_data),
                    ZQD_FIELD(guild_supporter_list).From(46), ZQD_FIELD(supporter_list).From(75),
                    ZQD_FIELD(key_card_idn).From(87), ZQD_FIELD(deck_buff_list).From(87));
// CS2C_RaidBattleReturnAck repeats these battle values but puts player_card_list before
// monster_card_list. The two orders differ, so do not copy one description over the other.
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleEnterAck, Packet, PID_CS2C::RaidBattleEnterAck, ZQD_FIELD(play_timeout_seconds),
                    ZQD_FIELD(command_timeout_seconds), ZQD_FIELD(monster_card_list).From(42),
                    ZQD_FIELD(player_card_list), ZQD_FIELD(random_seed), ZQD_FIELD(sync_time_per_seconds),
                    ZQD_FIELD(battle_flags).From(79));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleFinishedNotify, Packet, PID_CS2C::RaidBattleFinishedNotify, ZQD_FIELD(is_victory),
                    ZQD_FIELD(player_count), ZQD_FIELD(reward_select_timeout), ZQD_FIELD(is_step_reward).From(42),
                    ZQD_FIELD(user_damage_meter_card_list).From(83), ZQD_FIELD(addiction_rate).From(96));
ZQD_DESCRIBE_PACKET(C2CS_RaidBattleResultSelect, Packet, PID_C2CS::RaidBattleResultSelect, ZQD_FIELD(raid_key),
                    ZQD_FIELD(select_retry));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleResultSelectNotify, Packet, PID_CS2C::RaidBattleResultSelectNotify,
                    ZQD_FIELD(select_retry));
ZQD_DESCRIBE_PACKET(C2CS_RaidBattleReturn, Packet, PID_C2CS::RaidBattleReturn, ZQD_FIELD(raid_key));
// Returning to a battle needs the room as well as the cards, so roomData comes along with the
// values known from the enter ack.
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleReturnAck, Packet, PID_CS2C::RaidBattleReturnAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(raidID), ZQD_FIELD(roomData), ZQD_FIELD(play_timeout_seconds),
                    ZQD_FIELD(command_timeout_seconds), ZQD_FIELD(player_card_list), ZQD_FIELD(monster_card_list),
                    ZQD_FIELD(random_seed), ZQD_FIELD(sync_time_per_seconds), ZQD_FIELD(battle_flags).From(79));
ZQD_DESCRIBE_PACKET(C2CS_RaidBattleRewardReady, Packet, PID_C2CS::RaidBattleRewardReady, ZQD_FIELD(raid_key));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleRewardTimeNotify, Packet, PID_CS2C::RaidBattleRewardTimeNotify,
                    ZQD_FIELD(remain_time), ZQD_FIELD(timer_type).From(47));
// The ack answers with is_success and the position, while the notify gives player_idx and the
// position, so a receiver can mark whose choice it was.
ZQD_DESCRIBE_PACKET(C2CS_RaidBattleRewardSelect, Packet, PID_C2CS::RaidBattleRewardSelect, ZQD_FIELD(raid_key),
                    ZQD_FIELD(selected_position));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleRewardSelectAck, Packet, PID_CS2C::RaidBattleRewardSelectAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(selected_position));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleRewardSelectNotify, Packet, PID_CS2C::RaidBattleRewardSelectNotify,
                    ZQD_FIELD(player_idx), ZQD_FIELD(selected_position));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleRewardResultNotify, Packet, PID_CS2C::RaidBattleRewardResultNotify,
                    ZQD_FIELD(reward_list), ZQD_FIELD(is_step_reward).From(42), ZQD_FIELD(exist_leader_bonus).From(47));
ZQD_DESCRIBE_PACKET(C2CS_RaidBattleRewardFinished, Packet, PID_C2CS::RaidBattleRewardFinished, ZQD_FIELD(raid_key));
// Names the one player concerned by the bonus round. The select, ack and notify packets that
// follow mirror those of the ordinary reward, but have their own ids.
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleBonusRewardStartNotify, Packet, PID_CS2C::RaidBattleBonusRewardStartNotify,
                    ZQD_FIELD(player_idx));
ZQD_DESCRIBE_PACKET(C2CS_RaidBattleBonusRewardSelect, Packet, PID_C2CS::RaidBattleBonusRewardSelect,
                    ZQD_FIELD(raid_key), ZQD_FIELD(selected_position));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleBonusRewardSelectAck, Packet, PID_CS2C::RaidBattleBonusRewardSelectAck,
                    ZQD_FIELD(is_success), ZQD_FIELD(selected_position));
ZQD_DESCRIBE_PACKET(CS2C_RaidBattleBonusRewardSelectNotify, Packet, PID_CS2C::RaidBattleBonusRewardSelectNotify,
                    ZQD_FIELD(player_idx), ZQD_FIELD(selected_position));
ZQD_DESCRIBE_PACKET(C2CS_RaidGuildCrackBossBattleEnter, Packet, PID_C2CS::RaidGuildCrackBossBattleEnter,
                    ZQD_FIELD(raid_key), ZQD_FIELD(nickname), ZQD_FIELD(level), ZQD_FIELD(key_card_idn),
                    ZQD_FIELD(gameserver_guid));
// battle_info_data and battle_data may each be null, so test them separately and do not conclude
// from one that the other is present.
ZQD_DESCRIBE_PACKET(CS2C_RaidGuildCrackBossBattleEnterAck, Packet, PID_CS2C::RaidGuildCrackBossBattleEnterAck,
                    ZQD_FIELD(raid_key), ZQD_FIELD(raid_idn), ZQD_FIELD(is_finished),
                    ZQD_FIELD(battle_info_data).Nullable(), ZQD_FIELD(battle_data).Nullable(),
                    ZQD_FIELD(ignore_enemy_skill_list));
ZQD_DESCRIBE_PACKET(CS2C_RaidGuildCrackBossPlayerNotify, Packet, PID_CS2C::RaidGuildCrackBossPlayerNotify,
                    ZQD_FIELD(nickname_list), ZQD_FIELD(notify_type), ZQD_FIELD(battle_player_count));
ZQD_DESCRIBE_PACKET(CS2C_RaidGuildCrackBossBattleActionNotify, Packet, PID_CS2C::RaidGuildCrackBossBattleActionNotify,
                    ZQD_FIELD(action_list));
// battle_key identifies the battle here, where the enter request used raid_key. target_phase
// returns in both the ack and the notify, so a receiver can tell which phase the card data belongs
// to.
ZQD_DESCRIBE_PACKET(C2CS_RaidGuildCrackBossCardSync, Packet, PID_C2CS::RaidGuildCrackBossCardSync,
                    ZQD_FIELD(battle_key), ZQD_FIELD(target_phase), ZQD_FIELD(damage_data_list));
ZQD_DESCRIBE_PACKET(CS2C_RaidGuildCrackBossCardSyncAck, Packet, PID_CS2C::RaidGuildCrackBossCardSyncAck,
                    ZQD_FIELD(target_phase), ZQD_FIELD(sync_data_list));
// Carries the same phase and sync_data_list as the ack, plus from_nickname to show whose report
// led to the update.
ZQD_DESCRIBE_PACKET(CS2C_RaidGuildCrackBossCardSyncNotify, Packet, PID_CS2C::RaidGuildCrackBossCardSyncNotify,
                    ZQD_FIELD(from_nickname), ZQD_FIELD(target_phase), ZQD_FIELD(sync_data_list));

}  // namespace zqd
