/*
 * Loads the card points of each enchant level by grade, sums them over levels, and finds the level
 * that a number of points reaches.
 */
#include "tables/card_piece_info.h"

#include "base/checked.h"
#include "tables/columns.h"

namespace zqd {

void CardPieceInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Enchant", Enchant);
    constexpr NumberedColumn kPieces{"G", "_CardPiece"};
    for (int grade : kPieces.NumbersIn(row)) {
        const CardPiecePerGrade entry{Enchant, grade, Column<int>(row, kPieces.Name(grade))};
        mPieceGradeInfoList.Add(MakeShared<CardPiecePerGrade>(entry));
    }
}

Shared<CardPiecePerGrade> CardPieceInfo::GetPieceInfo(int grade) const {
    return mPieceGradeInfoList.Find([&](const auto& entry) { return entry->Grade == grade; });
}

void CardPieceInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    // A row without the column falls back to -1, so a second such row counts as a repeat and
    // throws.
    const int enchant = Column(row, "Enchant", -1);
    if (ContainsIntKey(enchant)) throw Error(Format("CardPiece already exist Enchant:{0}", enchant));
    AddRow(row, enchant);
}

Shared<CardPiecePerGrade> CardPieceInfoManager::GetPieceGradeInfo(int enchant, int grade) const {
    const auto info = GetInfoByIntKey(enchant);
    return info ? info->GetPieceInfo(grade) : nullptr;
}

// With 10, 20 and 30 points for levels 1 to 3, enchant 2 gives 30. Level 0 is left out, and the
// sum saturates rather than overflows.
int CardPieceInfoManager::GetTotalEnchantPieceValue(int card_grade, int enchant) const {
    int total = 0;
    for (const auto& info : Values()) {
        const auto entry = info->GetPieceInfo(card_grade);
        if (entry && info->Enchant >= 1 && info->Enchant <= enchant) total = SaturatingAdd(total, entry->CardPiece);
    }
    return total;
}

// Compares with each level's own entry, not the running sum: with 10, 20 and 30, 25 points reach
// level 2. Row order does not matter, and null means that no level is reached.
Shared<CardPiecePerGrade> CardPieceInfoManager::FindPossibleEnchantInfo(int total_points, int grade) const {
    Shared<CardPiecePerGrade> best;
    for (const auto& info : Values()) {
        const auto entry = info->GetPieceInfo(grade);
        if (!entry || entry->Enchant == 0 || entry->CardPiece > total_points) continue;
        if (!best || entry->Enchant > best->Enchant) best = entry;
    }
    return best;
}

}  // namespace zqd
