/*
 * Keeps one list of running animations and one pool of idle ones per type, and moves animations
 * between them. An animation taken from a pool belongs to no list until `AddAnimation` puts it
 * among the running ones or `ReturnAnimToPool` puts it back. Each frame steps the running ones and
 * retires those that have stopped. `mAllAnimations` owns them throughout, so the lists carry plain
 * links.
 */
#include "ui/anim/frame_animator.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "ui/anim/action_animations.h"
#include "ui/anim/eased_animations.h"
#include "ui/anim/sway_animations.h"

namespace zqd {
namespace {

// The fold compares `type` with the `kType` of each class in turn and constructs the one that
// matches, or returns null if none does.
template <class... Class>
std::unique_ptr<FrameAnimation> MakeOfType(FrameAnimation::ANIM_TYPE type) {
    std::unique_ptr<FrameAnimation> made;
    ((Class::kType == type ? made.reset(new Class()) : void()), ...);
    return made;
}

}  // namespace

ZQD_DESCRIBE(FrameAnimator) {}

FrameAnimator& FrameAnimator::instance() {
    if (!s_Instance) {
        s_Instance = SceneObject::Create("FrameAnimator")->AddComponent<FrameAnimator>();
        s_Instance->Object().KeepAcrossScenes();
    }
    return *s_Instance;
}

Ref<FrameAnimation> FrameAnimator::GetAnimation(ANIM_TYPE type) {
    FrameLinkedList<FrameAnimation>& pool = freeAnimPool[type];
    FrameAnimation* anim = pool.Head();
    if (!anim) return CreateNewAnimation(type);
    // It leaves the pool before it is handed out, or a second request could get the same
    // animation.
    pool.Remove(*anim);
    anim->ResetOptions();
    return anim;
}

Ref<FrameAnimation> FrameAnimator::CreateNewAnimation(ANIM_TYPE type) {
    std::unique_ptr<FrameAnimation> anim =
        MakeOfType<RunAnimClip, FadeSprite, FadeMaterial, AnimatePosition, PunchPosition, Crash, SmoothCrash, Shake,
                   AnimateScale, PunchScale, AnimateRotation, PunchRotation, ShakeRotation, CrashRotation, FadeAudio,
                   TuneAudio, ObjectDeactivate, ObjectActivate, ObjectSendMessage, ObjectDestroy, ObjectSpriteClip,
                   ObjectFrameAnimateClip, ObjectQJAudioClip, AnimateFlipping, AnimateWhiteOut, AnimateFadeAlpha,
                   AnimateSpriteSize>(type);
    if (!anim) return nullptr;
    anim->type = type;
    // The pointer stays valid as the vector grows, because only the owning pointers move.
    return mAllAnimations.emplace_back(std::move(anim)).get();
}

void FrameAnimator::AddAnimation(FrameAnimation& anim) {
    // An item is in at most one list and `Add` skips one that is in a list, so the pool has to let
    // go first.
    freeAnimPool[anim.type].Remove(anim);
    animations.Add(anim);
    anim.running = true;
}

void FrameAnimator::ReturnAnimToPool(FrameAnimation& anim) {
    anim.Clear();
    anim.SetSequentialAnim(nullptr, 0);
    freeAnimPool[anim.type].Add(anim);
}

// Its completion delegate may have started it again.
void FrameAnimator::RetireIfStopped(FrameAnimation& anim) {
    // A nested stop may have retired it already; the `Contains` check keeps it from being cleared
    // and pooled twice.
    if (anim.running || !animations.Contains(anim)) return;
    animations.Remove(anim);
    ReturnAnimToPool(anim);
}

void FrameAnimator::StopAnimation(FrameAnimation& anim, bool end) {
    if (!anim.running) return;
    LogFailures([&] { end ? anim._end() : anim._stop(); });
    RetireIfStopped(anim);
}

void FrameAnimator::Stop(const Ref<SceneObject>& subject, std::optional<ANIM_TYPE> type, bool end) {
    // `wanted` is a copy because `subject` may refer to the field of an animation that is stopped
    // or reused during the walk.
    animations.ForEach([&, wanted = subject](FrameAnimation& anim) {
        // Without a type, `value_or` compares the animation's type with itself, so each type
        // matches.
        if (anim.GetSubject() == wanted && type.value_or(anim.type) == anim.type) StopAnimation(anim, end);
    });
}

void FrameAnimator::StopAll() {
    animations.ForEach([&](FrameAnimation& anim) { StopAnimation(anim, false); });
}

void FrameAnimator::EndAll() {
    animations.ForEach([&](FrameAnimation& anim) { StopAnimation(anim, true); });
}

void FrameAnimator::PauseAll() {
    animations.ForEach([](FrameAnimation& anim) { anim.SetPaused(true); });
}

void FrameAnimator::UnpauseAll() {
    animations.ForEach([](FrameAnimation& anim) { anim.SetPaused(false); });
}

void FrameAnimator::Clear() {
    animations.ForEach([&](FrameAnimation& anim) {
        anim._cancel();
        RetireIfStopped(anim);
    });
}

void FrameAnimator::OnUpdate() {
    animations.ForEach([&](FrameAnimation& anim) {
        // With its subject gone there is nothing to write to, so it stops without its final value.
        // An animation added during this walk goes in at the head and gets its first step in a
        // later one.
        if (!anim.GetSubject()) return StopAnimation(anim);
        LogFailures([&] { anim.Step(Time::Delta()); });
        RetireIfStopped(anim);
    });
}

}  // namespace zqd
