#pragma once

#include "base/enum.h"

namespace zqd {

// The easing curves of the frame animations. Each takes the time into the pass, the start value, the change and the
// length of the pass, and goes on outside the pass.
class FrameCurves {
public:
    // After `Linear`, each family comes as In, Out, InOut and OutIn.
    ZQD_NESTED_ENUM(EASING_TYPE, int32_t, Linear, BackIn, BackOut, BackInOut, BackOutIn, BounceIn, BounceOut,
                    BounceInOut, BounceOutIn, CircularIn, CircularOut, CircularInOut, CircularOutIn, CubicIn, CubicOut,
                    CubicInOut, CubicOutIn, ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn, ExponentialIn,
                    ExponentialOut, ExponentialInOut, ExponentialOutIn, QuadraticIn, QuadraticOut, QuadraticInOut,
                    QuadraticOutIn, QuarticIn, QuarticOut, QuarticInOut, QuarticOutIn, QuinticIn, QuinticOut,
                    QuinticInOut, QuinticOutIn, SinusoidalIn, SinusoidalOut, SinusoidalInOut, SinusoidalOutIn, Spring,
                    Switch);
    using Interpolator = float (*)(float t, float b, float c, float d);

    // `linear` for a value that is no member.
    static Interpolator GetInterpolator(EASING_TYPE type);

    static float linear(float t, float b, float c, float d);
    static float spring(float t, float b, float c, float d);
    static float _switch(float t, float b, float c, float d);
    // With the overshoot `s`.
    static float backIn(float t, float b, float c, float d, float s);
    static float backOut(float t, float b, float c, float d, float s);
    static float backInOut(float t, float b, float c, float d, float s);
    static float backOutIn(float t, float b, float c, float d, float s);
    // With the amplitude `a` and the period `p`.
    static float elasticIn(float t, float b, float c, float d, float a, float p);
    static float elasticOut(float t, float b, float c, float d, float a, float p);
    static float elasticInOut(float t, float b, float c, float d, float a, float p);
    static float elasticOutIn(float t, float b, float c, float d, float a, float p);
    // A dying oscillation that is 0 at both ends.
    static float punch(float amplitude, float value);
};

}  // namespace zqd
