#pragma once

#include "base/vector.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/inventory.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class GameTweenContainer;
class POPUP_UseItem;
class UIChangeCover;
class UIInventoryUseItemEquipUseItemAni;
class UIPanel;
class UIRect;
class UIWidget;
class UI_UseItem;
class UseItemInfo;
struct G2C_UseItemBagPositionAck;
struct UseItemPairDataInfo;

// A place of the battle bag in the bag popup. Held for a moment, its item can be dragged to another place or off the
// bag.
class UIPopupUseItemSlotInBag : public UIDragDropItem {
    ZQD_COMPONENT(UIPopupUseItemSlotInBag, UIDragDropItem);

public:
    void Init(const Ref<POPUP_UseItem>& popup, int slot_idx);
    void UnInit();
    void SetEmpty();
    void Setup(const Shared<UseItemInfo>& info, int count);
    void OnClickedUseItem();
    void DragAndDropUseItem(int useitem_idn, bool is_remove);
    void PlayUnEquipAni(Action finished);

    int UseItemIDN() const;
    int SlotIdx() const { return mSlotIdx; }

    Ref<UIWidget> m_BackGround;
    Ref<UIWidget> m_UseItemParent;
    Ref<GameTweenContainer> m_UnEquipAnim;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;

private:
    int mSlotIdx = 0;
    Ref<POPUP_UseItem> mPopupUseItem;
    PooledUI<UI_UseItem> mUseItem;
    Shared<UseItemInfo> mUseItemInfo;
    Vector3 mUseItemLocalScale{1, 1, 1};
    static inline Ref<UIPopupUseItemSlotInBag> mDragAndDropUseItemContent;
    static inline int mDraggedUseItemIDN = 0;
};

// An owned use item of the bag popup's list.
class UIPopupUseItemUseItem : public UIDragDropItem {
    ZQD_COMPONENT(UIPopupUseItemUseItem, UIDragDropItem);

public:
    void Init(const Ref<POPUP_UseItem>& popup);
    void UnInit();
    void Setup(const Shared<UseItemInfo>& info, int count, bool is_in_bag);
    void OnClickedUseItem();

    int UseItemIDN() const;

    Ref<UIWidget> m_UseItemParent;
    Ref<UIRect> m_LockedIMG;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;
    void OnDestroyed() override;

private:
    Ref<POPUP_UseItem> mPopupUseItem;
    PooledUI<UI_UseItem> mUseItem;
    bool mIsInBag = false;
    static inline Ref<UIPopupUseItemUseItem> mDragAndDropUseItemContent;
    static inline int mDraggedUseItemIDN = 0;
};

// The ground around the bag in the bag popup.
class UIPopupUseItemDropAreaInBag : public Component {
    ZQD_COMPONENT(UIPopupUseItemDropAreaInBag, Component);

public:
    void Init(const Ref<POPUP_UseItem>& popup) { mPopupUseItem = popup; }
    void AddBag(int useitem_idn);

private:
    Ref<POPUP_UseItem> mPopupUseItem;
};

// The battle bag from the preparation screens: the four places above the owned use items, filled, moved and emptied
// by dragging or through the item's popup, one request for each change.
class POPUP_UseItem : public PopupOf<PopupUseItemProperty> {
    ZQD_COMPONENT(POPUP_UseItem, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback closed_callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void Refresh() { Refresh(true); }
    void Refresh(bool re_collect);
    void OpenPopupItemManagement(int useitem_idn);
    void POPUP_ItemManagementClosed(int button, const ValueList& params);
    void EquipUseItem(int useitem_idn, int target_slot_pos);
    void UseItemBagChange(int useitem_idn, int bag_position);
    void PlayEquipEffect(const Ref<UIPopupUseItemSlotInBag>& slot);

    Ref<SceneObject> m_UseItemInBagGrid;
    Ref<UIDraggablePanel2> m_UseItemScrollView;
    Ref<UIPopupUseItemDropAreaInBag> m_DropAreaInBag;
    Ref<UIChangeCover> m_UIChangeCover;
    Ref<UIInventoryUseItemEquipUseItemAni> m_UseItemEquipAni;
    Ref<UIPanel> m_EffectPanel;

private:
    using Items = UIDraggablePanel2::Items;
    void OnInitUseItem(const Items& items);
    void OnUnInitUseItem(const Items& items);
    void OnChangedUseItem(const Items& items);
    void G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& packet);

    List<Ref<UIPopupUseItemSlotInBag>> m_SlotListInBag;
    List<Shared<UseItemPairDataInfo>> mUseItemList;
    bool mBegun = false;
};

}  // namespace zqd
