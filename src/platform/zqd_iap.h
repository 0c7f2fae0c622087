/*
 * Declares one service that joins three jobs: talking to the store the build is made for, keeping
 * the pending records in a list that is mirrored in a file, and exchanging them with the game
 * server. A purchase or restore makes records from the store's data, sends them, and hands the
 * granted ones to a ConsumeStep. LoadSavedData has to run after the login and before the first
 * purchase, since it picks the file. The callback, the step and the rewards of a request sit in
 * single members, so requests must not overlap.
 */
#pragma once

#include <string>

#include "base/delegate.h"
#include "base/routine.h"
#include "base/shared.h"
#include "core/singleton.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "platform/stores.h"

namespace zqd {

class XmlNode;

// Buys products through the store and has the game server grant them. A paid purchase stays in a file from before
// its receipt is sent until the server has answered, so that a restore can send it again.
class ZQDIAP : public VRL::Singleton<ZQDIAP> {
public:
    // One payment at a store. The product, transaction and payload together identify it; the other
    // texts carry store data along.
    struct IAPSaveData {
        // AddSavedData fills these by position, so a new or moved field has to be matched there.
        std::string product_id, transaction_id, payload, result_json, token, signature, receipt;
        // Not written to the file, so a loaded record starts as false and a restore has to set it
        // again.
        bool is_restore = false;
        std::string localized_price;

        // A record with one of the three empty is skipped when the file is read.
        bool IsValid() const { return !product_id.empty() && !transaction_id.empty() && !payload.empty(); }
        void Load(const XmlNode& node);
        void Save(const XmlNode& node) const;
        // Leaves out result_json and is_restore; the request carries one restore flag for all its
        // records.
        Shared<P_InAppPurchaseData> ToPacket() const;
    };
    using Pending = Shared<IAPSaveData>;
    using Text = const std::string&;

    using delegateZQDIAPResult = Delegate<void(eInAppPurchaseResult, Text message)>;
    using delegateZQDIAPLoadProduct = Delegate<void(bool success)>;
    using delegateZQDIAPPackageCheckResult = Delegate<void(eInAppPurchaseResult, Text message, Text product_id)>;
    using delegateZQDIAPRestore = Delegate<void(int total_count)>;

    void Init() {}
    // True for saved records, and on Apple also for waiting restore_receipts.
    bool HasRestore() const;
    void DoStoreProductLoad(delegateZQDIAPLoadProduct callback);
    std::string GetProductLocalizePrice(Text product_id) const;
    // Input is locked until the server has answered, and unlocked before `callback` runs.
    void SendPackagePurchaseCheck(int package_idn, delegateZQDIAPPackageCheckResult callback);
    void DoPurchaseProcess(Text product_id, delegateZQDIAPResult callback);
    // `count` gets the number of records just before they are sent; with nothing saved it may not
    // be called at all.
    void DoPurchaseRestore(delegateZQDIAPResult callback, delegateZQDIAPRestore count);
    // Has the App Store replay its transactions and sends the pending records after each and at the end.
    void AppleIAP_ProductRestore(delegateZQDIAPResult callback, delegateZQDIAPRestore count);

    void G2C_InAppPurchaseAckHandler(const G2C_InAppPurchaseAck& packet);
    void G2C_PackagePurchaseCheckAckHandler(const G2C_PackagePurchaseCheckAck& packet);

