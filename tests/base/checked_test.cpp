/*
 * Checks number conversions and integer arithmetic at the edges of their types, where the helpers
 * clamp, round or throw Error.
 */
#include "base/checked.h"

#include <gtest/gtest.h>

namespace zqd {
namespace {

TEST(Checked, IsDefinedAtTheEdges) {
    EXPECT_EQ(ToInt(-2.9f), -2);
    EXPECT_EQ(ToInt(2147483648.0f), INT32_MAX);
    EXPECT_EQ(ToInt<int64_t>(-INFINITY), INT64_MIN);
    EXPECT_EQ(ToInt(NAN), 0);
    // Ties go to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(Saturate<uint8_t>(-4), 0);
    EXPECT_EQ(SaturatingMul(INT32_MAX, 2), INT32_MAX);
    // The true quotient, 2147483648, is one too large for the type.
    EXPECT_EQ(Divide(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Remainder(-7, 3), -1);
    EXPECT_THROW(Remainder(1, 0), Error);
    EXPECT_THROW(Narrow<int16_t>(40000), Error);
    EXPECT_EQ(CheckedAdd<int64_t>(INT64_MAX - 1, 1), INT64_MAX);
    EXPECT_THROW(CheckedAdd<int64_t>(INT64_MAX, 1), Error);
    EXPECT_THROW(CheckedAdd<int64_t>(INT64_MIN, -1), Error);
}

}  // namespace
}  // namespace zqd
