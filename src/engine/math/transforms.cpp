// The bodies of Quaternion and Matrix4, together so that GLM is compiled once.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

namespace zqd {
namespace {

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
// GLM's constructor takes w first, while Quaternion's own fields start with x.
glm::quat ToGlm(const Quaternion& q) {
    return {q.w, q.x, q.y, q.z};
}
glm::mat4 ToGlm(const Matrix4& matrix) {
    return glm::make_mat4(matrix.m);
}
Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

Matrix4 FromGlm(const glm::mat4& matrix) {
    Matrix4 result;
    std::memcpy(result.m, glm::value_ptr(matrix), sizeof result.m);
    return result;
}

float ToFullCircle(float radians) {
    const float degrees = radians * kRadiansToDegrees;
    return degrees < -1e-4f ? degrees + 360 : std::fmax(degrees, 0.f);
}

}  // namespace

// The rightmost factor acts first. EulerAngles takes the angles apart in this same order, so the
// two must change together.
Quaternion Quaternion::Euler(Vector3 angles) {
    return AngleAxis(angles.y, Vector3::Up()) * AngleAxis(angles.x, Vector3::Right()) *
           AngleAxis(angles.z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    axis = axis.Normalized();
    // A zero axis names no direction to turn about. Angle 0 returns the exact identity, which
    // Compose can then recognise.
    if (angle == 0 || axis == Vector3()) return {};
    return FromGlm(glm::angleAxis(angle * kDegreesToRadians, ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    if (forward == Vector3()) return {};
    // Looking along `up` leaves no sideways axis to build from, so a turn about x alone takes its
    // place: -90 degrees brings +z onto +y.
    if (Cross(up, forward).Normalized() == Vector3()) return Euler(forward.y > 0 ? -90 : 90, 0, 0);
    return FromGlm(glm::quatLookAtLH(ToGlm(forward), ToGlm(up)));
}

Vector3 Quaternion::EulerAngles() const {
    const float sine_x = 2 * (w * x - y * z);
    if (std::abs(sine_x) > 0.999999f) {
        // Looking straight up or down, y and z turn about the same axis: y takes all of it.
        const float turn = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z));
        return {sine_x > 0 ? 90.f : 270.f, ToFullCircle(turn), 0};
    }
    // The test above keeps the sine within what asin accepts. x comes out from 0 to 90 or from 270
    // to 360.
    return {ToFullCircle(std::asin(sine_x)), ToFullCircle(std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))),
            ToFullCircle(std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)))};
}

Quaternion Quaternion::operator*(const Quaternion& other) const {
    return FromGlm(ToGlm(*this) * ToGlm(other));
}

Vector3 Quaternion::operator*(Vector3 point) const {
    const glm::vec3 turned = ToGlm(*this) * ToGlm(point);
    return {turned.x, turned.y, turned.z};
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    // Normalized because GLM mixes nearly equal rotations linearly, which shortens the result a
    // little.
    return FromGlm(glm::normalize(glm::slerp(ToGlm(from), ToGlm(to), Clamp01(t))));
}

Matrix4 Matrix4::Compose(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    Matrix4 result;
    if (rotation != Quaternion()) result = FromGlm(glm::mat4_cast(ToGlm(rotation)));
    // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts
    // before the rotation.
    for (int row = 0; row < 3; ++row) {
        result.m[row] *= scale.x;
        result.m[4 + row] *= scale.y;
        result.m[8 + row] *= scale.z;
    }
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    return result;
}

Matrix4 Matrix4::Inverse() const {
    const glm::mat4 matrix = ToGlm(*this);
    // isnormal also turns away infinite, NaN and denormal determinants, which would spoil the
    // elements when divided by.
    return FromGlm(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0.f));
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    return FromGlm(ToGlm(*this) * ToGlm(other));
}

Vector4 Matrix4::operator*(Vector4 v) const {
    const glm::vec4 result = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, v.w);
    return {result.x, result.y, result.z, result.w};
}

}  // namespace zqd
