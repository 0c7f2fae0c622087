/*
 * Plays the two animated moments of a dropped reward: the drop from a card to its landing place,
 * and the later take towards a target. PlayDrop and TakePlay each start tweens on the same object
 * and return at once. The ends of those tweens come back through OnDropFinished and
 * OnTakeAnimFinished, which play the sounds, and the second of them also hands the reward to the
 * caller's callback.
 */
#include "screens/battle/ui_battle_card_reward.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "screens/battle/page_battle.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_CardReward) {
    ZQD_FIELDS(m_RewardPosition, m_ScaleAnimDuration, m_CurveAnimDuration, m_TakeAnimDuration);
}

// From three drops on, the step is REWARD_DROP_DISTANCE / total: four drops land at -0.25, -0.125,
// 0 and +0.125 from from_x. Two drops stand 0.1 to either side, and a single one lands straight
// below.
float UIBattle_CardReward::LandingX(float from_x, int total_count, int rewardIdx) {
    if (total_count > 2) {
        // The spread leans to the left of the card: it is not centred on it.
        const float total = static_cast<float>(total_count);
        return from_x + (static_cast<float>(rewardIdx) - total / 2) * (REWARD_DROP_DISTANCE / total);
    }
    if (total_count == 2) return from_x + (rewardIdx == 1 ? 0.1f : -0.1f);
    return from_x;
}

Ref<ClipPlayer> UIBattle_CardReward::OwnAnimation() const {
    return GetComponent<ClipPlayer>();
}

void UIBattle_CardReward::PlayDrop(Vector3 fromPosition, int total_count, int rewardIdx, float delay) {
    if (const Ref<ClipPlayer> anim = OwnAnimation()) anim->Play();
    SceneObject& object = Object();
    // The scale is zeroed before the delay starts to run, so a delayed drop stays unseen until its
    // turn.
    object.SetLocalScale({0, 0, 1});
    const Ref<TweenScale> grow = TweenScale::Begin(&object, m_ScaleAnimDuration, Vector3{1, 1, 1});
    grow->delay = delay;

    // The flight is given in world space; the drop's parent stays where it is meanwhile.
    const Vector3 landing{LandingX(fromPosition.x, total_count, rewardIdx), m_RewardPosition->Position().y,
                          fromPosition.z};
    object.SetPosition(fromPosition);
    const Ref<SceneObject> parent = object.Parent();
    // The tween moves the local position, so the world landing point is brought into the parent's
    // space; without a parent the two are the same.
    const Vector3 to = parent ? parent->InverseTransformPoint(landing) : landing;
    const Ref<TweenPosition> fly = TweenPosition::Begin(&object, m_CurveAnimDuration, to);
    fly->delay = delay;
    fly->ease = Ease::OutQuad;
    fly->on_finished_once += Bind(this, &UIBattle_CardReward::OnDropFinished);

    object.SetLocalEulerAngles({0, 0, 0});
    // Just short of 360, since a full turn is the same rotation as none.
    const Ref<TweenRotation> turn = TweenRotation::Begin(&object, m_CurveAnimDuration, Vector3{0, 0, 359.99f});
    turn->delay = delay;
}

void UIBattle_CardReward::OnDropFinished() {
    SoundManager::Instance().PlayOneShot(PAGE_Battle::eSound_WorldDungeon::UI_ItemDrop);
}

float UIBattle_CardReward::TakePlay(Vector3 takePosition, float delayTime, delFinished finishedCallback) {
    // Stored before the tweens start, because OnTakeAnimFinished reads it; a further call replaces
    // the callback of the one before.
    mFinishedCallback = std::move(finishedCallback);
    SceneObject& object = Object();
    const Ref<TweenScale> shrink = TweenScale::Begin(&object, m_TakeAnimDuration, Vector3{0, 0, 1});
    shrink->delay = delayTime;
    shrink->on_finished_once += Bind(this, &UIBattle_CardReward::OnTakeAnimFinished);
    const Ref<SceneObject> parent = object.Parent();
    const Vector3 to = parent ? parent->InverseTransformPoint(takePosition) : takePosition;
    const Ref<TweenPosition> fly = TweenPosition::Begin(&object, m_TakeAnimDuration, to);
    fly->delay = delayTime;
    fly->ease = Ease::InQuad;
    // Both tweens share delay and length, so the end of the shrinking is also the arrival: 0.2
    // with a delay of 0.5 gives 0.7.
    return m_TakeAnimDuration + delayTime;
}

void UIBattle_CardReward::OnTakeAnimFinished() {
    SoundManager::Instance().PlayOneShot(PAGE_Battle::eSound_WorldDungeon::UI_ItemGet);
    if (const Ref<ClipPlayer> anim = OwnAnimation()) anim->Stop();
    // The local copy keeps the delegate alive while it runs, even if the callee gives this reward
    // a new callback.
    const delFinished callback = mFinishedCallback;
    callback(this);
}

}  // namespace zqd
