#pragma once

#include <string>

#include "net/packets/battle_enums.h"
#include "net/packets/raid_enums.h"
#include "tables/bgi_motion.h"
#include "tables/info_manager.h"
#include "tables/table_monster.h"

namespace zqd {

struct RaidMobInfo : TableMonster {
    RaidMobInfo(const VRL::XmlSelector& row, int n);

    // Also fills in the floor and the secrets.
    bool FillCardData(CS_MonsterCardData& data, int step) const;

    // The percentage below which the monster's stats cannot be lowered; 0 for none.
    float MobMinStat;
    eCardSecretValueFlag MobSecret;
};

// One phase of a raid battle.
struct RaidStepInfo {
    RaidStepInfo(int step, const VRL::XmlSelector& row);

    int Step;
    List<Shared<RaidMobInfo>> RaidMobList;
    List<int> RaidDropGachaList;
};

struct RaidStageInfo {
    // The row becomes step 1, whatever step it names.
    explicit RaidStageInfo(const VRL::XmlSelector& row);

    List<Shared<CS_RaidMonsterCardData>> GetMonsterList() const;

    std::string DungeonListImage;
    std::string FaceIcon;
    std::string BossCardID;
    int Stage = 0;
    int StageRate = 0;
    // The boss's entrance; none at 0 or less.
    int Scene = 0;
    std::string BackGroundImage;
    eBGIMotion BGI_Motion{};
    std::string BackGroundBoard;
    std::string ScreenEffect;
    std::string CardEffect;
    std::string RoomBG;
    int ReqLevel = 0;
    std::string ReqIconID;
    List<Shared<RaidStepInfo>> RaidStepList;
    std::string RaidDescription = "Normal";
};

// The stages of one difficulty.
struct RaidGroupInfo {
    void Append(const VRL::XmlSelector& row);
    Shared<RaidStageInfo> GetStage(int stage) const;

    int StageGroup = 0;
    List<Shared<RaidStageInfo>> RaidStageList;
};

// A boss that players fight together. The table has a row for each step of each of its stages.
class RaidInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override;

    // Of all groups.
    List<Shared<RaidStageInfo>> RaidStageList() const;
    Shared<RaidStageInfo> GetStage(int stage) const;
    int GetGroupCount() const { return RaidGroupList.Count(); }
    Shared<RaidGroupInfo> GetGroup(int index) const { return RaidGroupList.AtOr(index); }
    Shared<RaidGroupInfo> GetGroupFromStage(int stage) const;
    // Whether the level is enough for any stage.
    bool IsAvailableRaid(int account_level) const;

    int IDN = 0;
    std::string ID;
    eRAID_CONTENT_TYPE ContentType{};
    int ListOrder = 0;
    List<Shared<RaidGroupInfo>> RaidGroupList;
};

class RaidInfoManager : public VRL::InfoManager<RaidInfo, RaidInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Raid"; }

    Shared<RaidStageInfo> FindRaidStage(int raid_idn, int stage) const;
    Shared<RaidStepInfo> FindRaidStep(int raid_idn, int stage, int step) const;
    // In their list order.
    List<int> GetRaidIDNs(eRAID_CONTENT_TYPE content_type) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
