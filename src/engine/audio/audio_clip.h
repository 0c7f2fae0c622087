#pragma once

#include <memory>
#include <string>

#include "base/shared.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_device.h"

namespace zqd {

// A sound in memory. As an asset it is a ".wav" file, whose samples are decoded only as they are played.
class AudioClip : public Asset {
public:
    // Throws unless the samples are of one or two channels at a sensible rate.
    explicit AudioClip(AudioSamples samples);
    // Keeps the file. Throws as `DecodeWav` does, and as the constructor above.
    explicit AudioClip(Bytes wav);
    // Reads the file's header now, and its samples from the file each time that they are played. Throws as the
    // constructor above does; samples in any form but the usual one are read and converted at once.
    static Shared<AudioClip> FromFile(const std::string& path);

    // Reads uncompressed WAV of 8 to 32 bits, or of floats. Throws for anything else.
    static AudioSamples DecodeWav(ByteSpan wav);

    // In seconds.
    float Length() const;
    const std::shared_ptr<AudioBuffer>& Buffer() const { return buffer_; }

    void DropContent() override { buffer_.reset(); }

private:
    explicit AudioClip(std::shared_ptr<AudioBuffer> buffer) : buffer_(std::move(buffer)) {}

    std::shared_ptr<AudioBuffer> buffer_;
};

}  // namespace zqd
