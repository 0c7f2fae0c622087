/*
 * Drives the player's one PlayerEquipData through its public calls and checks what it lists, finds
 * and lets be produced. Stacks are records of an equipment id with a count, while individual items
 * each have an expand id of their own, negative in most of the samples. The tests fill both kinds
 * by a whole handover or by single updates, then read them back as pairs that join an owned item
 * to its table row. Many checks compare the records themselves, not equal copies, because views
 * taken earlier must go on showing the stored state.
 */
#include <limits>
#include <tuple>

#include "base/format.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_equip_data.h"
#include "tables/equipment_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class EquipmentStateTest : public GameTest {
protected:
    // Keeps the order of the pairs, so a check with ElementsAre covers order, duplicates and
    // omissions at once. Each pair must have a table row, since m_Info is read unchecked.
    static List<int> Idns(const Records<EquipmentPairDataInfo>& pairs) {
        List<int> idns;
        for (const auto& pair : pairs) idns.Add(pair->m_Info->IDN);
        return idns;
    }
    // Gives the row inside the table, not a copy: a write through it changes what later lookups
    // see. The id must exist in the table.
    static EquipmentInfo& Row(int idn) { return *EquipmentInfoManager::Instance().GetInfoByIntKey(idn); }

    PlayerEquipData& equipment_ = PlayerEquipData::Instance();
};

TEST_F(EquipmentStateTest, ListsShareTheStoredStacksAndFollowWithIndividualItems) {
    // The first argument is the expand id, the second the equipment id. An expand id of 0 is
    // refused even for the known equipment 101, and -1 is refused because 9999 has no table row.
    EXPECT_FALSE(equipment_.CreateExpandData(0, 101));
    EXPECT_FALSE(equipment_.CreateExpandData(-1, 9999));
    ASSERT_TRUE(equipment_.CreateExpandData(-7, 105));
    // Stacks are listed in the order they first came in, 201 before 101, and not by id. The stack
    // of 102 has a count of 0 and is left out of the list.
    equipment_.UpdateEquipmentX(201, 2);
    equipment_.UpdateEquipmentX(101, 3);
    equipment_.UpdateEquipmentX(102, 0);
    // A negative id addresses the individual item. A count of 1 leaves it as it is, so 105 is
    // listed once below.
    equipment_.UpdateEquipmentX(-7, 1);

    const auto pairs = equipment_.CreatePairData();
    EXPECT_THAT(Idns(pairs), ElementsAre(201, 101, 105));
    EXPECT_EQ(pairs[2]->m_ExpandIDN, -7);
    // The filter drops 201, which is no weapon, and keeps the order of the rest.
    EXPECT_THAT(Idns(equipment_.CreatePairData(List{eEQUIP_SOCKET_TYPE::Weapon})), ElementsAre(101, 105));

    // The pairs taken before hold the stored stack itself, so its count reads 0 through the old
    // list, while a new list has neither the emptied stack nor the removed item.
    equipment_.UpdateEquipmentX(201, 0);
    equipment_.UpdateEquipmentX(-7, 0);
    EXPECT_EQ(pairs[0]->m_Item->count, 0);
    EXPECT_THAT(Idns(equipment_.CreatePairData()), ElementsAre(101));
}

TEST_F(EquipmentStateTest, ListsWarnOfRowsMissingFromTheTableEachTimeAndLetPiecesOfAKindShareTheirItem) {
    // 9999 and 9998 have no table row. One is a stack and the other an individual item, so both
    // ways into the list are covered.
    equipment_.SetupEquipList(
        *RecordsOf<CS_PossessedEquipData>({R"({"idn": 9999, "count": 2})", R"({"idn": 101, "count": 1})"}),
        *RecordsOf<CS_EquipmentExpandData>(
            {R"({"expand_idn": -3, "equipment_idn": 9998})", R"({"expand_idn": -4, "equipment_idn": 105})",
             R"({"expand_idn": -5, "equipment_idn": 201})", R"({"expand_idn": -6, "equipment_idn": 105})"}));
    // Capturing starts after the setup, so only what the lists themselves report is counted.
    LogCapture log;
    const auto weapons = equipment_.CreatePairData(List{eEQUIP_SOCKET_TYPE::Weapon});
    EXPECT_THAT(Idns(weapons), ElementsAre(101, 105, 105));
    // A stack has no expand id, and its pair reads 0.
    EXPECT_THAT(FieldsOf(weapons, &EquipmentPairDataInfo::m_ExpandIDN), ElementsAre(0, -4, -6));
    // Both pieces of 105 point at one item record with a count of 1, not 2: it stands for the kind
    // and does not add up the pieces. Only m_ExpandIDN tells such pairs apart.
    EXPECT_EQ(weapons[1]->m_Item, weapons[2]->m_Item);
    EXPECT_EQ(weapons[1]->m_Item->idn, 105);
    EXPECT_EQ(weapons[1]->m_Item->count, 1);
    // Missing rows are reported even under a filter, stacks first and then individual items.
    EXPECT_THAT(log.warnings, ElementsAre("invalid EquipInfo:9999", "invalid EquipInfo:9998"));

    log.Clear();
    EXPECT_THAT(Idns(equipment_.CreatePairData(List{eEQUIP_SOCKET_TYPE::Jewel})), ElementsAre());
    EXPECT_THAT(Idns(equipment_.CreatePairData()), ElementsAre(101, 105, 201, 105));
    // Two calls with two missing rows each give 4 warnings. The Jewel list reports them too,
    // although it comes out empty.
    EXPECT_EQ(log.warnings.Count(), 4);
}