    // The pending purchases. With `is_batch` the file is left to a later write.
    void LoadSavedData();
    // This is the live list, so records must not be added or removed while walking it.
    const List<Pending>& SavedIAPList() const { return mSavedIAPList; }
    Pending FindSavedData(const P_InAppPurchaseData& entry) const;
    // Replaces a record with the same product, transaction and payload instead of adding a second.
    Pending AddSavedData(Text product, Text transaction, Text payload, Text json, Text token, Text signature,
                         Text receipt, bool is_restore, bool is_batch);
    Pending AddSaveData_Google(const BillingClient::Purchase& purchase, bool is_restore, bool is_batch);
    Pending AddSaveData_Apple(const AppStore::Transaction& paid, Text payload, bool is_restore, bool is_batch);
    Pending AddSaveData_QuickSDK(Text product, Text order, Text extra, Text developer_order, bool is_restore,
                                 bool is_batch);
    Pending AddSaveData_OneStroe(Text product, Text transaction, Text payload, Text json, Text receipt, bool is_restore,
                                 bool is_batch);
    Pending AddSaveData_Naver(Text product, Text transaction, Text payload, Text json, bool is_restore, bool is_batch);
    Pending AddSaveData_CultureLand(Text product, Text control_code, Text payload, Text json, bool is_restore,
                                    bool is_batch);
    Pending AddSaveData_HMS(Text product, Text order, Text request, Text merchant, bool is_restore, bool is_batch);
    Pending AddSaveData_YSDK(Text product, Text extension, Text reserve, Text json, int pay_channel, bool is_restore,
                             bool is_batch);
    void RemoveSavedData(Text product, Text transaction, Text payload, bool is_batch);
    void RemoveSavedData(Text product, bool is_batch);
    void RemoveSaveDataAll();

private:
    // Finishes one granted purchase at its store.
    using ConsumeStep = Delegate<void(Pending, Delegate<void(StoreFailure)>)>;

    void GoogleIAP_Initialize(const List<std::string>& products, delegateZQDIAPResult failed, Action ready);
    void GoogleIAP_Purchase(Text product_id, delegateZQDIAPResult callback);
    void GoogleIAP_Restore(delegateZQDIAPResult callback, delegateZQDIAPRestore count);
    void AppleIAP_Initialize(delegateZQDIAPResult failed, Action ready);
    void AppleIAP_Purchase(Text product_id, delegateZQDIAPResult callback);
    void AppleIAP_Restore(delegateZQDIAPResult callback, delegateZQDIAPRestore count);
    void QuickSDKIAP_Purchase(Text product_id, delegateZQDIAPResult callback);
    void SendInAppPurchaseDevelop(Text product_id, delegateZQDIAPResult callback);
    void SendInAppPurchaseDevelopRestore(delegateZQDIAPResult callback);
    // Google's step asks the store to consume the product; the other two make no store call and
    // report success at once.
    ConsumeStep GoogleConsume();
    ConsumeStep AppleConsume();
    ConsumeStep ChannelConsume();

    void SendAppleRestore(const delegateZQDIAPResult& callback, const delegateZQDIAPRestore& count);
    void SendPending(delegateZQDIAPResult callback, delegateZQDIAPRestore count, ConsumeStep consume);
    void SendInAppPurchase(const List<Pending>& records, bool is_restore, delegateZQDIAPResult callback,
                           ConsumeStep consume);
    List<Pending> SortOutReply(const G2C_InAppPurchaseAck& packet, std::string& fail_text);
    void ConsumeOne(ConsumeStep consume, Pending record, Delegate<void(StoreFailure)> done);
    Routine ConsumeAll(ConsumeStep consume, List<Pending> records, bool is_restore, delegateZQDIAPResult callback);
    void PurchaseFinished();
    void DoSave() const;

    static std::string ErrorText(const std::optional<StoreError>& error);

    List<Pending> mSavedIAPList;
    // Empty until LoadSavedData has run; DoSave writes nothing until then.
    std::string mFilePath;
    delegateZQDIAPPackageCheckResult OnZQDIAPPackageCheckResultHandler;
    delegateZQDIAPResult OnZQDIAPResultHandler;
    // Null for a development purchase without a store, which is how the reply handler knows to
    // judge by the packet alone.
    ConsumeStep OnIAPConsumeHandler;
    Shared<CS_RewardApplyData> mTmpRewardApplyData;
    SharedList<Shared<CS_RewardData>> mTmpRealRewardList;
};

}  // namespace zqd
