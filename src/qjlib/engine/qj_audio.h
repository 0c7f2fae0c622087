#pragma once

#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/shared.h"
#include "base/value.h"
#include "qjlib/engine/qjx_audio_util_component.h"

namespace zqd {

class AudioClip;
class QJX_TimedCallbackComponent;

// The audio player. One lives in the scene, and the static operations play on children of its object, the audio
// objects. Sounds end on game time and fade on real time. Without a player or a clip, playing does nothing and gives
// none.
class QJ_Audio : public Component {
    ZQD_COMPONENT(QJ_Audio, Component);

public:
    // `Out` ends the music with a fade when its time is up.
    ZQD_NESTED_FLAGS(AudioFade, int32_t, None = 0, In = 1, Out = 2, Both = 3);
    using Notify = QJX_AudioUtilComponent::delegateOnAudioFinishNotify;

    float FadeInDuration = 2;
    float FadeOutDuration = 2;
    int AUDIO_Source_Size = 2;
    int OneShotSound_Source_Size = 2;
    bool m_Persistent = true;

    // While false, nothing starts to play.
    static inline bool AudioSessionEnabled = true;

    // A fade time of 0 means the player's own. A duration of 0 means the clip's length, or no end for a loop.
    static Ref<SceneObject> PlayMusic(const Shared<AudioClip>& clip, Notify notify = {});
    static Ref<SceneObject> PlayMusic(const Shared<AudioClip>& clip, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                      float fade_duration, Notify notify = {});
    static Ref<SceneObject> PlayMusic(std::string_view clip_name, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                      float fade_duration, Notify notify = {});
    static Ref<SceneObject> PlayMusic(const Shared<AudioClip>& clip, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                      float fade_duration, float duration, Notify notify);
    // These two play on a pooled object, which serves another sound after this one.
    static Ref<SceneObject> PlaySoundPool(const Shared<AudioClip>& clip);
    static Ref<SceneObject> PlaySoundLoop(const Shared<AudioClip>& clip, float duration);
    static void PlayOneShotSound(const Shared<AudioClip>& SoundClip, float pitch = 1);

    static void StopAudio(Ref<SceneObject> audio_object, bool immediate, float fadeout_duration = 0);
    static void AllMusicStop(bool immediate);
    static void StopAllOneShotSound();
    static void FadeInAudio(const Ref<SceneObject>& audio_object, float duration);
    static void FadeOutAudio(Ref<SceneObject> audio_object, float duration, bool interrupted);
    // Ends the sound, notifies, and destroys the object or returns it to the pool. Nothing happens a second time.
    static void ReleaseAudioObject(Ref<SceneObject> audio_object, bool interrupted);
    static bool IsPlayingMusic();

    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static void MusicMute(bool mute);
    // Muted, or at no volume.
    static bool IsMusicOff();
    static void SoundMute(bool mute);

    // A source with the present music settings, which the caller plays and destroys.
    static Ref<SceneObject> CreatEmptyAudioSource(const Shared<AudioClip>& clip);
    static void DestroyEmptyAudioSource(Ref<SceneObject> audio_object);

    // Makes the pool and sets both volumes to 1.
    static void AudioLoad();
    static void AudioUnload();
    static void UnInit();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    static Ref<SceneObject> CreateAudioObject(bool destroyAfterStop, Notify notify = {});
    static Ref<SceneObject> PrepareAudioObject();
    static Ref<SceneObject> PlayPooled(const Shared<AudioClip>& clip, std::string_view name_format, bool loop,
                                       float play_time);
    static void EndAfter(SceneObject& audio_object, float seconds, AudioFade fadeFlag);
    void ReleaseAudioObjectHandler(Ref<SceneObject> audio_object, bool interrupted);
    void OnPlayTimeoutHandler(Ref<QJX_TimedCallbackComponent> timer, const ValueList& values);

    static inline Ref<QJ_Audio> _Self;
};

}  // namespace zqd
