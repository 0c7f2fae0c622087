#include "net/packets/purchase.h"

#include "net/codec/describe.h"
#include "net/packets/event.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"
#include "net/packets/time_window.h"

namespace zqd {

bool CS_IAPPackagePopupData::IsExistCondition(eIAPPackagePopupCondition check_condition) const {
    const auto matches = [&](const CS_IAPPackagePopupConditionData& entry) {
        return entry.condition == check_condition;
    };
    return AnyWhere(condition_list, matches) || AnyWhere(seconds_condition_list, matches);
}

Shared<CS_AdRewardConditionData> CS_AdRewardConfigData::GetCondition(eAdRewardConditionType condition) const {
    return FirstWith(condition_list, &CS_AdRewardConditionData::condtion_type, condition);
}

Shared<CS_AdRewardRewardData> CS_AdRewardConfigData::GetCurrReward(const Shared<CS_AdRewardUserData>& user_data,
                                                                   DateTime curr_time) const {
    if (!reward_list) return nullptr;
    if (user_data && GetCondition(eAdRewardConditionType::DailyCount) &&
        IsLaterDay(curr_time, user_data->last_view_time)) {
        user_data->view_count = 0;
    }
    const int64_t view = user_data ? int64_t{user_data->view_count} + 1 : 1;

    Shared<CS_AdRewardRewardData> highest;
    for (const auto& reward : *reward_list) {
        if (!reward->view_count_min_max) return reward;
        const List<uint8_t>& range = *reward->view_count_min_max;
        if (range.Count() < 2) continue;
        if (range[0] <= view && view <= range[1]) return reward;
        if (!highest || range[1] > (*highest->view_count_min_max)[1]) highest = reward;
    }
    return highest;
}

ZQD_DESCRIBE_RECORD(CS_IAPData, Record, ZQD_FIELD(product_id), ZQD_FIELD(cash_price), ZQD_FIELD(package_idn).From(80));
ZQD_DESCRIBE_RECORD(CS_GemStoreIAPData, CS_IAPData, ZQD_FIELD(gem_count), ZQD_FIELD(icon_id),
                    ZQD_FIELD(bonus_reward_list), ZQD_FIELD(order_num).From(59));
ZQD_DESCRIBE_RECORD(CS_GemStoreAdData, Record, ZQD_FIELD(ad_idn), ZQD_FIELD(icon_id), ZQD_FIELD(order_num));
ZQD_DESCRIBE_RECORD(CS_GemStoreFriends, Record, ZQD_FIELD(friend_idn), ZQD_FIELD(friend_face_card_idn),
                    ZQD_FIELD(friend_name), ZQD_FIELD(friend_nick_name));
ZQD_DESCRIBE_RECORD(CS_UEventData_GemStore, Record, ZQD_FIELD(event_idn), ZQD_FIELD(time_data).Nullable(),
                    ZQD_FIELD(object_list));
ZQD_DESCRIBE_RECORD(CS_UEventObject_GemStore, Record, ZQD_FIELD(idx), ZQD_FIELD(kind_type), ZQD_FIELD(kind_value),
                    ZQD_FIELD(reward_data_list));
ZQD_DESCRIBE_RECORD(CS_UEventObject_GemStoreReward, CS_RewardData, ZQD_FIELD(icon_id));
ZQD_DESCRIBE_RECORD(P_InAppPurchaseData, Record, ZQD_FIELD(product_id), ZQD_FIELD(transaction_id), ZQD_FIELD(payload),
                    ZQD_FIELD(token).From(32).Secret(), ZQD_FIELD(receipt).From(32).Secret(),
                    ZQD_FIELD(signature).From(32).Secret(), ZQD_FIELD(localize_price).From(80));
ZQD_DESCRIBE_RECORD(P_InAppPurchaseFailData, P_InAppPurchaseData, ZQD_FIELD(fail_code), ZQD_FIELD(fail_message));
ZQD_DESCRIBE_RECORD(CS_IAPPackagePageInfoData, Record, ZQD_FIELD(package_idn), ZQD_FIELD(product_id).From(61),
                    ZQD_FIELD(order), ZQD_FIELD(is_purchase_enable), ZQD_FIELD(is_already_purchased),
                    ZQD_FIELD(purchase_disable_reason), ZQD_FIELD(cash_price), ZQD_FIELD(banner_url_1),
                    ZQD_FIELD(banner_url_2), ZQD_FIELD(package_purchase_state), ZQD_FIELD(end_time),
                    ZQD_FIELD(package_flags).From(60), ZQD_FIELD(sub_description).From(60),
                    ZQD_FIELD(reward_title).From(60), ZQD_FIELD(reward_list).From(60),
                    ZQD_FIELD(purchased_bonus_reward_list).From(68));
ZQD_DESCRIBE_RECORD(CS_IAPPackagePageRewardData, CS_RewardData, ZQD_FIELD(send_data).Nullable());
ZQD_DESCRIBE_RECORD(CS_IAPPackagePageRewardSendData, Record, ZQD_FIELD(send_condition), ZQD_FIELD(value));
ZQD_DESCRIBE_RECORD(CS_IAPPackageInfoData, Record, ZQD_FIELD(package_idn), ZQD_FIELD(product_id),
                    ZQD_FIELD(description), ZQD_FIELD(caution), ZQD_FIELD(subscription), ZQD_FIELD(is_purchase_enable),
                    ZQD_FIELD(is_purchase_disable_reason), ZQD_FIELD(is_already_purchased).From(29), ZQD_FIELD(bg_url),
                    ZQD_FIELD(model_url), ZQD_FIELD(reward_auto_send), ZQD_FIELD(reward_list));
ZQD_DESCRIBE_RECORD(CS_IAPPackageRewardInfoData, Record, ZQD_FIELD(reward_idx), ZQD_FIELD(reward_name),
                    ZQD_FIELD(reward_text), ZQD_FIELD(is_take_enable), ZQD_FIELD(is_alreayd_taked).From(29),
                    ZQD_FIELD(reward_list).From(50));
ZQD_DESCRIBE_RECORD(CS_IAPPackageNameData, Record, ZQD_FIELD(package_idn), ZQD_FIELD(package_name),
                    ZQD_FIELD(icon_id).From(45), ZQD_FIELD(is_purchase_enable).From(96));
ZQD_DESCRIBE_RECORD(CS_IAPPackagePopupData, Record, ZQD_FIELD(package_idn), ZQD_FIELD(condition_list),
                    ZQD_FIELD(seconds_condition_list));
ZQD_DESCRIBE_RECORD(CS_IAPPackagePopupConditionData, Record, ZQD_FIELD(condition), ZQD_FIELD(value), ZQD_FIELD(value2),
                    ZQD_FIELD(str_value));
ZQD_DESCRIBE_RECORD(CS_IAPPackagePopupSaveData, Record, ZQD_FIELD(package_idn), ZQD_FIELD(popup_count),
                    ZQD_FIELD(last_popup_time));
ZQD_DESCRIBE_RECORD(CS_AdRewardConfigData, Record, ZQD_FIELD(ad_idn), ZQD_FIELD(flags).From(63), ZQD_FIELD(ad_types),
                    ZQD_FIELD(condition_list), ZQD_FIELD(reward_list));
ZQD_DESCRIBE_RECORD(CS_AdRewardConditionData, Record, ZQD_FIELD(condtion_type), ZQD_FIELD(value));
ZQD_DESCRIBE_RECORD(CS_AdRewardRewardData, CS_RewardData, ZQD_FIELD(send_post), ZQD_FIELD(view_count_min_max));
ZQD_DESCRIBE_RECORD(CS_AdRewardUserData, Record, ZQD_FIELD(ad_idn), ZQD_FIELD(ad_type), ZQD_FIELD(view_count),
                    ZQD_FIELD(last_view_time));
ZQD_DESCRIBE_RECORD(CS_AdRewardPreloadData, Record, ZQD_FIELD(ad_type), ZQD_FIELD(ad_unit_id),
                    ZQD_FIELD(ad_unit_test_id));
ZQD_DESCRIBE_RECORD(CS_AdRewardActionData, Record, ZQD_FIELD(action_type), ZQD_FIELD(value),
                    ZQD_FIELD(supporter_data).Nullable().From(92));
ZQD_DESCRIBE_RECORD(CS_AdRewardSupporterData, Record, ZQD_FIELD(supporter_type), ZQD_FIELD(supporter_idx),
                    ZQD_FIELD(update_decrease_minutes_supported_time));
ZQD_DESCRIBE_RECORD(CS_WebViewData, Record, ZQD_FIELD(order), ZQD_FIELD(url), ZQD_FIELD(show_login),
                    ZQD_FIELD(condition_list), ZQD_FIELD(is_purchase_view).From(30));
ZQD_DESCRIBE_RECORD(CS_WebViewConditionData, Record, ZQD_FIELD(condition), ZQD_FIELD(condition_value));
ZQD_DESCRIBE_PACKET(C2G_GemStoreFriendGet, Packet, PID_C2G::GemStoreFriendGet);
ZQD_DESCRIBE_PACKET(G2C_GemStoreFriendGetAck, Packet, PID_G2C::GemStoreFriendGetAck, ZQD_FIELD(maintenance),
                    ZQD_FIELD(maintenance_text), ZQD_FIELD(friend_list));
ZQD_DESCRIBE_PACKET(C2G_GemStoreGet, Packet, PID_C2G::GemStoreGet, ZQD_FIELD(need_force));
ZQD_DESCRIBE_PACKET(G2C_GemStoreGetAck, Packet, PID_G2C::GemStoreGetAck, ZQD_FIELD(gemstore_flags).From(61),
                    ZQD_FIELD(currency), ZQD_FIELD(product_list), ZQD_FIELD(use_new_storeitem).From(55),
                    ZQD_FIELD(ad_product_list).From(59), ZQD_FIELD(event_data_list).From(80),
                    ZQD_FIELD(update_uevent_player_object_list).From(80));
ZQD_DESCRIBE_PACKET(C2G_InAppPurchase, Packet, PID_C2G::InAppPurchase, ZQD_FIELD(is_restore),
                    ZQD_FIELD(purchase_data_list));
ZQD_DESCRIBE_PACKET(G2C_InAppPurchaseAck, Packet, PID_G2C::InAppPurchaseAck, ZQD_FIELD(result),
                    ZQD_FIELD(disabled_message).From(56), ZQD_FIELD(is_restore), ZQD_FIELD(added_gem),
                    ZQD_FIELD(update_gem), ZQD_FIELD(is_new_post), ZQD_FIELD(consume_list),
                    ZQD_FIELD(fail_consume_list), ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable(),
                    ZQD_FIELD(webview_data_list), ZQD_FIELD(package_info_list),
                    ZQD_FIELD(update_uevent_player_object_list).From(80));
ZQD_DESCRIBE_PACKET(C2G_InAppPackagePageInfoListGet, Packet, PID_C2G::InAppPackagePageInfoListGet, ZQD_FIELD(forced));
ZQD_DESCRIBE_PACKET(G2C_InAppPackagePageInfoListGetAck, Packet, PID_G2C::InAppPackagePageInfoListGetAck,
                    ZQD_FIELD(package_flag).From(61), ZQD_FIELD(currency), ZQD_FIELD(package_page_info_data_list));
ZQD_DESCRIBE_PACKET(C2G_InAppPackagePageInfoRelayDataGet, Packet, PID_C2G::InAppPackagePageInfoRelayDataGet,
                    ZQD_FIELD(package_idn));
ZQD_DESCRIBE_PACKET(G2C_InAppPackagePageInfoRelayDataGetAck, Packet, PID_G2C::InAppPackagePageInfoRelayDataGetAck,
                    ZQD_FIELD(purchased_package_idn).From(79), ZQD_FIELD(purchased_package).Nullable().From(63),
                    ZQD_FIELD(package_page_info_data_list), ZQD_FIELD(package_name_list).From(96));
ZQD_DESCRIBE_PACKET(C2G_PackageInfoGet, Packet, PID_C2G::PackageInfoGet, ZQD_FIELD(package_idn));
ZQD_DESCRIBE_PACKET(G2C_PackageInfoGetAck, Packet, PID_G2C::PackageInfoGetAck, ZQD_FIELD(package_info).Nullable());
ZQD_DESCRIBE_PACKET(C2G_PackagePurchaseCheck, Packet, PID_C2G::PackagePurchaseCheck, ZQD_FIELD(package_idn));
ZQD_DESCRIBE_PACKET(G2C_PackagePurchaseCheckAck, Packet, PID_G2C::PackagePurchaseCheckAck, ZQD_FIELD(result),
                    ZQD_FIELD(message).From(29), ZQD_FIELD(product_id).From(41));
ZQD_DESCRIBE_PACKET(C2G_PackageRewardTake, Packet, PID_C2G::PackageRewardTake, ZQD_FIELD(package_idn),
                    ZQD_FIELD(reward_idx));
ZQD_DESCRIBE_PACKET(G2C_PackageRewardTakeAck, Packet, PID_G2C::PackageRewardTakeAck, ZQD_FIELD(result),
                    ZQD_FIELD(package_idn), ZQD_FIELD(reward_idx));
ZQD_DESCRIBE_PACKET(C2G_UpdatePackagePopupData, Packet, PID_C2G::UpdatePackagePopupData, ZQD_FIELD(package_idn),
                    ZQD_FIELD(update_count));
ZQD_DESCRIBE_PACKET(C2G_AdRewardExecute, Packet, PID_C2G::AdRewardExecute, ZQD_FIELD(ad_idn), ZQD_FIELD(ad_type),
                    ZQD_FIELD(ad_key), ZQD_FIELD(ad_unit_id), ZQD_FIELD(reward_type), ZQD_FIELD(reward_amount),
                    ZQD_FIELD(value).From(92));
ZQD_DESCRIBE_PACKET(G2C_AdRewardExecuteAck, Packet, PID_G2C::AdRewardExecuteAck, ZQD_FIELD(result),
                    ZQD_FIELD(has_new_post), ZQD_FIELD(update_user_data).Nullable().From(59),
                    ZQD_FIELD(real_reward_list).From(59), ZQD_FIELD(reward_apply_data).Nullable().From(59),
                    ZQD_FIELD(action_list).From(59));
ZQD_DESCRIBE_PACKET(C2G_AdRewardPrepare, Packet, PID_C2G::AdRewardPrepare, ZQD_FIELD(ad_idn), ZQD_FIELD(ad_type),
                    ZQD_FIELD(ad_key));
ZQD_DESCRIBE_PACKET(G2C_AdRewardPrepareAck, Packet, PID_G2C::AddRewardPrepareAck, ZQD_FIELD(ad_idn), ZQD_FIELD(ad_type),
                    ZQD_FIELD(result), ZQD_FIELD(ad_unit_id));

}  // namespace zqd
