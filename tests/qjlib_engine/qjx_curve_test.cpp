/*
 * Checks curve interpolation, velocity, constant-speed sampling and movement along a path against
 * values that can be worked out by hand. Several cases cut the shared zigzag to its first points,
 * because the number of points decides the curve. Movement spends the time of the engine's current
 * frame, so a frame is stepped before it.
 */
#include "qjlib/engine/qjx_curve.h"

#include <limits>

#include "tests/support/engine/near.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

using Points = QJX_Curve::Points;
using Spline = QJX_Curve::Spline;
using Ease = QJX_Easing::EasingType;

const Points kZigzag = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 2, 0}, {4, 0, 0}};

TEST(Spline, ChoosesTheCurveByTheNumberOfPoints) {
    // Indexed by point count: none gives zero, one the point itself, two a line, three and four
    // Bezier curves. Three give 0.5 * (1, 2) + 0.25 * (2, 0) = (1, 1).
    const Vector3 halfway[] = {{0, 0, 0}, {0, 0, 0}, {0.5f, 1, 0}, {1, 1, 0}, {1.5f, 1, 0}, {2, 0, 0}};
    for (int count = 0; count <= 5; ++count) {
        EXPECT_TRUE(IsNear(Spline::Interp(kZigzag.Range(0, count), 0.5f), halfway[count])) << count;
        EXPECT_TRUE(IsNear(Spline::InterpConstantSpeed(kZigzag.Range(0, count), 0.5f), halfway[count])) << count;
    }
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsNear(Spline::Interp(kZigzag, i / 4.f), kZigzag[i]));
    EXPECT_EQ(Spline::Interp(kZigzag, 2), Spline::Interp(kZigzag, 1));
}

TEST(Spline, VelocityIsTheDerivative) {
    for (int count : {3, 4, 5}) {
        const Points points = kZigzag.Range(0, count);
        // Velocity is measured per section and five points make four sections, so it is scaled to
        // match a slope over the whole curve.
        const float sections = count == 5 ? 4 : 1;
        const Vector3 slope = (Spline::Interp(points, 0.301f) - Spline::Interp(points, 0.299f)) / 0.002f;
        EXPECT_TRUE(IsNear(Spline::Velocity(points, 0.3f) * sections, slope, 0.01f)) << count;
    }
}

TEST(Spline, ConstantSpeedGivesLongChordsMoreTime) {
    const Points points = {{0, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0}};
    // The first chord is 7 of 10 units long, so 0.7 lands on its end.
    EXPECT_TRUE(IsNear(Spline::InterpConstantSpeed(points, 0.7f), points[1]));
    EXPECT_TRUE(IsNear(Spline::InterpConstantSpeed(points, 1), points[4]));
}

TEST(Spline, ContinuesItsEndsUnderAnOvershootWhereTheBareSplineThrows) {
    for (float t = 0; t <= 1; t += 0.05f) {
        EXPECT_LT(Spline::Interp(kZigzag, t, Ease::BackEaseInOut).Magnitude(), 8);
        EXPECT_LT(Spline::InterpConstantSpeed(kZigzag, t, Ease::BackEaseInOut).Magnitude(), 8);
        EXPECT_LT(Spline::Velocity(kZigzag, t, Ease::BackEaseInOut).Magnitude(), 8);
    }
    EXPECT_THROW(QJX_Curve::CRSpline::Interp(kZigzag, -0.01f), Error);
    EXPECT_THROW(QJX_Curve::CRSpline::InterpConstantSpeed(kZigzag, 0.9f), Error);
}

using SplineMove = SceneTest;

TEST_F(SplineMove, SpendsTheFramesBudgetAndEndsForAnyFactor) {
    FrameLoop::Step(0.25f);
    const Points line = {{0, 0, 0}, {10, 0, 0}};
    float progress = 0;
    Quaternion rotation;
    // 10 units a second for 0.25 seconds is 2.5 units. Progress stands at the sample ahead, 0.3,
    // with samples 0.1 apart.
    EXPECT_TRUE(IsNear(Spline::MoveOnPath(line, {}, progress, rotation, 10, 10), {2.5f, 0, 0}));
    EXPECT_FLOAT_EQ(progress, 0.3f);
    EXPECT_TRUE(IsNear(rotation * Vector3::Forward(), Vector3::Right()));

    EXPECT_EQ(Spline::MoveOnPath(line, {}, progress, 1000), line[1]);
    EXPECT_EQ(progress, 1);

    for (float factor : {-1.f, 1e30f, std::numeric_limits<float>::infinity()}) {
        // The position already is the point at 0.5, so no distance uses up the budget, and the
        // call must still return.
        progress = 0.5f;
        EXPECT_TRUE(IsNear(Spline::MoveOnPath(line, {5, 0, 0}, progress, 10, factor), {5, 0, 0}));
    }
}

}  // namespace
}  // namespace zqd
