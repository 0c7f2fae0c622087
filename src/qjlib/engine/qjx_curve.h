#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/quaternion.h"
#include "qjlib/qjx_easing.h"

namespace zqd {

class SceneObject;

// Curves through control points. The parameter `t` runs from 0 at the start to 1 at the end. The client has no debug
// line drawing, so every `GizmoDraw` does nothing.
class QJX_Curve {
public:
    using Points = List<Vector3>;
    using EasingType = QJX_Easing::EasingType;

    class Interesting {};

    class QuadBez {
    public:
        static Vector3 Interp(Vector3 st, Vector3 en, Vector3 ctrl, float t);
        static Vector3 Velocity(Vector3 st, Vector3 en, Vector3 ctrl, float t);
        static void GizmoDraw(Vector3 st, Vector3 en, Vector3 ctrl, float t) {}
    };

    class CubicBez {
    public:
        static Vector3 Interp(Vector3 st, Vector3 en, Vector3 ctrl1, Vector3 ctrl2, float t);
        static Vector3 Velocity(Vector3 st, Vector3 en, Vector3 ctrl1, Vector3 ctrl2, float t);
        static void GizmoDraw(Vector3 st, Vector3 en, Vector3 ctrl1, Vector3 ctrl2, float t) {}
    };

    // A Catmull-Rom spline from the second point to the last but one. Fewer than four points, and a parameter that
    // no section covers, throw.
    class CRSpline {
    public:
        static Vector3 Interp(const Points& pts, float t);
        // Gives each section a share of `t` by the length of its chord.
        static Vector3 InterpConstantSpeed(const Points& pts, float t);
        // With respect to the section's own parameter.
        static Vector3 Velocity(const Points& pts, float t);
        static void GizmoDraw(const Points& pts, float t) {}
    };

    // A line for two points, a Bezier curve for three or four, and a spline through all of five or more. An easing
    // that overshoots continues the curve's ends.
    class Spline {
    public:
        class Path {
        public:
            Path() = default;
            Path(SharedList<Vector3> points) : _path(std::move(points)) {}
            Path(Points points) : _path(ShareList(std::move(points))) {}
            // Of the objects' world positions.
            Path(const List<Ref<SceneObject>>& objects);

            operator SharedList<Vector3>() const { return _path ? _path : ShareList<Vector3>(); }
            const SharedList<Vector3>& path() const { return _path; }
            void SetPath(SharedList<Vector3> points) { _path = std::move(points); }
            int Length() const { return OrEmpty(_path).Count(); }
            Vector3 operator[](int index) const { return OrEmpty(_path)[index]; }

        private:
            SharedList<Vector3> _path;
        };

        static Vector3 Interp(const Path& pts, float t, EasingType ease = EasingType::Linear);
        static Vector3 InterpConstantSpeed(const Path& pts, float t, EasingType ease = EasingType::Linear);
        // For one or two points this gives the same as `Interp`.
        static Vector3 Velocity(const Path& pts, float t, EasingType ease = EasingType::Linear);

        // One frame's move towards the point at `pathPosition`, which advances whenever that point is reached.
        static Vector3 MoveOnPath(const Path& pts, Vector3 currentPosition, float& pathPosition, float maxSpeed = 1,
                                  float smoothnessFactor = 100, EasingType ease = EasingType::Linear);
        static Vector3 MoveOnPath(const Path& pts, Vector3 currentPosition, float& pathPosition, Quaternion& rotation,
                                  float maxSpeed = 1, float smoothnessFactor = 100,
                                  EasingType ease = EasingType::Linear);
        static Quaternion RotationBetween(const Path& pts, float t1, float t2, EasingType ease = EasingType::Linear);

        // The points with the first and the last doubled.
        static Points Wrap(const Points& path);
        static void GizmoDraw(const Points& pts, float t, EasingType ease = EasingType::Linear) {}

    private:
        static float Ease(float t, EasingType ease = EasingType::Linear);
    };
};

}  // namespace zqd
