#pragma once

#include <string>

#include "net/packets/mission.h"
#include "net/packets/reward_enums.h"
#include "tables/info_manager.h"

namespace zqd {

ZQD_ENUM(eACHIEVEMENT_CATEGORY_TYPE, int32_t, None, General, Battle, Adventure);

// What an achievement counts.
ZQD_ENUM(eACHIEVE_GROUP_TYPE, int32_t, None, GetGold, CardCount, EnchantCard, GetEquipment, MakeEquipment,
         SellEquipment, AccountLevelUp, GoldLevelUp, SendBP, StageClear, KillDungeonMonster, UseSupporter, WinDuel,
         WinArena, KillRaidBoss, DungeonClear, Dungeon1_ClearStar, Dungeon2_ClearStar, Dungeon3_ClearStar,
         Dungeon4_ClearStar, Dungeon5_ClearStar, Dungeon6_ClearStar, Dungeon7_ClearStar, Dungeon8_ClearStar,
         Dungeon9_ClearStar, Dungeon10_ClearStar, Dungeon11_ClearStar, Dungeon12_ClearStar, Dungeon13_ClearStar,
         Dungeon14_ClearStar, Dungeon15_ClearStar, Dungeon16_ClearStar, Dungeon17_ClearStar, Dungeon18_ClearStar,
         Dungeon19_ClearStar, Dungeon20_ClearStar, Dungeon21_ClearStar, Dungeon22_ClearStar, Dungeon23_ClearStar,
         Dungeon24_ClearStar, Dungeon25_ClearStar, EnchantEquipment, MakeCard, RuneCarve, UseItem, KillFieldBoss,
         UseGameItem, AccountLevelUp_2, ZuriredirClear, Zuriredir1_ClearStar, Zuriredir2_ClearStar,
         Zuriredir3_ClearStar, Zuriredir4_ClearStar, Zuriredir5_ClearStar, ArenaLeague, SoulTower2_ClearStar, WinDuel2,
         DungeonMaxClearStar = Dungeon25_ClearStar, ZuriredirMaxClearStar = Zuriredir5_ClearStar);

struct AchievementStepInfo {
    AchievementStepInfo(int step, const VRL::XmlSelector& row);

    // The first version of the achievements that has the step.
    int Version = 1;
    int AchieveStep;
    // The progress that completes it.
    int AchieveValue = 0;
    std::string IconID;
    eREWARD_TYPE RewardType{};
    int RewardValue = 0;
    int RewardCount = 1;
};

// An achievement. The table has a row for each of its steps.
class AchievementInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override;
    bool IsValid() const override;

    const List<Shared<AchievementStepInfo>>& StepList() const { return mStepList; }
    Shared<AchievementStepInfo> GetStepInfo(int step, int version) const;
    int GetLastStep() const;
    // The target of the last step; 0 when the player's version lacks that step.
    int GetProgressMax() const;

    int IDN = 0;
    eACHIEVE_GROUP_TYPE AchieveGroup{};
    eACHIEVEMENT_CATEGORY_TYPE Category = eACHIEVEMENT_CATEGORY_TYPE::General;
    std::string NameKey;
    std::string DescriptionKey;

private:
    List<Shared<AchievementStepInfo>> mStepList;
};

class AchievementInfoManager : public VRL::InfoManager<AchievementInfo, AchievementInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Achievement"; }

    Shared<AchievementInfo> GetInfoByGroupType(eACHIEVE_GROUP_TYPE group) const;
    Shared<AchievementStepInfo> GetStepInfo(int idn, int step, int version) const;
    List<Shared<AchievementInfo>> GetInfoListByCategory(eACHIEVEMENT_CATEGORY_TYPE category) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

// The server's record of an achievement, joined with its row.
struct AchievementClientData : CS_AchievementData {
    eACHIEVE_GROUP_TYPE m_Group{};
    eACHIEVEMENT_CATEGORY_TYPE m_Category{};
    int progress_max = 0;
    bool m_IsFinished = false;
    bool m_IsClosed = false;
    Shared<CS_RewardData> m_CloseProgressReward;
};

}  // namespace zqd
