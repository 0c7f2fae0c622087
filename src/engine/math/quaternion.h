// A rotation in space. Angles are in degrees; a positive angle about z turns anticlockwise on the screen.
#pragma once

#include "base/vector.h"

namespace zqd {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }
    // Turns about z, then x, then y.
    static Quaternion Euler(Vector3 angles);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Turns +z onto `forward`; the identity for a zero direction.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Angles from 0 to 360 from which `Euler` makes this rotation.
    Vector3 EulerAngles() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    constexpr bool operator==(const Quaternion&) const = default;
    // First `other`, then this.
    Quaternion operator*(const Quaternion& other) const;
    Vector3 operator*(Vector3 point) const;
};

// Along the shorter arc, with `t` clamped to 0..1.
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

}  // namespace zqd
