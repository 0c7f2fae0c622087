#include "tests/driver/gallery.h"

#include <array>
#include <iostream>

#include "base/format.h"
#include "base/text.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "shell/game_main.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/random_seeds.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

// The gallery's own page: a scene of the game, over which it draws the popups and widgets.
class GalleryGround : public PageBase {
    ZQD_COMPONENT(GalleryGround, PageBase);
};

ZQD_DESCRIBE(GalleryGround) {}

}  // namespace zqd

namespace zqd::driver {
namespace {

constexpr const char* kGround = "GalleryGround";
constexpr int kAboveInterface = 5000;
// An effect is pictured this far into its run, but no later than this.
constexpr float kEffectShare = 0.4f;
constexpr float kEffectLatest = 1.2f;
// Long enough for a popup's or a page's opening to end.
constexpr float kSettle = 1.2f;

constexpr const char* kTitle = "PAGE_Title";

// A relay hands the load on at once; its template is drawn as it is.
bool IsPage(const std::string& name) {
    return name.starts_with("PAGE_") && name != "PAGE_PageRelay";
}

bool IsEffect(const Template& made) {
    const std::string& root = made.RootName();
    return root == "Effect" || root == "SkillEffect" || root == "InterfaceEffect";
}

// As the journeys' steps wait for them.
void AwaitPage(Journey& journey, const std::string& name) {
    journey.Run("expect page " + name);
}

void CloseEveryPopup(Journey& journey) {
    PopupManager::Instance().CloseAll();
    journey.Run("expect no popup");
}

void ToGround(Journey& journey) {
    CloseEveryPopup(journey);
    if (GameMain::Instance().CurrentPageName() == kGround) return;
    GameMain::Instance().LoadPageForce(kGround);
    AwaitPage(journey, kGround);
}

// On the ground's stage, when that is shown, so as to lie above its picture; else on the interface that is there, or
// on a bare one.
Ref<SceneObject> Make(const std::string& name) {
    if (!UIRoot::First()) UIRoot::Create()->FittedCamera()->SetBackgroundColor(Color::Rgb(0x10142A));
    const Ref<PageBase> page = GameMain::Exists() ? GameMain::Instance().CurrentPage() : nullptr;
    const Ref<SceneObject> stage =
        page && GameMain::Instance().CurrentPageName() == kGround ? page->Object().Find("Stage") : nullptr;
    return Template::Get(name)->Instantiate(stage ? stage.Get() : &UIRoot::First()->Object());
}

// Long enough for a template's own opening to end.
constexpr float kOpening = 0.4f;

// A scene of the game behind an effect, which is only particles. It keeps its shape and covers every screen.
Ref<SceneObject> OpenBackdrop() {
    static const Shared<Template> backdrop = MakeShared<Template>(
        "GalleryBackdrop",
        R"(<Texture texture="Images/Background/dusk" size="2430 1080" anchor="Center" color="#FFFFFF 0.7"/>)",
        "gallery");
    return backdrop->Instantiate(&UIRoot::First()->Object());
}

void ShowEffect(Journey& journey, const std::string& name, const Shown& shown) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    if (!effects.LoadEffectImmediate(name, kAboveInterface)) throw Error("the effect does not load");
    const Ref<SceneObject> backdrop = OpenBackdrop();
    const float seconds = effects.PlayEffectAll(name);
    // Also what the game starts only on a hit, at idle or for one kind of reward.
    for (const Ref<ParticleEmitter>& emitter : effects.GetEffect(name)->Particle()->Emitters()) {
        if (!emitter->IsPlaying()) emitter->Play();
    }
    shown.opened();
    // An effect that loops until it is stopped has no end: it is given the longest time.
    journey.Wait(seconds > 0 ? std::clamp(seconds * kEffectShare, 0.1f, kEffectLatest) : kEffectLatest);
    shown.at_rest();
    effects.DestroyEffect(name);
    backdrop->Destroy();
}

// A region's variant of a template opens as the screen that it varies.
std::string ScreenOf(const std::string& name) {
    for (const char* region : {"-CN", "-JP", "-NE"}) {
        if (name.ends_with(region)) return name.substr(0, name.size() - std::string_view(region).size());
    }
    return name;
}

void ShowSample(Journey& journey, const GallerySample& sample, const std::string& name, const Shown& shown) {
    sample.open(journey);
    if (name.starts_with("POPUP_")) journey.Run("expect popup " + ScreenOf(name));
    if (name.starts_with("PAGE_")) AwaitPage(journey, ScreenOf(name));
    shown.opened();
    journey.Wait(kSettle);
    shown.at_rest();
    CloseEveryPopup(journey);
    if (sample.close) sample.close(journey);
}

// Without the confirmation that some pages ask before they are left.
void ShowPage(Journey& journey, const std::string& name, const Shown& shown) {
    shown.opening();
    GameMain::Instance().LoadPageForce(name);
    AwaitPage(journey, name);
    shown.opened();
    journey.Wait(kSettle);
    CloseEveryPopup(journey);
    shown.at_rest();
}

void ShowTemplate(Journey& journey, const std::string& name, const Shown& shown) {
    if (IsEffect(*Template::Get(name))) return ShowEffect(journey, name, shown);
    if (const GallerySample* sample = FindGallerySample(name)) return ShowSample(journey, *sample, name, shown);
    if (IsPage(name)) return ShowPage(journey, name, shown);
    shown.opening();
    const Ref<SceneObject> object = Make(name);
    journey.Frame();
    shown.opened();
    journey.Wait(kOpening);
    // A model is drawn below the interface, and so on the screen's own ground.
    const bool is_model = !object->GetComponent<UIWidget>() && object->GetComponentInChildren<MeshRenderer>();
    const Ref<PageBase> ground = is_model ? GameMain::Instance().CurrentPage() : nullptr;
    if (ground) {
        UIRoot::First()->FittedCamera()->SetBackgroundColor(Color::Rgb(0x10142A));
        object->SetParent(&UIRoot::First()->Object());
        ground->Object().SetActive(false);
        journey.Frame();
    }
    shown.at_rest();
    if (ground) ground->Object().SetActive(true);
    if (object) object->Destroy();
}

const Step kOpen("open", [](Journey& journey, const Arguments& words) {
    Make(words.Word(0));
    journey.Wait(kOpening);
});

}  // namespace

