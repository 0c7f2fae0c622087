/*
 * Gives a button its touch states, its disabled sprite and its click. Touch messages only set the
 * state and wake the updates; OnUpdate then eases the scale towards the one for that state and
 * rests when nothing is left to do.
 */
#include "engine/toolkit/controls/ui_button.h"

#include "base/scalar.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/scene/update_rest.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_sprite.h"

namespace zqd {

ZQD_DESCRIBE(UIButton) {
    ZQD_FIELDS(click, sound, disabled_sprite, pressed_scale, hover_scale);
    ZQD_COPIED_FIELDS(state_, enabled_sprite_, shown_scale_);
    ZQD_HANDLERS(OnClick, OnPress, OnHover, OnDragOver, OnDragOut);
}

void UIButton::OnCreated() {
    Object().GetOrAddComponent<ClickArea>();
}

void UIButton::OnDisabled() {
    ShowTouch(State::Normal);
    // Set at once, since a disabled component gets no updates to ease it back.
    ShowScale(1);
}

bool UIButton::IsEnabled() const {
    const Ref<ClickArea> area = GetComponent<ClickArea>();
    return Enabled() && (!area || area->Enabled());
}

void UIButton::SetIsEnabled(bool enabled) {
    // Switches the click area and not the button itself, so OnDisabled does not run here.
    Object().GetOrAddComponent<ClickArea>()->SetEnabled(enabled);
    SetState(enabled ? State::Normal : State::Disabled);
}

void UIButton::SetState(State state) {
    SetUpdatesResting(*this, false);
    const bool was_disabled = std::exchange(state_, state) == State::Disabled;
    const Ref<UISprite> sprite = GetComponent<UISprite>();
    // Only entering or leaving Disabled swaps sprites. Setting Disabled twice stops here, or the
    // disabled sprite's name would be saved as the enabled one.
    if (was_disabled == (state == State::Disabled) || !sprite || disabled_sprite.empty()) return;
    if (!was_disabled) enabled_sprite_ = sprite->SpriteName();
    sprite->SetSpriteName(was_disabled ? enabled_sprite_ : disabled_sprite);
}

void UIButton::OnClick() {
    if (!IsEnabled()) return;
    if (!sound.empty()) play_sound(sound);
    click();
}

void UIButton::OnPress(bool pressed) {
    ShowTouch(pressed ? State::Pressed : State::Normal);
}
void UIButton::OnHover(bool over) {
    ShowTouch(over ? State::Hover : State::Normal);
}
void UIButton::OnDragOver() {
    ShowTouch(UICamera::IsPressed(Object()) ? State::Pressed : State::Normal);
}
void UIButton::OnDragOut() {
    ShowTouch(State::Normal);
}

void UIButton::ShowTouch(State state) {
    // Touches cannot end Disabled; that takes SetState.
    if (state_ != State::Disabled) state_ = state;
    SetUpdatesResting(*this, false);
}

void UIButton::OnUpdate() {
    // A lock may have swallowed the message that ends the state.
    if (state_ == State::Pressed && !UICamera::IsPressed(Object())) state_ = State::Normal;
    if (state_ == State::Hover && UICamera::LockInputNotify) state_ = State::Normal;
    const float target = state_ == State::Pressed                  ? pressed_scale
                         : state_ == State::Hover && g_HoverEnable ? hover_scale
                                                                   : 1;
    // The scale changes by at most 1 a second, so going from 1 to 0.95 takes 0.05 seconds.
    ShowScale(MoveTowards(shown_scale_, target, Time::UnscaledDelta()));
    // At its own size and untouched it has nothing to do until a touch or a change of state wakes it.
    SetUpdatesResting(*this, state_ != State::Pressed && state_ != State::Hover && shown_scale_ == 1);
}

void UIButton::ShowScale(float scale) {
    // A scale of zero is refused because the next call divides by the shown scale.
    if (scale == shown_scale_ || scale <= 0) return;
    // Takes out the old factor to get the object's own scale: 2.2 shown at 1.1 gives 2, and a new
    // factor of 1.05 makes it 2.1.
    Vector3 own = Object().LocalScale() / std::exchange(shown_scale_, scale);
    // Keeps rounding errors from piling up over many changes on an object whose own scale is one.
    if (Distance(own, Vector3::One()) < 1e-4f) own = Vector3::One();
    Object().SetLocalScale(own * scale);
}

}  // namespace zqd
