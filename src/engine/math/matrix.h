// A 4 x 4 transformation, stored column by column as OpenGL takes it.
#pragma once

#include "base/vector.h"
#include "engine/math/quaternion.h"

namespace zqd {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4 Identity() { return {}; }
    // Scales, then rotates, then moves.
    static Matrix4 Compose(Vector3 position, const Quaternion& rotation, Vector3 scale);

    // All zeros when there is no inverse, as for an object scaled to nothing.
    Matrix4 Inverse() const;

    constexpr Vector3 Translation() const { return {m[12], m[13], m[14]}; }
    constexpr Vector3 TransformVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    constexpr Vector3 TransformPoint(Vector3 point) const { return TransformVector(point) + Translation(); }

    constexpr bool operator==(const Matrix4&) const = default;
    // First `other`, then this.
    Matrix4 operator*(const Matrix4& other) const;
    Vector4 operator*(Vector4 v) const;
};

}  // namespace zqd
