#pragma once

#include <string>

#include "base/delegate.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"

namespace zqd {

class UIPackageRewardItem;

// What the package screens share of a purchase for money: the server's check first, then the store with input locked
// and the ping checks suspended, and the toast or message of every refusal. `prefix` names the screen's texts.
namespace PackagePurchase {

using Checked = Delegate<void(eInAppPurchaseResult, const std::string& message, const std::string& product_id)>;
using Bought = Delegate<void(eInAppPurchaseResult, const std::string& message)>;

// Locks input until the server's check has answered; `checked` runs after it is unlocked.
void Check(int package_idn, Checked checked);
// A refusal of the check.
void ShowCheckRefusal(eInAppPurchaseResult result, const std::string& message, const std::string& prefix);
// Input and the ping checks come back before `bought` runs, also when its owner is gone.
void Buy(const std::string& product_id, Bought bought);
// A store result other than success.
void ShowPurchaseFailure(eInAppPurchaseResult result, const std::string& message, const std::string& prefix);

// The store's price of the package when the package pages use the store's data and it has one, else the server's
// price in the package list's currency; 0 without a package.
std::string PriceText(const CS_IAPPackagePageInfoData* package);
// The bonus rewards come before the rewards, and with the delivery suffix when any reward is delivered later.
int RewardRowCount(const CS_IAPPackagePageInfoData& package);
void ShowRewardRow(UIPackageRewardItem& row, const CS_IAPPackagePageInfoData& package, int index);

}  // namespace PackagePurchase

}  // namespace zqd
