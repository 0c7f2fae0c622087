/*
 * Checks rotations, matrices and hex colours against fixed expected values, within a small
 * tolerance for turned vectors and exactly for colours.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "tests/support/engine/near.h"

namespace zqd {
namespace {

TEST(Quaternion, TurnsTheWayTheScreenExpects) {
    EXPECT_TRUE(IsNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
    EXPECT_TRUE(IsNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    for (Vector3 direction : {Vector3(1, 2, -3), Vector3(0, 5, 0), Vector3(0, -1, 0)}) {
        EXPECT_TRUE(IsNear(Quaternion::LookRotation(direction) * Vector3::Forward(), direction.Normalized()));
    }
}

TEST(Quaternion, GivesItsEulerAnglesBack) {
    for (Vector3 angles : {Vector3(0, 0, 0), Vector3(20, 130, 250), Vector3(0, 180, 0), Vector3(90, 40, 0)}) {
        EXPECT_TRUE(IsNear(Quaternion::Euler(angles).EulerAngles(), angles, 0.01f));
    }
    // A negative angle comes back as its positive equal: -30 + 360 = 330.
    EXPECT_TRUE(IsNear(Quaternion::Euler(0, 0, -30).EulerAngles(), {0, 0, 330}));
}

TEST(Matrix4, InvertsAndSurvivesAZeroScale) {
    const Matrix4 place = Matrix4::Compose({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 3, 4});
    // The scale goes first, then the turn, then the move: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (1, 4, 3).
    EXPECT_TRUE(IsNear(place.TransformPoint({1, 0, 0}), {1, 4, 3}));
    EXPECT_TRUE(IsNear(place.Inverse().TransformPoint({1, 4, 3}), {1, 0, 0}));
    // A zero scale has no true inverse, so the point must come out as the zero vector.
    EXPECT_EQ(Matrix4::Compose({1, 2, 3}, {}, {}).Inverse().TransformPoint({5, 5, 5}), Vector3());
}

TEST(Color, ReadsAndWritesHex) {
    EXPECT_EQ(Color::ParseHex("#E2B960").value().ToHex(true), "E2B960FF");
    EXPECT_EQ(Color::ParseHex("10142a80").value().ToBytes(), (Color32{0x10, 0x14, 0x2A, 0x80}));
    // "-10000" is six characters long like a valid colour, so its length alone does not rule it
    // out.
    for (const char* text : {"", "#FFF", "GG0000", "-10000"}) EXPECT_FALSE(Color::ParseHex(text)) << text;
}

}  // namespace
}  // namespace zqd
