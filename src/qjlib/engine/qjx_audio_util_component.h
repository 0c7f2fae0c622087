#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

namespace zqd {

class AudioSource;

// Fades the audio source beside it, on real time, and holds what `QJ_Audio` needs to know about their object.
class QJX_AudioUtilComponent : public Component {
    ZQD_COMPONENT(QJX_AudioUtilComponent, Component);

public:
    using delegateOnReleaseObject = Delegate<void(Ref<SceneObject> audio_object, bool interrupted)>;
    using delegateOnAudioFinishNotify = delegateOnReleaseObject;

    // Called at the end of a fade-out. Without one the object is destroyed.
    void SetReleaseHandler(delegateOnReleaseObject handler) { mReleaseHandler = std::move(handler); }
    // Called once, when the object is released.
    const delegateOnAudioFinishNotify& AudioFinishNotify() const { return mAudioFinishNotify; }
    void SetAudioFinishNotify(delegateOnAudioFinishNotify notify) { mAudioFinishNotify = std::move(notify); }
    bool IsDestroyAfterStop() const { return mDestroyAfterStop; }
    void SetIsDestroyAfterStop(bool destroy) { mDestroyAfterStop = destroy; }

    // A fade that is already running goes on too.
    void FadeAudio(bool isIn, float duration, bool interrupted);

private:
    friend class QJ_Audio;

    Routine FadeIn(float duration);
    Routine FadeOut(float duration, bool interrupted);
    Routine Ramp(Ref<AudioSource> source, float from, float to, float duration);

    delegateOnReleaseObject mReleaseHandler;
    delegateOnAudioFinishNotify mAudioFinishNotify;
    bool mDestroyAfterStop = false;
    // From its release until it plays again.
    bool mIsReleased = false;
};

}  // namespace zqd
