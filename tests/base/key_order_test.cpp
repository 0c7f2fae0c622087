#include "base/key_order.h"

#include <climits>
#include <random>

#include <gmock/gmock.h>

namespace zqd {
namespace {

using testing::ElementsAre;

using Key = KeyOrder<3>::Key;

// The places in the order of a stable sort of the keys as tuples.
std::vector<uint32_t> SortedPlaces(const std::vector<Key>& keys) {
    std::vector<uint32_t> places(keys.size());
    std::iota(places.begin(), places.end(), uint32_t{0});
    std::stable_sort(places.begin(), places.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    return places;
}

std::vector<uint32_t> OrderOf(const std::vector<Key>& keys) {
    KeyOrder<3> order;
    for (const Key& key : keys) order.Add(key);
    return order.Places();
}

TEST(KeyOrder, OrdersAsAStableSortOfTheKeys) {
    struct Case {
        const char* name;
        int count;
        std::array<std::pair<int, int>, 3> ranges;
    };
    // Narrow ranges with many equal keys, negative numbers, a part that never changes, ranges that need several
    // bytes of the packed key, more than 32 bits or all 64, and ranges too wide to pack, which are sorted as they are.
    const Case cases[] = {
        {"few kinds", 5000, {{{0, 1}, {-6, -1}, {1, 3}}}},
        {"one part alone", 300, {{{7, 7}, {7, 7}, {-100000, 100000}}}},
        {"several bytes", 2000, {{{-3, 3}, {0, 255}, {-40000, 40000}}}},
        {"over 32 bits", 2000, {{{0, 1 << 20}, {-(1 << 20), 0}, {-5, 5}}}},
        {"all 64 bits", 2000, {{{INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}, {0, 0}}}},
        {"too wide to pack", 2000, {{{INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}, {0, 1}}}},
    };
    std::mt19937 random(7);
    for (const Case& each : cases) {
        std::vector<Key> keys;
        for (int i = 0; i < each.count; ++i) {
            Key key;
            for (size_t part = 0; part < 3; ++part) {
                const auto [low, high] = each.ranges[part];
                key[part] = std::uniform_int_distribution<int>(low, high)(random);
            }
            keys.push_back(key);
        }
        // The extremes themselves, for the ranges that reach them.
        keys.push_back({each.ranges[0].first, each.ranges[1].second, each.ranges[2].first});
        keys.push_back({each.ranges[0].second, each.ranges[1].first, each.ranges[2].second});
        EXPECT_EQ(OrderOf(keys), SortedPlaces(keys)) << each.name;
    }
}

TEST(KeyOrder, KeepsTheOrderOfEqualKeysAndHandlesFewEntries) {
    EXPECT_THAT(OrderOf({}), ElementsAre());
    EXPECT_THAT(OrderOf({{5, 5, 5}}), ElementsAre(0));
    EXPECT_THAT(OrderOf({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}), ElementsAre(0, 1, 2));
    EXPECT_THAT(OrderOf({{2, 0, 0}, {1, 9, 9}, {2, 0, 0}, {1, 9, 8}}), ElementsAre(3, 1, 0, 2));
}

// Members of groups that share a key, some keys given to several groups whose members are interleaved: the members in
// the order of a stable sort by their groups' keys.
TEST(KeyOrder, OrdersMembersByTheirGroupsKeys) {
    const std::vector<Key> keys = {{2, 0, 0}, {1, 9, 9}, {2, 0, 0}, {1, 9, 8}, {-4, 0, 7}, {1, 9, 9}};
    KeyOrder<3> order;
    for (const Key& key : keys) order.Add(key);
    EXPECT_THAT(order.PlacesOfMembers({}), ElementsAre());
    EXPECT_THAT(order.PlacesOfMembers({0, 2, 0, 5, 1, 3, 5, 4}), ElementsAre(7, 5, 3, 4, 6, 0, 1, 2));

    std::mt19937 random(11);
    std::vector<uint32_t> group_of;
    std::vector<Key> member_keys;
    for (int i = 0; i < 3000; ++i) {
        group_of.push_back(std::uniform_int_distribution<uint32_t>(0, keys.size() - 1)(random));
        member_keys.push_back(keys[group_of.back()]);
    }
    EXPECT_EQ(order.PlacesOfMembers(group_of), SortedPlaces(member_keys));
}

}  // namespace
}  // namespace zqd
