/*
 * Drives the use-item tab, from a tap or a drag to the redraw after the server's reply. Dropped
 * items and the popup's equip button meet in EquipUseItem, which asks the server through
 * UseItemBag or first lets the player pick a place. Nothing on screen changes with the request:
 * the reply handler plays the change, then both sides are drawn again from PlayerUseItemData.
 * Places count from 1, while 0 stands for out of the bag and -1 for a place still to be chosen.
 * Begin must run before the slots and the list can be drawn, and the chosen order outlives the tab
 * in a static memory.
 */
#include "screens/inventory/ui_page_inventory_use_item.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/item.h"
#include "player/player_use_item_data.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/ui_inventory_use_item_equip_ani.h"
#include "screens/inventory/ui_management_package_sell.h"
#include "screens/inventory/use_item_bag.h"
#include "tables/use_item_info.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_change_cover.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd {

ZQD_DESCRIBE(UIInventoryUseItemtEquipedSlot) {
    ZQD_FIELDS(m_EquipmentWidget, m_EquipmentParent, m_EqupiedLight, m_UnEquipAnim);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryUseItemListContent) {
    ZQD_FIELDS(m_UseItemParent, m_LockedIMG, m_Block, m_CheckBox, m_Selected);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryUseItemEquipArea) {}

ZQD_DESCRIBE(UIPageInventoryUseItem) {
    ZQD_FIELDS(m_UIChangeCover, m_Root, m_UseItemEquipAni, m_EquipedSlots, m_DragEquipArea, m_EffectPanel,
               m_UseItemScollview, m_ItemTemplate, m_ComboBox, m_UseItemListOrderByIcon, m_PackageSell);
    ZQD_HANDLERS(OnUseItemListOrderClicked, OnPackageSellClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// The pair must carry its data: neither pointer is checked here, and both sorting and drawing rely
// on it.
int IdnOf(const Shared<UseItemPairDataInfo>& pair) {
    return pair->m_UseItemData->useitem_idn;
}

}  // namespace

// A bag place

void UIInventoryUseItemtEquipedSlot::Init(const Ref<UIPageInventoryUseItem>& tab, int slot_idx) {
    // Called once for each place with its number from 1. The icon is taken only if the slot has
    // none, so a second Init keeps the one it holds. The icon's own click is turned off, because
    // the slot handles the tap in OnClick.
    mUIPageInventoryUseItem = tab;
    mSlotIdx = slot_idx;
    if (!mUseItem) mUseItem = PrefabManager::Instance().TakeUI<UI_UseItem>(&m_EquipmentParent->Object());
    mUseItem->ClickEnable(false, {});
    mUseItem->AddWidgetsDepth(20, 50);
    SetEmpty();
    DragCopyAfterHold(UseItemBag::kHoldToDrag, true);
    // Taken while the parent is at rest, so that Setup can return to this scale after a lift or an
    // animation has changed it.
    mLocalScale = m_EquipmentParent->Object().LocalScale();
}

void UIInventoryUseItemtEquipedSlot::UnInit() {
    mUseItem.Reset();
}

// An id of 0 marks the place as empty: OnClick and StartDragging then do nothing, and PlayChange
// no longer finds the item here. The icon is checked because it is gone after UnInit.
void UIInventoryUseItemtEquipedSlot::SetEmpty() {
    if (mUseItem) mUseItem->SetShow(false);
    mUseItemCount = 0;
    mUseItemIDN = 0;
    m_EqupiedLight->SetAlpha(0);
}

// Needs the icon from Init, which is used without a check. Alpha and scale of the parent are put
// back too, so that what an animation left behind does not carry over to the next item.
void UIInventoryUseItemtEquipedSlot::Setup(int useitem_idn, int count) {
    mUseItem->SetShow(true);
    mUseItem->Setup(useitem_idn, count);
    mUseItemCount = count;
    mUseItemIDN = useitem_idn;
    m_EqupiedLight->SetAlpha(1);
    m_EquipmentParent->SetAlpha(1);
    m_EquipmentParent->Object().SetLocalScale(mLocalScale);
}

void UIInventoryUseItemtEquipedSlot::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mUseItem && mUseItemIDN > 0 && mUseItemCount > 0) mUIPageInventoryUseItem->OpenPopupItemManagement(mUseItemIDN);
}

