#pragma once

#include "net/packets/fwd.h"
#include "ui/requests/equipment.h"

#include "engine/scene/component.h"

namespace zqd {

class EquipmentInfo;
class LocalizeText;
class POPUP_Equipment;
class UIHaveItemInfo;
class UIIcon;
class UILabel;
class UIPopupEquipmentInformation;
class UIPopupEquipmentSetEffect;
class UIPopupEquipmentSkill;
class UITabButton;
class UITabManager;
class UIWidget;

// One framed body of the equipment popup: the item's header, the unequip button with its cost currency, the sale line
// and the information, skill and set tabs. A body that was not set up ignores `Begin`, `Refresh` and `UnInit`; one
// whose content waits in its template takes it when it is set up or shown.
class UIPopupEquipment : public Component {
    ZQD_COMPONENT(UIPopupEquipment, Component);

public:
    // The equipment id must name a row of the table; a body without one shows nothing.
    void Init(Ref<POPUP_Equipment> popup, int equipment_idn, Shared<CS_EquipmentExpandData> expand_data, int card_idn);
    void Begin();
    void Refresh(bool forced);
    // Takes the record, which the popup's opener or the player's state keeps, and rebuilds every tab.
    void UpdateExpandData(Shared<CS_EquipmentExpandData> expand_data);
    void SetShow(bool show);
    void UnInit();
    void CloseWithOutSound(PopupEquipmentProperty::eCLOSE_TYPE type);
    void OnUnEquipClicked();

    int CardIDN() const { return mCardIDN; }
    int GetEquipmentIDN() const { return mEquipmentIDN; }
    const Shared<CS_EquipmentExpandData>& GetEquipExpandData() const { return mEquipExpandData; }
    int GetExpandIDN() const;
    const Shared<EquipmentInfo>& GetEquipmentInfo() const { return mEquipmentInfo; }
    bool IsMaxUpgrade() const;
    bool IsInit() const { return mIsInit; }
    Ref<POPUP_Equipment> Popup() const { return mPOPUP_Equipment; }
    Ref<UIHaveItemInfo> HaveItemInfo() const { return m_UIHaveItemInfo; }

    Ref<UIWidget> m_Frame;
    Ref<UIHaveItemInfo> m_UIHaveItemInfo;
    Ref<UIWidget> m_UnEquipBtn;
    Ref<UIIcon> m_UnEquipPointIcon;
    Ref<UITabManager> m_TabManager;
    Ref<UIWidget> m_TabGrid;
    Ref<UITabButton> m_EquipmentSkillTabButton;
    Ref<UITabButton> m_EquipmentSetEffectTabButton;
    Ref<UIPopupEquipmentInformation> m_Information;
    Ref<UIPopupEquipmentSkill> m_Skill;
    Ref<UIPopupEquipmentSetEffect> m_SetEffect;
    Ref<UIWidget> m_SubInfoParent;
    Ref<LocalizeText> m_SubInfoText;
    Ref<UIWidget> m_SellParent;
    Ref<UILabel> m_SellUnitPrice;
    // The caption of the set tab.
    Ref<UILabel> m_SetEffectTabName;
    // Room at the foot as tall as the target's actions, which the worn piece's body takes beside the target.
    Ref<UIWidget> m_ActionsRoom;

private:
    void SetupHeader(bool hide_have_count);
    void SetupSubInfo();
    void SetSubInfo(bool show_price, const std::string& key, bool red);

    int mCardIDN = 0;
    int mEquipmentIDN = 0;
    Shared<CS_EquipmentExpandData> mEquipExpandData;
    Shared<EquipmentInfo> mEquipmentInfo;
    bool mIsInit = false;
    Ref<POPUP_Equipment> mPOPUP_Equipment;
};

}  // namespace zqd
