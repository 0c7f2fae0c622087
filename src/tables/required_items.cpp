/*
 * Collects the items a row asks for from three numbered columns, with the type column deciding
 * which numbers are looked at.
 */
#include "tables/required_items.h"

#include "tables/columns.h"

namespace zqd {

List<CS_RewardData> RequiredItems(const VRL::XmlSelector& row, const std::string& prefix) {
    List<CS_RewardData> items;
    for (const auto& [n, text] : NumberedColumn{prefix + "Type_"}.CellsIn(row)) {
        // A text that names no reward type becomes None, which the check below drops.
        const CS_RewardData item(VRL::XMLUtil::SafeParse(text, eREWARD_TYPE::None),
                                 Column<int>(row, Numbered(prefix + "Value_", n)),
                                 Column<int>(row, Numbered(prefix + "Count_", n)));
        if (item.reward_type != eREWARD_TYPE::None && item.reward_count > 0) items.Add(item);
    }
    return items;
}

}  // namespace zqd
