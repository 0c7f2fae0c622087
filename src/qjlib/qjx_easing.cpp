/*
 * Computes eased values between a start and an end, with `GetFunction` turning an `EasingType`
 * into the matching curve. The functions hold no state and are meant for a time from 0 to 1. Only
 * `linear` and `spring` clamp it; the others use the time as it comes. The in-out curves double
 * the time and change formula at the middle, where both halves meet. `punch` and `clerp` are not
 * in the table and have to be called directly.
 */
#include "qjlib/qjx_easing.h"

#include <array>
#include <cmath>
#include <string>

#include "base/error.h"
#include "base/scalar.h"

namespace zqd {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;
// 1.70158 times 1.525, a stronger pull for the in-out curve, whose halves each cover only half of
// the change.
constexpr float kBackInOut = 2.5949094f;
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period, so that the wave stands at -1 at time 0. That cancels the full change
// in `easeOutElastic` and makes it begin at the start value.
constexpr float kElasticShift = 0.075f;

float ElasticWave(float time) {
    return std::sin((time - kElasticShift) * kTwoPi / kElasticPeriod);
}

// Four parabolas of the same steepness, each reaching about 1 where the next begins, so the curve
// has no jumps. At 0.5 the second applies: 7.5625 * 0.045454² + 0.75 is about 0.7656.
float BounceHeight(float time) {
    const auto arc = [time](float centre, float low) { return 7.5625f * (time - centre) * (time - centre) + low; };
    if (time < 0.363636f) {
        return arc(0.0f, 0.0f);
    }
    if (time < 0.727272f) {
        return arc(0.545454f, 0.75f);
    }
    if (time < 0.90909f) {
        return arc(0.818181f, 0.9375f);
    }
    return arc(0.9545454f, 0.984375f);
}

}  // namespace

QJX_Easing::EasingFunction QJX_Easing::GetFunction(EasingType easeType) {
    // In the order of `EasingType`.
    static constexpr std::array kFunctions = {
        linear,       bounce,         easeInBack,  easeOutBack,   easeInOutBack,  easeInCirc,
        easeOutCirc,  easeInOutCirc,  easeInCubic, easeOutCubic,  easeInOutCubic, easeInExpo,
        easeOutExpo,  easeInOutExpo,  easeInQuad,  easeOutQuad,   easeInOutQuad,  easeInQuart,
        easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint,  easeInOutQuint, easeInSine,
        easeOutSine,  easeInOutSine,  spring,      easeInElastic, easeOutElastic, easeInOutElastic};
    // A negative value becomes a huge index in this cast, so the one comparison below covers both
    // ends. The table has 30 entries, so 29 is the last valid index.
    const auto index = static_cast<size_t>(easeType);
    if (index >= kFunctions.size()) {
        throw Error("Easing type " + std::to_string(static_cast<int>(easeType)) + " is no member of EasingType");
    }
    return kFunctions[index];
}

// Swings around 0 and dies away instead of moving between two values. With amplitude 10 and time
// 0.075 the sine is at its peak, giving 10 * 2^-0.75, about 5.95. The test for time 1 removes the
// small remainder that the decay leaves.
float QJX_Easing::punch(float amplitude, float time) {
    if (time == 0.0f || time == 1.0f) {
        return 0.0f;
    }
    return amplitude * std::exp2(-10.0f * time) * std::sin(kTwoPi * time / kElasticPeriod);
}

float QJX_Easing::linear(float start, float end, float time) {
    return start + (end - start) * Clamp01(time);
}

// Turns the shorter way round a circle in degrees. From 350 to 10 the difference is -340, so it
// adds 20 * time and ends at 370; the result is not wrapped back into 0 to 360. A difference of
// exactly 180 either way is taken directly.
float QJX_Easing::clerp(float start, float end, float time) {
    const float difference = end - start;
    if (difference < -180.0f) {
        return start + (360.0f - start + end) * time;
    }
    if (difference > 180.0f) {
        return start - (360.0f - end + start) * time;
    }
    return start + difference * time;
}