// The pieces' rows are found again in a table loaded anew: a row that it lacks is warned of, and one that it keeps is
// its new row.
TEST_F(EquipmentStateTest, PiecesFollowTheirTableLoadedAnew) {
    equipment_.SetupEquipList({}, *RecordsOf<CS_EquipmentExpandData>({R"({"expand_idn": -4, "equipment_idn": 105})",
                                                                      R"({"expand_idn": -5, "equipment_idn": 201})"}));
    // Listing once before the reload has the rows looked up in the old table, so a row remembered
    // from then would show in the checks below.
    EXPECT_THAT(Idns(equipment_.CreatePairData()), ElementsAre(105, 201));
    // The new table has 201 alone, now with grade 4, so the piece of 105 loses its row while the
    // piece of 201 must show the new grade.
    EquipmentInfoManager::Instance().ImmediateLoad(
        R"(<DataList data_id="TBL_Equipment" version="2"><Row IDN="201" ID="Other" Grade="4"/></DataList>)");
    LogCapture log;
    const auto pairs = equipment_.CreatePairData();
    EXPECT_THAT(Idns(pairs), ElementsAre(201));
    EXPECT_EQ(pairs[0]->m_Info->Grade, 4);
    EXPECT_EQ(pairs[0]->m_ExpandIDN, -5);
    EXPECT_THAT(log.warnings, ElementsAre("invalid EquipInfo:105"));
}

