/*
 * Shows one package and sells it. Init looks the package up by its number, picks one of two reward
 * lists and fills the popup through Refresh, which the purchase and fetch handlers call again once
 * they have a newer mPackage. A purchase goes from the button to a check, from there to the store,
 * and back into Refresh. mPackage is the shared state: it stays empty when the lookup finds
 * nothing, in which case Begin closes the popup, and the later handlers replace it only with a
 * package that is there.
 */
#include "screens/shop/popup_package.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/purchase.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/package_purchase.h"
#include "screens/shop/popup_gem_confirm.h"
#include "screens/shop/ui_popup_package_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Package) {
    ZQD_FIELDS(m_Title, m_BackGround, m_Model, m_PurchaseButtonDisable, m_PurchaseButtonLabel_Center,
               m_PurchaseButtonLabel_Up, m_PurchaseButtonLabel_Bottom, m_CautionTable, m_Caution, m_SubScription,
               m_BigScrollView, m_SmallScrollView);
    ZQD_HANDLERS(OnPurchaseClicked);
}

namespace {

using Result = eInAppPurchaseResult;

constexpr char kTexts[] = "POPUP_Package";
constexpr char kPictureFolder[] = "package";
// Older servers cannot say why a package may not be bought.
constexpr char kReasonVersion[] = "1.0.0.1";
// The row that the list opens on must be at least this far down.
constexpr int kFirstFocusedRow = 2;

// The address comes from the server, so its cache file is named only through the guarded path.
void ShowPicture(QJUI_ImageLoader& loader, const std::string& url) {
    // The address itself is the tag, so running Refresh again does not reload an unchanged
    // picture. A changed one is unset first, which also leaves the loader blank when the new
    // address is empty.
    if (loader.ImageTag() == url) return;
    loader.UnSet();
    if (url.empty()) return;
    const std::string path = GlobalData::WebImageSavePath(kPictureFolder, url);
    // Without a cache path the picture is not requested at all.
    if (path.empty()) return loader.NoImage();
    loader.Setup(url, url, path);
}

}  // namespace

void POPUP_Package::OpenPopup(int package_idn, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupPackageProperty>();
    request->m_PackageIDN = package_idn;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Package::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mPackage = PlayerPackageData::Instance().GetPackage(mProp->m_PackageIDN);
    UIUrlClick::CHECK_URL_CLICK(
        m_SubScription, false,
        Bind(this, [this](Ref<UILabel>, const std::string& link, Vector3) { OnSubscriptionClicked(link); }));
    // Without a package no list is set up and nothing is filled in; Begin reports it and closes.
    if (!mPackage) return;
    // Decided once here, and only the chosen list gets callbacks below, while ShownList() works
    // the choice out anew from mPackage at each call. The two agree as long as a newer copy of the
    // package keeps its reward_auto_send.
    const bool big = IsBigScrollView();
    // The list not shown is also switched off, so that it takes no drag from the other.
    for (const auto& [list, shown] : {std::pair{m_BigScrollView, big}, std::pair{m_SmallScrollView, !big}}) {
        list->GetComponent<UIPanel>()->SetAlpha(shown ? 1 : 0);
        list->Object().SetActive(shown);
    }
    ShownList()->Init(0, Bind(this, &POPUP_Package::OnItemInit), {}, Bind(this, &POPUP_Package::OnItemChange));
    Refresh();
}

// A package that the account does not know cannot be shown.
void POPUP_Package::Begin() {
    PopupBase::Begin();
    if (!mPackage) {
        AlarmManager::Instance().Show("Main_PackageInfoInvalidAlarm");
        // Has to come before Close, so that the default closing sound is off by then.
        SetDefaultPlaySoundWhenClosed(false);
        return Close();
    }
    RefreshList();
}

void POPUP_Package::UnInit() {
    m_BackGround->UnSet();
    m_Model->UnSet();
    m_BigScrollView->ItemDestroy();
    m_SmallScrollView->ItemDestroy();
    PopupBase::UnInit();
}

bool POPUP_Package::IsBigScrollView() const {
    // No package counts as small, so ShownList() has an answer even then.
    return mPackage && mPackage->reward_auto_send;
}

const Ref<UIDraggablePanel2>& POPUP_Package::ShownList() const {
    return IsBigScrollView() ? m_BigScrollView : m_SmallScrollView;
}

// Needs a package, since mPackage is dereferenced at once. Init returns early without one, and the
// two handlers that call this keep the old package when no new one is found.
void POPUP_Package::Refresh() {
    const CS_IAPPackageInfoData& package = *mPackage;
    ShowPicture(*m_BackGround, package.bg_url);
    m_Model->SetMakePixelPerfect(true);
    ShowPicture(*m_Model, package.model_url);
    m_Title->SetText(package.description);
    m_Caution->SetText(package.caution);
    m_SubScription->SetText(package.subscription);
    LayoutBox::Flush();

    m_PurchaseButtonDisable->SetAlpha(package.is_purchase_enable ? 0 : 1);
    const std::string purchase = GlobalData::GetLocalizeText("POPUP_Package_Purchase");
    // Picks the button text. A package that may be bought shows the purchase text alone. One that
    // may not, on a server above kReasonVersion, shows the complete text over the reason if there
    // is one, the complete text alone if it is already bought, and otherwise the purchase text
    // under the disabled cover.
    if (package.is_purchase_enable || !GlobalData::IsServerVersionHigher(kReasonVersion)) {
        SetPurchaseButtonLabel(purchase);
    } else if (!package.is_purchase_disable_reason.empty()) {
        SetPurchaseButtonLabel(GlobalData::GetLocalizeText("POPUP_Package_PurchaseComplete"),
                               package.is_purchase_disable_reason);
    } else if (package.is_already_purchased) {
        SetPurchaseButtonLabel(GlobalData::GetLocalizeText("POPUP_Package_PurchaseComplete"));
    } else {
        SetPurchaseButtonLabel(purchase);
    }
    RefreshList();
}