float QJX_Easing::spring(float start, float end, float time) {
    // The clamp also keeps `1 - s` from going negative, for which the power of 2.2 would give NaN.
    // The wave is 0 at both ends, so the curve starts and ends exactly.
    const float s = Clamp01(time);
    const float wave = std::sin(s * kPi * (2.5f * s * s * s + 0.2f)) * std::pow(1.0f - s, 2.2f);
    return start + (end - start) * ((s + wave) * (1.0f + 1.2f * (1.0f - s)));
}

float QJX_Easing::bounce(float start, float end, float time) {
    return start + (end - start) * BounceHeight(time);
}

float QJX_Easing::easeInQuad(float start, float end, float time) {
    return start + (end - start) * time * time;
}

float QJX_Easing::easeOutQuad(float start, float end, float time) {
    return start - (end - start) * time * (time - 2.0f);
}

float QJX_Easing::easeInOutQuad(float start, float end, float time) {
    const float u = 2.0f * time;
    const float half = (end - start) / 2.0f;
    if (u < 1.0f) {
        return start + half * u * u;
    }
    // Here `w` runs from 0 to 1. At time 0.75 it is 0.5 and the bracket is -1.75, which puts the
    // value at 0.875 of the change.
    const float w = u - 1.0f;
    return start - half * (w * (w - 2.0f) - 1.0f);
}

float QJX_Easing::easeInCubic(float start, float end, float time) {
    return start + (end - start) * time * time * time;
}

float QJX_Easing::easeOutCubic(float start, float end, float time) {
    const float w = time - 1.0f;
    return start + (end - start) * (w * w * w + 1.0f);
}

float QJX_Easing::easeInOutCubic(float start, float end, float time) {
    const float u = 2.0f * time;
    const float half = (end - start) / 2.0f;
    if (u < 1.0f) {
        return start + half * u * u * u;
    }
    // Here `w` runs from -1 to 0, so the bracket goes from 1 to 2 halves. At time 0.75 it is
    // 1.875, or 0.9375 of the change.
    const float w = u - 2.0f;
    return start + half * (w * w * w + 2.0f);
}

float QJX_Easing::easeInQuart(float start, float end, float time) {
    return start + (end - start) * time * time * time * time;
}

float QJX_Easing::easeOutQuart(float start, float end, float time) {
    const float w = time - 1.0f;
    // An even power of the negative `w` is positive, so the signs are the reverse of those in the
    // cubic and quintic versions. At time 0.5 the value is 1 - 0.0625 = 0.9375 of the change.
    return start - (end - start) * (w * w * w * w - 1.0f);
}

float QJX_Easing::easeInOutQuart(float start, float end, float time) {
    const float u = 2.0f * time;
    const float half = (end - start) / 2.0f;
    if (u < 1.0f) {
        return start + half * u * u * u * u;
    }
    const float w = u - 2.0f;
    return start - half * (w * w * w * w - 2.0f);
}

float QJX_Easing::easeInQuint(float start, float end, float time) {
    return start + (end - start) * time * time * time * time * time;
}

float QJX_Easing::easeOutQuint(float start, float end, float time) {
    const float w = time - 1.0f;
    return start + (end - start) * (w * w * w * w * w + 1.0f);
}

float QJX_Easing::easeInOutQuint(float start, float end, float time) {
    const float u = 2.0f * time;
    const float half = (end - start) / 2.0f;
    if (u < 1.0f) {
        return start + half * u * u * u * u * u;
    }
    const float w = u - 2.0f;
    return start + half * (w * w * w * w * w + 2.0f);
}

float QJX_Easing::easeInSine(float start, float end, float time) {
    const float change = end - start;
    // The cosine falls from 1 to 0 over a quarter turn, so the subtracted part shrinks from the
    // whole change to nothing.
    return start + change - change * std::cos(time * kHalfPi);
}

float QJX_Easing::easeOutSine(float start, float end, float time) {
    return start + (end - start) * std::sin(time * kHalfPi);
}

float QJX_Easing::easeInOutSine(float start, float end, float time) {
    return start - (end - start) / 2.0f * (std::cos(kPi * time) - 1.0f);
}

