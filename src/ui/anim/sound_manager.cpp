/*
 * Keeps named sounds and voices in tables and plays them. SoundManager finds a SoundData by name
 * and hands it the call; SoundData holds the clip and tracks the scene objects that play its
 * loops, voice or music, so that they can be stopped. Loading must come first, as playing a name
 * that is in no table makes no sound. A loaded sound that is to be destroyed after a fade moves
 * from its table to a pending list until its playback reports the end. The manager also notes
 * which click has already made a sound.
 */
#include "ui/anim/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "system/bundles/zqd_asset_loaders.h"
#include "system/scene_instance.h"

namespace zqd {
namespace {

using SoundData = SoundManager::SoundData;

constexpr char kMainMusic[] = "BG_Lobby";

Shared<AudioClip> MakeSound(const std::string& name) {
    return ZQDBundleManager::GetAsset<ZQDSoundAsset>()->MakeSound(name);
}

using Table = std::map<std::string, Shared<SoundData>>;

Shared<SoundData> Lookup(const Table& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

// A loaded sound hides a preloaded one of the same name.
Shared<SoundData> LoadedOrPreloaded(const Table& loaded, const Table& preloaded, const std::string& name) {
    const Shared<SoundData> found = Lookup(loaded, name);
    return found ? found : Lookup(preloaded, name);
}

Ref<QJX_AudioUtilComponent> UtilOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<QJX_AudioUtilComponent>() : nullptr;
}

}  // namespace

SoundData::SoundData(Ref<SoundManager> manager, eSoundType type, std::string id, Shared<AudioClip> clip)
    : mManager(std::move(manager)), mSoundType(type), mSoundID(std::move(id)), mClip(std::move(clip)) {}

void SoundData::PlayOneShot() const {
    if (mClip) QJ_Audio::PlayOneShotSound(mClip);
}

// A pooled object serves another sound after this one, so it is forgotten when its playback ends.
Ref<SceneObject> SoundData::Watched(const Ref<SceneObject>& pooled) {
    if (const auto util = UtilOf(pooled)) util->SetAudioFinishNotify(Bind(this, &SoundData::OnPooledReleased));
    return pooled;
}

void SoundData::OnPooledReleased(Ref<SceneObject> audio_object, bool) {
    // A late notice for an older object must not clear the one now playing.
    if (mSoundObject == audio_object) mSoundObject = nullptr;
    std::erase_if(mLoopSounds, [&](const auto& entry) { return entry.second.object == audio_object; });
}

void SoundData::PlayLoop(const std::string& loop_id, float duration) {
    if (!mClip) return;
    // One loop for each id: starting it again cuts off the earlier one.
    StopLoop(loop_id, true, 0);
    // A duration of 0 or less marks the loop endless, which tells Destroy to stop it.
    mLoopSounds[loop_id] = {Watched(QJ_Audio::PlaySoundLoop(mClip, duration)), !(duration > 0)};
}

void SoundData::StopLoop(const std::string& loop_id, bool immediate, float fade_time) {
    // Taken out before the stop, so a finish notice that comes during it finds no entry.
    const auto loop = mLoopSounds.extract(loop_id);
    if (loop && loop.mapped().object) QJ_Audio::StopAudio(loop.mapped().object, immediate, fade_time);
}

void SoundData::StopAllLoop() {
    // The map is emptied before the walk, because OnPooledReleased erases from it.
    for (const auto& [id, loop] : std::exchange(mLoopSounds, {})) QJ_Audio::StopAudio(loop.object, true);
}

// Returns the length of the clip, or 0 when there is none to play.
float SoundData::PlayVoice() {
    StopVoice(false);
    if (!mClip) return 0;
    mSoundObject = Watched(QJ_Audio::PlaySoundPool(mClip));
    return mClip->Length();
}

void SoundData::PlayMusic(QJ_Audio::AudioFade fade, float fade_time) {
    const Ref<AudioSource> source = mSoundObject ? mSoundObject->GetComponent<AudioSource>() : nullptr;
    // Music already playing goes on without a restart.
    if (source && source->IsPlaying()) return;
    StopMusic(true, 0, false);
    if (mClip) mSoundObject = QJ_Audio::PlayMusic(mClip, true, true, fade, fade_time);
}

// With a fade and `destroy_when_finished` the data must outlive this call, so the finish notice is
// set before the stop and RemoveSound moves a loaded sound to the pending list. With `immediate`,
// RemoveSound destroys it at once.
void SoundData::StopMusic(bool immediate, float fade_time, bool destroy_when_finished) {
    const Ref<SceneObject> object = std::exchange(mSoundObject, nullptr);
    if (const auto util = UtilOf(object); util && !immediate && destroy_when_finished) {
        mPendingDestroy = true;
        util->SetAudioFinishNotify(Bind(this, &SoundData::OnAudioFinished));
    }
    if (object) QJ_Audio::StopAudio(object, immediate, fade_time);
    // Stays last, since RemoveSound may drop the manager's reference to this object.
    if (destroy_when_finished && mManager) mManager->RemoveSound(*this, immediate);
}

void SoundData::OnAudioFinished(Ref<SceneObject>, bool) {
    if (mManager) mManager->DestroyPending(*this);
}

// Loops with a set duration are left to run out; only the endless ones are stopped here.
void SoundData::Destroy() {
    StopMusic(true, 0, false);
    for (const auto& [id, loop] : std::exchange(mLoopSounds, {})) {
        if (loop.endless) QJ_Audio::StopAudio(loop.object, true);
    }
    mClip = nullptr;
}

ZQD_DESCRIBE(SoundManager) {}

Ref<SoundManager> SoundManager::Find() {
    return FindSceneInstance(_instance);
}

// When Find gives nothing, callers still get a manager whose tables start empty, made once and
// kept, so they need no null check.
SoundManager& SoundManager::Instance() {
    if (const Ref<SoundManager> manager = Find()) return *manager;
    static auto* silent = new SoundManager;
    return *silent;
}

void SoundManager::OnStart() {
    if (!Object().Parent()) Object().KeepAcrossScenes();
}

List<std::string> SoundManager::NamesOf(const EnumInfo& sounds) {
    List<std::string> names;
    for (const EnumInfo::Member& member : sounds.Members()) names.Add(std::string(member.name));
    return names;
}

// Sounds on the pending list are left alone and still end through DestroyPending.
void SoundManager::Clear() {
    for (Table* table : {&mLoadedVoices, &mLoadedSounds, &mPreloadedSounds}) DestroyAll(*table);
    mMainMusicClip = nullptr;
}

void SoundManager::DestroyAll(Table& table) {
    for (const auto& [name, data] : std::exchange(table, {})) data->Destroy();
}

void SoundManager::PreloadFromAssetBundle() {
    for (const std::string& name : NamesOf(EnumInfoOf<eSoundPreload>())) {
        const Shared<AudioClip> clip = MakeSound(name);
        if (!clip) continue;
        // Keyed by the clip's own name, which may differ from the enum's; the first of two equal
        // names stays.
        mPreloadedSounds.try_emplace(clip->Name(), MakeShared<SoundData>(this, eSoundType::Sound, clip->Name(), clip));
    }
}

void SoundManager::LoadFromAssetBundle(const List<std::string>& names) {
    for (const std::string& name : names) {
        // Names already held are skipped, so a repeated call does not load them twice.
        if (LoadedOrPreloaded(mLoadedSounds, mPreloadedSounds, name)) continue;
        if (const Shared<AudioClip> clip = MakeSound(name)) {
            mLoadedSounds.try_emplace(name, MakeShared<SoundData>(this, eSoundType::Sound, name, clip));
        }
    }
}

void SoundManager::LoadVoice(const List<std::string>& voice_ids) {
    for (const std::string& id : voice_ids) {
        if (id.empty() || mLoadedVoices.contains(id)) continue;
        if (const Shared<AudioClip> clip = ZQDBundleManager::GetAsset<ZQDVoiceAsset>()->MakeVoice(id)) {
            mLoadedVoices[id] = MakeShared<SoundData>(this, eSoundType::Voice, id, clip);
        }
    }
}

void SoundManager::UnloadFrom(Table& table, const List<std::string>& names) {
    for (const std::string& name : names) {
        const Shared<SoundData> data = Lookup(table, name);
        // A sound still fading out is left for its finish notice to destroy.
        if (!data || data->PendingDestroy()) continue;
        data->Destroy();
        table.erase(name);
    }
}

Shared<SoundData> SoundManager::FindSound(const FormatArg& sound) const {
    return LoadedOrPreloaded(mLoadedSounds, mPreloadedSounds, ToText(sound));
}

void SoundManager::PlayOneShot(const FormatArg& sound) {
    const std::string name = ToText(sound);
    NoteClickSound(name);
    if (const auto data = LoadedOrPreloaded(mLoadedSounds, mPreloadedSounds, name)) data->PlayOneShot();
}

// Stays silent if the present click has already had a sound through PlayOneShot. A click of 0
// means that none is in progress, so the sound plays.
void SoundManager::PlayOneShotUnlessTapSounded(const FormatArg& sound) {
    const uint64_t click = UICamera::ClickInProgress();
    if (click == 0 || click != mClickWithSound) PlayOneShot(sound);
}

// Permits one further sound, by this name only, in the present click. NoteClickSound uses the
// permission up, so a third sound is logged.
void SoundManager::AllowTapSequel(const FormatArg& sound) {
    mSequelClick = UICamera::ClickInProgress();
    mSequelSound = ToText(sound);
}

// Skips NoteClickSound, so it can follow a click's sound without being logged.
void SoundManager::PlayCloseSound(const FormatArg& sound) {
    if (const auto data = FindSound(sound)) data->PlayOneShot();
}

// A tap gives one click sound: a second one means that a button's own sound and its handler's both played.
void SoundManager::NoteClickSound(const std::string& sound) {
    // This only keeps the record and logs; PlayOneShot goes on to play the sound either way.
    const uint64_t click = UICamera::ClickInProgress();
    if (click == 0) return;
    if (click == mClickWithSound) {
        if (click == mSequelClick && sound == mSequelSound) {
            mSequelClick = 0;
            return;
        }
        const Ref<SceneObject>& object = UICamera::ClickedObject();
        LogError(Format("One tap played two sounds: {0} after {1}, on {2}", sound, mClickSound,
                        object ? object->Path() : std::string("an object now gone")));
        return;
    }
    mClickWithSound = click;
    mClickSound = sound;
}

void SoundManager::PlayLoop(const FormatArg& sound, const FormatArg& loop_id, float duration) {
    if (const auto data = FindSound(sound)) data->PlayLoop(ToText(loop_id), duration);
}

void SoundManager::StopLoop(const FormatArg& sound, const FormatArg& loop_id, bool immediate, float fade_time) {
    if (const auto data = FindSound(sound)) data->StopLoop(ToText(loop_id), immediate, fade_time);
}

void SoundManager::PlayMusic(const FormatArg& sound, QJ_Audio::AudioFade fade, float fade_time) {
    if (const auto data = FindSound(sound)) data->PlayMusic(fade, fade_time);
}

void SoundManager::StopMusic(const FormatArg& sound, bool immediate, bool destroy_when_finished, float fade_time) {
    if (const auto data = FindSound(sound)) data->StopMusic(immediate, fade_time, destroy_when_finished);
}

void SoundManager::PlayMainMusic() {
    // StopMainMusic takes the sound out of its table, so it may have to be loaded again; if it is
    // still there, this changes nothing.
    LoadFromAssetBundle({kMainMusic});
    PlayMusic(kMainMusic, QJ_Audio::AudioFade::Both, 1);
}

// A second reference to the clip keeps it in memory after its SoundData lets go. It has to be
// fetched before StopMusic, which takes the data out of the table.
void SoundManager::StopMainMusic(bool keep_clip) {
    if (!keep_clip || QJ_Audio::IsMusicOff()) {
        mMainMusicClip = nullptr;
    } else if (const Shared<SoundData> music = FindSound(kMainMusic)) {
        mMainMusicClip = music->Clip();
    }
    StopMusic(kMainMusic, false, true, 0.5f);
}

float SoundManager::PlayVoice(const std::string& voice_id) {
    const Shared<SoundData> data = Lookup(mLoadedVoices, voice_id);
    // A voice that was not loaded gives a length of 0.
    return data ? data->PlayVoice() : 0;
}

void SoundManager::StopVoice(const std::string& voice_id) {
    if (const auto data = Lookup(mLoadedVoices, voice_id)) data->StopVoice(false);
}

// The extracted entry keeps the data alive while Destroy runs. Without `immediate`, the pending
// list holds it until the fade ends.
void SoundManager::RemoveSound(SoundData& data, bool immediate) {
    Table& table = data.SoundType() == eSoundType::Voice ? mLoadedVoices : mLoadedSounds;
    const auto entry = table.extract(data.SoundID());
    if (immediate) return data.Destroy();
    if (entry) mDestoryPendingList.Add(entry.mapped());
}

void SoundManager::DestroyPending(SoundData& data) {
    // Removed last, as the list may hold the final reference to `data`.
    data.Destroy();
    mDestoryPendingList.RemoveAll([gone = &data](const Shared<SoundData>& other) { return other.Get() == gone; });
}

}  // namespace zqd
