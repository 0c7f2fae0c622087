/*
 * Describes the stored fields of a transition's element, copies one element's settings onto
 * another and works out when an element ends.
 */
#include "ui/anim/anim_params.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(AnimParams) {
    ZQD_OPTIONAL_FIELDS(type, mode, delay, duration, pingPong, restartOnRepeat, repeatDelay, repeatCount, easing,
                        targetSubject, targetSubject2, targetSubject3, audioClip);
    ZQD_FIELDS(color, color2, vec, vec2, axis, floatVal, floatVal2, boolVal, lockValX, lockValY, lockValZ, strVal,
               SequentialIndex);
}

void AnimParams::Copy(const AnimParams& other) {
    // The fields to keep are put into the copy first, so one move then replaces the whole element.
    AnimParams copy = other;
    copy.repeatCount = repeatCount;
    copy.audioClip = audioClip;
    copy.m_transition = m_transition;
    *this = std::move(copy);
}

float AnimParams::EndTime() const {
    if (duration > 0) return delay + duration;
    // With delay 1, duration -0.5 and 3 repeats this gives 1 + 0.5 * 3 = 2.5.
    return duration < 0 && repeatCount >= 1 ? delay - duration * static_cast<float>(repeatCount) : 0;
}

}  // namespace zqd
