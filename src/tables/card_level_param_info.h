/*
 * Declares the table of base card values: the manager finds a row by level, and the row finds its
 * entry by grade.
 */
#pragma once

#include <string>

#include "base/ordered_map.h"
#include "tables/info_manager.h"

namespace zqd {

struct CardLevelParamPerGrade {
    int Grade = 0;
    int MaxHP = 0;
    int AP = 0;
    int DP = 0;
};

// The base hit points, attack and defence of one card level, for each grade.
class CardLevelParamInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    // Level 0 is the unset state, and ParsingRow refuses it as well.
    bool IsValid() const override { return Level > 0; }

    // Null for a grade without a column in this row, so callers must test the result.
    Shared<CardLevelParamPerGrade> GetLevelParam(int grade) const { return mLevelParamPerGrades.GetOr(grade); }
    List<Shared<CardLevelParamPerGrade>> LevelParamPerGradeList() const { return mLevelParamPerGrades.Values(); }

    int Level = 0;

private:
    // Filled by Load and keyed by grade; the entries are handed out shared, so a change to one is
    // seen by every holder.
    OrderedMap<int, Shared<CardLevelParamPerGrade>> mLevelParamPerGrades;
};

class CardLevelParamInfoManager : public VRL::InfoManager<CardLevelParamInfo, CardLevelParamInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_CardLevelParam"; }

    Shared<CardLevelParamPerGrade> GetCardLevelParam(int level, int grade) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
