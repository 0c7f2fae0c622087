#include <gtest/gtest.h>

#include "engine/render/spline_line.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "screens/battle/trajectory.h"
#include "screens/battle/ui_battle_target_curve.h"
#include "tests/support/game/shell_test.h"

namespace zqd {
namespace {

const Vector3 kGravity{0, 0, 9.8f};

float Distance3(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(TrajectoryTest, AFlightOfTheDefaultLobLandsOnItsTargetAfterThirtySteps) {
    const Vector3 start{-300, -120, 0};
    const Vector3 target{250, 180, 0};
    const Vector3 velocity = Trajectory::GetTrajectoryVelocity(start, target, 0.6f, kGravity);
    EXPECT_LT(Distance3(Trajectory::GetTrajectoryPoint(start, velocity, 30, kGravity), target), 1e-3f);
    // Fifty steps a second, not fifty-one: the arc leaves towards the camera and comes back down on the target.
    EXPECT_GT(Distance3(Trajectory::GetTrajectoryPoint(start, velocity, 31, kGravity), target), 1.f);
    EXPECT_LT(velocity.z, 0);

    // The flight stops at the first point behind the board.
    const List<Vector3> points = Trajectory::GetPoints(start, target, 0.6f, kGravity);
    ASSERT_EQ(points.Count(), 32);
    EXPECT_EQ(points[0], start);
    EXPECT_LE(points[30].z, 1e-3f);
    EXPECT_GT(points[31].z, 0);
}

TEST(TrajectoryTest, AFlightThatNeverPassesTheBoardKeepsItsFirstHundredAndEightyPoints) {
    // Thrown away from the board against a gravity that pulls it further away.
    const List<Vector3> points = Trajectory::PointsOf({0, 0, 0}, {10, 0, -50}, {0, 0, -1});
    EXPECT_EQ(points.Count(), Trajectory::kMaxPoints);
}

class TargetCurveTest : public ShellTest {
protected:
    TargetCurveTest() {
        const Ref<SceneObject> object = SceneObject::Create("TargetCurve");
        curve_ = object->AddComponent<UIBattle_TargetCurve>();
    }

    void Init() { curve_->Init("TargetLine_1", "ArrowHeader_1", 3100, Ref<Camera>(), 21); }

    // One frame of aiming.
    void Frame(Vector3 from, Vector3 to) {
        FrameLoop::Step();
        curve_->Draw(from, to);
    }

    Ref<UIBattle_TargetCurve> curve_;
    const Vector3 from_{0, -200, 0};
    const Vector3 to_{100, 200, 0};
};

TEST_F(TargetCurveTest, TheControlPointsStopAFifthShortOfTheTarget) {
    const List<Vector3> flight = Trajectory::GetPoints(from_, to_, 0.6f, kGravity);
    const List<Vector3> points = curve_->GetControlPoints(from_, to_);
    EXPECT_EQ(points.Count(), flight.Count() - ToInt(static_cast<float>(flight.Count()) * 0.2f));
    EXPECT_EQ(points.Last(), flight[points.Count() - 1]);

    // An arc that never comes back loses 36 of its 180 points.
    const List<Vector3> far = curve_->GetControlPoints({0, 0, 0}, {0, 0, -100000});
    EXPECT_EQ(far.Count(), 144);
}

TEST_F(TargetCurveTest, TheArrowGrowsWhileItsEndsStayAndStartsAgainWhenOneMovesOrItIsHidden) {
    Init();
    ASSERT_TRUE(curve_->Line());
    EXPECT_FALSE(curve_->IsActive());
    EXPECT_EQ(curve_->Line()->Object().Layer(), 21);
    EXPECT_EQ(curve_->Line()->Object().Name(), "TargetLine_1");

    Frame(from_, to_);
    EXPECT_TRUE(curve_->IsActive());
    EXPECT_EQ(curve_->Line()->SegmentCount(), 80);
    const float first = curve_->EndIndex();
    EXPECT_GT(first, 0);
    Frame(from_, to_);
    EXPECT_GT(curve_->EndIndex(), first);

    // A moved card starts the growth again.
    Frame(from_, to_ + Vector3{10, 0, 0});
    EXPECT_LE(curve_->EndIndex(), first + 1e-4f);

    for (int i = 0; i < 120; ++i) Frame(from_, to_);
    const float grown = curve_->EndIndex();
    EXPECT_GT(grown, 80);
    Frame(from_, to_);
    EXPECT_EQ(curve_->EndIndex(), grown);

    curve_->Activate(false);
    EXPECT_FALSE(curve_->IsActive());
    Frame(from_, to_);
    EXPECT_LE(curve_->EndIndex(), first + 1e-4f);

    curve_->Uninit();
    FrameLoop::Step();
    EXPECT_FALSE(curve_->Line());
    EXPECT_EQ(curve_->Object().ChildCount(), 0);
}

// The cards' places are the world's, and the arrow stands under the interface, which shrinks its pixels to the
// world's units: the arc still leaves the acting card and ends where its points say, not at the middle of the screen.
TEST_F(TargetCurveTest, TheArrowRunsBetweenTheCardsWhereverItsObjectStands) {
    const Ref<SceneObject> interface = SceneObject::Create("Interface");
    interface->SetLocalScale({1.f / 480, 1.f / 480, 1.f / 480});
    interface->SetLocalPosition({0.25f, -0.1f, 0});
    curve_->Object().SetParent(interface);
    Init();
    const Vector3 from{-0.36f, -0.31f, 0};
    const Vector3 to{-0.13f, 0.35f, 0};
    for (int i = 0; i < 30; ++i) Frame(from, to);

    const Ref<SplineLine> line = curve_->Line();
    const List<Vector3> arc = curve_->GetControlPoints(from, to);
    const auto world = [&](Vector3 local) { return line->Object().TransformPoint(local); };
    EXPECT_LT(Distance3(world(line->Points().First()), from), 1e-4f);
    EXPECT_LT(Distance3(world(line->Points().Last()), arc.Last()), 1e-4f);
    // The head, at the drawn end, has come most of the way across the board to the target, the arc rising towards the
    // camera in between.
    const Vector3 end = world(line->Points().Last());
    EXPECT_LT(Distance3({end.x, end.y, 0}, to), Distance3(from, to) * 0.25f);
    EXPECT_GE(curve_->EndIndex(), static_cast<float>(line->SegmentCount()));
}

TEST_F(TargetCurveTest, TheConfiguredArrowSpeedScalesTheBaseSpeedWhenItIsAboveZero) {
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    config->client_config = MakeShared<P_BattleClientConfig>();
    const struct {
        float configured;
        float speed;
    } cases[] = {{0, 600}, {-1, 600}, {1.5f, 900}};
    for (const auto& c : cases) {
        config->client_config->target_arrow_speed = c.configured;
        Init();
        EXPECT_FLOAT_EQ(curve_->ConfigArrowSpeed(), c.speed) << c.configured;
    }
    // The width follows the screen: a twentieth of the main camera's.
    EXPECT_GT(curve_->LineWidth(), 0);
}

}  // namespace
}  // namespace zqd
