/*
 * Reads card types from table rows keyed by both IDN and ID, and turns a string ID into the number
 * or main type of its row.
 */
#include "tables/card_type_info.h"

#include "tables/columns.h"

namespace zqd {

void CardTypeInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "MainType", MainType);
    ReadColumn(row, "SubType", SubType);
    ReadColumn(row, "MaxHP", MaxHP);
    ReadColumn(row, "AttackPower", AttackPower);
    ReadColumn(row, "DefensePower", DefensePower);
    ReadColumn(row, "ActiveTime", ActiveTime);
}

void CardTypeInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    // The first row of an IDN wins. A repeated IDN, an IDN of 0 or an empty ID is logged and the
    // row is dropped before any object is made for it.
    if (!keys.IsValid() || ContainsIntKey(keys.idn)) {
        return keys.Warn("CardTypeInfo invalid or already exists IDN:{0} ID:{1}");
    }
    AddRow(row, keys.idn, keys.id);
}

int CardTypeInfoManager::GetTypeIDNByStringID(const std::string& id) const {
    const auto type = GetInfoByStrKey(id);
    return type ? type->IDN : 0;
}

eCARD_TYPE CardTypeInfoManager::GetMainTypeByStringID(const std::string& id) const {
    const auto type = GetInfoByStrKey(id);
    return type ? type->MainType : eCARD_TYPE::None;
}

}  // namespace zqd
