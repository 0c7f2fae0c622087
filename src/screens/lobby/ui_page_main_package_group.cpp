/*
 * Builds the package tray from the list in PlayerPackageData and opens the popup of a touched
 * package. A touch uses the stored page data when it is there; otherwise it keeps the id in
 * temp_iap_packege_idn, asks the server and goes on in the answer's handler. Both ways end in
 * OpenPopupIAPPackage, whose popup callback rebuilds the buttons. Opening and closing also
 * recolour the tray's label.
 */
#include "screens/lobby/ui_page_main_package_group.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/purchase.h"
#include "player/player_package_data.h"
#include "screens/lobby/ui_main_group_button.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/shop.h"

namespace zqd {

ZQD_DESCRIBE(UIPageMainPackageGroup) {
    ZQD_FIELDS(m_IconName);
    ZQD_HANDLERS(OnClickGoToRecommandPackagePage);
}

void UIPageMainPackageGroup::UpdateButtons() {
    SetEmptyAllButtons();
    PlayerPackageData& packages = PlayerPackageData::Instance();
    // With no packages left an open tray closes itself and tells its callback. The test also comes
    // before the list pointer is followed below.
    if (!packages.IsExistsPackagePageShortCutJumpList()) {
        if (IsShow()) Close(false, true);
        return;
    }
    const auto& entries = *packages.PackagePageShortCutJumpNameList();
    const int count = entries.Count();
    for (int k = 0; k < count; ++k) {
        const Shared<CS_IAPPackageNameData>& entry = entries[k];
        // The sort value falls along the list: three packages get 3, 2 and 1, and the button for
        // all packages gets count + 1, here 4.
        ButtonAt(k)->Setup(entry->package_idn, entry->package_name, "icon_package_" + entry->icon_id, false, count - k,
                           Bind(this, &UIPageMainPackageGroup::OnPackageBtnClicked));
    }
    // Last, the way to every package on the package page.
    ButtonAt(count)->Setup(0, GlobalData::GetLocalizeText("Main_Btn_AllPackages"), "icon_package_all", false, count + 1,
                           Bind(this, [this](int) { OnClickGoToRecommandPackagePage(); }));
    // A closed tray needs no layout now, because the base Open places the buttons itself.
    if (IsShow()) UIPageMainSlidingBase::UpdateButtons();
}

bool UIPageMainPackageGroup::Open() {
    // The list is tested first, so that with no packages the base Open does not run and the tray
    // is not marked as shown.
    if (!PlayerPackageData::Instance().IsExistsPackagePageShortCutJumpList() || !UIPageMainSlidingBase::Open())
        return false;
    m_IconName->SetApplyGradient(false);
    m_IconName->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    return true;
}

bool UIPageMainPackageGroup::Close(bool forced, bool run_callback) {
    // The label gets its colours back only when the base really closed the tray.
    if (!UIPageMainSlidingBase::Close(forced, run_callback)) return false;
    m_IconName->ApplyColorPreset("WhiteGra");
    return true;
}

void UIPageMainPackageGroup::OnPackageBtnClicked(int idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    PlayerPackageData& packages = PlayerPackageData::Instance();
    const auto& entries = packages.PackagePageShortCutJumpNameList();
    // The list may have changed since the button was set up, so a package that is no longer in it
    // is ignored.
    if (!entries || !entries->Exists([&](const auto& entry) { return entry && entry->package_idn == idn; })) return;
    if (packages.PackagePageInfoDataList()) {
        if (const Shared<CS_IAPPackagePageInfoData> page = packages.GetPackagePage(idn))
            return OpenPopupIAPPackage(page);
    }
    // The handler of the answer does not read the packet, so the id has to wait here for it.
    temp_iap_packege_idn = idn;
    C2G_InAppPackagePageInfoListGet request;
    request.forced = false;
    Network::Instance().Ask(request, Bind(this, &UIPageMainPackageGroup::G2C_InAppPackagePageInfoListGetAckHandler));
}

void UIPageMainPackageGroup::G2C_InAppPackagePageInfoListGetAckHandler(const G2C_InAppPackagePageInfoListGetAck&) {
    // Takes the id and resets it to 0 in one step, so it is not left behind after the answer.
    const int idn = std::exchange(temp_iap_packege_idn, 0);
    OpenPopupIAPPackage(PlayerPackageData::Instance().GetPackagePage(idn));
}

void UIPageMainPackageGroup::OpenPopupIAPPackage(const Shared<CS_IAPPackagePageInfoData>& page) {
    // A page that is still not found after the server's answer ends in this alarm instead of a
    // popup with no data.
    if (!page) return AlarmManager::Instance().Show("Main_PackageInfoInvalidAlarm");
    const auto request = MakeShared<PopupIAPPackageProperty>();
    const auto pair = MakeShared<PopupIAPPackageProperty::PackagePopupPairData>();
    pair->m_InfoData = page;
    request->m_PackagePopupPairList.Add(pair);
    // Runs UpdateButtons through the popup's callback, which also closes the tray if the list has
    // become empty.
    request->m_Callback = Bind(this, [this] { UpdateButtons(); });
    PopupManager::Instance().OpenPopup(request);
}

void UIPageMainPackageGroup::OnClickGoToRecommandPackagePage() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PlayerPackageData::Instance().GoInAppPackagePage();
}

}  // namespace zqd
