// Interpolation and other small functions of single floats.
#pragma once

#include <cmath>

#include "base/checked.h"

namespace zqd {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where `value` lies between the two ends, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

inline float MoveTowards(float current, float target, float max_step) {
    return std::abs(target - current) <= max_step ? target : current + std::copysign(max_step, target - current);
}

// Wraps `t` into 0..length.
inline float Repeat(float t, float length) {
    return length > 0 ? t - std::floor(t / length) * length : 0;
}

// Runs from 0 to `length` and back as `t` grows.
inline float PingPong(float t, float length) {
    return length - std::abs(Repeat(t, length * 2) - length);
}

}  // namespace zqd
