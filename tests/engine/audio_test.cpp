#include <gmock/gmock.h>

#include "base/byte_stream.h"
#include "base/resources.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_source.h"
#include "tests/support/engine/scene_test.h"
#include "tests/support/engine/test_sound.h"

namespace zqd {
namespace {

using Audio = SceneTest;

Bytes Wav(uint16_t encoding, uint16_t channels, uint16_t bits, const Bytes& data) {
    ByteWriter wav;
    wav.Append(AsBytes("RIFF....WAVEodd "));
    wav.Write<uint32_t>(1);
    wav.Append(AsBytes("x.fmt "));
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
