/*
 * Shapes progress from 0 to 1 with one formula for each family's In form. Eased gets Out by
 * turning that curve round and InOut by joining two halves. The arithmetic relies on the order of
 * the Ease values.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "base/scalar.h"

namespace zqd {
namespace {

float BounceOut(float t) {
    // Since 7.5625 is 2.75 squared, neighbouring arcs meet at 1: at t = 2 / 2.75 the second gives
    // 0.25 + 0.75.
    const auto arc = [&](float centre, float floor) { return 7.5625f * std::pow(t - centre / 2.75f, 2.f) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float EaseIn(Ease family, float t) {
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: return t * t * (2.70158f * t - 1.70158f);
        case Ease::InElastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        default: return t;
    }
}

}  // namespace

float Eased(Ease ease, float t) {
    t = Clamp01(t);
    // The formulas may miss the ends: InExpo gives about 0.001 at 0.
    if (ease == Ease::Linear || t == 0 || t == 1) return t;
    // InOutQuad is 6, so its form is 5 % 3 = 2 and its family is 4, InQuad.
    const int form = (ToNumber(ease) - 1) % 3;
    const auto family = static_cast<Ease>(ToNumber(ease) - form);
    if (form == 0) return EaseIn(family, t);
    if (form == 1) return 1 - EaseIn(family, 1 - t);
    return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
}

}  // namespace zqd
