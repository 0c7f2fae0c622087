/*
 * Plays one clip and any number of one-shots, each with its own voice and a position reckoned from
 * the clock rather than asked of the device. `Reckon` adds the time passed to the positions at the
 * current pitch, so it has to run before the pitch or the looping changes. `ApplySettings` then
 * passes the new values to the voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace zqd {
namespace {

constexpr float kMaxPitch = 8;

// Long sounds reach the device a piece at a time.
const FrameHook kFeedHook(FramePhase::Services, &AudioDevice::Feed);

}  // namespace

ZQD_DESCRIBE(AudioSource) {
    ZQD_FIELDS(clip_, loop_, mute_, auto_play_);
    info.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    info.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch);
}

void AudioSource::SetClip(Shared<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    StopClip();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    // Two seconds played at pitch 1 would otherwise count as four once the pitch is 2.
    Reckon();
    // Zero, negative and NaN all give 0, at which positions stand still.
    pitch_ = pitch > 0 ? std::min(pitch, kMaxPitch) : 0;
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    Reckon();
    loop_ = loop;
    for (Sound& sound : sounds_) {
        // An ended sound keeps its old setting, so that turning looping on doesn't revive it.
        if (!sound.is_one_shot && !HasEnded(sound)) sound.loops = loop;
    }
    ApplySettings();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplySettings();
}

void AudioSource::Play() {
    StopClip();
    if (clip_) Begin(*clip_, false);
}

void AudioSource::PlayOneShot(const Shared<AudioClip>& clip) {
    if (clip) Begin(*clip, true);
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(sounds_, [this](const Sound& sound) { return !HasEnded(sound); });
}

float AudioSource::PlayPosition() const {
    for (const Sound& sound : sounds_) {
        if (!sound.is_one_shot && !HasEnded(sound)) return static_cast<float>(PositionOf(sound));
    }
    return 0;
}

void AudioSource::OnEnabled() {
    if (auto_play_) Play();
}

void AudioSource::Begin(const AudioClip& clip, bool is_one_shot) {
    // A length of 0 would also make `fmod` in `PositionOf` give NaN.
    if (!IsActiveAndEnabled() || clip.Length() <= 0) return;
    // The new sound's position 0 counts from `reckoned_at_`, which must therefore be now.
    Reckon();
    const bool loops = loop_ && !is_one_shot;
    sounds_.push_back(
        {is_one_shot, loops, clip.Length(), 0, std::make_unique<AudioVoice>(clip.Buffer(), SettingsFor(loops))});
}

void AudioSource::StopClip() {
    std::erase_if(sounds_, [](const Sound& sound) { return !sound.is_one_shot; });
}

double AudioSource::PositionOf(const Sound& sound) const {
    const double position = sound.position + (Time::RealTime() - reckoned_at_) * pitch_;
    // A looping sound of 3 seconds that has run for 7 is at 1.
    return sound.loops ? std::fmod(position, sound.length) : position;
}

void AudioSource::Reckon() {
    // The device runs a little behind the clock, so a sound that has ended keeps its voice until that is quiet.
    std::erase_if(sounds_, [this](const Sound& sound) { return HasEnded(sound) && !sound.voice->IsSounding(); });
    // `PositionOf` measures from the old `reckoned_at_`, so that moves on only after this loop.
    for (Sound& sound : sounds_) sound.position = PositionOf(sound);
    reckoned_at_ = Time::RealTime();
}

AudioVoice::Settings AudioSource::SettingsFor(bool loops) const {
    return {mute_ ? 0 : volume_, pitch_, loops};
}

void AudioSource::ApplySettings() {
    for (Sound& sound : sounds_) sound.voice->Apply(SettingsFor(sound.loops));
}

}  // namespace zqd
