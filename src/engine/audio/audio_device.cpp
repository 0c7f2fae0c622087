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
    float volume = 1.0f;
};

constinit Output output;

bool IsCurrent(int opening) {
    return output.context != nullptr && opening == output.opening;
}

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
    output = {device, context, loopback, output.opening + 1, output.volume};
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
    std::vector<float> samples(static_cast<size_t>(frames));
    alcRenderSamplesSOFT(output.device, samples.data(), frames);
    return samples;
}

float AudioDevice::Volume() {
    return output.volume;
}

void AudioDevice::SetVolume(float volume) {
    output.volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (IsOpen()) {
        alListenerf(AL_GAIN, output.volume);
    }
}

AudioBuffer::~AudioBuffer() {
    if (IsCurrent(opening_)) {
        alDeleteBuffers(1, &name_);
    }
}

unsigned AudioBuffer::Upload() {
    if (!IsCurrent(opening_)) {
        alGenBuffers(1, &name_);
        alBufferData(name_, samples_.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples_.values.data(),
                     static_cast<ALsizei>(samples_.values.size() * sizeof(int16_t)), samples_.sample_rate);
        opening_ = output.opening;
    }
    return name_;
}

AudioVoice::AudioVoice(std::shared_ptr<AudioBuffer> buffer, const Settings& settings) : buffer_(std::move(buffer)) {
    if (!AudioDevice::IsOpen() || !buffer_) {
        return;
    }
    alGetError();
    alGenSources(1, &name_);
    if (alGetError() != AL_NO_ERROR) {
        return;  // Every voice of the device is busy: this sound stays silent.
    }
    opening_ = output.opening;
    alSourcei(name_, AL_BUFFER, static_cast<ALint>(buffer_->Upload()));
    Apply(settings);
    alSourcePlay(name_);
}

AudioVoice::~AudioVoice() {
    if (IsCurrent(opening_)) {
        alDeleteSources(1, &name_);
    }
}

void AudioVoice::Apply(const Settings& settings) {
    if (!IsCurrent(opening_)) {
        return;
    }
    alSourcef(name_, AL_GAIN, settings.gain);
    alSourcef(name_, AL_PITCH, settings.pitch);
    alSourcei(name_, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

bool AudioVoice::IsSounding() const {
    if (!IsCurrent(opening_)) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(name_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace zqd
