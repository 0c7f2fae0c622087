/*
 * Gives the account login records and packets the field descriptions that the codec layer works
 * from, and defines the one constructor that is not inline. A packet description also ties its
 * type to an id, taken from PID_C2G for the login request and from PID_G2C for the three messages
 * that come back. Nested records such as P_AccountPointData and CS_PlayerSaveData are described
 * ahead of the packets that hold them. Other nested types come from their own packet headers, for
 * example CS_ArenaConfig from arena.h, which accounts for the long include list.
 */
#include "net/packets/account_login.h"

#include "net/codec/describe.h"
#include "net/packets/arena.h"
#include "net/packets/card.h"
#include "net/packets/common.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/equipment.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/item.h"
#include "net/packets/mission.h"
#include "net/packets/packet_ids.h"
#include "net/packets/purchase.h"
#include "net/packets/raid.h"
#include "net/packets/shop.h"
#include "net/packets/social.h"

namespace zqd {

// Sets both fields so that an entry for forced_dialogue_list can be built in one expression. The
// default constructor leaves step 0 and the zero enum value instead.
CS_ForcedDialogueData::CS_ForcedDialogueData(eFORCED_DIALOGUE_TYPE type, int32_t step)
    : dialogue_type(type), last_step(step) {}

// Entries stand in the same order as the members in the header. The three rp2 fields share
// From(85), so the amount, its charge time and its maximum belong together and should keep one
// number.
ZQD_DESCRIBE_RECORD(P_AccountPointData, Record, ZQD_FIELD(sp), ZQD_FIELD(sp_max), ZQD_FIELD(sp_last_charge_time),
                    ZQD_FIELD(gold), ZQD_FIELD(gem), ZQD_FIELD(bp), ZQD_FIELD(rp), ZQD_FIELD(rp_last_charge_time),
                    ZQD_FIELD(rp_max), ZQD_FIELD(ap), ZQD_FIELD(ap_last_charge_time), ZQD_FIELD(ap_max), ZQD_FIELD(tp),
                    ZQD_FIELD(tp_last_charge_time), ZQD_FIELD(tp_max), ZQD_FIELD(ether), ZQD_FIELD(honor).From(34),
                    ZQD_FIELD(bluegem).From(50), ZQD_FIELD(gcp).From(73), ZQD_FIELD(rp2).From(85),
                    ZQD_FIELD(rp2_last_charge_time).From(85), ZQD_FIELD(rp2_max).From(85));
ZQD_DESCRIBE_RECORD(CS_LoginPlatformConnectedData, Record, ZQD_FIELD(login_connected_platform),
                    ZQD_FIELD(connected_time), ZQD_FIELD(platform_username).From(63));
ZQD_DESCRIBE_RECORD(CS_TBLClientVersionData, Record, ZQD_FIELD(tbl_id), ZQD_FIELD(version));
ZQD_DESCRIBE_RECORD(CS_ForcedDialogueData, Record, ZQD_FIELD(dialogue_type), ZQD_FIELD(last_step));
ZQD_DESCRIBE_RECORD(CS_ClientUnlockContent, Record, ZQD_FIELD(unlock_content), ZQD_FIELD(unlocked_level),
                    ZQD_FIELD(show_unlocked_popup).From(56));
// client_dialogue_flags_v2 stands beside client_dialogues and does not replace it: both stay in
// the list, and only the v2 field has a From number.
ZQD_DESCRIBE_RECORD(CS_PlayerSaveData, Record, ZQD_FIELD(client_dialogues), ZQD_FIELD(package_popup_savedata),
                    ZQD_FIELD(client_dialogue_flags_v2).From(68));
// The From number does not tell where a field stands. is_fast_login has 75 yet comes first, and
// platform_name with 63 comes before tbl_version_list with 31, so a new field must not be placed
// by sorting on the number. platform_key, device_key and push_token carry Secret(), which the
// other fields lack; a new field of that kind needs the mark as well.
ZQD_DESCRIBE_PACKET(C2G_AccountLogin, Packet, PID_C2G::AccountLogin, ZQD_FIELD(is_fast_login).From(75),
                    ZQD_FIELD(player_idx), ZQD_FIELD(login_type_flag), ZQD_FIELD(login_platform),
                    ZQD_FIELD(platform_id), ZQD_FIELD(platform_key).Secret(), ZQD_FIELD(platform_name).From(63),
                    ZQD_FIELD(device_type), ZQD_FIELD(device_key).Secret(), ZQD_FIELD(location), ZQD_FIELD(os_version),
                    ZQD_FIELD(push_token).Secret(), ZQD_FIELD(push_enable), ZQD_FIELD(localize),
                    ZQD_FIELD(profile_picture_url), ZQD_FIELD(app_store_type), ZQD_FIELD(tbl_version_list).From(31),
                    ZQD_FIELD(prev_socket_userindex).From(43), ZQD_FIELD(advertising_id).From(83));
// useitem_bag_data is the one field of this packet marked Nullable; the configs, the card lists
// and point_data are not, so a sender has to supply them.
ZQD_DESCRIBE_PACKET(G2C_AccountLoginAck, Packet, PID_G2C::AccountLoginAck, ZQD_FIELD(fast_login_idx).From(75),
                    ZQD_FIELD(gameserver_guid), ZQD_FIELD(player_idx), ZQD_FIELD(player_create_time).From(97),
                    ZQD_FIELD(player_idx_code).From(61), ZQD_FIELD(connected_platform_list).From(61),
                    ZQD_FIELD(socket_userindex).From(43), ZQD_FIELD(server_version), ZQD_FIELD(server_time),
                    ZQD_FIELD(nick_name), ZQD_FIELD(nick_name_changed_count).From(78),
                    ZQD_FIELD(nick_name_changed_lasttime).From(78), ZQD_FIELD(level), ZQD_FIELD(exp),
                    ZQD_FIELD(level_begin_exp), ZQD_FIELD(level_next_exp), ZQD_FIELD(dungeon_sweep_ticket),
                    ZQD_FIELD(key_card_idn), ZQD_FIELD(point_data), ZQD_FIELD(security_level).From(38),
                    ZQD_FIELD(card_deck_list), ZQD_FIELD(card_data_list), ZQD_FIELD(card_piece_list),
                    ZQD_FIELD(card_maked_list), ZQD_FIELD(world_dungeon_last_complete_idn), ZQD_FIELD(app_config),
                    ZQD_FIELD(game_config), ZQD_FIELD(battle_config).From(40), ZQD_FIELD(equipment_config),
                    ZQD_FIELD(point_charge_config_list), ZQD_FIELD(cardpiece_configs), ZQD_FIELD(friend_config),
                    ZQD_FIELD(world_dungeon_config), ZQD_FIELD(guild_config).From(34), ZQD_FIELD(card_config).From(40),
                    ZQD_FIELD(arena_config).From(44), ZQD_FIELD(raid_config).From(45),
                    ZQD_FIELD(cardpiece_extraction_config).From(45), ZQD_FIELD(duel_config).From(50),
                    ZQD_FIELD(useitem_bag_data).Nullable(), ZQD_FIELD(useitem_list), ZQD_FIELD(has_flags),
                    ZQD_FIELD(slot_list).From(46));
// The order differs from the full ack: server_time leads here, while there gameserver_guid comes
// well before it. The two acks therefore cannot share one layout.
ZQD_DESCRIBE_PACKET(G2C_AccountFastLoginAck, Packet, PID_G2C::AccountFastLoginAck, ZQD_FIELD(server_time),
                    ZQD_FIELD(gameserver_guid), ZQD_FIELD(socket_userindex).From(43));
// Nullable and From are independent marks. attendance_data has only the first, player_save_data
// only the second, and seq_attendance_data and page_main_config have both.
ZQD_DESCRIBE_PACKET(G2C_AccountLoginPostNotify, Packet, PID_G2C::AccountLoginPostNotify,
                    ZQD_FIELD(chatting_config).From(80), ZQD_FIELD(chat_block_user_list),
                    ZQD_FIELD(free_gacha_data_list), ZQD_FIELD(shop_open_list), ZQD_FIELD(forced_dialogue_list),
                    ZQD_FIELD(locked_content_list), ZQD_FIELD(attendance_data).Nullable(),
                    ZQD_FIELD(seq_attendance_data).Nullable().From(85), ZQD_FIELD(iap_product_ids),
                    ZQD_FIELD(game_item_list).From(46), ZQD_FIELD(game_item_used_list).From(46),
                    ZQD_FIELD(page_main_config).Nullable().From(48), ZQD_FIELD(item_mixed_data_list).From(48),
                    ZQD_FIELD(main_ui_bottom_flags).From(50), ZQD_FIELD(inventory_ui_top_flags).From(50),
                    ZQD_FIELD(main_ui_etc_flags).From(50), ZQD_FIELD(setting_policy_ui_button_flags).From(50),
                    ZQD_FIELD(halloffame_ui_tab_flags).From(50), ZQD_FIELD(raid_portal_unlock_content).From(50),
                    ZQD_FIELD(login_post_has_flag).From(50), ZQD_FIELD(inventory_hide_points).From(51),
                    ZQD_FIELD(mileage_point_list).From(54), ZQD_FIELD(main_exclamationflag).From(55),
                    ZQD_FIELD(daily_count_check_list).From(56), ZQD_FIELD(setting_notification_flags).From(56),
                    ZQD_FIELD(adreward_config_list).From(59), ZQD_FIELD(adreward_user_list).From(59),
                    ZQD_FIELD(adreward_preload_list).From(60), ZQD_FIELD(player_save_data).From(63),
                    ZQD_FIELD(purchased_package_idn_list).From(63), ZQD_FIELD(zuriredir_dungeon_config).From(76),
                    ZQD_FIELD(equipment_data_list).From(76), ZQD_FIELD(equipment_expand_list).From(76),
                    ZQD_FIELD(itemshop_main_data_list).From(81), ZQD_FIELD(game_option_flags).From(81),
                    ZQD_FIELD(collection_complete_list).From(86), ZQD_FIELD(checked_guild_idx).From(90));

}  // namespace zqd