void POPUP_Package::RefreshList() {
    const auto& rewards = OrEmpty(mPackage->reward_list);
    const Ref<UIDraggablePanel2>& list = ShownList();
    list->Refresh(rewards.Count());
    // Focuses the first reward that can be taken, or failing that the last one already taken. With
    // taken, taken, takeable, locked the focus is 2 and the list may scroll; with five rewards all
    // taken it is 4. If none is either, it stays -1, which is below kFirstFocusedRow, so the list
    // is not moved.
    int focus = rewards.FindIndex([](const auto& reward) { return reward->is_take_enable; });
    if (focus < 0) {
        for (int i = rewards.Count() - 1; i >= 0 && focus < 0; --i) {
            if (rewards[i]->is_alreayd_taked) focus = i;
        }
    }
    // More rows than the view holds whole.
    const bool scrolls = list->CanMoveVertically() && list->endMatrixIndex() > list->constrainMaxRow();
    if (focus >= kFirstFocusedRow && scrolls) {
        // At the head, or as near as the end of the list allows.
        list->UpdateHeadIndexMoveOnTop(focus, true);
    }
}

// One line and two lines use different labels on the same button, so each overload blanks the
// labels of the other; otherwise old text would stay when the state changes.
void POPUP_Package::SetPurchaseButtonLabel(const std::string& center) {
    m_PurchaseButtonLabel_Center->SetText(center);
    m_PurchaseButtonLabel_Up->SetText("");
    m_PurchaseButtonLabel_Bottom->SetText("");
}

void POPUP_Package::SetPurchaseButtonLabel(const std::string& up, const std::string& bottom) {
    m_PurchaseButtonLabel_Center->SetText("");
    m_PurchaseButtonLabel_Up->SetText(up);
    m_PurchaseButtonLabel_Bottom->SetText(bottom);
}

void POPUP_Package::OnItemInit(const Items& items) {
    EachRow<UIPopupPackageBigContent>(items, [this](UIPopupPackageBigContent& row) { row.Init(this); });
}

void POPUP_Package::OnItemChange(const Items& items) {
    // Fills only rows marked NeedRefresh whose index lies inside the reward list. The component
    // found on the row decides how: a small row also gets the package number, a big one only its
    // reward.
    if (!mPackage) return;
    const auto& rewards = OrEmpty(mPackage->reward_list);
    for (const auto& item : items) {
        if (!item->NeedRefresh || !rewards.HasIndex(item->Index())) continue;
        const auto& reward = rewards[item->Index()];
        if (const auto small = item->ItemComponent<UIPopupPackageSmallContent>()) {
            small->Setup(mPackage->package_idn, reward);
        } else if (const auto big = item->ItemComponent<UIPopupPackageBigContent>()) {
            big->Setup(reward);
        }
    }
}

void POPUP_Package::OnSubscriptionClicked(const std::string& link) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_GemPurchaseInformation::OpenLink(link);
}

// Buying

void POPUP_Package::OnPurchaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPackage) return;
    // Stops only for a package already bought, not for one that is merely disabled. Such a package
    // still goes on to the check, whose result decides.
    if (mPackage->is_already_purchased) return AlarmManager::Instance().Show("POPUP_Package_PurchaseAlready");
    // A true result ends the click before any check is asked for.
    if (GameMain::Instance().CheckIAPRestoreSilent({}, true, false)) return;
    PackagePurchase::Check(mPackage->package_idn, Bind(this, &POPUP_Package::OnPackagePurchaseCheckHandler));
}

void POPUP_Package::OnPackagePurchaseCheckHandler(Result result, const std::string& message,
                                                  const std::string& product_id) {
    // The product id that Buy needs comes with the check's answer, so the two steps cannot be
    // swapped.
    if (result != Result::Success) return PackagePurchase::ShowCheckRefusal(result, message, kTexts);
    PackagePurchase::Buy(product_id, Bind(this, &POPUP_Package::InAppPurchaseHandler));
}

void POPUP_Package::InAppPurchaseHandler(Result result, const std::string& message) {
    if (result != Result::Success) return PackagePurchase::ShowPurchaseFailure(result, message, kTexts);
    AlarmManager::Instance().Show("POPUP_Package_SucceedPurchaseGem");
    // Takes the account's current copy, so that Refresh shows the state after the purchase. If the
    // lookup finds none, the old copy stays and Refresh still has a package to read.
    if (const auto updated = PlayerPackageData::Instance().GetPackage(mPackage->package_idn)) mPackage = updated;
    Refresh();
}

// Asks for this one package by number. The popup keeps showing the old copy until the answer
// arrives.
void POPUP_Package::NeedPackageInfoRefresh() {
    if (!mPackage) return;
    C2G_PackageInfoGet request;
    request.package_idn = mPackage->package_idn;
    Network::Instance().Ask(request, Bind(this, &POPUP_Package::G2C_PackageInfoGetAckHandler));
}

void POPUP_Package::G2C_PackageInfoGetAckHandler(const G2C_PackageInfoGetAck& packet) {
    // An answer without a package only shows a message; replacing mPackage with nothing would
    // break Refresh, which reads it untested.
    if (!packet.package_info) return AlarmManager::Instance().Show("Main_PackageInfoInvalidAlarm");
    mPackage = packet.package_info;
    Refresh();
}

}  // namespace zqd
