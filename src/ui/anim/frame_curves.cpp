/*
 * Computes eased values from the time into a pass, the start value, the change and the length of
 * the pass. Most families supply only a curve from 0 to 1, from which `Shape` builds the four
 * forms; the elastic ones are written out around `Swing`. Function templates turn these into plain
 * functions of one signature, which `GetInterpolator` finds in a table laid out in the order of
 * `EASING_TYPE`.
 */
#include "ui/anim/frame_curves.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/scalar.h"

namespace zqd {
namespace {

enum class Form { In, Out, InOut, OutIn };

constexpr float kOvershoot = 1.70158f;
constexpr float kPeriod = 0.3f;

// The other forms of a family follow from its In form, given from 0 to 1.
template <class In>
float Shape(Form form, float u, In in) {
    // Out is In turned by half a turn: for a square, in(0.5) is 0.25 and out(0.5) is 0.75.
    const auto out = [&](float v) { return 1 - in(1 - v); };
    if (form == Form::In) return in(u);
    if (form == Form::Out) return out(u);
    // Each half runs a whole curve at half height. For a square, u = 0.25 gives in(0.5) / 2 =
    // 0.125, and u = 0.75 gives (1 + 0.75) / 2 = 0.875.
    if (form == Form::InOut) return u < 0.5f ? in(2 * u) / 2 : (1 + out(2 * u - 1)) / 2;
    return u < 0.5f ? out(2 * u) / 2 : (1 + in(2 * u - 1)) / 2;
}

// A pass of no length counts as complete. The result is not clamped, so times outside the pass
// give values below 0 or above 1.
float Progress(float t, float d) {
    return d != 0 ? t / d : 1;
}

template <int kPower>
float Power(float u) {
    return static_cast<float>(std::pow(u, kPower));
}

float Sinus(float u) {
    return 1 - std::cos(u * kPi / 2);
}

// At 0 this is 2^-10, about 0.001, so the In form starts slightly off the start value and the Out
// form ends slightly short.
float Exponential(float u) {
    return std::exp2(10 * (u - 1));
}

float Circular(float u) {
    // The `max` keeps the root real when `u` lies outside the pass.
    return 1 - std::sqrt(std::max(1 - u * u, 0.f));
}

float Bounce(float u) {
    const float v = 1 - u;
    // As 7.5625 is 2.75 squared, an arc is 1 - (2.75v - centre)^2 - floor. Neighbours meet at 0:
    // at v = 1 / 2.75 the first gives 1 - 1 and the second 1 - 0.25 - 0.75.
    const auto arc = [&](float centre, float floor) { return 1 - 7.5625f * Power<2>(v - centre / 2.75f) - floor; };
    if (v < 1 / 2.75f) return arc(0, 0);
    if (v < 2 / 2.75f) return arc(1.5f, 0.75f);
    return v < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float Back(Form form, float t, float b, float c, float d, float s) {
    if (form == Form::InOut) s *= 1.525f;
    // The cubic is negative while u < s / (s + 1), about 0.63 for the default overshoot, so the In
    // form first moves away from the target.
    return b + c * Shape(form, Progress(t, d), [s](float u) { return u * u * ((s + 1) * u - s); });
}

template <float (*kIn)(float), Form kForm>
float Curve(float t, float b, float c, float d) {
    return b + c * Shape(kForm, Progress(t, d), kIn);
}

template <Form kForm>
float BackCurve(float t, float b, float c, float d) {
    return Back(kForm, t, b, c, d, kOvershoot);
}

// The elastic swing at `w` passes from the point where it is strongest.
float Swing(float w, float c, float d, float a, float p) {
    const bool strong = std::abs(c) <= a;
    // The phase makes the swing exactly -c at w = 0, which lets the callers join their end values
    // without a jump. An amplitude smaller than the change cannot do that, so `c` replaces it with
    // a quarter period as phase.
    const float phase = strong ? p / (2 * kPi) * std::asin(c / a) : p / 4;
    return (strong ? a : c) * std::exp2(-10 * std::abs(w)) * std::sin((w * d - phase) * 2 * kPi / p);
}

template <float (*kCurve)(float, float, float, float, float, float), int kPeriodPercent = 100>
float ElasticCurve(float t, float b, float c, float d) {
    // The amplitude 0 makes `Swing` use the change itself. The period scales with the pass: for d
    // = 2 it is 0.6, or 0.9 at 150 percent.
    return kCurve(t, b, c, d, 0, kPeriod * d * kPeriodPercent / 100);
}

using Family = std::array<FrameCurves::Interpolator, 4>;

template <float (*kIn)(float)>
constexpr Family kFamily{Curve<kIn, Form::In>, Curve<kIn, Form::Out>, Curve<kIn, Form::InOut>, Curve<kIn, Form::OutIn>};

constexpr Family kBack{BackCurve<Form::In>, BackCurve<Form::Out>, BackCurve<Form::InOut>, BackCurve<Form::OutIn>};
constexpr Family kElastic{ElasticCurve<FrameCurves::elasticIn>, ElasticCurve<FrameCurves::elasticOut>,
                          ElasticCurve<FrameCurves::elasticInOut, 150>, ElasticCurve<FrameCurves::elasticOutIn>};
// The order must match the families in `EASING_TYPE`, since the position is computed from the enum
// value.
constexpr std::array kFamilies{kBack,
                               kFamily<Bounce>,
                               kFamily<Circular>,
                               kFamily<Power<3>>,
                               kElastic,
                               kFamily<Exponential>,
                               kFamily<Power<2>>,
                               kFamily<Power<4>>,
                               kFamily<Power<5>>,
                               kFamily<Sinus>};

}  // namespace

FrameCurves::Interpolator FrameCurves::GetInterpolator(EASING_TYPE type) {
    if (type == EASING_TYPE::Spring) return spring;
    if (type == EASING_TYPE::Switch) return _switch;
    if (type <= EASING_TYPE::Linear || type > EASING_TYPE::Switch) return linear;
    // Four forms per family: `CubicOut` is 14, so index 13 gives family 13 / 4 = 3 and form 13 % 4
    // = 1.
    const int index = ToNumber(type) - 1;
    return kFamilies[index / 4][index % 4];
}

float FrameCurves::linear(float t, float b, float c, float d) {
    return b + c * Progress(t, d);
}

float FrameCurves::spring(float t, float b, float c, float d) {
    // Clamping also keeps the base of the fractional power below from going negative, which would
    // give NaN.
    const float u = Clamp01(Progress(t, d));
    const float wave = std::sin(u * kPi * (0.2f + 2.5f * u * u * u)) * std::pow(1 - u, 2.2f);
    return b + c * (wave + u) * (1 + 1.2f * (1 - u));
}

float FrameCurves::_switch(float t, float b, float c, float d) {
    return t < d / 2 ? b : b + c;
}

float FrameCurves::backIn(float t, float b, float c, float d, float s) {
    return Back(Form::In, t, b, c, d, s);
}

float FrameCurves::backOut(float t, float b, float c, float d, float s) {
    return Back(Form::Out, t, b, c, d, s);
}

float FrameCurves::backInOut(float t, float b, float c, float d, float s) {
    return Back(Form::InOut, t, b, c, d, s);
}

float FrameCurves::backOutIn(float t, float b, float c, float d, float s) {
    return Back(Form::OutIn, t, b, c, d, s);
}

float FrameCurves::elasticIn(float t, float b, float c, float d, float a, float p) {
    const float u = Progress(t, d);
    // The swing has not quite died out at the far end, so the ends are returned exactly. A zero
    // change must leave here too, or `Swing` would divide 0 by 0 when the amplitude is 0.
    if (u == 0 || c == 0) return b;
    return u == 1 ? b + c : b - Swing(u - 1, c, d, a, p);
}

float FrameCurves::elasticOut(float t, float b, float c, float d, float a, float p) {
    const float u = Progress(t, d);
    if (u == 0 || c == 0) return b;
    return u == 1 ? b + c : b + c + Swing(u, c, d, a, p);
}

float FrameCurves::elasticInOut(float t, float b, float c, float d, float a, float p) {
    const float v = 2 * Progress(t, d);
    if (v == 0 || c == 0) return b;
    if (v == 2) return b + c;
    // At the middle, v = 1, the halved swing is -c / 2, so both branches give b + c / 2.
    const float swing = Swing(v - 1, c, d, a, p) / 2;
    return v < 1 ? b - swing : b + c + swing;
}

float FrameCurves::elasticOutIn(float t, float b, float c, float d, float a, float p) {
    return t < d / 2 ? elasticOut(2 * t, b, c / 2, d, a, p) : elasticIn(2 * t - d, b + c / 2, c / 2, d, a, p);
}

float FrameCurves::punch(float amplitude, float value) {
    if (value == 0 || value == 1) return 0;
    return amplitude * std::exp2(-10 * value) * std::sin(value * 2 * kPi / kPeriod);
}

}  // namespace zqd
