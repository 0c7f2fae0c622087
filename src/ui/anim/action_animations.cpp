/*
 * Runs the animations that do a single thing, plus the one that plays a clip. An ActionAnimation
 * starts with no duration and does its work in Act() when _end() is reached, while RunAnimClip
 * replaces Step() to follow the clip player.
 */
#include "ui/anim/action_animations.h"

#include "engine/tween/clip_player.h"
#include "qjlib/engine/qj_audio.h"
#include "ui/anim/frame_animate.h"

namespace zqd {

void ActionAnimation::StartFrom(const AnimParams& params) {
    targetSubject = params.targetSubject ? params.targetSubject : subject;
    text = params.strVal;
    audio = params.audioClip;
    duration = 0;
    StartCommon();
}

void ActionAnimation::_end() {
    _stop();
    // Tested after _stop(), so that a target gone by then is not acted on.
    if (targetSubject) Act();
}

void ObjectActivate::Act() {
    targetSubject->SetActive(true);
}

void ObjectDeactivate::Act() {
    targetSubject->SetActive(false);
}

void ObjectDestroy::Act() {
    if (subject) subject->Destroy();
}

void ObjectSendMessage::Act() {
    targetSubject->SendMessage(text);
}

void ObjectFrameAnimateClip::Act() {
    if (const Ref<FrameAnimate> animate = targetSubject->GetComponent<FrameAnimate>()) animate->PlayAnim(text);
}

void ObjectQJAudioClip::Act() {
    if (audio) QJ_Audio::PlayOneShotSound(audio);
}

void RunAnimClip::StartFrom(const AnimParams& params) {
    // Without a clip player on the subject it never starts.
    if (!subject->GetComponent<ClipPlayer>()) return;
    clipName = params.strVal;
    blendWeight = params.floatVal;
    hasPlayed = false;
    StartCommon();
}

bool RunAnimClip::Step(float delta) {
    if (wait > 0) wait -= delta;
    if (wait > 0) return true;
    const Ref<ClipPlayer> player = subject->GetComponent<ClipPlayer>();
    // Until hasPlayed is set, a clip that is not playing has yet to start; afterwards it has
    // finished.
    if (!player || (hasPlayed && !player->IsPlaying(clipName))) {
        _end();
        return false;
    }
    if (std::exchange(hasPlayed, true)) return true;
    if (duration == 0 && blendWeight == 0) {
        player->Play(clipName);
    } else {
        player->Blend(clipName, blendWeight, duration);
    }
    return true;
}

}  // namespace zqd
