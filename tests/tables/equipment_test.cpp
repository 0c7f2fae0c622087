/*
 * Builds equipment and set tables from inline rows and checks the abilities, costs, product lists
 * and set bonuses worked out from them. Worn makes the records a player would be wearing, which
 * the set tests hand to the set manager. The set tests load the equipment table first, because the
 * set that an item belongs to is given there by Set_IDN.
 */
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using enum eEQUIP_SOCKET_TYPE;
using Equipment = TableTest;

// Without jewels the resource list is empty but not null. Add returns the new record, so its
// number is filled in after it has joined the list.
Shared<CS_EquipmentExpandData> Worn(eEQUIP_SOCKET_TYPE socket, int idn, const List<int>& jewels = {}) {
    const auto item = MakeShared<CS_EquipmentExpandData>();
    item->socket_type = socket;
    item->equipment_idn = idn;
    item->equipment_resource_list = ShareList<Shared<CS_EquipmentResourceData>>();
    for (const int jewel : jewels)
        item->equipment_resource_list->Add(MakeShared<CS_EquipmentResourceData>())->resource_idn = jewel;
    return item;
}

TEST_F(Equipment, LinesCloseUpAndPercentagesScale) {
    const auto item = Load<EquipmentInfoManager>(R"(
        <Row IDN="1" ID="A" AbilityFunction_1="" AbilityFunction_2="CriticalRate" AbilityValue_2="10"
             AbilityValueUpgrade_2="2" ReqMaterialIDN_1="5" ReqMaterialCount_1="1" Set_IDN="-1"
             Promotion_ReqType_1="Gold" Promotion_ReqType_3="Gem" Promotion_ReqCount_3="2"/>)")
                          .GetInfoByIntKey(1);
    // The value is 10 + 3 * 2 = 16, given as the fraction 0.16 here and as the plain 16 when asked
    // by socket. Ability 2 moves up into the gap left by the empty ability 1, so Weapon finds it
    // and Armor finds nothing.
    EXPECT_FLOAT_EQ(item->GetFunctionValue(eFUNCTION_TYPE::CriticalRate, 3), 0.16f);
    EXPECT_EQ(item->GetFunctionValueBySocket(eFUNCTION_TYPE::CriticalRate, Weapon, 3), 16);
    EXPECT_FALSE(item->GetAbilityBySocket(Armor));
    EXPECT_TRUE(item->ProductionList.IsEmpty());
    // Requirement 1 has a type but no count and is dropped, so number 3 becomes the first.
    ASSERT_EQ(item->PromotionInfo.ReqList.Count(), 1);
    EXPECT_EQ(item->PromotionInfo.ReqList[0].ReqType, eREWARD_TYPE::Gem);
    // A Set_IDN of -1 counts as a set only when the argument is true.
    EXPECT_TRUE(item->HasEquipmentSet(true));
    EXPECT_FALSE(item->HasEquipmentSet(false));
}

TEST_F(Equipment, ChangingASkillCostsMoreEachTime) {
    const auto& items = Load<EquipmentInfoManager>(R"(
        <Row IDN="1" ID="A" Skill_GroupIDN_1="7" Skill_GroupIDN_2="7" Skill_NeedEnchant_2="0"
             Skill_OpenCost_2_3="Gem;0;5" Skill_ChangeCostA_2_1="Gold;0;100,200,400"/>)");
    // Slot 1 has a group but no Skill_NeedEnchant and is not found; slot 2 gives it as 0, which is
    // a valid value.
    EXPECT_FALSE(items.FindEquipSkillInfo(1, 1));
    const auto slot = items.FindEquipSkillInfo(1, 2);
    EXPECT_EQ(slot->OpenCostList.First()->reward_count, 5);
    List<int> costs;
    // The counts 100, 200, 400 are picked by the number of changes made so far, and 5 changes stay
    // at the last one.
    for (const int changes : {0, 1, 2, 5}) costs.Add(slot->FindChangeCost(changes, 0)->First()->reward_count);
    EXPECT_THAT(costs, ElementsAre(100, 200, 400, 400));
    // A cost kind without a column gives an empty list, but a kind out of range gives null.
    EXPECT_TRUE(slot->FindChangeCost(0, 1)->IsEmpty());
    EXPECT_FALSE(slot->FindChangeCost(0, 2));
}

