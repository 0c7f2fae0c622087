/*
 * Swings a subject's position, scale or angles about a resting value. A start settles the sizes,
 * notes that value in `start` and begins the run; DoAnim then writes `start` plus an offset for
 * each axis, and _end writes `start` alone.
 */
#include "ui/anim/sway_animations.h"

#include "engine/math/engine_random.h"
#include "ui/anim/anim_params.h"
#include "ui/anim/channels.h"

namespace zqd {
namespace {

// Zero and above pass unchanged; -4 with a draw of 0.5 becomes 2.5.
float RandomIfNegative(float value) {
    return value < 0 ? LerpUnclamped(1, -value, EngineRandom::Value()) : value;
}

}  // namespace

void SwayAnimation::StartFrom(const AnimParams& params) {
    // A wave draws its count here once, so that all three axes share it; no longer negative, it
    // passes the draw in StartSway unchanged.
    StartSway(params.vec, motion == Motion::Wave ? Vector3::One() * RandomIfNegative(params.floatVal) : params.vec2);
}

void SwayAnimation::StartSway(Vector3 reach, Vector3 waves) {
    const auto drawn = [](Vector3 value) { return EachChannel(RandomIfNegative, ToChannels(value)).XYZ(); };
    const bool draws = motion == Motion::Jitter || motion == Motion::Wave;
    m_mode = ANIM_MODE::By;
    magnitude = draws ? drawn(reach) : reach;
    oscillations = draws ? drawn(waves) : waves;
    start = Read();
    // Scale swings about one, whatever the subject's scale was, so it is set to one before any
    // delay.
    if (aspect == Aspect::Scale) Write(start);
    StartCommon();
}

Vector3 SwayAnimation::Read() const {
    if (aspect == Aspect::Scale) return Vector3::One();
    return aspect == Aspect::Position ? subject->LocalPosition() : subject->LocalEulerAngles();
}

void SwayAnimation::Write(Vector3 value) const {
    if (!subject) return;
    if (aspect == Aspect::Scale) return subject->SetLocalScale(value);
    return aspect == Aspect::Position ? subject->SetLocalPosition(value) : subject->SetLocalEulerAngles(value);
}

float SwayAnimation::Offset(float reach, float waves) const {
    const float f = Fraction();
    if (motion == Motion::Punch) return punch(reach, f);
    if (motion == Motion::Jitter) return reach * (1 - f) * EngineRandom::Range(-1.f, 1.f);
    // With reach 10 and one wave, a quarter of the run gives 10 when steady and 7.5 when fading.
    return std::sin(2 * kPi * f * waves) * reach * (motion == Motion::FadingWave ? 1 - f : 1);
}

void SwayAnimation::DoAnim() {
    Write(start + Vector3(Offset(magnitude.x, oscillations.x), Offset(magnitude.y, oscillations.y),
                          Offset(magnitude.z, oscillations.z)));
}

// Only the first delay: in that before a repeat the subject is off its centre.
void SwayAnimation::WaitDone() {
    if (motion == Motion::Jitter && timeElapsed == 0 && subject) start = Read();
}

void SwayAnimation::_end() {
    // A wave count such as 1.25 would otherwise leave the subject off its centre.
    Write(start);
    _stop();
}

}  // namespace zqd
