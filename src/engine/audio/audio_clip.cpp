#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "base/byte_stream.h"
#include "base/checked.h"
#include "base/files.h"
#include "base/log.h"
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

// Where a file's samples lie, and in what form.
struct WavSamples {
    WavFormat format;
    ByteSpan data;

    size_t SampleBytes() const { return format.bits / 8; }
    size_t Frames() const { return data.size() / SampleBytes() / format.channels; }
    // The usual form, the one kept in memory, which is copied as it is.
    bool IsPlain() const {
        return format.encoding == kIntegerSamples && format.bits == 16 && std::endian::native == std::endian::little;
    }
};

WavSamples FindSamples(ByteSpan wav) {
    ByteReader reader(wav);
    const std::string_view header = AsText(reader.Take(12));
    if (!header.starts_with("RIFF") || !header.ends_with("WAVE")) throw Error("The data is not a WAV sound");

    std::optional<WavFormat> format;
    while (true) {
        const std::string_view id = AsText(reader.Take(4));
        const ByteSpan chunk = reader.Take(reader.Read<uint32_t>());
        if (id == "data" && format) return {*format, chunk};
        if (id == "fmt ") format = ReadFormat(ByteReader(chunk));
        reader.Skip(chunk.size() % 2);
    }
}

void DecodeFrames(const WavSamples& wav, size_t first, std::span<int16_t> out) {
    ByteReader data(wav.data);
    data.Skip(first * wav.format.channels * wav.SampleBytes());
    if (wav.IsPlain()) {
        if (!out.empty()) std::memcpy(out.data(), data.Take(out.size_bytes()).data(), out.size_bytes());
        return;
    }
    for (int16_t& value : out) value = ReadSample(data, wav.format);
}

void CheckShape(int channels, int sample_rate) {
    if (channels < 1 || channels > 2 || sample_rate < 1 || sample_rate > kMaxSampleRate) {
        throw Error("The sound's channels or sample rate are not supported");
    }
}

// Where the samples lie in a file on disk: the chunks before them are read one by one, as `FindSamples` walks them.
struct WavFile {
    WavFormat format;
    int64_t data_at = 0;
    size_t data_size = 0;
};

void CheckWithin(int64_t offset, size_t size, int64_t file_size) {
    if (offset < 0 || offset + static_cast<int64_t>(size) > file_size) throw Error("The WAV sound is cut short");
}

// The file's first bytes, where the chunks before the samples usually lie, read at once; the others as they are asked.
class WavHeader {
public:
    explicit WavHeader(std::string path) : path_(std::move(path)) {
        // Read into storage that nothing clears first; only what was read is kept. The size is that of the file
        // opened for it, so that the file is looked up once.
        std::array<uint8_t, kFirst> first;
        const size_t read = ReadFileAt(path_, 0, first, size_);
        first_.assign(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(read));
    }

    int64_t Size() const { return size_; }

    Bytes Read(int64_t offset, size_t size) const {
        CheckWithin(offset, size, size_);
        if (offset + static_cast<int64_t>(size) <= static_cast<int64_t>(first_.size())) {
            const auto begin = first_.begin() + static_cast<std::ptrdiff_t>(offset);
            return {begin, begin + static_cast<std::ptrdiff_t>(size)};
        }
        Bytes bytes(size);
        if (ReadFileAt(path_, offset, bytes) != size) throw Error("The WAV sound is cut short");
        return bytes;
    }

private:
    // Room for the chunks that usually come before the samples, with some to spare.
    static constexpr int64_t kFirst = 512;

    std::string path_;
    int64_t size_ = 0;
    Bytes first_;
};

WavFile FindSamplesInFile(const std::string& path) {
    const WavHeader file(path);
    const Bytes header = file.Read(0, 12);
    const std::string_view riff = AsText(header);
    if (!riff.starts_with("RIFF") || !riff.ends_with("WAVE")) throw Error("The data is not a WAV sound");

    std::optional<WavFormat> format;
    for (int64_t at = 12;;) {
        const Bytes chunk_header = file.Read(at, 8);
        ByteReader reader(chunk_header);
        const std::string_view id = AsText(reader.Take(4));
        const auto size = reader.Read<uint32_t>();
        at += 8;
        if (id == "data" && format) {
            CheckWithin(at, size, file.Size());
            return {*format, at, size};
        }
        if (id == "fmt ") format = ReadFormat(ByteReader(file.Read(at, size)));
        at += size + size % 2;
    }
}

Shared<AudioClip> LoadClip(AssetFile& file) {
    if (!file.disk_file.empty()) return AudioClip::FromFile(file.disk_file);
    return MakeShared<AudioClip>(std::move(file.content));
}

const AssetType kClipType({".wav"}, LoadClip, AssetType::Content::OnDisk);

}  // namespace

AudioClip::AudioClip(AudioSamples samples) {
    CheckShape(samples.channels, samples.sample_rate);
    buffer_ = std::make_shared<AudioBuffer>(std::move(samples));
}

AudioClip::AudioClip(Bytes wav) {
    auto file = std::make_shared<const Bytes>(std::move(wav));
    const WavSamples samples = FindSamples(*file);
    CheckShape(samples.format.channels, samples.format.sample_rate);
    // Any other form is converted at once, so that a sample out of range fails the loading rather than the playing.
    if (!samples.IsPlain()) {
        buffer_ = std::make_shared<AudioBuffer>(DecodeWav(*file));
        return;
    }
    buffer_ = std::make_shared<AudioBuffer>(
        samples.format.sample_rate, samples.format.channels, samples.Frames(),
        [file, samples](size_t first, std::span<int16_t> out) { DecodeFrames(samples, first, out); });
}

Shared<AudioClip> AudioClip::FromFile(const std::string& path) {
    const WavFile wav = FindSamplesInFile(path);
    CheckShape(wav.format.channels, wav.format.sample_rate);
    const WavSamples shape{wav.format, {}};
    if (!shape.IsPlain()) return MakeShared<AudioClip>(ReadFile(path));
    const size_t frame_bytes = shape.SampleBytes() * wav.format.channels;
    // A file that has gone or shrunk since sounds as silence where its samples are missing.
    auto warned = std::make_shared<bool>(false);
    auto buffer = std::make_shared<AudioBuffer>(
        wav.format.sample_rate, wav.format.channels, wav.data_size / frame_bytes,
        [path, wav, frame_bytes, warned](size_t first, std::span<int16_t> out) {
            const std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(out.data()), out.size_bytes());
            size_t read = 0;
            try {
                read = ReadFileAt(path, wav.data_at + static_cast<int64_t>(first * frame_bytes), bytes);
            } catch (const FileError& failure) {
                if (!std::exchange(*warned, true)) LogWarning(failure.what());
            }
            if (read < bytes.size()) std::memset(bytes.data() + read, 0, bytes.size() - read);
        });
    return Shared<AudioClip>(std::shared_ptr<AudioClip>(new AudioClip(std::move(buffer))));
}

AudioSamples AudioClip::DecodeWav(ByteSpan wav) {
    const WavSamples found = FindSamples(wav);
    AudioSamples samples{found.format.sample_rate, found.format.channels,
                         std::vector<int16_t>(found.Frames() * found.format.channels)};
    DecodeFrames(found, 0, samples.values);
    return samples;
}

float AudioClip::Length() const {
    if (!buffer_) return 0;
    return Ratio(static_cast<double>(buffer_->Frames()), buffer_->SampleRate());
}

}  // namespace zqd