// `finished` runs even when the animation does not start, since PlayChange passes its redraw here
// and the bag would otherwise keep showing the old state. It may be empty, as it is when an item
// only moves to another place.
void UIInventoryUseItemtEquipedSlot::PlayUnEquipAni(Action finished) {
    if (!m_UnEquipAnim->Play("UseItem_UnEquip", finished) && finished) finished();
}

// For a move this runs on the slot that receives the item, so `mSlotIdx` is the target. For a
// removal it runs on the slot the drag began on, and 0 is sent instead of a place.
void UIInventoryUseItemtEquipedSlot::DragAndDropUseItem(int useitem_idn, bool is_remove) {
    mUIPageInventoryUseItem->EquipUseItem(useitem_idn, is_remove ? 0 : mSlotIdx);
}

void UIInventoryUseItemtEquipedSlot::StartDragging() {
    // Without the base call no drag begins, so an empty place cannot be picked up.
    if (mUseItemIDN <= 0) return;
    mDragAndDropEquipedSlot = this;
    mDraggedUseItemIDN = mUseItemIDN;
    UIDragDropItem::StartDragging();
}

void UIInventoryUseItemtEquipedSlot::OnDragDropStart() {
    UseItemBag::Lift(m_EquipmentParent->Object());
    UIDragDropItem::OnDragDropStart();
}

// The copy that moves is not the slot that began the drag: the id was taken when the drag began.
void UIInventoryUseItemtEquipedSlot::OnDragDropRelease(Ref<SceneObject> surface) {
    // Both statics are emptied before anything else, so a drag that ends over nothing leaves no
    // stale item for the next one. A drop on the item's own place, such as from 2 onto 2, gets as
    // far as UseItemBag::Ask, which sends nothing.
    const Ref<UIInventoryUseItemtEquipedSlot> dragged = std::exchange(mDragAndDropEquipedSlot, nullptr);
    const int useitem_idn = std::exchange(mDraggedUseItemIDN, 0);
    if (surface && dragged && useitem_idn > 0) {
        UseItemBag::DropFromPlace<UIInventoryUseItemtEquipedSlot, UIInventoryUseItemEquipArea>(surface.Get(), *dragged,
                                                                                               useitem_idn);
    }
    UIDragDropItem::OnDragDropRelease(surface);
}

// A list entry

void UIInventoryUseItemListContent::Init(const Ref<UIPageInventoryUseItem>& tab) {
    mUIPageInventoryUseItem = tab;
    // The icon is the first child of the parent, where InitRight put it in the template before the
    // list made its rows. It is looked up once and kept while the row is reused.
    if (!mUseItem && m_UseItemParent->ChildCount() > 0) mUseItem = m_UseItemParent->Child(0).GetComponent<UI_UseItem>();
    DragCopyAfterHold(UseItemBag::kHoldToDrag, true);
}

void UIInventoryUseItemListContent::UnInit() {
    mUseItemIDN = 0;
}

// A row that the list recycles or destroys is no longer the one being dragged.
void UIInventoryUseItemListContent::OnDestroyed() {
    // Dropping the reference is enough to cancel the drop: the release needs it as well as the id
    // before it asks for a change.
    if (mDragAndDropUseItemContent == this) mDragAndDropUseItemContent = nullptr;
    UIDragDropItem::OnDestroyed();
}

