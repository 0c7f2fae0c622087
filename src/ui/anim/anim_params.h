#pragma once

#include <string>

#include "base/shared.h"
#include "engine/math/color.h"
#include "ui/anim/frame_animation.h"

namespace zqd {

class AudioClip;

// One element of a transition: an animation's type and what it starts from. Each type reads the values that it needs.
struct AnimParams {
    ZQD_SCENE_RECORD(AnimParams);

    // Takes all but the repeat count, the clip and the owner.
    void Copy(const AnimParams& other);
    // Seconds until it has ended; 0 when it has no duration or no end.
    float EndTime() const;

    FrameAnimation::ANIM_TYPE type = FrameAnimation::ANIM_TYPE::Translate;
    FrameAnimation::ANIM_MODE mode = FrameAnimation::ANIM_MODE::FromTo;
    float delay = 0;
    // A negative one repeats.
    float duration = 0;
    bool pingPong = false, restartOnRepeat = false;
    float repeatDelay = 0;
    int repeatCount = 0;
    FrameAnimation::EASING_TYPE easing = FrameAnimation::EASING_TYPE::Linear;
    Ref<FrameTransition> m_transition;
    Ref<SceneObject> targetSubject, targetSubject2, targetSubject3;
    Shared<AudioClip> audioClip;
    Color color = Color::White(), color2 = Color::White();
    Vector3 vec, vec2, axis;
    float floatVal = 0, floatVal2 = 0;
    bool boolVal = false;
    bool lockValX = false, lockValY = false, lockValZ = true;
    std::string strVal;
    int SequentialIndex = 0;
};

}  // namespace zqd
