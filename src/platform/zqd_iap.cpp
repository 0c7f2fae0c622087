#include "platform/zqd_iap.h"

#include "base/log.h"

namespace zqd {

void ZQDIAP::Init() {
    NotBuilt("purchases");
}

bool ZQDIAP::HasRestore() const {
    NotBuilt("purchases");
    return {};
}

void ZQDIAP::SendPackagePurchaseCheck(int, delegateZQDIAPPackageCheckResult) {
    NotBuilt("purchases");
}

void ZQDIAP::DoPurchaseProcess(const std::string&, delegateZQDIAPResult) {
    NotBuilt("purchases");
}

void ZQDIAP::DoPurchaseRestore(delegateZQDIAPResult, delegateZQDIAPRestore) {
    NotBuilt("purchases");
}

void ZQDIAP::DoStoreProductLoad(Delegate<void(bool)>) {
    NotBuilt("purchases");
}

void ZQDIAP::LoadSavedData() {
    NotBuilt("purchases");
}

}  // namespace zqd
