#pragma once

#include <string>

#include "base/shared.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class QJUI_ImageLoader;
class UILabel;
class UIWidget;

// One package sold for money: its title, pictures, caution and subscription texts, its rewards and a purchase button.
// The server checks a purchase before the store takes it. Rewards that are sent by themselves stand in a big list;
// rewards handed out step by step in a small one, each with its own take button.
class POPUP_Package : public PopupOf<PopupPackageProperty> {
    ZQD_COMPONENT(POPUP_Package, PopupBase);

public:
    static void OpenPopup(int package_idn, delegatePopupCallback callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void Refresh();
    void RefreshList();
    bool IsBigScrollView() const;
    void SetPurchaseButtonLabel(const std::string& center);
    void SetPurchaseButtonLabel(const std::string& up, const std::string& bottom);
    void OnPurchaseClicked();
    void OnSubscriptionClicked(const std::string& link);
    // A take that the server refused: the package is fetched again.
    void NeedPackageInfoRefresh();

    const Shared<CS_IAPPackageInfoData>& Package() const { return mPackage; }

    Ref<UILabel> m_Title;
    Ref<QJUI_ImageLoader> m_BackGround;
    Ref<QJUI_ImageLoader> m_Model;
    Ref<UIWidget> m_PurchaseButtonDisable;
    Ref<UILabel> m_PurchaseButtonLabel_Center;
    Ref<UILabel> m_PurchaseButtonLabel_Up;
    Ref<UILabel> m_PurchaseButtonLabel_Bottom;
    Ref<UIWidget> m_CautionTable;
    Ref<UILabel> m_Caution;
    Ref<UILabel> m_SubScription;
    Ref<UIDraggablePanel2> m_BigScrollView;
    Ref<UIDraggablePanel2> m_SmallScrollView;

private:
    using Items = UIDraggablePanel2::Items;

    const Ref<UIDraggablePanel2>& ShownList() const;
    void OnItemInit(const Items& items);
    void OnItemChange(const Items& items);
    void OnPackagePurchaseCheckHandler(eInAppPurchaseResult result, const std::string& message,
                                       const std::string& product_id);
    void InAppPurchaseHandler(eInAppPurchaseResult result, const std::string& message);
    void G2C_PackageInfoGetAckHandler(const G2C_PackageInfoGetAck& packet);

    Shared<CS_IAPPackageInfoData> mPackage;
};

}  // namespace zqd
