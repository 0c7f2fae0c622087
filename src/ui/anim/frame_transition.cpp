/*
 * Plays a list of animation steps on a main subject and, for some types, on further subjects.
 * `Start` ends any earlier run, takes an animation from the `FrameAnimator` for each step and
 * subject, and keeps those still running. As they end, `OnAnimEnd` moves the sequence on and
 * finally calls the end delegates. Animations are pooled and reused, so a kept reference counts
 * only while the animation runs and still names this transition.
 */
#include "ui/anim/frame_transition.h"

#include <limits>

#include "engine/scene/describe.h"
#include "ui/anim/frame_animator.h"

namespace zqd {
namespace {

bool PlaysOnSubSubjects(FrameAnimation::ANIM_TYPE type) {
    using enum FrameAnimation::ANIM_TYPE;
    return type == FadeSprite || type == FadeMaterial || type == Deactivate || type == Activate || type == Destroy;
}

}  // namespace

ZQD_DESCRIBE(FrameTransition) {
    ZQD_OPTIONAL_FIELDS(name, mainSubject, subSubjects, donotStartPlayAll);
    info.Field("Step", &FrameTransition::animParams).Field("sequential", &FrameTransition::useSequentialAnimation);
}

void FrameTransition::AddSubSubjectChildrenRecursive(const SceneObject& parent) {
    // Adds each child before its own children; `parent` itself is not added.
    for (SceneObject* child : parent.RawChildren()) {
        AddSubSubject(child);
        AddSubSubjectChildrenRecursive(*child);
    }
}

// The animator may have cancelled an animation, and given it to somebody else.
List<Ref<FrameAnimation>> FrameTransition::RunningAnims() const {
    return runningAnims.FindAll(
        [&](const Ref<FrameAnimation>& anim) { return anim && anim->IsRunning() && anim->Transition().Get() == this; });
}

void FrameTransition::Start() {
    if (!mainSubject && subSubjects.IsEmpty()) return;
    StopSafe();
    // A delegate called by `StopSafe` may have started this transition again; those animations are
    // kept, and stale references dropped.
    runningAnims = RunningAnims();
    for (const Shared<AnimParams>& params : animParams) {
        if (PlaysOnSubSubjects(params->type)) {
            for (const Ref<SceneObject>& subject : subSubjects) StartElement(*params, subject);
        }
        StartElement(*params, mainSubject);
    }
    AdvanceSequence();
    // Nothing is left to report an end later, for instance when no step could start.
    if (runningAnims.IsEmpty()) CallEndDelegates();
}

void FrameTransition::StartElement(AnimParams& params, const Ref<SceneObject>& subject) {
    FrameAnimator& animator = FrameAnimator::instance();
    const Ref<FrameAnimation> anim = animator.GetAnimation(params.type);
    if (!anim) return;
    // `RunningAnims` recognises an animation by this link.
    anim->SetSequentialAnim(this, params.SequentialIndex);
    params.m_transition = this;
    // One that failed to start or has ended already goes back to the pool and is never listed.
    if (!anim->Start(subject, params) || !anim->IsRunning()) return animator.ReturnAnimToPool(*anim);
    runningAnims.Add(anim);
}

void FrameTransition::AdvanceSequence() {
    // The current index is the lowest among the running animations. With 0, 0 and 1 it is 0, and
    // becomes 1 once both zeros have ended; with none running it stays at the maximum.
    sequentialCurrentIndex = std::numeric_limits<int>::max();
    for (const Ref<FrameAnimation>& anim : RunningAnims()) {
        sequentialCurrentIndex = std::min(sequentialCurrentIndex, anim->SequentialIndex());
    }
}

void FrameTransition::OnAnimEnd(FrameAnimation& anim) {
    // It goes first, so that it counts neither for the sequence nor as still running.
    runningAnims.Remove(&anim);
    AdvanceSequence();
    if (!IsRunning()) CallEndDelegates();
}

void FrameTransition::CallEndDelegates() {
    // Held back while `StopSafe` ends the animations, which then calls this once itself.
    if (!forcedStop) onEndDelegates(*this);
}

// In the order of the elements, so that the last to change a value has the last word.
void FrameTransition::StopSafe() {
    const List<Ref<FrameAnimation>> ending = RunningAnims();
    runningAnims.Clear();
    if (ending.IsEmpty()) return;
    forcedStop = true;
    // All are cleared before the first one ends, because ending one may lead to another being
    // stopped.
    for (const Ref<FrameAnimation>& anim : ending) anim->completedDelegate = {};
    for (const Ref<FrameAnimation>& anim : ending) {
        // An action among them may have stopped others, or started this transition anew.
        if (anim->Transition().Get() == this && !runningAnims.Contains(anim)) anim->End();
    }
    // This must come before the call, which would otherwise tell nobody.
    forcedStop = false;
    CallEndDelegates();
}

void FrameTransition::Pause() {
    for (const Ref<FrameAnimation>& anim : RunningAnims()) anim->SetPaused(true);
}

void FrameTransition::Unpause() {
    for (const Ref<FrameAnimation>& anim : RunningAnims()) anim->SetPaused(false);
}

bool FrameTransition::IsRunning() const {
    // Endlessly repeating animations, with a negative duration, do not count, so the end delegates
    // need not wait for them.
    return RunningAnims().Exists([](const Ref<FrameAnimation>& anim) { return anim->Duration() > 0; });
}

int FrameTransition::Add() {
    AddElement(FrameAnimation::ANIM_TYPE::Translate);
    return animParams.Count() - 1;
}

Shared<AnimParams> FrameTransition::AddElement(FrameAnimation::ANIM_TYPE type) {
    const Shared<AnimParams> params = animParams.Add(MakeShared<AnimParams>());
    params->type = type;
    params->m_transition = this;
    return params;
}

void FrameTransition::SetElementType(int index, FrameAnimation::ANIM_TYPE type) {
    if (animParams.HasIndex(index)) animParams[index]->type = type;
}

List<std::string> FrameTransition::GetNames() const {
    List<std::string> names;
    // `Count` is read before the name is added, so each name begins with the index of its element.
    for (const Shared<AnimParams>& params : animParams) names.Add(Format("{0} - {1}", names.Count(), params->type));
    return names;
}

void FrameTransition::Copy(const FrameTransition& other) {
    // The copy of the list keeps the elements when `other` is this transition, whose list is
    // cleared next. Each element is then copied into a new one, so the two transitions share none.
    const List<Shared<AnimParams>> originals = other.animParams;
    animParams.Clear();
    for (const Shared<AnimParams>& params : originals) AddElement(params->type)->Copy(*params);
    useSequentialAnimation = other.useSequentialAnimation;
}

}  // namespace zqd
