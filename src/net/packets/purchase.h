#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/common_enums.h"
#include "net/packets/event_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/reward.h"

// Packets and records for the gem store, purchases, packages and rewarded advertisements.
namespace zqd {

// --- Store and package records ---

struct CS_IAPData : VRL::Record {
    ZQD_RECORD;
    std::string product_id;
    float cash_price = 0;
    int32_t package_idn = 0;
};

struct CS_GemStoreIAPData : CS_IAPData {
    ZQD_RECORD;
    int32_t gem_count = 0;
    std::string icon_id;
    SharedList<Shared<CS_RewardData>> bonus_reward_list;
    uint8_t order_num = 0;
};

struct CS_GemStoreAdData : VRL::Record {
    ZQD_RECORD;
    int32_t ad_idn = 0;
    std::string icon_id;
    uint8_t order_num = 0;
};

struct CS_GemStoreFriends : VRL::Record {
    ZQD_RECORD;
    int64_t friend_idn = 0;
    int32_t friend_face_card_idn = 0;
    std::string friend_name;
    std::string friend_nick_name;
};

struct CS_UEventData_GemStore : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    Shared<CS_UEventTimeData> time_data;  // nullable
    List<Shared<CS_UEventObject_GemStore>> object_list;
};

struct CS_UEventObject_GemStore : VRL::Record {
    ZQD_RECORD;
    int32_t idx = 0;
    eUEventObjectKindType kind_type{};
    int32_t kind_value = 0;
    List<Shared<CS_UEventObject_GemStoreReward>> reward_data_list;
};

struct CS_UEventObject_GemStoreReward : CS_RewardData {
    ZQD_RECORD;
    std::string icon_id;
};

struct P_InAppPurchaseData : VRL::Record {
    ZQD_RECORD;
    std::string product_id;
    std::string transaction_id;
    std::string payload;
    std::string token;
    std::string receipt;
    std::string signature;
    std::string localize_price;
};

struct P_InAppPurchaseFailData : P_InAppPurchaseData {
    ZQD_RECORD;
    eInAppPurchaseResult fail_code{};
    std::string fail_message;
};

struct CS_IAPPackagePageInfoData : VRL::Record {
    ZQD_RECORD;
    int32_t package_idn = 0;
    std::string product_id;
    uint8_t order = 0;
    bool is_purchase_enable = false;
    bool is_already_purchased = false;
    std::string purchase_disable_reason;
    float cash_price = 0;
    std::string banner_url_1;
    std::string banner_url_2;
    std::string package_purchase_state;
    DateTime end_time;
    eIAPPackageFlag package_flags{};
    std::string sub_description;
    std::string reward_title;
    SharedList<Shared<CS_IAPPackagePageRewardData>> reward_list;
    SharedList<Shared<CS_RewardData>> purchased_bonus_reward_list;

    bool HasFlag(eIAPPackageFlag flag) const { return HasAnyFlag(package_flags, flag); }
};

struct CS_IAPPackagePageRewardData : CS_RewardData {
    ZQD_RECORD;
    Shared<CS_IAPPackagePageRewardSendData> send_data;  // nullable
};

struct CS_IAPPackagePageRewardSendData : VRL::Record {
    ZQD_RECORD;
    ePackageRewardSendCondition send_condition{};
    int32_t value = 0;
};

struct CS_IAPPackageInfoData : VRL::Record {
    ZQD_RECORD;
    int32_t package_idn = 0;
    std::string product_id;
    std::string description;
    std::string caution;
    std::string subscription;
    bool is_purchase_enable = false;
    std::string is_purchase_disable_reason;
    bool is_already_purchased = false;
    std::string bg_url;
    std::string model_url;
    bool reward_auto_send = false;
    SharedList<Shared<CS_IAPPackageRewardInfoData>> reward_list;
};

struct CS_IAPPackageRewardInfoData : VRL::Record {
    ZQD_RECORD;
    int32_t reward_idx = 0;
    std::string reward_name;
    std::string reward_text;
    bool is_take_enable = false;
    bool is_alreayd_taked = false;
    SharedList<Shared<CS_RewardData>> reward_list;
};

