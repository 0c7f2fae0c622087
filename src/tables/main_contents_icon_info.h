/*
 * Declares the contents that have an icon on the main page, the layout row of such an icon and the
 * manager that holds the rows for the page to walk through.
 */
#pragma once

#include <string>

#include "base/enum.h"
#include "base/vector.h"
#include "tables/info_manager.h"

namespace zqd {

// The number of a value is also the key of its row, and None gets no row.
ZQD_ENUM(eMainContentsType, int32_t, None, WorldDungeon, EventDungeon, Raid, Duel, Arena, SoulTower, HallOfFame);

// Where a content's icon and caption stand on the main page.
class MainContentsIconInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;

    eMainContentsType MainContentsType{};
    Vector2 IconPosition;
    Vector2 TextPosition;
    bool TextEnable = true;
};

class MainContentsIconInfoManager : public VRL::InfoManager<MainContentsIconInfo, MainContentsIconInfoManager> {
public:
    std::string DATA_ID() const override { return "TBC_MainContentsIcon"; }

    const List<Shared<MainContentsIconInfo>>& GetList() const { return Values(); }

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
