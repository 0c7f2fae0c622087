#include "screens/inventory/popup_use_item.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/item.h"
#include "player/player_use_item_data.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/ui_inventory_use_item_equip_ani.h"
#include "screens/inventory/use_item_bag.h"
#include "tables/use_item_info.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupUseItemSlotInBag) {
    ZQD_FIELDS(m_BackGround, m_UseItemParent, m_UnEquipAnim);
    ZQD_HANDLERS(OnClickedUseItem);
}

ZQD_DESCRIBE(UIPopupUseItemUseItem) {
    ZQD_FIELDS(m_UseItemParent, m_LockedIMG);
    ZQD_HANDLERS(OnClickedUseItem);
}

ZQD_DESCRIBE(UIPopupUseItemDropAreaInBag) {}

ZQD_DESCRIBE(POPUP_UseItem) {
    ZQD_FIELDS(m_UseItemInBagGrid, m_UseItemScrollView, m_DropAreaInBag, m_UIChangeCover, m_UseItemEquipAni,
               m_EffectPanel);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

PooledUI<UI_UseItem> MakeIcon(const Ref<UIWidget>& parent) {
    PooledUI<UI_UseItem> icon = PrefabManager::Instance().TakeUI<UI_UseItem>(&parent->Object());
    icon->ClickEnable(false, {});
    icon->AddWidgetsDepth(20, 0);
    return icon;
}

}  // namespace

// A bag place

void UIPopupUseItemSlotInBag::Init(const Ref<POPUP_UseItem>& popup, int slot_idx) {
    mPopupUseItem = popup;
    mSlotIdx = slot_idx;
    if (!mUseItem) mUseItem = MakeIcon(m_UseItemParent);
    SetEmpty();
    DragCopyAfterHold(UseItemBag::kHoldToDrag, true);
    mUseItemLocalScale = m_UseItemParent->Object().LocalScale();
}

void UIPopupUseItemSlotInBag::UnInit() {
    mUseItem.Reset();
}

int UIPopupUseItemSlotInBag::UseItemIDN() const {
    return mUseItemInfo && mUseItem ? mUseItem->Idn() : 0;
}

void UIPopupUseItemSlotInBag::SetEmpty() {
    mUseItemInfo = nullptr;
    m_UseItemParent->SetAlpha(0);
}

void UIPopupUseItemSlotInBag::Setup(const Shared<UseItemInfo>& info, int count) {
    mUseItemInfo = info;
    if (info) {
        m_UseItemParent->SetAlpha(1);
        mUseItem->Setup(info, count);
    } else {
        SetEmpty();
    }
    m_UseItemParent->Object().SetLocalScale(mUseItemLocalScale);
}

void UIPopupUseItemSlotInBag::OnClickedUseItem() {
    Sound(eSoundPreload::UI_Button_A);
    if (mUseItemInfo) mPopupUseItem->OpenPopupItemManagement(mUseItemInfo->IDN);
}

void UIPopupUseItemSlotInBag::DragAndDropUseItem(int useitem_idn, bool is_remove) {
    mPopupUseItem->EquipUseItem(useitem_idn, is_remove ? 0 : mSlotIdx);
}

void UIPopupUseItemSlotInBag::PlayUnEquipAni(Action finished) {
    if (!m_UnEquipAnim->Play("UseItem_UnEquip", finished) && finished) finished();
}

void UIPopupUseItemSlotInBag::StartDragging() {
    const int idn = UseItemIDN();
    if (idn <= 0 || !PlayerUseItemData::Instance().IsExistInBag(idn)) return;
    mDragAndDropUseItemContent = this;
    mDraggedUseItemIDN = idn;
    UIDragDropItem::StartDragging();
}

void UIPopupUseItemSlotInBag::OnDragDropStart() {
    UseItemBag::Lift(m_UseItemParent->Object());
    UIDragDropItem::OnDragDropStart();
}

