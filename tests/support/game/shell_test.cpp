#include "tests/support/game/shell_test.h"

#include <chrono>

#include "base/guards.h"
#include "base/resources.h"
#include "base/text.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/input.h"
#include "tests/support/game/client_run.h"
#include "tests/support/patience.h"

namespace zqd {

ShellTest::ShellTest() {
    Resources::AddRoot(templates_.Path());
    ForgetClientRun();
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    SetServerTime(kStart);
    root_ = GameMain::Instance().Object().Parent();
    localize_ = LocalizeManager::Find();
}

ShellTest::~ShellTest() {
    ForgetClientRun();
    Resources::RemoveRoot(templates_.Path());
    Template::ForgetAll();
}

void ShellTest::Settle() {
    const auto is_busy = [] {
        const PopupManager& popups = PopupManager::Instance();
        const bool is_closing = popups.CurrentPopup() && popups.CurrentPopup()->IsClosed();
        return is_closing || GameMain::Instance().HasPendingPageLoad() || popups.PopupLoadProgress() ||
               UICamera::LockOnKey;
    };
    // A reply from the stand-in takes its own time, which a busy machine can stretch past many quick frames.
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    do {
        FrameLoop::Step();
        const bool too_long = ++frames >= 600 && std::chrono::steady_clock::now() - start > kHangPatience;
        ASSERT_FALSE(too_long) << "a page or popup never comes to rest";
    } while (is_busy());
}

std::string ShellTest::TopPopup() {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    return popup ? popup->PopupName() : "";
}

bool ShellTest::PopupShows(const std::string& text) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    return popup && popup->GetComponentsInChildren<UILabel>().Exists(
                        [&](const Ref<UILabel>& label) { return Contains(label->Text(), text); });
}

void ShellTest::Press(const std::string& button) {
    const auto areas = PopupManager::Instance().CurrentPopup()->GetComponentsInChildren<ClickArea>();
    // The frame around a button holds its text too, and comes before it.
    const auto matches = areas.FindAll([&](const Ref<ClickArea>& area) {
        const Ref<UILabel> label = area->GetComponentInChildren<UILabel>();
        return area->Object().Name() == button || (label && label->Text() == button);
    });
    ASSERT_FALSE(matches.IsEmpty()) << "no button " << button;
    UICamera::Notify(&matches.Last()->Object(), "OnClick");
    Settle();
}

Vector2 ShellTest::PixelsOf(const SceneObject& object) {
    const Ref<ClickArea> area = object.GetComponent<ClickArea>();
    const Ref<UIWidget> widget = object.GetComponent<UIWidget>();
    const Rect rect = area ? area->LocalRect() : widget ? widget->LocalRect() : Rect{};
    return Camera::ForLayer(object.Layer())->WorldToScreenPoint(object.TransformPoint(Vector3(rect.Center()))).XY();
}

void ShellTest::TapBurst(Vector2 pixels, int taps, int frames_apart) {
    for (int tap = 0; tap < taps; ++tap) {
        Input::Post(InputEvent::TouchDown(pixels));
        FrameLoop::Step();
        Input::Post(InputEvent::TouchUp(pixels));
        for (int frame = 0; frame < frames_apart; ++frame) FrameLoop::Step();
    }
}

void ShellTest::PressBack() {
    GameMain::Instance().OnKeyClicked(nullptr, KeyCode::Escape);
    Settle();
}

void ShellTest::LoadPlainPage() {
    AddTemplate("PAGE_Plain", R"(<Page class="PageBase"/>)");
    GameMain::Instance().LoadPage("PAGE_Plain");
    Settle();
}

// A template of the game's own with that name is shadowed: the same path in the first root wins.
void ShellTest::AddTemplate(const std::string& name, const std::string& xml) {
    std::string path = Resources::ListFolder("templates", Recursive::Yes).Find([&](const std::string& known) {
        return known.ends_with("/" + name + ".xml");
    });
    if (path.empty()) path = "templates/" + name + ".xml";
    WriteFileAtomically(templates_ / path, xml);
    Template::ForgetAll();
}

}  // namespace zqd
