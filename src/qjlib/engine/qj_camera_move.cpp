#include "qjlib/engine/qj_camera_move.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace zqd {
namespace {

// One step of a critically damped spring, which stops at the goal and does not pass it.
float SmoothDamp(float from, float goal, float& speed, float smooth_time, float seconds) {
    if (seconds <= 0) return from;
    const float omega = 2 / std::max(smooth_time, 0.0001f);
    const float decay = std::exp(-omega * seconds);
    const float offset = from - goal;
    const float push = (speed + omega * offset) * seconds;
    const float new_offset = (offset + push) * decay;
    if (new_offset * offset <= 0) {
        speed = 0;
        return goal;
    }
    speed = (speed - omega * push) * decay;
    return goal + new_offset;
}

}  // namespace

ZQD_DESCRIBE(QJ_CameraMove) {
    ZQD_FIELDS(m_SmoothTime, m_IgnoreTimeScale, m_LockX, m_LockY, m_LockZ, m_UseSmoothing, m_UseTarget, m_Position);
    ZQD_OPTIONAL_FIELDS(m_Target);
}

void QJ_CameraMove::OnCreated() {
    mOriginalLocalPosition = Object().LocalPosition();
    SetEnabled(false);
}

Vector3 QJ_CameraMove::OriginalPosition() const {
    const SceneObject* parent = Object().RawParent();
    return parent ? parent->TransformPoint(mOriginalLocalPosition) : mOriginalLocalPosition;
}

void QJ_CameraMove::SetTarget(const Ref<SceneObject>& target) {
    m_Target = target;
    SetEnabled(true);
}

void QJ_CameraMove::SetPosition(Vector3 position, float smooth_time) {
    m_SmoothTime = smooth_time;
    m_Position = position;
    SetEnabled(true);
}

void QJ_CameraMove::Clear() {
    m_Target = nullptr;
    m_Position = Vector3::Zero();
    SetEnabled(false);
    Object().SetPosition(OriginalPosition());
}

void QJ_CameraMove::OnLateUpdate() {
    if (m_UseTarget && !m_Target) return Clear();
    const Vector3 goal = m_UseTarget ? m_Target->Position() : m_Position;
    Vector3 position = Object().Position();
    if (!m_LockX) position.x = Approach(position.x, goal.x, mVelocity.x);
    if (!m_LockY) position.y = Approach(position.y, goal.y, mVelocity.y);
    if (!m_LockZ) position.z = Approach(position.z, goal.z, mVelocity.z);
    Object().SetPosition(position);
}

float QJ_CameraMove::Approach(float from, float goal, float& speed) const {
    if (!m_UseSmoothing) return goal;
    return SmoothDamp(from, goal, speed, m_SmoothTime, m_IgnoreTimeScale ? Time::UnscaledDelta() : Time::Delta());
}

}  // namespace zqd
