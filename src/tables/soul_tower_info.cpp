/*
 * Reads the first tower's floors, one row to a floor, and works out their monsters, gold and
 * first-clear rewards. Load fills a floor once, and the manager refuses a second row for the same
 * IDN. The IDN doubles as the floor number, both for the monsters' step and for the range of
 * rewards.
 */
#include "tables/soul_tower_info.h"

#include <algorithm>

#include "base/shared_list.h"
#include "core/random.h"
#include "net/packets/battle_card.h"
#include "net/packets/reward.h"
#include "tables/columns.h"

namespace zqd {

// MobGoldMax is raised to at least MobGold, so the range never runs backwards: amounts of 50 and 0
// become 50 to 50. This relies on MobGold being declared, and so initialised, first.
SoulTowerMonsterInfo::SoulTowerMonsterInfo(const VRL::XmlSelector& row, int n)
    : TableMonster(row, n),
      MobGold(Column<int>(row, Numbered("MobGold_", n))),
      MobGoldMax(std::max(MobGold, Column<int>(row, Numbered("MobGoldMax_", n)))) {}

int SoulTowerMonsterInfo::GetMobGold(VRL::Random& random) const {
    return MobGold == MobGoldMax ? MobGold : random.NextRange(MobGold, MobGoldMax);
}

void SoulTowerInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "FloorType", FloorType);
    for (const int n : TableMonster::NumbersIn(row)) mMonsterList.Add(MakeShared<SoulTowerMonsterInfo>(row, n));
    // The rate is looked up by the count's own column number, so a skipped count takes its rate
    // with it and later pairs stay matched. Text that is not a number counts as 0 and is skipped.
    for (const auto& [n, text] : NumberedColumn{"SweepTicketCount_"}.CellsIn(row)) {
        const int count = VRL::XMLUtil::SafeParse(text, 0);
        if (count > 0) mSweepTicketList.Add({count, Column<int>(row, Numbered("SweepTicketRate_", n))});
    }
    ReadColumn(row, "FirstClearRewardType", FirstClearRewardType);
    ReadColumn(row, "FirstClearRewardValue", FirstClearRewardValue);
    ReadColumn(row, "FirstClearRewardCount", FirstClearRewardCount);
    // Must follow the three reads above, whose values it takes.
    FirstRewardData = MakeShared<CS_RewardData>(FirstClearRewardType, FirstClearRewardValue, FirstClearRewardCount);
    ReadColumn(row, "BackGroundBoard", BackGroundBoard);
    ReadColumn(row, "ScreenEffect", ScreenEffect);
}

List<Shared<CS_MonsterCardData>> SoulTowerInfo::GetMonsterList() const {
    List<Shared<CS_MonsterCardData>> list;
    for (const auto& monster : mMonsterList) {
        const auto data = MakeShared<CS_MonsterCardData>();
        // The floor's IDN serves as the step, since a run's steps are its floors. Monsters whose
        // card is not found are left out.
        if (monster->FillCardData(*data, IDN)) list.Add(data);
    }
    return list;
}

void SoulTowerInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (keys.idn == 0) return keys.Warn("SoulTowerInfo invalid IDN:{0}");
    // The first row for an IDN stays; later ones are warned about and dropped.
    if (ContainsIntKey(keys.idn)) return keys.Warn("SoulTowerInfo already exist IDN:{0}");
    AddRow(row, keys.idn);
}

SharedList<Shared<CS_RewardData>> SoulTowerInfoManager::GetFirstClearRewards(int previous_floor,
                                                                             int current_floor) const {
    SharedList<Shared<CS_RewardData>> rewards;
    for (const auto& floor : Values()) {
        // From floor 3 to floor 5 this gives the rewards of floors 4 and 5.
        if (floor->IDN > previous_floor && floor->IDN <= current_floor) AddToList(rewards, floor->FirstRewardData);
    }
    return rewards;
}

}  // namespace zqd
