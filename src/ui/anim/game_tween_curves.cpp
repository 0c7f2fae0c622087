/*
 * Does the arithmetic behind a tween: easing a number, turning through the shorter angle, and
 * following or measuring a path. PathControlPointGenerator adds a point at each end of a path, and
 * Interp is given that widened list, not the raw points. PathLength does both steps itself.
 */
#include "base/checked.h"
#include "qjlib/engine/qjx_curve.h"
#include "ui/anim/frame_curves.h"
#include "ui/anim/game_tween.h"

namespace zqd {

float GameTween::Ease(EaseType type, float start, float end, float value) {
    using enum FrameCurves::EASING_TYPE;
    // Indexed by the numeric value of EaseType, so the order must follow that enum.
    static constexpr FrameCurves::EASING_TYPE kCurves[] = {
        QuadraticIn,     QuadraticOut,  QuadraticInOut, CubicIn,          CubicOut,     CubicInOut,   QuarticIn,
        QuarticOut,      QuarticInOut,  QuinticIn,      QuinticOut,       QuinticInOut, SinusoidalIn, SinusoidalOut,
        SinusoidalInOut, ExponentialIn, ExponentialOut, ExponentialInOut, CircularIn,   CircularOut,  CircularInOut,
        Linear,          Spring,        BounceIn,       BounceOut,        BounceInOut,  BackIn,       BackOut,
        BackInOut,       ElasticIn,     ElasticOut};
    // The frame animations give this one a longer period.
    if (type == EaseType::easeInOutElastic) return FrameCurves::elasticInOut(value, start, end - start, 1, 0, 0.3f);
    const auto index = static_cast<size_t>(type);
    // A value past the end of the table also becomes a straight line.
    if (type == EaseType::linear || index >= std::size(kCurves)) return Lerp(start, end, value);
    return FrameCurves::GetInterpolator(kCurves[index])(value, start, end - start, 1);
}

// From 350 to 10 the difference is -340, taken as +20, so halfway gives 360. Results may therefore
// lie outside 0 to 360.
float GameTween::clerp(float start, float end, float value) {
    const float turn = end - start;
    return start + (turn < -180 ? turn + 360 : turn > 180 ? turn - 360 : turn) * value;
}

// Needs at least two points. A closed path borrows the extra points from its other end; an open
// one mirrors them, so points at 0 and 10 gain -10 and 20.
List<Vector3> GameTween::PathControlPointGenerator(const List<Vector3>& points) {
    const Vector3 second = points[1];
    const Vector3 last_but_one = points[points.Count() - 2];
    const bool closed = points.First() == points.Last();
    List<Vector3> controls = points;
    controls.Insert(0, closed ? last_but_one : points.First() * 2 - second);
    controls.Add(closed ? second : points.Last() * 2 - last_but_one);
    return controls;
}

Vector3 GameTween::Interp(const List<Vector3>& controls, float t) {
    return QJX_Curve::CRSpline::Interp(controls, t);
}

// Sums straight steps, 20 for each point, so the result is an approximation.
float GameTween::PathLength(const List<Vector3>& points) {
    const List<Vector3> controls = PathControlPointGenerator(points);
    const int samples = 20 * points.Count();
    float length = 0;
    for (int i = 0; i < samples; ++i) {
        length += Distance(Interp(controls, Ratio(i, samples)), Interp(controls, Ratio(i + 1, samples)));
    }
    return length;
}

float GameTween::PathLength(const List<Ref<SceneObject>>& objects) {
    List<Vector3> points;
    for (const Ref<SceneObject>& object : objects) points.Add(object->Position());
    return PathLength(points);
}

}  // namespace zqd
