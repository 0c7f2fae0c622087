#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/anim/frame_animation.h"

namespace zqd {

// Steps every running frame animation, the newest first, and keeps those that have ended for the next use.
class FrameAnimator : public Component {
    ZQD_COMPONENT(FrameAnimator, Component);

public:
    using ANIM_TYPE = FrameAnimation::ANIM_TYPE;

    // Made on first use.
    static FrameAnimator& instance();
    static bool Exists() { return static_cast<bool>(s_Instance); }

    // An idle animation; none for a type without a class.
    Ref<FrameAnimation> GetAnimation(ANIM_TYPE type);
    void AddAnimation(FrameAnimation& anim);
    void ReturnAnimToPool(FrameAnimation& anim);
    int GetNumAnimations() const { return animations.Count(); }

    // With `end` they write their final values.
    void StopAnimation(FrameAnimation& anim, bool end = false);
    void Stop(const Ref<SceneObject>& subject, bool end = false) { Stop(subject, std::nullopt, end); }
    void Stop(const Ref<SceneObject>& subject, std::optional<ANIM_TYPE> type, bool end = false);
    void End(const Ref<SceneObject>& subject) { Stop(subject, true); }
    void StopAll();
    void EndAll();
    void PauseAll();
    void UnpauseAll();
    // Stops all without telling anybody.
    void Clear();

private:
    void OnUpdate() override;
    Ref<FrameAnimation> CreateNewAnimation(ANIM_TYPE type);
    void RetireIfStopped(FrameAnimation& anim);

    static inline Ref<FrameAnimator> s_Instance;
    std::vector<std::unique_ptr<FrameAnimation>> mAllAnimations;
    std::map<ANIM_TYPE, FrameLinkedList<FrameAnimation>> freeAnimPool;
    FrameLinkedList<FrameAnimation> animations;
};

}  // namespace zqd