float QJX_Easing::easeInExpo(float start, float end, float time) {
    // At time 0 the factor is 2^-10 and not 0: from 0 to 1000 the curve begins at about 0.98.
    // `easeOutExpo` likewise ends about 0.98 short of 1000.
    return start + (end - start) * std::exp2(10.0f * (time - 1.0f));
}

float QJX_Easing::easeOutExpo(float start, float end, float time) {
    return start + (end - start) * (1.0f - std::exp2(-10.0f * time));
}

float QJX_Easing::easeInOutExpo(float start, float end, float time) {
    const float u = 2.0f * time;
    const float half = (end - start) / 2.0f;
    if (u < 1.0f) {
        return start + half * std::exp2(10.0f * (u - 1.0f));
    }
    const float w = u - 1.0f;
    return start + half * (2.0f - std::exp2(-10.0f * w));
}

float QJX_Easing::easeInCirc(float start, float end, float time) {
    // Follows a quarter circle: at time 0.6 the root is 0.8, which gives 0.2 of the change. A time
    // above 1 makes the root's argument negative and the result NaN.
    return start - (end - start) * (std::sqrt(1.0f - time * time) - 1.0f);
}

float QJX_Easing::easeOutCirc(float start, float end, float time) {
    const float w = time - 1.0f;
    return start + (end - start) * std::sqrt(1.0f - w * w);
}

float QJX_Easing::easeInOutCirc(float start, float end, float time) {
    const float u = 2.0f * time;
    const float half = (end - start) / 2.0f;
    if (u < 1.0f) {
        return start - half * (std::sqrt(1.0f - u * u) - 1.0f);
    }
    const float w = u - 2.0f;
    return start + half * (std::sqrt(1.0f - w * w) + 1.0f);
}

float QJX_Easing::easeInBack(float start, float end, float time) {
    // The bracket is negative for small times, so the value first moves away from the end. At time
    // 0.5 it lies about 0.088 of the change before the start.
    return start + (end - start) * time * time * ((kBack + 1.0f) * time - kBack);
}

float QJX_Easing::easeOutBack(float start, float end, float time) {
    const float w = time - 1.0f;
    return start + (end - start) * (w * w * ((kBack + 1.0f) * w + kBack) + 1.0f);
}

float QJX_Easing::easeInOutBack(float start, float end, float time) {
    const float u = 2.0f * time;
    const float half = (end - start) / 2.0f;
    if (u < 1.0f) {
        return start + half * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
    }
    const float w = u - 2.0f;
    return start + half * (w * w * ((kBackInOut + 1.0f) * w + kBackInOut) + 2.0f);
}

float QJX_Easing::easeInElastic(float start, float end, float time) {
    const float change = end - start;
    // Away from the ends the formula leaves a remainder of up to 2^-10 of the change at time 0, so
    // the start is returned exactly.
    if (time == 0.0f) {
        return start;
    }
    if (time == 1.0f) {
        return start + change;
    }
    const float w = time - 1.0f;
    return start - change * std::exp2(10.0f * w) * ElasticWave(w);
}

float QJX_Easing::easeOutElastic(float start, float end, float time) {
    const float change = end - start;
    if (time == 0.0f) {
        return start;
    }
    if (time == 1.0f) {
        return start + change;
    }
    return start + change + change * std::exp2(-10.0f * time) * ElasticWave(time);
}

float QJX_Easing::easeInOutElastic(float start, float end, float time) {
    const float change = end - start;
    if (time == 0.0f) {
        return start;
    }
    if (time == 1.0f) {
        return start + change;
    }
    // `w` runs from -1 to 1, and its sign picks the growing or the fading half. At `w` = 0 the
    // wave is -1, and both formulas give the start plus half the change.
    const float w = 2.0f * time - 1.0f;
    if (w < 0.0f) {
        return start - change / 2.0f * std::exp2(10.0f * w) * ElasticWave(w);
    }
    return start + change + change / 2.0f * std::exp2(-10.0f * w) * ElasticWave(w);
}

}  // namespace zqd
