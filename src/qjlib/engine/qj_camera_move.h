#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

// Moves its object smoothly after another object or to a world position, and back home. It is off until asked.
class QJ_CameraMove : public Component {
    ZQD_COMPONENT(QJ_CameraMove, Component);

public:
    // Where the object stood when the component was created, in the world as its parent stands now: a parent scaled
    // for another shape of the screen takes the home along.
    Vector3 OriginalPosition() const;
    void SetVeloctiy(Vector3 velocity) { mVelocity = velocity; }

    void SetTarget(const Ref<SceneObject>& target);
    // These need `m_UseTarget` off.
    void SetPosition(Vector3 position) { SetPosition(position, m_SmoothTime); }
    void SetPosition(Vector3 position, float smooth_time);
    void ResetPosition() { ResetPosition(m_SmoothTime); }
    void ResetPosition(float smooth_time) { SetPosition(OriginalPosition(), smooth_time); }
    // Goes home at once and switches off.
    void Clear();

    float m_SmoothTime = 0.3f;
    bool m_IgnoreTimeScale = false;
    bool m_LockX = false;
    bool m_LockY = false;
    bool m_LockZ = false;
    bool m_UseSmoothing = true;
    bool m_UseTarget = true;
    Ref<SceneObject> m_Target;
    Vector3 m_Position;

private:
    void OnCreated() override;
    void OnLateUpdate() override;
    float Approach(float from, float goal, float& speed) const;

    Vector3 mVelocity{0.5f, 0.5f, 0.5f};
    // The home under the object's parent.
    Vector3 mOriginalLocalPosition;
};

}  // namespace zqd
