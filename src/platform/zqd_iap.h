#pragma once

#include <string>
#include "base/delegate.h"
#include "core/singleton.h"
#include "net/packets/purchase_enums.h"

namespace zqd {

// Buys products through the store and has the game server grant them.
class ZQDIAP : public VRL::Singleton<ZQDIAP> {
public:
    using delegateZQDIAPResult = Delegate<void(eInAppPurchaseResult, const std::string& message)>;
    using delegateZQDIAPPackageCheckResult =
        Delegate<void(eInAppPurchaseResult, const std::string& message, const std::string& product_id)>;
    using delegateZQDIAPRestore = Delegate<void(int total_count)>;

    void Init();
    void LoadSavedData();
    bool HasRestore() const;
    void SendPackagePurchaseCheck(int package_idn, delegateZQDIAPPackageCheckResult callback);
    void DoPurchaseProcess(const std::string& product_id, delegateZQDIAPResult callback);
    void DoPurchaseRestore(delegateZQDIAPResult result, delegateZQDIAPRestore count);
    void DoStoreProductLoad(Delegate<void(bool)> callback);
};

}  // namespace zqd
