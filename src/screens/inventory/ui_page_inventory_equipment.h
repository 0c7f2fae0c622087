#pragma once

#include "net/packets/card_data_enums.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_page_inventory_menu.h"
#include "tables/equipment_info.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class TweenAlpha;
class UIComboBox;
class UIGrid;
class UIManagementPackageSell;
class UIPageInventoryEquipment;
class UIPageInventoryEquipmentDissolve;
class UIInventoryEquipmentMenuDefault;
class UIRect;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_Equip;

// An owned piece or stack of the equipment list, dimmed when its kind is not the one brought forward, and while a bulk
// panel is open with its tick box.
class UIInventoryEquipmentListContent : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentListContent, Component);

public:
    using delegateEquipmentClickedCallback = Delegate<void(int equipment_idn, int expand_idn)>;

    void Init(delegateEquipmentClickedCallback clicked);
    void UnInit();
    void Setup(const Shared<EquipmentInfo>& info, int expand_idn, int count, bool selection_mode);
    void FilterOn(bool dimmed, bool red_alert, bool selected);
    void OnClick();

    int EquipmentIDN() const { return mEquipmentIDN; }
    int ExpandIDN() const { return mExpandIDN; }

    Ref<SceneObject> m_EquipParent;
    // The holder of the covers, which take their content when one is first wanted; none of them until then.
    Ref<UIWidget> m_Covers;
    Ref<UISprite> m_Block;
    Ref<UIRect> m_CheckBox;
    Ref<UIRect> m_Selected;

private:
    bool TakeCovers(bool make);

    delegateEquipmentClickedCallback mEquipmentClickedCallback;
    int mEquipmentIDN = 0;
    int mExpandIDN = 0;
    Ref<UI_Equip> mEquip;
};

// A button of the production menu that opens the list of one kind of equipment to make.
class UIInventoryEquipmentMenuDefaultProductButton : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentMenuDefaultProductButton, Component);

public:
    void Init(const Ref<UIInventoryEquipmentMenuDefault>& menu);
    void SetShowWing(bool show);
    void OnClickedThisButton();

    eEQUIP_SOCKET_TYPE m_SocketType = eEQUIP_SOCKET_TYPE::None;
    Ref<UISprite> m_ProductIcon;
    Ref<UIRect> m_Wing;
    Ref<LocalizeText> m_ProductName;

private:
    Ref<UIInventoryEquipmentMenuDefault> mMenuDefault;
};

// The equipment tab's first menu: general or set equipment, and a button for each kind to make.
class UIInventoryEquipmentMenuDefault : public UIPageInventoryMenu {
    ZQD_COMPONENT(UIInventoryEquipmentMenuDefault, UIPageInventoryMenu);

public:
    ZQD_NESTED_ENUM(eEquipmentType, int32_t, General, Set);

    void Init(const Ref<UIPageInventoryMenuManager>& manager) override;
    void Refresh() override { Refresh(false); }
    void Refresh(bool product_buttons);
    void OnGeneralEquipmentClicked();
    void OnSetEquipmentClicked();
    void GotoProductList(eEQUIP_SOCKET_TYPE socket_type);

    Ref<UIRect> m_GeneralOnlyRoot;
    Ref<UIRect> m_MultiRoot;
    Ref<UISpriteMulti> m_GenealOnlyEquipmentButton;
    Ref<LocalizeText> m_GeneralOnlyEquipmentText;
    Ref<UISpriteMulti> m_GeneralEquipmentButton;
    Ref<LocalizeText> m_GeneralEquipmentText;
    Ref<UISpriteMulti> m_SetEquipmentButton;
    Ref<LocalizeText> m_SetEquipmentText;
    Ref<UIGrid> m_ProductButtonsGrid;
    List<Ref<UIInventoryEquipmentMenuDefaultProductButton>> m_ProductButtons;

private:
    bool mIsGeneralOnly = false;
    eEquipmentType mCurrentEquipmentType = eEquipmentType::General;
};

// The lines from the materials of a recipe to its product, lit for the materials that are owned in full.
class UIInventoryEquipmentMenuLink : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentMenuLink, Component);

public:
    void SetShow(bool show);
    void Setup(bool first, bool second, bool third);

    Ref<UIRect> m_ParentWidget;
    List<Ref<UIRect>> m_Material_1_Widgets;
    List<Ref<UIRect>> m_Material_2_Widgets;
    List<Ref<UIRect>> m_Material_3_Widgets;
    List<Ref<UIRect>> m_Material_1_2_Widgets;
    List<Ref<UIRect>> m_Material_1_3_Widgets;
    List<Ref<UIRect>> m_Material_2_3_Widgets;
    List<Ref<UIRect>> m_Material_1_2_3_Widgets;
};

// The link lines for one, two or three materials, and the glow of a recipe that can be made now.
class UIInventoryEquipmentMenuLinkManager : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentMenuLinkManager, Component);

