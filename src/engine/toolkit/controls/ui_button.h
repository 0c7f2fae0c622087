#pragma once

#include <string>

#include "base/enum.h"
#include "base/event.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// Calls its click list when tapped, and shows that it is pressed, under the mouse or switched off.
class UIButton : public Component {
    ZQD_COMPONENT(UIButton, Component);

public:
    ZQD_NESTED_ENUM(State, uint8_t, Normal, Hover, Pressed, Disabled);

    // Gets the `sound` of a clicked button that has one.
    static inline Delegate<void(const std::string&)> play_sound;
    // Whether buttons grow under the mouse.
    static inline bool g_HoverEnable = true;

    // Whether it takes touches, which is its click area's flag.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);
    State GetState() const { return state_; }
    void SetState(State state);
    // The sprite that it goes back to when it is switched on again.
    void SetNormalSprite(std::string name) { enabled_sprite_ = std::move(name); }

    Event<> click;
    std::string sound;
    // Replaces the object's sprite while the button is switched off.
    std::string disabled_sprite;
    float pressed_scale = 0.95f;
    float hover_scale = 1.02f;

protected:
    virtual void OnClick();
    virtual void OnPress(bool pressed);
    virtual void OnHover(bool over);
    virtual void OnDragOver();
    virtual void OnDragOut();

    void OnCreated() override;
    void OnDisabled() override;

private:
    void OnUpdate() override;
    void ShowTouch(State state);
    void ShowScale(float scale);

    State state_ = State::Normal;
    std::string enabled_sprite_;
    // The button's share of its object's scale, which others may animate too.
    float shown_scale_ = 1;
};

}  // namespace zqd
