/*
 * Checks tables that describe dungeons, their drops, raids and two towers. The fixture first loads
 * a few cards, because monster rows name them by ID and are resolved to card numbers. Rows with
 * the same IDN are gathered into stages, steps or groups, and the tests query those for monsters,
 * bosses, rewards and limits. Unknown IDs, repeated rows and missing attributes are mixed in to
 * show what is skipped.
 */
#include "core/random.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "tables/card_info.h"
#include "tables/card_type_info.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "tables/raid_announce_info.h"
#include "tables/raid_info.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using enum eDUNGEON_DIFFICULTY;

class Battlefields : public TableTest {
protected:
    // Card C names Wall as its type, so types are loaded ahead of cards. No card is called Lost,
    // which lets the tests use it as an unknown ID.
    Battlefields() {
        Load<CardTypeInfoManager>(R"(<Row IDN="1" ID="Wall" MainType="Tanker"/>)");
        Load<CardInfoManager>(R"(<Row IDN="1" ID="A" Grade="5" Race="Human"/>
            <Row IDN="2" ID="B" Grade="1" Race="Human"/><Row IDN="3" ID="C" Grade="1" Type="Wall"/>
            <Row IDN="4" ID="D" Grade="1"/>)");
    }

    // Writes each monster as stage_step:card_idn, so a whole list compares as one string.
    template <class Record>
    static std::string LineUp(const List<Shared<Record>>& monsters) {
        List<std::string> names;
        for (const auto& monster : monsters) names.Add(Format("{0}:{1}", monster->stage_step, monster->card_idn));
        return Join(" ", names);
    }
};

TEST_F(Battlefields, ADifficultyChoosesStepsAndBoss) {
    const auto& dungeons = Load<DungeonInfoManager>(R"(
        <Row IDN="5" ID="X" Stage="2" Step="1" BGImage="first" UseSP="6" MobID_1="A" MobID_3="Lost" MobAddPSkill2_1="P"/>
        <Row IDN="5" ID="X" Stage="2" Step="2" BGImage="second" MobID_1="A" MobID_2="B" MobID_3="C"/>
        <Row IDN="5" ID="X" Stage="1" Step="1" UseSP="4"/>)");
    const auto stage = dungeons.GetStageInfo(5, 2);
    // Hard takes both steps, A and then A, B, C. None stops at step 1, and Lost is missing from
    // either because it has no card.
    EXPECT_EQ(LineUp(stage->GetMonsterList(Hard)), "1:1 2:1 2:2 2:3");
    EXPECT_EQ(LineUp(stage->GetMonsterList(None)), "1:1");
    EXPECT_TRUE(log.Has("Not fount CardInfo:Lost"));
    // The plain ID list keeps the unknown ID and names A once, although both steps use it.
    EXPECT_THAT(stage->GetMonsterIDList(), ElementsAre("A", "Lost", "B", "C"));
    EXPECT_EQ(stage->GetBossMonster(Normal)->MobID, "A");
    // On Hard the boss is B, although A has the higher grade and C the last slot.
    EXPECT_EQ(stage->GetBossMonster(Hard)->MobID, "B");
    // No step exists for the first two calls and stage 1 has no monsters, so all three give null.
    EXPECT_FALSE(stage->GetBossMonster(VeryHard) || stage->GetStepInfo(None) ||
                 dungeons.GetStageInfo(5, 1)->GetBossMonster(Normal));
    EXPECT_EQ(stage->GetStepMax(Hard), 2);
    EXPECT_EQ(stage->GetStepMax(VeryHard), 0);

    const auto monster = dungeons.GetInfoByIntKey(5)->GetMonsterInfo(2, 1, 1, "A");
    EXPECT_THAT(*monster->MobAddPassiveSkillList, ElementsAre("P"));
    // An attribute that is missing leaves the list null, not empty.
    EXPECT_FALSE(monster->MobAddActiveSkillList);
    EXPECT_EQ(dungeons.GetLastStageIdx(5), 2);
    // An unknown dungeon gives 255, so callers must not take the result as proof that a stage
    // exists.
    EXPECT_EQ(dungeons.GetLastStageIdx(6), 255);
    // The step without UseSP is ignored; counted as 0 it would become the minimum.
    EXPECT_EQ(dungeons.GetSPMin(), 4);

    using enum DungeonInfo::eDungeonInfoCategory;
    EXPECT_EQ(DungeonInfo::GetDungeonInfo(5, 2, BackGroundImage, true), "first");
    // Without a stage the answer is a text key built from the category and the IDN.
    EXPECT_EQ(DungeonInfo::GetDungeonInfo(5, BackGroundImage, true), "TBL_Dungeon_BackGroundImage_5");
}

