#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zqd {

// The sound output. It is closed until somebody opens it, and everything plays silently while it
// is closed.
class AudioDevice {
public:
    // Opens the system's default output; false when there is none.
    static bool Open();
    // Opens an output that mixes into memory only when `Render` asks for it.
    static bool OpenLoopback(int sample_rate);
    static void Close();
    static bool IsOpen();

    // The next `frames` mono samples of the loopback output; empty for any other output.
    static std::vector<float> Render(int frames);

    // The listener's volume, 0 to 1, which scales every source.
    static float Volume();
    static void SetVolume(float volume);
};

// Decoded sound: interleaved 16-bit samples of one or two channels.
struct AudioSamples {
    int sample_rate = 0;
    int channels = 0;
    std::vector<int16_t> values;
};

// Samples that the device can play. They are handed to it on first use.
class AudioBuffer {
public:
    explicit AudioBuffer(AudioSamples samples) : samples_(std::move(samples)) {}
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;
    ~AudioBuffer();

    const AudioSamples& Samples() const { return samples_; }

private:
    friend class AudioVoice;
    unsigned Upload();

    AudioSamples samples_;
    unsigned name_ = 0;
    int opening_ = 0;
};

// One buffer sounding on the device, until the voice is destroyed. Without a device it does nothing.
class AudioVoice {
public:
    struct Settings {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    AudioVoice(std::shared_ptr<AudioBuffer> buffer, const Settings& settings);
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    ~AudioVoice();

    void Apply(const Settings& settings);
    bool IsSounding() const;

private:
    std::shared_ptr<AudioBuffer> buffer_;
    unsigned name_ = 0;
    int opening_ = 0;
};

}  // namespace zqd
