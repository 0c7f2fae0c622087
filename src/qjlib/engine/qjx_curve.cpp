/*
 * Computes points, velocities and moves along curves through or near a list of points. Spline
 * eases the parameter, then picks a formula by the number of points; from five on it doubles the
 * end points with Wrap and uses the same spline sections as CRSpline. Section holds the cubic for
 * one gap, and Locate turns a parameter for the whole curve into a section and a place in it.
 * MoveOnPath builds on Interp to follow a path frame by frame.
 */
#include "qjlib/engine/qjx_curve.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace zqd {
namespace {

using Points = QJX_Curve::Points;

// The cubic between the points `first + 1` and `first + 2` of a Catmull-Rom spline.
class Section {
public:
    // The coefficients are twice those of the curve, which Point halves again. At u 0 this leaves
    // p1 and at u 1 it leaves p2, so neighbouring sections meet.
    Section(const Points& pts, int first) {
        const Vector3 p0 = pts[first], p1 = pts[first + 1], p2 = pts[first + 2], p3 = pts[first + 3];
        cubic_ = -p0 + 3 * p1 - 3 * p2 + p3;
        square_ = 2 * p0 - 5 * p1 + 4 * p2 - p3;
        linear_ = -p0 + p2;
        constant_ = 2 * p1;
    }

    Vector3 Point(float u) const { return Point(u, u * u, u * u * u); }
    Vector3 Point(float u, float u2, float u3) const {
        return 0.5f * (cubic_ * u3 + square_ * u2 + linear_ * u + constant_);
    }
    Vector3 Velocity(float u) const { return 1.5f * cubic_ * (u * u) + square_ * u + 0.5f * linear_; }

private:
    Vector3 cubic_, square_, linear_, constant_;
};

struct SplinePlace {
    Section section;
    float u;
};

enum class BeforeStart { Throw, Continue };

// There are three fewer sections than points. With 7 points and t 0.6, x is 2.4, so this gives
// section 2 at u 0.4. At t 1, x is 4, and the upper limit keeps section 3 with u 1 instead of
// reading past the end. Continue holds a negative t in section 0 with a negative u, which extends
// the curve; Throw leaves the index negative for the list to reject.
SplinePlace Locate(const Points& pts, float t, BeforeStart before_start) {
    const float x = static_cast<float>(pts.Count() - 3) * t;
    int index = std::min(FloorToInt(x), pts.Count() - 4);
    if (before_start == BeforeStart::Continue) index = std::max(index, 0);
    return {Section(pts, index), x - static_cast<float>(index)};
}

Vector3 PointContinued(const Points& wrapped, float t) {
    const SplinePlace place = Locate(wrapped, t, BeforeStart::Continue);
    return place.section.Point(place.u);
}

}  // namespace

Vector3 QJX_Curve::QuadBez::Interp(Vector3 st, Vector3 en, Vector3 ctrl, float t) {
    const float s = 1 - t;
    return s * s * st + 2 * s * t * ctrl + t * t * en;
}

Vector3 QJX_Curve::QuadBez::Velocity(Vector3 st, Vector3 en, Vector3 ctrl, float t) {
    return (2 * st - 4 * ctrl + 2 * en) * t + 2 * ctrl - 2 * st;
}

Vector3 QJX_Curve::CubicBez::Interp(Vector3 st, Vector3 en, Vector3 ctrl1, Vector3 ctrl2, float t) {
    const float s = 1 - t;
    return s * s * s * st + 3 * s * s * t * ctrl1 + 3 * s * t * t * ctrl2 + t * t * t * en;
}

Vector3 QJX_Curve::CubicBez::Velocity(Vector3 st, Vector3 en, Vector3 ctrl1, Vector3 ctrl2, float t) {
    return (-3 * st + 9 * ctrl1 - 9 * ctrl2 + 3 * en) * (t * t) + (6 * st - 12 * ctrl1 + 6 * ctrl2) * t - 3 * st +
           3 * ctrl1;
}

Vector3 QJX_Curve::CRSpline::Interp(const Points& pts, float t) {
    const SplinePlace place = Locate(pts, t, BeforeStart::Throw);
    return place.section.Point(place.u);
}

Vector3 QJX_Curve::CRSpline::Velocity(const Points& pts, float t) {
    const SplinePlace place = Locate(pts, t, BeforeStart::Throw);
    return place.section.Velocity(place.u);
}

