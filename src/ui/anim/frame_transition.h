#pragma once

#include "base/event.h"
#include "ui/anim/anim_params.h"

namespace zqd {

// A named list of animations that play on a main subject, together or by their sequential indexes. Those that fade a
// sprite or material, switch or destroy also play on the sub-subjects.
class FrameTransition : public Trackable {
    ZQD_SCENE_RECORD(FrameTransition);

    using OnTransitionEndDelegate = Delegate<void(FrameTransition&)>;

    explicit FrameTransition(std::string name = {}) : name(std::move(name)) {}

    const Ref<SceneObject>& MainSubject() const { return mainSubject; }
    void SetMainSubject(Ref<SceneObject> subject) { mainSubject = std::move(subject); }
    // The newest first.
    const List<Ref<SceneObject>>& SubSubjects() const { return subSubjects; }
    void AddSubSubject(Ref<SceneObject> subject) { subSubjects.Insert(0, std::move(subject)); }
    void AddSubSubjectChildrenRecursive(const SceneObject& parent);
    void RemoveSubSubject(const Ref<SceneObject>& subject) { subSubjects.Remove(subject); }
    void RemoveSubSubjectAll() { subSubjects.Clear(); }

    void Start();
    // Writes the final values and tells the end delegates, if anything runs.
    void StopSafe();
    void End() { StopSafe(); }
    void Pause();
    void Unpause();
    // Repeating animations count only for the second.
    bool IsRunning() const;
    bool IsRunningAtAll() const { return !RunningAnims().IsEmpty(); }
    // In sequential mode, an index has its turn when all animations of lower ones have ended.
    bool IsTurnOf(int index) const { return !useSequentialAnimation || index <= sequentialCurrentIndex; }

    void AddTransitionEndDelegate(OnTransitionEndDelegate handler) { onEndDelegates += std::move(handler); }
    void RemoveTransitionEndDelegate(const OnTransitionEndDelegate& handler) { onEndDelegates -= handler; }
    void CallEndDelegates();
    void OnAnimEnd(FrameAnimation& anim);

    // Returns the new element's index.
    int Add();
    Shared<AnimParams> AddElement(FrameAnimation::ANIM_TYPE type);
    void Remove(int index) { animParams.RemoveAt(index); }
    void SetElementType(int index, FrameAnimation::ANIM_TYPE type);
    List<std::string> GetNames() const;
    // Takes the elements and the sequential mode.
    void Copy(const FrameTransition& other);

    std::string name;
    List<Shared<AnimParams>> animParams;
    bool useSequentialAnimation = false;
    bool donotStartPlayAll = false;

private:
    List<Ref<FrameAnimation>> RunningAnims() const;
    void StartElement(AnimParams& params, const Ref<SceneObject>& subject);
    void AdvanceSequence();

    Ref<SceneObject> mainSubject;
    List<Ref<SceneObject>> subSubjects;
    List<Ref<FrameAnimation>> runningAnims;
    Event<FrameTransition&> onEndDelegates;
    bool forcedStop = false;
    int sequentialCurrentIndex = 0;
};

}  // namespace zqd
