#pragma once

#include <cstdint>

#include "net/packets/battle_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class EquipmentInfo;
class POPUP_QuickSelection;
class UIDisable;
class UIEquipQuickSelectionItem;
class UILabel;
class UIPopupEquipment;
class UISprite;
class UIWidget;
class UI_Equip;

// One piece of equipment that a resource can be made into; a touch shows its tooltip.
class UIPopupEquipmentMakeEquipment : public Component {
    ZQD_COMPONENT(UIPopupEquipmentMakeEquipment, Component);

public:
    void Init();
    void Setup(const Shared<EquipmentInfo>& info);
    void UnInit();
    void OnClick();

    Ref<SceneObject> m_EquipmentParent;

private:
    PooledUI<UI_Equip> mEquipment;
};

// The information tab: a piece's upgrade or promotion and its jewels, a jewel's description, or what a resource can
// be made into. In the arena lab it puts an offered jewel into the opener's record.
class UIPopupEquipmentInformation : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPopupEquipmentInformation, UITabButtonBodyBase);

public:
    void Init(Ref<UIPopupEquipment> body, eEQUIP_SOCKET_TYPE socket_type, eBattleMode battle_mode);
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh();
    void NeedForcedRefresh();
    void SetUpgradeBtnEnable(bool enable);
    void SetResourceBtnEnable(bool enable);
    // Does nothing: the rows go with the next refresh or with the tab.
    void UnInit() {}
    // Frees the rows that the last refresh made.
    void ClearRows();

    void OnEquipmentUpgradeClicked();
    void OnEquipmentPromotionClicked();
    void OnEquipReosurceClicked();
    void OnEquipResource_1_Clicked();
    void OnEquipResource_2_Clicked();
    void OnEquipResourceOpen(uint8_t position);
    void OnEquipJewelSelectedCallback(Ref<POPUP_QuickSelection> popup, Ref<UIEquipQuickSelectionItem> item);
    uint8_t SelectedResourcePosition() const { return mTempSelectResourcePosition; }

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_EquipmentRoot;
    Ref<UILabel> m_EquipmentDescription;
    Ref<UILabel> m_JewelDescription;
    Ref<UILabel> m_ResourceDescription;
    Ref<UIWidget> m_EquipmentUpgradeButton;
    Ref<UIWidget> m_EquipmentPromotionButton;
    Ref<UIDisable> m_EquipmentUpgradeButtonDisable;
    Ref<UIWidget> m_UpgradeLockImg;
    Ref<UILabel> m_UpgradeText;
    Ref<UIWidget> m_EquipResourceButton;
    Ref<UIDisable> m_EquipResourceButtonDisable;
    Ref<UIWidget> m_ResourceLockImg;
    Ref<UILabel> m_ResourceText;
    Ref<UIWidget> m_JewelRoot;
    Ref<UIWidget> m_ResourceRoot;
    Ref<UIWidget> m_EquipmentProductListRoot;
    Ref<UILabel> m_EnableMakeEquipmentLable;
    Ref<UIWidget> m_MakeEquipmentGrid;
    Ref<UIPopupEquipmentMakeEquipment> m_MakeEquipmentTemplate;
    Ref<UIWidget> m_EquipResource2BtnRoot;
    Ref<UIWidget> m_EquipResource2Btn_1;
    Ref<UIWidget> m_EquipResource2Btn_2;

private:
    void OnPromotionClosed(int button);
    void OnResourceEquipClosed(int button);

    List<Ref<UIPopupEquipmentMakeEquipment>> mMakeEquipmentList;
    Ref<UIPopupEquipment> mUIPopupEquipment;
    Ref<POPUP_QuickSelection> mQuickSelection;
    int mChosenJewelIDN = 0;
    int mCurrentEquipmentIDN = 0;
    int mCurrentExpandIDN = 0;
    eBattleMode mBattleMode = eBattleMode::WorldDungeon;
    uint8_t mTempSelectResourcePosition = 0;
};

}  // namespace zqd