void UIInventoryUseItemListContent::Setup(const Shared<UseItemInfo>& info, int count, bool is_sell_mode) {
    // A row without info gets the id 0, which makes it deaf to taps and drags.
    mUseItemIDN = info ? info->IDN : 0;
    if (mUseItem) mUseItem->Setup(info, count);
    m_CheckBox->SetAlpha(is_sell_mode ? 1 : 0);
}

// The grey is only a look: a row that the filter passes over can still be tapped and dragged.
// `is_in_bag` is kept as well as drawn, because StartDragging refuses an item that already has a
// place.
void UIInventoryUseItemListContent::FillterOn(bool is_disable, bool is_in_bag, bool is_sell_selected) {
    mIsInBag = is_in_bag;
    m_LockedIMG->SetAlpha(is_in_bag ? 1 : 0);
    m_Block->SetAlpha(is_disable ? 1 : 0);
    m_Selected->SetAlpha(is_sell_selected ? 1 : 0);
}

void UIInventoryUseItemListContent::UpdateCount(int count) {
    if (mUseItem) mUseItem->UpdateCount(count);
}

void UIInventoryUseItemListContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mUseItemIDN > 0) mUIPageInventoryUseItem->OnUseItemClicked(mUseItemIDN);
}

void UIInventoryUseItemListContent::StartDragging() {
    // While selling, a row is there to be ticked, and an item in the bag is moved from its place
    // on the left, so neither starts a drag from the list.
    if (!mUIPageInventoryUseItem || mUIPageInventoryUseItem->IsPackageSellMode() || mIsInBag || mUseItemIDN <= 0)
        return;
    mDragAndDropUseItemContent = this;
    mDraggedUseItemIDN = mUseItemIDN;
    UIDragDropItem::StartDragging();
}

void UIInventoryUseItemListContent::OnDragDropStart() {
    UseItemBag::Lift(Object());
    UIDragDropItem::OnDragDropStart();
}

void UIInventoryUseItemListContent::OnDragDropRelease(Ref<SceneObject> surface) {
    const Ref<UIInventoryUseItemListContent> dragged = std::exchange(mDragAndDropUseItemContent, nullptr);
    const int useitem_idn = std::exchange(mDraggedUseItemIDN, 0);
    if (surface && dragged && useitem_idn > 0) {
        UseItemBag::DropFromList<UIInventoryUseItemtEquipedSlot, UIInventoryUseItemEquipArea>(surface.Get(),
                                                                                              useitem_idn);
    }
    UIDragDropItem::OnDragDropRelease(surface);
}

// The ground around the bag

void UIInventoryUseItemEquipArea::AddBag(int useitem_idn) {
    // An item that already has a place stays there instead of moving to the first free one. With a
    // full bag FreePlace gives -1, and EquipUseItem then opens the cover for a choice.
    if (PlayerUseItemData::Instance().IsExistInBag(useitem_idn)) return;
    mUIPageInventoryUseItem->EquipUseItem(useitem_idn, UseItemBag::FreePlace());
}

// The tab

UIPageInventoryUseItem::CInventoryUseItemMemory& UIPageInventoryUseItem::InventoryUseItemMemory() {
    // A single copy shared by every instance of the tab: Init reads it and UnInit writes it back.
    static CInventoryUseItemMemory memory;
    return memory;
}

void UIPageInventoryUseItem::Init(const Ref<PAGE_Inventory>& page) {
    UIPageInventoryTabBody::Init(page);
    // Read before Begin, because InitRight hands these values to the combo box and the order icon.
    const CInventoryUseItemMemory& memory = InventoryUseItemMemory();
    mCurrentUseItemOrderBy = memory.LastOrderByType;
    mIsDescending = memory.IsUseItemDescending;
}

