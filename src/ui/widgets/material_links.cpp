/*
 * Starts and ends the alpha tween that swings a layout's effect between 0.25 and 1.
 */
#include "ui/widgets/material_links.h"

#include "engine/toolkit/ui_rect.h"
#include "engine/tween/ui_tweener.h"
#include "engine/tween/ui_tweens.h"

namespace zqd {

Ref<TweenAlpha> PulseMaterialLinks(UIRect& effect) {
    // Set before Begin, which takes the current alpha as the tween's starting point.
    effect.SetAlpha(0.25f);
    const Ref<TweenAlpha> pulse = TweenAlpha::Begin(&effect.Object(), 1.0f, 1.0f);
    pulse->style = UITweener::Style::PingPong;
    return pulse;
}

void StopMaterialLinkPulse(Ref<TweenAlpha>& pulse) {
    if (pulse) pulse->SetEnabled(false);
    pulse = nullptr;
}

}  // namespace zqd
