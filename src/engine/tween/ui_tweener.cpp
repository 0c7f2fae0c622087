/*
 * Advances a factor by the frame's time over the duration, bends it by the curve or the ease, and
 * hands it to the subclass. The factor itself stays linear, so changing direction midway continues
 * from the same place. Playing once ends in `Finish`; the other styles wrap or turn back until
 * disabled.
 */
#include "engine/tween/ui_tweener.h"

#include "base/scalar.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"

namespace zqd {

ZQD_DESCRIBE(UITweener) {
    ZQD_FIELDS(duration, delay, ease, curve, unscaled, group, on_finished);
    // In a template, "style" names a style of the theme.
    info.Field("wrap", &UITweener::style);
    ZQD_COPIED_FIELDS(factor_, forward_);
    ZQD_HANDLERS(PlayForward, PlayReverse);
}

void UITweener::Restart(float new_duration, int new_group) {
    duration = new_duration;
    group = new_group;
    delay = waited_ = factor_ = 0;
    forward_ = true;
    style = Style::Once;
    ease = Ease::Linear;
    curve = {};
    on_finished_once.Clear();
    SetEnabled(true);
}

void UITweener::Play(bool forward) {
    forward_ = forward;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    waited_ = 0;
    factor_ = forward_ ? 0 : 1;
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool finished) {
    OnSample(curve.IsEmpty() ? Eased(ease, factor) : curve.At(factor).x, finished);
}

void UITweener::FinishIfInstant() {
    if (duration > 0) return;
    factor_ = 1;
    Sample(1, true);
    SetEnabled(false);
    OnPostFinished();
}

// The start shows during the delay, so that what is to fade in does not flash first.
void UITweener::OnStart() {
    if (delay > 0) Sample(factor_, false);
}

void UITweener::OnUpdate() {
    const float delta = unscaled ? Time::InterfaceDelta() : Time::Delta();
    waited_ += delta;
    if (waited_ < delay) return;

    // Without a duration one frame covers the whole way.
    factor_ += (duration > 0 ? delta / duration : 1) * (forward_ ? 1 : -1);
    if (style == Style::Once && (forward_ ? factor_ >= 1 : factor_ <= 0)) return Finish();
    if (style == Style::Loop) factor_ = Repeat(factor_, 1);
    if (style == Style::PingPong && (factor_ < 0 || factor_ > 1)) {
        // Folds the overshoot back: 1.2 becomes 0.8, now running backwards.
        factor_ = PingPong(factor_, 1);
        forward_ = !forward_;
    }
    Sample(factor_, false);
}

void UITweener::Finish() {
    factor_ = Clamp01(factor_);
    Sample(factor_, true);
    // Disabled before the events run, so a handler may start the tween again.
    SetEnabled(false);
    OnPostFinished();
    // Taken out first, so that what `on_finished` adds waits for the next finish.
    const Event<> once = on_finished_once.Take();
    on_finished();
    once();
}

}  // namespace zqd
