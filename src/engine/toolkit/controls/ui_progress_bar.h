#pragma once

#include "base/enum.h"
#include "base/event.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UIBasicSprite;

// Shows a value from 0 to 1 as a part of its foreground sprite.
class UIProgressBar : public Component {
    ZQD_COMPONENT(UIProgressBar, Component);

public:
    ZQD_NESTED_ENUM(Direction, uint8_t, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

    float GetValue() const { return value_; }
    // Calls `change` if that changes the value.
    void SetValue(float value, bool notify = true);

    Ref<UIBasicSprite> foreground;
    // Rides on the end of the shown part.
    Ref<SceneObject> thumb;
    Direction direction = Direction::LeftToRight;
    // From 2 on, the number of values that it can take.
    int steps = 0;
    Event<float> change;

protected:
    // The shown part, along the direction.
    virtual Vector2 ShownRange() const { return {0, value_}; }
    void Show();
    bool IsHorizontal() const { return direction <= Direction::RightToLeft; }
    bool IsInverted() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    void OnCreated() override;

private:
    float value_ = 1;
};

// A bar that the player sets by touch.
class UISlider : public UIProgressBar {
    ZQD_COMPONENT(UISlider, UIProgressBar);

public:
    Event<> release;

protected:
    // The value for a touch at this share of the bar's length.
    virtual float ValueAt(float share) const { return share; }

    void OnCreated() override;

private:
    void OnPress(bool pressed);
    void OnDrag();
};

// A slider whose shown part is a bar of a given length.
class UIScrollBar : public UISlider {
    ZQD_COMPONENT(UIScrollBar, UISlider);

public:
    void SetBarSize(float share);

protected:
    Vector2 ShownRange() const override;
    float ValueAt(float share) const override;

private:
    float bar_size_ = 0.25f;
};

}  // namespace zqd
