#include "tests/driver/gallery.h"

#include <array>
#include <iostream>

#include "base/format.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/screen.h"
#include "tests/support/game/client_run.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd::driver {
namespace {

// The screen of the look, and the widest and the highest that the game is made for.
constexpr std::array<std::pair<int, int>, 3> kSizes{{{1440, 960}, {2133, 960}, {1440, 1080}}};
constexpr int kAboveInterface = 5000;
// An effect is pictured this far into its run, but no later than this.
constexpr float kEffectShare = 0.4f;
constexpr float kEffectLatest = 1.2f;

bool IsEffect(const Template& made) {
    const std::string_view root = made.Root().Name();
    return root == "Effect" || root == "SkillEffect" || root == "InterfaceEffect";
}

// On the interface that is there, or else on a bare one.
Ref<SceneObject> Open(Journey& journey, const std::string& name) {
    if (!UIRoot::First()) UIRoot::Create()->FittedCamera()->SetBackgroundColor(Color::Rgb(0x10142A));
    const Ref<SceneObject> object = Template::Get(name)->Instantiate(&UIRoot::First()->Object());
    journey.Wait(0.4f);
    return object;
}

// A scene of the game behind an effect, which is only particles. It keeps its shape and covers every screen.
Ref<SceneObject> OpenBackdrop() {
    static const Shared<Template> backdrop = MakeShared<Template>(
        "GalleryBackdrop",
        R"(<Texture texture="Images/Background/dusk" size="2430 1080" anchor="Center" color="#FFFFFF 0.7"/>)",
        "gallery");
    return backdrop->Instantiate(&UIRoot::First()->Object());
}

void ShootEffect(Journey& journey, const std::string& name, const std::string& shot) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    if (!effects.LoadEffectImmediate(name, kAboveInterface)) throw Error("the effect does not load");
    const Ref<SceneObject> backdrop = OpenBackdrop();
    const float seconds = effects.PlayEffectAll(name);
    // Also what the game starts only on a hit, at idle or for one kind of reward.
    for (const Ref<ParticleEmitter>& emitter : effects.GetEffect(name)->Particle()->Emitters()) {
        if (!emitter->IsPlaying()) emitter->Play();
    }
    journey.Wait(std::clamp(seconds * kEffectShare, 0.1f, kEffectLatest));
    journey.Shot(shot);
    effects.DestroyEffect(name);
    backdrop->Destroy();
}

void Shoot(Journey& journey, const std::string& name, const std::string& shot) {
    if (IsEffect(*Template::Get(name))) return ShootEffect(journey, name, shot);
    const Ref<SceneObject> object = Open(journey, name);
    journey.Shot(shot);
    if (object) object->Destroy();
}

const Step kOpen("open", [](Journey& journey, const Arguments& words) { Open(journey, words.Word(0)); });

}  // namespace

// Each size gets a folder of its own, named by its pixels.
bool ShowGallery(Journey& journey) {
    int faults = 0;
    StartClientWithoutTitle([&] { journey.Frame(); });
    for (const auto& [width, height] : kSizes) {
        Screen::SetSize(width, height);
        journey.Frame();
        const std::string folder = Format("{0}x{1}/", width, height);
        for (const std::string& name : Template::AllNames()) {
            if (name == "RootScene") continue;
            try {
                Shoot(journey, name, folder + name);
                journey.Frame();
                journey.CheckErrors();
            } catch (const std::exception& failure) {
                std::cerr << folder << name << " failed: " << failure.what() << "\n";
                ++faults;
            }
        }
    }
    return faults == 0;
}

}  // namespace zqd::driver
