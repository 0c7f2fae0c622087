#pragma once

#include <string>

#include "net/packets/reward_enums.h"
#include "tables/info_manager.h"
#include "tables/table_monster.h"

namespace zqd {

namespace VRL {
class Random;
}

ZQD_ENUM(eSOULTOWER_FLOORTYPE, uint8_t, None, General, Boss);

struct SoulTowerMonsterInfo : TableMonster {
    SoulTowerMonsterInfo(const VRL::XmlSelector& row, int n);

    // Draws only when the two amounts differ.
    int GetMobGold(VRL::Random& random) const;

    int MobGold;
    int MobGoldMax;
};

struct SoulTowerSweepTicketInfo {
    int SweepTicketCount = 0;
    int SweepTicketRate = 0;
};

// A floor of the first tower. A run is one battle, whose steps are the floors.
class SoulTowerInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return IDN >= 1 && FloorType != eSOULTOWER_FLOORTYPE::None; }

    const List<Shared<SoulTowerMonsterInfo>>& MonsterList() const { return mMonsterList; }
    const List<SoulTowerSweepTicketInfo>& SweepTicketList() const { return mSweepTicketList; }
    List<Shared<CS_MonsterCardData>> GetMonsterList() const;

    int IDN = 0;
    eSOULTOWER_FLOORTYPE FloorType{};
    eREWARD_TYPE FirstClearRewardType{};
    int FirstClearRewardValue = 0;
    int FirstClearRewardCount = 1;
    std::string BackGroundBoard;
    std::string ScreenEffect;
    Shared<CS_RewardData> FirstRewardData;

private:
    List<Shared<SoulTowerMonsterInfo>> mMonsterList;
    List<SoulTowerSweepTicketInfo> mSweepTicketList;
};

class SoulTowerInfoManager : public VRL::InfoManager<SoulTowerInfo, SoulTowerInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_SoulTower"; }

    int MaxFloor() const { return HighestIntKey(); }
    // Of the floors above the first and up to the second; none when there is no such floor.
    SharedList<Shared<CS_RewardData>> GetFirstClearRewards(int previous_floor, int current_floor) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
