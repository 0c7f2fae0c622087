#pragma once

#include "net/packets/card_data_enums.h"
#include "screens/inventory/ui_page_inventory_menu.h"
#include "tables/equipment_info.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class TweenAlpha;
class UIInventoryEquipmentMenuProductList;
class UILabel;
class UIRect;
class UISprite;
class UISpriteMulti;
class UI_Equip;

// An equipment that the forge can make: its name, how many are owned, and a pulsing mark while it can be made now.
class UIInventoryEquipmentMenuProductListContent : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentMenuProductListContent, Component);

public:
    // The list that it belongs to, either of the two.
    void Init(const Ref<UIPageInventoryMenu>& menu);
    void Setup(const Shared<EquipmentInfo>& info);
    void OnClick();

    int EquipmentIDN() const;

    Ref<SceneObject> m_EquipmentParent;
    Ref<UILabel> m_EquipmentName;
    Ref<UILabel> m_EquipmentHaveCount;
    Ref<UIRect> m_Enalbe;
    Ref<TweenAlpha> m_AlphaAni;

private:
    Ref<UI_Equip> mEquipment;
    Ref<UIPageInventoryMenu> mUIInventoryEquipmentMenuProductList;
};

// A button of the grade strip, lit where something of its grade can be made now.
class UIInventoryEquipmentMenuProductListGradeButton : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentMenuProductListGradeButton, Component);

public:
    struct GradeClass {
        ZQD_SCENE_RECORD(GradeClass);
        Ref<SceneObject> m_Root;
        Ref<UILabel> m_GradeText;
    };

    void Init(const Ref<UIInventoryEquipmentMenuProductList>& list) { mUIEquipmentProductList = list; }
    void Setup(int grade, bool selected, bool enabled, bool first, bool last);
    void OnClick();

    int Grade() const { return mGrade; }

    Ref<UISpriteMulti> m_BackGroundSpriteMulti;
    Ref<UISpriteMulti> m_BgColorMultiSprite;
    Ref<UISprite> m_EnableIcon;
    Ref<UIRect> m_SelectedDot;
    int m_GradeLeftRightTextMinWidth = 48;
    List<GradeClass> m_GradeTooltips;

private:
    Ref<UIInventoryEquipmentMenuProductList> mUIEquipmentProductList;
    int mGrade = 0;
};

// What the forge can make for one kind, not of a set, one grade at a time; what can be made now comes first.
class UIInventoryEquipmentMenuProductList : public UIPageInventoryMenu {
    ZQD_COMPONENT(UIInventoryEquipmentMenuProductList, UIPageInventoryMenu);

public:
    void Init(const Ref<UIPageInventoryMenuManager>& manager) override;
    void UnInit() override;
    void Show(const Shared<ValueList>& prams) override;
    void Hide(bool param_reset) override;
    void Refresh() override { Refresh(mSelectedGrade, false, true); }
    void Refresh(int grade, bool reset_position, bool nudge_strip);
    void OnEquipmentClicked(int equipment_idn);
    void OnChangeGradeClicked(int grade);
    Ref<SceneObject> GetProduct(int equipment_idn);
    Ref<SceneObject> GetGuideGradeButton() const;

    int Grade() const { return mSelectedGrade; }
    const List<Shared<EquipmentInfo>>& Rows() const { return mEquipmentInfoList; }

    // The rows of a kind that the forge makes, of a set or not, up to its highest grade.
    static List<Shared<EquipmentInfo>> Producible(eEQUIP_SOCKET_TYPE socket, bool sets, int max_grade);
    // Makeable now first, then grade high first; equal keys keep table order.
    static void SortProducible(List<Shared<EquipmentInfo>>& rows);
    static int ProductMaxGrade();

    Ref<UISprite> m_TitleIcon;
    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_EquipmentScrollView;
    Ref<UIInventoryEquipmentMenuProductListContent> m_Template;
    Ref<UIDraggablePanel2> m_GradeButtonScrollView;

protected:
    void SetUpContent() override;

private:
    using Items = UIDraggablePanel2::Items;
    void OnChangeGradeButtonCallback(const Items& items);
    Routine NudgeStrip(int grade, int half);

    eEQUIP_SOCKET_TYPE mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
    int mSelectedGrade = 1;
    List<Shared<EquipmentInfo>> mEquipmentInfoList;
    PooledUI<UI_Equip> mEquipment;
    int mMaxGrade = 0;
};

// What the forge can make for one kind of a set, all grades up to its highest.
class UIInventoryEquipmentMenuProducListSetEquipment : public UIPageInventoryMenu {
    ZQD_COMPONENT(UIInventoryEquipmentMenuProducListSetEquipment, UIPageInventoryMenu);

public:
    void Init(const Ref<UIPageInventoryMenuManager>& manager) override;
    void UnInit() override;
    void Show(const Shared<ValueList>& prams) override;
    void Hide(bool param_reset) override;
    void Refresh() override { Refresh(false); }
    void Refresh(bool reset_position);
    void OnEquipmentClicked(int equipment_idn);

    const List<Shared<EquipmentInfo>>& Rows() const { return mEquipmentInfoList; }

    Ref<UISprite> m_TitleIcon;
    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_EquipmentScrollView;
    Ref<UIInventoryEquipmentMenuProductListContent> m_Template;

protected:
    void SetUpContent() override;

private:
    eEQUIP_SOCKET_TYPE mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
    List<Shared<EquipmentInfo>> mEquipmentInfoList;
    PooledUI<UI_Equip> mEquipment;
    int mMaxGrade = 0;
};

}  // namespace zqd
