#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class EquipmentInfo;
struct EquipmentPairDataInfo;
class UIComboBox;
class UIDraggablePanel2;
class UIEquipmentUpgradeCardPiecePickRadioButton;
class UIEquipmentUpgradeEquipment;
class UIEquipmentUpgradeIconContent;
class UIEquipmentUpgradeMaterial;
class UILabel;
class UIPanel;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_Equip;
class LocalizeText;

// Raises the upgrade level of one piece of equipment by composing other owned pieces into it. The page shows the
// piece now and after the chosen materials, a row of material slots, every owned weapon, armour and accessory sorted
// with the filter's kind first, the pick count of a touch, and the gold that the upgrade costs.
class PAGE_EquipmentUpgrade : public PageBase {
    ZQD_COMPONENT(PAGE_EquipmentUpgrade, PageBase);

public:
    ZQD_NESTED_ENUM(eListOrderBy, int32_t, All, Weapon, Armor, Accessory);
    ZQD_NESTED_ENUM(eSound, int32_t, UI_EnchantEquip);

    static constexpr int EQUIPMENT_PICK[2] = {1, 10};
    static constexpr const char* MATERIAL_EQUIP_EFFECT_ID = "UI_EnchantSlotOn";
    static constexpr const char* EQUIPMENT_UPGRADE_EFFECT_ID = "UI_EnchantTargetAct";
    static constexpr const char* EQUIPMENT_UPGRADE_UP_EFFECT_ID = "UI_EnchantTargetActUp";
    static constexpr const char* MATERIAL_UPGRADE_EFFECT_ID = "UI_EnchantSlotAct";

    // Lives as long as the application.
    struct CPageEquipmentUpgradeMemory {
        int LastEquipmentPick = 0;
    };
    static CPageEquipmentUpgradeMemory& PageEquipmentUpgradeMemory();

    // Three ints: the equipment, its expand id and the card that wears it; the item must be the player's.
    bool CheckValidParam(const ValueList& params) override;
    Routine PostInit() override;
    void UnInit() override;
    void HidePage(const Shared<WaitEventDelegate>& wait) override;
    void Begin() override;
    ValueList ConvertShortcutParams(const std::string& text) override;
    void OnReActive(const std::string& prev_popup_name, bool has_interaction) override;

    using PageBase::Refresh;
    void Refresh(bool is_create_pair_data);
    void RefreshMaterial();
    void OnChangeOrderByCombo(int key_idx, bool is_force);
    void OnClickedChangeOrderType();
    void UpdateEquipmentDescendingIcon();
    void OnClickedEquipment(Ref<UIEquipmentUpgradeIconContent> item);
    void OnClickedMaterial(Ref<UIEquipmentUpgradeMaterial> slot);
    void OnRadioButtonClicked(Ref<UIEquipmentUpgradeCardPiecePickRadioButton> button);
    void OnClickedInitation();
    void OnTooltipBtnClick();
    void OnClickedRunUpgrade();
    void OnCheckCallback(int btn_id, const ValueList& parms);
    void G2C_EquipmentCompositionUpgradeAckHandler(const G2C_EquipmentCompositionUpgradeAck& reply);

    // The material rules.
    bool AddMaterial(int equipment_idn, int expand_idn, int pick_count);
    bool RemoveMaterial(int equipment_idn, int expand_idn, int count);
    // True when the target is at, or the materials bring it to, its highest level.
    bool GetUpgradeEquipmentByMaterial(int& result_upgrade_value, float& result_upgrade_exp_sum) const;
    void UpdateUpgradeCost();

    // The candidates in the order shown; the tutorial may move one to the front.
    List<Shared<EquipmentPairDataInfo>>& EquipPairList() { return mEquipPairList; }
    Ref<SceneObject> GetEquipment(int index) const;
    const List<Shared<P_EquipUpgradeMaterialData>>& MaterialList() const { return mCurrentMaterialList; }
    int UpgradeCost() const { return mUpgradeCost; }
    int CurrentExpandIDN() const { return mCurrentExpandIDN; }
    int CurrentPickCount() const;
    eListOrderBy CurrentSortType() const { return mCurrentSortType; }

    Ref<UIDraggablePanel2> m_IconScrollView;
    Ref<UIEquipmentUpgradeIconContent> m_IconTemplate;
    Ref<UISpriteMulti> m_EquipmentListOrderByIcon;
    Ref<UIComboBox> m_ComboBox;
    Ref<UIEquipmentUpgradeEquipment> m_TargetEquipment;
    Ref<UIEquipmentUpgradeEquipment> m_NextEquipmnet;
    Ref<UISpriteMulti> m_Arrow;
    Ref<UIWidget> m_NextEquipmentHideAniRoot;
    Ref<UIWidget> m_StatusMessageBG;
    Ref<LocalizeText> m_StatusMessage;
    Ref<SceneObject> m_MaterialGrid;
    Ref<SceneObject> m_CardPiecePickGrid;
    Ref<UILabel> m_TotalUpgradeCost;
    Ref<UIPanel> m_EffectPanel;
    Ref<SceneObject> m_EquipmentUpgradeEffectParent;
    Ref<UIWidget> m_HelpButton;

private:
    Shared<CS_EquipmentExpandData> TargetRecord() const;
    int MaterialLevel(const P_EquipUpgradeMaterialData& entry) const;
    void SortCandidates();
    void OnIconInit(const List<Shared<class DP2ListItemBase>>& items);
    void OnIconRemove(const List<Shared<class DP2ListItemBase>>& items);
    void OnIconScrollChangeCallback(const List<Shared<class DP2ListItemBase>>& items);
    Routine PlayEquipmentUpgradeEffect(std::string effect_id);

    List<std::pair<int, std::string>> mOrderByList = {{0, "PAGE_EquipmentUpgrade_OrderByAll"},
                                                      {1, "PAGE_EquipmentUpgrade_OrderByWeapon"},
                                                      {2, "PAGE_EquipmentUpgrade_OrderByArmor"},
                                                      {3, "PAGE_EquipmentUpgrade_OrderByAccessory"}};
    bool mIsDescending = true;
    int mCurrentEquipmentIDN = 0;
    Shared<EquipmentInfo> mCurrentEquipmentInfo;
    int mCurrentExpandIDN = 0;
    Shared<CS_EquipmentExpandData> mCurrentExpandData;
    int mCurrentCardIDN = 0;
    Shared<CS_CardData> mCurrentCardData;
    int mCurrentUpgradeValue = 0;
    int mUpgradeCost = 0;
    List<Shared<P_EquipUpgradeMaterialData>> mCurrentMaterialList;
    List<Shared<EquipmentPairDataInfo>> mEquipPairList;
    List<Ref<UIEquipmentUpgradeMaterial>> mUIMaterialList;
    List<Ref<UIEquipmentUpgradeCardPiecePickRadioButton>> mEquipmentLastPickRadioList;
    Ref<UIEquipmentUpgradeCardPiecePickRadioButton> mCurrentEquipmentPickRadioButton;
    eListOrderBy mCurrentSortType = eListOrderBy::All;
    PooledUI<UI_Equip> mEquipmentTemplateOnIcon;
};

}  // namespace zqd
