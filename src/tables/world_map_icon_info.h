#pragma once

#include <string>

#include "base/enum.h"
#include "base/vector.h"
#include "tables/info_manager.h"

namespace zqd {

// Where a dungeon's title and stage icons lie on the world map, or where a cloud does.
class WorldMapIconInfo : public VRL::InfoBase {
public:
    // Both leaves the direction to chance.
    ZQD_NESTED_ENUM(eCloudMoveDir, int32_t, Left, Right, Both);

    struct StageData {
        explicit StageData(const VRL::XmlSelector& row);

        int StageIDX;
        Vector2 IconPosition;
        // For a cloud, its shadow.
        Vector2 TextPosition;
        Vector2 EffectPosition;
        eCloudMoveDir CloudMoveDir;
        Vector2 RewardIconPosition;
        int RewardArrowIdx;
        int ImageDepth;
    };

    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override { StageDataList.Add(MakeShared<StageData>(row)); }

    int DungeonIDN = 0;
    Vector2 TitlePosition;
    // How much of the second map is shown while this is the player's highest dungeon on it.
    int MaxWidth = 0;
    List<Shared<StageData>> StageDataList;
};

class WorldMapIconInfoManager : public VRL::InfoManager<WorldMapIconInfo, WorldMapIconInfoManager> {
public:
    std::string DATA_ID() const override { return "TBC_WorldMapIcon"; }

    // An icon that is no dungeon.
    static constexpr int VIDODU_IDN = 900;
    // The rows above it and below 1000 are clouds; the difference is the number of the picture.
    static constexpr int CLOUD_BEGIN_IDN = 910;

    // Both bounds are included.
    List<Shared<WorldMapIconInfo>> GetList(int min, int max) const;

    std::string WorldMapImage;
    // The number of pieces into which the picture is cut.
    int WorldMapSplit = 1;
    // Each is the lowest and the highest value.
    Vector2 CloudHalfDelayRange;
    Vector2 CloudDurationRange;
    Vector2 CloudLengthRange;
    std::string ZuriredirMapImage;
    int ZuriredirMapSplit = 1;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
    void PreLoadData(const VRL::XmlSelector& node) override;
};

}  // namespace zqd
