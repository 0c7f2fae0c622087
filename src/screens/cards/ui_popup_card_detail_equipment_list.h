#pragma once

#include <map>

#include "engine/scene/component.h"
#include "player/record_lists.h"
#include "screens/cards/card_detail_popup_link.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class EquipmentInfo;
class UIComboBox;
class UI_Equip;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;
struct EquipmentAbilityInfo;
struct EquipmentPairDataInfo;

// One entry of the equipment list: the item, its first two abilities and how the first compares with what the card
// wears in that socket, darkened when the card cannot wear it or when it is not of the kind chosen.
class UIPopupCardDetailEquipmentListContent : public Component {
    ZQD_COMPONENT(UIPopupCardDetailEquipmentListContent, Component);

public:
    void Init(Ref<CardDetailPopupActions> popup);
    void UnInit();
    void Setup(int equipment_idn, int expand_idn, const std::string& icon_id, int grade, int jewel_slot, int count,
               bool is_equiped, int offer_enchant);
    void FilterOn(bool is_disable, bool is_red_alert);
    void UpdateOptionState(const EquipmentInfo& info, int offer_enchant);
    static void SetAbilityText(const EquipmentAbilityInfo& ability, int upgrade, const Ref<UILabel>& name,
                               const Ref<UILabel>& value);
    void SetShowEquipedTag(bool show);
    void OnClick();

    int EquipmentIDN = 0;
    int ExpandIDN = 0;

    Ref<SceneObject> m_EquipmnetParent;
    Ref<UILabel> m_EquipmentName;
    Ref<UILabel> m_FirstAbilityName;
    Ref<UILabel> m_FirstAbilityValue;
    Ref<UISpriteMulti> m_OptionStatIcon;
    Ref<UILabel> m_OptionVariation;
    Ref<UILabel> m_SecondAbilityName;
    Ref<UILabel> m_SecondAbilityValue;
    Ref<UISprite> m_Block;
    Ref<UIWidget> m_EquipedTag;

private:
    Ref<UI_Equip> mEquip;
    Ref<CardDetailPopupActions> mPopupCardDetail;
};

// The view left of the card detail's tabs that lists the equipment the card may put on, by kind and in either
// direction; an entry hands its item to the popup.
class UIPopupCardDetailEquipmentList : public Component {
    ZQD_COMPONENT(UIPopupCardDetailEquipmentList, Component);

public:
    ZQD_NESTED_ENUM(eEquipmentOrderBy, int32_t, All, Weapon, Armor, Accessory);
    using Pairs = Records<EquipmentPairDataInfo>;

    UIPopupCardDetailEquipmentList();

    void Init(Ref<CardDetailPopupActions> popup);
    void UnInit();
    // Builds the view, which waits for its first show, and sets it up.
    void PrepareView();
    void Refresh(bool is_create_pair_data);
    void OnForceSort(eEquipmentOrderBy order, bool run_callback);
    void OnChangeOrderByCombo(int key_idx, bool is_force);
    void OnDescendingClicked();

    eEquipmentOrderBy CurrentSortType() const { return mCurrentSortType; }
    void SetCurrentSortType(eEquipmentOrderBy order);
    int EquipmentCount() const { return mEquipPairList.Count(); }
    // The list as shown; the tutorial may reorder it in place.
    Pairs& EquipPairList() { return mEquipPairList; }
    bool IsDescending() const { return mIsDescending; }
    Ref<SceneObject> GetGuideEquipment(int equipment_idn) const;
    // The order in which the entries are shown, for a card of that level.
    static Pairs Sorted(const Pairs& pairs, eEquipmentOrderBy kind, bool descending, int card_level);

    Ref<UIWidget> m_CurrentWidget;
    Ref<UIDraggablePanel2> m_EquipmentScrollView;
    Ref<UIPopupCardDetailEquipmentListContent> m_Template;
    Ref<UISpriteMulti> m_EquipmentListOrderByIcon;
    Ref<UIComboBox> m_ComboBox;

private:
    void OnItemsMade(const UIDraggablePanel2::Items& items);
    void OnItemsRemoved(const UIDraggablePanel2::Items& items);
    void OnItemsChanged(const UIDraggablePanel2::Items& items);
    void UpdateOrderIcon();
    void SetUpView();

    std::map<int, std::string> mOrderByList;
    Pairs mEquipPairList;
    Ref<CardDetailPopupActions> mPopupCardDetail;
    eEquipmentOrderBy mCurrentSortType = eEquipmentOrderBy::All;
    bool mIsDescending = true;
    PooledUI<UI_Equip> mEquipment;
};

}  // namespace zqd