List<std::string> GalleryNames(const std::string& only) {
    List<std::string> names = Template::AllNames();
    names.RemoveAll(
        [&](const std::string& name) { return name == "RootScene" || name == kGround || !Contains(name, only); });
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) { return !IsPage(name); });
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) {
        const GallerySample* sample = FindGallerySample(name);
        return !sample || !sample->starts_again;
    });
    // It signs out, and its sample starts the client again.
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) { return name != kTitle; });
    return names;
}

void SignInForGallery(Journey& journey) {
    // On a day of the sample seasons, when the towers and the arena are open.
    for (const char* line : {"account veteran", "server clock \"2027-01-14 12:00:00\"", "start PAGE_Camp", "login",
                             "expect page PAGE_Main"})
        journey.Run(line);
}

void ShowInGallery(Journey& journey, const std::string& name, const Shown& shown) {
    // A sample's steps start from the ground too, as a page loaded by force need not: a page that a sample left open
    // (a raid room) would otherwise take the next sample's first steps.
    if (!IsPage(name) || FindGallerySample(name)) ToGround(journey);
    // Each picture draws alike whichever ran before it.
    SeedRandomSources();
    ShowTemplate(journey, name, shown);
    journey.Frame();
    journey.CheckErrors();
}

const std::array<std::pair<int, int>, 3>& GallerySizes() {
    // The screen of the look, and the widest and the highest that the game is made for. CMakeLists.txt names them
    // too, for a gallery test of each size.
    static constexpr std::array<std::pair<int, int>, 3> sizes{{{1440, 960}, {2133, 960}, {1440, 1080}}};
    return sizes;
}

// The size gets a folder of its own, named by its pixels. The sample account is signed in first, so that every
// screen shows its records.
bool ShowGallery(Journey& journey, const std::string& only, GalleryPart part) {
    int faults = 0;
    SignInForGallery(journey);
    const std::string folder = Format("{0}x{1}/", Screen::Width(), Screen::Height());
    const List<std::string> names = GalleryNames(only);
    for (int index = part.part - 1; index < names.Count(); index += part.parts) {
        const std::string& name = names[index];
        try {
            ShowInGallery(journey, name, {.at_rest = [&] { journey.Shot(folder + name); }});
        } catch (const std::exception& failure) {
            std::cerr << folder << name << " failed: " << failure.what() << "\n";
            ++faults;
        }
    }
    return faults == 0;
}

}  // namespace zqd::driver