// The sides are set up at the first show; a tab that was never shown has nothing to release.
void UIPageInventoryUseItem::UnInit() {
    CInventoryUseItemMemory& memory = InventoryUseItemMemory();
    memory.LastOrderByType = mCurrentUseItemOrderBy;
    memory.IsUseItemDescending = mIsDescending;
    // The order is stored before this return, so a tab that was never shown just writes back what
    // Init had read.
    if (!mIsBeginRun) return;
    for (const Ref<UIInventoryUseItemtEquipedSlot>& slot : m_EquipedSlots) slot->UnInit();
    m_UseItemEquipAni->UnInit();
    UseItemBag::DestroyEquipEffect();
    mUseItemTemplate.Reset();
    m_UseItemScollview->ItemDestroy();
    m_ComboBox->UnInit();
    m_UIChangeCover->UnInit();
}

void UIPageInventoryUseItem::Begin() {
    UIPageInventoryTabBody::Begin();
    InitLeft();
    InitRight();
    m_UIChangeCover->Init();
}

void UIPageInventoryUseItem::InitLeft() {
    UseItemBag::LoadEquipEffect(*m_EffectPanel);
    m_DragEquipArea->Init(this);
    // Cleared first so that the widgets keep step with the slots: index 0 here is place 1, and the
    // cover is given this list to choose from.
    mSlotwidgets.Clear();
    for (int k = 0; k < m_EquipedSlots.Count(); ++k) {
        // Index 0 becomes place 1, since 0 already means out of the bag.
        m_EquipedSlots[k]->Init(this, k + 1);
        mSlotwidgets.Add(m_EquipedSlots[k]->m_EquipmentWidget);
    }
    m_UseItemEquipAni->Init();
}

void UIPageInventoryUseItem::InitRight() {
    // The icon has to be in the template before the scroll view is set up below, because each row
    // looks for its own copy under this parent.
    mUseItemTemplate = PrefabManager::Instance().TakeUI<UI_UseItem>(m_ItemTemplate->m_UseItemParent);
    mUseItemTemplate->Object().SetLocalPosition({});
    mUseItemTemplate->ClickEnable(false, {});
    // The keys are the values of eUSEITEM_ORDER_BY, and OnOrderByComboChange casts them straight
    // back, so both must change together.
    const std::pair<int, const char*> orders[] = {{0, "PAGE_Inventory_OrderByAll"},
                                                  {1, "PAGE_Inventory_OrderByBomb"},
                                                  {2, "PAGE_Inventory_OrderByScroll"},
                                                  {3, "PAGE_Inventory_OrderByPotion"}};
    const UIComboBox::Entries entries = UIComboBox::Entries::Listed(orders);
    m_ComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_ComboBox->Init(static_cast<int>(mCurrentUseItemOrderBy), entries,
                     Bind(this, &UIPageInventoryUseItem::OnOrderByComboChange));
    m_UseItemScollview->Init(1, Bind(this, &UIPageInventoryUseItem::OnItemInit),
                             Bind(this, &UIPageInventoryUseItem::OnItemRemove),
                             Bind(this, &UIPageInventoryUseItem::OnScrollChangeCallback));
    m_PackageSell->Init(UIManagementPackageSell::eSellType::UseItem);
    m_UseItemListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
}

void UIPageInventoryUseItem::Show() {
    UIPageInventoryTabBody::Show();
    m_Root->SetAlpha(1);
    // Closed before the list is drawn, as the rows read the sell mode to decide on their tick
    // boxes.
    m_PackageSell->SetShow(false);
    RefreshLeft();
    RefreshRight(true);
}

// Only makes the tab transparent. Slots, rows and the effect stay loaded until UnInit.
void UIPageInventoryUseItem::Hide() {
    UIPageInventoryTabBody::Hide();
    m_Root->SetAlpha(0);
}

void UIPageInventoryUseItem::Refresh() {
    RefreshLeft();
    RefreshRight(true);
}