TEST_F(EquipmentStateTest, IndividualItemsAreFoundByExpandIdThroughEveryChange) {
    // The expand id -3 stands here twice, and a lookup must give the first of the two, items[0].
    const auto items = *RecordsOf<CS_EquipmentExpandData>({R"({"expand_idn": -3, "equipment_idn": 101})",
                                                           R"({"expand_idn": -4, "equipment_idn": 105})",
                                                           R"({"expand_idn": -3, "equipment_idn": 201})"});
    equipment_.SetupEquipList({}, items);
    EXPECT_EQ(equipment_.FindExpandEquipData(-3), items[0]);
    EXPECT_EQ(equipment_.FindExpandEquipData(-4), items[1]);
    EXPECT_FALSE(equipment_.FindExpandEquipData(-5));

    ASSERT_TRUE(equipment_.CreateExpandData(-5, 105));
    EXPECT_EQ(equipment_.FindExpandEquipData(-5)->equipment_idn, 105);
    // One removal takes away both items with id -3. If items[2] stayed, the lookup that follows
    // would find it.
    equipment_.RemoveEquipmentExpandData(-3);
    EXPECT_FALSE(equipment_.FindExpandEquipData(-3));
    EXPECT_EQ(equipment_.FindExpandEquipData(-4), items[1]);
    const auto upgraded = *RecordsOf<CS_EquipmentExpandData>({R"({"expand_idn": -4, "equipment_idn": 106})"});
    // The update puts the given record in place of the stored one, so the lookup returns that very
    // record, and the item -5 beside it is still found.
    equipment_.UpdateEquipmentExpandData(upgraded[0]);
    EXPECT_EQ(equipment_.FindExpandEquipData(-4), upgraded[0]);
    EXPECT_EQ(equipment_.FindExpandEquipData(-5)->equipment_idn, 105);

    // Ids far apart, up to the ends of their range, and ids close together, each found at its first item, as they
    // stand in the records or as the lists read them.
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    // From the lowest id to the highest is a distance of 4294967295, which does not fit an int.
    // Code that subtracts ids or sizes a table by their range has to allow for that.
    const auto apart = *RecordsOf<CS_EquipmentExpandData>(
        {R"({"expand_idn": -2147483648, "equipment_idn": 101})", R"({"expand_idn": -7, "equipment_idn": 105})",
         R"({"expand_idn": 2147483647, "equipment_idn": 201})", R"({"expand_idn": -7, "equipment_idn": 201})"});
    equipment_.SetupEquipList({}, apart);
    EXPECT_EQ(equipment_.FindExpandEquipData(kLowest), apart[0]);
    EXPECT_EQ(equipment_.FindExpandEquipData(-7), apart[1]);
    EXPECT_EQ(equipment_.FindExpandEquipData(kHighest), apart[2]);
    // Ids right beside stored ones must miss: kLowest + 1 next to the lowest, and -8 next to -7.
    EXPECT_FALSE(equipment_.FindExpandEquipData(kLowest + 1));
    EXPECT_FALSE(equipment_.FindExpandEquipData(-8));

    // The stored ids -9 and -7 leave a gap at -8. The misses below try that gap, the ids just
    // outside at -10 and -6, then 0 and both ends of the range.
    const auto close = *RecordsOf<CS_EquipmentExpandData>({R"({"expand_idn": -9, "equipment_idn": 101})",
                                                           R"({"expand_idn": -7, "equipment_idn": 105})",
                                                           R"({"expand_idn": -9, "equipment_idn": 201})"});
    equipment_.SetupEquipList({}, close);
    // Found through what the lists read of the items.
    EXPECT_EQ(equipment_.CreatePairData().Count(), 3);
    EXPECT_EQ(equipment_.FindExpandEquipData(-9), close[0]);
    EXPECT_EQ(equipment_.FindExpandEquipData(-7), close[1]);
    for (const int missing : {-10, -8, -6, 0, kLowest, kHighest})
        EXPECT_FALSE(equipment_.FindExpandEquipData(missing)) << missing;
    // Empty lists clear what was held, including whatever the lookup had prepared from the earlier
    // items.
    equipment_.SetupEquipList({}, {});
    EXPECT_FALSE(equipment_.FindExpandEquipData(-7));
}

// A sign-in hands the same items over as new records: the pairs stay the same list, their stacks the stored records;
// an item of other equipment, a stack of another kind or one run out makes them anew.
TEST_F(EquipmentStateTest, ListsHandedOverAnewKeepTheirPairsWhereTheItemsAreTheSame) {
    // Doubled braces come out of Format as single ones, so stacks(101, 2) starts with {"idn": 101,
    // "count": 2}. The empty stack of 102 goes along in each handover and must never be listed.
    const auto stacks = [](int idn, int count) {
        return *RecordsOf<CS_PossessedEquipData>(
            {Format(R"({{"idn": {0}, "count": {1}}})", idn, count), R"({"idn": 102, "count": 0})"});
    };
    const auto items = [](int second) {
        return *RecordsOf<CS_EquipmentExpandData>({R"({"expand_idn": -4, "equipment_idn": 105})",
                                                   Format(R"({{"expand_idn": -5, "equipment_idn": {0}}})", second)});
    };
    equipment_.SetupEquipList(stacks(101, 2), items(201));
    const auto before = equipment_.SharedPairData();
    const auto weapons = equipment_.SharedPairData(List{eEQUIP_SOCKET_TYPE::Weapon});
    EXPECT_THAT(Idns(*before), ElementsAre(101, 105, 201));

    // New records with the same ids; only the count of 101 changes, from 2 to 3, which alone must
    // not make a new list.
    const auto again = stacks(101, 3);
    const auto same_items = items(201);
    equipment_.SetupEquipList(again, same_items);
    EXPECT_EQ(equipment_.SharedPairData(), before);
    EXPECT_EQ(equipment_.SharedPairData(List{eEQUIP_SOCKET_TYPE::Weapon}), weapons);
    // The list is the old one, but its pairs now lead to the new records, so the count of 3 is
    // seen through lists taken before the handover.
    EXPECT_EQ((*before)[0]->m_Item, again[0]);
    EXPECT_EQ((*weapons)[0]->m_Item->count, 3);
    EXPECT_EQ(equipment_.FindExpandEquipData(-5), same_items[1]);

    // The second item turns from 201 into 105 under the same expand id, so the pairs have to be
    // made anew, though the stacks are unchanged.
    const auto other_item = items(105);
    equipment_.SetupEquipList(again, other_item);
    const auto remade = equipment_.SharedPairData();
    EXPECT_NE(remade, before);
    EXPECT_THAT(Idns(*remade), ElementsAre(101, 105, 105));
    EXPECT_EQ(equipment_.FindExpandEquipData(-5), other_item[1]);

    // The first pass replaces the stack of 101 by one of 201; the second keeps 201 but with a
    // count of 0, which takes it off the list. Each pass compares with the list from just before
    // it.
    for (const auto& [idn, count, listed] : {std::tuple{201, 1, List{201, 105, 105}}, {201, 0, List{105, 105}}}) {
        const auto other_stacks = stacks(idn, count);
        const auto kept_items = items(105);
        const auto last = equipment_.SharedPairData();
        equipment_.SetupEquipList(other_stacks, kept_items);
        const auto pairs = equipment_.SharedPairData();
        EXPECT_NE(pairs, last);
        EXPECT_EQ(Idns(*pairs), listed);
        // With a count of 0 the first pair is an individual item, so there is no stack to compare.
        if (count > 0) EXPECT_EQ((*pairs)[0]->m_Item, other_stacks[0]);
        EXPECT_EQ(equipment_.FindExpandEquipData(-4), kept_items[0]);
    }
}

