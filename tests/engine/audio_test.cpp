#include <gmock/gmock.h>

#include <cmath>

#include "base/byte_stream.h"
#include "base/files.h"
#include "base/guards.h"
#include "base/resources.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_source.h"
#include "tests/support/engine/scene_test.h"
#include "tests/support/engine/test_sound.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using Audio = SceneTest;

// A chunk of `filler` bytes comes before the format, padded to an even length as chunks are.
Bytes Wav(uint16_t encoding, uint16_t channels, uint16_t bits, const Bytes& data, uint32_t filler = 1) {
    ByteWriter wav;
    wav.Append(AsBytes("RIFF....WAVEodd "));
    wav.Write<uint32_t>(filler);
    wav.Append(Bytes(filler + filler % 2, 'x'));
    wav.Append(AsBytes("fmt "));
    wav.Write<uint32_t>(16);
    wav.Write(encoding);
    wav.Write(channels);
    wav.Write<uint32_t>(8000);
    wav.Append(Bytes(6));
    wav.Write(bits);
    wav.Append(AsBytes("data"));
    wav.Write(static_cast<uint32_t>(data.size()));
    wav.Append(data);
    return wav.Take();
}

TEST_F(Audio, WavFormsAreReadAndDamageIsRefused) {
    const Bytes forms[] = {Wav(1, 1, 8, {0xC0, 0}), Wav(1, 2, 16, {0, 0x40, 0, 0x80}),
                           Wav(1, 1, 16, {0, 0x40, 0, 0x80, 7}), Wav(1, 1, 24, {9, 0, 0x40, 9, 0, 0x80}),
                           Wav(3, 1, 32, {0, 1, 0, 0x3F, 0, 0, 0, 0xC0})};
    for (const Bytes& wav : forms) {
        EXPECT_THAT(AudioClip::DecodeWav(wav).values, testing::ElementsAre(16384, -32768));
        for (size_t size = 0; size < wav.size(); ++size)
            EXPECT_THROW(AudioClip::DecodeWav(ByteSpan(wav).first(size)), Error);
    }
    for (const Bytes& wav : {Wav(2, 1, 16, {}), Wav(1, 0, 16, {}), Wav(1, 6, 16, {}), Wav(1, 1, 0, {})}) {
        EXPECT_THROW(AudioClip{AudioClip::DecodeWav(wav)}, Error);
    }
}

// Read from a file on disk, a sound takes its samples from the file as they are played.
TEST_F(Audio, ASoundReadFromItsFileDecodesAsInMemoryAndRefusesTheSameDamage) {
    const TempFolder folder;
    const std::string path = folder / "sound.wav";
    // The last has its format and its samples past the first bytes, which are read at once.
    const Bytes forms[] = {Wav(1, 1, 8, {0xC0, 0}), Wav(1, 2, 16, {0, 0x40, 0, 0x80}),
                           Wav(1, 1, 16, {0, 0x40, 0, 0x80, 7}), Wav(3, 1, 32, {0, 1, 0, 0x3F, 0, 0, 0, 0xC0}),
                           Wav(1, 2, 16, {0, 0x40, 0, 0x80}, 601)};
    for (const Bytes& wav : forms) {
        WriteFileAtomically(path, AsText(wav));
        const Shared<AudioClip> clip = AudioClip::FromFile(path);
        EXPECT_THAT(clip->Buffer()->Decode(0, 2), testing::ElementsAre(16384, -32768));
        if (clip->Buffer()->Channels() == 1) EXPECT_THAT(clip->Buffer()->Decode(1, 5), testing::ElementsAre(-32768));
        for (size_t size = 0; size < wav.size(); ++size) {
            WriteFileAtomically(path, AsText(ByteSpan(wav).first(size)));
            EXPECT_THROW(AudioClip::FromFile(path), Error) << size;
        }
    }
    for (const Bytes& wav : {Wav(2, 1, 16, {}), Wav(1, 0, 16, {}), Wav(1, 6, 16, {}), Wav(1, 1, 0, {})}) {
        WriteFileAtomically(path, AsText(wav));
        EXPECT_THROW(AudioClip::FromFile(path), Error);
    }

    // What is no longer there to read sounds as silence.
    WriteFileAtomically(path, AsText(Wav(1, 2, 16, {0, 0x40, 0, 0x80})));
    const Shared<AudioClip> clip = AudioClip::FromFile(path);
    RemoveFile(path);
    EXPECT_THAT(clip->Buffer()->Decode(0, 2), testing::ElementsAre(0, 0));
}

