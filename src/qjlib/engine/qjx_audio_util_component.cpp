/*
 * Fades a sound's volume in routines that share Ramp. A fade-out ends by giving up the object.
 */
#include "qjlib/engine/qjx_audio_util_component.h"

#include "base/checked.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace zqd {

ZQD_DESCRIBE(QJX_AudioUtilComponent) {
    ZQD_FIELDS(mDestroyAfterStop);
}

void QJX_AudioUtilComponent::FadeAudio(bool isIn, float duration, bool interrupted) {
    // A fade of a free object would reach into the next sound that it plays.
    if (!mIsReleased) StartRoutine(isIn ? FadeIn(duration) : FadeOut(duration, interrupted));
}

Routine QJX_AudioUtilComponent::FadeIn(float duration) {
    // The volume found at the start is the target, so it is read before Ramp lowers it to 0.
    if (const Ref<AudioSource> source = GetComponent<AudioSource>())
        co_await Ramp(source, 0, source->Volume(), duration);
}

Routine QJX_AudioUtilComponent::FadeOut(float duration, bool interrupted) {
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    if (!source) co_return;
    co_await Ramp(source, source->Volume(), 0, duration);
    if (mReleaseHandler) {
        mReleaseHandler(&Object(), interrupted);
    } else {
        Object().Destroy();
    }
}

Routine QJX_AudioUtilComponent::Ramp(Ref<AudioSource> source, float from, float to, float duration) {
    const double begin = Time::RealTime();
    for (double elapsed = 0; source && elapsed < duration; elapsed = Time::RealTime() - begin) {
        source->SetVolume(from + (to - from) * Ratio(elapsed, duration));
        co_await NextFrame();
    }
    if (source) source->SetVolume(to);
}

}  // namespace zqd
