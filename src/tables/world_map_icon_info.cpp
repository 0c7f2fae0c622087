/*
 * Reads the world map's layout: pictures and cloud ranges from the table's own node, then titles
 * and stage icons from the rows. Rows with the same DungeonIDN are gathered into one
 * WorldMapIconInfo, each adding one StageData.
 */
#include "tables/world_map_icon_info.h"

#include "qjlib/qjx_xml.h"
#include "tables/columns.h"

namespace zqd {

WorldMapIconInfo::StageData::StageData(const VRL::XmlSelector& row)
    : StageIDX(Column<int>(row, "StageIDX")),
      IconPosition(QJX_XML::Vector2Parse(row, "IconPosition", {})),
      TextPosition(QJX_XML::Vector2Parse(row, "TextPosition", {})),
      EffectPosition(QJX_XML::Vector2Parse(row, "EffectPosition", {})),
      CloudMoveDir(QJX_XML::ParseAttribute(row, "CloudMoveDir", eCloudMoveDir::Both)),
      RewardIconPosition(QJX_XML::Vector2Parse(row, "RewardIconPosition", {})),
      RewardArrowIdx(Column<int>(row, "RewardArrowIdx")),
      ImageDepth(Column<int>(row, "ImageDepth")) {}

// The title and width come from the first row of a dungeon; later rows go to LoadAppend, which
// reads only stage data.
void WorldMapIconInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "DungeonIDN", DungeonIDN);
    TitlePosition = QJX_XML::Vector2Parse(row, "TitlePosition", {});
    ReadColumn(row, "MaxWidth", MaxWidth);
    // The first row describes a stage as well, so it is added like those that follow.
    LoadAppend(row);
}

void WorldMapIconInfoManager::PreLoadData(const VRL::XmlSelector& node) {
    WorldMapImage = Column<std::string>(node, "WorldMapImage");
    // Without the attribute the picture counts as one piece.
    WorldMapSplit = Column(node, "WorldMapSplit", 1);
    CloudHalfDelayRange = QJX_XML::Vector2Parse(node, "CloudHalfDelayRange", {});
    CloudDurationRange = QJX_XML::Vector2Parse(node, "CloudDurationRange", {});
    CloudLengthRange = QJX_XML::Vector2Parse(node, "CloudLengthRange", {});
    ZuriredirMapImage = Column<std::string>(node, "ZuriredirMapImage");
    ZuriredirMapSplit = Column(node, "ZuriredirMapSplit", 1);
}

void WorldMapIconInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const int idn = Column<int>(row, "DungeonIDN");
    // A row without a dungeon number is passed over silently.
    if (idn != 0) AddOrAppendRow(row, idn);
}

List<Shared<WorldMapIconInfo>> WorldMapIconInfoManager::GetList(int min, int max) const {
    // A range of 1 to 3 gives the icons numbered 1, 2 and 3, in table order.
    return Values().FindAll([&](const auto& icon) { return icon->DungeonIDN >= min && icon->DungeonIDN <= max; });
}

}  // namespace zqd
