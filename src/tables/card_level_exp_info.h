#pragma once

#include <string>

#include "base/ordered_map.h"
#include "tables/info_manager.h"

namespace zqd {

struct CardLevelExpPerGrade {
    int Level = 0;
    int Grade = 0;
    // The total experience at which this level ends.
    int Exp = 0;
    // The gold from this level to the next.
    int GoldUp = 0;
};

// What one card level costs, for each grade.
class CardLevelExpInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return Level > 0; }

    Shared<CardLevelExpPerGrade> GetCardExp(int grade) const { return mLevelExpPerGrades.GetOr(grade); }
    int GetGoldUp(int grade) const;

    int Level = 0;

private:
    OrderedMap<int, Shared<CardLevelExpPerGrade>> mLevelExpPerGrades;
};

class CardLevelExpInfoManager : public VRL::InfoManager<CardLevelExpInfo, CardLevelExpInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_CardLevelExp"; }

    Shared<CardLevelExpPerGrade> GetInfoByLevel(int level, int grade) const;
    // The level of a card with that much experience; the top level for more than the table has.
    Shared<CardLevelExpPerGrade> GetInfoByExp(int exp, int grade) const;
    // The price, or -1 for levels that the table lacks. With `by_exp` only the rest of the current level is paid.
    int CalcLevelUpByGold(int grade, int current_level, int target_level, bool by_exp, int current_exp) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
    // Over the levels from `first` up to, but not including, `end`.
    int64_t SumGoldUp(int grade, int64_t first, int end) const;
};

}  // namespace zqd