void UIPageInventoryUseItem::RefreshLeft() {
    PlayerUseItemData& items = PlayerUseItemData::Instance();
    for (int k = 0; k < m_EquipedSlots.Count(); ++k) {
        // The player's data counts places from 1 as well, so slot index 0 asks for place 1. A
        // missing entry and one with the id 0 both leave the place empty.
        const Shared<CS_UseItemData> entry = items.GetUseItemInBag(k + 1);
        if (entry && entry->useitem_idn > 0) {
            m_EquipedSlots[k]->Setup(entry->useitem_idn, entry->useitem_count);
        } else {
            m_EquipedSlots[k]->SetEmpty();
        }
    }
}

void UIPageInventoryUseItem::SortUseItems(List<Shared<UseItemPairDataInfo>>& items, eUSEITEM_ORDER_BY order,
                                          bool descending) {
    if (order == eUSEITEM_ORDER_BY::All) {
        // In `All` the descending flag gives the ascending order.
        items.Sort(
            [&](const auto& a, const auto& b) { return descending ? IdnOf(a) < IdnOf(b) : IdnOf(a) > IdnOf(b); });
        return;
    }
    // The order is cast to an item kind, so both enums must give the same number to the same kind;
    // OnScrollChangeCallback relies on this too.
    const auto kind = static_cast<eUSE_ITEM_TYPE>(order);
    items.Sort([&](const auto& a, const auto& b) {
        const bool a_kind = a->m_UseItemInfo->Type == kind;
        const bool b_kind = b->m_UseItemInfo->Type == kind;
        // The chosen kind comes first whatever the direction, and the ids are ordered within each
        // group. With Bomb, descending, bombs 5 and 9 and potions 3 and 7 come out as 9, 5, 7, 3;
        // ascending gives 5, 9, 3, 7.
        if (a_kind != b_kind) return a_kind;
        return descending ? IdnOf(a) > IdnOf(b) : IdnOf(a) < IdnOf(b);
    });
}

// `re_collect` fetches the owned items again and is needed once the bag or the counts may have
// changed. Without it the list at hand is only sorted and redrawn, which is enough for a new order
// or a tick. Nothing is filtered out here, so the count is that of the whole list.
void UIPageInventoryUseItem::RefreshRight(bool re_collect) {
    if (re_collect) mUseItemPairList = PlayerUseItemData::Instance().GetUseItemPairList();
    SortUseItems(mUseItemPairList, mCurrentUseItemOrderBy, mIsDescending);
    m_UseItemScollview->Refresh(mUseItemPairList.Count());
}

void UIPageInventoryUseItem::OnItemInit(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIInventoryUseItemListContent>()->Init(this);
}

void UIPageInventoryUseItem::OnItemRemove(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIInventoryUseItemListContent>()->UnInit();
}

void UIPageInventoryUseItem::OnScrollChangeCallback(const Items& items) {
    const bool sell_mode = IsPackageSellMode();
    FillRows<UIInventoryUseItemListContent>(
        items, mUseItemPairList, [&](UIInventoryUseItemListContent& row, const Shared<UseItemPairDataInfo>& pair) {
            row.Setup(pair->m_UseItemInfo, pair->m_UseItemData->useitem_count, sell_mode);
            // `All` passes over nothing. With Bomb chosen, a potion is drawn grey but keeps its
            // row, behind the bombs.
            const bool filtered = mCurrentUseItemOrderBy != eUSEITEM_ORDER_BY::All &&
                                  pair->m_UseItemInfo->Type != static_cast<eUSE_ITEM_TYPE>(mCurrentUseItemOrderBy);
            row.FillterOn(filtered, PlayerUseItemData::Instance().IsExistInBag(IdnOf(pair)),
                          m_PackageSell->IsContain(IdnOf(pair), 0));
        });
}

bool UIPageInventoryUseItem::IsPackageSellMode() const {
    return m_PackageSell && m_PackageSell->IsShow();
}

void UIPageInventoryUseItem::OnOrderByComboChange(int key, bool) {
    mCurrentUseItemOrderBy = static_cast<eUSEITEM_ORDER_BY>(key);
    RefreshRight(false);
}

