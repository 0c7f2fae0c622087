#pragma once

#include <string>

#include "tables/card_enums.h"
#include "tables/info_manager.h"
#include "tables/table_monster.h"

namespace zqd {

ZQD_ENUM(eSOULTOWER2_FLOORTYPE, uint8_t, None, General, BOSS);

// A floor of the second tower: a battle of its own, from which some cards are barred. The table has
// a row for each of its steps.
class SoulTower2Info : public VRL::InfoBase {
public:
    ZQD_NESTED_ENUM(eSoulTower2InfoCategory, int32_t, StartDescription, FailedDescription);

    struct MobInfo : SkilledTableMonster {
        MobInfo(const VRL::XmlSelector& row, int n);

        // Its place in the step's line-up, from 1.
        int IDX;
        std::string MobCardEffect;
    };

    struct BattleStepInfo {
        BattleStepInfo(int step, const VRL::XmlSelector& row);
        Shared<MobInfo> FindMob(int index, const std::string& mob_id) const;

        int Step;
        List<Shared<MobInfo>> MobList;
    };

    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return IDN >= 1 && Floor > 0; }

    Shared<MobInfo> FindMobInfo(int step, int index, const std::string& mob_id) const;
    List<Shared<CS_MonsterCardData>> GetMonsterList() const;

    int LimitCount() const;
    bool IsAvailableCard(const CS_CardBaseShortData& card) const;
    bool IsAvailableCard(int card_idn) const;
    // With `alarm`, a barred card gives the kind of its first limit and the names of all that this limit bars.
    bool IsAvailableCard(int card_idn, bool alarm, std::string& reason_kind, std::string& reason_text) const;
    // An icon and a tooltip for each limit. Without limits it gives none and leaves the tooltips alone.
    SharedList<std::string> GetLimitInfo(List<std::string>& tooltips) const;

    static std::string GetSoulTower2Info(int idn, eSoulTower2InfoCategory category, bool key_only = false);

    int IDN = 0;
    int Floor = 0;
    eSOULTOWER2_FLOORTYPE FloorType = eSOULTOWER2_FLOORTYPE::General;
    // None at 0 or less.
    int TimeLimit = 0;
    int UseTP = 1;
    int UseSweep = 1;
    // What may not be used; the grades from the highest down.
    SharedList<eCARD_TYPE> CardTypeLimit;
    SharedList<eCARD_RACE_TYPE> CardRaceTypeLimit;
    SharedList<int> CardGradeLimit;
    bool SupportEnable = true;
    int Scene = 0;
    std::string BackGroundImage;
    std::string BackGroundBoard;
    std::string ScreenEffect;
    int ReqPower = 0;
    Shared<CS_RewardData> FirstClearReward;
    // What the deck gains for each defeat on the floor.
    SharedList<Shared<CS_DeckBuffFuctionData>> DefeatBuffFunctionList;
    List<Shared<BattleStepInfo>> BattleStepList;
};

class SoulTower2InfoManager : public VRL::InfoManager<SoulTower2Info, SoulTower2InfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_SoulTower2"; }

    // The highest IDN.
    int MaxFloor() const { return HighestIntKey(); }

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
