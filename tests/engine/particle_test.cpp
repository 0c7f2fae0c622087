/*
 * Plays small particle effects frame by frame and checks particle counts, busy states, events,
 * emitter lists and drawn pixels. Emitters hang below a particle system, which lists the topmost
 * ones and gathers their quads into layers by render queue. Playing an emitter sets it going and
 * the steps after that move it on, so the tests play, then step, then count or look. Many of the
 * expected counts follow from a dot that lives for one second. The last test builds its effect
 * from a template and places it between two panels.
 */
#include "engine/particles/particle_system.h"
#include "engine/scene/describe.h"
#include "tests/support/engine/picture_test.h"
#include "tests/support/engine/template_test.h"

namespace zqd {
namespace {

// Each test gets its own system, made with the fixture and so ahead of whatever the test makes;
// the tests of update and draw order count on that.
class ParticleTest : public PictureTest {
protected:
    // One white dot that lives for a second.
    Ref<ParticleEmitter> Dot(std::string name, const Ref<ParticleEmitter>& parent = {}) {
        // Without a parent the dot goes right below the fixture's system and is one of the
        // emitters that the system lists; with one it becomes that emitter's child.
        const auto emitter = Make<ParticleEmitter>(std::move(name), parent ? &parent->Object() : &system_->Object());
        emitter->image = "dot";
        emitter->burst = 1;
        emitter->diameter = {10, 10};
        // Without fades the dot has its full colour from birth to death, so a pixel can be checked
        // at any moment of its life.
        emitter->fade_in = emitter->fade_out = 0;
        return emitter;
    }

    // Passes on the text of an event and drops the other arguments. The delegate is captured by
    // value, but whatever its own lambda took by reference must live as long as events can fire.
    static ParticleEmitter::EventHandler OnText(Delegate<void(std::string)> handler) {
        return Unowned([=](Ref<ParticleEmitter>, eFxEventCallbackType, eFxEventCallbackActionType, std::string text) {
            handler(text);
        });
    }

