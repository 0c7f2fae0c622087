/*
 * Exercises particle effects, camera blur and sounds through the singletons that hold their state.
 * The effect tests load an effect into FxParticleCamera, play its emitters by name and step time
 * to see when callbacks arrive and when playing ends. The sound tests drive SoundManager and then
 * look at the scene's AudioSource components, so they judge what really plays. Taps are sent with
 * UICamera::Notify, and a tap that sounds twice shows up as a logged error, which TakeErrors hands
 * over.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/render/blur_effect.h"
#include "engine/scene/scene.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_root.h"
#include "system/save/save_data.h"
#include "tests/support/ui/interface_test.h"
#include "ui/anim/camera_blur.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"

namespace zqd {
namespace {

class EffectsTest : public InterfaceTest {
protected:
    static FxParticleCamera& Effects() { return FxParticleCamera::Instance(); }
    // The spot is a child of the first UI root, so x and the fixed height of 100 are in that
    // root's local units.
    static Ref<SceneObject> Spot(float x) {
        const Ref<SceneObject> spot = SceneObject::Create("Spot", &UIRoot::First()->Object());
        spot->SetLocalPosition({x, 100, 0});
        return spot;
    }
    // Counts sources, not clips: one clip on three playing sources gives 3. The test for a clip
    // comes before its name is read, since a source may have none.
    static int Playing(const std::string& clip) {
        const auto plays = [&](const Ref<AudioSource>& source) {
            return source->IsPlaying() && source->Clip() && source->Clip()->Name() == clip;
        };
        return Scene::FindComponents<AudioSource>().FindAll(plays).Count();
    }
    // The result shares ownership of the clip. A test that wants to know whether the clip stays
    // loaded must keep only a weak pointer, or it would keep the clip alive itself.
    static Shared<AudioClip> PlayingClip(const std::string& clip) {
        for (const Ref<AudioSource>& source : Scene::FindComponents<AudioSource>()) {
            if (source->IsPlaying() && source->Clip() && source->Clip()->Name() == clip) return source->Clip();
        }
        return nullptr;
    }
};

TEST_F(EffectsTest, AChainPlaysAtEachTargetAndReportsItsHitOnce) {
    // Act starts Hit at 0.5 s and Hit reports OnHit 0.1 s into its own run, so a hit is due 0.6 s
    // after Act begins.
    AddTemplate("Chain", R"(<Effect>
        <Emitter name="Act" image="dot" queue="3100" end_time="1"><ParticleEvent type="PlayEmitter" text="Hit" time="0.5"/></Emitter>
        <Emitter name="Hit" image="dot" queue="1500" end_time="0.8"><ParticleEvent action="OnHit" time="0.1"/></Emitter>
      </Effect>)");
    EXPECT_FALSE(Effects().LoadEffectImmediate("Missing", 0));
    ASSERT_TRUE(Effects().LoadEffectImmediate("Chain", 2000));
    const Ref<ParticleSystem> system = Effects().GetEffect("Chain")->Particle();
    // Dividing by the root's scale leaves 1 when the particles are sized in the units of the
    // interface, whatever the size of the screen.
    EXPECT_NEAR(system->ParticleScale().y / UIRoot::Scale().y, 1, 0.001f);
    EXPECT_EQ(system->Layers()[0]->RenderQueue(), 2002);
    // The list replaces the base of 2000 given at loading. The second layer lands on 5500, between
    // the first two values, so a layer's queue need not be one of the values passed.
    FxParticleCamera::UpdateRenderQueueMulti(*system, {5000, 6000, 7000, 8000});
    EXPECT_EQ(system->Layers()[1]->RenderQueue(), 5500);

    const auto property = MakeShared<FxEffectCallbackProperty>();
    const List<Ref<SceneObject>> targets{Spot(-300), Spot(300)};
    property->AddEmitterInfo("Hit", true, 2, targets, false);
    int hits = 0;
    const auto on_hit = Unowned([&](eFxEventCallbackActionType) { ++hits; });
    // The time returned covers the whole chain: Act's event at 0.5 plus Hit's 0.8 makes 1.3, which
    // is longer than Act's own 1 s.
    EXPECT_FLOAT_EQ(Effects().PlayEffectEmitterProperty("Chain", "Act", property, on_hit), 1.3f);
    // After 0.55 s Hit has been started but has not reported; 0.2 s more passes the moment of 0.6.
    // Two targets still make one hit, not two.
    StepFor(0.55f);
    EXPECT_EQ(hits, 0);
    StepFor(0.2f);
    EXPECT_EQ(hits, 1);
    // The second target is served by a copy of the emitter, which carries a number in its name and
    // is anchored at that target.
    EXPECT_LT(Distance(system->FindEmitter("Hit_CLONE_1")->Anchor(), targets[1]->Position()), 0.001f);

    // "Hit" is still busy.
    Effects().PlayEffectEmitterProperty("Chain", "Hit", property, on_hit);
    // The first Hit runs from 0.5 to 1.3 and only 0.75 s have passed. Playing it directly brings
    // its event after 0.1 s, so the count must rise by exactly one.
    StepFor(0.2f);
    EXPECT_EQ(hits, 2);
}

TEST_F(EffectsTest, ClonesTakeIdleInstancesAndADelayedPlayDiesWithItsEffect) {
    ASSERT_TRUE(Effects().LoadEffectImmediate("fx_slash", 0));
    Ref<ParticleEmitter> first, second;
    // The emitter is handed back as soon as the call returns, although its play begins 0.5 s
    // later. The caller can therefore hold an emitter that is not playing yet.
    Effects().PlayEffectEmitterClone("fx_slash", "Hit", 1, false, {}, false, 0.5f, &first);
    Effects().PlayEffectEmitterClone("fx_slash", "Hit", 1, false, {}, false, 0, &second);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(second->Name(), "Hit_CLONE_3");
    Effects().DestroyEffect("fx_slash");
    // One second goes past the pending delay of 0.5, so a play that outlived its effect would show
    // itself here. A Ref turns false once its object is destroyed.
    StepFor(1);
    EXPECT_FALSE(first);
}

TEST_F(EffectsTest, EverySampleSkillEffectHitsOnceAndIsOverByItsEndTime) {
    // Going by the prefix takes in each new fx_ template without a change here. Such an effect
    // needs an emitter named Act that leads to exactly one OnHit.
    for (const std::string& name : Template::AllNames()) {
        if (!name.starts_with("fx_")) continue;
        ASSERT_TRUE(Effects().LoadEffectImmediate(name, 0));
        int hits = 0;
        const auto on_event =
            Unowned([&](eFxEventCallbackActionType type) { hits += type == eFxEventCallbackActionType::OnHit; });
        // The play returns its full length, and 0.15 s is the margin allowed for the last frames.
        // The callback refers to this pass's own counter, so the effect has to be over before the
        // pass ends.
        StepFor(Effects().PlayEffectEmitterProperty(name, "Act", {}, on_event) + 0.15f);
        EXPECT_EQ(hits, 1) << name;
        EXPECT_FALSE(Effects().GetEffect(name)->Particle()->IsRunning()) << name;
    }
}

TEST_F(EffectsTest, AResetLayerGoesBackToTheLayerOfTheStart) {
    ASSERT_GE(Effects().m_EffectLayer.Count(), 2);
    const SceneObject& layer = *Effects().m_EffectLayer[1];
    const int original = layer.Layer();
    // Two changes in a row matter: a reset that only undid the last one would go back to 9 instead
    // of the layer before both.
    for (const int other : {9, 12}) Effects().SetLayer(1, other);
    Effects().ResetLayer(1);
    EXPECT_EQ(layer.Layer(), original);
    // Nothing is checked afterwards; the call passes if so large an index returns without failing.
    Effects().ResetLayer(99);
}

TEST_F(EffectsTest, LowQualityStopsABlurFromBeginningButNotFromEnding) {
    const Ref<CameraBlur> blur = Make<CameraBlur>();
    blur->Init({});
    const Ref<BlurEffect> effect = blur->GetComponent<BlurEffect>();
    blur->Begin(false, 0.1f, 0.1f);
    // The step of 0.3 s is longer than both times of 0.1 together, so the blur has reached its
    // full size.
    StepFor(0.3f);
    EXPECT_EQ(effect->BlurSize(), 3);
    SaveData::Instance().SetLowQuality(true);
    // Ending comes first, because the blur begun above is still showing: it must be able to finish
    // in low quality. Only then does a refused beginning leave the effect disabled.
    for (const bool is_out : {true, false}) {
        blur->Begin(is_out, 0.1f, 0);
        StepFor(0.3f);
        EXPECT_FALSE(effect->Enabled());
    }
}

TEST_F(EffectsTest, TheLobbyMusicIsNotRestartedAndComesBackAfterFadingOut) {
    SoundManager& sounds = SoundManager::Instance();
    sounds.PlayMainMusic();
    sounds.PlayMainMusic();
    EXPECT_EQ(Playing("BG_Lobby"), 1);
    // Held weakly, so at the end lock() gives the clip only if the manager kept it over the stop.
    const std::weak_ptr<AudioClip> clip = PlayingClip("BG_Lobby").Pointer();
    sounds.StopMainMusic(true);
    StepFor(0.7f);
    EXPECT_EQ(Playing("BG_Lobby"), 0);
    sounds.PlayMainMusic();
    EXPECT_EQ(Playing("BG_Lobby"), 1);
    // Loaded again from the clip that played before, not from its file.
    EXPECT_EQ(PlayingClip("BG_Lobby").Pointer(), clip.lock());
}

// Only a battle keeps the stopped lobby music's clip, for the lobby after it, and only while the music is heard.
TEST_F(EffectsTest, TheLobbyMusicsClipStaysLoadedOnlyForTheLobbyAfterABattleWithTheMusicOn) {
    SoundManager& sounds = SoundManager::Instance();
    struct Case {
        bool battle, muted;
        float volume;
        bool kept;
    };
    // Just the first case keeps the clip. Each of the others changes one condition of it: no
    // battle, muted, or a volume of 0.
    for (const Case& c : {Case{true, false, 1, true}, Case{false, false, 1, false}, Case{true, true, 1, false},
                          Case{true, false, 0, false}}) {
        SCOPED_TRACE(Format("battle {0}, muted {1}, volume {2}", c.battle, c.muted, c.volume));
        sounds.PlayMainMusic();
        const std::weak_ptr<AudioClip> clip = PlayingClip("BG_Lobby").Pointer();
        ASSERT_FALSE(clip.expired());
        // Set after the start, so each case begins with audible music and a live clip whatever it
        // tests.
        QJ_Audio::MusicMute(c.muted);
        QJ_Audio::SetMusicVolume(c.volume);
        sounds.StopMainMusic(c.battle);
        StepFor(0.7f);
        EXPECT_EQ(Playing("BG_Lobby"), 0);
        EXPECT_EQ(!clip.expired(), c.kept);
        // Mute and volume are shared by all cases, so they go back before the next one starts the
        // music.
        QJ_Audio::MusicMute(false);
        QJ_Audio::SetMusicVolume(1);
        sounds.StopMainMusic();
    }
}

TEST_F(EffectsTest, AStopOnlyEndsItsOwnPlayback) {
    SoundManager& sounds = SoundManager::Instance();
    sounds.PreloadFromAssetBundle();
    sounds.LoadVoice({"Voice_Greeting"});
    EXPECT_EQ(sounds.PlayVoice("Unknown"), 0);
    // PlayVoice returns the length of the voice, or 0 for a name it does not know, so this step
    // plays it to its end.
    StepFor(sounds.PlayVoice("Voice_Greeting") + 0.2f);
    // Number 3 comes twice but is one loop, so these four calls leave three sources playing.
    for (const int loop : {1, 2, 3, 3}) sounds.PlayLoop(eSoundPreload::UI_GaugeUp, loop);
    // The voice is over by now. Stopping it must leave the three loops alone, even if one of them
    // has taken over its source.
    sounds.StopVoice("Voice_Greeting");
    EXPECT_EQ(Playing("UI_GaugeUp"), 3);
    sounds.PlayLoop(eSoundPreload::UI_GaugeUp, "timed", 1);
    sounds.Clear();
    // One loop is still expected, so Clear does not silence every source of the clip.
    EXPECT_EQ(Playing("UI_GaugeUp"), 1);
}

// A button's own sound and its handler's on one tap is the fault that journeys and monkey runs are to catch.
TEST_F(EffectsTest, ATapThatPlaysTwoSoundsIsAnError) {
    SoundManager& sounds = SoundManager::Instance();
    const Ref<SceneObject> object = SceneObject::Create("Ok", &UIRoot::First()->Object());
    object->AddComponent<ClickArea>();
    const Ref<UIButton> button = object->AddComponent<UIButton>();
    // With 1 the loop in the handler does not run; with 2 it adds one sound, and then_by_code
    // picks the call that plays it.
    int handler_sounds = 1;
    bool then_by_code = false;
    button->click += Unowned([&] {
        sounds.PlayOneShot(eSoundPreload::UI_Button_B);
        for (int i = 1; i < handler_sounds; ++i) {
            then_by_code ? sounds.PlayOneShotUnlessTapSounded(eSoundPreload::UI_Button_E)
                         : sounds.PlayOneShot(eSoundPreload::UI_Button_B);
        }
    });

    // The button plays its own sound before its handler runs, which is why the error names
    // UI_Button_A first.
    button->sound = "UI_Button_A";
    UICamera::Notify(object, "OnClick");
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("One tap played two sounds: UI_Button_B after UI_Button_A, on " + object->Path()));

    // Its handler's sound alone, then the next tap's, then sounds that no tap set off.
    button->sound.clear();
    // Each OnClick starts a new count, so the same sound on two taps is no double. The two sounds
    // after them play outside a tap and belong to none.
    UICamera::Notify(object, "OnClick");
    UICamera::Notify(object, "OnClick");
    sounds.PlayOneShot(eSoundPreload::UI_Button_C);
    sounds.PlayOneShot(eSoundPreload::UI_Button_C);
    EXPECT_TRUE(TakeErrors().IsEmpty());

    // The handler now plays UI_Button_B twice, and a repeat of the same sound counts as a second
    // one.
    handler_sounds = 2;
    UICamera::Notify(object, "OnClick");
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("One tap played two sounds: UI_Button_B after UI_Button_B, on " + object->Path()));

    // What the battle then does by itself within that tap keeps quiet.
    then_by_code = true;
    UICamera::Notify(object, "OnClick");
    EXPECT_TRUE(TakeErrors().IsEmpty());
}

// A screen may name the one sound that its tap plays after the click; any other, or a third, is still an error.
TEST_F(EffectsTest, ATapMayPlayTheSequelItNames) {
    SoundManager& sounds = SoundManager::Instance();
    const Ref<SceneObject> object = SceneObject::Create("Slot", &UIRoot::First()->Object());
    object->AddComponent<ClickArea>();
    const Ref<UIButton> button = object->AddComponent<UIButton>();
    // The handler reads both variables by reference, so one subscription serves all cases below.
    List<eSoundPreload> after;
    bool allow = true;
    button->click += Unowned([&] {
        sounds.PlayOneShot(eSoundPreload::UI_Button_A);
        // The allowance is given within the tap, after its first sound and before the sequel, and
        // it names a single sound.
        if (allow) sounds.AllowTapSequel(eSoundPreload::UI_SetCard);
        for (const eSoundPreload sound : after) sounds.PlayOneShot(sound);
    });
    const std::string on = ", on " + object->Path();
    struct Case {
        List<eSoundPreload> after;
        bool allow;
        List<std::string> errors;
    };
    // In the fourth case the first UI_SetCard uses up the allowance and the second is reported.
    // The message still names UI_Button_A, the sound that opened the tap, not the allowed sequel.
    const Case cases[] = {
        {{eSoundPreload::UI_SetCard}, true, {}},
        {{}, true, {}},
        {{eSoundPreload::UI_Button_B}, true, {"One tap played two sounds: UI_Button_B after UI_Button_A" + on}},
        {{eSoundPreload::UI_SetCard, eSoundPreload::UI_SetCard},
         true,
         {"One tap played two sounds: UI_SetCard after UI_Button_A" + on}},
        {{eSoundPreload::UI_SetCard}, false, {"One tap played two sounds: UI_SetCard after UI_Button_A" + on}},
    };
    for (const Case& test : cases) {
        after = test.after;
        allow = test.allow;
        UICamera::Notify(object, "OnClick");
        EXPECT_THAT(TakeErrors(), testing::ElementsAreArray(test.errors)) << test.after.Count() << test.allow;
    }

    // An allowance that its tap left unused does not carry over to the next.
    after.Clear();
    // This tap grants the sequel but does not play it. Errors are taken only after the next tap,
    // so the single one expected also shows that this tap raised none.
    UICamera::Notify(object, "OnClick");
    after = {eSoundPreload::UI_SetCard};
    allow = false;
    UICamera::Notify(object, "OnClick");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("One tap played two sounds: UI_SetCard after UI_Button_A" + on));
}

}  // namespace
}  // namespace zqd
