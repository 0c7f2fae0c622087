/*
 * Moves or turns objects in four ways: along a curve through points, round an ellipse, in a swing
 * between two rotations, and in a tilt that follows sideways movement. The three tweens write to
 * their object in OnSample, while TweenTilt works in its own update. The ellipse and the tilt keep
 * an angle from call to call. Both Begin functions set the fields before FinishIfInstant, so that
 * call has to stay behind them.
 */
#include "ui/anim/motion_tweens.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "qjlib/engine/qjx_curve.h"

namespace zqd {
namespace {

// The direction turns evenly while the length changes evenly.
Vector3 SlerpVectors(Vector3 from, Vector3 to, float t) {
    const Vector3 axis = Cross(from.Normalized(), to.Normalized()).Normalized();
    // Parallel, opposite or zero vectors give no turning axis, so they are mixed in a straight
    // line.
    if (axis == Vector3::Zero()) return Lerp(from, to, t);
    // From (1, 0, 0) to (0, 3, 0) at 0.5 the direction has turned 45 degrees and the length is 2.
    const Vector3 direction = Quaternion::AngleAxis(Angle(from, to) * Clamp01(t), axis) * from.Normalized();
    return direction * Lerp(from.Magnitude(), to.Magnitude(), t);
}

}  // namespace

ZQD_DESCRIBE(TweenCurve) {
    ZQD_FIELDS(points, easingType, worldSpace);
}

Ref<TweenCurve> TweenCurve::Begin(const Ref<SceneObject>& object, float duration, List<Vector3> points,
                                  bool world_space, QJX_Easing::EasingType easing) {
    const Ref<TweenCurve> tween = UITweener::Begin<TweenCurve>(object, duration);
    tween->points = std::move(points);
    tween->easingType = easing;
    tween->worldSpace = world_space;
    tween->FinishIfInstant();
    return tween;
}

void TweenCurve::SetValue(Vector3 position) {
    worldSpace ? Object().SetPosition(position) : Object().SetLocalPosition(position);
}

void TweenCurve::OnSample(float factor, bool) {
    // Without points the object stays where it is.
    if (!points.IsEmpty()) SetValue(QJX_Curve::Spline::Interp(points, factor, easingType));
}

ZQD_DESCRIBE(TweenEllipticalPath) {
    ZQD_FIELDS(m_Center, m_RadiusX, m_RadiusY, m_Speed, m_DirClockwise, worldSpace);
}

Ref<TweenEllipticalPath> TweenEllipticalPath::Begin(const Ref<SceneObject>& object, float duration, Vector3 center,
                                                    float radius_x, float radius_y, float speed, bool loop) {
    const Ref<TweenEllipticalPath> tween = UITweener::Begin<TweenEllipticalPath>(object, duration);
    tween->style = loop ? Style::Loop : Style::Once;
    tween->worldSpace = false;
    tween->m_Center = center;
    tween->m_RadiusX = radius_x;
    tween->m_RadiusY = radius_y;
    tween->m_Speed = speed;
    tween->m_DirClockwise = true;
    tween->FinishIfInstant();
    return tween;
}

void TweenEllipticalPath::OnStart() {
    style = Style::Loop;
    UITweener::OnStart();
}

// Ignores the factor and goes by elapsed time. The angle falls when clockwise and rises otherwise,
// and ping-pong swaps the two on its way back.
void TweenEllipticalPath::OnSample(float, bool) {
    const bool runs_back = style == Style::PingPong && !IsForward();
    mAngle += m_Speed * Time::Delta() * (m_DirClockwise != runs_back ? -1 : 1);
    const Vector3 position = m_Center + Vector3(m_RadiusX * std::cos(mAngle), m_RadiusY * std::sin(mAngle), 0);
    worldSpace ? Object().SetPosition(position) : Object().SetLocalPosition(position);
}

ZQD_DESCRIBE(TweenRotationAngle) {}

void TweenRotationAngle::OnSample(float factor, bool) {
    SetValue(SlerpVectors(from, to, factor));
}

ZQD_DESCRIBE(TweenTilt) {
    ZQD_FIELDS(m_Degrees);
}

// Remembers the rest angles for OnDisabled to restore, and the place, so that the first update
// does not see a jump.
void TweenTilt::OnEnabled() {
    mLastPos = Object().Position();
    mOrgRotaton = Object().LocalEulerAngles();
}

void TweenTilt::OnUpdate() {
    constexpr float kKeptEachMillisecond = 0.98f;
    const Vector3 before = std::exchange(mLastPos, Object().Position());
    mAngle += (mLastPos.x - before.x) * m_Degrees;
    // Decays by time and not by frame: 16 ms keeps 0.98^16, about 72 percent. A frame longer than
    // a second counts as one second.
    mAngle *= std::pow(kKeptEachMillisecond, RoundHalfEven(std::min(Time::Delta(), 1.f) * 1000));
    // z is replaced, not added to; x and y keep their rest angles.
    Object().SetLocalEulerAngles(mOrgRotaton.WithZ(-mAngle));
}

}  // namespace zqd
