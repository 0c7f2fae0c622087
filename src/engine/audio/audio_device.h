#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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

    // Hands the voices of long sounds their next pieces. The frame loop calls it, and `Render` before it mixes.
    static void Feed();
};

// Decoded sound: interleaved 16-bit samples of one or two channels.
struct AudioSamples {
    int sample_rate = 0;
    int channels = 0;
    std::vector<int16_t> values;
};

// Samples that the device can play, decoded only when it needs them. A short sound is handed to it whole on first
// use; a long one a piece at a time while it plays, so that starting it waits for its first pieces alone.
class AudioBuffer {
public:
    // Writes the samples of the frames from `first` on into `out`, which holds a whole number of frames.
    using Decoder = std::function<void(size_t first, std::span<int16_t> out)>;

    explicit AudioBuffer(AudioSamples samples);
    AudioBuffer(int sample_rate, int channels, size_t frames, Decoder decoder);
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;
    ~AudioBuffer();

    int SampleRate() const { return sample_rate_; }
    int Channels() const { return channels_; }
    size_t Frames() const { return frames_; }
    // Whether its voices feed the device piece by piece.
    bool IsStreamed() const;
    // The samples of `count` frames from `first` on, fewer at the end.
    std::vector<int16_t> Decode(size_t first, size_t count) const;

private:
    friend class AudioVoice;
    unsigned Upload();

    int sample_rate_;
    int channels_;
    size_t frames_;
    Decoder decoder_;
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
    friend class AudioDevice;
    void StartStream();
    void FeedStream();
    bool FillPiece(unsigned piece);

    std::shared_ptr<AudioBuffer> buffer_;
    unsigned name_ = 0;
    int opening_ = 0;
    // Of a long sound: the pieces that it queues in turn, and the frame that the next one begins at.
    std::vector<unsigned> pieces_;
    std::vector<unsigned> idle_;
    size_t next_frame_ = 0;
    bool loops_ = false;
};

}  // namespace zqd
