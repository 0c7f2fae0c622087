/*
 * Drives the static calls of the audio player through the single component that the fixture makes,
 * steps time, and checks the scene objects and sources that come back. The callback from the
 * fixture appends its `interrupted` flag to a list, so comparing the list at the end of a test
 * shows how many endings were reported, in which order and of which kind. Returned references read
 * as false once their object is gone, which is how the tests see that music has been removed.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "qjlib/engine/qj_audio.h"
#include "tests/support/engine/scene_test.h"
#include "tests/support/engine/test_sound.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using Fade = QJ_Audio::AudioFade;

class AudioPlayer : public SceneTest {
protected:
    QJ_Audio::Notify Note() {
        return Bind(this, [this](Ref<SceneObject>, bool interrupted) { interrupted_.Add(interrupted); });
    }
    static Ref<AudioSource> Source(const Ref<SceneObject>& object) { return object->GetComponent<AudioSource>(); }
    // The one-shot sources are found by name below the player's own object, with indices that
    // start at 0.
    Ref<AudioSource> OneShot(int index) const {
        return Source(player_->Object().Find(Format("OneShotSound-{0}", index)));
    }

    Ref<QJ_Audio> player_ = Make<QJ_Audio>();
    List<bool> interrupted_;
};

TEST_F(AudioPlayer, MusicFadesOnRealTimeAndEndsOnGameTime) {
    Time::SetScale(0.5f);
    QJ_Audio::SetMusicVolume(0.8f);
    const Ref<SceneObject> music = QJ_Audio::PlayMusic(MakeTone(3, "theme"), true, false, Fade::Both, 1, Note());
    EXPECT_EQ(music->Name(), "Music-theme");
    EXPECT_EQ(Source(music)->Volume(), 0);
    StepFor(0.5f);
    EXPECT_NEAR(Source(music)->Volume(), 0.4f, 0.03f);
    // The fade-out begins after two seconds of game time, and takes the player's own two seconds.
    StepFor(3.4f);
    EXPECT_EQ(Source(music)->Volume(), 0.8f);
    StepFor(1.1f);
    EXPECT_NEAR(Source(music)->Volume(), 0.4f, 0.03f);
    StepFor(1.1f);
    EXPECT_FALSE(music);
    EXPECT_THAT(interrupted_, ElementsAre(false));
}

TEST_F(AudioPlayer, EveryOtherEndCountsAsAnInterruption) {
    QJ_Audio::PlayMusic(MakeTone(0.5f), Note());
    // Starting the loop ends the first music before its half second is over, which accounts for
    // the first `true`. The loop then outlives its own clip length four times over.
    const Ref<SceneObject> loop = QJ_Audio::PlayMusic(MakeTone(0.5f), true, true, Fade::None, 0, Note());
    StepFor(2);
    QJ_Audio::StopAudio(loop, false, 1);
    // Stopping music that is already fading must not report its end twice: the final list has one
    // entry for each of the three pieces.
    QJ_Audio::StopAudio(loop, false, 1);
    EXPECT_TRUE(QJ_Audio::IsPlayingMusic());
    StepFor(1.1f);
    EXPECT_FALSE(QJ_Audio::IsPlayingMusic());

    const Ref<SceneObject> fading = QJ_Audio::PlayMusic(MakeTone(9), Note());
    QJ_Audio::AllMusicStop(false);
    // Here the player stops counting the music as playing at once, although its source is still
    // audible while it fades. A fading StopAudio, as above, keeps it counted until the fade is
    // over.
    EXPECT_FALSE(QJ_Audio::IsPlayingMusic());
    EXPECT_TRUE(Source(fading)->IsPlaying());
    StepFor(2.1f);
    EXPECT_FALSE(fading);
    EXPECT_THAT(interrupted_, ElementsAre(true, true, true));
}

// The callback runs while the player is in the middle of stopping. It stops the same music again,
// which must do no harm, and the music it starts must survive the AllMusicStop that caused the
// call.
TEST_F(AudioPlayer, ANotificationMayStopAndStartMusic) {
    QJ_Audio::PlayMusic(MakeTone(1), Bind(this, [this](Ref<SceneObject> music, bool) {
                            QJ_Audio::StopAudio(music, true);
                            QJ_Audio::PlayMusic(MakeTone(1), Note());
                        }));
    QJ_Audio::AllMusicStop(true);
    EXPECT_TRUE(QJ_Audio::IsPlayingMusic());
    player_->Object().Destroy();
    Step();
    // Without a live player the static calls return null or false instead of failing.
    EXPECT_FALSE(QJ_Audio::PlayMusic(MakeTone(1)));
    EXPECT_FALSE(QJ_Audio::IsPlayingMusic());
}

TEST_F(AudioPlayer, ASecondReleaseCannotCutOffAnotherSound) {
    const Ref<SceneObject> first = QJ_Audio::PlaySoundPool(MakeTone(0.5f, "step"));
    EXPECT_EQ(first->Name(), "Audio-step");
    // The fade would last two seconds, but the clip ends after half a second, so the source is
    // back in the pool, under its idle name, before the fade is done.
    QJ_Audio::StopAudio(first, false, 2);
    StepFor(0.6f);
    EXPECT_EQ(first->Name(), "AudioSource");
    QJ_Audio::StopAudio(first, true);
    QJ_Audio::StopAudio(first, false, 1);

    List<Ref<SceneObject>> loops;
    // The second loop gets the very object that was released twice. Neither the old fade nor the
    // late stops may touch it, hence the checks for full volume below.
    for (int i = 0; i < 3; ++i) loops.Add(QJ_Audio::PlaySoundLoop(MakeTone(0.5f), i == 2 ? 4 : 0));
    EXPECT_EQ(loops[1], first);
    EXPECT_NE(loops[2], first);
    StepFor(3);
    for (const Ref<SceneObject>& loop : loops) {
        EXPECT_TRUE(Source(loop)->IsPlaying());
        EXPECT_EQ(Source(loop)->Volume(), 1);
    }
    // The third loop was given four seconds and 4.1 have passed, so its object is idle again and
    // serves the next sound. The loops given 0 have no such end.
    StepFor(1.1f);
    EXPECT_EQ(QJ_Audio::PlaySoundPool(MakeTone(1)), loops[2]);
}

TEST_F(AudioPlayer, OneShotsTakeTheirSourcesInTurn) {
    const Shared<AudioClip> click = MakeTone(1);
    QJ_Audio::SoundMute(true);
    QJ_Audio::PlayOneShotSound(click);
    QJ_Audio::SoundMute(false);
    // The muted call takes no turn: pitch 1.5 goes to source 0, 2 to source 1, and 3 to source 0
    // again. Had it taken one, the last two pitches would sit the other way round.
    for (const float pitch : {1.5f, 2.f, 3.f}) QJ_Audio::PlayOneShotSound(click, pitch);
    EXPECT_EQ(OneShot(0)->Pitch(), 3);
    EXPECT_EQ(OneShot(1)->Pitch(), 2);
    QJ_Audio::StopAllOneShotSound();

    QJ_Audio::AudioSessionEnabled = false;
    QJ_Audio::PlayOneShotSound(click);
    EXPECT_FALSE(QJ_Audio::PlaySoundPool(click));
    QJ_Audio::AudioSessionEnabled = true;
    EXPECT_FALSE(OneShot(0)->IsPlaying() || OneShot(1)->IsPlaying());
}

TEST_F(AudioPlayer, MusicAndSoundsObeyTheirOwnVolumeAndMute) {
    const TestEar ear;
    QJ_Audio::PlayMusic(MakeTone(5));
    const float full = ear.Level();
    ASSERT_GT(full, 0.2f);
    QJ_Audio::SetSoundVolume(0.25f);
    QJ_Audio::SetMusicVolume(0.5f);
    // The sound volume of 0.25 has no effect on music, which follows its own 0.5.
    EXPECT_NEAR(ear.Level(), full / 2, 0.02f);
    QJ_Audio::MusicMute(true);
    QJ_Audio::PlaySoundLoop(MakeTone(1), 0);
    EXPECT_NEAR(ear.Level(), full / 4, 0.02f);
    QJ_Audio::SoundMute(true);
    EXPECT_LT(ear.Level(), 0.001f);

    QJ_Audio::SoundMute(false);
    QJ_Audio::MusicMute(false);
    QJ_Audio::UnInit();
    EXPECT_LT(ear.Level(), 0.001f);
}

}  // namespace
}  // namespace zqd
