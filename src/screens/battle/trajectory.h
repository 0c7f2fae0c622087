#pragma once

#include "base/list.h"
#include "base/vector.h"

namespace zqd {

// The arc of a thrown point, in whole steps of the physics clock: where it is after n steps, how fast it must leave to
// land on a target after a given flight time, and the points of such a flight.
class Trajectory {
public:
    // The physics clock's step, in seconds.
    static constexpr float kStep = 0.02f;
    // No flight lists more points than this.
    static constexpr int kMaxPoints = 180;

    static Vector3 GetTrajectoryPoint(Vector3 start, Vector3 velocity, float steps, Vector3 gravity);
    // The point after `lob` seconds' worth of steps is then the target.
    static Vector3 GetTrajectoryVelocity(Vector3 start, Vector3 target, float lob, Vector3 gravity);
    // From the start, up to and including the first point that has passed z = 0 from below.
    static List<Vector3> GetPoints(Vector3 start, Vector3 end, float lob, Vector3 gravity);
    // The points of a flight that leaves with this velocity.
    static List<Vector3> PointsOf(Vector3 start, Vector3 velocity, Vector3 gravity);
};

}  // namespace zqd