struct CS_IAPPackageNameData : VRL::Record {
    ZQD_RECORD;
    int32_t package_idn = 0;
    std::string package_name;
    std::string icon_id;
    bool is_purchase_enable = false;
};

struct CS_IAPPackagePopupData : VRL::Record {
    ZQD_RECORD;
    int32_t package_idn = 0;
    List<Shared<CS_IAPPackagePopupConditionData>> condition_list;
    SharedList<Shared<CS_IAPPackagePopupConditionData>> seconds_condition_list;

    bool IsExistCondition(eIAPPackagePopupCondition check_condition) const;
};

struct CS_IAPPackagePopupConditionData : VRL::Record {
    ZQD_RECORD;
    eIAPPackagePopupCondition condition{};
    int32_t value = 0;
    int32_t value2 = 0;
    std::string str_value;
};

struct CS_IAPPackagePopupSaveData : VRL::Record {
    ZQD_RECORD;
    int32_t package_idn = 0;
    int32_t popup_count = 0;
    DateTime last_popup_time;
};

// --- Rewarded-ad records ---

struct CS_AdRewardConfigData : VRL::Record {
    ZQD_RECORD;
    int32_t ad_idn = 0;
    eAdRewardConfigFlags flags{};
    List<eAdType> ad_types;
    SharedList<Shared<CS_AdRewardConditionData>> condition_list;
    SharedList<Shared<CS_AdRewardRewardData>> reward_list;

    bool HasFlag(eAdRewardConfigFlags flag) const { return HasAnyFlag(flags, flag); }
    Shared<CS_AdRewardConditionData> GetCondition(eAdRewardConditionType condition) const;
    // The reward of the coming view. Resets the view count in `user_data` when a daily count's day has turned.
    Shared<CS_AdRewardRewardData> GetCurrReward(const Shared<CS_AdRewardUserData>& user_data, DateTime curr_time) const;
};

struct CS_AdRewardConditionData : VRL::Record {
    ZQD_RECORD;
    eAdRewardConditionType condtion_type{};
    int32_t value = 0;
};

struct CS_AdRewardRewardData : CS_RewardData {
    ZQD_RECORD;
    bool send_post = false;
    SharedList<uint8_t> view_count_min_max;
};

struct CS_AdRewardUserData : VRL::Record {
    ZQD_RECORD;
    int32_t ad_idn = 0;
    eAdType ad_type{};
    int32_t view_count = 0;
    DateTime last_view_time;
};

struct CS_AdRewardPreloadData : VRL::Record {
    ZQD_RECORD;
    eAdType ad_type{};
    std::string ad_unit_id;
    std::string ad_unit_test_id;
};

struct CS_AdRewardActionData : VRL::Record {
    ZQD_RECORD;
    eAdRewardActionType action_type{};
    int32_t value = 0;
    Shared<CS_AdRewardSupporterData> supporter_data;  // nullable
};

struct CS_AdRewardSupporterData : VRL::Record {
    ZQD_RECORD;
    eSUPPORTER_TYPE supporter_type{};
    int64_t supporter_idx = 0;
    int32_t update_decrease_minutes_supported_time = 0;
};

// --- Other records ---

struct CS_WebViewData : VRL::Record {
    ZQD_RECORD;
    uint8_t order = 0;
    std::string url;
    bool show_login = false;
    SharedList<Shared<CS_WebViewConditionData>> condition_list;
    bool is_purchase_view = false;
};

struct CS_WebViewConditionData : VRL::Record {
    ZQD_RECORD;
    eWebViewCondition condition{};
    std::string condition_value;
};

// --- Gem store and purchases ---

struct C2G_GemStoreFriendGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GemStoreFriendGetAck : VRL::Packet {
    ZQD_RECORD;
    bool maintenance = false;
    std::string maintenance_text;
    SharedList<Shared<CS_GemStoreFriends>> friend_list;
};

struct C2G_GemStoreGet : VRL::Packet {
    ZQD_RECORD;
    bool need_force = false;
};

struct G2C_GemStoreGetAck : VRL::Packet {
    ZQD_RECORD;
    eGemStoreFlag gemstore_flags{};
    std::string currency;
    SharedList<Shared<CS_GemStoreIAPData>> product_list;
    bool use_new_storeitem = false;
    SharedList<Shared<CS_GemStoreAdData>> ad_product_list;
    SharedList<Shared<CS_UEventData_GemStore>> event_data_list;
    SharedList<Shared<CS_UEventObjectPlayerData>> update_uevent_player_object_list;
};

