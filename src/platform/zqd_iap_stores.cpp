/*
 * Runs purchases and restores at the store that g_StoreType selects: Google billing, the App
 * Store, the QuickSDK channel or the development store. A purchase connects to the store where
 * that is needed, pays, saves the answer as a pending record and then sends it to the game server
 * together with that store's consume step. A restore gathers records from the store, the saved
 * list or both and sends them as a list. The callbacks travel by value through nested handlers,
 * because a store may answer long after the first call has returned.
 */
#include "base/format.h"
#include "base/log.h"
#include "client/input_lock.h"
#include "engine/device/device_facts.h"
#include "platform/device_services.h"
#include "platform/gvf_quick_sdk_handler.h"
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "player/player_package_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/app_property_info.h"

namespace zqd {

namespace {

using Result = eInAppPurchaseResult;

constexpr const char* kInvalidStore = "Invalid Store";

// A development build pays at the device's own store when it has one, as the Google edition pays at Google's.
const Shared<BillingClient>& Billing() {
    const DeviceServices& device = DeviceServices::Instance();
    // The development store may be null; the switches below then fall back to purchases without a
    // store.
    return GlobalData::g_StoreType == eAppStoreType::Develop ? device.develop_store : device.billing;
}

bool PaysAtBilling() {
    const eAppStoreType store = GlobalData::g_StoreType;
    // The type is tested as well because Billing() returns the device's billing client for Apple
    // and QuickSDK builds too.
    return (store == eAppStoreType::Google || store == eAppStoreType::Develop) && Billing();
}

const Shared<AppStore>& Payments() {
    return DeviceServices::Instance().app_store;
}

std::string MarkerText() {
    // Device abc at 14:07:09 gives a text that starts with abc_ and ends in 140709. Two calls
    // within one second give the same text, so receipts restored together are told apart by their
    // transaction ids.
    return Format("{0}_{1:yyyyMMddHHmmss}", DeviceFacts::UniqueIdentifier(), HalvTime::REAL_TIME());
}

List<std::string> ProductIds() {
    const auto& products = PlayerPackageData::Instance().GetProductIdList();
    return products ? *products : List<std::string>{};
}

}  // namespace

bool ZQDIAP::HasRestore() const {
    if (!mSavedIAPList.IsEmpty()) return true;
    // Receipts wait here until AppleIAP_Restore has taken them into the saved list.
    return GlobalData::g_StoreType == eAppStoreType::Apple && Payments() && !Payments()->restore_receipts.IsEmpty();
}

std::string ZQDIAP::GetProductLocalizePrice(Text product_id) const {
    if (GlobalData::g_StoreType == eAppStoreType::Apple && Payments()) return Payments()->LocalizedPrice(product_id);
    if (PaysAtBilling()) return Billing()->LocalizedPrice(product_id);
    return {};
}

void ZQDIAP::DoStoreProductLoad(delegateZQDIAPLoadProduct callback) {
    const auto failed = Bind(this, [callback](Result, Text) { callback(false); });
    if (GlobalData::g_StoreType == eAppStoreType::Apple) {
        return AppleIAP_Initialize(failed, Bind(this, [callback] { callback(true); }));
    }
    if (!PaysAtBilling()) return callback(true);
    // The purchases in the inventory are ignored; what counts is whether it could be read.
    const auto read =
        Bind(this, [callback](StoreFailure failure, const List<BillingClient::Purchase>&) { callback(!failure); });
    GoogleIAP_Initialize(ProductIds(), failed, Bind(this, [read] { Billing()->RetrieveInventory(read); }));
}

void ZQDIAP::DoPurchaseProcess(Text product_id, delegateZQDIAPResult callback) {
    switch (GlobalData::g_StoreType) {
        case eAppStoreType::Google: return GoogleIAP_Purchase(product_id, callback);
        case eAppStoreType::Apple: return AppleIAP_Purchase(product_id, callback);
        case eAppStoreType::QuickSDK: return QuickSDKIAP_Purchase(product_id, callback);
        case eAppStoreType::Develop:
            return Billing() ? GoogleIAP_Purchase(product_id, callback)
                             : SendInAppPurchaseDevelop(product_id, callback);
        default: return callback(Result::Failed, kInvalidStore);
    }
}

void ZQDIAP::DoPurchaseRestore(delegateZQDIAPResult callback, delegateZQDIAPRestore count) {
    switch (GlobalData::g_StoreType) {
        case eAppStoreType::Google: return GoogleIAP_Restore(callback, count);
        case eAppStoreType::Apple: return AppleIAP_Restore(callback, count);
        case eAppStoreType::QuickSDK:
            if (!mSavedIAPList.IsEmpty()) InputLock::Lock();
            // The file keeps no restore flag, and "granted before" must count as a success here.
            for (const Pending& record : mSavedIAPList) record->is_restore = true;
            return SendPending(callback, count, ChannelConsume());
        case eAppStoreType::Develop:
            return Billing() ? GoogleIAP_Restore(callback, count) : SendInAppPurchaseDevelopRestore(callback);
        default: return callback(Result::Failed, kInvalidStore);
    }
}

void ZQDIAP::GoogleIAP_Initialize(const List<std::string>& products, delegateZQDIAPResult failed, Action ready) {
    if (!Billing()) return failed(Result::Failed, "init failed(0)");
    std::string key;
    // Google alone needs the app's public key; a development build connects without one.
    if (GlobalData::g_StoreType == eAppStoreType::Google) {
        const auto app = AppPropertyInfoManager::Instance().CurrentAppInfo();
        if (!app || !app->GoogleProperty) return failed(Result::Failed, "init failed(0)");
        key = app->GoogleProperty->IAPPublicKey;
        if (key.empty()) return failed(Result::Failed, "init failed:(1)");
    }
    Billing()->Connect(products, key, Bind(this, [=](StoreFailure failure) {
                           failure ? failed(Result::Failed, ErrorText(failure)) : ready();
                       }));
}

void ZQDIAP::GoogleIAP_Purchase(Text product_id, delegateZQDIAPResult callback) {
    // The marker goes to the store with the order and has to come back in developer_payload, which
    // ties the answer to this very purchase.
    const std::string marker = MarkerText();
    const auto bought = Bind(this, [=, this](StoreFailure failure, std::optional<BillingClient::Purchase> purchase) {
        if (failure) {
            const int code = failure->code;
            // A cancel from the plugin and one from the user end alike, with the store's message
            // and without its code.
            if (code == BillingClient::kPluginCancelled || code == BillingClient::kUserCancelled) {
                return callback(Result::Cancel, failure->message);
            }
            return callback(code == BillingClient::kAlreadyOwned ? Result::AlreadyOwned : Result::Failed,
                            ErrorText(failure));
        }
        // A purchase without this marker is neither saved nor sent. GoogleIAP_Restore makes no
        // such test and takes purchased items whatever their payload.
        if (!purchase || purchase->developer_payload != marker) {
            return callback(Result::Failed, Format("invalid purchase:{0}", product_id));
        }
        // The record is written to the file before the request is built, so a crash or lost
        // connection after the payment leaves it there.
        SendInAppPurchase({AddSaveData_Google(purchase.value(), false, false)}, false, callback, GoogleConsume());
    });
    GoogleIAP_Initialize({}, callback, Bind(this, [=] { Billing()->Buy(product_id, marker, bought); }));
}

void ZQDIAP::GoogleIAP_Restore(delegateZQDIAPResult callback, delegateZQDIAPRestore count) {
    const auto read = Bind(this, [=, this](StoreFailure failure, const List<BillingClient::Purchase>& purchases) {
        if (failure) {
            count(0);
            return callback(Result::Failed, ErrorText(failure));
        }
        for (const auto& purchase : purchases) {
            // Items in another state are left out. The additions are batched: 20 purchases cause
            // the one write below instead of 20.
            if (purchase.state == BillingClient::kStatePurchased) AddSaveData_Google(purchase, true, true);
        }
        DoSave();
        SendPending(callback, count, GoogleConsume());
    });
    // The list is cleared once the connection stands, so a failed connection leaves the saved
    // records alone. From there on it is rebuilt from the store's inventory.
    GoogleIAP_Initialize(ProductIds(), callback, Bind(this, [read, this] {
                             RemoveSaveDataAll();
                             Billing()->RetrieveInventory(read);
                         }));
}

ZQDIAP::ConsumeStep ZQDIAP::GoogleConsume() {
    // Google keeps a product as owned until it is consumed, and refuses to sell it again before
    // that.
    return [](Pending record, Delegate<void(StoreFailure)> done) { Billing()->Consume(record->product_id, done); };
}

void ZQDIAP::AppleIAP_Initialize(delegateZQDIAPResult failed, Action ready) {
    // Purchases can be switched off on the device, which gives the localized notice instead of an
    // error text.
    if (!Payments() || !Payments()->CanMakePayments()) {
        return failed(Result::Failed, GlobalData::GetLocalizeText("POPUP_GemStore_IOS_IAPDisabled"));
    }
    if (Payments()->IsLoaded()) return ready();
    Payments()->Load(ProductIds(), Bind(this, [=](bool success, std::optional<StoreError> error) {
                         success ? ready() : failed(Result::Failed, ErrorText(error));
                     }));
}

void ZQDIAP::AppleIAP_Purchase(Text product_id, delegateZQDIAPResult callback) {
    const auto bought = Bind(this, [=, this](const AppStore::Transaction& transaction) {
        using State = AppStore::State;
        if (transaction.state == State::Purchased || transaction.state == State::Restored) {
            const Pending record = AddSaveData_Apple(transaction, MarkerText(), false, false);
            Payments()->restore_receipts.Clear();
            SendInAppPurchase({record}, false, callback, AppleConsume());
        } else if (transaction.state == State::Failed) {
            const auto& error = transaction.error;
            if (error && error->code == AppStore::kPaymentCancelled) return callback(Result::Cancel, error->message);
            callback(Result::Failed, ErrorText(error));
        } else if (transaction.state == State::Deferred) {
            // A deferred payment waits for someone's approval, so it is neither a success nor a
            // failure, and the callback is not run for it.
            LogWarning("AppleIAP Transaction Deferred");
        }
    });
    AppleIAP_Initialize(callback, Bind(this, [=] { Payments()->Buy(product_id, bought); }));
}

void ZQDIAP::AppleIAP_Restore(delegateZQDIAPResult callback, delegateZQDIAPRestore count) {
    AppleIAP_Initialize(callback, Bind(this, [=, this] {
                            // Same need as for QuickSDK above: loaded records come back without
                            // the flag.
                            for (const Pending& record : mSavedIAPList) record->is_restore = true;
                            // Taken out in one step, so a second restore does not add the same
                            // receipts again.
                            const auto receipts = std::exchange(Payments()->restore_receipts, {});
                            for (const auto& receipt : receipts) AddSaveData_Apple(receipt, MarkerText(), true, true);
                            // The loop batches its additions and this is their one write; with no
                            // receipts the file needs none, as the flags set above are not stored.
                            if (!receipts.IsEmpty()) DoSave();
                            SendPending(callback, count, AppleConsume());
                        }));
}

void ZQDIAP::AppleIAP_ProductRestore(delegateZQDIAPResult callback, delegateZQDIAPRestore count) {
    using State = AppStore::State;
    // Runs for each transaction the store replays and sends the whole saved list again, so
    // `callback` can run several times in one restore.
    const auto each = Bind(this, [=, this](const AppStore::Transaction& transaction) {
        if (transaction.state == State::Failed) {
            // With records pending, one failed transaction is passed over: `finished` sends what
            // is still in the list.
            if (!mSavedIAPList.IsEmpty()) return;
            count(0);
            return callback(Result::Failed, ErrorText(transaction.error));
        }
        if (transaction.state == State::Deferred) LogWarning("AppleIAP Transaction Deferred");
        if (transaction.state == State::Purchased || transaction.state == State::Restored) {
            AddSaveData_Apple(transaction, MarkerText(), true, false);
        }
        SendAppleRestore(callback, count);
    });
    const auto finished = Bind(this, [=, this](bool success, std::optional<StoreError> error) {
        // An error matters when nothing is pending; otherwise the saved records are sent in spite
        // of it.
        if (mSavedIAPList.IsEmpty()) {
            if (error && error->code == AppStore::kNothingToRestore) return callback(Result::RestoreEmpty, "");
            if (!success || error) return callback(Result::Failed, ErrorText(error));
        }
        SendAppleRestore(callback, count);
    });
    AppleIAP_Initialize(callback, Bind(this, [each, finished] { Payments()->RestorePurchases(each, finished); }));
}

void ZQDIAP::SendAppleRestore(const delegateZQDIAPResult& callback, const delegateZQDIAPRestore& count) {
    if (mSavedIAPList.IsEmpty()) return;
    count(mSavedIAPList.Count());
    SendInAppPurchase(mSavedIAPList, true, callback, AppleConsume());
}

ZQDIAP::ConsumeStep ZQDIAP::AppleConsume() {
    return [](Pending, Delegate<void(StoreFailure)> done) {
        // The records are granted by now, so the receipts are dropped and HasRestore does not
        // offer them again.
        Payments()->restore_receipts.Clear();
        done(std::nullopt);
    };
}

void ZQDIAP::QuickSDKIAP_Purchase(Text product_id, delegateZQDIAPResult callback) {
    const auto channel = ZQDNative::Instance().ChannelSDK();
    if (!channel) return callback(Result::Failed, "SDK not found!");

    // The channel insists on these fields, and takes the real ones from the product.
    const ChannelOrder order{.goods_id = product_id,
                             .goods_name = "_goodsName_",
                             .goods_description = "_goodsDesc_",
                             .quantifier = "_quantifier_",
                             .extra = MarkerText(),
                             .developer_order_id = "_cpOrderID_",
                             .price = 0.1f,
                             .amount = 1,
                             .count = 1};
    const ChannelRole role{.server_name = "火星服务器",
                           .server_id = "1",
                           .name = "钱多多",
                           .id = "000001",
                           .balance = "0",
                           .vip_level = "1",
                           .level = "1",
                           .party_name = "同济会",
                           .create_time = "roleCreateTime"};
    using Pay = GVFQuickSDKHandler::ePayResult;
    // Cancel and failure both come without a text. On success the order data of the record comes
    // from the channel's answer, the product id from the call.
    channel->Pay(order, role, Bind(this, [=, this](Pay result, const ChannelPayResult& paid) {
                     if (result != Pay::Success)
                         return callback(result == Pay::Cancel ? Result::Cancel : Result::Failed, "");
                     const Pending record = AddSaveData_QuickSDK(product_id, paid.order_id, paid.extra,
                                                                 paid.developer_order_id, false, false);
                     SendInAppPurchase({record}, false, callback, ChannelConsume());
                 }));
}

ZQDIAP::ConsumeStep ZQDIAP::ChannelConsume() {
    // Nothing is left to do at the channel, so ConsumeOne removes the record straight away.
    return [](Pending, Delegate<void(StoreFailure)> done) { done(std::nullopt); };
}

void ZQDIAP::SendInAppPurchaseDevelop(Text product_id, delegateZQDIAPResult callback) {
    // This record is not put in the saved list, so SortOutReply finds no match and the null step
    // sends the reply to ReportWithoutStore. The marker as transaction id makes purchases a second
    // apart count as different ones.
    const IAPSaveData made_up{.product_id = product_id, .transaction_id = MarkerText(), .payload = "develop"};
    SendInAppPurchase({MakeShared<IAPSaveData>(made_up)}, false, callback, nullptr);
}

void ZQDIAP::SendInAppPurchaseDevelopRestore(delegateZQDIAPResult callback) {
    // Cleared here too, because an empty list returns before SendInAppPurchase would do it.
    mTmpRewardApplyData = nullptr;
    mTmpRealRewardList = nullptr;
    if (mSavedIAPList.IsEmpty()) return callback(Result::RestoreEmpty, "");
    List<Pending> entries;
    for (const Pending& record : mSavedIAPList) {
        // Copies are made before the list is emptied, as the request is built from them
        // afterwards. They carry the three identifying texts and nothing else.
        entries.Add(MakeShared<IAPSaveData>(IAPSaveData{record->product_id, record->transaction_id, record->payload}));
    }
    RemoveSaveDataAll();
    SendInAppPurchase(entries, true, callback, nullptr);
}

}  // namespace zqd
