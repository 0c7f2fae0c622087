/*
 * Scales each root so that its active height spans two world units, and opens the fitted camera's
 * field of view to match the screen. Enabling, the height and camera setters and a changed screen
 * size all lead to `Fit`, which also records the scale that `Scale` reports. Enabled roots share
 * one list, whose first entry stands in for objects without a root.
 */
#include "engine/toolkit/ui_root.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/window/screen.h"

namespace zqd {
namespace {

constexpr float kWorldHeight = 2;

Vector3 last_scale = Vector3::One();

List<Ref<UIRoot>>& Roots() {
    static auto* roots = new List<Ref<UIRoot>>;
    return *roots;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

ZQD_DESCRIBE(UIRoot) {
    ZQD_OPTIONAL_FIELDS(manual_height_, minimum_height_, camera_);
    ZQD_COPIED_FIELDS(presets_);
}

Ref<UIRoot> UIRoot::Create(std::string name) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name));
    const Ref<UIRoot> root = object->AddComponent<UIRoot>();
    object->AddComponent<UIPanel>();
    const Ref<SceneObject> eye = SceneObject::Create("Camera", object);
    // Placed before the camera is handed over, because `Fit` reads the distance from this
    // position.
    eye->SetLocalPosition({0, 0, -kCameraDistance});
    root->SetFittedCamera(eye->AddComponent<Camera>());
    eye->AddComponent<UICamera>();
    return root;
}

const List<Ref<UIRoot>>& UIRoot::All() {
    return Roots();
}

Ref<UIRoot> UIRoot::Of(const SceneObject& object) {
    const Ref<UIRoot> root = object.GetComponentInParent<UIRoot>();
    return root ? root : First();
}

// The tighter axis decides, so the whole base size fits: 1920 x 1080 gives min(1.333, 1.125) =
// 1.125, and a view of about 1707 x 960 units.
float UIRoot::PixelsPerUnit() {
    return std::min(ScreenSize().x / kBaseSize.x, ScreenSize().y / kBaseSize.y);
}

Vector2 UIRoot::ViewSize() {
    return ScreenSize() / PixelsPerUnit();
}

Vector3 UIRoot::Scale() {
    return last_scale;
}

Event<>& UIRoot::ScreenResized() {
    static auto* event = new Event<>;
    return *event;
}

int UIRoot::ActiveHeight() const {
    // The final 1 keeps the division in `Fit` valid when a minimum of 0 or less is set.
    return std::max({manual_height_ > 0 ? manual_height_ : RoundToInt(ViewSize().y), minimum_height_, 1});
}

void UIRoot::SetManualHeight(int height) {
    manual_height_ = height;
    Fit();
}

void UIRoot::SetMinimumHeight(int height) {
    minimum_height_ = height;
    Fit();
}

void UIRoot::SetFittedCamera(Ref<Camera> camera) {
    camera_ = std::move(camera);
    Fit();
}

void UIRoot::ApplyLabelColorPreset(std::string_view name, UILabel& label) const {
    if (presets_) presets_->Apply(name, label);
}

void UIRoot::Fit() {
    last_scale = Vector3::One() * (kWorldHeight / static_cast<float>(ActiveHeight()));
    Object().SetLocalScale(last_scale);
    if (!camera_) return;
    const float distance = std::abs(camera_->Object().LocalPosition().z);
    // Half the view's height over the distance gives half the angle: 480 over 1800 makes about
    // 29.9 degrees in all.
    camera_->SetFieldOfView(2 * std::atan2(ViewSize().y / 2, distance) * kRadiansToDegrees);
}

void UIRoot::OnEnabled() {
    Roots().Add(this);
    fitted_screen_ = ScreenSize();
    Fit();
}

void UIRoot::OnDisabled() {
    Roots().Remove(this);
}

void UIRoot::OnUpdate() {
    // Stores the new size while comparing the old one, so each change is handled once per root.
    if (std::exchange(fitted_screen_, ScreenSize()) == ScreenSize()) return;
    Fit();
    // Every root refits itself, but one alone announces the change, after its own fit.
    if (First() == this) ScreenResized()();
}

}  // namespace zqd
