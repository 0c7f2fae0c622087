/*
 * Shows the owned game items as a sorted list, and beside it the effects now running and the items
 * behind each of them. The tab's Refresh copies the owned items, refreshes the menus and refills
 * the list; a tap on an item opens its popup, or passes it to the sell panel while that is open. A
 * tap on a running effect switches menus and hands its function over as a parameter. Countdown
 * texts and the check for expired items share one timer helper, which lets them through about once
 * a second or at once when forced. Begin sets up the views and menus that the later calls rely on.
 */
#include "screens/inventory/ui_page_inventory_game_item.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/item.h"
#include "player/player_game_item_data.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/ui_management_package_sell.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_game_item.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIInventoryGameItemContent) {
    ZQD_FIELDS(m_IconParent, m_CheckBox, m_Selected);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryGameItemMenuDefaultContent) {
    ZQD_FIELDS(m_BuffIcon, m_BuffName, m_BuffValue, m_BuffLeftTime);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryGameItemMenuDefault) {
    ZQD_FIELDS(m_BuffScrollView, m_BuffNotActive);
}

ZQD_DESCRIBE(UIInventoryGameItemMenuGameItemContent) {
    ZQD_FIELDS(m_GameItemParent, m_GameItemName, m_BuffValue, m_StackWidget, m_StackGuage, m_StackCount, m_LeftTime);
}

ZQD_DESCRIBE(UIInventoryGameItemMenuGameItem) {
    ZQD_FIELDS(m_Title, m_GameItemScrollView, m_GameItem);
}

ZQD_DESCRIBE(UIPageInventoryGameItem) {
    ZQD_FIELDS(m_Root, m_MenuManager, m_GameItemScrollView, m_GameItemConentTemplate, m_PackageSell,
               m_NotHaveGameItemText);
    ZQD_HANDLERS(OnSellPackageClicked);
}

namespace {

using Function = eGameItem_FunctionType;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// Null for an id without a table row, which callers have to check.
Shared<GameItemInfo> RowOf(int item_idn) {
    return GameItemInfoManager::Instance().GetInfoByIntKey(item_idn);
}

// Whether a second has gathered since the last redraw, or one is asked for now.
bool SecondPassed(float& gathered, bool& forced) {
    // Unscaled time keeps the countdowns going whatever the game's time scale is. The sum restarts
    // from zero and drops the excess: 0.9 plus a frame of 0.3 passes at 1.2, and the next wait
    // begins at 0, not at 0.2.
    gathered += Time::UnscaledDelta();
    if (gathered <= 1 && !forced) return false;
    forced = false;
    gathered = 0;
    return true;
}

// Past its end a countdown shows no time left until the next expiry check drops the use.
std::string LeftTime(DateTime end_time) {
    return HalvTime::ParserShort(std::max(end_time - HalvTime::REAL_TIME(), TimeSpan{}), false);
}

// Rows don't create an icon themselves; they take the one already placed in their holder, and go
// without if the holder is empty.
Ref<UI_GameItem> FirstIcon(const Ref<SceneObject>& parent) {
    return parent->ChildCount() > 0 ? parent->Child(0).GetComponent<UI_GameItem>() : nullptr;
}

}  // namespace

// An owned booster

void UIInventoryGameItemContent::Init(const Ref<UIPageInventoryGameItem>& tab) {
    // Init may come again for the same row, so the icon is looked up only until it is found. Its
    // own click is turned off, as the tap is handled by the row's OnClick.
    if (!mGameItem) {
        mGameItem = FirstIcon(m_IconParent);
        if (mGameItem) mGameItem->ClickEnable(false, {});
    }
    mUIPageInventoryGameItem = tab;
}

void UIInventoryGameItemContent::Setup(int item_idn, int count, bool sell_mode) {
    mGameItemInfo = RowOf(item_idn);
    // With no table row the widgets keep what they last showed, but the null info makes OnClick do
    // nothing and SetupSelected hide the mark.
    if (!mGameItemInfo) return;
    if (mGameItem) mGameItem->Setup(mGameItemInfo, count);
    // The box needs both conditions: an item that cannot be sold has none even while the sell
    // panel is open.
    m_CheckBox->SetAlpha(mGameItemInfo->IsEnableSell() && sell_mode ? 1 : 0);
}

void UIInventoryGameItemContent::SetupSelected(bool selected) {
    // Reads the info that Setup stored, so Setup has to run first for the same item.
    m_Selected->SetAlpha(selected && mGameItemInfo && mGameItemInfo->IsEnableSell() ? 1 : 0);
}

void UIInventoryGameItemContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mGameItemInfo) mUIPageInventoryGameItem->OnGameItemClicked(mGameItemInfo->IDN);
}

// A running effect

void UIInventoryGameItemMenuDefaultContent::Init(const Ref<UIInventoryGameItemMenuDefault>& menu) {
    mUIInventoryGameItemMenuDefault = menu;
    // No countdown runs until Setup gives the row an end time.
    SetStopLateUpdate();
}

void UIInventoryGameItemMenuDefaultContent::Setup(Function function, float buff_value, DateTime end_time) {
    mGameItemFunctionType = function;
    m_BuffIcon->SetupGameItemFunction(function);
    m_BuffName->SetText("PAGE_Inventory_GameItem_Buff_" + EnumName(function));
    m_BuffValue->SetText("PAGE_Inventory_GameItem_BuffValue", {buff_value});
    mBuffEndTime = end_time;
    // Forcing the first pass draws the new time on the next late update; otherwise a reused row
    // could show its former effect's time for up to a second.
    mRunLateUpdate = mForceLateUpdate = true;
}

void UIInventoryGameItemMenuDefaultContent::OnLateUpdate() {
    // The flag is tested first, so a stopped row gathers no time.
    if (!mRunLateUpdate || !SecondPassed(tmpCheckSeconds, mForceLateUpdate)) return;
    m_BuffLeftTime->SetText("PAGE_Inventory_LeftTime", {LeftTime(mBuffEndTime)});
}

void UIInventoryGameItemMenuDefaultContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    mUIInventoryGameItemMenuDefault->OnBuffClicked(mGameItemFunctionType);
}

// The effects that run

void UIInventoryGameItemMenuDefault::Init(const Ref<UIPageInventoryMenuManager>& manager) {
    UIPageInventoryMenu::Init(manager);
    SetMenuName(UIPageInventoryGameItem::MENU_DEFAULT);
    m_BuffScrollView->Init(0, Bind(this, &UIInventoryGameItemMenuDefault::OnDefaultContentInitCallback),
                           Bind(this, &UIInventoryGameItemMenuDefault::OnDefaultContentUnInitCallback),
                           Bind(this, &UIInventoryGameItemMenuDefault::OnDefaultContentChangeCallback));
}

void UIInventoryGameItemMenuDefault::UnInit() {
    m_BuffScrollView->ItemDestroy();
    UIPageInventoryMenu::UnInit();
}

void UIInventoryGameItemMenuDefault::Show(const Shared<ValueList>& prams) {
    UIPageInventoryMenu::Show(prams);
    Refresh();
}

void UIInventoryGameItemMenuDefault::Hide(bool param_reset) {
    // Hidden rows stay in the view, so their countdowns are stopped one by one. Show refreshes the
    // list, and Setup starts them again.
    for (const auto& item : m_BuffScrollView->GetList())
        item->ItemComponent<UIInventoryGameItemMenuDefaultContent>()->SetStopLateUpdate();
    UIPageInventoryMenu::Hide(param_reset);
}

void UIInventoryGameItemMenuDefault::Refresh() {
    UIPageInventoryMenu::Refresh();
    mGameItemPairDataList.Clear();
    PlayerGameItemData& items = PlayerGameItemData::Instance();
    // Kept for the change callback, which counts the uses of each item from it; it has to be in
    // place before the scroll view is refreshed below.
    mGameItemUsedData = items.GetCopiedUsedItemList();
    for (const Function function : EnumValues<Function>()) {
        if (function == Function::None) continue;
        const Records<CS_GameItemUsedData> uses = items.GetUsedItembyFunction(function);
        // Effects with no use running get no row. The rows follow the order of the enum's values.
        if (uses.IsEmpty()) continue;
        GameItemUsePairData pair{function, {}};
        for (const Shared<CS_GameItemUsedData>& use : uses) {
            // Each item is listed once however often it was used: uses of items 11, 11 and 12 give
            // 11 and 12. The number of uses is counted again when the row is filled.
            if (!pair.m_GameItemusedDataList.Contains(use->item_idn)) pair.m_GameItemusedDataList.Add(use->item_idn);
        }
        mGameItemPairDataList.Add(std::move(pair));
    }
    m_BuffScrollView->Refresh(mGameItemPairDataList.Count());
    m_BuffNotActive->SetAlpha(mGameItemPairDataList.IsEmpty() ? 1 : 0);
}