TEST_F(Equipment, ProductsComeBestFirstAndOnlyListedItemsSetTheTopGrade) {
    std::string rows = R"(<Row IDN="9" ID="Unlisted" Grade="9" GRValue="90" ManageFilter="64"/>)";
    int idn = 0;
    for (const char* columns : {R"(Grade="1")", R"(Grade="2" SocketType="Armor")", R"(Grade="2" SocketType="Weapon")",
                                R"(Grade="2" SocketType="Armor" JewelSlot="1")"}) {
        rows += Format(R"(<Row IDN="{0}" ID="E{0}" {1} ManageFilter="1" ProductionCost="1" ReqMaterialIDN_1="9"
                               ReqMaterialCount_1="1"/>)",
                       ++idn, columns);
    }
    const auto& items = Load<EquipmentInfoManager>(rows);
    List<int> order;
    for (const auto& item : items.GetMakeEquipmentList(9)) order.Add(item->IDN);
    // Grade 2 comes before grade 1, the item with a jewel slot before those without, and the
    // weapon before the armor.
    EXPECT_THAT(order, ElementsAre(4, 3, 2, 1));
    // The grade 9 item lacks the General flag and does not raise the maximum, yet its GRValue is
    // still found. A value that no item has gives grade 1.
    EXPECT_EQ(items.GetMaxGrade(eMANAGE_FILTER_FLAG::General), 2);
    EXPECT_EQ(items.GRValue2Grade(90), 9);
    EXPECT_EQ(items.GRValue2Grade(91), 1);
}

TEST_F(Equipment, PiecesAndJewelsEarnSetBonuses) {
    Load<EquipmentInfoManager>(R"(<Row IDN="100" ID="Sword" Set_IDN="1"/><Row IDN="502" ID="Stray" Set_IDN="2"/>)");
    // The set has three pieces: the weapon and jewel 501 twice. Bonus 1 needs all three, bonuses 2
    // and 3 need two.
    const auto& sets = Load<EquipmentSetInfoManager>(R"(
        <Row IDN="1" ID="A" SocketType_1="Weapon" EquipIDN_1="100" JewelIDN1_1="501" JewelIDN2_1="501"
             SetCount_1="3" ApplyType_1="Skill" ApplyValue_1="1" SetCount_2="2" ApplyType_2="Skill" ApplyValue_2="2"
             SetCount_3="2" ApplyType_3="Skill" ApplyValue_3="3"/>
        <Row IDN="2" ID="B" ApplyType_1="Skill"/>)");
    const auto set = sets.GetInfoByIntKey(1);
    const auto wearing = [](int idn, const List<int>& jewels) { return ShareList(List{Worn(Weapon, idn, jewels)}); };
    // The result is dereferenced, so this must be called with something worn; with nothing worn it
    // is null, as checked below.
    const auto bonuses = [&](int idn, const List<int>& jewels) {
        List<float> values;
        const auto reached = set->GetSetApplyList(wearing(idn, jewels));
        for (const auto& bonus : *reached) values.Add(bonus->ApplyValue);
        return values;
    };
    // Bonuses come by rising piece count, and those with equal counts keep their column order.
    EXPECT_THAT(bonuses(100, {501, 501}), ElementsAre(2, 3, 1));
    // The wrong weapon adds nothing and the third 501 has no place left, so two pieces count.
    EXPECT_THAT(bonuses(101, {501, 501, 501}), ElementsAre(2, 3));
    EXPECT_THAT(bonuses(100, {}), ElementsAre());
    EXPECT_FALSE(set->GetSetApplyList(ShareList<Shared<CS_EquipmentExpandData>>()));

    EXPECT_EQ(sets.FindFullSet(wearing(100, {501, 501})), set);
    EXPECT_FALSE(sets.FindFullSet(wearing(100, {501})));
    // All three pieces are there, but jewel 502 belongs to set 2 and spoils the full set.
    EXPECT_FALSE(sets.FindFullSet(wearing(100, {501, 501, 502})));
    EXPECT_FALSE(sets.FindSetAll(wearing(101, {})));
}

}  // namespace
}  // namespace zqd
