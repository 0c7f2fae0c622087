/*
 * Fits a perspective camera and the interface root to the screen, so that the base area stays in
 * view on narrow and wide screens. OnCreated fills the missing references, subscribes FitToScreen
 * to screen changes and runs UpdateCamera. Cameras made by CloneCamera are listed in mClones, and
 * each fit hands them the main camera's field of view.
 */
#include "ui/set_resolution.h"
#include "base/checked.h"
#include "base/log.h"
#include "base/scalar.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_root.h"
#include "ui/widgets/ui_arrange.h"

namespace zqd {

namespace {

constexpr uint32_t kBattleLayers = 1u << SetResolution::LAYER_BATTLE_1 | 1u << SetResolution::LAYER_BATTLE_2;

Ref<SetResolution> _instance;

}  // namespace

ZQD_DESCRIBE(SetResolution) {
    ZQD_OPTIONAL_FIELDS(baseResolution, m_UIRoot, m_MainCamera, m_MainUICamera);
}

Ref<SetResolution> SetResolution::Find() {
    if (!_instance) _instance = Scene::FindComponent<SetResolution>();
    if (!_instance) LogWarning("SetResolution instance not yet!");
    return _instance;
}

void SetResolution::OnCreated() {
    _instance = this;
    // Each default is looked up from the one before it, and UpdateCamera needs all three.
    if (!m_UIRoot) m_UIRoot = UIRoot::Of(Object());
    if (!m_MainCamera) m_MainCamera = m_UIRoot->FittedCamera();
    if (!m_MainUICamera) m_MainUICamera = m_MainCamera->GetComponent<UICamera>();
    UIRoot::ScreenResized() += Bind(this, &SetResolution::FitToScreen);
    UpdateCamera();
}

// Sets the clear flags back to Color, which undoes an earlier SetMainCameraClearFlag.
void SetResolution::UpdateCamera() {
    FitToScreen();
    m_MainCamera->SetClearFlags(ClearFlags::Color);
    m_MainCamera->SetBackgroundColor(Color::Rgb(0x000000));
    m_MainCamera->SetCullingMask(m_MainCamera->CullingMask() & ~kBattleLayers);
    m_MainCamera->SetDepth(CAMERA_DEPTH_UI);
    m_MainUICamera->event_mask &= ~kBattleLayers;
}

void SetResolution::FitToScreen() {
    const float distance = std::abs(m_MainCamera->Object().LocalPosition().z);
    const auto angle_for = [&](float height) { return 2 * std::atan2(height / 2, distance) * kRadiansToDegrees; };
    BASE_RESOLUTION = baseResolution;
    BASE_FOV = angle_for(baseResolution.y);

    // The width, in base units, that the screen shows at the base height. With aspect 4:3 and a
    // base of 1440 x 960 it is 1280, less than 1440, so the view grows to 960 * 1440 / 1280 = 1080
    // high; at 16:9 it is about 1707 and BASE_FOV is enough.
    const float width = m_MainCamera->Aspect() * baseResolution.y;
    const bool is_taller = width < baseResolution.x;
    const int root_height = is_taller ? m_MainCamera->PixelHeight() : ToInt(baseResolution.y);
    m_UIRoot->SetManualHeight(root_height);
    m_UIRoot->SetMinimumHeight(root_height);
    m_MainCamera->SetFieldOfView(is_taller ? angle_for(baseResolution.y * baseResolution.x / width) : BASE_FOV);

    // DestroyCamera does not touch the list, so destroyed clones are dropped here before the loop
    // uses them.
    mClones.RemoveAll([](const Ref<Camera>& clone) { return !clone; });
    for (const Ref<Camera>& clone : mClones) clone->SetFieldOfView(m_MainCamera->FieldOfView());
}

void SetResolution::RefreshComponents() {
    LayoutBox::LayOutUnder(m_UIRoot->Object());
    for (const Ref<UIArrange>& arrange : m_UIRoot->Object().GetComponentsInChildren<UIArrange>(Inactive::Include)) {
        arrange->UpdateArrange(true);
    }
}

Ref<Camera> SetResolution::CloneCamera(int layer, int depth) {
    const Ref<Camera> clone = CloneObjectOf(m_MainCamera, m_MainCamera->Object().Parent());
    const uint32_t mask = 1u << (layer & 31);
    // The main camera's masks leave out the battle layers, so the copy gets its own for drawing
    // and touches. Layer 20 gives 0x100000.
    clone->SetCullingMask(mask);
    clone->SetDepth(static_cast<float>(depth));
    clone->GetComponent<UICamera>()->event_mask = mask;
    return mClones.Add(clone);
}

void SetResolution::DestroyCamera(const Ref<Camera>& camera) {
    if (camera) camera->Object().Destroy();
}

void SetResolution::SetMainCameraClearFlag(ClearFlags flags) {
    m_MainCamera->SetClearFlags(flags);
}

}  // namespace zqd
