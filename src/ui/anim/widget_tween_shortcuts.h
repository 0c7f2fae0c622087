#pragma once

#include <string>

#include "engine/tween/tween.h"

namespace zqd {

class UILabel;
class UIWidget;

// Value tweens on the properties of widgets. Without a start value they begin at the one that the widget has then.
class WidgetTweenShortcuts {
public:
    // What the text that is still to come shows as. `Custom` draws from the given characters.
    enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

    static Tween TweenFadeTo(const Ref<UIWidget>& target, float end, float duration);
    static Tween TweenColorTo(const Ref<UIWidget>& target, Color end, float duration);
    static Tween TweenColorTo(const Ref<UIWidget>& target, Color start, Color end, float duration);
    static Tween TweenHeightTo(const Ref<UIWidget>& target, int end, float duration);
    static Tween TweenHeightTo(const Ref<UIWidget>& target, int start, int end, float duration);
    static Tween TweenWidthTo(const Ref<UIWidget>& target, int end, float duration);
    static Tween TweenWidthTo(const Ref<UIWidget>& target, int start, int end, float duration);
    static Tween TweenTextTo(const Ref<UILabel>& target, std::string end, float duration, bool rich_text = true,
                             ScrambleMode mode = ScrambleMode::None, std::string scramble = {});
};

}  // namespace zqd
