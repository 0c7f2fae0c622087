/*
 * Holds the steps and texts that package screens use to sell a package and show its contents, as
 * free functions that keep no state of their own. Control goes from Check through the caller's
 * callback to Buy, and a result other than success goes to ShowCheckRefusal or
 * ShowPurchaseFailure, depending on which step gave it. For the contents, ShowDetails sets the row
 * count, and the list's rows are filled through ChangeRewardRows, for which the caller supplies
 * the package.
 */
#include "screens/shop/package_purchase.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/purchase.h"
#include "platform/zqd_iap.h"
#include "player/player_package_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_package_reward_item.h"

namespace zqd::PackagePurchase {

using Result = eInAppPurchaseResult;

namespace {

constexpr float kStoreSeconds = 300.0f;

}  // namespace

void Check(int package_idn, Checked checked) {
    ZQDIAP::Instance().SendPackagePurchaseCheck(package_idn, std::move(checked));
}

// PurchaseDisabled shows the message as it came. Results other than that and GuestDisabled end
// with their number: the message "Sold out" with a result numbered 7 reads "Sold out(7)", and an
// empty message is replaced by the screen's own text.
void ShowCheckRefusal(Result result, const std::string& message, const std::string& prefix) {
    AlarmManager& toasts = AlarmManager::Instance();
    if (result == Result::PurchaseDisabled) return toasts.Show(message);
    if (result == Result::GuestDisabled) return toasts.Show(prefix + "_IsGuestDisabled");
    const std::string reason = message.empty() ? GlobalData::GetLocalizeText(prefix + "_PurchaseDisabled") : message;
    toasts.Show(Format("{0}({1})", reason, static_cast<int>(result)));
}

void Buy(const std::string& product_id, Bought bought) {
    GameMain::LockInput(false, true);
    Network::Instance().SetPingCheckEnable(false, kStoreSeconds);
    ZQDIAP::Instance().DoPurchaseProcess(product_id, Unowned([bought](Result result, const std::string& message) {
                                             // Undone before the caller's callback, which may go
                                             // on to send a request or open a message and needs
                                             // input and ping checks working.
                                             GameMain::UnlockInput();
                                             Network::Instance().SetPingCheckEnable(true, 0);
                                             bought(result, message);
                                         }));
}

void ShowPurchaseFailure(Result result, const std::string& message, const std::string& prefix) {
    AlarmManager& toasts = AlarmManager::Instance();
    switch (result) {
        case Result::Cancel: return toasts.Show(prefix + "_CancelPurchaseGem");
        case Result::GuestDisabled: return toasts.Show(prefix + "_IsGuestDisabled");
        case Result::PurchaseDisabled: return toasts.Show(message);
        case Result::PermissionGrant: return toasts.Show("Main_PermissionDeny");
        // A product already owned goes to the restore path instead of a failure message.
        case Result::AlreadyOwned: GameMain::Instance().CheckIAPRestoreSilent({}, true, true); return;
        // Success would land here too and open the failure popup, so the caller has to sort it out
        // first.
        default: break;
    }
    POPUP_Message::OpenPopup(
        GlobalData::GetLocalizeText(prefix + "_FailedPurchaseGem", static_cast<int>(result), message));
}

// Nothing chosen has no price, also before the server has named the currency.
std::string PriceText(const CS_IAPPackagePageInfoData* package) {
    if (!package) return {};
    const PlayerPackageData& packages = PlayerPackageData::Instance();
    if (packages.HasPackageFlag(eIAPPackagePageFlag::UseStoreData)) {
        std::string price = ZQDIAP::Instance().GetProductLocalizePrice(package->product_id);
        // An empty store price falls through to the server's price.
        if (!price.empty()) return price;
    }
    return GlobalData::GetLocalizeText("PAGE_InAppPackage_PurchaseCurrency_" + packages.PackageStateCurrency,
                                       package->cash_price);
}

int RewardRowCount(const CS_IAPPackagePageInfoData& package) {
    return OrEmpty(package.reward_list).Count() + OrEmpty(package.purchased_bonus_reward_list).Count();
}

void ShowRewardRow(UIPackageRewardItem& row, const CS_IAPPackagePageInfoData& package, int index) {
    if (index < 0 || !package.reward_list) return;
    const auto& bonuses = OrEmpty(package.purchased_bonus_reward_list);
    // With 2 bonuses and 3 rewards there are 5 rows: rows 0 and 1 are bonuses, row 3 becomes
    // reward 1 after the subtraction, and an index of 5 has no reward and leaves the row as it
    // was.
    if (index < bonuses.Count()) return row.SetupReward(bonuses[index], true);
    index -= bonuses.Count();
    const auto& rewards = *package.reward_list;
    if (!rewards.HasIndex(index)) return;
    // One reward with send_data is enough to set this for all the reward rows; bonus rows have
    // returned before.
    const bool delivered_later =
        rewards.Find([](const auto& reward) { return reward->send_data != nullptr; }) != nullptr;
    row.SetupPackageReward(rewards[index], delivered_later);
}

void ShowDetails(const DetailParts& parts, const CS_IAPPackagePageInfoData& package) {
    if (package.HasFlag(eIAPPackageFlag::RewardList) && package.reward_list) {
        parts.reward_frame->SetAlpha(1);
        const bool titled = !package.reward_title.empty();
        parts.titled_frame->SetAlpha(titled ? 1 : 0);
        parts.plain_frame->SetAlpha(titled ? 0 : 1);
        // The title is shown as it stands, while sub_description below is a text key.
        if (titled) parts.title->SetText(package.reward_title);
        parts.list->Refresh(RewardRowCount(package));
        // A newly shown package starts at the top of its list, not where the last one was scrolled
        // to.
        parts.list->ResetPosition();
    } else {
        parts.reward_frame->SetAlpha(0);
    }
    const bool detailed = !package.sub_description.empty();
    parts.detail_frame->SetAlpha(detailed ? 1 : 0);
    if (detailed) parts.detail_text->SetText(GlobalData::GetLocalizeText(package.sub_description));
}

void InitRewardRows(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) item->ItemComponent<UIPackageRewardItem>()->Init(nullptr);
}

void RemoveRewardRows(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) {
        if (const auto row = item->ItemComponent<UIPackageRewardItem>()) row->UnInit();
    }
}

void ChangeRewardRows(const List<Shared<DP2ListItemBase>>& items, const CS_IAPPackagePageInfoData* package) {
    if (!package) return;
    for (const auto& item : items) {
        // Items not marked NeedRefresh keep their contents.
        if (item->NeedRefresh) ShowRewardRow(*item->ItemComponent<UIPackageRewardItem>(), *package, item->Index());
    }
}

}  // namespace zqd::PackagePurchase
