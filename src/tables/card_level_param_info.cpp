/*
 * Loads the base values of each card level by grade and finds them by level, then grade, giving
 * null if either is missing.
 */
#include "tables/card_level_param_info.h"

#include "tables/columns.h"

namespace zqd {

void CardLevelParamInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Level", Level);
    constexpr NumberedColumn kMaxHP{"G", "S_MaxHP"};
    // The MaxHP columns decide which grades exist; AP and DP are read under the same grade number.
    for (int grade : kMaxHP.NumbersIn(row)) {
        const CardLevelParamPerGrade entry{grade, Column<int>(row, kMaxHP.Name(grade)),
                                           Column<int>(row, Numbered("G", grade, "S_AP")),
                                           Column<int>(row, Numbered("G", grade, "S_DP"))};
        mLevelParamPerGrades.Add(grade, MakeShared<CardLevelParamPerGrade>(entry));
    }
}

void CardLevelParamInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const int level = Column<int>(row, "Level");
    // A missing or repeated level throws here, whereas the experience table only warns and skips
    // the row.
    if (level == 0 || ContainsIntKey(level)) {
        throw Error(Format("CardLevelParamInfo invalid or already exists Level:{0}", level));
    }
    AddRow(row, level);
}

Shared<CardLevelParamPerGrade> CardLevelParamInfoManager::GetCardLevelParam(int level, int grade) const {
    const auto info = GetInfoByIntKey(level);
    return info ? info->GetLevelParam(grade) : nullptr;
}

}  // namespace zqd
