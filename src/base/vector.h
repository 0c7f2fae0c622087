// Vectors of two, three and four floats. In space x points right, y up and z into the screen.
#pragma once

#include <cmath>

#include "base/scalar.h"

namespace zqd {

// Equality compares the components exactly, without a tolerance.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }

    // Avoids the square root, which is enough for comparing lengths: (3, 4) gives 25, where
    // Magnitude gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for a vector too short to have a direction.
    Vector2 Normalized() const {
        const float length = Magnitude();
        // Testing the length first also keeps the division away from zero. (3, 4) becomes (0.6,
        // 0.8).
        return length > 1e-5f ? *this / length : Vector2();
    }

    constexpr bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(float f) const { return {x * f, y * f}; }
    // A zero divisor gives infinities or NaN and no error, so the caller has to rule it out, as
    // Normalized does.
    constexpr Vector2 operator/(float f) const { return {x / f, y / f}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float f) { return *this = *this * f; }
    constexpr Vector2& operator/=(float f) { return *this = *this / f; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so that a Vector2 does not become a Vector3 unnoticed.
    constexpr explicit Vector3(Vector2 v, float z = 0) : x(v.x), y(v.y), z(z) {}

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    // Gives a changed copy; the vector itself keeps its z.
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for a vector too short to have a direction.
    Vector3 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? *this / length : Vector3();
    }

    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float f) const { return {x * f, y * f, z * f}; }
    constexpr Vector3 operator/(float f) const { return {x / f, y / f, z / f}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float f) { return *this = *this * f; }
    constexpr Vector3& operator/=(float f) { return *this = *this / f; }
};

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr bool operator==(const Vector4&) const = default;
    constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
};

// These three let the factor stand on the left, with the same result as on the right.
constexpr Vector2 operator*(float f, Vector2 v) {
    return v * f;
}
constexpr Vector3 operator*(float f, Vector3 v) {
    return v * f;
}
constexpr Vector4 operator*(float f, Vector4 v) {
    return v * f;
}

// Component by component.
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// Each component is chosen on its own, so the result can differ from both inputs: (1, 5, 0) and
// (2, 3, 0) give (1, 3, 0).
constexpr Vector3 MinOf(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vector3 MaxOf(Vector3 a, Vector3 b) {
    // The larger of two numbers is the negated smaller of their negations: for 2 and 5, the
    // smaller of -2 and -5 is -5, which gives 5.
    return -MinOf(-a, -b);
}

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when the directions are less than 90 degrees apart, zero at a right angle and negative
// beyond. For unit vectors it is the cosine of the angle.
constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Perpendicular to both inputs, and zero when they are parallel. The order matters: Right with Up
// gives Forward, and swapping them gives its opposite.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}
inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

// The unsigned angle between two directions, 0 to 180 degrees.
inline float Angle(Vector3 a, Vector3 b) {
    // The cross product's length grows with the sine and the dot product with the cosine, both
    // scaled by the same two lengths, so the inputs need not be normalized. For (1, 0, 0) and (0,
    // 2, 0) this is atan2(2, 0), or 90 degrees. Unlike an arc cosine, it cannot leave its domain
    // through rounding.
    return std::atan2(Cross(a, b).Magnitude(), Dot(a, b)) * kRadiansToDegrees;
}

// A t outside 0 to 1 carries on along the line: between 10 and 20, 1.5 gives 25.
constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}
constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}
constexpr Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t) {
    return from + (to - from) * t;
}
// Limits t first, so the result does not run past either end.
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr Vector4 Lerp(Vector4 from, Vector4 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Goes straight toward the target by at most `max_step` and lands on it exactly instead of
// overshooting. With a target 10 away and a step of 3, repeated calls reach 3, 6, 9 and then 10.
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float max_step) {
    const float distance = Distance(current, target);
    // The separate test for zero matters when `max_step` is negative: the first comparison then
    // fails even for equal points, and the division would be by zero. With any other distance, a
    // negative step moves away from the target.
    return distance <= max_step || distance == 0 ? target : current + (target - current) / distance * max_step;
}

}  // namespace zqd
