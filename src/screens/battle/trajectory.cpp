/*
 * Works out thrown arcs in closed form, in steps of kStep seconds. GetPoints first solves for the
 * launch velocity that reaches the end point, then lists the positions step by step.
 */
#include "screens/battle/trajectory.h"

#include <cmath>

namespace zqd {
namespace {

// Computed in single precision on purpose: in double, 1 / 0.02f is just above 50 and rounds up to 51.
float StepsPerSecond() {
    return std::ceil(1.f / Trajectory::kStep);
}

}  // namespace

Vector3 Trajectory::GetTrajectoryPoint(Vector3 start, Vector3 velocity, float steps, Vector3 gravity) {
    const Vector3 step_velocity = velocity * kStep;
    const Vector3 step_gravity = gravity * (kStep * kStep);
    // Gravity joins the velocity before each move, so n steps gather 1 + 2 + ... + n = (n * n + n)
    // / 2 of it: 3 steps give 6, where the continuous formula gives 4.5.
    return start + step_velocity * steps + step_gravity * ((steps * steps + steps) / 2);
}

Vector3 Trajectory::GetTrajectoryVelocity(Vector3 start, Vector3 target, float lob, Vector3 gravity) {
    // A lob of 2 makes 100 steps. It must not be 0, since the result is divided by steps.
    const float steps = StepsPerSecond() * lob;
    const Vector3 fall = gravity * (kStep * kStep) * ((steps + steps * steps) / 2);
    return (target - (start + fall)) / steps / kStep;
}

List<Vector3> Trajectory::GetPoints(Vector3 start, Vector3 end, float lob, Vector3 gravity) {
    return PointsOf(start, GetTrajectoryVelocity(start, end, lob, gravity), gravity);
}

List<Vector3> Trajectory::PointsOf(Vector3 start, Vector3 velocity, Vector3 gravity) {
    List<Vector3> points;
    for (int n = 0; n < kMaxPoints; ++n) {
        const Vector3 point = GetTrajectoryPoint(start, velocity, static_cast<float>(n), gravity);
        points.Add(point);
        if (point.z > 0) break;
    }
    return points;
}

}  // namespace zqd