void UIPopupUseItemSlotInBag::OnDragDropRelease(Ref<SceneObject> surface) {
    const Ref<UIPopupUseItemSlotInBag> dragged = std::exchange(mDragAndDropUseItemContent, nullptr);
    const int useitem_idn = std::exchange(mDraggedUseItemIDN, 0);
    if (surface && dragged && useitem_idn > 0) {
        UseItemBag::DropFromPlace<UIPopupUseItemSlotInBag, UIPopupUseItemDropAreaInBag>(surface.Get(), *dragged,
                                                                                        useitem_idn);
    }
    UIDragDropItem::OnDragDropRelease(surface);
}

// A list entry

void UIPopupUseItemUseItem::Init(const Ref<POPUP_UseItem>& popup) {
    mPopupUseItem = popup;
    if (!mUseItem) mUseItem = MakeIcon(m_UseItemParent);
    DragCopyAfterHold(UseItemBag::kHoldToDrag, true);
}

void UIPopupUseItemUseItem::UnInit() {
    mUseItem.Reset();
}

void UIPopupUseItemUseItem::OnDestroyed() {
    if (mDragAndDropUseItemContent == this) mDragAndDropUseItemContent = nullptr;
    UIDragDropItem::OnDestroyed();
}

int UIPopupUseItemUseItem::UseItemIDN() const {
    return mUseItem ? mUseItem->Idn() : 0;
}

void UIPopupUseItemUseItem::Setup(const Shared<UseItemInfo>& info, int count, bool is_in_bag) {
    mIsInBag = is_in_bag;
    mUseItem->Setup(info, count);
    m_LockedIMG->SetAlpha(is_in_bag ? 1 : 0);
}

void UIPopupUseItemUseItem::OnClickedUseItem() {
    Sound(eSoundPreload::UI_Button_A);
    if (UseItemIDN() > 0) mPopupUseItem->OpenPopupItemManagement(UseItemIDN());
}

void UIPopupUseItemUseItem::StartDragging() {
    if (mIsInBag || UseItemIDN() <= 0) return;
    mDragAndDropUseItemContent = this;
    mDraggedUseItemIDN = UseItemIDN();
    UIDragDropItem::StartDragging();
}

void UIPopupUseItemUseItem::OnDragDropStart() {
    UseItemBag::Lift(Object());
    UIDragDropItem::OnDragDropStart();
}

void UIPopupUseItemUseItem::OnDragDropRelease(Ref<SceneObject> surface) {
    const Ref<UIPopupUseItemUseItem> dragged = std::exchange(mDragAndDropUseItemContent, nullptr);
    const int useitem_idn = std::exchange(mDraggedUseItemIDN, 0);
    if (surface && dragged && useitem_idn > 0) {
        UseItemBag::DropFromList<UIPopupUseItemSlotInBag, UIPopupUseItemDropAreaInBag>(surface.Get(), useitem_idn);
    }
    UIDragDropItem::OnDragDropRelease(surface);
}

// The ground around the bag

void UIPopupUseItemDropAreaInBag::AddBag(int useitem_idn) {
    if (PlayerUseItemData::Instance().IsExistInBag(useitem_idn)) return;
    mPopupUseItem->EquipUseItem(useitem_idn, UseItemBag::FreePlace());
}

// The popup

void POPUP_UseItem::OpenPopup(delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupUseItemProperty>();
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_UseItem::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_SlotListInBag.Clear();
    const Ref<POPUP_UseItem> self(this);
    int n = 0;
    for (const Ref<SceneObject>& child : m_UseItemInBagGrid->Children()) {
        ++n;
        if (const Ref<UIPopupUseItemSlotInBag> slot = child->GetComponent<UIPopupUseItemSlotInBag>()) {
            slot->Init(self, n);
            m_SlotListInBag.Add(slot);
        }
    }
    m_UseItemScrollView->Init(0, Bind(this, &POPUP_UseItem::OnInitUseItem), Bind(this, &POPUP_UseItem::OnUnInitUseItem),
                              Bind(this, &POPUP_UseItem::OnChangedUseItem));
    m_DropAreaInBag->Init(self);
    m_UIChangeCover->Init();
    m_UseItemEquipAni->Init();
}

void POPUP_UseItem::Begin() {
    PopupBase::Begin();
    UseItemBag::LoadEquipEffect(*m_EffectPanel);
    mBegun = true;
    Refresh(true);
}