public:
    void Setup(const Shared<EquipmentInfo>& info);

    List<Ref<UIRect>> m_BackGroundLines;
    List<Ref<UIInventoryEquipmentMenuLink>> m_Links;
    List<Ref<UIRect>> m_Effects;

private:
    void Init();

    Ref<TweenAlpha> mEffectAlphaAnim;
};

// The equipment, jewel and resource tabs: the owned items in their orders, sold or dissolved in bulk, beside the menus
// that make equipment. A tap opens the equipment popup, or ticks the item while a bulk panel is open.
class UIPageInventoryEquipment : public UIPageInventoryTabBody {
    ZQD_COMPONENT(UIPageInventoryEquipment, UIPageInventoryTabBody);

public:
    static constexpr const char* MENU_DEFAULT = "Default";
    static constexpr const char* MENU_PRODUCT_LIST = "ProductList";
    static constexpr const char* MENU_SET_PRODUCT_LIST = "SetProductList";
    static constexpr const char* MENU_PRODUCT = "Product";

    ZQD_NESTED_ENUM(eEQUIPMENT_ORDER_BY, int32_t, All, Weapon, Armor, Accessory);

    struct CInventoryEquipmentMemeory {
        eEQUIPMENT_ORDER_BY LastOrderByType = eEQUIPMENT_ORDER_BY::All;
        bool IsEquipmentDescending = true;
    };
    static CInventoryEquipmentMemeory& InventoryEquipmentMemory();

    void Init(const Ref<PAGE_Inventory>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;
    bool HandleBackKeyProcess() override;

    void RefreshRight(bool new_data);
    void OpenPopupEquipmentManagement(int equipment_idn, int expand_idn);
    void OpenPopupEquipmentDropGuide(int equipment_idn, int expand_idn);
    void ClosePackageSellAndDisolve();
    void OnEquipmentClicked(int equipment_idn, int expand_idn);

    void OnPackageSellClicked();
    void OnPackageEquipmentDissolveClicked();
    void OnNotExistEquipmentSellClicked();
    void OnNotExistEquipmentDissoveClicked();
    void OnEquipmentListOrderClicked();
    void OnChangeOrderByCombo(int key, bool forced);

    // Stable; keeps the fill order for other contents.
    static void SortEntries(List<Shared<EquipmentPairDataInfo>>& entries, eINVENTORY_CONTENTS content,
                            eEQUIPMENT_ORDER_BY order, bool descending);
    // The entries in the order shown; the tutorial may move one to the front while the list refreshes, for which the
    // tab first takes a list of its own.
    List<Shared<EquipmentPairDataInfo>>& EquipmentPairDataList();
    const List<Shared<EquipmentPairDataInfo>>& EquipmentPairDataList() const { return *mEquipmentPairDataList; }
    Ref<SceneObject> GetItem(int index) const;
    const Ref<UIPageInventoryMenuManager>& MenuManager() const { return m_EquipmentMenu; }

    Ref<UIRect> m_Root;
    Ref<UIPageInventoryMenuManager> m_EquipmentMenu;
    Ref<UIDraggablePanel2> m_EquipmentScrollView;
    Ref<UIInventoryEquipmentListContent> m_EquipmentTemplate;
    Ref<UISpriteMulti> m_EquipmentListOrderByIcon;
    Ref<UIManagementPackageSell> m_PackageSell;
    Ref<UIPageInventoryEquipmentDissolve> m_PackageDissolve;
    Ref<UIRect> m_PackageSellButtonCover;
    Ref<UIRect> m_PackageDissolveButtonCover;
    Ref<UIRect> m_EquipmentComboBoxPanel;
    Ref<UIComboBox> m_EquipmentComboBox;
    Ref<UIInventoryEquipmentMenuLinkManager> m_LinkManager;

private:
    using Items = UIDraggablePanel2::Items;
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnItemChanged(const Items& items);
    void OnMenuChanged(Ref<UIPageInventoryMenu> menu);
    void OnPackageSellRefresh() { RefreshRight(false); }
    bool HasSellable() const { return mHasSellable; }
    bool HasDissolvable() const { return mHasDissolvable; }
    void PutInOrder(bool kept);

    PooledUI<UI_Equip> mEquipment;
    eEQUIPMENT_ORDER_BY mCurrentOrderByType = eEQUIPMENT_ORDER_BY::All;
    bool mIsEquipmentDescending = true;
    // The pairs listed, before their order: the player state's own list, or what a bulk panel lets through.
    SharedList<Shared<EquipmentPairDataInfo>> mListedPairs = ShareList<Shared<EquipmentPairDataInfo>>();
    // The entries shown, shared with the lists kept in order unless `mOwnsList`.
    SharedList<Shared<EquipmentPairDataInfo>> mEquipmentPairDataList = ShareList<Shared<EquipmentPairDataInfo>>();
    bool mOwnsList = true;
    bool mHasSellable = false;
    bool mHasDissolvable = false;
    eINVENTORY_CONTENTS mCurrentInventoryContent = eINVENTORY_CONTENTS::None;
};

}  // namespace zqd
