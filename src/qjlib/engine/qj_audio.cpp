/*
 * Plays music and sounds on scene objects under the component created last, _Self, with lists,
 * volumes and mutes in one shared state. Music gets a new object that is destroyed afterwards, and
 * pooled sounds borrow one from a queue and give it back. Both are prepared, played, listed and
 * usually given a timer, whose timeout fades or stops them; ReleaseAudioObject is where they are
 * taken off the lists. One-shot sounds skip that path and take turns on a fixed ring of sources.
 */
#include "qjlib/engine/qj_audio.h"

#include "base/checked.h"
#include "base/log.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "qjlib/engine/qjx_timed_callback_component.h"
#include "qjlib/qjx_util.h"

namespace zqd {
namespace {

constexpr const char* kFreeObjectName = "AudioSource";

using Objects = List<Ref<SceneObject>>;

// Callers hold audio objects too and may destroy them, so any handle here can be empty.
struct PlayerState {
    // Free objects waiting for the next pooled sound.
    Objects mAudioObjectQueue;
    // Pooled sounds in use, listed so that volume and mute changes reach them.
    Objects mSoundPoolObjectList;
    Objects mMusicObjectList;
    // Made by CreatEmptyAudioSource. They take the music volume and mute once, when they are made.
    Objects mEmptyAudioSourceList;
    Objects mOneShotSound;
    // The ring entry that the next one-shot sound uses.
    int mOneShotSoundIndex = 0;
    bool mMusicMute = false;
    bool mSoundMute = false;
    bool mIsAudioLoaded = false;
    // Both volumes are 0 until AudioLoad sets them to 1.
    float mMusicVolume = 0;
    float mSoundVolume = 0;
};

// Never destroyed, because the scene may release its sounds at any point of the exit.
PlayerState& state = *new PlayerState;

bool IsAlive(const Ref<SceneObject>& object) {
    return object && !object->IsDestroying();
}

Ref<AudioSource> SourceOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

template <class Change>
void ForEachSource(const Objects& objects, Change change) {
    // Entries that are gone or have no source are skipped, so callers need not tidy the list
    // first.
    for (const Ref<SceneObject>& object : objects) {
        if (const Ref<AudioSource> source = SourceOf(object)) change(*source);
    }
}

template <class Change>
void ForEachSoundSource(Change change) {
    ForEachSource(state.mOneShotSound, change);
    ForEachSource(state.mSoundPoolObjectList, change);
}

void Prepare(AudioSource& source, const Shared<AudioClip>& clip, bool loop, bool mute, float volume) {
    source.SetMute(mute);
    source.SetVolume(volume);
    // Silence and CreateAudioObject leave the source disabled, so it must be enabled before it can
    // play.
    source.SetEnabled(true);
    source.SetLoop(loop);
    source.SetClip(clip);
}

void Silence(const Ref<SceneObject>& object) {
    if (const Ref<AudioSource> source = SourceOf(object)) {
        source->SetEnabled(false);
        source->SetClip(nullptr);
    }
}

void DestroyAll(Objects& objects) {
    // The list is emptied before the first object goes, so code that runs during the loop can
    // change it without disturbing the iteration.
    for (const Ref<SceneObject>& object : std::exchange(objects, {})) {
        Silence(object);
        if (object) object->Destroy();
    }
}

float PositiveOr(float value, float fallback) {
    // Zero and negative durations mean "use the default": 0 with a fallback of 2 gives 2.
    return value > 0 ? value : fallback;
}

}  // namespace

ZQD_DESCRIBE(QJ_Audio) {
    ZQD_FIELDS(FadeInDuration, FadeOutDuration, AUDIO_Source_Size, OneShotSound_Source_Size, m_Persistent);
}

void QJ_Audio::OnCreated() {
    // Must come before AudioLoad, which does nothing without _Self and makes its objects as
    // children of it.
    _Self = this;
    state.mOneShotSound.Clear();
    state.mOneShotSoundIndex = 0;
    for (int i = 0; i < OneShotSound_Source_Size; ++i) {
        const Ref<SceneObject> object =
            state.mOneShotSound.Add(SceneObject::Create(Format("OneShotSound-{0}", i), &Object()));
        object->AddComponent<AudioSource>()->SetVolume(AudioDevice::Volume());
    }
    AudioLoad();
}

void QJ_Audio::OnStart() {
    if (m_Persistent && !Object().Parent()) Object().KeepAcrossScenes();
}

void QJ_Audio::OnDestroyed() {
    // An older component that goes after a newer one took over must not tear down the shared
    // state.
    if (_Self == this) UnInit();
}

void QJ_Audio::AudioLoad() {
    // Loads once until AudioUnload clears the flag. Each real load also puts both volumes back to
    // 1.
    if (state.mIsAudioLoaded || !_Self) return;
    for (int i = 0; i < _Self->AUDIO_Source_Size; ++i) state.mAudioObjectQueue.Add(CreateAudioObject(false));
    state.mIsAudioLoaded = true;
    state.mSoundVolume = 1;
    state.mMusicVolume = 1;
}

void QJ_Audio::AudioUnload() {
    // Music is left alone here, since its objects are not part of the pool; UnInit destroys them
    // as well.
    DestroyAll(state.mAudioObjectQueue);
    DestroyAll(state.mSoundPoolObjectList);
    state.mIsAudioLoaded = false;
}

void QJ_Audio::UnInit() {
    DestroyAll(state.mMusicObjectList);
    AudioUnload();
    DestroyAll(state.mOneShotSound);
}

Ref<SceneObject> QJ_Audio::PlayMusic(const Shared<AudioClip>& clip, Notify notify) {
    return PlayMusic(clip, true, false, AudioFade::None, 0, 0, std::move(notify));
}

Ref<SceneObject> QJ_Audio::PlayMusic(const Shared<AudioClip>& clip, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                     float fade_duration, Notify notify) {
    // A duration of 0 means the clip's own length, or no end for a loop.
    return PlayMusic(clip, autoPlay, isLoop, fadeFlag, fade_duration, 0, std::move(notify));
}

Ref<SceneObject> QJ_Audio::PlayMusic(std::string_view clip_name, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                     float fade_duration, Notify notify) {
    return PlayMusic(Assets::Load<AudioClip>(clip_name), autoPlay, isLoop, fadeFlag, fade_duration, std::move(notify));
}

Ref<SceneObject> QJ_Audio::PlayMusic(const Shared<AudioClip>& clip, bool autoPlay, bool isLoop, AudioFade fadeFlag,
                                     float fade_duration, float duration, Notify notify) {
    if (!AudioSessionEnabled || !_Self || !clip) return nullptr;
    const Ref<SceneObject> music = CreateAudioObject(true, std::move(notify));
    music->SetName(Format("Music-{0}", clip->Name()));
    const Ref<AudioSource> source = SourceOf(music);
    Prepare(*source, clip, isLoop, state.mMusicMute, state.mMusicVolume);
    if (autoPlay) source->Play();
    if (HasFlag(fadeFlag, AudioFade::In)) FadeInAudio(music, PositiveOr(fade_duration, _Self->FadeInDuration));
    state.mMusicObjectList.Add(music);
    // A loop without a duration gets no timer and plays until it is stopped.
    if (isLoop && duration <= 0) return music;

    float play_time = PositiveOr(duration, clip->Length());
    const float fade_time = PositiveOr(fade_duration, _Self->FadeOutDuration);
    // The fade is taken out of the playing time: a 30-second clip with the default FadeOutDuration
    // at 2 times out after 28. Music no longer than the fade keeps its full time, since the
    // subtraction would leave nothing.
    if (HasFlag(fadeFlag, AudioFade::Out) && play_time > fade_time) play_time -= fade_time;
    EndAfter(*music, play_time, fadeFlag);
    return music;
}

Ref<SceneObject> QJ_Audio::PlaySoundPool(const Shared<AudioClip>& clip) {
    // The clip is tested here because its length is read before PlayPooled can refuse an empty
    // one.
    return PlayPooled(clip, "Audio-{0}", false, clip ? clip->Length() : 0);
}

Ref<SceneObject> QJ_Audio::PlaySoundLoop(const Shared<AudioClip>& clip, float duration) {
    return PlayPooled(clip, "SoundLoop-{0}", true, duration);
}

Ref<SceneObject> QJ_Audio::PlayPooled(const Shared<AudioClip>& clip, std::string_view name_format, bool loop,
                                      float play_time) {
    if (!AudioSessionEnabled || !_Self || !clip) return nullptr;
    const Ref<SceneObject> sound = PrepareAudioObject();
    const Ref<AudioSource> source = SourceOf(sound);
    if (!source) return sound;
    sound->SetName(Format(name_format, clip->Name()));
    Prepare(*source, clip, loop, state.mSoundMute, state.mSoundVolume);
    source->Play();
    state.mSoundPoolObjectList.Add(sound);
    // A loop with a play time of 0 or less runs until it is stopped; other sounds get a timer.
    if (!loop || play_time > 0) EndAfter(*sound, play_time, AudioFade::None);
    return sound;
}

void QJ_Audio::PlayOneShotSound(const Shared<AudioClip>& SoundClip, float pitch) {
    // Muted or at volume 0, the sound is dropped and the ring does not advance. The check for an
    // empty ring also protects the index and the division below.
    if (!AudioSessionEnabled || state.mSoundVolume == 0 || state.mSoundMute || !SoundClip ||
        state.mOneShotSound.IsEmpty())
        return;
    if (const Ref<AudioSource> source = SourceOf(state.mOneShotSound[state.mOneShotSoundIndex])) {
        source->SetPitch(pitch);
        source->PlayOneShot(SoundClip);
    }
    // With 3 sources the index runs 0, 1, 2, 0. It moves on even when an entry has lost its
    // source, so one dead entry does not block the ring.
    state.mOneShotSoundIndex = (state.mOneShotSoundIndex + 1) % state.mOneShotSound.Count();
}

void QJ_Audio::StopAudio(Ref<SceneObject> audio_object, bool immediate, float fadeout_duration) {
    // Without a component there is no default fade time, so the object is released at once.
    if (immediate || !_Self) return ReleaseAudioObject(audio_object, true);
    FadeOutAudio(audio_object, PositiveOr(fadeout_duration, _Self->FadeOutDuration), true);
}

// The list is emptied first, so that music which a finish notification starts stays on it.
void QJ_Audio::AllMusicStop(bool immediate) {
    for (const Ref<SceneObject>& music : std::exchange(state.mMusicObjectList, {})) StopAudio(music, immediate, 0);
}

void QJ_Audio::StopAllOneShotSound() {
    ForEachSource(state.mOneShotSound, [](AudioSource& source) { source.Stop(); });
}

void QJ_Audio::FadeInAudio(const Ref<SceneObject>& audio_object, float duration) {
    const Ref<AudioSource> source = SourceOf(audio_object);
    if (!source || duration <= 0) return;
    // The object's own component carries out the fade. Without one, the source goes straight to
    // the music volume.
    if (const auto util = audio_object->GetComponent<QJX_AudioUtilComponent>())
        return util->FadeAudio(true, duration, false);
    source->SetVolume(state.mMusicVolume);
}

void QJ_Audio::FadeOutAudio(Ref<SceneObject> audio_object, float duration, bool interrupted) {
    if (!SourceOf(audio_object) || duration <= 0) return;
    // Without this component nothing can run the fade, so the object is released at once.
    if (const auto util = audio_object->GetComponent<QJX_AudioUtilComponent>())
        return util->FadeAudio(false, duration, interrupted);
    StopAudio(audio_object, true);
}

void QJ_Audio::ReleaseAudioObject(Ref<SceneObject> audio_object, bool interrupted) {
    // An object in the queue is already free; adding it again would let two sounds share it.
    if (!audio_object || state.mAudioObjectQueue.Contains(audio_object)) return;
    const auto util = audio_object->GetComponent<QJX_AudioUtilComponent>();
    // Set before the notification runs, so a notification that stops the same object returns here
    // instead of releasing it twice.
    if (util && std::exchange(util->mIsReleased, true)) return;

    // The object leaves the lists before the notification, which may start or stop other audio.
    // The handle is passed by value, so it outlives the list entry it may have come from.
    state.mMusicObjectList.Remove(audio_object);
    state.mSoundPoolObjectList.Remove(audio_object);
    // A timer left running could end the next sound that uses this object.
    if (const auto timer = audio_object->GetComponent<QJX_TimedCallbackComponent>()) timer->Stop();
    if (util) {
        util->StopAllRoutines();
        // A failing notification must not leave the sound playing.
        LogFailures([&] { util->mAudioFinishNotify.Take()(audio_object, interrupted); });
    }
    // Follows the notification, which can therefore still see the clip on the source.
    Silence(audio_object);
    // Music ends here; pooled objects go on to the queue under their neutral name.
    if (util && util->IsDestroyAfterStop()) return audio_object->Destroy();
    audio_object->SetName(kFreeObjectName);
    state.mAudioObjectQueue.Add(audio_object);
}

bool QJ_Audio::IsPlayingMusic() {
    // Callers can destroy music themselves, so a listed handle alone proves nothing. Music made
    // without autoPlay counts as well.
    return state.mMusicObjectList.Exists(IsAlive);
}

float QJ_Audio::MusicVolume() {
    return state.mMusicVolume;
}

void QJ_Audio::SetMusicVolume(float volume) {
    // Held between 0 and 1, so 1.4 becomes 1. The value is applied to current music and kept for
    // what starts later.
    state.mMusicVolume = Clamp01(volume);
    ForEachSource(state.mMusicObjectList, [](AudioSource& source) { source.SetVolume(state.mMusicVolume); });
}

float QJ_Audio::SoundVolume() {
    return state.mSoundVolume;
}

void QJ_Audio::SetSoundVolume(float volume) {
    state.mSoundVolume = Clamp01(volume);
    // Reaches the one-shot ring and the pooled sounds, but not music.
    ForEachSoundSource([](AudioSource& source) { source.SetVolume(state.mSoundVolume); });
}

void QJ_Audio::MusicMute(bool mute) {
    state.mMusicMute = mute;
    ForEachSource(state.mMusicObjectList, [mute](AudioSource& source) { source.SetMute(mute); });
}

bool QJ_Audio::IsMusicOff() {
    return state.mMusicMute || state.mMusicVolume <= 0;
}

void QJ_Audio::SoundMute(bool mute) {
    state.mSoundMute = mute;
    ForEachSoundSource([mute](AudioSource& source) { source.SetMute(mute); });
}

Ref<SceneObject> QJ_Audio::CreatEmptyAudioSource(const Shared<AudioClip>& clip) {
    if (!_Self || !clip) return nullptr;
    const Ref<SceneObject> object = SceneObject::Create(Format("Music-{0}", clip->Name()), &_Self->Object());
    // Prepared but not started, and with no timer, so the caller decides when it plays and ends it
    // through DestroyEmptyAudioSource.
    Prepare(*object->AddComponent<AudioSource>(), clip, false, state.mMusicMute, state.mMusicVolume);
    return state.mEmptyAudioSourceList.Add(object);
}

void QJ_Audio::DestroyEmptyAudioSource(Ref<SceneObject> audio_object) {
    state.mEmptyAudioSourceList.Remove(audio_object);
    if (audio_object) audio_object->Destroy();
}

Ref<SceneObject> QJ_Audio::CreateAudioObject(bool destroyAfterStop, Notify notify) {
    // Needs _Self; the callers check it before they come here.
    const Ref<SceneObject> object = SceneObject::Create(kFreeObjectName, &_Self->Object());
    object->AddComponent<QJX_TimedCallbackComponent>();
    const auto util = object->AddComponent<QJX_AudioUtilComponent>();
    util->SetIsDestroyAfterStop(destroyAfterStop);
    // Lets the object's own component ask for its release.
    util->SetReleaseHandler(Bind(_Self, &QJ_Audio::ReleaseAudioObjectHandler));
    util->SetAudioFinishNotify(std::move(notify));
    object->AddComponent<AudioSource>()->SetEnabled(false);
    return object;
}

Ref<SceneObject> QJ_Audio::PrepareAudioObject() {
    // Callers may have destroyed objects that were lying in the queue, so dead handles are dropped
    // before one is taken.
    state.mAudioObjectQueue.RemoveAll(std::not_fn(IsAlive));
    // The pool grows on demand. The new object joins the queue on release, so the queue can come
    // to hold more than AUDIO_Source_Size.
    if (state.mAudioObjectQueue.IsEmpty()) return CreateAudioObject(false);
    const Ref<SceneObject> object = state.mAudioObjectQueue.TakeFirst();
    // Still set from the last release; left so, the next release would return early and the object
    // would not come back to the queue.
    if (const auto util = object->GetComponent<QJX_AudioUtilComponent>()) util->mIsReleased = false;
    return object;
}

void QJ_Audio::EndAfter(SceneObject& audio_object, float seconds, AudioFade fadeFlag) {
    if (const auto timer = audio_object.GetComponent<QJX_TimedCallbackComponent>()) {
        // The fade flag travels with the timer, and the timeout handler reads it back as value 0.
        timer->Begin(seconds, Bind(_Self, &QJ_Audio::OnPlayTimeoutHandler), {fadeFlag});
    }
}

void QJ_Audio::ReleaseAudioObjectHandler(Ref<SceneObject> audio_object, bool interrupted) {
    ReleaseAudioObject(std::move(audio_object), interrupted);
}

void QJ_Audio::OnPlayTimeoutHandler(Ref<QJX_TimedCallbackComponent> timer, const ValueList& values) {
    const Ref<SceneObject> audio_object = &timer->Object();
    const Ref<AudioSource> source = SourceOf(audio_object);
    // A disabled source has already been silenced, so there is nothing left to end.
    if (!source || !source->Enabled()) return;
    // A missing value counts as no fade, which stops the sound at once.
    if (HasFlag(QJX_Util::SafeCast(values, 0, AudioFade::None), AudioFade::Out)) {
        FadeOutAudio(audio_object, FadeOutDuration, false);
    } else {
        StopAudio(audio_object, true);
    }
}

}  // namespace zqd
