/*
 * Builds tweens out of accessors bound to a widget. Where no start is given, the tween gets a
 * getter as well as a setter and takes its start from the widget; where one is given, it gets the
 * setter alone. The text tween also gets a pool of scramble characters, put together here from the
 * chosen mode.
 */
#include "ui/anim/widget_tween_shortcuts.h"

#include "engine/toolkit/ui_label.h"

namespace zqd {
namespace {

// `custom` counts in `Custom` mode alone: `Numerals` with "xy" gives just the ten digits. `None`
// gives an empty string, and `All` joins upper case, lower case and digits in that order.
std::string ScrambleCharacters(WidgetTweenShortcuts::ScrambleMode mode, std::string custom) {
    using enum WidgetTweenShortcuts::ScrambleMode;
    std::string characters = mode == Custom ? std::move(custom) : "";
    if (mode == All || mode == Uppercase) characters += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (mode == All || mode == Lowercase) characters += "abcdefghijklmnopqrstuvwxyz";
    if (mode == All || mode == Numerals) characters += "0123456789";
    return characters;
}

}  // namespace

Tween WidgetTweenShortcuts::TweenFadeTo(const Ref<UIWidget>& target, float end, float duration) {
    // The end is held to 0 to 1, so 1.5 fades to 1. The other tweens here pass their end on as
    // given.
    return Tween::To<float>(target.Get(), Bind(target, &UIWidget::Alpha), Bind(target, &UIWidget::SetAlpha),
                            Clamp01(end), duration);
}

Tween WidgetTweenShortcuts::TweenTextTo(const Ref<UILabel>& target, std::string end, float duration, bool rich_text,
                                        ScrambleMode mode, std::string scramble) {
    // The lambdas capture the handle by value, because `target` is the caller's reference and may
    // be gone by the time the tween calls them.
    return Tween::Text(target.Get(), Bind(target, [target] { return target->Text(); }),
                       Bind(target, [target](std::string text) { target->SetText(text); }), std::move(end), duration,
                       rich_text, ScrambleCharacters(mode, std::move(scramble)));
}

Tween WidgetTweenShortcuts::TweenColorTo(const Ref<UIWidget>& target, Color end, float duration) {
    return Tween::To<Color>(target.Get(), Bind(target, &UIWidget::GetColor), Bind(target, &UIWidget::SetColor), end,
                            duration);
}

Tween WidgetTweenShortcuts::TweenColorTo(const Ref<UIWidget>& target, Color start, Color end, float duration) {
    // The widget's present colour is not read, so it plays no part in the tween.
    return Tween::FromTo<Color>(target.Get(), Bind(target, &UIWidget::SetColor), start, end, duration);
}

Tween WidgetTweenShortcuts::TweenHeightTo(const Ref<UIWidget>& target, int end, float duration) {
    // The tween runs on `int`, so the setter is handed whole heights.
    return Tween::To<int>(target.Get(), Bind(target, &UIWidget::Height), Bind(target, &UIWidget::SetHeight), end,
                          duration);
}

Tween WidgetTweenShortcuts::TweenHeightTo(const Ref<UIWidget>& target, int start, int end, float duration) {
    return Tween::FromTo<int>(target.Get(), Bind(target, &UIWidget::SetHeight), start, end, duration);
}

Tween WidgetTweenShortcuts::TweenWidthTo(const Ref<UIWidget>& target, int end, float duration) {
    return Tween::To<int>(target.Get(), Bind(target, &UIWidget::Width), Bind(target, &UIWidget::SetWidth), end,
                          duration);
}

Tween WidgetTweenShortcuts::TweenWidthTo(const Ref<UIWidget>& target, int start, int end, float duration) {
    return Tween::FromTo<int>(target.Get(), Bind(target, &UIWidget::SetWidth), start, end, duration);
}

}  // namespace zqd
