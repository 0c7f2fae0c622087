#include <map>
#include <optional>

#include "tables/card_info.h"
#include "tables/row_index.h"
#include "tables/table_encoding.h"
#include "tests/tables/table_test.h"

namespace zqd::VRL {
namespace {

// Keys that share their low bits, negative ones and zero, added through several growths, each found
// at its place, a taken key refused without a change, and a miss.
TEST(RowIndexTest, FindsEveryKeyThroughGrowthAndRefusesATakenOne) {
    RowIndex<int> numbers;
    RowIndex<std::string> names;
    std::map<int, int> expected;
    for (int place = 0; place < 3000; ++place) {
        const int key = place % 3 == 0 ? place * 65536 : place % 3 == 1 ? -place : place;
        if (expected.contains(key)) continue;
        expected[key] = place;
        ASSERT_TRUE(numbers.Add(key, place));
        ASSERT_TRUE(names.Add(std::string_view(Format("Card{0}", key)), place));
    }
    EXPECT_FALSE(numbers.Add(-1, 99999));
    EXPECT_FALSE(names.Add(std::string_view("Card-1"), 99999));
    EXPECT_EQ(numbers.Entries().size(), expected.size());

    for (const auto& [key, place] : expected) {
        ASSERT_NE(numbers.Find(key), nullptr) << key;
        EXPECT_EQ(*numbers.Find(key), place) << key;
        ASSERT_NE(names.Find(std::string_view(Format("Card{0}", key))), nullptr) << key;
        EXPECT_EQ(*names.Find(std::string_view(Format("Card{0}", key))), place) << key;
    }
    EXPECT_EQ(numbers.Find(7 * 65536 + 1), nullptr);
    EXPECT_FALSE(names.Contains(std::string_view("Card")));
    EXPECT_FALSE(RowIndex<int>().Contains(0));
}

// Rows of one load share their memory, their texts and lists too, which must outlast every row kept across
// reloads and a failed load, however many rows a load makes; a copy of a row or of its list outlasts them all.
TEST_F(TableTest, RowsKeptAcrossReloadsStayWhole) {
    std::string many;
    for (int idn = 1; idn <= 2000; ++idn)
        many +=
            Format(R"(<Row IDN="{0}" ID="Card{0}" ActiveSkillID_1="S{0}" LeaderBuff_Function_1="EvadeRate"/>)", idn);
    auto& cards = Load<CardInfoManager>(many);
    std::optional<CardInfo> copied = *cards.GetInfoByIntKey(2);
    const List<std::string> skills = cards.GetInfoByIntKey(3)->ActiveSkillIDList;
    // Now no row of the load copied from is left.
    Load<CardInfoManager>(many);
    EXPECT_EQ(copied->DescriptionKey, "TBL_Card_Description_Card2");
    EXPECT_EQ(copied->ActiveSkillIDList, List<std::string>{"S2"});
    EXPECT_EQ(copied->LeaderBuffList.Count(), 1);
    EXPECT_EQ(skills, List<std::string>{"S3"});
    copied.reset();

    const Shared<CardInfo> first = cards.GetInfoByIntKey(1);
    const Shared<CardInfo> last = cards.GetInfoByStrKey("Card2000");
    Load<CardInfoManager>(R"(<Row IDN="7" ID="Other"/>)");
    EXPECT_THROW(cards.ImmediateLoad(TableXml("TBL_Card", R"(<Row IDN="8" ID="A"/><Row IDN="9" ID="A"/>)")), Error);
    Load<CardInfoManager>(R"(<Row IDN="9" ID="Another"/>)");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->ID, "Card1");
    EXPECT_EQ(first->NameKey, "TBL_Card_Name_Card1");
    EXPECT_EQ(last->ActiveSkillIDList, List<std::string>{"S2000"});
    EXPECT_EQ(last->LeaderBuffList[0].FunctionType, eFUNCTION_TYPE::EvadeRate);
    EXPECT_EQ(cards.Count(), 1);
    EXPECT_EQ(cards.GetInfoByIntKey(9)->ID, "Another");
    EXPECT_FALSE(cards.ContainsIntKey(7) || cards.ContainsIntKey(8) || cards.ContainsStrKey("A"));
}

// A table whose rows are only attributes reads a plain text without a tree, and any other through the
// parser: a damaged one fails as the parser says and leaves the rows as they were.
TEST_F(TableTest, TextsThatAreNotPlainGoThroughTheParser) {
    auto& cards = Load<CardInfoManager>(R"(<!-- plain --><Row IDN="1" ID="A" Type="x"/>)");
    EXPECT_EQ(cards.GetInfoByIntKey(1)->CardTypeID, "x");
    Load<CardInfoManager>(R"(<Row IDN="2" ID="B" Type="x &amp; y"/>)");
    EXPECT_EQ(cards.GetInfoByIntKey(2)->CardTypeID, "x & y");

    for (const std::string_view damaged : {R"(<Row IDN="3" ID="C"/><Row IDN="4" ID="D")", R"(<Row IDN="3" ID="C">)"}) {
        SCOPED_TRACE(damaged);
        const std::string text = TableXml("TBL_Card", damaged);
        try {
            cards.ImmediateLoad(text);
            ADD_FAILURE() << "loaded";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("malformed XML"));
        }
        EXPECT_EQ(cards.Count(), 1);
        EXPECT_EQ(cards.GetInfoByIntKey(2)->ID, "B");
    }
}

// A binary table is checked as its rows are read: one cut short anywhere, in its header, its count or any row, fails
// the load and leaves the rows as they were.
TEST_F(TableTest, ABinaryTableCutShortLeavesTheRows) {
    auto& cards = Load<CardInfoManager>(R"(<Row IDN="1" ID="Kept"/>)");
    const Bytes binary = ToBinaryTable(TableXml(
        "TBL_Card", R"(<Row IDN="2" ID="B" Type="x"/><Row IDN="3" ID="C" Type="y"/><Row IDN="4" ID="D" Type="z"/>)"));
    for (size_t size = 0; size < binary.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(cards.LoadData({.bytes = ByteSpan(binary).first(size), .is_binary = true}), Error);
        ASSERT_EQ(cards.Count(), 1);
        EXPECT_EQ(cards.GetInfoByIntKey(1)->ID, "Kept");
    }
    cards.LoadData({.bytes = ByteSpan(binary), .is_binary = true});
    EXPECT_EQ(cards.Count(), 3);
    EXPECT_EQ(cards.GetInfoByIntKey(4)->CardTypeID, "z");
}

}  // namespace
}  // namespace zqd::VRL
