/*
 * Pins the numbers Random draws for given seeds and how the value ranges turn such draws into
 * results. Random carries one state that a draw moves on, so the expected sequences hold only if
 * the calls take exactly the draws assumed here.
 */
#include "core/random.h"

#include <gmock/gmock.h>

#include "core/value_range.h"

namespace zqd::VRL {
namespace {

using testing::ElementsAre;

List<int> Draws(int64_t seed, int min, int max, int count) {
    Random random(seed);
    List<int> draws;
    while (draws.Count() < count) draws.Add(random.NextRange(min, max));
    return draws;
}

TEST(Random, DrawsAsTheServerDoes) {
    EXPECT_EQ(Random::NextValue(1), (1 << 25) + (1 << 21) + (1 << 4) + 1);
    EXPECT_THAT(Draws(1, 0, 99, 8), ElementsAre(60, 88, 57, 79, 3, 35, 91, 64));
    EXPECT_THAT(Draws(1, 1, 6, 8), ElementsAre(3, 5, 6, 2, 4, 6, 2, 1));
    EXPECT_THAT(Draws(12345, 0, 9999, 6), ElementsAre(544, 7197, 4249, 122, 8973, 9312));
    EXPECT_THAT(Draws(-12345, -50, 9999, 4), ElementsAre(609, 4919, 6858, 3351));
    EXPECT_THAT(Draws(0x7FFF'FC00'001F'FFFF, 3, 9, 2), ElementsAre(3, 3));
    EXPECT_EQ(Random(-1).Next(), 3145729);
}

TEST(Random, DrawsNothingForEqualBoundsAndSurvivesTheWidestOnes) {
    Random random(5);
    EXPECT_EQ(random.NextRange(7, 7), 7);
    EXPECT_EQ(IntValueRange("20", "50").CalcValue(random, true), 100);
    // Still the seed: equal bounds take no draw, and 20 to 50 in whole hundreds leaves only 100.
    EXPECT_EQ(random.Value(), 5);
    // These bounds are further apart than int64_t can hold; the result is still the lower bound
    // plus a tenth of the first value that seed 5 gives.
    EXPECT_EQ(random._NextRange(INT64_MIN, INT64_MAX), INT64_MIN + Random(5)._Next() / 10);
}

TEST(ValueRange, OnlyTwoPiecesMakeARange) {
    const struct {
        const char* text;
        int single;
        const char* range;
    } cases[] = {{"10,30", 10, "10 30"}, {"25", 25, ""},   {"", -1, ""},
                 {"1,2,3", -1, ""},      {"5,", 5, "5 0"}, {",5", -1, "0 5"}};
    for (const auto& expected : cases) {
        int single = 0;
        const Shared<IntValueRange> range = IntValueRange::Parse(expected.text, single, -1);
        EXPECT_EQ(single, expected.single) << expected.text;
        EXPECT_EQ(range ? std::to_string(range->Value1()) + " " + std::to_string(range->Value2()) : "", expected.range);
    }
}

TEST(ValueRange, DrawsInWholesHundredsOrHundredths) {
    Random random(77);
    // Takes the same seed and makes one draw for each CalcValue; one draw more or less on either
    // side would shift everything after it.
    Random twin(77);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(IntValueRange("30", "10").CalcValue(random), twin.NextRange(10, 30));
        EXPECT_EQ(IntValueRange("50", "990").CalcValue(random, true), twin.NextRange(1, 9) * 100);
        EXPECT_EQ(FloatValueRange("1", "2").CalcValue(random), twin.NextRange(1, 2));
        // A bound with a fraction makes the draw run in hundredths: -150 to 200, where 125 gives
        // 1.25.
        EXPECT_EQ(FloatValueRange("2", "-1.5").CalcValue(random),
                  static_cast<float>(twin.NextRange(-150, 200) / 100.0));
    }
}

}  // namespace
}  // namespace zqd::VRL