void UIInventoryGameItemMenuDefault::OnBuffClicked(Function function) {
    // The function travels as the first parameter, where the other menu's Show reads it.
    mMenuManager->TabChange(UIPageInventoryGameItem::MENU_GAME_ITEM, {function});
}

void UIInventoryGameItemMenuDefault::OnDefaultContentInitCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIInventoryGameItemMenuDefaultContent>()->Init(this);
}

void UIInventoryGameItemMenuDefault::OnDefaultContentUnInitCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIInventoryGameItemMenuDefaultContent>()->UnInit();
}

void UIInventoryGameItemMenuDefault::OnDefaultContentChangeCallback(const Items& items) {
    const PlayerGameItemData& owned = PlayerGameItemData::Instance();
    FillRows<UIInventoryGameItemMenuDefaultContent>(
        items, mGameItemPairDataList, [&](UIInventoryGameItemMenuDefaultContent& row, const GameItemUsePairData& pair) {
            // The value is summed over the distinct items, each with its number of uses: item 11
            // used twice and item 12 once add the value of 11 for a count of 2 to that of 12 for a
            // count of 1. The time shown is the latest end among them, so ends at 14:00 and 15:30
            // give 15:30.
            float buff_value = 0;
            DateTime end_time = DateTime::MinValue();
            for (const int idn : pair.m_GameItemusedDataList) {
                const int count =
                    mGameItemUsedData.FindAll([&](const auto& use) { return use->item_idn == idn; }).Count();
                buff_value += GameItemInfoManager::Instance().GetBuffValue(idn, count);
                const DateTime last = owned.GetMaxDeleteTimeByUsedItem(idn);
                if (last > end_time) end_time = last;
            }
            row.Setup(pair.m_FnctionType, buff_value, end_time);
        });
}

// The uses of one item

void UIInventoryGameItemMenuGameItemContent::Init() {
    if (!mGameItem) mGameItem = FirstIcon(m_GameItemParent);
    SetStopLateUpdate();
}

void UIInventoryGameItemMenuGameItemContent::Setup(const Records<CS_GameItemUsedData>& uses) {
    // Stopped before the early returns below, so that a row left without data doesn't go on
    // counting down for its former item.
    SetStopLateUpdate();
    mGameUsedDataList = uses;
    if (uses.IsEmpty()) return;
    // The uses passed in are all of one item, as Refresh groups them by id, so the first one
    // speaks for the whole group.
    const int idn = uses[0]->item_idn;
    const Shared<GameItemInfo> row = RowOf(idn);
    if (!row) return;
    const int count = uses.Count();
    if (mGameItem) mGameItem->Setup(row, count);
    m_GameItemName->SetText(GameItemInfo::GetGameItemInfo(idn, GameItemInfo::eGameItemInfoCategory::Name));
    const bool stacks = row->IsEnableStack();
    // The first widget is for items that don't stack and the second for those that do; a missing
    // widget is skipped.
    if (m_StackWidget.HasIndex(0)) m_StackWidget[0]->SetAlpha(stacks ? 0 : 1);
    if (m_StackWidget.HasIndex(1)) m_StackWidget[1]->SetAlpha(stacks ? 1 : 0);
    if (stacks) {
        // Cast to float because a division of whole numbers would give 0 until the stack is full;
        // 2 uses of at most 5 fill 0.4 of the gauge.
        m_StackGuage->SetFillAmount(static_cast<float>(count) / static_cast<float>(row->OptionMaxCount));
        m_StackCount->SetText("PAGE_Inventory_StackCount", {count, row->OptionMaxCount});
    }
    m_BuffValue->SetText("PAGE_Inventory_GameItem_BuffValue", {GameItemInfoManager::GetBuffValue(row, count)});
    // Starts at the lowest date so that the first use replaces it. The latest expiry wins, so the
    // countdown runs until the last use of the item ends.
    mEndTime = DateTime::MinValue();
    for (const Shared<CS_GameItemUsedData>& use : uses) {
        if (use->expire_time > mEndTime) mEndTime = use->expire_time;
    }
    mRunLateUpdate = mForceLateUpdate = true;
}

void UIInventoryGameItemMenuGameItemContent::OnLateUpdate() {
    if (!mRunLateUpdate || !SecondPassed(tmpCheckSeconds, mForceLateUpdate)) return;
    m_LeftTime->SetText("PAGE_Inventory_LeftTime", {LeftTime(mEndTime)});
}

// The items behind one effect

