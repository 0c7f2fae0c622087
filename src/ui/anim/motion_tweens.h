// The game's tween components that move or turn their object.
#pragma once

#include "engine/tween/ui_tweens.h"
#include "qjlib/qjx_easing.h"

namespace zqd {

// Along a line, a curve or a spline, by the number of its points.
class TweenCurve : public UITweener {
    ZQD_COMPONENT(TweenCurve, UITweener);

public:
    static Ref<TweenCurve> Begin(const Ref<SceneObject>& object, float duration, List<Vector3> points, bool world_space,
                                 QJX_Easing::EasingType easing);

    Vector3 GetValue() const { return worldSpace ? Object().Position() : Object().LocalPosition(); }
    void SetValue(Vector3 position);

    List<Vector3> points;
    QJX_Easing::EasingType easingType = QJX_Easing::EasingType::Linear;
    bool worldSpace = true;

protected:
    void OnSample(float factor, bool finished) override;
};

// Round an ellipse, at its own speed in radians a second.
class TweenEllipticalPath : public UITweener {
    ZQD_COMPONENT(TweenEllipticalPath, UITweener);

public:
    static Ref<TweenEllipticalPath> Begin(const Ref<SceneObject>& object, float duration, Vector3 center,
                                          float radius_x, float radius_y, float speed, bool loop);

    Vector3 m_Center;
    float m_RadiusX = 10, m_RadiusY = 10, m_Speed = 1;
    bool m_DirClockwise = true, worldSpace = false;

protected:
    void OnStart() override;
    void OnSample(float factor, bool finished) override;

private:
    float mAngle = 0;
};

// Takes its two sets of angles as vectors, and swings from one to the other.
class TweenRotationAngle : public TweenRotation {
    ZQD_COMPONENT(TweenRotationAngle, TweenRotation);

protected:
    void OnSample(float factor, bool finished) override;
};

// Leans its object while that moves sideways, and lets it swing back.
class TweenTilt : public Component {
    ZQD_COMPONENT(TweenTilt, Component);

public:
    static Ref<TweenTilt> Instance(const Ref<SceneObject>& object) { return object->GetOrAddComponent<TweenTilt>(); }

    // To one world unit of movement.
    float m_Degrees = 30;

protected:
    void OnEnabled() override;
    void OnDisabled() override { Object().SetLocalEulerAngles(mOrgRotaton); }

private:
    void OnUpdate() override;

    float mAngle = 0;
    Vector3 mLastPos, mOrgRotaton;
};

}  // namespace zqd
