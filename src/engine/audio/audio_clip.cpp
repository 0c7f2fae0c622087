#include "engine/audio/audio_clip.h"

#include <bit>
#include <cstring>
#include <optional>

#include "base/byte_stream.h"
#include "base/checked.h"
#include "engine/assets/asset_type.h"

namespace zqd {
namespace {

constexpr int kMaxSampleRate = 384'000;
constexpr uint16_t kIntegerSamples = 1;
constexpr uint16_t kFloatSamples = 3;
constexpr uint16_t kExtensible = 0xFFFE;

struct WavFormat {
    uint16_t encoding = 0;
    uint16_t channels = 0;
    int32_t sample_rate = 0;
    uint16_t bits = 0;
};

WavFormat ReadFormat(ByteReader chunk) {
    WavFormat format;
    format.encoding = chunk.Read<uint16_t>();
    format.channels = chunk.Read<uint16_t>();
    format.sample_rate = chunk.Read<int32_t>();
    chunk.Skip(6);  // bytes per second and per frame
    format.bits = chunk.Read<uint16_t>();
    if (format.encoding == kExtensible) {
        chunk.Skip(8);  // size, valid bits and speaker mask
        format.encoding = chunk.Read<uint16_t>();
    }
    const bool integers =
        format.encoding == kIntegerSamples && format.bits % 8 == 0 && format.bits >= 8 && format.bits <= 32;
    const bool floats = format.encoding == kFloatSamples && format.bits == 32;
    if (!(integers || floats) || format.channels == 0) throw Error("The sound's sample format is not supported");
    return format;
}

int16_t ReadSample(ByteReader& data, const WavFormat& format) {
    if (format.encoding == kFloatSamples) return ToInt<int16_t>(std::bit_cast<float>(data.Read<uint32_t>()) * 32767.f);
    if (format.bits == 8) return static_cast<int16_t>((data.Read<uint8_t>() - 128) * 256);
    data.Skip(format.bits / 8 - 2);
    return data.Read<int16_t>();
}

AudioSamples ReadSamples(ByteReader data, const WavFormat& format) {
    const size_t frames = data.Rest().size() / (format.bits / 8) / format.channels;
    AudioSamples samples{format.sample_rate, format.channels, std::vector<int16_t>(frames * format.channels)};
    // The usual form is the one kept in memory: copied whole.
    if (format.encoding == kIntegerSamples && format.bits == 16 && std::endian::native == std::endian::little) {
        if (!samples.values.empty())
            std::memcpy(samples.values.data(), data.Rest().data(), samples.values.size() * sizeof(int16_t));
        return samples;
    }
    for (int16_t& value : samples.values) value = ReadSample(data, format);
    return samples;
}

Shared<AudioClip> LoadClip(AssetFile& file) {
    return MakeShared<AudioClip>(AudioClip::DecodeWav(file.content));
}

const AssetType kClipType({".wav"}, LoadClip);

}  // namespace

AudioClip::AudioClip(AudioSamples samples) {
    if (samples.channels < 1 || samples.channels > 2 || samples.sample_rate < 1 ||
        samples.sample_rate > kMaxSampleRate) {
        throw Error("The sound's channels or sample rate are not supported");
    }
    buffer_ = std::make_shared<AudioBuffer>(std::move(samples));
}

AudioSamples AudioClip::DecodeWav(ByteSpan wav) {
    ByteReader reader(wav);
    const std::string_view header = AsText(reader.Take(12));
    if (!header.starts_with("RIFF") || !header.ends_with("WAVE")) throw Error("The data is not a WAV sound");

    std::optional<WavFormat> format;
    while (true) {
        const std::string_view id = AsText(reader.Take(4));
        const ByteSpan chunk = reader.Take(reader.Read<uint32_t>());
        if (id == "data" && format) return ReadSamples(ByteReader(chunk), *format);
        if (id == "fmt ") format = ReadFormat(ByteReader(chunk));
        reader.Skip(chunk.size() % 2);
    }
}

float AudioClip::Length() const {
    if (!buffer_) return 0;
    const AudioSamples& samples = buffer_->Samples();
    return Ratio(static_cast<double>(samples.values.size()), samples.sample_rate * samples.channels);
}

}  // namespace zqd
