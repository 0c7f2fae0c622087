#pragma once

#include <map>
#include <string>

#include "base/enum.h"
#include "base/format.h"
#include "qjlib/engine/qj_audio.h"

namespace zqd {

// The sounds of the interface, which are always loaded.
ZQD_ENUM(eSoundPreload, int32_t, UI_Button_A, UI_Button_B, UI_Button_C, UI_Button_D, UI_Button_E, UI_ToolTip,
         UI_GoldGet, UI_GaugeUp, UI_SetCard, UI_StartGame);

// Keeps clips by name and plays them as one-shots, loops, music and voices. A sound or a loop is named by a text or by
// an enumeration's member. One that is not loaded is silent.
class SoundManager : public Component {
    ZQD_COMPONENT(SoundManager, Component);

public:
    enum class eSoundType { Sound, Voice };

    // One loaded clip and its playbacks.
    class SoundData : public Trackable {
    public:
        SoundData(Ref<SoundManager> manager, eSoundType type, std::string id, Shared<AudioClip> clip);

        eSoundType SoundType() const { return mSoundType; }
        const std::string& SoundID() const { return mSoundID; }
        bool PendingDestroy() const { return mPendingDestroy; }
        const Shared<AudioClip>& Clip() const { return mClip; }

        void PlayOneShot() const;
        void PlayLoop(const std::string& loop_id, float duration);
        void StopLoop(const std::string& loop_id, bool immediate, float fade_time);
        void StopAllLoop();
        float PlayVoice();
        void StopVoice(bool destroy_when_finished) { StopMusic(true, 0, destroy_when_finished); }
        void PlayMusic(QJ_Audio::AudioFade fade, float fade_time);
        void StopMusic(bool immediate, float fade_time, bool destroy_when_finished);
        // Loops with a duration run out.
        void Destroy();

    private:
        struct Loop {
            Ref<SceneObject> object;
            bool endless = false;
        };

        Ref<SceneObject> Watched(const Ref<SceneObject>& pooled);
        void OnPooledReleased(Ref<SceneObject> audio_object, bool interrupted);
        void OnAudioFinished(Ref<SceneObject> audio_object, bool interrupted);

        Ref<SoundManager> mManager;
        eSoundType mSoundType;
        std::string mSoundID;
        Shared<AudioClip> mClip;
        Ref<SceneObject> mSoundObject;
        std::map<std::string, Loop> mLoopSounds;
        bool mPendingDestroy = false;
    };

    // Without one in the scene both warn; the first then gives none and the second a silent one.
    static Ref<SoundManager> Find();
    static SoundManager& Instance();

    void Init() {}
    void Clear();
    void PreloadFromAssetBundle();

    // The sounds that an enumeration's members name.
    template <NamedEnum E>
    void Load() {
        LoadFromAssetBundle(NamesOf(EnumInfoOf<E>()));
    }
    template <NamedEnum E>
    void Unload() {
        Unload(NamesOf(EnumInfoOf<E>()));
    }
    void LoadFromAssetBundle(const List<std::string>& names);
    void Unload(const List<std::string>& names) { UnloadFrom(mLoadedSounds, names); }
    void LoadVoice(const List<std::string>& voice_ids);
    void UnloadVoice(const List<std::string>& voice_ids) { UnloadFrom(mLoadedVoices, voice_ids); }
    void UnloadVoiceAll() { DestroyAll(mLoadedVoices); }

    void PlayOneShot(const FormatArg& sound);
    // For a sound of what code does by itself: left out when a tap that has played its own sound set it off.
    void PlayOneShotUnlessTapSounded(const FormatArg& sound);
    // The tap in progress has played its click and goes on to play this sound once more, as its screen asks: that one
    // is no second click. It holds for this tap alone.
    void AllowTapSequel(const FormatArg& sound);
    // A popup's own closing sound: it follows the sound of the tap that closed the popup, and is no second click.
    void PlayCloseSound(const FormatArg& sound);
    // Without a duration it plays until it is stopped.
    void PlayLoop(const FormatArg& sound, const FormatArg& loop_id, float duration = 0);
    void StopLoop(const FormatArg& sound, const FormatArg& loop_id, bool immediate = true, float fade_time = 0);
    // Music that is playing goes on.
    void PlayMusic(const FormatArg& sound, QJ_Audio::AudioFade fade, float fade_time);
    void StopMusic(const FormatArg& sound, bool immediate, bool destroy_when_finished, float fade_time);
    void PlayMainMusic();
    // A battle keeps the clip loaded, so that the lobby after it plays at once, unless the music is off.
    void StopMainMusic(bool keep_clip = false);
    // The music was switched off: a clip kept for the lobby would only wait to play unheard.
    void ForgetMainMusicClip() { mMainMusicClip = nullptr; }
    // Returns the voice's length in seconds.
    float PlayVoice(const std::string& voice_id);
    void StopVoice(const std::string& voice_id);

    void RemoveSound(SoundData& data, bool immediate);
    void DestroyPending(SoundData& data);

protected:
    void OnCreated() override { _instance = this; }
    void OnStart() override;

private:
    using Table = std::map<std::string, Shared<SoundData>>;

    static List<std::string> NamesOf(const EnumInfo& sounds);
    static void UnloadFrom(Table& table, const List<std::string>& names);
    static void DestroyAll(Table& table);
    Shared<SoundData> FindSound(const FormatArg& sound) const;
    void NoteClickSound(const std::string& sound);

    static inline Ref<SoundManager> _instance;
    Table mPreloadedSounds;
    Table mLoadedSounds;
    List<Shared<SoundData>> mDestoryPendingList;
    Table mLoadedVoices;
    // The last click that played a one-shot, and what it played.
    uint64_t mClickWithSound = 0;
    std::string mClickSound;
    // The sound that the click named may play after its own.
    uint64_t mSequelClick = 0;
    std::string mSequelSound;
    // The lobby music's clip outlives the sound that a battle's `StopMainMusic` destroys, so that the lobby, which the
    // battle leaves for, finds it loaded rather than reading its file again.
    Shared<AudioClip> mMainMusicClip;
};

}  // namespace zqd
