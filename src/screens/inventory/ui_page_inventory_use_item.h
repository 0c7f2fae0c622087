#pragma once

#include <cstdint>

#include "base/vector.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "screens/inventory/page_inventory.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class GameTweenContainer;
class UIChangeCover;
class UIComboBox;
class UIInventoryUseItemEquipUseItemAni;
class UIManagementPackageSell;
class UIPageInventoryUseItem;
class UIPanel;
class UIRect;
class UISpriteMulti;
class UIWidget;
class UI_UseItem;
class UseItemInfo;
struct G2C_UseItemBagPositionAck;
struct UseItemPairDataInfo;

// One of the four places of the battle bag in the use-item tab. Held for a moment, its item can be dragged onto
// another place, or off the bag to take it out.
class UIInventoryUseItemtEquipedSlot : public UIDragDropItem {
    ZQD_COMPONENT(UIInventoryUseItemtEquipedSlot, UIDragDropItem);

public:
    void Init(const Ref<UIPageInventoryUseItem>& tab, int slot_idx);
    void UnInit();
    void SetEmpty();
    void Setup(int useitem_idn, int count);
    void OnClick();
    void PlayUnEquipAni(Action finished);
    void DragAndDropUseItem(int useitem_idn, bool is_remove);

    int UseItemIDN() const { return mUseItemIDN; }
    int SlotIdx() const { return mSlotIdx; }

    Ref<UIWidget> m_EquipmentWidget;
    Ref<UIWidget> m_EquipmentParent;
    Ref<UIRect> m_EqupiedLight;
    Ref<GameTweenContainer> m_UnEquipAnim;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;

private:
    int mUseItemIDN = 0;
    int mSlotIdx = 0;
    int mUseItemCount = 0;
    Vector3 mLocalScale{1, 1, 1};
    PooledUI<UI_UseItem> mUseItem;
    Ref<UIPageInventoryUseItem> mUIPageInventoryUseItem;
    // The slot that a drag began on, and its item as the drag began.
    static inline Ref<UIInventoryUseItemtEquipedSlot> mDragAndDropEquipedSlot;
    static inline int mDraggedUseItemIDN = 0;
};

// A use item of the list: its icon and count, the lock of one in the bag, the grey of one that the filter passes over,
// and while selling in bulk its tick box.
class UIInventoryUseItemListContent : public UIDragDropItem {
    ZQD_COMPONENT(UIInventoryUseItemListContent, UIDragDropItem);

public:
    void Init(const Ref<UIPageInventoryUseItem>& tab);
    void UnInit();
    void Setup(const Shared<UseItemInfo>& info, int count, bool is_sell_mode);
    void FillterOn(bool is_disable, bool is_in_bag, bool is_sell_selected);
    void UpdateCount(int count);
    void OnClick();

    int UseItemIDN() const { return mUseItemIDN; }

    Ref<SceneObject> m_UseItemParent;
    Ref<UIRect> m_LockedIMG;
    Ref<UIRect> m_Block;
    Ref<UIRect> m_CheckBox;
    Ref<UIRect> m_Selected;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;
    void OnDestroyed() override;

private:
    int mUseItemIDN = 0;
    bool mIsInBag = false;
    // The copy of the tab's icon that this row brought along.
    Ref<UI_UseItem> mUseItem;
    Ref<UIPageInventoryUseItem> mUIPageInventoryUseItem;
    static inline Ref<UIInventoryUseItemListContent> mDragAndDropUseItemContent;
    static inline int mDraggedUseItemIDN = 0;
};

// The ground around the bag: an item dropped on it goes to the first free place.
class UIInventoryUseItemEquipArea : public Component {
    ZQD_COMPONENT(UIInventoryUseItemEquipArea, Component);

public:
    void Init(const Ref<UIPageInventoryUseItem>& tab) { mUIPageInventoryUseItem = tab; }
    void AddBag(int useitem_idn);

private:
    Ref<UIPageInventoryUseItem> mUIPageInventoryUseItem;
};

// The use-item tab: the battle bag on the left and every owned use item on the right, filtered by kind, ordered, and
// sold in bulk. Each change of the bag is one request, and its reply plays the change.
class UIPageInventoryUseItem : public UIPageInventoryTabBody {
    ZQD_COMPONENT(UIPageInventoryUseItem, UIPageInventoryTabBody);

public:
    ZQD_NESTED_ENUM(eUSEITEM_ORDER_BY, int32_t, All, Bomb, Scroll, Potion);

    // Kept while the application runs.
    struct CInventoryUseItemMemory {
        eUSEITEM_ORDER_BY LastOrderByType = eUSEITEM_ORDER_BY::All;
        bool IsUseItemDescending = true;
    };
    static CInventoryUseItemMemory& InventoryUseItemMemory();

    void Init(const Ref<PAGE_Inventory>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;

    void RefreshLeft();
    void RefreshRight(bool re_collect);
    void OpenPopupItemManagement(int useitem_idn);
    void POPUP_ItemManagementClosed(int button, const ValueList& params);
    void EquipUseItem(int useitem_idn, int target_slot_pos);
    void UseItemBagChange(int useitem_idn, int bag_position);
    void PlayEquipEffect(const Ref<UIInventoryUseItemtEquipedSlot>& slot);
    const List<Ref<UIWidget>>& GetEquipedSlotWidgets() const { return mSlotwidgets; }
    bool IsPackageSellMode() const;
    void OnUseItemClicked(int useitem_idn);

    // Stable: equal keys keep the order that the list had.
    static void SortUseItems(List<Shared<UseItemPairDataInfo>>& items, eUSEITEM_ORDER_BY order, bool descending);

    void OnOrderByComboChange(int key, bool forced);
    void OnUseItemListOrderClicked();
    void OnPackageSellClicked();

    Ref<UIChangeCover> m_UIChangeCover;
    Ref<UIRect> m_Root;
    Ref<UIInventoryUseItemEquipUseItemAni> m_UseItemEquipAni;
    List<Ref<UIInventoryUseItemtEquipedSlot>> m_EquipedSlots;
    Ref<UIInventoryUseItemEquipArea> m_DragEquipArea;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIDraggablePanel2> m_UseItemScollview;
    Ref<UIInventoryUseItemListContent> m_ItemTemplate;
    Ref<UIComboBox> m_ComboBox;
    Ref<UISpriteMulti> m_UseItemListOrderByIcon;
    Ref<UIManagementPackageSell> m_PackageSell;

private:
    using Items = UIDraggablePanel2::Items;
    void InitLeft();
    void InitRight();
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);
    void G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& packet);
    void OnPackageSellOnOff();
    void OnPackageSellRefresh() { RefreshRight(false); }

    List<Ref<UIWidget>> mSlotwidgets;
    PooledUI<UI_UseItem> mUseItemTemplate;
    eUSEITEM_ORDER_BY mCurrentUseItemOrderBy = eUSEITEM_ORDER_BY::All;
    bool mIsDescending = true;
    List<Shared<UseItemPairDataInfo>> mUseItemPairList;
};

}  // namespace zqd
