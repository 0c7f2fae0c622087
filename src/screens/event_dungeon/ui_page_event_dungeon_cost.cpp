/*
 * Builds the row that shows the entry cost of an event dungeon. Setup with entrance data first
 * clears the old row, then takes entries from a pool, names them by number and places them in the
 * order of those names. The pool makes its entries by cloning the template m_CostItem, so Init has
 * to run before that Setup. The other two Setup forms skip the pool and fill the template itself.
 */
#include "screens/event_dungeon/ui_page_event_dungeon_cost.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event_dungeon.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPageEventDungeonCost) {
    ZQD_FIELDS(m_Table, m_CostName, m_CostItem, m_CostText);
}

namespace {

constexpr char kCaption[] = "PAGE_EventDungeon_EnergyCost";

// The fixed two digits matter because the names are compared as text: "02" sorts before "13",
// while a bare "2" would come after it.
std::string EntryName(int number) {
    return Format("{0:0#}", number);
}

}  // namespace

void UIPageEventDungeonCost::Init() {
    m_CostItem->Init(nullptr, {}, false);
    mRewardPoolData = QJX_ComponentPool<UIRewardListItem>(
        &m_CostItem->Object(), Bind(this, &UIPageEventDungeonCost::DelegatInitCostItemCallback), 1);
    m_CostItem->Object().SetActive(false);
}

Ref<SceneObject> UIPageEventDungeonCost::DelegatInitCostItemCallback(Ref<SceneObject> source) {
    // The template is kept inactive and switched on just for the cloning, so that the copy starts
    // out active. The copy needs an Init of its own before it can be used as an entry.
    source->SetActive(true);
    const Ref<SceneObject> copy = source->Clone(&m_Table->Object());
    copy->GetComponent<UIRewardListItem>()->Init(nullptr, {}, false);
    source->SetActive(false);
    return copy;
}

void UIPageEventDungeonCost::DelegatUnInitCostItemCallback(Ref<UIRewardListItem> entry) {
    entry->UnInit();
}

void UIPageEventDungeonCost::UnInit() {
    m_CostItem->UnInit();
    // Returns the row's entries to the pool before the pool is destroyed, so that Destroy finds
    // them there and passes them to the callback for their UnInit.
    Clear();
    mRewardPoolData.Destroy(Bind(this, &UIPageEventDungeonCost::DelegatUnInitCostItemCallback));
}

// Also hides the caption and the amount. Setup switches them on again as needed, so an entrance
// with neither points nor items shows no caption.
void UIPageEventDungeonCost::Clear() {
    for (const auto& entry : mCostRewardListItem) mRewardPoolData.Release(entry);
    mCostRewardListItem.Clear();
    m_CostName->Object().SetActive(false);
    m_CostText->Object().SetActive(false);
}

Ref<UIRewardListItem> UIPageEventDungeonCost::TakeEntry(const std::string& name) {
    const Ref<UIRewardListItem> entry = mRewardPoolData.POP();
    entry->Object().SetActive(true);
    entry->Object().SetName(name);
    // Recorded so that Clear can give the entry back; one taken past this list would stay out of
    // the pool.
    mCostRewardListItem.Add(entry);
    return entry;
}

void UIPageEventDungeonCost::Setup(const CS_EventDungeonEntranceData& entrance) {
    Clear();
    m_CostName->SetText(kCaption);
    const int item_count = entrance.paid_gameitem_list ? entrance.paid_gameitem_list->Count() : 0;
    const bool has_point = entrance.point_type != ePOINT_TYPE::None;
    if (has_point) {
        m_CostName->Object().SetActive(true);
        // The points are taken first but must stand last, so their number lies 10 above the item
        // count. With three items the points get 13 and the items 02, 03 and 04; without items the
        // points are 01, and without points the items start at 01. The order holds as long as the
        // numbers have two digits.
        const auto entry = TakeEntry(EntryName(item_count > 0 ? item_count + 10 : 1));
        entry->Setup(GameCalculator::Point2Reward(entrance.point_type), 0, entrance.point);
        // The amount label beside the row tells the points, so their entry shows only the currency.
        entry->HideRewardValue(true);
        m_CostText->Object().SetActive(true);
        m_CostText->SetText(ToText(entrance.point));
    }
    if (item_count > 0) {
        m_CostName->Object().SetActive(true);
        const int first = has_point ? 1 : 0;
        for (int i = 0; i < item_count; ++i) {
            const auto& item = (*entrance.paid_gameitem_list)[i];
            const auto entry = TakeEntry(EntryName(i + 1 + first));
            entry->Setup(eREWARD_TYPE::GameItem, item->item_idn, item->item_count);
            entry->HideRewardValue(false);
        }
    }
    // The row stands in the order of the names: the items in their order, then the points.
    List<Ref<UIRewardListItem>> ordered = mCostRewardListItem;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Object().Name() < b->Object().Name(); });
    // Entries from the pool can come with any earlier position, so each one's place is set
    // explicitly.
    for (int i = 0; i < ordered.Count(); ++i) ordered[i]->Object().SetSiblingIndex(i);
}

void UIPageEventDungeonCost::Setup(eREWARD_TYPE type, int value, int count) {
    m_CostName->SetText(kCaption);
    m_CostItem->Setup(type, value, count);
}

// Translates the point type into its reward type; the 0 fills the value, as a point has no item
// id.
void UIPageEventDungeonCost::Setup(ePOINT_TYPE type, int count) {
    Setup(GameCalculator::Point2Reward(type), 0, count);
}

}  // namespace zqd
