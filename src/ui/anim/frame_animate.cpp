/*
 * Plays an object's transitions singly or all together, after stopping what was running. `OnStart`
 * sets the flag that lets requests act; until then only the latest request is kept, and `StopAnim`
 * withdraws it. Playing first gives a transition its subjects and then starts it. `currentAnim` is
 * set only when a single one is played, and with it empty `StopAnim` stops them all.
 */
#include "ui/anim/frame_animate.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "qjlib/engine/frame_util.h"
#include "ui/anim/frame_animator.h"

namespace zqd {

ZQD_DESCRIBE(FrameAnimate) {
    info.Field("Transition", &FrameAnimate::transitions);
    ZQD_OPTIONAL_FIELDS(playAnimAtStart, playAnimOnEnable, defaultAnim, subSubjects);
    ZQD_HANDLERS(PlayAll, StopAnim);
}

void FrameAnimate::StopAnimRecursively(const Ref<SceneObject>& object) {
    for (const Ref<FrameAnimate>& animate : FrameUtil::GetComponentRecursively<FrameAnimate>(object, false)) {
        animate->StopAnim();
    }
}

bool FrameAnimate::PutOffUntilStart(int index) {
    if (bStart) return false;
    playAnimAtStart = true;
    defaultAnim = index;
    return true;
}

void FrameAnimate::FillSubjects(FrameTransition& transition) {
    // A transition that has a main subject keeps it. This also stops the sub-subjects from being
    // added again at each play.
    if (transition.MainSubject()) return;
    transition.SetMainSubject(&Object());
    for (const Ref<SceneObject>& subject : subSubjects) transition.AddSubSubject(subject);
}

void FrameAnimate::PlayAll() {
    if (PutOffUntilStart(kAll)) return;
    StopAnim();
    // Runs over a copy, so a callback that adds or removes transitions does not upset the loop.
    for (const Shared<FrameTransition>& transition : List(transitions)) {
        FillSubjects(*transition);
        if (!transition->donotStartPlayAll) transition->Start();
    }
}

void FrameAnimate::PlayAnim(int index) {
    if (PutOffUntilStart(index)) return;
    StopAnim();
    const Shared<FrameTransition> transition = GetTransition(index);
    if (!transition) return;
    currentAnim = transition;
    FillSubjects(*transition);
    transition->Start();
}

void FrameAnimate::PlayAnim(std::string_view name) {
    const int index = GetIndex(name);
    // A missing name must stop here: -1 is `kAll`, and before the start it would be kept as a
    // request to play everything.
    if (index < 0) return LogError(Format("ERROR: Animation \"{0}\" not found!", name));
    PlayAnim(index);
}

void FrameAnimate::PlayAnimDelay(std::string_view name) {
    if (const int index = GetIndex(name); index >= 0) PlayAnimDelay(index);
}

Routine FrameAnimate::PlayNextFrame(int index) {
    co_await NextFrame();
    PlayAnim(index);
}

void FrameAnimate::StopAnim() {
    if (!bStart) {
        playAnimAtStart = playAnimOnEnable = false;
        return;
    }
    // Cleared before the stopping, so that a transition begun by a callback on the way is not
    // forgotten afterwards.
    const Shared<FrameTransition> current = std::exchange(currentAnim, nullptr);
    for (const Shared<FrameTransition>& transition : current ? List<Shared<FrameTransition>>{current} : transitions) {
        transition->StopSafe();
    }
    if (FrameAnimator::Exists()) FrameAnimator::instance().End(&Object());
}

int FrameAnimate::GetIndex(std::string_view name) const {
    return transitions.FindIndex([&](const Shared<FrameTransition>& transition) { return transition->name == name; });
}

List<std::string> FrameAnimate::GetNames() const {
    List<std::string> names;
    // The count before adding is the index, which gives "0 - none", then "1 - none".
    for (const auto& transition : transitions) names.Add(Format("{0} - {1}", names.Count(), transition->name));
    return names;
}

int FrameAnimate::AddTransition(Shared<FrameTransition> transition) {
    transitions.Add(std::move(transition));
    return transitions.Count() - 1;
}

void FrameAnimate::Remove(int index) {
    if (transitions.HasIndex(index)) transitions.RemoveAt(index);
}

void FrameAnimate::SwapElement(int transition, int first, int second) {
    List<Shared<AnimParams>>& elements = transitions[transition]->animParams;
    std::swap(elements[first], elements[second]);
}

void FrameAnimate::PlayDefault() {
    if (defaultAnim == kAll) return PlayAll();
    // With `defaultAnim` at 0 and no transitions, nothing plays.
    if (defaultAnim < transitions.Count()) PlayAnim(defaultAnim);
}

void FrameAnimate::OnStart() {
    bStart = true;
    if (playAnimAtStart) PlayDefault();
}

void FrameAnimate::OnEnabled() {
    // An enable before the start plays nothing; `OnStart` decides about that first play.
    if (bStart && playAnimOnEnable) PlayDefault();
}

void FrameAnimate::OnDisabled() {
    if (!bStart || !FrameAnimator::Exists()) return;
    if (const Shared<FrameTransition> current = std::exchange(currentAnim, nullptr)) current->StopSafe();
    FrameAnimator::instance().Stop(&Object());
}

}  // namespace zqd
