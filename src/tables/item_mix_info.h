/*
 * Declares the row type of a table of item recipes and the manager that keeps the rows. A row
 * pairs the list of items that a recipe asks for with the one reward it gives, and adds its
 * category, its place in a list and its count limit. Callers go from a category type to its
 * category numbers, and from such a number to its recipes.
 */
#pragma once

#include <string>

#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "tables/info_manager.h"

namespace zqd {

ZQD_ENUM(eItemMixCategoryType, int32_t, None, Event);
ZQD_ENUM(eItemMixCountResetType, int32_t, None, Daily);

// A recipe that turns items into a reward.
class ItemMixInfo : public VRL::InfoBase {
public:
    ZQD_NESTED_ENUM(eItemMixItemInfoCategory, int32_t, Name, IconID);

    struct MixReqItem {
        Shared<CS_RewardData> ToReward() const;

        eREWARD_TYPE ReqItemType{};
        int ReqItemValue = 0;
        int ReqItemCount = 0;
    };

    void Load(const VRL::XmlSelector& row) override;
    // An info that no row has filled keeps its IDN of 0 and so is not valid, and neither is one
    // with a negative number.
    bool IsValid() const override { return IDN > 0; }

    // The texts belong to a category of recipes.
    static std::string GetItemMixInfo(int category_idn, eItemMixItemInfoCategory category, bool key_only = false);

    int IDN = 0;
    eItemMixCategoryType CategoryType{};
    int CategoryIDN = 0;
    int ListOrder = 0;
    eItemMixCountResetType CountResetType{};
    // Without a reset, a value below 1 is no limit.
    int CountMax = 0;
    List<MixReqItem> ReqItemList;
    eREWARD_TYPE RewardType{};
    int RewardValue = 0;
    int RewardCount = 0;
    bool RewardDetailView = true;
};

class ItemMixInfoManager : public VRL::InfoManager<ItemMixInfo, ItemMixInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_ItemMix"; }

    List<Shared<ItemMixInfo>> GetListByCategory(int category_idn) const;
    List<int> GetCategoryIDNs(eItemMixCategoryType category_type) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
