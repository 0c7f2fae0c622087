/*
 * Loads the battle items and admits a row only if its number and ID are valid and the number is
 * new. A rejected row is warned of and skipped, and the rest still load.
 */
#include "tables/use_item_info.h"

#include "tables/columns.h"

namespace zqd {

void UseItemInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "IconID", IconID);
    ReadColumn(row, "Type", Type);
    ReadColumn(row, "ActiveSkillID", ActiveSkillID);
    ReadColumn(row, "GoldPrice", GoldPrice);
    ReadColumn(row, "ManageFilter", ManageFilter);
    ManageFilterFlag = KnownFlags<eMANAGE_FILTER_FLAG>(ManageFilter);
    // Built from ID, so it has to come after that column is read.
    NameKey = UseItemInfoManager::TextKey("Name", ID);
}

void UseItemInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (!keys.IsValid()) return keys.Warn("UseItemInfo invalid IDN:{0} ID:{1}");
    if (ContainsIntKey(keys.idn)) return keys.Warn("UseItemInfo already exist IDN:{0} ID:{1}");
    AddRow(row, keys.idn, keys.id);
}

}  // namespace zqd
