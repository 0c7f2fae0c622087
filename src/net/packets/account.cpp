/*
 * Ties the structs of account.h to their field descriptions and works out play time from a stored
 * snapshot. A ZQD_DESCRIBE entry lists a type's members by name, for packets after their id, and
 * adds the marks From, Secret and Nullable where a member needs them. A member added to the header
 * therefore needs an entry here as well. The play-time path runs from GetCurrStep to
 * GetOnlineTimeSecond, which extends online_second by the time since last_update_time. Neither
 * changes the object, so the answer depends on the time passed in.
 */
#include "net/packets/account.h"

#include "base/checked.h"
#include "net/codec/describe.h"
#include "net/packets/account_login.h"
#include "net/packets/currency.h"
#include "net/packets/dungeon.h"
#include "net/packets/equipment.h"
#include "net/packets/event.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/packet_ids.h"
#include "net/packets/purchase.h"
#include "net/packets/shop.h"
#include "net/packets/social.h"

namespace zqd {

// Runs the copy constructor into a new shared object. The struct's own fields are enums, a float
// and a DateTime, with no Shared member, so a change to the copy does not show in the original.
Shared<CS_GameBuffData> CS_GameBuffData::Copy() const {
    return MakeShared<CS_GameBuffData>(*this);
}

// Assigns a freshly built object, which brings the fields back to their header initializers. A
// field added later is reset too, without a change here.
void CS_AddictionUpdateData::Clear() {
    *this = CS_AddictionUpdateData();
}

// Gives the online time as of curr_time without storing it. With online_second at 3500 and
// last_update_time 200 seconds before curr_time, the result is 3700. The stored offline_second
// plays no part.
int32_t CS_AddictionUpdateData::GetOnlineTimeSecond(DateTime curr_time) const {
    // A curr_time earlier than last_update_time makes this negative, and the result then falls
    // below online_second.
    const int32_t elapsed = ToInt((curr_time - last_update_time).TotalSeconds());
    // A plain int32_t sum could overflow, which is undefined behaviour in C++; the saturating add
    // stops at the limit of the type instead.
    return SaturatingAdd(online_second, elapsed);
}

// Scans the whole list for the step with the largest begin_online_second that has been reached.
// With steps beginning at 0, 7200 and 3600 and an online time of 3700, the 7200 step is skipped
// and the 3600 step replaces the 0 step. The returned pointer shares the list's own object, so a
// change made through it also reaches the list.
Shared<CS_AddictionStepData> CS_AddictionUpdateData::GetCurrStep(DateTime curr_time) const {
    // Worked out once before the loop, so the steps are compared against the same moment.
    const int32_t online = GetOnlineTimeSecond(curr_time);
    Shared<CS_AddictionStepData> current;
    for (const auto& step : OrEmpty(update_step_config_list)) {
        // The bound is inclusive: a step that begins at 3600 counts as reached when online is
        // exactly 3600.
        if (step->begin_online_second > online) continue;
        // The strict comparison keeps the earlier list entry when two steps begin at the same
        // second.
        if (!current || step->begin_online_second > current->begin_online_second) current = step;
    }
    // Null when the list has no entries or the online time is below the first threshold, so
    // callers must test it before use.
    return current;
}

// ZQD_FIELD takes the member's exact name, so alaram_text must be spelled as in the header;
// renaming a member means changing both places.
ZQD_DESCRIBE_RECORD(CS_AddictionAlarmData, Record, ZQD_FIELD(idx), ZQD_FIELD(keep_second), ZQD_FIELD(step),
                    ZQD_FIELD(alarm_second), ZQD_FIELD(alaram_text), ZQD_FIELD(repeat_second), ZQD_FIELD(repeat_count));
ZQD_DESCRIBE_RECORD(_P_AdjustPaymentData, Record, ZQD_FIELD(price), ZQD_FIELD(currency));
ZQD_DESCRIBE_RECORD(_P_AdjustParamData, Record, ZQD_FIELD(key), ZQD_FIELD(value));
ZQD_DESCRIBE_RECORD(CS_GameBuffData, Record, ZQD_FIELD(update_type), ZQD_FIELD(from_type), ZQD_FIELD(buff_type),
                    ZQD_FIELD(buff_value), ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(_P_CheckUpdateData_ArenaLabOpenTime, Record, ZQD_FIELD(next_open_time));
// Describes the stored snapshot. The running total from GetOnlineTimeSecond is not a field, so
// whoever holds the data has to compute it from online_second and last_update_time.
ZQD_DESCRIBE_RECORD(CS_AddictionUpdateData, Record, ZQD_FIELD(online_second), ZQD_FIELD(offline_second),
                    ZQD_FIELD(last_update_time), ZQD_FIELD(update_step_config_list));
ZQD_DESCRIBE_RECORD(CS_AddictionStepData, Record, ZQD_FIELD(step), ZQD_FIELD(begin_online_second),
                    ZQD_FIELD(decrement_rate), ZQD_FIELD(reset_second), ZQD_FIELD(state_text), ZQD_FIELD(description));
// Marks belong to single fields and can be chained, as on webapi_public_key, which has both
// From(69) and Secret. The From numbers differ within one record: send_timeout has 68 while the
// two webapi fields have 69.
ZQD_DESCRIBE_RECORD(CS_CustomerServiceConfig, Record, ZQD_FIELD(min_length), ZQD_FIELD(max_length),
                    ZQD_FIELD(max_saved), ZQD_FIELD(send_timeout).From(68), ZQD_FIELD(category_list),
                    ZQD_FIELD(webapi_public_key).From(69).Secret(), ZQD_FIELD(webapi_sendcs_url).From(69));
ZQD_DESCRIBE_RECORD(CS_CustomerServiceCategoryData, Record, ZQD_FIELD(idn), ZQD_FIELD(category_name),
                    ZQD_FIELD(category_key).From(69));
ZQD_DESCRIBE_RECORD(P_MobitrackEventValueData, Record, ZQD_FIELD(value_name), ZQD_FIELD(value));
// Nullable marks a Shared member that may be empty. The marks in these descriptions match the
// nullable notes in the header, so change both together.
ZQD_DESCRIBE_RECORD(_P_NicknameSuccessData, Record, ZQD_FIELD(apply_nickname), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_RECORD(PartyTrackPaymentData, Record, ZQD_FIELD(item_name), ZQD_FIELD(item_num), ZQD_FIELD(item_currency),
                    ZQD_FIELD(item_price));
ZQD_DESCRIBE_RECORD(CS_PreDownloadWebURL, Record, ZQD_FIELD(web_type), ZQD_FIELD(url_list));
ZQD_DESCRIBE_RECORD(CS_PreDownloadURLList, Record, ZQD_FIELD(location), ZQD_FIELD(name_list));
ZQD_DESCRIBE_RECORD(CS_TBLClientData, Record, ZQD_FIELD(is_eof), ZQD_FIELD(tbl_id), ZQD_FIELD(tbl_base64));
// Packet entries also name an id, taken from PID_C2G or PID_G2C to match the prefix of the struct.
// This packet has no fields, so its id is the whole message.
ZQD_DESCRIBE_PACKET(C2G_AccountAgree, Packet, PID_C2G::AccountAgree);
// The key is marked Secret here, in the migration request and in the migration reply. A new
// description that has this field needs the same mark.
ZQD_DESCRIBE_PACKET(C2G_AccountPlatformConnect, Packet, PID_C2G::AccountPlatformConnect, ZQD_FIELD(login_platform),
                    ZQD_FIELD(platform_id), ZQD_FIELD(platform_key).Secret(), ZQD_FIELD(platform_name).From(63));
ZQD_DESCRIBE_PACKET(G2C_AccountPlatformConnectAck, Packet, PID_G2C::AccountPlatformConnectAck, ZQD_FIELD(result),
                    ZQD_FIELD(error_message), ZQD_FIELD(login_platform), ZQD_FIELD(connected_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_AccountPlatformMigration, Packet, PID_C2G::AccountPlatformMigration, ZQD_FIELD(login_platform),
                    ZQD_FIELD(platform_id), ZQD_FIELD(platform_key).Secret(), ZQD_FIELD(platform_name).From(63));
ZQD_DESCRIBE_PACKET(G2C_AccountPlatformMigrationAck, Packet, PID_G2C::AccountPlatformMigrationAck, ZQD_FIELD(result),
                    ZQD_FIELD(login_platform), ZQD_FIELD(platform_id), ZQD_FIELD(platform_key).Secret());
ZQD_DESCRIBE_PACKET(C2G_GameSetting, Packet, PID_C2G::GameSetting, ZQD_FIELD(enable_push_option),
                    ZQD_FIELD(enable_profile_picture), ZQD_FIELD(selected_localize));
ZQD_DESCRIBE_PACKET(C2G_KeyCardChange, Packet, PID_C2G::KeyCardChange, ZQD_FIELD(key_card_idn));
ZQD_DESCRIBE_PACKET(G2C_KeyCardChangeAck, Packet, PID_G2C::KeyCardChangeAck, ZQD_FIELD(changed_key_card_idn));
// create_type has From(78) here and in the reply; the two marks should stay equal so that both
// directions agree on the field.
ZQD_DESCRIBE_PACKET(C2G_NicknameCreate, Packet, PID_C2G::NicknameCreate, ZQD_FIELD(user_nickname),
                    ZQD_FIELD(create_type).From(78), ZQD_FIELD(selected_gameitem_idn).From(78));
ZQD_DESCRIBE_PACKET(G2C_NicknameCreateAck, Packet, PID_G2C::NicknameCreateAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(error_message), ZQD_FIELD(create_type).From(78), ZQD_FIELD(changed_count).From(78),
                    ZQD_FIELD(last_changed_time).From(78), ZQD_FIELD(success_data).Nullable().From(78));
ZQD_DESCRIBE_PACKET(C2G_UpdatePushToken, Packet, PID_C2G::UpdatePushToken, ZQD_FIELD(push_token).Secret());
ZQD_DESCRIBE_PACKET(C2G_ApplicationPause, Packet, PID_C2G::ApplicationPause, ZQD_FIELD(is_paused));
ZQD_DESCRIBE_PACKET(C2G_SetPingCheckEnable, Packet, PID_C2G::SetPingCheckEnable, ZQD_FIELD(check_enabled),
                    ZQD_FIELD(disable_timeout));
ZQD_DESCRIBE_PACKET(C2G_TimeSync, Packet, PID_C2G::TimeSync);
ZQD_DESCRIBE_PACKET(G2C_TimeSyncAck, Packet, PID_G2C::TimeSyncAck, ZQD_FIELD(interval), ZQD_FIELD(server_time));
ZQD_DESCRIBE_PACKET(C2G_CheckUpdateData, Packet, PID_C2G::CheckUpdateData, ZQD_FIELD(notice_alert_last_idx),
                    ZQD_FIELD(request_flag).From(76));
// Position and From number are independent here. server_time comes first although it has From(45),
// ahead of four fields without that mark, and from webview_max_show_onlogin on the numbers climb
// from 29 to 96. Do not sort the entries by number or infer a field's place from it. Three of the
// Shared members are Nullable, while addiction_protect_update_data has no such mark.
ZQD_DESCRIBE_PACKET(G2C_CheckUpdateDataAck, Packet, PID_G2C::CheckUpdateDataAck, ZQD_FIELD(server_time).From(45),
                    ZQD_FIELD(notice_alert_list), ZQD_FIELD(world_dungeon_config).Nullable(),
                    ZQD_FIELD(webview_data_list), ZQD_FIELD(package_name_list),
                    ZQD_FIELD(webview_max_show_onlogin).From(29), ZQD_FIELD(game_buff_list).From(34),
                    ZQD_FIELD(checked_guild_idx).From(35), ZQD_FIELD(check_update_data_flag).From(40),
                    ZQD_FIELD(player_event_name_list).From(50), ZQD_FIELD(check_update_data_flag2).From(55),
                    ZQD_FIELD(iap_package_timelimit_next_end_time).From(60), ZQD_FIELD(package_popup_list).From(63),
                    ZQD_FIELD(point_charge_config_list).From(65), ZQD_FIELD(check_update_get_timeout_minutes).From(66),
                    ZQD_FIELD(zuriredir_dungeon_config).Nullable().From(76),
                    ZQD_FIELD(equip_change_skill_standby_list).From(76), ZQD_FIELD(itemshop_main_data_list).From(81),
                    ZQD_FIELD(battle_event_common_list).From(83), ZQD_FIELD(arenalab_open_time).Nullable().From(84),
                    ZQD_FIELD(check_update_data_flag3).From(85), ZQD_FIELD(raid_crack_boss_next_begin_time).From(93),
                    ZQD_FIELD(addiction_protect_update_data).From(96), ZQD_FIELD(uevent_name_list).From(96));
ZQD_DESCRIBE_PACKET(G2C_PreDownloadWebNotify, Packet, PID_G2C::PreDownloadWebNotify, ZQD_FIELD(base_url),
                    ZQD_FIELD(url_list));
ZQD_DESCRIBE_PACKET(G2C_TBLDataUpdateNotify, Packet, PID_G2C::TBLDataUpdateNotify, ZQD_FIELD(total_count),
                    ZQD_FIELD(is_endoflist), ZQD_FIELD(tbl_data));
ZQD_DESCRIBE_PACKET(C2G_ForcedDialogueCompleteStep, Packet, PID_C2G::ForcedDialogueCompleteStep,
                    ZQD_FIELD(dialogue_type), ZQD_FIELD(complete_step));
ZQD_DESCRIBE_PACKET(G2C_ForcedDialogueCompleteStepAck, Packet, PID_G2C::ForcedDialogueCompleteStepAck,
                    ZQD_FIELD(dialogue_type), ZQD_FIELD(complete_step), ZQD_FIELD(reward_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_UpdateClientDialogue, Packet, PID_C2G::UpdateClientDialogue, ZQD_FIELD(client_dialogues),
                    ZQD_FIELD(client_dialogue_flags_v2).From(68));
ZQD_DESCRIBE_PACKET(C2G_AddictionProtectNextAlarm, Packet, PID_C2G::AddictionProtectNextAlarm, ZQD_FIELD(last_idx));
ZQD_DESCRIBE_PACKET(G2C_AddictionProtectNextAlarmAck, Packet, PID_G2C::AddictionProtectNextAlarmAck,
                    ZQD_FIELD(is_reset), ZQD_FIELD(alarm_data).Nullable());
// The code a player types in is marked Secret, like the platform keys and the push token.
ZQD_DESCRIBE_PACKET(C2G_CouponInput, Packet, PID_C2G::CouponInput, ZQD_FIELD(coupon_code).Secret());
ZQD_DESCRIBE_PACKET(G2C_CouponInputAck, Packet, PID_G2C::CouponInputAck, ZQD_FIELD(result));
ZQD_DESCRIBE_PACKET(C2G_CustomerServiceConfigGet, Packet, PID_C2G::CustomerServiceConfigGet, ZQD_FIELD(need_force));
ZQD_DESCRIBE_PACKET(G2C_CustomerServiceConfigGetAck, Packet, PID_G2C::CustomerServiceConfigGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(cs_config).Nullable());
ZQD_DESCRIBE_PACKET(C2G_CustomerSupport, Packet, PID_C2G::CustomerSupport, ZQD_FIELD(content), ZQD_FIELD(email),
                    ZQD_FIELD(category_idn).From(68));
// Both fields are marked From(68), the same number as category_idn in the request, so the three
// belong together when one of the marks changes.
ZQD_DESCRIBE_PACKET(G2C_CustomerSupportAck, Packet, PID_G2C::CustomerSupportAck, ZQD_FIELD(error_code).From(68),
                    ZQD_FIELD(submit_time).From(68));
// event_token has From(96) but sits between fields without a From mark, so a marked field need not
// be at the end of its list.
ZQD_DESCRIBE_PACKET(G2C_AdjustTrackNotify, Packet, PID_G2C::AdjustTrackNotify, ZQD_FIELD(track_type),
                    ZQD_FIELD(event_token).From(96), ZQD_FIELD(payment_data).Nullable(),
                    ZQD_FIELD(callback_param_list));
ZQD_DESCRIBE_PACKET(G2C_AppRateUSNotify, Packet, PID_G2C::AppRateUSNotify, ZQD_FIELD(title), ZQD_FIELD(message),
                    ZQD_FIELD(yes), ZQD_FIELD(later), ZQD_FIELD(no), ZQD_FIELD(url_or_id));
ZQD_DESCRIBE_PACKET(C2G_AppRateUSNotifyAck, Packet, PID_C2G::AppRateUSNotifyAck, ZQD_FIELD(result));
ZQD_DESCRIBE_PACKET(G2C_GameCenterAchievementNotify, Packet, PID_G2C::GameCenterAchievementNotify,
                    ZQD_FIELD(achievement_id), ZQD_FIELD(progress));
ZQD_DESCRIBE_PACKET(G2C_GoogleAchievementNotify, Packet, PID_G2C::GoogleAchievementNotify, ZQD_FIELD(action_type),
                    ZQD_FIELD(achievement_id), ZQD_FIELD(num_steps));
ZQD_DESCRIBE_PACKET(G2C_GoogleLeaderBoardNotify, Packet, PID_G2C::GoogleLeaderBoardNotify, ZQD_FIELD(leaderboard_id),
                    ZQD_FIELD(score));
ZQD_DESCRIBE_PACKET(C2G_LinkURLCallback, Packet, PID_C2G::LinkURLCallback, ZQD_FIELD(url_type));
ZQD_DESCRIBE_PACKET(G2C_MetapsTrackingNotify, Packet, PID_G2C::MetapsTrackingNotify, ZQD_FIELD(track_type),
                    ZQD_FIELD(category), ZQD_FIELD(name), ZQD_FIELD(value));
ZQD_DESCRIBE_PACKET(G2C_MobitrackTrackNotify, Packet, PID_G2C::MobitrackTrackNotify, ZQD_FIELD(track_type),
                    ZQD_FIELD(event_name), ZQD_FIELD(event_value), ZQD_FIELD(value_list));
ZQD_DESCRIBE_PACKET(C2G_NaverCafeSDKCallback, Packet, PID_C2G::NaverCafeSDKCallback, ZQD_FIELD(callback_type),
                    ZQD_FIELD(int_value), ZQD_FIELD(str_value));
// payment_data may be empty here, as in G2C_AdjustTrackNotify, so a receiver must test the pointer
// before reading a price.
ZQD_DESCRIBE_PACKET(G2C_PartytrackTrackingNotify, Packet, PID_G2C::PartytrackTrackingNotify, ZQD_FIELD(track_type),
                    ZQD_FIELD(event_id), ZQD_FIELD(payment_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_PlatformAchievementCheckList, Packet, PID_C2G::PlatformAchievementCheckList,
                    ZQD_FIELD(check_achievement_list));
ZQD_DESCRIBE_PACKET(C2G_SystemDebug, Packet, PID_C2G::SystemDebug, ZQD_FIELD(debug_idn));

}  // namespace zqd
