/*
 * Plays buffers through OpenAL on one shared output. Each opening raises a counter, and buffers
 * and voices remember its value from when their OpenAL names were made; `IsCurrent` compares the
 * two, so objects that outlive their device leave its dead names alone. A short buffer is uploaded
 * once and shared by its voices, while a voice of a long one cycles through small pieces of its
 * own, which `AudioDevice::Feed` refills. Feeding has to come round before the queued pieces run
 * out, or the sound pauses until the next call.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace zqd {
namespace {

struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    // Counts the openings. Buffers and voices of an earlier one died with their device.
    int opening = 0;
    // Kept while the output is closed, and carried into the next opening.
    float volume = 1.0f;
};

constinit Output output;
// The voices of long sounds, which are fed while they play.
std::vector<AudioVoice*> streams;

// A long sound is handed to the device in pieces of half a second, four of them queued at a time.
constexpr double kPieceSeconds = 0.5;
constexpr size_t kQueuedPieces = 4;

size_t PieceFrames(const AudioBuffer& buffer) {
    return static_cast<size_t>(buffer.SampleRate() * kPieceSeconds);
}

ALenum FormatOf(const AudioBuffer& buffer) {
    return buffer.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// `alBufferData` copies the samples, so the caller's vector may go right afterwards.
void Hand(unsigned name, const AudioBuffer& buffer, const std::vector<int16_t>& values) {
    alBufferData(name, FormatOf(buffer), values.data(), static_cast<ALsizei>(values.size() * sizeof(int16_t)),
                 buffer.SampleRate());
}

// An `opening_` of 0 marks an object with nothing on the device: the first opening is numbered 1,
// so 0 never matches.
bool IsCurrent(int opening) {
    return output.context != nullptr && opening == output.opening;
}

// Takes over the device, and closes it again when no context can be made on it.
bool Start(ALCdevice* device, const ALCint* attributes, bool loopback) {
    if (device == nullptr) {
        return false;
    }
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        return false;
    }
    alcMakeContextCurrent(context);
    // The right side is built from the old values before they are overwritten, which is how the
    // count and the volume carry over.
    output = {device, context, loopback, output.opening + 1, output.volume};
    // A new context's listener starts at gain 1, so the kept volume has to be set again.
    alListenerf(AL_GAIN, output.volume);
    return true;
}

}  // namespace

bool AudioDevice::Open() {
    Close();
    return Start(alcOpenDevice(nullptr), nullptr, false);
}

bool AudioDevice::OpenLoopback(int sample_rate) {
    Close();
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sample_rate, 0};
    return Start(alcLoopbackOpenDeviceSOFT(nullptr), attributes, true);
}

void AudioDevice::Close() {
    if (!IsOpen()) {
        return;
    }
    // The context is released before it is destroyed, and destroyed before its device closes.
    // `exchange` leaves both pointers null, which makes `IsOpen` false.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(std::exchange(output.context, nullptr));
    alcCloseDevice(std::exchange(output.device, nullptr));
}

bool AudioDevice::IsOpen() {
    return output.context != nullptr;
}

std::vector<float> AudioDevice::Render(int frames) {
    if (!IsOpen() || !output.loopback || frames <= 0) {
        return {};
    }
    // Long sounds are fed once for each call, so one call can mix no more of them than is queued,
    // about two seconds at pitch 1.
    Feed();
    std::vector<float> samples(static_cast<size_t>(frames));
    alcRenderSamplesSOFT(output.device, samples.data(), frames);
    return samples;
}

float AudioDevice::Volume() {
    return output.volume;
}

void AudioDevice::SetVolume(float volume) {
    // Comparing this way round turns NaN into 0 as well: -1 gives 0, and 3 gives 1.
    output.volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (IsOpen()) {
        alListenerf(AL_GAIN, output.volume);
    }
}

void AudioDevice::Feed() {
    for (AudioVoice* voice : streams) {
        // Voices of an earlier opening stay in the list until they are destroyed, and are passed
        // over here.
        if (IsCurrent(voice->opening_)) {
            voice->FeedStream();
        }
    }
}

AudioBuffer::AudioBuffer(AudioSamples samples)
    : sample_rate_(samples.sample_rate),
      channels_(samples.channels),
      frames_(samples.channels > 0 ? samples.values.size() / static_cast<size_t>(samples.channels) : 0) {
    // Copies of the decoder share these samples through the pointer instead of duplicating them.
    auto values = std::make_shared<const std::vector<int16_t>>(std::move(samples.values));
    decoder_ = [values, channels = static_cast<size_t>(channels_)](size_t first, std::span<int16_t> out) {
        std::copy_n(values->begin() + static_cast<std::ptrdiff_t>(first * channels), out.size(), out.begin());
    };
}

AudioBuffer::AudioBuffer(int sample_rate, int channels, size_t frames, Decoder decoder)
    : sample_rate_(sample_rate), channels_(channels), frames_(frames), decoder_(std::move(decoder)) {}

AudioBuffer::~AudioBuffer() {
    if (IsCurrent(opening_)) {
        alDeleteBuffers(1, &name_);
    }
}

bool AudioBuffer::IsStreamed() const {
    // At 44,100 Hz a piece is 22,050 frames, so a sound of exactly 88,200 frames is still uploaded
    // whole and one frame more makes it streamed.
    return frames_ > PieceFrames(*this) * kQueuedPieces;
}

std::vector<int16_t> AudioBuffer::Decode(size_t first, size_t count) const {
    // Of 100 frames, 30 asked from 90 on give 10, and from 100 on none. Testing `first` beforehand
    // keeps the unsigned subtraction from wrapping.
    count = first < frames_ ? std::min(count, frames_ - first) : 0;
    std::vector<int16_t> values(count * static_cast<size_t>(channels_));
    if (count > 0) {
        decoder_(first, values);
    }
    return values;
}

unsigned AudioBuffer::Upload() {
    // True on first use and again after the output was reopened, when the samples are decoded and
    // uploaded anew.
    if (!IsCurrent(opening_)) {
        alGenBuffers(1, &name_);
        Hand(name_, *this, Decode(0, frames_));
        opening_ = output.opening;
    }
    return name_;
}

AudioVoice::AudioVoice(std::shared_ptr<AudioBuffer> buffer, const Settings& settings) : buffer_(std::move(buffer)) {
    if (!AudioDevice::IsOpen() || !buffer_) {
        return;
    }
    // Clears any earlier error, so that the check below speaks of `alGenSources` alone.
    alGetError();
    alGenSources(1, &name_);
    if (alGetError() != AL_NO_ERROR) {
        return;  // Every voice of the device is busy: this sound stays silent.
    }
    // Set only once there is a source; a voice that returned earlier keeps 0, and its other
    // methods do nothing.
    opening_ = output.opening;
    loops_ = settings.loop;
    if (buffer_->IsStreamed()) {
        StartStream();
    } else {
        alSourcei(name_, AL_BUFFER, static_cast<ALint>(buffer_->Upload()));
    }
    // Comes after `StartStream`, because `Apply` tells a long sound by its pieces.
    Apply(settings);
    alSourcePlay(name_);
}

AudioVoice::~AudioVoice() {
    // The list holds plain pointers, so the voice leaves it even when its device is gone.
    std::erase(streams, this);
    if (IsCurrent(opening_)) {
        // The source goes first: OpenAL refuses to delete a buffer that a source still uses.
        // `buffer_` is released later still, after this body.
        alDeleteSources(1, &name_);
        if (!pieces_.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(pieces_.size()), pieces_.data());
        }
    }
}

void AudioVoice::Apply(const Settings& settings) {
    if (!IsCurrent(opening_)) {
        return;
    }
    alSourcef(name_, AL_GAIN, settings.gain);
    alSourcef(name_, AL_PITCH, settings.pitch);
    // A stream loops by queueing its beginning again.
    loops_ = settings.loop;
    // Looping set on the source would repeat just the queued pieces, which would then never count
    // as processed and never be refilled.
    alSourcei(name_, AL_LOOPING, settings.loop && pieces_.empty() ? AL_TRUE : AL_FALSE);
}

bool AudioVoice::IsSounding() const {
    if (!IsCurrent(opening_)) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(name_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || pieces_.empty()) {
        return state == AL_PLAYING;
    }
    ALint queued = 0;
    ALint processed = 0;
    alGetSourcei(name_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(name_, AL_BUFFERS_PROCESSED, &processed);
    return queued > processed;
}

void AudioVoice::StartStream() {
    pieces_.resize(kQueuedPieces);
    alGenBuffers(static_cast<ALsizei>(pieces_.size()), pieces_.data());
    // All pieces start out idle, so `FeedStream` fills the whole queue before the constructor
    // starts the source.
    idle_ = pieces_;
    streams.push_back(this);
    FeedStream();
}

void AudioVoice::FeedStream() {
    ALint processed = 0;
    alGetSourcei(name_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint piece = 0;
        alSourceUnqueueBuffers(name_, 1, &piece);
        idle_.push_back(piece);
    }
    // When the sound is over `FillPiece` refuses, and the piece stays idle.
    while (!idle_.empty() && FillPiece(idle_.back())) {
        alSourceQueueBuffers(name_, 1, &idle_.back());
        idle_.pop_back();
    }
    // A frame longer than what was queued lets the source run dry: it goes on with what came since.
    ALint state = AL_INITIAL;
    ALint queued = 0;
    alGetSourcei(name_, AL_SOURCE_STATE, &state);
    alGetSourcei(name_, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0) {
        alSourcePlay(name_);
    }
}

bool AudioVoice::FillPiece(unsigned piece) {
    if (next_frame_ >= buffer_->Frames()) {
        if (!loops_) {
            return false;
        }
        next_frame_ = 0;
    }
    // The piece before the end may be shorter: 100,000 frames at 44,100 Hz make four pieces of
    // 22,050 and one of 11,800. A looping sound then starts its next piece at frame 0.
    const std::vector<int16_t> values = buffer_->Decode(next_frame_, PieceFrames(*buffer_));
    next_frame_ += values.size() / static_cast<size_t>(buffer_->Channels());
    Hand(piece, *buffer_, values);
    return true;
}

}  // namespace zqd
