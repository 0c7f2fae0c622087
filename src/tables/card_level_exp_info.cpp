/*
 * Loads what each card level costs per grade, and works out levels from experience and gold prices
 * from levels. Exp is a running total, so the span of a level is its Exp less that of the level
 * before. GoldUp belongs to a single level and is summed over a range.
 */
#include "tables/card_level_exp_info.h"

#include "base/checked.h"
#include "core/debug.h"
#include "tables/columns.h"

namespace zqd {

void CardLevelExpInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Level", Level);
    constexpr NumberedColumn kExp{"G", "_Exp"};
    // The G..._Exp columns present decide which grades exist; the gold is read under the same
    // grade number.
    for (int grade : kExp.NumbersIn(row)) {
        const CardLevelExpPerGrade entry{Level, grade, Column<int>(row, kExp.Name(grade)),
                                         Column<int>(row, Numbered("G", grade, "_GoldUp"))};
        mLevelExpPerGrades.Add(grade, MakeShared<CardLevelExpPerGrade>(entry));
    }
}

int CardLevelExpInfo::GetGoldUp(int grade) const {
    const auto entry = GetCardExp(grade);
    return entry ? entry->GoldUp : 0;
}

void CardLevelExpInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const int level = Column<int>(row, "Level");
    if (level == 0 || ContainsIntKey(level)) {
        return Debug::LogWarningFormat("CardLevelExpInfo invalid or already exists Level:{0}", level);
    }
    AddRow(row, level);
}

Shared<CardLevelExpPerGrade> CardLevelExpInfoManager::GetInfoByLevel(int level, int grade) const {
    const auto info = GetInfoByIntKey(level);
    return info ? info->GetCardExp(grade) : nullptr;
}

// Returns the first row whose end lies above exp, so it relies on rows in ascending level order.
// With ends 100 and 250, exp 99 is level 1 and exp 100 already level 2.
Shared<CardLevelExpPerGrade> CardLevelExpInfoManager::GetInfoByExp(int exp, int grade) const {
    Shared<CardLevelExpInfo> top;
    for (const auto& info : Values()) {
        const auto entry = info->GetCardExp(grade);
        if (entry && exp < entry->Exp) return entry;
        if (!top || info->Level > top->Level) top = info;
    }
    return top ? top->GetCardExp(grade) : nullptr;
}

int CardLevelExpInfoManager::CalcLevelUpByGold(int grade, int current_level, int target_level, bool by_exp,
                                               int current_exp) const {
    const auto current = GetInfoByLevel(current_level, grade);
    if (!current) return -1;
    if (!by_exp) {
        // The last level paid for is the one before the target, so the target itself need not be
        // in the table.
        if (!GetInfoByLevel(SaturatingSub(target_level, 1), grade)) return -1;
        return Saturate<int>(SumGoldUp(grade, current_level, target_level));
    }

    // The lowest level has no predecessor, and its span starts at 0.
    const auto previous = GetInfoByLevel(SaturatingSub(current_level, 1), grade);
    const int span = SaturatingSub(current->Exp, previous ? previous->Exp : 0);
    const int left = SaturatingSub(current->Exp, current_exp);
    const int partial =
        RoundToInt(static_cast<float>(current->GoldUp) / static_cast<float>(span) * static_cast<float>(left));
    // With ends 100 and 200, GoldUp 1000 and current_exp 150, half the span is left and costs 500;
    // the levels after it are added in full.
    return Saturate<int>(partial + SumGoldUp(grade, int64_t{current_level} + 1, target_level));
}

int64_t CardLevelExpInfoManager::SumGoldUp(int grade, int64_t first, int end) const {
    int64_t gold = 0;
    for (const auto& info : Values()) {
        if (info->Level >= first && info->Level < end) gold += info->GetGoldUp(grade);
    }
    return gold;
}

}  // namespace zqd