// A tone at half the full level, at the rate that `Wav` writes, for `loud` seconds and then silent for `quiet`.
Bytes ToneWav(float loud, float quiet) {
    constexpr int kRate = 8000;
    ByteWriter data;
    for (int i = 0; i < static_cast<int>((loud + quiet) * kRate); ++i) {
        data.Write(static_cast<int16_t>(i < loud * kRate ? 16384 * std::sin(i * 0.5) : 0));
    }
    return Wav(1, 1, 16, data.Take());
}

// Hears `seconds` without looking, in the steps that a game's frames would take.
void Listen(float seconds) {
    for (int step = 0; step < static_cast<int>(seconds * 10); ++step) AudioDevice::Render(kTestSampleRate / 10);
}

TEST_F(Audio, ALongSoundIsHandedOnInPiecesAsItPlaysAndLoops) {
    const TestEar ear;
    const auto clip = MakeShared<AudioClip>(ToneWav(2.5f, 2.5f));
    EXPECT_FLOAT_EQ(clip->Length(), 5);
    const Ref<AudioSource> source = Make<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    EXPECT_GT(ear.Level(), 0.2f);
    Listen(2.5f);
    EXPECT_LT(ear.Level(), 0.001f);
    Listen(2.4f);
    EXPECT_GT(ear.Level(), 0.2f);

    // It plays to its end once more, where it would begin again if it still looped.
    source->SetLoop(false);
    EXPECT_GT(ear.Level(), 0.2f);
    Listen(4.8f);
    EXPECT_LT(ear.Level(), 0.001f);
}

TEST_F(Audio, TheShippedSoundsLoad) {
    const List<std::string> paths = Resources::ListFolder("Sound");
    ASSERT_FALSE(paths.IsEmpty());
    for (const std::string& path : paths) EXPECT_GT(Assets::Load<AudioClip>(path)->Length(), 0) << path;
}

TEST_F(Audio, SourcesKeepRealTimeWithoutADevice) {
    Time::SetScale(0);
    const Ref<AudioSource> source = Make<AudioSource>();
    source->SetClip(MakeTone(2));
    source->Play();
    StepFor(0.5f);
    source->SetPitch(2);
    StepFor(0.5f);
    EXPECT_NEAR(source->PlayPosition(), 1.5f, 0.06f);
    StepFor(0.3f);
    source->SetLoop(true);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    StepFor(1.25f);
    EXPECT_NEAR(source->PlayPosition(), 0.5f, 0.06f);
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, TheDeviceSoundsAsTheSourceSays) {
    const TestEar ear;
    const Ref<AudioSource> source = Make<AudioSource>();
    source->SetClip(MakeTone(0.25f));
    source->SetLoop(true);
    source->Play();
    const float full = ear.Level();
    EXPECT_GT(full, 0.2f);
    source->SetVolume(0.5f);
    EXPECT_NEAR(ear.Level(), full / 2, 0.02f);
    source->SetMute(true);
    EXPECT_LT(ear.Level(), 0.001f);
    source->SetMute(false);
    EXPECT_NEAR(ear.Level(), full / 2, 0.02f);
    source->Stop();
    EXPECT_LT(ear.Level(), 0.001f);

    source->PlayOneShot(MakeTone(1));
    source->PlayOneShot(MakeTone(1));
    EXPECT_NEAR(ear.Level(), full, 0.02f);
    source->Object().Destroy();
    EXPECT_LT(ear.Level(), 0.001f);
}

}  // namespace
}  // namespace zqd