// Walks the chords until t falls into one's share of the total. With points a, a, b, c, c and
// chords 0, 1, 3, 0, t 0.5 lies past the first share, 0 to 0.25, and a third of the way into the
// next, 0.25 to 1, so the point is taken between b and c at u 1/3. The speed is even from section
// to section, not within one.
Vector3 QJX_Curve::CRSpline::InterpConstantSpeed(const Points& pts, float t) {
    List<float> chords;
    float total = 0;
    for (int i = 0; i + 1 < pts.Count(); ++i) total += chords.Add(Distance(pts[i + 1], pts[i]));

    int k = 1;
    float passed = 0;
    double u = 0;
    do {
        const double from = passed / total;
        const double to = (passed + chords[k]) / total;
        u = (t - from) / (to - from);
        if (!(u < 0 || u > 1)) break;
        passed += chords[k++];
    } while (k < pts.Count() - 2);

    const double clamped = Clamp01(static_cast<float>(u));
    return Section(pts, k - 1)
        .Point(static_cast<float>(clamped), static_cast<float>(clamped * clamped),
               static_cast<float>(clamped * clamped * clamped));
}

QJX_Curve::Spline::Path::Path(const List<Ref<SceneObject>>& objects) : _path(ShareList<Vector3>()) {
    for (const Ref<SceneObject>& object : objects) _path->Add(object->Position());
}

float QJX_Curve::Spline::Ease(float t, EasingType ease) {
    // The input is clamped but the result is not, so an easing may still return values below 0 or
    // above 1.
    return QJX_Easing::GetFunction(ease)(0, 1, Clamp01(t));
}

Vector3 QJX_Curve::Spline::Interp(const Path& pts, float t, EasingType ease) {
    t = Ease(t, ease);
    switch (pts.Length()) {
        case 0: return {};
        case 1: return pts[0];
        case 2: return Lerp(pts[0], pts[1], t);
        // The middle points of three or four are controls that pull the curve, which in general
        // does not pass through them.
        case 3: return QuadBez::Interp(pts[0], pts[2], pts[1], t);
        case 4: return CubicBez::Interp(pts[0], pts[3], pts[1], pts[2], t);
        default: return PointContinued(Wrap(*pts.path()), t);
    }
}

Vector3 QJX_Curve::Spline::InterpConstantSpeed(const Path& pts, float t, EasingType ease) {
    const float eased = Ease(t, ease);
    // Interp gets the raw t because it eases by itself; passing eased would apply the easing
    // twice.
    if (pts.Length() < 5 || eased < 0 || eased > 1) return Interp(pts, t, ease);
    return CRSpline::InterpConstantSpeed(Wrap(*pts.path()), eased);
}

Vector3 QJX_Curve::Spline::Velocity(const Path& pts, float t, EasingType ease) {
    if (pts.Length() < 3) return Interp(pts, t, ease);
    t = Ease(t, ease);
    if (pts.Length() == 3) return QuadBez::Velocity(pts[0], pts[2], pts[1], t);
    if (pts.Length() == 4) return CubicBez::Velocity(pts[0], pts[3], pts[1], pts[2], t);
    const SplinePlace place = Locate(Wrap(*pts.path()), t, BeforeStart::Continue);
    return place.section.Velocity(place.u);
}

// Spends one frame's distance on successive goals. With a budget of 0.5 and goals 0.2 apart, it
// reaches two and goes 0.1 towards the third, which pathPosition then names for the next frame.
Vector3 QJX_Curve::Spline::MoveOnPath(const Path& pts, Vector3 currentPosition, float& pathPosition, float maxSpeed,
                                      float smoothnessFactor, EasingType ease) {
    float budget = Time::Delta() * maxSpeed;
    pathPosition = Clamp01(pathPosition);
    Vector3 position = currentPosition;
    while (true) {
        const Vector3 goal = Interp(pts, pathPosition, ease);
        const float distance = Distance(goal, position);
        if (distance > budget || pathPosition >= 1) return MoveTowards(position, goal, budget);
        position = goal;
        budget -= distance;
        const float next = Clamp01(pathPosition + 1 / smoothnessFactor);
        // Without this exit, a step too small to change pathPosition would repeat the same goal
        // forever.
        if (next <= pathPosition) return position;
        pathPosition = next;
    }
}

Vector3 QJX_Curve::Spline::MoveOnPath(const Path& pts, Vector3 currentPosition, float& pathPosition,
                                      Quaternion& rotation, float maxSpeed, float smoothnessFactor, EasingType ease) {
    const Vector3 position = MoveOnPath(pts, currentPosition, pathPosition, maxSpeed, smoothnessFactor, ease);
    // Faces along this frame's actual move, not along the curve's tangent.
    rotation = Quaternion::LookRotation(position - currentPosition);
    return position;
}

Quaternion QJX_Curve::Spline::RotationBetween(const Path& pts, float t1, float t2, EasingType ease) {
    return Quaternion::LookRotation(Interp(pts, t2, ease) - Interp(pts, t1, ease));
}

// A section needs a neighbour on both sides, so doubling the ends lets the spline reach them: 5
// points become 7, which gives 4 sections, one for each gap. The path must not be empty, as First
// and Last are read.
Points QJX_Curve::Spline::Wrap(const Points& path) {
    Points wrapped{path.First()};
    wrapped.AddRange(path);
    wrapped.Add(path.Last());
    return wrapped;
}

}  // namespace zqd
