/*
 * Reads the recipes that turn required items into a reward, and lists them by category. Each row
 * becomes one recipe with its own IDN, while many recipes may share a `CategoryIDN`. The category
 * queries scan all rows in load order, so they cost time in proportion to the table.
 */
#include "tables/item_mix_info.h"

#include "tables/category_text.h"
#include "tables/columns.h"
#include "tables/required_items.h"

namespace zqd {

// Reverses the conversion made in `Load`, for code that works on reward data.
Shared<CS_RewardData> ItemMixInfo::MixReqItem::ToReward() const {
    return MakeShared<CS_RewardData>(ReqItemType, ReqItemValue, ReqItemCount);
}

void ItemMixInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "CategoryType", CategoryType);
    ReadColumn(row, "CategoryIDN", CategoryIDN);
    ReadColumn(row, "ListOrder", ListOrder);
    ReadColumn(row, "CountResetType", CountResetType);
    ReadColumn(row, "CountMax", CountMax);
    for (const CS_RewardData& item : RequiredItems(row, "ReqItem")) {
        ReqItemList.Add({item.reward_type, item.reward_value, item.reward_count});
    }
    ReadColumn(row, "RewardType", RewardType);
    ReadColumn(row, "RewardValue", RewardValue);
    ReadColumn(row, "RewardCount", RewardCount);
    ReadColumn(row, "RewardDetailView", RewardDetailView);
}

// Takes the IDN of a category, not that of a recipe.
std::string ItemMixInfo::GetItemMixInfo(int category_idn, eItemMixItemInfoCategory category, bool key_only) {
    return CategoryText("TBL_ItemMix", category, category_idn, key_only);
}

void ItemMixInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (keys.idn == 0) return keys.Warn("ItemMixInfo invalid IDN:{0}");
    // Checked here because `AddRow` throws on a taken key, which would undo the whole load; this
    // way the first recipe stays and the load goes on.
    if (ContainsIntKey(keys.idn)) return keys.Warn("ItemMixInfo already exist IDN:{0}");
    AddRow(row, keys.idn);
}

List<Shared<ItemMixInfo>> ItemMixInfoManager::GetListByCategory(int category_idn) const {
    return Values().FindAll([&](const auto& recipe) { return recipe->CategoryIDN == category_idn; });
}

List<int> ItemMixInfoManager::GetCategoryIDNs(eItemMixCategoryType category_type) const {
    List<int> idns;
    for (const auto& recipe : Values()) {
        // Keeps the order of first appearance: recipes with the categories 5, 3, 5 give 5, 3.
        if (recipe->CategoryType == category_type && !idns.Contains(recipe->CategoryIDN)) idns.Add(recipe->CategoryIDN);
    }
    return idns;
}

}  // namespace zqd
