// Shops, draws, purchases, packages and rewarded ads.

#include "client/reply_table.h"
#include "net/packets/currency.h"
#include "net/packets/purchase.h"
#include "net/packets/shop.h"
#include "player/player_ad_reward_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_mileage_data.h"
#include "player/player_notice_data.h"
#include "player/player_package_data.h"
#include "player/player_post_data.h"
#include "player/player_shop_data.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Written as a template because two different types carry the same mileage fields: the gacha block
// inside the shop-open answer and the gacha shop info answer itself. A third type fits if it has
// mileage_not_used, is_mileageshop_reset and mileage_shop_list.
template <class Offer>
void UpdateMileageShops(const Offer& offer) {
    // The packet's flag is negative and the setter's is positive, hence the negation. It is stored
    // for both values, so a later answer can switch the system on again.
    PlayerMileageData::Instance().SetUseMileageSystem(!offer.mileage_not_used);
    // With the system off, the reset flag and the shop list of the offer are not read, and the
    // stored mileage shops stay as they were.
    if (offer.mileage_not_used) return;
    PlayerMileageData::Instance().UpdateMiilagePointShopData(offer.is_mileageshop_reset, offer.mileage_shop_list);
}

// Shared by the plain purchase answer and the purchase block nested in a gacha answer. The result
// is passed along because SetSoldout is reached both for a sale and for a product that was already
// gone.
template <class Purchase>
void MarkBought(const Purchase& purchase) {
    PlayerShopData::Instance().SetSoldout(purchase.result, purchase.shop_type, purchase.tbl_shop_idn,
                                          purchase.product_idx, purchase.update_buy_data);
}

void G2C_ItemShopOpenAckHandler(const G2C_ItemShopOpenAck& packet) {
    PlayerShopData::Instance().UpdateShopList(packet.last_check_time, packet.shop_list, packet.closed_list,
                                              packet.itemshop_include_flag, packet.itemshop_include_order_list);
    // There are three cases. Without the flag, gacha and mileage data are left alone. With the
    // flag and a block, both are updated. With the flag but no block, the branch below applies.
    if (HasAnyFlag(packet.itemshop_include_flag, eItemShopIncludeFlag::Gacha)) {
        if (const auto& gacha = packet.itemshop_include_gacha_data) {
            PlayerGachaShopData::Instance().UpdateGachaInfo(false, gacha->gacha_shop);
            UpdateMileageShops(*gacha);
        } else {
            // The first argument is the one that G2C_GachaShopInfoGetAckHandler fills with the
            // maintenance flag, so a gacha block that is announced but absent is stored as
            // maintenance with no list. The mileage data is not touched then.
            PlayerGachaShopData::Instance().UpdateGachaInfo(true, nullptr);
        }
    }
    // Stays last, so that the icons are refreshed after both the shop list and the gacha data are
    // in place.
    IconAlarmManager::Instance().AllUpdate();
}

// A sold-out product is marked even though this purchase failed, which brings the held shop data
// in line with the server. For example, ProductAlreadySoldout runs MarkBought but gives no reward,
// Success does both, and any other result changes nothing.
void G2C_ItemShopPurchaseAckHandler(const G2C_ItemShopPurchaseAck& packet) {
    const bool is_bought = packet.result == eItemShopPurchaseResult::Success;
    if (is_bought || packet.result == eItemShopPurchaseResult::ProductAlreadySoldout) MarkBought(packet);
    if (is_bought) PlayerData::Instance().ApplyReward(packet.reward_data);
}

void G2C_ItemShopRefreshAckHandler(const G2C_ItemShopRefreshAck& packet) {
    // A shop that closed in the meantime has no new products to show: it is closed, and neither
    // the reward data nor the product list of the packet is used.
    if (packet.is_closed) {
        PlayerShopData::Instance().CloseShop(packet.shop_type, packet.tbl_shop_idn);
        return;
    }
    PlayerData::Instance().ApplyReward(packet.apply_reward_data);
    PlayerShopData::Instance().ShopRefresh(packet.shop_type, packet.tbl_shop_idn, packet.refresh_count,
                                           packet.product_list);
}

void G2C_ItemShopOpenNotifyHandler(const G2C_ItemShopOpenNotify& packet) {
    // An empty list ends the handler before the alarm, so nothing is shown, stored or forwarded.
    if (packet.opend_shop_list.IsEmpty()) return;
    AlarmManager::Instance().Show("PAGE_Shop_NewOpenShop");
    PlayerShopData::Instance().UpdateShortData(packet.opend_shop_list);
    IconAlarmManager::Instance().AllUpdate();
    // The row for this packet uses Consume, and the handler forwards the packet itself. Doing so
    // at the end means that the shop data is already updated when the packet goes on.
    ReplyTable::Forward(packet);
}

