/*
 * Builds a small interface scene around a test and drives its popups frame by frame. The default
 * constructor makes the managers from a template, installs a shell that hands out their root and
 * then initialises them; the other constructor only stores a check for loading pages. `Press`
 * finds a button, sends its click and calls `Settle`, which steps the frame loop until popups,
 * pages and the key lock are at rest. That page check is static, because the static helpers read
 * it.
 */
#include "tests/support/ui/interface_test.h"

#include <chrono>
#include <memory>

#include "base/text.h"
#include "client/http_post_manager.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/input.h"
#include "player/player_areas.h"
#include "system/bundles/skin_manager.h"
#include "system/save/save_main_data.h"
#include "system/shell.h"
#include "tests/support/patience.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_label_color_preset_data.h"

namespace zqd {

namespace {

// What the game's root holds below its main object, which the shell adds.
constexpr char kInterfaceRoot[] = R"(
<Widget class="PopupManager PrefabManager AlarmManager SetResolution" anchor="Fill">
  <Node name="Audio" class="QJ_Audio SoundManager"/>
  <Node name="Managers" class="HttpPostManager IconAlarmManager TooltipManager"/>
  <Panel bind="m_UnusedObjectParent" alpha="0" anchor="Fill"/>
  <Widget name="Pages" anchor="Fill"/>
  <Widget bind="m_PopupRoot" anchor="Fill"/>
  <Widget name="Common" anchor="Fill"/>
</Widget>)";

// The shell as the interface sees it: its roots and an object for routines; no page, no indicator.
class InterfaceShell final : public Shell {
public:
    InterfaceShell(Ref<UIRoot> root, Ref<SceneObject> common, Ref<Component> main)
        : root_(std::move(root)), common_(std::move(common)), main_(std::move(main)) {}

    // True while the popup manager lives, since that is the component passed as `main`.
    bool Exists() const override { return static_cast<bool>(main_); }
    Ref<Component> Main() const override { return main_; }
    Ref<SceneObject> CommonRoot() const override { return common_; }
    Ref<UIRoot> Root() const override { return root_; }

private:
    Ref<UIRoot> root_;
    Ref<SceneObject> common_;
    Ref<Component> main_;
};

}  // namespace

InterfaceTest::InterfaceTest(GameRoot game) {
    pages_loading_ = std::move(game.pages_loading);
}

InterfaceTest::InterfaceTest() : has_own_root_(true) {
    const Ref<UIRoot> root = root_->GetComponent<UIRoot>();
    root->SetLabelColorPresets(UILabelColorPresetData::ForGame());
    Template::Get("EffectCamera")->Instantiate(nullptr);
    const Ref<SceneObject> managers =
        Template("InterfaceRoot", kInterfaceRoot, "interface_test.cpp").Instantiate(root_);
    Shell::Install(
        std::make_unique<InterfaceShell>(root, managers->Find("Common"), managers->GetComponent<PopupManager>()));

    // As the game's start does.
    SaveMainData::Instance().LoadData();
    SoundManager::Instance().Init();
    // The lambda captures nothing and looks the manager up at each call, so it holds no pointer
    // into this fixture.
    UIButton::play_sound = [](const std::string& name) { SoundManager::Instance().PlayOneShot(name); };
    SkinManager::Instance().Init();
    UIButton::g_HoverEnable = false;
    AlarmManager::Instance().Init();
    HttpPostManager::Instance().Init();
    InitPlayerAreas();
    FrameLoop::Step();
}

InterfaceTest::~InterfaceTest() {
    // Cleared for both kinds of fixture, because a static check would outlive this object and be
    // asked by the next test.
    pages_loading_ = {};
    if (!has_own_root_) return;
    Shell::Install(nullptr);
    // A lock left on would count as busy in a later test's `Settle`, which would then wait until
    // it fails.
    UICamera::LockOnKey = false;
    Input::Reset();
    UICamera::ForgetPointers();
}

void InterfaceTest::Settle() {
    const auto is_busy = [] {
        const PopupManager& popups = PopupManager::Instance();
        // A closed popup can still be the current one, so its closing counts as busy until another
        // or none takes its place.
        const bool is_closing = popups.CurrentPopup() && popups.CurrentPopup()->IsClosed();
        return is_closing || (pages_loading_ && pages_loading_()) || popups.PopupLoadProgress() || UICamera::LockOnKey;
    };
    // A reply from the stand-in takes its own time, which a busy machine can stretch past many quick frames.
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    do {
        // One frame runs before the first check, so a click just sent has a chance to start its
        // work.
        FrameLoop::Step();
        // Both limits must be passed: frame 599 does not fail however late it is, and frame 600
        // fails only if the patience is used up too. The assertion leaves only this function; the
        // calling test goes on with the failure recorded.
        const bool too_long = ++frames >= 600 && std::chrono::steady_clock::now() - start > kHangPatience;
        ASSERT_FALSE(too_long) << "a page or popup never comes to rest";
    } while (is_busy());
}

std::string InterfaceTest::TopPopup() {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    return popup ? popup->PopupName() : "";
}

bool InterfaceTest::PopupShows(const std::string& text) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    return popup && popup->GetComponentsInChildren<UILabel>().Exists(
                        [&](const Ref<UILabel>& label) { return Contains(label->Text(), text); });
}

void InterfaceTest::Press(const std::string& button) {
    // A popup must be current here.
    const auto areas = PopupManager::Instance().CurrentPopup()->GetComponentsInChildren<ClickArea>();
    // The frame around a button holds its text too, and comes before it.
    const auto matches = areas.FindAll([&](const Ref<ClickArea>& area) {
        const Ref<UILabel> label = area->GetComponentInChildren<UILabel>();
        return area->Object().Name() == button || (label && label->Text() == button);
    });
    ASSERT_FALSE(matches.IsEmpty()) << "no button " << button;
    // The last match is the button itself, not its frame. The click is sent to the object
    // directly, without the touch events that `TapBurst` posts.
    UICamera::Notify(&matches.Last()->Object(), "OnClick");
    Settle();
}

Vector2 InterfaceTest::PixelsOf(const SceneObject& object) {
    const Ref<ClickArea> area = object.GetComponent<ClickArea>();
    const Ref<UIWidget> widget = object.GetComponent<UIWidget>();
    // The touch area goes before the widget, as the two can differ in size; without either the
    // rectangle is empty.
    const Rect rect = area ? area->LocalRect() : widget ? widget->LocalRect() : Rect{};
    return Camera::ForLayer(object.Layer())->WorldToScreenPoint(object.TransformPoint(Vector3(rect.Center()))).XY();
}

// A tap takes `1 + frames_apart` frames: one with the finger down, then the rest after it lifts.
// Three taps at the default of 3 step 12 frames. With 0, the lift would still be queued when the
// next touch is posted.
void InterfaceTest::TapBurst(Vector2 pixels, int taps, int frames_apart) {
    for (int tap = 0; tap < taps; ++tap) {
        Input::Post(InputEvent::TouchDown(pixels));
        FrameLoop::Step();
        Input::Post(InputEvent::TouchUp(pixels));
        for (int frame = 0; frame < frames_apart; ++frame) FrameLoop::Step();
    }
}

}  // namespace zqd
