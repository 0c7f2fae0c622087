// The tween components that move one property of their object from `from` to `to`. Each `Begin`
// starts from the present value.
#pragma once

#include "engine/math/color.h"
#include "engine/tween/ui_tweener.h"

namespace zqd {

template <class Self, class T>
class UIValueTweener : public UITweener {
public:
    static Ref<Self> Begin(const Ref<SceneObject>& object, float duration, T to) {
        const Ref<Self> tween = UITweener::Begin<Self>(object, duration);
        tween->from = tween->GetValue();
        tween->to = to;
        tween->FinishIfInstant();
        return tween;
    }

    T from{};
    T to{};

protected:
    void OnSample(float factor, bool) override { static_cast<Self*>(this)->SetValue(LerpUnclamped(from, to, factor)); }
};

// Of the object's widget or panel.
class TweenAlpha : public UIValueTweener<TweenAlpha, float> {
    ZQD_COMPONENT(TweenAlpha, UITweener);

public:
    float GetValue() const;
    void SetValue(float alpha);
};

class TweenColor : public UIValueTweener<TweenColor, Color> {
    ZQD_COMPONENT(TweenColor, UITweener);

public:
    Color GetValue() const;
    void SetValue(Color color);
};

class TweenPosition : public UIValueTweener<TweenPosition, Vector3> {
    ZQD_COMPONENT(TweenPosition, UITweener);

public:
    Vector3 GetValue() const { return Object().LocalPosition(); }
    void SetValue(Vector3 position) { Object().SetLocalPosition(position); }
};

class TweenScale : public UIValueTweener<TweenScale, Vector3> {
    ZQD_COMPONENT(TweenScale, UITweener);

public:
    Vector3 GetValue() const { return Object().LocalScale(); }
    void SetValue(Vector3 scale) { Object().SetLocalScale(scale); }
};

// In angles, so it can turn more than once.
class TweenRotation : public UIValueTweener<TweenRotation, Vector3> {
    ZQD_COMPONENT(TweenRotation, UITweener);

public:
    Vector3 GetValue() const { return Object().LocalEulerAngles(); }
    void SetValue(Vector3 angles) { Object().SetLocalEulerAngles(angles); }
};

class TweenSize : public UIValueTweener<TweenSize, Vector2> {
    ZQD_COMPONENT(TweenSize, UITweener);

public:
    Vector2 GetValue() const;
    void SetValue(Vector2 size);
};

// Of the object's filled sprite or texture.
class TweenFill : public UIValueTweener<TweenFill, float> {
    ZQD_COMPONENT(TweenFill, UITweener);

public:
    float GetValue() const;
    void SetValue(float amount);
};

}  // namespace zqd