// 103 takes one 404 and three 401; 404 takes three 401 and one 402.
TEST_F(EquipmentStateTest, ProductionCountsASharedMaterialOnce) {
    // Five of 401 would be enough for either recipe alone, but 103 needs three itself and three
    // more through 404, six in all.
    equipment_.UpdateEquipmentX(402, 1);
    equipment_.UpdateEquipmentX(401, 5);
    EXPECT_FALSE(equipment_.IsEnablecompositeness(103));

    equipment_.UpdateEquipmentX(401, 6);
    int gold = 0;
    EXPECT_TRUE(equipment_.IsEnablecompositeness(103, gold));
    // No 404 is held, so one must be made on the way, and the gold reported equals the cost of
    // that part.
    EXPECT_EQ(gold, Row(404).ProductionCost);
    EXPECT_EQ(equipment_.MaterialFinder().GetElement(404).m_MakeCount, 1);
    EXPECT_EQ(equipment_.MaterialFinder().GetElement(401).m_UseCount, 6);
    // With all raw materials in hand but no finished 404, this check still says no, unlike the one
    // above.
    EXPECT_FALSE(equipment_.IsEnableEquipmentProduct(103));
    EXPECT_FALSE(equipment_.IsEnablecompositeness(401));
}

TEST_F(EquipmentStateTest, BrokenRecipesCannotBeProduced) {
    for (const int material : {103, 9999}) {
        // With 103 as its material, 404 needs the very item that it is a part of, and the search
        // through the recipes has to end with a plain no. 9999 is a material without a table row.
        Row(404).ProductionList = {{material, 1}};
        EXPECT_FALSE(equipment_.IsEnablecompositeness(103)) << material;
    }
}

TEST_F(EquipmentStateTest, OfferAppliesGradesThenNamedItemsThenExclusions) {
    // The items chosen by grade come first, then 107 and 101 in the order the offer names them,
    // not by id. None of the excluded ids is left in the list.
    const auto pairs = PlayerEquipData::CreatePairDataFromOffer(RecordOf<CS_CardEquipOfferData>(R"({
        "managed_list": [{"_type": "EquipmentGR", "values": [50, 40], "manage_filter": "General", "enchant": 1}],
        "static_list": [{"_type": "EquipmentIDN", "values": [107, 101], "enchant": 4}],
        "exclude_list": [{"_type": "EquipmentIDN", "values": [205, 206, 305, 306, 406]}]})"));
    EXPECT_THAT(Idns(*pairs), ElementsAre(207, 307, 505, 106, 105, 107, 101));
    // Index 5 is 107, the first of the named items, which has the enchant of its own entry, 4, and
    // not the 1 of the grade entry.
    EXPECT_EQ((*pairs)[5]->m_OfferEnchant, 4);
    // An offer without lists gives no list at all, not an empty one, so a caller has to check
    // before it reads.
    EXPECT_FALSE(PlayerEquipData::CreatePairDataFromOffer(MakeShared<CS_CardEquipOfferData>()));
}

}  // namespace
}  // namespace zqd
