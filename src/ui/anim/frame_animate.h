/*
 * Keeps a list of transitions for one scene object and offers them by index or by name. Playing,
 * stopping and the start, enable and disable events share `bStart`, which decides whether a
 * request acts now or is kept. They also share `currentAnim`, the transition that was played
 * singly.
 */
#pragma once

#include "ui/anim/frame_transition.h"

namespace zqd {

// Holds an object's transitions and plays them. A request before its start is carried out then.
class FrameAnimate : public Component {
    ZQD_COMPONENT(FrameAnimate, Component);

public:
    // A request to play all that comes before the start is kept as this value in `defaultAnim`.
    static constexpr int kAll = -1;

    static void StopAnimRecursively(const Ref<SceneObject>& object);

    void PlayAll();
    void PlayAnim(int index);
    void PlayAnim(std::string_view name);
    // In the next frame.
    void PlayAnimDelay(int index) { StartRoutine(PlayNextFrame(index)); }
    void PlayAnimDelay(std::string_view name);
    void StopAnim();
    // Tells only of a transition begun by `PlayAnim`, not of those begun by `PlayAll`.
    bool IsRunning() const { return currentAnim && currentAnim->IsRunning(); }
    // Has requests act at once from now on.
    void ForceStart() { bStart = true; }

    Shared<FrameTransition> GetTransition(int index) const { return transitions.AtOr(index); }
    Shared<FrameTransition> GetTransition(std::string_view name) const { return GetTransition(GetIndex(name)); }
    int GetIndex(std::string_view name) const;
    std::string GetName(int index) const { return transitions.HasIndex(index) ? transitions[index]->name : ""; }
    List<std::string> GetNames() const;
    // These two return the new index.
    int Add() { return AddTransition(MakeShared<FrameTransition>("none")); }
    int AddTransition(Shared<FrameTransition> transition);
    void Remove(int index);
    void Remove(std::string_view name) { Remove(GetIndex(name)); }
    // Neither index is checked here, so both must exist.
    void SwapTransition(int first, int second) { std::swap(transitions[first], transitions[second]); }
    void SwapElement(int transition, int first, int second);

    List<Shared<FrameTransition>> transitions;
    // A play request before the start sets this too, and `StopAnim` clears it then.
    bool playAnimAtStart = false;
    bool playAnimOnEnable = false;
    int defaultAnim = 0;
    List<Ref<SceneObject>> subSubjects;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool PutOffUntilStart(int index);
    void PlayDefault();
    void FillSubjects(FrameTransition& transition);
    Routine PlayNextFrame(int index);

    Shared<FrameTransition> currentAnim;
    bool bStart = false;
};

}  // namespace zqd
