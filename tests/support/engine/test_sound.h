#pragma once

#include <algorithm>
#include <cmath>

#include "base/shared.h"
#include "engine/audio/audio_clip.h"

namespace zqd {

inline constexpr int kTestSampleRate = 22050;

// A steady tone at half the full level.
inline Shared<AudioClip> MakeTone(float seconds, const std::string& name = "tone") {
    AudioSamples samples{kTestSampleRate, 1, std::vector<int16_t>(static_cast<size_t>(seconds * kTestSampleRate))};
    for (size_t i = 0; i < samples.values.size(); ++i)
        samples.values[i] = static_cast<int16_t>(16384 * std::sin(i * 0.1));
    auto clip = MakeShared<AudioClip>(std::move(samples));
    clip->SetName(name);
    return clip;
}

// Hears what the sources play, for as long as it lives.
class TestEar {
public:
    TestEar() {
        if (!AudioDevice::OpenLoopback(kTestSampleRate)) throw Error("There is no loopback sound output");
    }
    TestEar(const TestEar&) = delete;
    ~TestEar() { AudioDevice::Close(); }

    // The peak of the next tenth of a second, after the mixer has settled.
    float Level() const {
        AudioDevice::Render(kTestSampleRate / 20);
        return std::ranges::max(AudioDevice::Render(kTestSampleRate / 20));
    }
};

}  // namespace zqd
