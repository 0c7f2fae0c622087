/*
 * Ties the content server records and packets to the codec by listing the base and the fields of
 * each, and for a packet its id as well. The lists follow the member order of the structs, and a
 * member added to a struct stays undescribed until it gets a ZQD_FIELD here. Nullable marks the
 * shared parts that may be missing, and From attaches a number to some of the fields. CS_Chatting
 * also has two methods here, one that checks a message and one that duplicates it.
 */
#include "net/packets/content_server.h"

#include "net/codec/describe.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/packet_ids.h"

namespace zqd {

// Checks a single rule: an Invite must carry raid_invite_data. An Invite with null data gives
// false, while a message of another type gives true whether the data is there or not. Empty names,
// an empty text or a null index_container do not make a message invalid.
bool CS_Chatting::IsValid() const {
    return message_type != eCHATTING_MESSAGE_TYPE::Invite || raid_invite_data != nullptr;
}

// Builds the new message with the copy constructor, so its strings and message_type can be changed
// without touching this one. The nested index_container and raid_invite_data are not cloned
// separately; they are copied in whatever way Shared copies itself.
Shared<CS_Chatting> CS_Chatting::Copy() const {
    return MakeShared<CS_Chatting>(*this);
}

// Both shared parts are Nullable because an ordinary message can go without them. IsValid asks for
// the invite part in one case, but the description does not enforce that.
ZQD_DESCRIBE_RECORD(CS_Chatting, Record, ZQD_FIELD(message_type), ZQD_FIELD(sender), ZQD_FIELD(receiver),
                    ZQD_FIELD(message_txt), ZQD_FIELD(index_container).Nullable().From(45),
                    ZQD_FIELD(raid_invite_data).Nullable().From(54));
ZQD_DESCRIBE_RECORD(CS_ChattingIndex, Record, ZQD_FIELD(idx_group), ZQD_FIELD(message_idx));
// The From number belongs to room_options alone; guild_idx after it has none, although it stands
// later in the list.
ZQD_DESCRIBE_RECORD(CS_ChattingRaidInvite, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(raid_stage), ZQD_FIELD(raid_key),
                    ZQD_FIELD(content_server_id), ZQD_FIELD(req_level), ZQD_FIELD(room_options).From(78),
                    ZQD_FIELD(guild_idx));
// Uses the same number, 86, for deck_buff_functions as CS_ArenaBattleUser does, so keep the two in
// step.
ZQD_DESCRIBE_RECORD(CS_PvPBattleUser, Record, ZQD_FIELD(battle_index), ZQD_FIELD(account_idx), ZQD_FIELD(user_nickname),
                    ZQD_FIELD(user_level), ZQD_FIELD(card_list), ZQD_FIELD(key_card_idn), ZQD_FIELD(useitem_list),
                    ZQD_FIELD(use_auto_first_skill), ZQD_FIELD(deck_buff_functions).From(86));
// Four trailing fields have From numbers, and these rise along the list: 33, 44, 74 and 86. The
// fields up to card_list have none.
ZQD_DESCRIBE_RECORD(CS_ArenaBattleUser, Record, ZQD_FIELD(battle_index), ZQD_FIELD(tier), ZQD_FIELD(division),
                    ZQD_FIELD(user_nickname), ZQD_FIELD(user_level), ZQD_FIELD(ranking), ZQD_FIELD(rating_point),
                    ZQD_FIELD(card_list), ZQD_FIELD(key_card_idn).From(33), ZQD_FIELD(item_list).From(44),
                    ZQD_FIELD(player_idx).From(74), ZQD_FIELD(deck_buff_functions).From(86));
ZQD_DESCRIBE_RECORD(CS_ArenaLabBattleUser, Record, ZQD_FIELD(battle_index), ZQD_FIELD(player_idx),
                    ZQD_FIELD(user_nickname), ZQD_FIELD(user_level), ZQD_FIELD(win_count), ZQD_FIELD(defeat_count),
                    ZQD_FIELD(card_list), ZQD_FIELD(useitem_list));
// Names CS_CardBaseData as the base instead of Record, matching the struct, so just the one added
// field is listed here.
ZQD_DESCRIBE_RECORD(CS_ArenaLabCardBaseData, CS_CardBaseData, ZQD_FIELD(group_deck_idx));
// Describes the payload as a record without a packet id; CS2C_ArenaLabEnterAck carries it as its
// single field. The two penalty lists share the number 83, while theme_skill_list has none.
ZQD_DESCRIBE_RECORD(CS2C_ArenaLabEnterAck_DATA, Record, ZQD_FIELD(background_image_name), ZQD_FIELD(board_image_name),
                    ZQD_FIELD(screen_effect_name), ZQD_FIELD(command_waiting_timeout),
                    ZQD_FIELD(command_waiting_alert_time), ZQD_FIELD(arenalab_self), ZQD_FIELD(arenalab_enemy),
                    ZQD_FIELD(random_seed), ZQD_FIELD(sync_time_per_seconds), ZQD_FIELD(pause_timeout_sec),
                    ZQD_FIELD(battle_flags), ZQD_FIELD(theme_skill_list), ZQD_FIELD(self_penalty_skill_list).From(83),
                    ZQD_FIELD(enemy_penalty_skill_list).From(83));
// The deck_group_idx field has its own number, 96, inside this record. The finish packets that
// carry these cards put separate numbers, or none, on their lists.
ZQD_DESCRIBE_RECORD(CS_BattleDamageMeterCardData, Record, ZQD_FIELD(card_idx), ZQD_FIELD(card_idn),
                    ZQD_FIELD(max_meter_list), ZQD_FIELD(deck_group_idx).From(96));
ZQD_DESCRIBE_RECORD(CS_BattleDamageMeterData, Record, ZQD_FIELD(meter_type), ZQD_FIELD(total_value));
ZQD_DESCRIBE_PACKET(C2CS_ContentReconnect, Packet, PID_C2CS::ContentReconnect, ZQD_FIELD(prev_socket_userindex));
ZQD_DESCRIBE_PACKET(CS2C_ContentReconnectAck, Packet, PID_CS2C::ContentReconnectAck, ZQD_FIELD(socket_userindex));
ZQD_DESCRIBE_PACKET(C2CS_SetPingCheckEnable, Packet, PID_C2CS::SetPingCheckEnable, ZQD_FIELD(check_enabled),
                    ZQD_FIELD(disable_timeout));
ZQD_DESCRIBE_PACKET(C2CS_LocalizeChange, Packet, PID_C2CS::LocalizeChange, ZQD_FIELD(changed_localize));
// The two broadcast positions share the number 45 with broadcast_saved_list in the ack and with
// index_container in CS_Chatting, so these parts of the chat go together.
ZQD_DESCRIBE_PACKET(C2CS_ChatEnter, Packet, PID_C2CS::ChatEnter, ZQD_FIELD(nickname), ZQD_FIELD(channel),
                    ZQD_FIELD(filter), ZQD_FIELD(guild_idx).From(35), ZQD_FIELD(broadcast_last_group_idx).From(45),
                    ZQD_FIELD(broadcast_last_idx).From(45));
ZQD_DESCRIBE_PACKET(CS2C_ChatEnterAck, Packet, PID_CS2C::ChatEnterAck, ZQD_FIELD(is_success), ZQD_FIELD(channel),
                    ZQD_FIELD(broadcast_saved_list).From(45));
// Has no fields, so the id is the whole message.
ZQD_DESCRIBE_PACKET(C2CS_ChatExit, Packet, PID_C2CS::ChatExit);
ZQD_DESCRIBE_PACKET(C2CS_ChatMessageSend, Packet, PID_C2CS::ChatMessageSend, ZQD_FIELD(chat_message));
ZQD_DESCRIBE_PACKET(CS2C_ChatMessageReceive, Packet, PID_CS2C::ChatMessageReceive, ZQD_FIELD(chat_message));
ZQD_DESCRIBE_PACKET(C2CS_ChatFilterChange, Packet, PID_C2CS::ChatFilterChange, ZQD_FIELD(new_filter));
ZQD_DESCRIBE_PACKET(C2CS_ChatGuildChange, Packet, PID_C2CS::ChatGuildChange, ZQD_FIELD(changed_guild_idx));
ZQD_DESCRIBE_PACKET(C2CS_BattleBegin, Packet, PID_C2CS::BattleBegin, ZQD_FIELD(battle_mode), ZQD_FIELD(battle_key));
// Given through a PacketAttribute instead of a bare id, because that is where PacketLogType::None
// can be set. This packet and CS2C_BattleWaitingCommandNotify are the two that do so.
ZQD_DESCRIBE_PACKET(CS2C_BattleTimeSyncNotify, Packet,
                    PacketAttribute(PID_CS2C::BattleTimeSyncNotify, PacketLogType::None), ZQD_FIELD(sync_delta_time),
                    ZQD_FIELD(sync_playing_time_real), ZQD_FIELD(time_pause).From(31));
ZQD_DESCRIBE_PACKET(CS2C_BattleWaitingCommandNotify, Packet,
                    PacketAttribute(PID_CS2C::BattleWaitingCommandNotify, PacketLogType::None),
                    ZQD_FIELD(active_player_battle_idx), ZQD_FIELD(active_player_waiting_time),
                    ZQD_FIELD(sync_playing_time_real));
// Three lists travel in one packet: the actions, the card states to sync and the card actions.
// None is marked Nullable.
ZQD_DESCRIBE_PACKET(CS2C_BattleActionNotify, Packet, PID_CS2C::BattleActionNotify, ZQD_FIELD(action_list),
                    ZQD_FIELD(card_state_sync_list), ZQD_FIELD(card_action_list));
ZQD_DESCRIBE_PACKET(C2CS_BattleActionNotifyAck, Packet, PID_C2CS::BattleActionNotifyAck, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(battle_key));
// The mode and key come first, as in the other C2CS_ battle packets that have them, and are
// followed by the owner, the target and the command.
ZQD_DESCRIBE_PACKET(C2CS_BattleCommandSelect, Packet, PID_C2CS::BattleCommandSelect, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(battle_key), ZQD_FIELD(owner_battle_idx), ZQD_FIELD(owner_card_idx),
                    ZQD_FIELD(target_battle_idx), ZQD_FIELD(target_card_idx), ZQD_FIELD(command_type),
                    ZQD_FIELD(skill_idx));
ZQD_DESCRIBE_PACKET(CS2C_BattleCommandSelectAck, Packet, PID_CS2C::BattleCommandSelectAck, ZQD_FIELD(is_success));
ZQD_DESCRIBE_PACKET(C2CS_BattleAutoBattleChanged, Packet, PID_C2CS::BattleAutoBattleChanged, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(battle_key), ZQD_FIELD(is_auto_battle));
ZQD_DESCRIBE_PACKET(CS2C_BattleAutoBattleChangedNotify, Packet, PID_CS2C::BattleAutoBattleChangedNotify,
                    ZQD_FIELD(is_auto_battle));
ZQD_DESCRIBE_PACKET(C2CS_BattleAutoFirstSkillChanged, Packet, PID_C2CS::BattleAutoFirstSkillChanged,
                    ZQD_FIELD(battle_mode), ZQD_FIELD(battle_key), ZQD_FIELD(is_auto_first_skill));
ZQD_DESCRIBE_PACKET(C2CS_BattlePlayerExit, Packet, PID_C2CS::BattlePlayerExit, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(battle_key));
// The timeout has the number 72 and the is_disconnected flag has none, so the flag is the part to
// rely on when the timeout is left at its default of 0.
ZQD_DESCRIBE_PACKET(CS2C_BattlePlayerExitNotify, Packet, PID_CS2C::BattlePlayerExitNotify, ZQD_FIELD(exit_player_idx),
                    ZQD_FIELD(is_disconnected), ZQD_FIELD(is_disconneted_timeout).From(72));
ZQD_DESCRIBE_PACKET(C2CS_BattleChat, Packet, PID_C2CS::BattleChat, ZQD_FIELD(battle_mode), ZQD_FIELD(battle_key),
                    ZQD_FIELD(chat_message));
ZQD_DESCRIBE_PACKET(CS2C_BattleChatNotify, Packet, PID_CS2C::BattleChatNotify, ZQD_FIELD(chat_message));
ZQD_DESCRIBE_PACKET(CS2C_BattlePlayerConnectNotify, Packet, PID_CS2C::BattlePlayerConnectNotify, ZQD_FIELD(player_idx));
// The struct is spelled Reconnent but its id is PID_C2CS::BattleReconnect, whereas the ack has the
// same spelling in both places. Search for both forms when changing this pair. The four player
// fields share the number 73.
ZQD_DESCRIBE_PACKET(C2CS_BattleReconnent, Packet, PID_C2CS::BattleReconnect, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(battle_key), ZQD_FIELD(prev_socket_userindex), ZQD_FIELD(nickname).From(73),
                    ZQD_FIELD(acc_level).From(73), ZQD_FIELD(key_card_idn).From(73),
                    ZQD_FIELD(gameserver_guid).From(73));
// The number 43 applies to the middle field; is_success and card_state_sync_list on either side of
// it have none.
ZQD_DESCRIBE_PACKET(CS2C_BattleReconnentAck, Packet, PID_CS2C::BattleReconnentAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(socket_userindex).From(43), ZQD_FIELD(card_state_sync_list));
// The key field here is raid_key and not battle_key as in the neighbouring packets, so shared
// handling can't rely on one member name.
ZQD_DESCRIBE_PACKET(C2CS_BattleContinue, Packet, PID_C2CS::BattleContinue, ZQD_FIELD(battle_mode), ZQD_FIELD(raid_key),
                    ZQD_FIELD(is_continue));
ZQD_DESCRIBE_PACKET(CS2C_BattleContinueAck, Packet, PID_CS2C::BattleContinueAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(is_continue));
// The mode and key have the number 48 although they stand first, and is_pause, the last field, has
// none. Keep is_pause after them, as in the struct.
ZQD_DESCRIBE_PACKET(C2CS_BattleApplicationPause, Packet, PID_C2CS::BattleApplicationPause,
                    ZQD_FIELD(battle_mode).From(48), ZQD_FIELD(battle_key).From(48), ZQD_FIELD(is_pause));
ZQD_DESCRIBE_PACKET(CS2C_BattlePlayerAppPausedNotify, Packet, PID_CS2C::BattlePlayerAppPausedNotify,
                    ZQD_FIELD(player_idx), ZQD_FIELD(is_paused), ZQD_FIELD(is_paused_disconneted_timeout));
ZQD_DESCRIBE_PACKET(C2CS_BattleGameServerFastLogin, Packet, PID_C2CS::BattleGameServerFastLogin, ZQD_FIELD(battle_mode),
                    ZQD_FIELD(battle_key), ZQD_FIELD(gameserver_guid));
ZQD_DESCRIBE_PACKET(C2CS_Battle_CardActivatedNotify, Packet, PID_C2CS::Battle_CardActivatedNotify,
                    ZQD_FIELD(battle_mode), ZQD_FIELD(battle_key));
ZQD_DESCRIBE_PACKET(C2CS_ArenaEnter, Packet, PID_C2CS::ArenaEnter, ZQD_FIELD(arena_key), ZQD_FIELD(player_idx));
// Marks arena_enemy as Nullable but not arena_self, so a reply may name the player's own side
// without an opponent.
ZQD_DESCRIBE_PACKET(CS2C_ArenaEnterAck, Packet, PID_CS2C::ArenaEnterAck, ZQD_FIELD(background_image_name),
                    ZQD_FIELD(board_image_name), ZQD_FIELD(screen_effect_name), ZQD_FIELD(command_waiting_timeout),
                    ZQD_FIELD(command_waiting_alert_time), ZQD_FIELD(arena_self), ZQD_FIELD(arena_enemy).Nullable(),
                    ZQD_FIELD(is_clone_battle), ZQD_FIELD(random_seed), ZQD_FIELD(sync_time_per_seconds),
                    ZQD_FIELD(pause_timeout_sec).From(74), ZQD_FIELD(battle_flags).From(79));
// The damage meter lists share the number 83 and reward_apply_flags has 96. The fields from
// is_victory to battle_reward have no number.
ZQD_DESCRIBE_PACKET(CS2C_ArenaBattleFinishedNotify, Packet, PID_CS2C::ArenaBattleFinishedNotify, ZQD_FIELD(is_victory),
                    ZQD_FIELD(reward_point), ZQD_FIELD(update_rating_point), ZQD_FIELD(need_cache_reset),
                    ZQD_FIELD(tier), ZQD_FIELD(division), ZQD_FIELD(ranking), ZQD_FIELD(battle_reward),
                    ZQD_FIELD(user_damage_meter_card_list).From(83), ZQD_FIELD(enemy_damage_meter_card_list).From(83),
                    ZQD_FIELD(reward_apply_flags).From(96));
ZQD_DESCRIBE_PACKET(C2CS_ArenaLabEnter, Packet, PID_C2CS::ArenaLabEnter, ZQD_FIELD(battle_key), ZQD_FIELD(player_idx));
// With data as its one field and Nullable, a null payload is the only thing that sets an empty
// reply apart; there is no is_success to read.
ZQD_DESCRIBE_PACKET(CS2C_ArenaLabEnterAck, Packet, PID_CS2C::ArenaLabEnterAck, ZQD_FIELD(data).Nullable());
// Unlike in the arena and PvP finish packets, the two damage meter lists have no From number here.
ZQD_DESCRIBE_PACKET(CS2C_ArenaLabBattleFinishedNotify, Packet, PID_CS2C::ArenaLabBattleFinishedNotify,
                    ZQD_FIELD(play_round_idx), ZQD_FIELD(win_count), ZQD_FIELD(defeat_count), ZQD_FIELD(is_win),
                    ZQD_FIELD(last_play_time), ZQD_FIELD(enemy_nickname), ZQD_FIELD(user_damage_meter_card_list),
                    ZQD_FIELD(enemy_damage_meter_card_list));
ZQD_DESCRIBE_PACKET(C2CS_PvPEnter, Packet, PID_C2CS::PvPEnter, ZQD_FIELD(pvp_key), ZQD_FIELD(battle_user_info));
// Describes enemy_user_info without Nullable, in contrast to arena_enemy in the arena reply.
ZQD_DESCRIBE_PACKET(CS2C_PvPEnterAck, Packet, PID_CS2C::PvPEnterAck, ZQD_FIELD(self_battle_idx),
                    ZQD_FIELD(enemy_user_info), ZQD_FIELD(background_image_name), ZQD_FIELD(board_image_name),
                    ZQD_FIELD(screen_effect_name), ZQD_FIELD(command_waiting_timeout),
                    ZQD_FIELD(command_waiting_alert_time), ZQD_FIELD(random_seed), ZQD_FIELD(sync_time_per_seconds),
                    ZQD_FIELD(pause_timeout_sec), ZQD_FIELD(battle_flags));
ZQD_DESCRIBE_PACKET(CS2C_PvPBattleFinishedNotify, Packet, PID_CS2C::PvPBattleFinishedNotify, ZQD_FIELD(enemy_nickname),
                    ZQD_FIELD(is_victory), ZQD_FIELD(is_draw), ZQD_FIELD(win_count), ZQD_FIELD(defeat_count),
                    ZQD_FIELD(user_damage_meter_card_list).From(83), ZQD_FIELD(enemy_damage_meter_card_list).From(83));

}  // namespace zqd