void UIInventoryGameItemMenuGameItem::Init(const Ref<UIPageInventoryMenuManager>& manager) {
    UIPageInventoryMenu::Init(manager);
    SetMenuName(UIPageInventoryGameItem::MENU_GAME_ITEM);
    // The icon is put into the holder of m_GameItem before the scroll view is set up, since rows
    // look for theirs among the holder's children. One that is already held is not taken twice.
    if (!mGameItem) mGameItem = PrefabManager::Instance().TakeUI<UI_GameItem>(m_GameItem->m_GameItemParent);
    mGameItem->ClickEnable(false, {});
    m_GameItemScrollView->Init(
        0,
        Bind(this,
             [](const Items& items) {
                 for (const auto& item : items) item->ItemComponent<UIInventoryGameItemMenuGameItemContent>()->Init();
             }),
        Bind(this,
             [](const Items& items) {
                 for (const auto& item : items)
                     item->ItemComponent<UIInventoryGameItemMenuGameItemContent>()->SetStopLateUpdate();
             }),
        Bind(this, [this](const Items& items) {
            FillRows<UIInventoryGameItemMenuGameItemContent>(
                items, mGameItemPairDataList, [](UIInventoryGameItemMenuGameItemContent& row, const auto& pair) {
                    row.Setup(pair.m_GameItemUsedDataList);
                });
        }));
}

void UIInventoryGameItemMenuGameItem::UnInit() {
    m_GameItemScrollView->ItemDestroy();
    // Letting go of the icon here makes a later Init take a new one.
    mGameItem.Reset();
    UIPageInventoryMenu::UnInit();
}

void UIInventoryGameItemMenuGameItem::Show(const Shared<ValueList>& prams) {
    UIPageInventoryMenu::Show(prams);
    // Without a parameter the menu falls back to None. The function is kept in a field because
    // later refreshes come without parameters and must list the same effect.
    mFunctionType = prams ? prams->AtOr(0).GetOr<Function>(Function::None) : Function::None;
    m_Title->SetText("PAGE_Inventory_GameItem_Buff_" + EnumName(mFunctionType));
    Refresh();
}

void UIInventoryGameItemMenuGameItem::Hide(bool param_reset) {
    for (const auto& item : m_GameItemScrollView->GetList())
        item->ItemComponent<UIInventoryGameItemMenuGameItemContent>()->SetStopLateUpdate();
    UIPageInventoryMenu::Hide(param_reset);
}

void UIInventoryGameItemMenuGameItem::Refresh() {
    UIPageInventoryMenu::Refresh();
    mGameItemPairDataList.Clear();
    for (const Shared<CS_GameItemUsedData>& use : PlayerGameItemData::Instance().GetUsedItembyFunction(mFunctionType)) {
        // Groups the uses by item in the order each item first appears: uses of 11, 12, 11 become
        // 11 with two uses and 12 with one.
        const int index =
            mGameItemPairDataList.FindIndex([&](const auto& group) { return group.m_IDN == use->item_idn; });
        if (index >= 0) {
            mGameItemPairDataList[index].m_GameItemUsedDataList.Add(use);
        } else {
            mGameItemPairDataList.Add({use->item_idn, {use}});
        }
    }
    m_GameItemScrollView->Refresh(mGameItemPairDataList.Count());
}

// The tab

void UIPageInventoryGameItem::SortOwned(List<GameItemContainer>& items) {
    // Highest function first, and within one function the highest item id first: function 2 with
    // id 5, function 1 with id 9 and function 2 with id 8 come out as 2/8, 2/5, 1/9. Both pointers
    // of each entry must be set.
    items.Sort([](const GameItemContainer& a, const GameItemContainer& b) {
        const auto fa = a.m_GameItemInfo->OptionFunction;
        const auto fb = b.m_GameItemInfo->OptionFunction;
        if (fa != fb) return fa > fb;
        return a.m_GameItemData->item_idn > b.m_GameItemData->item_idn;
    });
}

void UIPageInventoryGameItem::Begin() {
    UIPageInventoryTabBody::Begin();
    m_MenuManager->Init({});
    // Has to come before the scroll view's setup: the template needs its icon by the time rows are
    // made, as each row's Init searches its own holder for one.
    mGameItem = PrefabManager::Instance().TakeUI<UI_GameItem>(m_GameItemConentTemplate->m_IconParent);
    m_GameItemScrollView->Init(0, Bind(this, &UIPageInventoryGameItem::OnInitGameItemCallback), {},
                               Bind(this, &UIPageInventoryGameItem::OnChangeGameItemCallback));
    m_PackageSell->Init(UIManagementPackageSell::eSellType::GameItem);
    PlayerGameItemData::Instance().GetGameItemList();
}

