#pragma once

#include <string>

#include "tables/card_enums.h"
#include "tables/info_manager.h"

namespace zqd {

// A card's role, and the percentages by which it scales the stats of its level.
class CardTypeInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;

    int IDN = 0;
    std::string ID;
    eCARD_TYPE MainType{};
    eCARD_TYPE SubType{};
    float MaxHP = 0;
    float AttackPower = 0;
    float DefensePower = 0;
    // The speed of the action gauge: more is faster.
    float ActiveTime = 0;
};

class CardTypeInfoManager : public VRL::InfoManager<CardTypeInfo, CardTypeInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_CardType"; }

    // 0 and None for an unknown type.
    int GetTypeIDNByStringID(const std::string& id) const;
    eCARD_TYPE GetMainTypeByStringID(const std::string& id) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