struct C2G_InAppPurchase : VRL::Packet {
    ZQD_RECORD;
    bool is_restore = false;
    List<Shared<P_InAppPurchaseData>> purchase_data_list;
};

struct G2C_InAppPurchaseAck : VRL::Packet {
    ZQD_RECORD;
    eInAppPurchaseResult result{};
    std::string disabled_message;
    bool is_restore = false;
    int32_t added_gem = 0;
    int32_t update_gem = 0;
    bool is_new_post = false;
    SharedList<Shared<P_InAppPurchaseData>> consume_list;
    SharedList<Shared<P_InAppPurchaseFailData>> fail_consume_list;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_WebViewData>> webview_data_list;
    SharedList<Shared<CS_IAPPackageInfoData>> package_info_list;
    SharedList<Shared<CS_UEventObjectPlayerData>> update_uevent_player_object_list;
};

// --- Packages ---

struct C2G_InAppPackagePageInfoListGet : VRL::Packet {
    ZQD_RECORD;
    bool forced = false;
};

struct G2C_InAppPackagePageInfoListGetAck : VRL::Packet {
    ZQD_RECORD;
    eIAPPackagePageFlag package_flag{};
    std::string currency;
    SharedList<Shared<CS_IAPPackagePageInfoData>> package_page_info_data_list;
};

struct C2G_InAppPackagePageInfoRelayDataGet : VRL::Packet {
    ZQD_RECORD;
    int32_t package_idn = 0;
};

struct G2C_InAppPackagePageInfoRelayDataGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t purchased_package_idn = 0;
    Shared<CS_IAPPackagePageInfoData> purchased_package;  // nullable
    SharedList<Shared<CS_IAPPackagePageInfoData>> package_page_info_data_list;
    SharedList<Shared<CS_IAPPackageNameData>> package_name_list;
};

struct C2G_PackageInfoGet : VRL::Packet {
    ZQD_RECORD;
    int32_t package_idn = 0;
};

struct G2C_PackageInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_IAPPackageInfoData> package_info;  // nullable
};

struct C2G_PackagePurchaseCheck : VRL::Packet {
    ZQD_RECORD;
    int32_t package_idn = 0;
};

struct G2C_PackagePurchaseCheckAck : VRL::Packet {
    ZQD_RECORD;
    eInAppPurchaseResult result{};
    std::string message;
    std::string product_id;
};

struct C2G_PackageRewardTake : VRL::Packet {
    ZQD_RECORD;
    int32_t package_idn = 0;
    int32_t reward_idx = 0;
};

struct G2C_PackageRewardTakeAck : VRL::Packet {
    ZQD_RECORD;
    eInAppPurchaseResult result{};
    int32_t package_idn = 0;
    int32_t reward_idx = 0;
};

// Has no reply.
struct C2G_UpdatePackagePopupData : VRL::Packet {
    ZQD_RECORD;
    int32_t package_idn = 0;
    int32_t update_count = 0;
};

// --- Rewarded advertisements ---

struct C2G_AdRewardExecute : VRL::Packet {
    ZQD_RECORD;
    int32_t ad_idn = 0;
    eAdType ad_type{};
    int64_t ad_key = 0;
    std::string ad_unit_id;
    std::string reward_type;
    int32_t reward_amount = 0;
    std::optional<std::string> value;
};

struct G2C_AdRewardExecuteAck : VRL::Packet {
    ZQD_RECORD;
    eAdRewardResult result{};
    bool has_new_post = false;
    Shared<CS_AdRewardUserData> update_user_data;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_AdRewardActionData>> action_list;
};

struct C2G_AdRewardPrepare : VRL::Packet {
    ZQD_RECORD;
    int32_t ad_idn = 0;
    eAdType ad_type{};
    int64_t ad_key = 0;
};

struct G2C_AdRewardPrepareAck : VRL::Packet {
    ZQD_RECORD;
    int32_t ad_idn = 0;
    eAdType ad_type{};
    eAdRewardResult result{};
    std::string ad_unit_id;
};

}  // namespace zqd