void UIPageInventoryGameItem::Show() {
    UIPageInventoryTabBody::Show();
    m_Root->SetAlpha(1);
    // The sell panel is closed before the refresh, so that the rows are filled without tick boxes.
    m_PackageSell->SetShow(false);
    Refresh();
    // Forced, so that the first expiry check comes with the next late update and not a second
    // later.
    mRunLateUpdate = mForceLateUpdate = true;
}

void UIPageInventoryGameItem::Hide() {
    UIPageInventoryTabBody::Hide();
    m_Root->SetAlpha(0);
    mRunLateUpdate = false;
}

// Reading the owned list drops what has expired from it: the list is copied before anything else reads it.
void UIPageInventoryGameItem::Refresh() {
    mHaveGameItemList.Clear();
    for (const Shared<CS_GameItemData>& item : PlayerGameItemData::Instance().GetGameItemList()) {
        // An item without a table row is left out, which is what lets SortOwned and the row
        // filling use the info unchecked.
        if (const Shared<GameItemInfo> row = RowOf(item->item_idn)) mHaveGameItemList.Add({item, row});
    }
    SortOwned(mHaveGameItemList);
    m_MenuManager->Refresh();
    m_GameItemScrollView->Refresh(mHaveGameItemList.Count());
    m_NotHaveGameItemText->SetAlpha(mHaveGameItemList.IsEmpty() ? 1 : 0);
}

// What only the first show set up is released only when it ran.
void UIPageInventoryGameItem::UnInit() {
    mRunLateUpdate = false;
    if (!mIsBeginRun) return;
    m_GameItemScrollView->ItemDestroy();
    mGameItem.Reset();
    m_MenuManager->UnInit();
}

bool UIPageInventoryGameItem::HandleBackKeyProcess() {
    // Until Begin has run the menus are not set up, so they are not asked and the answer is false.
    return mIsBeginRun && m_MenuManager->OnBackButtonProcess();
}

void UIPageInventoryGameItem::OnLateUpdate() {
    if (!mRunLateUpdate || !SecondPassed(tmpCheckSeconds, mForceLateUpdate)) return;
    // The lists are rebuilt only when something was removed, so an ordinary second costs just the
    // check. This refresh also reaches the menus, where an effect that has ended loses its row.
    if (PlayerGameItemData::Instance().CheckAndRemoveExpiredItems()) Refresh();
}

bool UIPageInventoryGameItem::IsSellMode() const {
    return m_PackageSell && m_PackageSell->IsShow();
}

void UIPageInventoryGameItem::OnGameItemClicked(int item_idn) {
    const Shared<GameItemInfo> row = RowOf(item_idn);
    if (!row) return;
    // While the sell panel is open a tap never leads to the popup: an item that can be sold goes
    // to the panel, any other brings a notice.
    if (IsSellMode()) {
        if (!row->IsEnableSell()) return AlarmManager::Instance().Show("PAGE_Inventory_NotSell");
        // The second argument must match the one given to IsContain when the rows are filled, or
        // the ticked item would not be found there.
        return m_PackageSell->OnSellItemClicked(item_idn, 0);
    }
    POPUP_ItemManagement::OpenPopupOnGameItem(item_idn, Bind(this, &UIPageInventoryGameItem::Refresh),
                                              Bind(this, [this] { Refresh(); }));
}

void UIPageInventoryGameItem::OnSellPackageClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The same button opens and closes the panel. Refresh is handed over for both callbacks
    // because tick boxes and marks change only when the rows are filled again.
    if (m_PackageSell->IsShow()) return m_PackageSell->Close();
    m_PackageSell->SetShow(true, Bind(this, &UIPageInventoryGameItem::Refresh),
                           Bind(this, &UIPageInventoryGameItem::Refresh));
}

void UIPageInventoryGameItem::OnInitGameItemCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIInventoryGameItemContent>()->Init(this);
}

void UIPageInventoryGameItem::OnChangeGameItemCallback(const Items& items) {
    // Read once, so that all rows of one pass agree on whether tick boxes are shown.
    const bool sell_mode = IsSellMode();
    FillRows<UIInventoryGameItemContent>(
        items, mHaveGameItemList, [&](UIInventoryGameItemContent& row, const GameItemContainer& entry) {
            row.Setup(entry.m_GameItemData->item_idn, entry.m_GameItemData->item_count, sell_mode);
            row.SetupSelected(m_PackageSell->IsContain(entry.m_GameItemData->item_idn, 0));
        });
}

}  // namespace zqd