TEST_F(Battlefields, DropsInterleaveAndAStagesFirstRowWins) {
    const auto& drops = Load<DungeonDropInfoManager>(R"(
        <Row IDN="3" ID="X" Stage="0" Hard_EquipID_1="h1" Normal_EquipID_2="n2" Normal_EquipID_1="n1" Hard_EquipRate_1="7"/>
        <Row IDN="3" ID="X" Stage="0" Normal_EquipID_1="late"/><Row IDN="3" ID="X"/>)");
    List<std::string> found;
    for (const auto& drop : drops.GetStageInfo(3, 0)->DropEquipList)
        found.Add(Format("{0} {1} {2}", drop.Difficulty, drop.EquipID, drop.EquipRate));
    // Slots are walked in order with Normal ahead of Hard, whatever the order of the attributes:
    // n1, h1, n2. The repeated row's "late" is ignored.
    EXPECT_THAT(found, ElementsAre("Normal n1 0", "Hard h1 7", "Normal n2 0"));
    EXPECT_EQ(drops.GetInfoByIntKey(3)->DropPerStages().Count(), 1);
}

TEST_F(Battlefields, RaidRowsFormGroupsStagesAndSteps) {
    const auto& raids = Load<RaidInfoManager>(R"(
        <Row IDN="3" ID="X" ContentType="PrisonBoss" ListOrder="2" StageGroup="1" Stage="1" Step="2" ReqLevel="30" MobID_1="A"/>
        <Row IDN="3" ID="X" StageGroup="1" Stage="1" Step="2" MobID_2="B" MobSecret_2="264" MobMinStat_2="50"/>
        <Row IDN="3" ID="X" StageGroup="2" Stage="4" Step="1" ReqLevel="10"/><Row IDN="3" ID="X" StageGroup="3"/>
        <Row IDN="4" ID="Y" ContentType="PrisonBoss" ListOrder="1"/>)");
    const auto raid = raids.GetInfoByIntKey(3);
    const auto monsters = raid->GetStage(1)->GetMonsterList();
    // Both rows say Step 2, yet their monsters are numbered 1 and 2, so the first number here is
    // not the Step attribute.
    EXPECT_EQ(LineUp(monsters), "1:1 2:2");
    EXPECT_EQ(monsters[1]->mob_secret_value, eCardSecretValueFlag::BattleCardHPPercentMark);
    EXPECT_EQ(monsters[1]->min_stat, 50);
    EXPECT_EQ(raid->GetGroupCount(), 3);
    // Stage 4 is found by its own number, although it is the only stage of group 2.
    EXPECT_EQ(raid->GetGroupFromStage(4)->StageGroup, 2);
    // The lowest level given, 10, opens the raid; rows that give none do not lower it to 0.
    EXPECT_TRUE(raid->IsAvailableRaid(10));
    EXPECT_FALSE(raid->IsAvailableRaid(9));
    // Sorted by ListOrder, not by row or IDN.
    EXPECT_THAT(raids.GetRaidIDNs(eRAID_CONTENT_TYPE::PrisonBoss), ElementsAre(4, 3));

    const auto& announcements = Load<RaidAnnounceInfoManager>(R"(<Row IDN="3" ID="X" HpRate="50"/>
        <Row IDN="3" ID="X" HpRate="80"/><Row IDN="3" ID="X" HpRate="50"/><Row IDN="3" ID="X"/>)");
    // Rates are sorted upwards without repeats, and the row without a rate adds nothing.
    EXPECT_THAT(announcements.GetInfoByIntKey(3)->AnnounceHPRateList(), ElementsAre(50, 80));
}