void POPUP_UseItem::UnInit() {
    if (mBegun) UseItemBag::DestroyEquipEffect();
    for (const Ref<UIPopupUseItemSlotInBag>& slot : m_SlotListInBag) slot->UnInit();
    m_UseItemScrollView->ItemDestroy();
    m_UIChangeCover->UnInit();
    m_UseItemEquipAni->UnInit();
    PopupBase::UnInit();
}

void POPUP_UseItem::Refresh(bool re_collect) {
    PlayerUseItemData& items = PlayerUseItemData::Instance();
    if (re_collect) mUseItemList = items.GetUseItemPairList();
    for (int i = 0; i < m_SlotListInBag.Count(); ++i) {
        const Shared<CS_UseItemData> in_bag = items.GetUseItemInBag(i + 1);
        const Shared<UseItemPairDataInfo> entry =
            in_bag ? mUseItemList.Find([&](const Shared<UseItemPairDataInfo>& pair) {
                return pair->m_UseItemData->useitem_idn == in_bag->useitem_idn;
            })
                   : nullptr;
        if (in_bag && entry) {
            m_SlotListInBag[i]->Setup(entry->m_UseItemInfo, in_bag->useitem_count);
        } else {
            m_SlotListInBag[i]->SetEmpty();
        }
    }
    m_UseItemScrollView->Refresh(mUseItemList.Count());
}

void POPUP_UseItem::OnInitUseItem(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupUseItemUseItem>()->Init(this);
}

void POPUP_UseItem::OnUnInitUseItem(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupUseItemUseItem>()->UnInit();
}

void POPUP_UseItem::OnChangedUseItem(const Items& items) {
    FillRows<UIPopupUseItemUseItem>(
        items, mUseItemList, [](UIPopupUseItemUseItem& row, const Shared<UseItemPairDataInfo>& pair) {
            row.Setup(pair->m_UseItemInfo, pair->m_UseItemData->useitem_count,
                      PlayerUseItemData::Instance().IsExistInBag(pair->m_UseItemData->useitem_idn));
        });
}

void POPUP_UseItem::OpenPopupItemManagement(int useitem_idn) {
    POPUP_ItemManagement::OpenPopupOnUseItem(useitem_idn, Bind(this, [this] { Refresh(true); }),
                                             Bind(this, &POPUP_UseItem::POPUP_ItemManagementClosed));
}

void POPUP_UseItem::POPUP_ItemManagementClosed(int button, const ValueList& params) {
    if (button != 0) return;
    const std::optional<int> useitem_idn = params.AtOr(0).TryGet<int>();
    if (useitem_idn) EquipUseItem(*useitem_idn, UseItemBag::TargetOf(*useitem_idn));
}

void POPUP_UseItem::EquipUseItem(int useitem_idn, int target_slot_pos) {
    if (target_slot_pos != -1) return UseItemBagChange(useitem_idn, target_slot_pos);
    List<Ref<UIWidget>> slots;
    for (const Ref<UIPopupUseItemSlotInBag>& slot : m_SlotListInBag) slots.Add(slot->m_BackGround);
    UseItemBag::ChoosePlace(*m_UIChangeCover, slots,
                            Bind(this, [this, useitem_idn](int slot) { UseItemBagChange(useitem_idn, slot); }));
}

void POPUP_UseItem::UseItemBagChange(int useitem_idn, int bag_position) {
    UseItemBag::Ask(useitem_idn, bag_position, Bind(this, &POPUP_UseItem::G2C_UseItemBagPositionAckHandler));
}

void POPUP_UseItem::G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& packet) {
    UseItemBag::PlayChange(*this, packet.useitem_idn, packet.update_position, m_SlotListInBag, *m_UseItemEquipAni,
                           Bind(this, &POPUP_UseItem::PlayEquipEffect), Bind(this, [this] { Refresh(false); }));
}

void POPUP_UseItem::PlayEquipEffect(const Ref<UIPopupUseItemSlotInBag>& slot) {
    UseItemBag::PlayEquipEffect(*m_EffectPanel, slot->Object());
}

}  // namespace zqd
