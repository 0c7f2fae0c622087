#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "net/packets/dungeon_enums.h"
#include "tables/info_manager.h"

namespace zqd {

struct DungeonDropEquipInfo {
    eDUNGEON_DIFFICULTY Difficulty{};
    std::string EquipID;
    int EquipRate = 0;
};

struct DungeonDropStageInfo {
    DungeonDropStageInfo(int stage, const VRL::XmlSelector& row);

    int Stage;
    // The first drop of each difficulty, then the second of each, and so on.
    List<DungeonDropEquipInfo> DropEquipList;
};

// The equipment that the stages of the dungeon with the same IDN can drop.
class DungeonDropInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override;

    const OrderedMap<int, Shared<DungeonDropStageInfo>>& DropPerStages() const { return mDropPerStages; }
    Shared<DungeonDropStageInfo> GetStageInfo(int stage_idx) const { return mDropPerStages.GetOr(stage_idx); }

    int IDN = 0;
    std::string ID;

private:
    OrderedMap<int, Shared<DungeonDropStageInfo>> mDropPerStages;
};

class DungeonDropInfoManager : public VRL::InfoManager<DungeonDropInfo, DungeonDropInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_DungeonDrop"; }

    Shared<DungeonDropStageInfo> GetStageInfo(int dungeon_idn, int stage_idx) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

// One place where the drop guide finds an item.
struct DungeonDropItemInfo {
    DungeonDropItemInfo(int dungeon_idn, List<uint8_t> stages, std::string name, std::string image_name,
                        eDUNGEON_DIFFICULTY difficulty);

    void CheckPlayEnable();

    int dungeonIdn;
    std::string backImageName;
    std::string dungeonName;
    List<uint8_t> dungeonStageIDXes;
    eDUNGEON_DIFFICULTY dungeonDifficulty;
    bool is_play_enable = false;
};

}  // namespace zqd
