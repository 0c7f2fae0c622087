/*
 * Loads small card tables from rows written in the tests and checks what the managers derive from
 * them: lists gathered from numbered columns, filter flags, levels, prices and merged collections.
 * Load hands back the table's one manager, so a later load of the same type replaces the rows that
 * an earlier reference sees. Rows that are skipped show up in the fixture's log, while a table
 * that refuses a duplicate throws Error. The last test needs no table and converts card records
 * directly.
 */
#include "net/packets/reward.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_level_param_info.h"
#include "tables/card_piece_info.h"
#include "tables/card_record_conversions.h"
#include "tables/card_type_info.h"
#include "tables/collection_info.h"
#include "tables/use_item_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using CardTables = TableTest;

TEST_F(CardTables, NumberedColumnsAreReadAcrossGapsUpToTheAttributeCount) {
    // The row has twelve attributes, so 12 is the highest column number looked for and
    // ActiveSkillID_13 is left out. The padded _04 is not taken for number 4, the empty _2 adds
    // nothing, and the result follows the numbers, not the order in the text.
    const auto card = Load<CardInfoManager>(R"(
        <Row IDN="1" ID="A" ActiveSkillID_3="third" ActiveSkillID_1="first" ActiveSkillID_2="" ActiveSkillID_04="padded"
             ActiveSkillID_12="last" ActiveSkillID_13="beyond" LeaderBuff_Value_1="9" LeaderBuff_Function_2="evaderate"
             LeaderBuff_Value_2="2.5" LeaderBuff_Function_3="None"/>)")
                          .GetInfoByIntKey(1);
    EXPECT_THAT(card->ActiveSkillIDList, ElementsAre("first", "third", "last"));
    // A buff needs a function: number 1 has only a value and number 3 says None, so number 2 ends
    // up at index 0. Its function name matches although it is in lower case.
    ASSERT_EQ(card->LeaderBuffList.Count(), 1);
    EXPECT_EQ(card->LeaderBuffList[0].FunctionType, eFUNCTION_TYPE::EvadeRate);
    EXPECT_EQ(card->LeaderBuffList[0].Value, 2.5f);
    // A missing CPMake reads as the largest int, not as 0.
    EXPECT_EQ(card->CPMake, 2147483647);
    EXPECT_EQ(card->NameKey, "TBL_Card_Name_A");
    EXPECT_EQ(card->GetMainCardType(), eCARD_TYPE::None);
}

TEST_F(CardTables, BadKeysAreSkippedOrFailTheLoadAsEachTableSays) {
    // One good row, then a taken IDN, a missing IDN and a missing ID. All three tables keep just
    // the first row, but they word their log lines differently; a missing IDN is reported as 0.
    const auto rows = R"(<Row IDN="1" ID="A"/><Row IDN="1" ID="B"/><Row ID="C"/><Row IDN="4"/>)";
    EXPECT_EQ(Load<CardInfoManager>(rows).Count(), 1);
    EXPECT_EQ(Load<CardTypeInfoManager>(rows).Count(), 1);
    EXPECT_EQ(Load<UseItemInfoManager>(rows).Count(), 1);
    EXPECT_TRUE(log.Has("CardInfo already exist IDN:1 ID:B"));
    EXPECT_TRUE(log.Has("UseItemInfo invalid IDN:0 ID:C"));
    EXPECT_TRUE(log.Has("CardTypeInfo invalid or already exists IDN:4 ID:"));

    // The same repeated level is dropped by one table and fails the whole load of the other.
    const auto levels = R"(<Row Level="1"/><Row Level="1"/>)";
    EXPECT_EQ(Load<CardLevelExpInfoManager>(levels).Count(), 1);
    EXPECT_THROW(Load<CardLevelParamInfoManager>(levels), Error);
    // A piece row without its columns gets the key -1, so one such row loads and a second collides
    // with it.
    EXPECT_TRUE(Load<CardPieceInfoManager>("<Row/>").ContainsIntKey(-1));
    EXPECT_THROW(Load<CardPieceInfoManager>("<Row/><Row/>"), Error);
}

