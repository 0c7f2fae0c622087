#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "base/error.h"

// Arithmetic that is defined for every input, for numbers that come from servers, tables or files.

namespace zqd {

// Cuts off the fraction. Saturates at the ends of the range; not-a-number gives 0.
template <std::integral To = int32_t, std::floating_point From>
constexpr To ToInt(From value) {
    using Limits = std::numeric_limits<To>;
    if (value != value) return 0;
    if (value <= static_cast<From>(Limits::min())) return Limits::min();
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
    return static_cast<To>(value);
}

// A half goes to the even neighbour.
template <std::floating_point T>
T RoundHalfEven(T value) {
    return std::nearbyint(value);
}

inline double RoundHalfEven(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::abs(value) < 1e16 ? std::nearbyint(value * scale) / scale : value;
}

template <std::integral To = int32_t, std::floating_point From>
To RoundToInt(From value) {
    return ToInt<To>(RoundHalfEven(value));
}
template <std::integral To = int32_t, std::floating_point From>
To FloorToInt(From value) {
    return ToInt<To>(std::floor(value));
}
template <std::integral To = int32_t, std::floating_point From>
To CeilToInt(From value) {
    return ToInt<To>(std::ceil(value));
}

// Throws if the value does not fit.
template <std::integral To, std::integral From>
constexpr To Narrow(From value) {
    if (!std::in_range<To>(value)) throw Error(std::to_string(value) + " does not fit into " + TypeName(typeid(To)));
    return static_cast<To>(value);
}

// The nearest value that fits.
template <std::integral To, std::integral From>
constexpr To Saturate(From value) {
    if (std::in_range<To>(value)) return static_cast<To>(value);
    return value < 0 ? std::numeric_limits<To>::min() : std::numeric_limits<To>::max();
}

// Tests the lower bound first, and allows bounds that cross.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

// Not-a-number gives 0.
constexpr float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

template <std::integral T>
constexpr T WrapAdd(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T WrapSub(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T WrapMul(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return Saturate<int32_t>(int64_t{a} + b);
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return Saturate<int32_t>(int64_t{a} - b);
}
constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    return Saturate<int32_t>(int64_t{a} * b);
}

// Throws where the sum does not fit.
template <std::integral T>
constexpr T CheckedAdd(T a, std::type_identity_t<T> b) {
    T sum{};
    if (__builtin_add_overflow(a, b, &sum)) throw Error(std::to_string(a) + " + " + std::to_string(b) + " overflows");
    return sum;
}

// Both throw on a divisor of 0.
template <std::integral T>
constexpr T Divide(T a, std::type_identity_t<T> b) {
    if (b == 0) throw Error("Division by zero");
    return std::cmp_equal(b, -1) ? WrapSub<T>(0, a) : a / b;
}
template <std::integral T>
constexpr T Remainder(T a, std::type_identity_t<T> b) {
    return WrapSub(a, WrapMul(Divide(a, b), b));
}

// `part / whole` for gauges and shares; 0 when there is no whole.
constexpr float Ratio(double part, double whole) {
    return whole == 0 ? 0 : static_cast<float>(part / whole);
}

}  // namespace zqd