void UIPageInventoryUseItem::OnUseItemListOrderClicked() {
    Sound(eSoundPreload::UI_Button_A);
    mIsDescending = !mIsDescending;
    m_UseItemListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
    RefreshRight(false);
}

void UIPageInventoryUseItem::OnUseItemClicked(int useitem_idn) {
    // While selling, a tap goes to the sell panel. A tap on a bag place does not come through here
    // and opens the popup in either mode.
    if (IsPackageSellMode()) return m_PackageSell->OnSellItemClicked(useitem_idn, 0);
    OpenPopupItemManagement(useitem_idn);
}

void UIPageInventoryUseItem::OpenPopupItemManagement(int useitem_idn) {
    POPUP_ItemManagement::OpenPopupOnUseItem(useitem_idn, Bind(this, &UIPageInventoryUseItem::Refresh),
                                             Bind(this, &UIPageInventoryUseItem::POPUP_ItemManagementClosed));
}

void UIPageInventoryUseItem::POPUP_ItemManagementClosed(int button, const ValueList& params) {
    // Only button 0 leads to a change. Its first value is the item's id, and if that is missing or
    // no int, nothing is sent. TargetOf makes the button work both ways: an item in the bag is
    // taken out, another goes to a free place.
    if (button != 0) return;
    const std::optional<int> useitem_idn = params.AtOr(0).TryGet<int>();
    if (useitem_idn) EquipUseItem(*useitem_idn, UseItemBag::TargetOf(*useitem_idn));
}

void UIPageInventoryUseItem::EquipUseItem(int useitem_idn, int target_slot_pos) {
    // Any target but -1 is final, 0 included, and goes straight to the request. For -1 the item's
    // id is copied into the callback, since the player picks the place later.
    if (target_slot_pos != -1) return UseItemBagChange(useitem_idn, target_slot_pos);
    UseItemBag::ChoosePlace(*m_UIChangeCover, mSlotwidgets,
                            Bind(this, [this, useitem_idn](int slot) { UseItemBagChange(useitem_idn, slot); }));
}

void UIPageInventoryUseItem::UseItemBagChange(int useitem_idn, int bag_position) {
    // The result is not needed: when the item already has that place there is no request, hence no
    // reply and nothing to redraw.
    UseItemBag::Ask(useitem_idn, bag_position, Bind(this, &UIPageInventoryUseItem::G2C_UseItemBagPositionAckHandler));
}

void UIPageInventoryUseItem::G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& packet) {
    // The slots must still show the bag as it was before the reply, because PlayChange finds the
    // item's old place by the ids they hold. The redraw is therefore handed over to run last, and
    // not called first.
    UseItemBag::PlayChange(*this, packet.useitem_idn, packet.update_position, m_EquipedSlots, *m_UseItemEquipAni,
                           Bind(this, &UIPageInventoryUseItem::PlayEquipEffect),
                           Bind(this, [this] { RefreshLeft(), RefreshRight(true); }));
}

void UIPageInventoryUseItem::PlayEquipEffect(const Ref<UIInventoryUseItemtEquipedSlot>& slot) {
    UseItemBag::PlayEquipEffect(*m_EffectPanel, slot->Object());
}

// The panel redraws both sides when it opens and closes, and the list after each tick.
void UIPageInventoryUseItem::OnPackageSellClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The same button opens and closes the panel.
    if (m_PackageSell->IsShow()) return m_PackageSell->Close();
    m_PackageSell->SetShow(true, Bind(this, &UIPageInventoryUseItem::OnPackageSellOnOff),
                           Bind(this, &UIPageInventoryUseItem::OnPackageSellRefresh));
}

void UIPageInventoryUseItem::OnPackageSellOnOff() {
    // The owned items are collected again, as a sale can change them, and the rows are redrawn to
    // gain or lose their tick boxes.
    RefreshLeft();
    RefreshRight(true);
}

}  // namespace zqd