TEST_F(CardTables, FiltersKeepKnownBitsAndCanBeReset) {
    // 17 is 16 + 1, and only CannotSummon is left of it; 66 is 64 + 2, and only General is left.
    auto& cards = Load<CardInfoManager>(R"(<Row IDN="1" ID="A" CardFilter="17" ManageFilter="65535" CPValue="1234"/>
                                           <Row IDN="2" ID="B" ManageFilter="66"/>)");
    const auto card = cards.GetInfoByIntKey(1);
    EXPECT_EQ(card->CardFilterFlag, eCARD_FILTER_FLAG::CannotSummon);
    EXPECT_EQ(card->ManageFilterFlag, eMANAGE_FILTER_FLAG::All);
    EXPECT_EQ(cards.GetInfoByIntKey(2)->ManageFilterFlag, eMANAGE_FILTER_FLAG::General);
    // The whole token [#v], brackets included, is replaced at both places, and the value gets a
    // thousands separator.
    EXPECT_EQ(card->ParseCPValue("[#v] or [#v]", "F00"), "[F00]1,234[-] or [F00]1,234[-]");

    // The updates go to the row, yet the manager's queries must see them at once, so those queries
    // may not answer from flags remembered at load time.
    card->UpdateCardFilter(0);
    card->UpdateManageFilter(1);
    EXPECT_FALSE(cards.HasCardFilter(1, eCARD_FILTER_FLAG::CannotSummon));
    EXPECT_TRUE(cards.GetInfoByManaged(eMANAGE_FILTER_FLAG::Raid).IsEmpty());
    cards.ResetCardFilterToOriginal();
    cards.ResetManageFilterToOriginal();
    EXPECT_THAT(cards.GetInfoByCardFilter(eCARD_FILTER_FLAG::CannotSummon), ElementsAre(card));
    EXPECT_THAT(cards.GetInfoByManaged(eMANAGE_FILTER_FLAG::Raid), ElementsAre(card));
}

TEST_F(CardTables, ExperienceGivesTheLevelAndItsPrice) {
    const auto& levels = Load<CardLevelExpInfoManager>(R"(
        <Row Level="1" G1_Exp="100" G1_GoldUp="25" G2_Exp="150"/><Row Level="2" G1_Exp="300" G1_GoldUp="60"/>
        <Row Level="3" G1_Exp="600" G1_GoldUp="90"/><Row Level="4" G1_Exp="900" G1_GoldUp="120"/>)");
    // G1_Exp is the total at which a level is left: 99 is still level 1, 100 is level 2, and 599
    // is one short of leaving level 3. Anything past the last row stays at level 4.
    for (const auto& [exp, level] : {std::pair(0, 1), {99, 1}, {100, 2}, {599, 3}, {5000, 4}}) {
        EXPECT_EQ(levels.GetInfoByExp(exp, 1)->Level, level) << exp;
    }
    // Grade 2 has experience for level 1 only, so a total of 150 leaves that level with no row to
    // go to.
    EXPECT_FALSE(levels.GetInfoByExp(150, 2));

    // Level 3 runs from 300 to 600, so at 400 two thirds of it remain: 90 * 200 / 300 = 60, plus
    // 120 for level 4 gives 180. Without the experience share the full 90 + 120 = 210 is due.
    EXPECT_EQ(levels.CalcLevelUpByGold(1, 3, 5, true, 400), 180);
    EXPECT_EQ(levels.CalcLevelUpByGold(1, 3, 5, false, 400), 210);
    // At 90 of 100 a tenth of 25 gold is left, which is 2.5; at 86 it is 3.5. The two halves go to
    // 2 and 4, which plain rounding up would not give.
    EXPECT_EQ(levels.CalcLevelUpByGold(1, 1, 2, true, 90), 2) << "2.5 rounds to even";
    EXPECT_EQ(levels.CalcLevelUpByGold(1, 1, 2, true, 86), 4) << "3.5 rounds to even";
    EXPECT_EQ(levels.CalcLevelUpByGold(1, 3, 3, false, 0), 0);
    // The target level needs no row of its own, as 3 to 5 above shows, but each level that is left
    // does: 3 to 6 lacks row 5, and 9 to 10 lacks row 9.
    EXPECT_EQ(levels.CalcLevelUpByGold(1, 3, 6, false, 0), -1);
    EXPECT_EQ(levels.CalcLevelUpByGold(1, 9, 10, true, 0), -1);
}

