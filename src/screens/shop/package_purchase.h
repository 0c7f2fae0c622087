#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIDraggablePanel2;
class UILabel;
class UIPackageRewardItem;
class UISprite;
class UIWidget;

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

// The reward list and the detail text of a package, as the package page and the offer show them.
struct DetailParts {
    Ref<UIWidget> reward_frame;
    Ref<UISprite> titled_frame;
    Ref<UISprite> plain_frame;
    Ref<LocalizeText> title;
    Ref<UIDraggablePanel2> list;
    Ref<UIWidget> detail_frame;
    Ref<UILabel> detail_text;
};
void ShowDetails(const DetailParts& parts, const CS_IAPPackagePageInfoData& package);
// The reward list's delegates; the rows show `package`, none without it.
void InitRewardRows(const List<Shared<DP2ListItemBase>>& items);
void RemoveRewardRows(const List<Shared<DP2ListItemBase>>& items);
void ChangeRewardRows(const List<Shared<DP2ListItemBase>>& items, const CS_IAPPackagePageInfoData* package);

}  // namespace PackagePurchase

}  // namespace zqd