TEST_F(Battlefields, TheFirstTowerPaysForNewFloors) {
    const auto& tower = Load<SoulTowerInfoManager>(R"(<Row IDN="1" FirstClearRewardType="Gold"/>
        <Row IDN="2" FirstClearRewardType="Gem" MobID_1="Lost" MobID_2="B" MobGold_2="9" MobGoldMax_2="3"/>)");
    // The first argument is the floor already reached and is excluded, so from 2 to 2 there is
    // nothing to pay, and from 1 to 2 only floor 2 pays.
    EXPECT_FALSE(tower.GetFirstClearRewards(2, 2));
    EXPECT_THAT(*tower.GetFirstClearRewards(1, 2), ElementsAre(tower.GetInfoByIntKey(2)->FirstRewardData));
    // The row gives no count, and the reward still has one piece.
    EXPECT_EQ(tower.GetInfoByIntKey(2)->FirstRewardData->reward_count, 1);
    EXPECT_EQ(LineUp(tower.GetInfoByIntKey(2)->GetMonsterList()), "2:2");
    // Unlike a dungeon, the tower skips an unknown monster without a warning.
    EXPECT_THAT(log.warnings, testing::IsEmpty());

    VRL::Random random(77);
    // The maximum of 3 is below the base of 9, so the base is returned and no number is drawn: the
    // generator still holds its seed.
    EXPECT_EQ(tower.GetInfoByIntKey(2)->MonsterList()[1]->GetMobGold(random), 9);
    EXPECT_EQ(random.Value(), 77);
}

TEST_F(Battlefields, TheSecondTowerNamesTheFirstLimitThatBarsACard) {
    // The texts are loaded first, as the refusals and tooltips are built from them.
    LoadTexts(R"(<COMMON><Text id="CardGrade_5">Five</Text><Text id="CardGrade_3">Three</Text>
        <Text id="CardRace_Human">Man</Text><Text id="CardType_Tanker">Tank</Text></COMMON>
        <PAGE_SoulTower><Text id="Tower2_CardLimitTooltip_Grade">No {0}</Text></PAGE_SoulTower>)");
    const auto& tower = Load<SoulTower2InfoManager>(R"(
        <Row IDN="1" CardGradeLimit="3,5" CardRaceTypeLimit="Human" CardTypeLimit="Tanker"
             DefeatBuffFuncValue_1="RatioMaxHP;0" DefeatBuffFuncValue_2="RatioMaxHP;3"/>
        <Row IDN="1" Step="2" MobID_2="B" MobCardEffect_2="glow"/><Row IDN="2"/>)");
    const auto floor = tower.GetInfoByIntKey(1);
    List<std::string> answers;
    for (const int card : {1, 2, 3, 4, 99}) {
        // Declared inside the loop so that both start empty for each card; otherwise card 99 would
        // show the text left by an earlier one.
        std::string kind, text;
        const bool is_available = floor->IsAvailableCard(card, true, kind, text);
        answers.Add(is_available ? "ok" : kind + ":" + text);
    }
    // Limits are tried as grade, race, type. Card 1 is barred by grade although its race is barred
    // too, card 2 only by race, and card 3 by the main type behind Wall. Card 99 is unknown and
    // refused without a reason.
    EXPECT_THAT(answers, ElementsAre("CardGrade:Five,Three", "CardRace:Man", "CardType:Tank", "ok", ":"));

    List<std::string> tooltips;
    EXPECT_THAT(*floor->GetLimitInfo(tooltips),
                ElementsAre("icon_cardgrade_5", "icon_cardgrade_3", "icon_racetype_Human", "icon_cardtype_Tanker"));
    EXPECT_EQ(tooltips.First(), "No Five");
    // The buff with a value of 0 is dropped.
    EXPECT_EQ(floor->DefeatBuffFunctionList->Count(), 1);
    // There are two rows, but only step 2 has a monster.
    EXPECT_EQ(floor->BattleStepList.Count(), 1);
    EXPECT_EQ(floor->FindMobInfo(2, 2, "B")->MobCardEffect, "glow");
    // A floor without limits accepts even an unknown card, and its limit list is null.
    EXPECT_TRUE(tower.GetInfoByIntKey(2)->IsAvailableCard(99));
    EXPECT_FALSE(tower.GetInfoByIntKey(2)->GetLimitInfo(tooltips));
}

}  // namespace
}  // namespace zqd