// Maintenance does not end this handler early: the flag is stored with the gacha list, and the
// mileage shops are updated all the same.
void G2C_GachaShopInfoGetAckHandler(const G2C_GachaShopInfoGetAck& packet) {
    PlayerGachaShopData::Instance().UpdateGachaInfo(packet.maintenance, packet.gacha_shop);
    UpdateMileageShops(packet);
}

void G2C_GachaShopAckHandler(const G2C_GachaShopAck& packet) {
    // Under maintenance, or without a product list, the answer holds no draw to book: the free
    // count, the sold-out mark and the reward are all skipped. The list serves only as a sign
    // here, since its entries are not read.
    if (packet.maintenance || !packet.gacha_product_list) return;
    // One test covers both flags, because the remaining free count and the time of the last free
    // draw are stored by the same call.
    if (HasAnyFlag(packet.flags, eGachaShopFlag::IsFree | eGachaShopFlag::HasCooltime)) {
        PlayerGachaShopData::Instance().UpdateFreeGacha(packet.gacha_type, packet.update_free_count,
                                                        packet.update_last_free_time);
    }
    // The block is optional and must be tested before it is dereferenced. It brings its own
    // result, which goes to SetSoldout unfiltered.
    if (packet.item_shop_product_purchase_data) MarkBought(*packet.item_shop_product_purchase_data);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

// The same three values go to one of two stores, chosen by detail_type. A type that matches
// neither branch is dropped without a trace, so a new type needs a branch of its own.
void G2C_GachaProductDetailGetAckHandler(const G2C_GachaProductDetailGetAck& packet) {
    if (packet.detail_type == eGachaProductDetailType::CardPieceExtraction) {
        PlayerCardData::Instance().UpdateCardPieceExtractionProductDetail(packet.gacha_type, packet.is_reset,
                                                                          packet.detail_data);
    } else if (packet.detail_type == eGachaProductDetailType::GachaShop) {
        PlayerGachaShopData::Instance().UpdateGachaProductDetail(packet.gacha_type, packet.is_reset,
                                                                 packet.detail_data);
    }
}

// The handler's name and its packet differ: the row it makes is for G2C_ServerRewardListGetAck, so
// look for that type when tracing the answer.
void G2C_GachaRewardListGetAckHandler(const G2C_ServerRewardListGetAck& packet) {
    PlayerData::Instance().UpdateServerReward(packet.reward_type, packet.reward_value, packet.reward_list);
}

// The balances come with every result.
void G2C_InAppPurchaseAckHandler(const G2C_InAppPurchaseAck& packet) {
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, packet.update_gem);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // A null list leaves the stored web view configuration as it is.
    if (packet.webview_data_list) PlayerNoticeData::Instance().UpdateWebViewConfig(packet.webview_data_list);
    for (const auto& package : EntriesOf(packet.package_info_list)) {
        PlayerPackageData::Instance().UpdatePackageInfo(package);
    }
    for (const auto& progress : EntriesOf(packet.update_uevent_player_object_list)) {
        PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(progress);
    }
    // The icon refresh hangs on the new mail alone. Without is_new_post the handler leaves the
    // icons as they are, even if packages or event progress changed above.
    if (packet.is_new_post) {
        PlayerPostData::Instance().AddNewPostCount();
        IconAlarmManager::Instance().AllUpdate();
    }
}

// The two reset flags are independent. With only IsEventDataReset set, for example, the product
// lists stay as they are and the event data is updated.
void G2C_GemStoreGetAckHandler(const G2C_GemStoreGetAck& packet) {
    if (HasAnyFlag(packet.gemstore_flags, eGemStoreFlag::IsReset)) {
        PlayerPackageData::Instance().UpdateGemStoreList(packet.gemstore_flags, packet.product_list,
                                                         packet.ad_product_list);
    }
    if (HasAnyFlag(packet.gemstore_flags, eGemStoreFlag::IsEventDataReset)) {
        PlayerPackageData::Instance().UpdateGemStoreEventList(packet.event_data_list);
    }
    // Stands outside both flag tests, so event progress is taken over even when nothing in the
    // store was reset.
    for (const auto& progress : EntriesOf(packet.update_uevent_player_object_list)) {
        PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(progress);
    }
}

void G2C_SPChargeByGemAckHandler(const G2C_SPChargeByGemAck& packet) {
    PlayerData::Instance().UpdateDailyCountCheckData(packet.daily_count_check_data);
}

// The parameter has no name because nothing in the packet is read: its arrival alone marks the
// package name list as due for an update.
void G2C_PackagePurchaseCheckAckHandler(const G2C_PackagePurchaseCheckAck&) {
    PlayerPackageData::Instance().SetNeedUpdatePackageNameList(true);
}

