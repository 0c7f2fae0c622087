/*
 * Defines plain data carriers: packets that travel in the direction their prefix gives, and
 * records that packets hold through Shared or lists. Numbers start at zero, flags at false and
 * enums at their zero value, so a sender has to set whatever should differ. Some records, such as
 * CS_AddictionStepData, are named inside Shared before they are defined, which relies on an
 * earlier declaration. Field changes must be matched in the descriptions in account.cpp. The two
 * types with written-out methods are CS_GameBuffData and CS_AddictionUpdateData.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/account_enums.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/config_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"

// Packets and records for account services: settings, time, the update check, support and tracking.
namespace zqd {

// Travels as alarm_data in G2C_AddictionProtectNextAlarmAck, where it may be null.
struct CS_AddictionAlarmData : VRL::Record {
    ZQD_RECORD;
    int32_t idx = 0;
    // Eight bits wide, so 255 is the largest value it can hold; the other second counts in this
    // record have 32 bits.
    uint8_t keep_second = 0;
    uint8_t step = 0;
    int32_t alarm_second = 0;
    std::string alaram_text;
    int32_t repeat_second = 0;
    int32_t repeat_count = 0;
};

struct _P_AdjustPaymentData : VRL::Record {
    ZQD_RECORD;
    double price = 0;
    std::string currency;
};

struct _P_AdjustParamData : VRL::Record {
    ZQD_RECORD;
    std::string key;
    std::string value;
};

// An entry has its own update_type beside the buff's kind and value, so one game_buff_list can mix
// additions, changes and removals.
struct CS_GameBuffData : VRL::Record {
    ZQD_RECORD;
    eGameBuffUpdateType update_type{};
    eGameBuffFromType from_type{};
    eGameBuffType buff_type{};
    float buff_value = 0;
    DateTime end_time;

    Shared<CS_GameBuffData> Copy() const;
};

struct _P_CheckUpdateData_ArenaLabOpenTime : VRL::Record {
    ZQD_RECORD;
    DateTime next_open_time;
};

// A snapshot of play time plus the steps that apply to it. online_second is true as of
// last_update_time, and the const methods extend it to the moment they are given.
struct CS_AddictionUpdateData : VRL::Record {
    ZQD_RECORD;
    int32_t online_second = 0;
    int32_t offline_second = 0;
    // Must move together with online_second. If online_second were raised from 100 to 160 and this
    // stayed put, GetOnlineTimeSecond would count those 60 seconds twice.
    DateTime last_update_time;
    // Entries may be in any order but must not be null, because GetCurrStep dereferences them
    // without a test.
    SharedList<Shared<CS_AddictionStepData>> update_step_config_list;

    void Clear();
    int32_t GetOnlineTimeSecond(DateTime curr_time) const;
    // The step that began last, whatever the order of the list.
    Shared<CS_AddictionStepData> GetCurrStep(DateTime curr_time) const;
};

struct CS_AddictionStepData : VRL::Record {
    ZQD_RECORD;
    // Not read when GetCurrStep chooses; the choice rests on begin_online_second alone, so the
    // step numbers need not follow the thresholds.
    uint8_t step = 0;
    // Threshold in seconds of online time, inclusive. A step has no end of its own: it lasts until
    // one with a higher threshold is reached.
    int32_t begin_online_second = 0;
    float decrement_rate = 0;
    int32_t reset_second = 0;
    std::string state_text;
    std::string description;
};

struct CS_CustomerServiceConfig : VRL::Record {
    ZQD_RECORD;
    int32_t min_length = 0;
    int32_t max_length = 0;
    uint8_t max_saved = 0;
    int32_t send_timeout = 0;
    SharedList<Shared<CS_CustomerServiceCategoryData>> category_list;
    std::string webapi_public_key;
    std::string webapi_sendcs_url;
};

struct CS_CustomerServiceCategoryData : VRL::Record {
    ZQD_RECORD;
    // Has the same eight-bit width as category_idn in C2G_CustomerSupport; widen both or neither.
    uint8_t idn = 0;
    std::string category_name;
    std::string category_key;
};

struct P_MobitrackEventValueData : VRL::Record {
    ZQD_RECORD;
    std::string value_name;
    std::string value;
};

struct _P_NicknameSuccessData : VRL::Record {
    ZQD_RECORD;
    std::string apply_nickname;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct PartyTrackPaymentData : VRL::Record {
    ZQD_RECORD;
    std::string item_name;
    int32_t item_num = 0;
    std::string item_currency;
    // A float keeps about seven significant digits, so 1234567.89 is stored as 1234567.875.
    // _P_AdjustPaymentData holds its price as a double.
    float item_price = 0;
};

// The middle level of the pre-download tree: a notice has one base_url and several of these, and
// each holds lists of names grouped by location. Two web types with three locations of four names
// each make 24 names under one base_url.
struct CS_PreDownloadWebURL : VRL::Record {
    ZQD_RECORD;
    ePreDownloadWebType web_type{};
    List<Shared<CS_PreDownloadURLList>> url_list;
};

struct CS_PreDownloadURLList : VRL::Record {
    ZQD_RECORD;
    std::string location;
    List<std::string> name_list;
};

struct CS_TBLClientData : VRL::Record {
    ZQD_RECORD;
    bool is_eof = false;
    std::string tbl_id;
    std::string tbl_base64;
};

// --- Agreement, sign-in platforms, nickname and settings ---

// Has no reply.
struct C2G_AccountAgree : VRL::Packet {
    ZQD_RECORD;
};

struct C2G_AccountPlatformConnect : VRL::Packet {
    ZQD_RECORD;
    LoginPlatform login_platform{};
    std::string platform_id;
    std::string platform_key;
    std::string platform_name;
};

struct G2C_AccountPlatformConnectAck : VRL::Packet {
    ZQD_RECORD;
    // Zero is Success in this enum, so a default-built reply reads as a success until the result
    // is set.
    eAccountPlatformConnectResult result{};
    std::string error_message;
    LoginPlatform login_platform{};
    Shared<CS_LoginPlatformConnectedData> connected_data;  // nullable
};

struct C2G_AccountPlatformMigration : VRL::Packet {
    ZQD_RECORD;
    LoginPlatform login_platform{};
    std::string platform_id;
    std::string platform_key;
    std::string platform_name;
};

// Unlike the connect reply, this one returns the platform id and key and has no error text, so a
// failure is told by result alone.
struct G2C_AccountPlatformMigrationAck : VRL::Packet {
    ZQD_RECORD;
    eAccountPlatformMigrationResult result{};
    LoginPlatform login_platform{};
    std::string platform_id;
    std::string platform_key;
};

// Has no reply.
struct C2G_GameSetting : VRL::Packet {
    ZQD_RECORD;
    bool enable_push_option = false;
    bool enable_profile_picture = false;
    std::string selected_localize;
};

struct C2G_KeyCardChange : VRL::Packet {
    ZQD_RECORD;
    int32_t key_card_idn = 0;
};

// Names the card in its own field, so a receiver can apply the reply without keeping the request.
struct G2C_KeyCardChangeAck : VRL::Packet {
    ZQD_RECORD;
    int32_t changed_key_card_idn = 0;
};

struct C2G_NicknameCreate : VRL::Packet {
    ZQD_RECORD;
    std::string user_nickname;
    // Starts as None, which is distinct from Create, so an unset type can be told apart from a
    // first nickname.
    eNICKNAME_CREATE_TYPE create_type{};
    int32_t selected_gameitem_idn = 0;
};

struct G2C_NicknameCreateAck : VRL::Packet {
    ZQD_RECORD;
    // Starts as false, so a default-built reply reads as a failure, the opposite of replies whose
    // result enum has Success at zero.
    bool is_success = false;
    std::string error_message;
    eNICKNAME_CREATE_TYPE create_type{};
    int32_t changed_count = 0;
    DateTime last_changed_time;
    Shared<_P_NicknameSuccessData> success_data;  // nullable
};

// Has no reply.
struct C2G_UpdatePushToken : VRL::Packet {
    ZQD_RECORD;
    std::string push_token;
};

// --- Connection upkeep and time ---

// Has no reply.
struct C2G_ApplicationPause : VRL::Packet {
    ZQD_RECORD;
    bool is_paused = false;
};

// Has no reply.
struct C2G_SetPingCheckEnable : VRL::Packet {
    ZQD_RECORD;
    bool check_enabled = false;
    float disable_timeout = 0;
};

// Has no fields; the reply supplies both the server's time and the interval.
struct C2G_TimeSync : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_TimeSyncAck : VRL::Packet {
    ZQD_RECORD;
    int32_t interval = 0;
    DateTime server_time;
};

// --- Update check and pushed data ---

struct C2G_CheckUpdateData : VRL::Packet {
    ZQD_RECORD;
    int64_t notice_alert_last_idx = 0;
    // A set of bits, so one request can ask for several things at once.
    eCheckUpdateRequestFlag request_flag{};
};

// Gathers the results of one update check. The nullable members must be tested before use, and the
// three flag words are read separately, as they have different enums.
struct G2C_CheckUpdateDataAck : VRL::Packet {
    ZQD_RECORD;
    DateTime server_time;
    SharedList<Shared<CS_NoticeAlertData>> notice_alert_list;
    Shared<CS_WorldDungeonConfig> world_dungeon_config;  // nullable
    SharedList<Shared<CS_WebViewData>> webview_data_list;
    SharedList<Shared<CS_IAPPackageNameData>> package_name_list;
    uint8_t webview_max_show_onlogin = 0;
    SharedList<Shared<CS_GameBuffData>> game_buff_list;
    int64_t checked_guild_idx = 0;
    // The same bit has another meaning in each of the three words. Bit 16 is CouponEnabled here,
    // MissionMonthlyDisable in check_update_data_flag2 and NeedUpdateCardExtractionInfo in
    // check_update_data_flag3, so test a word against its own enum.
    eCheckUpdateDataFlag check_update_data_flag{};
    List<Shared<CS_PlayerRewardEventNameData>> player_event_name_list;
    eCheckUpdateDataFlag2 check_update_data_flag2{};
    DateTime iap_package_timelimit_next_end_time;
    SharedList<Shared<CS_IAPPackagePopupData>> package_popup_list;
    SharedList<Shared<CS_PointChargeConfig>> point_charge_config_list;
    uint8_t check_update_get_timeout_minutes = 0;
    Shared<CS_ZuriredirDungeonConfig> zuriredir_dungeon_config;  // nullable
    SharedList<Shared<CS_EquipChangeSkillStandByData>> equip_change_skill_standby_list;
    SharedList<Shared<CS_ItemShopMainData>> itemshop_main_data_list;
    SharedList<Shared<CS_BattleEventDescriptionContainer>> battle_event_common_list;
    Shared<_P_CheckUpdateData_ArenaLabOpenTime> arenalab_open_time;  // nullable
    eCheckUpdateDataFlag3 check_update_data_flag3{};
    DateTime raid_crack_boss_next_begin_time;
    // The online time inside ages from its last_update_time, so read it through
    // GetOnlineTimeSecond and not straight from online_second.
    Shared<CS_AddictionUpdateData> addiction_protect_update_data;
    SharedList<Shared<CS_PlayerUEventNameData>> uevent_name_list;
};

// Sent unasked.
struct G2C_PreDownloadWebNotify : VRL::Packet {
    ZQD_RECORD;
    std::string base_url;
    List<Shared<CS_PreDownloadWebURL>> url_list;
};

// Sent unasked.
struct G2C_TBLDataUpdateNotify : VRL::Packet {
    ZQD_RECORD;
    // Eight bits, so a count above 255 does not fit.
    uint8_t total_count = 0;
    bool is_endoflist = false;
    // A packet holds a single record, so a longer set takes several notices. The record's is_eof
    // and the packet's is_endoflist are separate marks and must not be swapped.
    Shared<CS_TBLClientData> tbl_data;
};

// --- Tutorial steps and client dialogues ---

struct C2G_ForcedDialogueCompleteStep : VRL::Packet {
    ZQD_RECORD;
    eFORCED_DIALOGUE_TYPE dialogue_type{};
    int32_t complete_step = 0;
};

// Repeats the request's dialogue_type and complete_step, so the client can tell which step a reply
// answers, even when reward_data is null.
struct G2C_ForcedDialogueCompleteStepAck : VRL::Packet {
    ZQD_RECORD;
    eFORCED_DIALOGUE_TYPE dialogue_type{};
    int32_t complete_step = 0;
    Shared<CS_RewardApplyData> reward_data;  // nullable
};

// Has no reply.
struct C2G_UpdateClientDialogue : VRL::Packet {
    ZQD_RECORD;
    eClientDialogueType client_dialogues{};
    eClientDialogueFlagV2 client_dialogue_flags_v2{};
};

// --- Customer support, coupons and play-time protection ---

struct C2G_AddictionProtectNextAlarm : VRL::Packet {
    ZQD_RECORD;
    int32_t last_idx = 0;
};

struct G2C_AddictionProtectNextAlarmAck : VRL::Packet {
    ZQD_RECORD;
    // Held apart from alarm_data, so a reader should test the pointer itself and not infer it from
    // this flag.
    bool is_reset = false;
    Shared<CS_AddictionAlarmData> alarm_data;  // nullable
};

struct C2G_CouponInput : VRL::Packet {
    ZQD_RECORD;
    std::string coupon_code;
};

struct G2C_CouponInputAck : VRL::Packet {
    ZQD_RECORD;
    // Zero is Success, so a sender that refuses a coupon has to set this explicitly.
    eCouponResult result{};
};

struct C2G_CustomerServiceConfigGet : VRL::Packet {
    ZQD_RECORD;
    bool need_force = false;
};

struct G2C_CustomerServiceConfigGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    Shared<CS_CustomerServiceConfig> cs_config;  // nullable
};

struct C2G_CustomerSupport : VRL::Packet {
    ZQD_RECORD;
    std::string content;
    std::string email;
    uint8_t category_idn = 0;
};

struct G2C_CustomerSupportAck : VRL::Packet {
    ZQD_RECORD;
    // A plain number, unlike the coupon reply, which has an enum; it starts at 0.
    int32_t error_code = 0;
    DateTime submit_time;
};

// --- Platform services and tracking ---

// Sent unasked.
struct G2C_AdjustTrackNotify : VRL::Packet {
    ZQD_RECORD;
    eAdjustTrackType track_type{};
    std::string event_token;
    Shared<_P_AdjustPaymentData> payment_data;  // nullable
    SharedList<Shared<_P_AdjustParamData>> callback_param_list;
};

// Sent unasked.
struct G2C_AppRateUSNotify : VRL::Packet {
    ZQD_RECORD;
    std::string title;
    std::string message;
    std::string yes;
    std::string later;
    std::string no;
    std::string url_or_id;
};

struct C2G_AppRateUSNotifyAck : VRL::Packet {
    ZQD_RECORD;
    // The zero value is Rated, so an answer of Remind or Declined must be set explicitly.
    eAppRateUsResult result{};
};

// Sent unasked.
struct G2C_GameCenterAchievementNotify : VRL::Packet {
    ZQD_RECORD;
    std::string achievement_id;
    float progress = 0;
};

// Sent unasked.
struct G2C_GoogleAchievementNotify : VRL::Packet {
    ZQD_RECORD;
    eGoogleAchievementType action_type{};
    std::string achievement_id;
    int32_t num_steps = 0;
};

// Sent unasked.
struct G2C_GoogleLeaderBoardNotify : VRL::Packet {
    ZQD_RECORD;
    std::string leaderboard_id;
    // 64 bits wide, so a score above 2147483647 still fits, which it would not in the int32_t used
    // for num_steps.
    int64_t score = 0;
};

// Has no reply.
struct C2G_LinkURLCallback : VRL::Packet {
    ZQD_RECORD;
    eLinkURLType url_type{};
};

// Sent unasked.
struct G2C_MetapsTrackingNotify : VRL::Packet {
    ZQD_RECORD;
    eMetapsTrackType track_type{};
    std::string category;
    std::string name;
    float value = 0;
};

// Sent unasked.
struct G2C_MobitrackTrackNotify : VRL::Packet {
    ZQD_RECORD;
    eMobitrackTrackType track_type{};
    std::string event_name;
    std::string event_value;
    SharedList<Shared<P_MobitrackEventValueData>> value_list;
};

// Has no reply.
struct C2G_NaverCafeSDKCallback : VRL::Packet {
    ZQD_RECORD;
    eNaverCafeCallbackType callback_type{};
    int32_t int_value = 0;
    std::string str_value;
};

// Sent unasked.
struct G2C_PartytrackTrackingNotify : VRL::Packet {
    ZQD_RECORD;
    ePartytrackTrackType track_type{};
    int32_t event_id = 0;
    // Track type and payment are separate fields, so a Payment type does not by itself prove that
    // this is set.
    Shared<PartyTrackPaymentData> payment_data;  // nullable
};

// Has no reply.
struct C2G_PlatformAchievementCheckList : VRL::Packet {
    ZQD_RECORD;
    // Holds the ids as strings, the same type as achievement_id in the two achievement notices.
    SharedList<std::string> check_achievement_list;
};

// --- Debug ---

// Has no reply.
struct C2G_SystemDebug : VRL::Packet {
    ZQD_RECORD;
    int32_t debug_idn = 0;
};

}  // namespace zqd
