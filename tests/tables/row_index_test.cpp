#include <gtest/gtest.h>

#include <map>

#include "base/format.h"
#include "tables/row_index.h"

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

}  // namespace
}  // namespace zqd::VRL