TEST_F(CardTables, PiecesGiveTheEnchantLevel) {
    const auto& pieces = Load<CardPieceInfoManager>(
        R"(<Row Enchant="0" G1_CardPiece="1"/><Row Enchant="3" G1_CardPiece="60"/><Row Enchant="1" G1_CardPiece="10"/>)");
    // The total is 10 + 60; the piece in the Enchant 0 row is not counted, and the missing level 2
    // adds nothing.
    EXPECT_EQ(pieces.GetTotalEnchantPieceValue(1, 3), 70);
    EXPECT_EQ(pieces.GetTotalEnchantPieceValue(1, 0), 0);
    // Nine pieces would cover the Enchant 0 row, yet that is no answer. Each level is compared
    // with its own count, not the running total, so 60 pieces reach level 3 although the total up
    // to there is 70.
    EXPECT_FALSE(pieces.FindPossibleEnchantInfo(9, 1));
    EXPECT_EQ(pieces.FindPossibleEnchantInfo(59, 1)->Enchant, 1);
    EXPECT_EQ(pieces.FindPossibleEnchantInfo(60, 1)->Enchant, 3);
    EXPECT_FALSE(pieces.GetPieceGradeInfo(1, 2));
}

TEST_F(CardTables, CollectionRowsMergeByNumber) {
    constexpr auto kCard = CollectionInfo::eCollectType::Card;
    // The first row has no ID and no collection 5 exists yet, so it is refused and card 99 is
    // lost. The second creates the collection; later rows with its number only add to it, so the
    // ID Ignored has no effect, a skill of value 0 adds nothing, and the last row needs no ID.
    const auto& collections = Load<CollectionInfoManager>(R"(
        <Row IDN="5" Collect_Type="Card" Collect_IDN="99"/>
        <Row IDN="5" ID="Five" Collect_Type="Card" Collect_IDN="1" Collect_Level="10" Collect_Enchant="1"
             Complete_ResultType="Reward" Complete_Type="Gold" Complete_Count="500"/>
        <Row IDN="5" ID="Ignored" Collect_Type="Card" Complete_ResultType="Skill" Complete_Value="0"/>
        <Row IDN="5" Collect_Type="Card" Collect_IDN="2" Complete_ResultType="CollectionBuff"
             Complete_Type="CB_GoldUp" Complete_Value="0.1"/>)");
    EXPECT_TRUE(log.Has("CollectionInfo invalid ID:-IDN:5"));
    const auto five = collections.GetInfoByStrKey("Five");
    EXPECT_EQ(five->CollectDataList.Count(), 2);
    EXPECT_EQ(five->Complete_RewardList->First()->ToInfo(), "Reward:Gold:0:500");
    EXPECT_EQ(five->Complete_CollectionBuffList->First()->ToInfo(), "Buff:CB_GoldUp Value:0.1");
    EXPECT_FALSE(five->Complete_SkillList);

    // The card meets the number and the enchant exactly, so the level alone decides, and 10 itself
    // is enough.
    const auto card = MakeShared<CS_CardData>();
    card->card_idn = card->enchant = 1;
    card->level = 9;
    EXPECT_FALSE(five->CollectDataList[0]->CheckCard(card));
    card->level = 10;
    EXPECT_TRUE(five->CollectDataList[0]->CheckCard(card));

    EXPECT_TRUE(collections.HasCollection(kCard, 2, ShareList<int>({5})));
    EXPECT_FALSE(collections.HasCollection(kCard, 2, nullptr));
    EXPECT_THROW(Load<CollectionInfoManager>(R"(<Row IDN="1" ID="Same"/><Row IDN="2" ID="Same"/>)"), Error);
    EXPECT_TRUE(collections.HasCollectionByReward(eREWARD_TYPE::CardIDN)) << "a failed load keeps what was derived";
    // A load that succeeds with no rows clears the derived lookups too.
    EXPECT_FALSE(Load<CollectionInfoManager>("").HasCollectionByReward(eREWARD_TYPE::CardIDN));
}

TEST(CardRecords, ConversionsKeepTheSummaryAndShareTheEquipment) {
    CS_CardData card;
    card.card_idn = 3;
    card.max_hp = 100;
    card.fighting_power = 700;
    card.attribute = eCARD_ATTRIBUTE_FLAG::Locked;
    card.equipment_list = ShareList<Shared<CS_EquipmentExpandData>>();

    // The short form carries the fighting power through to the empty base, while max_hp falls back
    // to 0.
    const auto emptied = ToEmptyBase(*ToShort(card));
    EXPECT_EQ(std::tuple(emptied->card_idn, emptied->fighting_power, emptied->max_hp), std::tuple(3, 700, 0));
    // The list is shared, not copied, so a change through one record shows in the other; the
    // Locked attribute is not carried over.
    EXPECT_EQ(ConvertFrom(card)->equipment_list, card.equipment_list);
    EXPECT_EQ(ConvertFrom(card)->attribute, eCARD_ATTRIBUTE_FLAG::None);
}

}  // namespace
}  // namespace zqd
