#pragma once

#include <string>

#include "tables/info_manager.h"

namespace zqd {

struct CardPiecePerGrade {
    int Enchant = 0;
    int Grade = 0;
    int CardPiece = 0;
};

// The card points that belong to one enchant level, for each grade.
class CardPieceInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;

    Shared<CardPiecePerGrade> GetPieceInfo(int grade) const;
    const List<Shared<CardPiecePerGrade>>& PieceGradeInfoList() const { return mPieceGradeInfoList; }

    int Enchant = -1;

private:
    List<Shared<CardPiecePerGrade>> mPieceGradeInfoList;
};

class CardPieceInfoManager : public VRL::InfoManager<CardPieceInfo, CardPieceInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_CardPiece"; }

    Shared<CardPiecePerGrade> GetPieceGradeInfo(int enchant, int grade) const;
    // The sum over the levels from 1 to `enchant`.
    int GetTotalEnchantPieceValue(int card_grade, int enchant) const;
    // The highest level whose own entry the points reach; never level 0.
    Shared<CardPiecePerGrade> FindPossibleEnchantInfo(int total_points, int grade) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