void G2C_PackageInfoGetAckHandler(const G2C_PackageInfoGetAck& packet) {
    PlayerPackageData::Instance().UpdatePackageInfo(packet.package_info);
}

// A reward that had already been sent counts as taken, just like a fresh success, so that its
// index does not stay open. Nothing is paid out here; this handler only sets the mark.
void G2C_PackageRewardTakeAckHandler(const G2C_PackageRewardTakeAck& packet) {
    if (packet.result == eInAppPurchaseResult::Success || packet.result == eInAppPurchaseResult::AlreadySendedReward) {
        PlayerPackageData::Instance().UpdatePackageRewardTaked(packet.package_idn, packet.reward_idx);
    }
}

void G2C_InAppPackagePageInfoListGetAckHandler(const G2C_InAppPackagePageInfoListGetAck& packet) {
    PlayerPackageData::Instance().UpdateAllPackagePage(packet.package_flag, packet.currency,
                                                       packet.package_page_info_data_list);
}

void G2C_InAppPackagePageInfoRelayDataGetAckHandler(const G2C_InAppPackagePageInfoRelayDataGetAck& packet) {
    PlayerPackageData::Instance().UpdatePackagePage(packet.purchased_package_idn, packet.purchased_package,
                                                    packet.package_page_info_data_list);
    // The name list comes with the page data of the purchased package. The update check feeds the
    // same call when its IsPackageReset flag is set.
    PlayerPackageData::Instance().UpdatePackageNameList(packet.package_name_list);
}

// Makes the same call as UpdateMileageShops but leaves the switch for the mileage system alone.
void G2C_MileageShopListGetAckHandler(const G2C_MileageShopListGetAck& packet) {
    PlayerMileageData::Instance().UpdateMiilagePointShopData(packet.is_reset, packet.shop_list);
}

void G2C_MileageProductPurchaseAckHandler(const G2C_MileageProductPurchaseAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // The new value for mileage_idn is kept in a store apart from PlayerData, so it needs this
    // call besides ApplyReward.
    PlayerMileageData::Instance().UpdateMileagePointData(packet.mileage_idn, packet.update_value);
}

void G2C_AdRewardExecuteAckHandler(const G2C_AdRewardExecuteAck& packet) {
    // Any result but Success leaves the player, the ad data and the pending actions untouched.
    if (packet.result != eAdRewardResult::Success) return;
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    if (packet.update_user_data) PlayerAdRewardData::Instance().UpdateUserData(packet.update_user_data);
    // The actions run last, when the reward and the user data are already in place. Both optional
    // parts are tested separately, so either may be missing.
    if (packet.action_list) PlayerAdRewardData::Instance().DoAction(packet.action_list);
}

// Each handler above needs a row here, since nothing else in this file refers to it. The row does
// not name the packet; the handler's parameter type is what ties the two together.
void AddRows(ReplyTable& table) {
    table.Apply(G2C_ItemShopOpenAckHandler);
    table.Apply(G2C_ItemShopPurchaseAckHandler);
    table.Apply(G2C_ItemShopRefreshAckHandler);
    table.Consume(G2C_ItemShopOpenNotifyHandler);
    table.Apply(G2C_GachaShopInfoGetAckHandler);
    table.Apply(G2C_GachaShopAckHandler);
    table.Apply(G2C_GachaProductDetailGetAckHandler);
    table.Apply(G2C_GachaRewardListGetAckHandler);
    table.Apply(G2C_InAppPurchaseAckHandler);
    table.Apply(G2C_GemStoreGetAckHandler);
    table.Apply(G2C_SPChargeByGemAckHandler);
    table.Apply(G2C_PackagePurchaseCheckAckHandler);
    table.Apply(G2C_PackageInfoGetAckHandler);
    table.Apply(G2C_PackageRewardTakeAckHandler);
    table.Apply(G2C_InAppPackagePageInfoListGetAckHandler);
    table.Apply(G2C_InAppPackagePageInfoRelayDataGetAckHandler);
    table.Apply(G2C_MileageShopListGetAckHandler);
    table.Apply(G2C_MileageProductPurchaseAckHandler);
    table.Apply(G2C_AdRewardExecuteAckHandler);
    // These four have no handler here: they are listed by type alone, and nothing in this file
    // stores their contents.
    table.PassOn<G2C_GoldChargeByGemAck, G2C_BlueGemChargeByGemAck, G2C_GemStoreFriendGetAck, G2C_AdRewardPrepareAck>();
}

// The constructor receives AddRows during static initialisation, before main runs, so AddRows
// should not count on other global objects being ready. The unnamed namespace lets the other reply
// files use the same two names without a clash.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
