#pragma once

#include <string>

#include "base/ordered_map.h"
#include "net/packets/account_enums.h"
#include "net/packets/dungeon_enums.h"
#include "tables/info_manager.h"
#include "tables/table_monster.h"

namespace zqd {

struct DungeonMonsterInfo : SkilledTableMonster {
    DungeonMonsterInfo(const VRL::XmlSelector& row, int n) : SkilledTableMonster(row, n), MobIndex(n) {}

    // Its place in the step's line-up, from 1.
    int MobIndex;
};

// One wave of a stage.
struct DungeonStepInfo {
    DungeonStepInfo(int step, const VRL::XmlSelector& row);

    Shared<DungeonMonsterInfo> GetMonster(int idx, const std::string& mob_id) const;
    int GetMonsterCount() const { return MonsterList.Count(); }
    // These append.
    void GetMonsterList(List<Shared<CS_MonsterCardData>>& list) const;
    void GetMonsterDataList(List<Shared<DungeonMonsterInfo>>& list) const { list.AddRange(MonsterList); }
    void GetMonsterIDList(List<std::string>& list) const;

    int ReqPower = 0;
    int Step;
    // Scenes of the talk table.
    int BattleBeginScene = 0;
    int BattleWinScene = 0;
    int BattleLoseScene = 0;
    // The boss's entrance; none at 0 or less.
    int Scene = 0;
    List<Shared<DungeonMonsterInfo>> MonsterList;
};

// Normal plays step 1, Hard steps 1 and 2, VeryHard steps 1 to 3. The last of them is the difficulty's
// own step, with its boss, scenes and recommended power.
struct DungeonStageInfo {
    DungeonStageInfo(int stage, const VRL::XmlSelector& row);
    void Append(const VRL::XmlSelector& row);

    Shared<DungeonStepInfo> GetStepInfo(int step) const;
    Shared<DungeonStepInfo> GetStepInfo(eDUNGEON_DIFFICULTY difficulty) const;
    // 0 when the stage has too few steps for the difficulty.
    int GetStepMax(eDUNGEON_DIFFICULTY difficulty) const;
    int GetMonsterCount() const;
    List<Shared<CS_MonsterCardData>> GetMonsterList(eDUNGEON_DIFFICULTY difficulty) const;
    List<Shared<DungeonMonsterInfo>> GetMonsterDataList(eDUNGEON_DIFFICULTY difficulty) const;
    // Each card once.
    List<std::string> GetMonsterIDList() const;
    List<std::string> GetMonsterIDList(eDUNGEON_DIFFICULTY difficulty) const;
    // The middle one of three or more, otherwise the first.
    Shared<DungeonMonsterInfo> GetBossMonster(eDUNGEON_DIFFICULTY difficulty) const;
    int GetUseSP(eGameBuffType buff_type) const;

    int Stage;
    std::string BGImage;
    std::string BGBoard;
    std::string BGEffect;
    int UseSP = 0;
    List<Shared<DungeonStepInfo>> DungeonStepList;

private:
    List<Shared<DungeonStepInfo>> StepsPlayedOn(eDUNGEON_DIFFICULTY difficulty) const;
};

// A dungeon of the world map. The table has a row for each step of each of its stages.
class DungeonInfo : public VRL::InfoBase {
public:
    ZQD_NESTED_ENUM(eDungeonInfoCategory, int32_t, Name, Description, BackGroundImage, BackGroundBoard, ScreenEffect);

    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return IDN >= 1 && !ID.empty() && !mStages.IsEmpty(); }

    const OrderedMap<int, Shared<DungeonStageInfo>>& Stages() const { return mStages; }
    Shared<DungeonStageInfo> GetStageInfo(int stage_idx) const { return mStages.GetOr(stage_idx); }
    int GetLastStage() const;
    int GetMonsterMaxCount() const;
    // At least 1.
    int GetMaxStep() const;
    Shared<DungeonMonsterInfo> GetMonsterInfo(int stage_idx, int step, int mob_idx, const std::string& mob_id) const;

    // The art that the stage (the first, if none is given) names; otherwise the dungeon's text or its key.
    static std::string GetDungeonInfo(int dungeon_idn, eDungeonInfoCategory category, bool key_only = false);
    static std::string GetDungeonInfo(int dungeon_idn, int stage_idx, eDungeonInfoCategory category,
                                      bool key_only = false);

    int IDN = 0;
    std::string ID;

private:
    OrderedMap<int, Shared<DungeonStageInfo>> mStages;
};

class DungeonInfoManager : public VRL::InfoManager<DungeonInfo, DungeonInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Dungeon"; }

    // Where the dungeons of the second map begin.
    static constexpr int ZURIREDIR_BEGIN_IDN = 1000;

    std::string DebugInfo() const override;

    Shared<DungeonStageInfo> GetStageInfo(int dungeon_idn, int stage_idx) const;
    Shared<DungeonStepInfo> GetStepInfo(int dungeon_idn, int stage_idx, int step) const;
    int GetStepMax(int dungeon_idn, int stage_idx, eDUNGEON_DIFFICULTY difficulty) const;
    // 255 for an unknown dungeon.
    int GetLastStageIdx(int dungeon_idn) const;
    // These give 0 for an empty table.
    int GetLastDungeonIDN() const;
    int GetSPMin() const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
