/*
 * Checks that a map lists its entries in the order of adding, and that a loop over it survives
 * changes made inside the loop.
 */
#include "base/ordered_map.h"

#include <gmock/gmock.h>

namespace zqd {
namespace {

using testing::ElementsAre;

TEST(OrderedMap, KeepsTheOrderOfAdding) {
    OrderedMap<std::string, int> map = {{"z", 1}, {"a", 2}, {"m", 3}};
    // A new value for a present key keeps its place, while a removed key that is added again goes
    // to the end.
    map.Set("z", 4);
    map.Remove("a");
    map["a"] = 5;
    EXPECT_THAT(map.Keys(), ElementsAre("z", "m", "a"));
    EXPECT_THROW(map.Add("m", 0), Error);
    EXPECT_THROW(map.At("b"), Error);

    auto copy = map;
    copy.At("m") = 6;
    EXPECT_THAT(map.Values(), ElementsAre(4, 3, 5));
    EXPECT_THAT(copy.Values(), ElementsAre(4, 6, 5));
}

TEST(OrderedMap, MayChangeDuringAWalk) {
    OrderedMap<int, std::string> map;
    for (int key = 0; key < 100; ++key) map.Add(key, std::to_string(key));

    List<std::string> seen;
    for (auto& [key, value] : map) {
        // The entry under the loop goes first, yet its value is read afterwards. From 0 the walk
        // jumps to 40, then 80, and the entries added meanwhile are not visited.
        for (int removed = key; removed < key + 40; ++removed) map.Remove(removed);
        map.Add(key + 1000, "new");
        seen.Add(value);
    }
    EXPECT_THAT(seen, ElementsAre("0", "40", "80"));

    for (auto& entry : map) {
        map.Clear();
        EXPECT_EQ(entry.first, 1000);
    }
}

}  // namespace
}  // namespace zqd
