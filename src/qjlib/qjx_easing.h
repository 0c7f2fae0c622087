/*
 * Offers interpolation curves as stateless static functions, so an animation can keep a curve as a
 * plain function pointer and call it with a start, an end and a progress. `GetFunction` turns an
 * `EasingType` into such a pointer, which lets data choose the curve once instead of on each step.
 * `clerp` fits the same signature but has no member in the enum, and `punch`, which takes an
 * amplitude instead of two ends, does not fit the pointer type.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

namespace zqd {

// Easing curves. Each maps a progress `time`, nominally 0 to 1, to a value between `start` and
// `end`. Only `linear` and `spring` clamp the time; the others extrapolate.
class QJX_Easing {
public:
    // A new curve needs a member here as well as its function, since `GetFunction` selects by this
    // value and throws for others.
    ZQD_NESTED_ENUM(EasingType, int32_t, Linear, Bounce, BackEaseIn, BackEaseOut, BackEaseInOut, CircEaseIn,
                    CircEaseOut, CircEaseInOut, CubicEaseIn, CubicEaseOut, CubicEaseInOut, ExpoEaseIn, ExpoEaseOut,
                    ExpoEaseInOut, QuadEaseIn, QuadEaseOut, QuadEaseInOut, QuartEaseIn, QuartEaseOut, QuartEaseInOut,
                    QuintEaseIn, QuintEaseOut, QuintEaseInOut, SineEaseIn, SineEaseOut, SineEaseInOut, Spring,
                    ElasticEaseIn, ElasticEaseOut, ElasticEaseInOut);

    using EasingFunction = float (*)(float start, float end, float time);

    // Throws for a value that is no member of `EasingType`.
    static EasingFunction GetFunction(EasingType easeType);

    // From 10 to 20, a time of 0.25 gives 12.5; a time of 1.5 is clamped and gives 20.
    static float linear(float start, float end, float time);
    // Between two angles in degrees, the shorter way round. The result is not wrapped.
    static float clerp(float start, float end, float time);
    static float spring(float start, float end, float time);
    static float bounce(float start, float end, float time);
    // A dying oscillation around zero.
    static float punch(float amplitude, float time);

    // Half way from 0 to 10 the squared time gives 2.5. A time past 1 runs beyond `end`, so a
    // caller that must stop there limits the time itself.
    static float easeInQuad(float start, float end, float time);
    // The ease-in mirrored: fast first, then slowing, with 7.5 at half way from 0 to 10.
    static float easeOutQuad(float start, float end, float time);
    static float easeInOutQuad(float start, float end, float time);
    static float easeInCubic(float start, float end, float time);
    static float easeOutCubic(float start, float end, float time);
    static float easeInOutCubic(float start, float end, float time);
    static float easeInQuart(float start, float end, float time);
    static float easeOutQuart(float start, float end, float time);
    static float easeInOutQuart(float start, float end, float time);
    static float easeInQuint(float start, float end, float time);
    static float easeOutQuint(float start, float end, float time);
    static float easeInOutQuint(float start, float end, float time);
    static float easeInSine(float start, float end, float time);
    static float easeOutSine(float start, float end, float time);
    static float easeInOutSine(float start, float end, float time);
    static float easeInExpo(float start, float end, float time);
    static float easeOutExpo(float start, float end, float time);
    static float easeInOutExpo(float start, float end, float time);
    static float easeInCirc(float start, float end, float time);
    static float easeOutCirc(float start, float end, float time);
    static float easeInOutCirc(float start, float end, float time);
    // The back curves leave the range between `start` and `end` for part of the way, so the result
    // is unfit for a value that must stay within it.
    static float easeInBack(float start, float end, float time);
    static float easeOutBack(float start, float end, float time);
    static float easeInOutBack(float start, float end, float time);
    static float easeInElastic(float start, float end, float time);
    static float easeOutElastic(float start, float end, float time);
    static float easeInOutElastic(float start, float end, float time);
};

}  // namespace zqd
