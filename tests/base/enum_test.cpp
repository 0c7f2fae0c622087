/*
 * Checks that enumerations declared through the macros turn into names and back, with aliases,
 * flag sets and unnamed values.
 */
#include "base/enum.h"

#include <gmock/gmock.h>

namespace zqd {
namespace {

// Round is 0, Square and Box are both 16, and Star goes on with 17.
ZQD_ENUM(eShape, int8_t, Unknown = -1, Round, Square = 0x10, Box = Square, Star);

struct Holder {
    ZQD_NESTED_FLAGS(eSide, uint8_t, None = 0, Left = 1, Right = 1 << 1, Both = Left | Right, Top = 8);
};
using eSide = Holder::eSide;

TEST(Enum, PrintsNamesFlagSetsAndNumbers) {
    EXPECT_EQ(EnumName(eShape::Box), "Square");
    EXPECT_EQ(EnumName(eShape::Star), "Star");
    EXPECT_EQ(EnumName(eShape{65}), "65");
    // Both covers the bits of Left and Right, so it stands for the two.
    EXPECT_EQ(EnumName(eSide::Left | eSide::Right | eSide::Top), "Both, Top");
    // 4 has no name, so the whole value is printed as a number.
    EXPECT_EQ(EnumName(eSide{5}), "5");
    EXPECT_THAT(EnumValues<eShape>(), testing::ElementsAre(eShape::Unknown, eShape::Round, eShape::Box, eShape::Star));
}

TEST(Enum, ReadsNamesListsAndNumbersThatFit) {
    EXPECT_EQ(ParseEnum<eShape>(" Box "), eShape::Square);
    // A number needs no named member, only to fit the underlying type.
    EXPECT_EQ(ParseEnum<eShape>("-128"), eShape{-128});
    EXPECT_EQ(ParseEnum<eSide>("left, TOP", LetterCase::Ignore), eSide{9});
    EXPECT_EQ(ParseEnum<eSide>("+255"), eSide{255});
    EXPECT_FALSE(ParseEnum<eShape>("128"));
    for (const char* text : {"", "left", "Left,", "Left, 2", "256", "-1", "0x1", "1.0"}) {
        EXPECT_FALSE(ParseEnum<eSide>(text)) << text;
    }
}

}  // namespace
}  // namespace zqd
