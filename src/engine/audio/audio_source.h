#pragma once

#include <memory>
#include <vector>

#include "base/shared.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace zqd {

// Plays its clip, and any number of one-shot clips over it, while it is enabled. It follows the real-time clock, so it
// behaves the same with and without a device and under any time scale.
class AudioSource : public Component {
    ZQD_COMPONENT(AudioSource, Component);

public:
    const Shared<AudioClip>& Clip() const { return clip_; }
    // Another clip stops the one that is playing.
    void SetClip(Shared<AudioClip> clip);
    // From 0 to 1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // The speed: 2 is an octave up and takes half the time.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // Whether the clip starts by itself when the source is enabled.
    bool AutoPlay() const { return auto_play_; }
    void SetAutoPlay(bool auto_play) { auto_play_ = auto_play; }

    // Starts the clip from its beginning.
    void Play();
    void PlayOneShot(const Shared<AudioClip>& clip);
    // Stops the one-shots too.
    void Stop() { sounds_.clear(); }

    // Whether the clip or a one-shot has not ended yet.
    bool IsPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float PlayPosition() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

private:
    struct Sound {
        bool is_one_shot;
        bool loops;
        double length;
        // At `reckoned_at_`.
        double position;
        std::unique_ptr<AudioVoice> voice;
    };

    void Begin(const AudioClip& clip, bool is_one_shot);
    void StopClip();
    double PositionOf(const Sound& sound) const;
    bool HasEnded(const Sound& sound) const { return !sound.loops && PositionOf(sound) >= sound.length; }
    // Brings the positions up to now, ahead of a change of pace.
    void Reckon();
    AudioVoice::Settings SettingsFor(bool loops) const;
    void ApplySettings();

    Shared<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool auto_play_ = false;
    std::vector<Sound> sounds_;
    double reckoned_at_ = 0;
};

}  // namespace zqd
