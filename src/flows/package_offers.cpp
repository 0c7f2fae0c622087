// The package popups: one package, and the offers that open when something happens.

#include "client/input_lock.h"
#include "client/network.h"
#include "net/packets/purchase.h"
#include "player/player_data.h"
#include "player/player_package_data.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/shop.h"
#include "ui/services/tutorial.h"

namespace zqd {
namespace {

using Kind = eIAPPackagePopupCondition;
using Condition = CS_IAPPackagePopupConditionData;

}  // namespace

// Opens the popup for one package, first fetching the package's information if the player data
// does not hold it yet.
void PlayerPackageData::OpenPackagePopup(int package_idn, delegatePopupCallback callback) {
    // Captures by value, because it may run only when the reply arrives, long after this method
    // has returned.
    const auto open = [package_idn, callback] {
        const auto request = MakeShared<PopupPackageProperty>();
        request->m_PackageIDN = package_idn;
        request->m_Callback = callback;
        PopupManager::Instance().OpenPopup(request);
    };
    // An idn below 1 names no package to ask for, so the popup opens at once, as it does for a
    // package already held. Otherwise the reply serves only as the signal to open; its content is
    // not read here.
    if (package_idn < 1 || GetPackage(package_idn)) return open();
    C2G_PackageInfoGet request;
    request.package_idn = package_idn;
    Network::Instance().Ask(request, Bind(this, [open](const G2C_PackageInfoGetAck&) { open(); }));
}

// False means that no offer was started and popup_callback will not be called, so the caller has
// to go on by itself. True means that the request for the package pages is on its way; the
// callback may still get kNo without a popup having been shown, if none of the packages can be
// bought.
bool PlayerPackageData::CheckPackagePopupShowCondition(Kind check_condition, int check_value1, int check_value2,
                                                       int check_value3, const std::string& check_string,
                                                       delegatePopupCallback popup_callback) {
    // No offer may cut into a running tutorial or a forced guide dialogue.
    if (IsNullOrEmpty(mPackagePopupList) || Tutorial::Current().IsShow() ||
        PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
        return false;
    }
    const auto fires = [&](const Records<Condition>& set) {
        const auto triggers = AllWhere(set, [&](const Condition& entry) { return entry.condition == check_condition; });
        return _IsPackagePopupShowConditionMatch(triggers, check_value1, check_value2, check_value3, check_string);
    };
    const auto popups = mPackagePopupList->FindAll([&](const Shared<CS_IAPPackagePopupData>& popup) {
        // The first condition list takes precedence. Once it fires, availability is judged with
        // false and the second list is not tried, even if the popup turns out to be unavailable.
        // The second list, which may be absent, is judged with true.
        if (fires(popup->condition_list)) return IsPackagePopupAvailable(popup, false);
        return fires(OrEmpty(popup->seconds_condition_list)) && IsPackagePopupAvailable(popup, true);
    });
    if (popups.IsEmpty()) return false;
    GoInAppPackagePOPUP(popups, std::move(popup_callback));
    return true;
}

// The shorter overloads each call the next longer one, filling in 0 for absent values and an empty
// string, so a call with only the condition is checked with 0, 0, 0 and "".
bool PlayerPackageData::CheckPackagePopupShowCondition(Kind check_condition, int check_value1, int check_value2,
                                                       delegatePopupCallback popup_callback) {
    return CheckPackagePopupShowCondition(check_condition, check_value1, check_value2, 0, "",
                                          std::move(popup_callback));
}

bool PlayerPackageData::CheckPackagePopupShowCondition(Kind check_condition, int check_value1,
                                                       delegatePopupCallback popup_callback) {
    return CheckPackagePopupShowCondition(check_condition, check_value1, 0, std::move(popup_callback));
}

bool PlayerPackageData::CheckPackagePopupShowCondition(Kind check_condition, delegatePopupCallback popup_callback) {
    return CheckPackagePopupShowCondition(check_condition, 0, std::move(popup_callback));
}

void PlayerPackageData::GoInAppPackagePOPUP(const Records<CS_IAPPackagePopupData>& popups,
                                            delegatePopupCallback popup_callback) {
    // The reply handler receives nothing but the reply, so the popups and the callback wait in
    // members until it runs.
    tmpPOPUP_List = popups;
    tmpPOPUP_Callback = std::move(popup_callback);
    RequestPackagePage(&PlayerPackageData::POPUP_G2C_InAppPackagePageInfoListGetAckHandler);
}

void PlayerPackageData::POPUP_G2C_InAppPackagePageInfoListGetAckHandler(const G2C_InAppPackagePageInfoListGetAck&) {
    using Pair = PopupIAPPackageProperty::PackagePopupPairData;
    const auto request = MakeShared<PopupIAPPackageProperty>();
    // Taking the callback here, and emptying the list in the loop below, leaves nothing of this
    // offer behind for the next one.
    request->m_Callback = tmpPOPUP_Callback.Take();
    for (const auto& popup : std::exchange(tmpPOPUP_List, {})) {
        const auto entry = GetPackagePage(popup->package_idn);
        // Popups whose package page is absent or not open for purchase drop out; the others keep
        // their order.
        if (entry && entry->is_purchase_enable)
            request->m_PackagePopupPairList.Add(MakeShared<Pair>(Pair{popup, entry}));
    }
    // The caller was already told true and is waiting, so it must be answered even though there is
    // nothing to show. Input is unlocked before the callback runs.
    if (request->m_PackagePopupPairList.IsEmpty()) {
        InputLock::Unlock();
        request->m_Callback(kNo, {});
        return;
    }
    // The popup opens only after the store products have loaded; the lambda keeps the finished
    // request alive until then.
    LoadStoreProducts(Bind(this, [request] { PopupManager::Instance().OpenPopup(request); }));
}

}  // namespace zqd