    Ref<ParticleSystem> system_ = Make<ParticleSystem>("Effect");
};

TEST_F(ParticleTest, AnEmitterIsBusyUntilItsChildrenHaveFaded) {
    const auto hit = Dot("Hit");
    const auto embers = Dot("Embers", hit);
    embers->burst = 0;
    embers->delay = 0.5f;
    embers->duration = 0.5f;
    // Emission runs from 0.5 to 1 second: 21 a second for half a second is 10.5, which gives 10
    // whole particles.
    embers->rate = 21;
    const auto idle = Dot("Idle");
    idle->SetAutoPlay(false);
    // The busy flag is set directly on an emitter that does not play: it stays set, yet does not
    // keep the system running.
    idle->SetBusy(true);

    system_->Play();
    // At 1.2 seconds the dot of `hit` is gone, but the embers, born at 0.5 or later, last until
    // 1.5 at least, and `hit` stays busy for them.
    StepFor(1.2f);
    EXPECT_EQ(hit->ParticleCount() + idle->ParticleCount(), 0);
    EXPECT_EQ(embers->ParticleCount(), 10);
    EXPECT_TRUE(hit->IsBusy() && hit->IsPlaying());
    // At 2.1 seconds the last ember, born by 1, has been gone since 2 at the latest.
    StepFor(0.9f);
    EXPECT_FALSE(hit->IsBusy() || hit->IsPlaying() || system_->IsRunning());
    EXPECT_TRUE(idle->IsBusy());
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndHaltDoesNot) {
    const auto loop = Dot("Idle");
    loop->loop = true;
    loop->duration = 0.4f;
    loop->Play();
    // A dot is born every 0.4 seconds and lives for one, so at 4.1 those of 3.2, 3.6 and 4.0 are
    // left.
    StepFor(4.1f);
    EXPECT_EQ(loop->ParticleCount(), 3);
    system_->Stop();
    // At 4.6 the dot of 4.0 still has 0.4 seconds to live, so the emitter is busy without playing;
    // at 5.1 nothing is left.
    StepFor(0.5f);
    EXPECT_TRUE(loop->IsBusy() && !loop->IsPlaying());
    StepFor(0.5f);
    EXPECT_FALSE(loop->IsBusy());

    loop->Play();
    Step();
    // No step follows: the dots must be gone as soon as Halt returns.
    system_->Halt();
    EXPECT_FALSE(loop->IsBusy());
    EXPECT_TRUE(Shows(0, 0, Color::Black()));
}

// Plays an emitter in its update, before the systems that come after it in the frame.
class PlayInUpdate : public Component {
    ZQD_COMPONENT(PlayInUpdate, Component);

public:
    Ref<ParticleEmitter> emitter;

private:
    void OnUpdate() override {
        // The field is emptied before the emitter plays, so one assignment gives one play and
        // later updates do nothing.
        if (emitter) std::exchange(emitter, nullptr)->Play();
    }
};

ZQD_DESCRIBE(PlayInUpdate) {}

TEST_F(ParticleTest, AnIdleSystemPlaysAgainInItsPlaceInTheFrame) {
    // The fixture's system comes before the player among the frame's updates, and `later` after it.
    const auto early = Dot("Early");
    early->SetAutoPlay(false);
    const Ref<PlayInUpdate> player = Make<PlayInUpdate>("Player");
    const Ref<ParticleSystem> later = Make<ParticleSystem>("Later");
    // Not made through Dot, which would hang it below the fixture's system instead of `later`.
    const Ref<ParticleEmitter> spark = Make<ParticleEmitter>("Spark", &later->Object());
    spark->image = "dot";
    spark->burst = 1;
    spark->SetAutoPlay(false);
    StepFor(0.5f);
    EXPECT_FALSE(system_->IsRunning() || later->IsRunning());

    // Only a system whose turn is still to come advances a play in the frame of the play, idle before or not.
    for (const auto& [emitter, at_once] : {std::pair{spark, 1}, std::pair{early, 0}}) {
        player->emitter = emitter;
        // The player starts the emitter within this step. The system of `spark` updates afterwards
        // and emits at once, while that of `early` has had its turn and emits in the next step.
        Step();
        EXPECT_EQ(emitter->ParticleCount(), at_once) << emitter->Name();
        Step();
        EXPECT_EQ(emitter->ParticleCount(), 1) << emitter->Name();
    }
    // Both dots have died by now, so the systems are idle again before the play from outside an
    // update.
    StepFor(1.1f);
    EXPECT_FALSE(system_->IsRunning() || later->IsRunning());

    spark->Play();
    Step();
    EXPECT_EQ(spark->ParticleCount(), 1);
}

TEST_F(ParticleTest, AnIdleSystemDrawsAgainInItsPlaceAmongTheDrawn) {
    // Two systems on the same queue: the fixture's came first, so `later` draws over it.
    const auto red = Dot("Red");
    const Ref<ParticleSystem> later = Make<ParticleSystem>("Later");
    const auto blue = Make<ParticleEmitter>("Blue", &later->Object());
    blue->image = "dot";
    blue->diameter = {10, 10};
    blue->fade_in = blue->fade_out = 0;
    // Looping keeps a blue dot on the screen through all the checks below, while the single red
    // one dies and is played again.
    blue->loop = true;
    blue->duration = 0.4f;
    blue->burst = 1;
    red->color = Color::Red();
    blue->color = Color::Blue();
    // Without additive blending the dot on top hides the one below, so the colour seen tells which
    // was drawn last.
    red->additive = blue->additive = 0;

    red->Play();
    Step();
    EXPECT_TRUE(Shows(0, 0, Color::Red()));
    StepFor(1.2f);
    EXPECT_FALSE(system_->IsRunning());
    EXPECT_TRUE(Shows(0, 0, Color::Black()));
    blue->Play();
    Step();
    EXPECT_TRUE(Shows(0, 0, Color::Blue()));
    // Red is played after blue but must come back beneath it: the order of the systems decides,
    // not that of the plays.
    red->Play();
    Step();
    EXPECT_TRUE(Shows(0, 0, Color::Blue()));
    // With blue out of the way red shows, so it was being drawn and merely covered.
    later->Object().SetActive(false);
    Step();
    EXPECT_TRUE(Shows(0, 0, Color::Red()));
}

TEST_F(ParticleTest, EventsChainOnScaledTimeWithoutACamera) {
    camera_->Object().Destroy();
    const auto act = Dot("Act");
    const auto hit = Dot("Hit");
    act->AddEvent({.type = eFxEventCallbackType::PlayEmitter, .text = "Hit", .time = 0.5f});
    // This event comes after the emitter's own dot has died at one second, so waiting events must
    // keep the emitter going.
    hit->AddEvent({.text = "late", .time = 2});
    List<std::string> fired;
    const auto handler = OnText(Unowned([&](std::string text) {
        fired.Add(text);
        // No emitter is named "late", so the chain ends with that event.
        if (const auto next = system_->FindEmitter(text)) next->Play();
    }));
    act->SetEventHandler(handler);
    hit->SetEventHandler(handler);

    Time::SetScale(2);
    act->Play();
    // At double speed the first event fires at 0.25 seconds and starts `hit`, whose event follows
    // one second later, at 1.25: after 1.2 seconds there is one, after 1.3 there are two.
    StepFor(1.2f);
    EXPECT_EQ(fired, List<std::string>{"Hit"});
    StepFor(0.1f);
    EXPECT_EQ(fired, (List<std::string>{"Hit", "late"}));

    act->Play();
    StepFor(2);
    EXPECT_EQ(fired.Count(), 2) << "the handler goes with the last event";
}

TEST_F(ParticleTest, EventsOfOneFrameFireInTheOrderOfTheirTimes) {
    const auto act = Dot("Act");
    // Added in the reverse order of their times, and so close together that one frame passes both.
    act->AddEvent({.text = "hit ", .time = 0.002f});
    act->AddEvent({.text = "swing ", .time = 0.001f});
    std::string fired;
    act->SetEventHandler(OnText(Unowned([&](std::string text) { fired += text; })));
    act->Play();
    StepFor(0.1f);
    EXPECT_EQ(fired, "swing hit ");
}

TEST_F(ParticleTest, AHandlerMayReplayHaltOrDestroy) {
    const auto act = Dot("Act");
    act->AddEvent({.text = "first"});
    act->AddEvent({.text = "second"});
    // Whichever of these runs inside the first event, the second must not fire in that step.
    // Destroying the system has to stay last, since the other two still need `act`.
    const Action reactions[] = {Unowned([&] { act->Play(); }), Unowned([&] { act->Halt(); }),
                                Unowned([&] { system_->Object().Destroy(); })};
    for (const Action& react : reactions) {
        List<std::string> fired;
        // Set anew in each round, because the handler refers to this round's list and reaction.
        act->SetEventHandler(OnText(Unowned([&](std::string text) {
            fired.Add(text);
            react();
        })));
        act->Play();
        Step();
        EXPECT_EQ(fired, List<std::string>{"first"});
    }
}

TEST_F(ParticleTest, CopiesAreIdleAndKeepTheirChildrenAndEvents) {
    const auto hit = Dot("Hit");
    Dot("Sparks", hit)->queue = 3100;
    hit->AddEvent({.time = 1});
    hit->Play();
    Step();

    // Copied while the original is playing, to show that the copy does not take over the running
    // state.
    const auto copy = system_->AddEmitterCopy(hit);
    EXPECT_EQ(system_->Emitters(), (List<Ref<ParticleEmitter>>{hit, copy}));
    EXPECT_FALSE(copy->IsBusy());
    EXPECT_EQ(copy->Events().Count(), 1);
    copy->Play();
    Step();
    // Two queues make two layers, which the original and its copy share: two emitters with a child
    // each give four dots in two draw calls.
    EXPECT_EQ(system_->Layers().Count(), 2);
    EXPECT_EQ(Renderer::Stats().draw_calls, 2);
    EXPECT_EQ(Renderer::Stats().quads, 4);
}

TEST_F(ParticleTest, TheEmitterListFollowsEmittersThatComeGoOrMove) {
    using Emitters = List<Ref<ParticleEmitter>>;
    const auto a = Dot("A");
    const auto below_a = Dot("BelowA", a);
    const auto b = Dot("B");
    EXPECT_EQ(system_->Emitters(), (Emitters{a, b}));

    const auto c = Dot("C");
    EXPECT_EQ(system_->Emitters(), (Emitters{a, b, c}));
    b->Object().SetSiblingIndex(0);
    EXPECT_EQ(system_->Emitters(), (Emitters{b, a, c}));
    const Ref<SceneObject> outside = SceneObject::Create("Outside");
    c->Object().SetParent(outside);
    EXPECT_EQ(system_->Emitters(), (Emitters{b, a}));
    // `outside` holds no emitter itself, so the system must look through it to find `c`.
    outside->SetParent(&system_->Object());
    EXPECT_EQ(system_->Emitters(), (Emitters{b, a, c}));
    EXPECT_EQ(system_->FindEmitter("C"), c);

    // Just the component goes: its object stays, and the child below it moves up into its place in
    // the list.
    a->DestroyComponent();
    EXPECT_EQ(system_->Emitters(), (Emitters{b, below_a, c}));
    b->Object().Destroy();
    Step(3);
    EXPECT_EQ(system_->Emitters(), (Emitters{below_a, c}));
    EXPECT_FALSE(system_->FindEmitter("B"));
}

TEST_F(ParticleTest, LayersAreDrawnInTheirRenderQueues) {
    const auto red = Dot("Red");
    const auto blue = Dot("Blue");
    red->color = Color::Red();
    blue->color = Color::Blue();
    blue->queue = 3100;
    blue->additive = 0;
    system_->Play();
    Step();
    EXPECT_TRUE(Shows(0, 0, Color::Blue()));
    // Moved from below 3100 to 3200, the red layer is drawn last and adds its halved red to the
    // blue: (0.5, 0, 1).
    system_->Layers()[0]->SetRenderQueue(3200);
    red->SetDarkness(0.5f);
    EXPECT_TRUE(Shows(0, 0, {0.5f, 0, 1}));
}

TEST_F(ParticleTest, EmittersAreScaledMirroredAndFollow) {
    const auto hit = Dot("Hit");
    Dot("Child", hit)->Object().SetLocalPosition({10, 0, 0});
    hit->Object().SetLocalPosition({5, 20, 0});
    hit->SetRenderMatrix(Matrix4::Compose({}, {}, {-2, 2, 2}));
    hit->SetEmitterScale({-2, 2, 2});
    hit->Play();
    Step();
    // The matrix takes (5, 20) to (-10, 40). The doubled dot has a radius of 10, so a point 6
    // above its centre is inside, where a radius of 5 would miss it.
    EXPECT_TRUE(Shows(-10, 46, Color::White()));
    // The child stands at (15, 20) in all, which the matrix takes to (-30, 40).
    EXPECT_TRUE(Shows(-30, 40, Color::White()));

    const Ref<SceneObject> card = SceneObject::Create("Card");
    card->SetLocalPosition({30, -30, 0});
    hit->SetFollow(card);
    card->Destroy();
    Step(2);
    // The child's offset of 10 is mirrored and doubled to -20 and counts from the card's x of 30,
    // which gives 10. The place holds although the card was destroyed right after SetFollow.
    EXPECT_TRUE(Shows(10, -30, Color::White()));
    EXPECT_TRUE(Shows(-10, 40, Color::Black()));
}

TEST_F(ParticleTest, ASystemsSettingsReachEveryEmitterBelowIt) {
    const auto hit = Dot("Hit");
    const auto spark = Dot("Spark", hit);
    spark->queue = 3300;
    spark->Object().SetActive(false);
    const Ref<SceneObject> group = SceneObject::Create("Group", &system_->Object());
    const auto glow = Make<ParticleEmitter>("Glow", group);
    glow->image = "dot";
    glow->queue = 3100;
    // An emitter without an image gets no layer, so 3400 is absent below, while the inactive
    // `spark` does get one.
    Make<ParticleEmitter>("Blank", group)->queue = 3400;

    system_->SetParticleScale({2, 3, 1});
    for (const auto& emitter : {hit, spark, glow}) EXPECT_EQ(emitter->EmitterScale(), Vector3(2, 3, 1));
    List<int> queues;
    for (const Shared<ParticleLayer>& layer : system_->Layers()) queues.Add(layer->TemplateQueue());
    queues.Sort();
    EXPECT_EQ(queues, (List<int>{hit->queue, 3100, 3300}));

    system_->Play();
    Step();
    system_->Halt();
    for (const auto& emitter : {hit, glow}) EXPECT_FALSE(emitter->IsBusy());
}

using ParticleTemplateTest = TemplateTest;

TEST_F(ParticleTemplateTest, APresetEffectPlaysInTheInterfacesUnitsBetweenTwoPanels) {
    Build(R"(<Node>
        <Panel name="Back" depth="1"><Sprite sprite="white" size="600" color="#0000FF"/></Panel>
        <Panel name="Front" depth="2"><Sprite sprite="white" size="40" position="100 0" color="#00FF00"/></Panel>
        <Effect play_on_start="true">
          <Emitter name="Act" position="100 0" style="fx_flash" image="dot" additive="0" color="#FF0000" end_time="1"
                   end_scale="1" fade_out="0">
            <ParticleEvent time="0.2" action="OnExplosion"/>
          </Emitter>
        </Effect>
    </Node>)");
    // One past the last queue of the back panel puts the effect over it and under the front panel.
    Named<ParticleSystem>("Effect")->Layers()[0]->SetRenderQueue(Named<UIPanel>("Back")->LastRenderQueue() + 1);
    StepFor(0.1f);
    Shoot();
    EXPECT_EQ(ColorAt(100, 0), "00FF00");
    // 70 from the emitter's centre the flash covers the back panel, and 120 from it no longer
    // does, which bounds its size in the interface's units.
    EXPECT_EQ(ColorAt(170, 0), "FF0000");
    EXPECT_EQ(ColorAt(220, 0), "0000FF");
    EXPECT_EQ(Named<ParticleEmitter>("Act")->Events().First().action, eFxEventCallbackActionType::OnExplosion);
}

}  // namespace
}  // namespace zqd
