/*
 * Plays the fly-in of a face-down reward, starts its opening and names its effect emitters for the
 * card and item widgets.
 */
#include "screens/shop/ui_gacha_sealed_reward.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "ui/anim/game_tween_container.h"

namespace zqd {

ZQD_DESCRIBE(UIGachaSealedReward) {
    ZQD_FIELDS(m_Tween);
}

void UIGachaSealedReward::Appear(Action arrived) {
    const Vector3 place = m_Tween->Object().LocalPosition();
    m_Tween->PlayMoveTo(APPEAR_ANIMATION, place, std::move(arrived), {});
}

void UIGachaSealedReward::Release(Routine routine) {
    // The first call starts its routine; a later call drops its own unstarted.
    if (++mReleaseCount > 1) return;
    StartRoutine(std::move(routine));
}

std::string UIGachaSealedReward::IdleEmitter(int value) {
    return value == 0 ? std::string() : "Idle_" + std::to_string(value);
}

}  // namespace zqd
