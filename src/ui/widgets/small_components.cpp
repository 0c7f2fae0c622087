/*
 * Small helpers that sit beside a widget or button: a shader swapped in through the widget's
 * render callback, a timed long press, a click filter, a click sound and a preloader of prefabs.
 * They share no state, and each is driven by the engine's events or by a direct call.
 */
#include "ui/widgets/small_components.h"

#include "base/log.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIDynamicMaterial) {
    ZQD_FIELDS(shaderName, mUse);
}

void UIDynamicMaterial::SetShaderName(const std::string& name) {
    shader = Shader::Find(name);
    // An unknown name empties the handle but keeps the last good name, which OnEnabled then looks
    // up again.
    if (shader) shaderName = name;
}

void UIDynamicMaterial::UseShader(bool bUse, const std::string& shader_name) {
    mUse = bUse;
    SetShaderName(shader_name);
    // The component may be enabled already, so the callback is set by calling OnEnabled directly.
    if (mUse) return OnEnabled();
    if (const Ref<UIWidget> widget = GetComponent<UIWidget>()) widget->SetRenderCallback({});
}

void UIDynamicMaterial::OnEnabled() {
    if (!mUse) return;
    const Ref<UIWidget> widget = GetComponent<UIWidget>();
    if (!widget) return LogWarning("UIDynamicMaterial must be on an object that has a widget");
    widget->SetRenderCallback(Bind(this, &UIDynamicMaterial::OnRender));
    if (!shader && !shaderName.empty()) shader = Shader::Find(shaderName);
    widget->MarkAsChanged();
}

void UIDynamicMaterial::OnRender(Shared<Material> material) {
    if (mUse && shader) material->SetShader(shader);
}

ZQD_DESCRIBE(UIPressingCallback) {
    ZQD_FIELDS(mCallbackTime);
    ZQD_OPTIONAL_FIELDS(onPressing);
    ZQD_HANDLERS(OnPress);
}

void UIPressingCallback::OnPress(bool pressed) {
    mIsPress = pressed;
    // Press and release both restart the count, so short presses never add up.
    mPressTime = 0;
}

void UIPressingCallback::OnUpdate() {
    if (!mIsPress) return;
    // Unscaled time keeps the length of the hold the same when the game is paused or sped up.
    mPressTime += Time::UnscaledDelta();
    if (mPressTime <= mCallbackTime) return;
    // Cleared before the callback so that one hold reports once. With a limit of 0.5 and frames of
    // 0.2, it fires in the third frame, at 0.6.
    mIsPress = false;
    UICamera::ForgoClick(Object());
    onPressing();
}

ZQD_DESCRIBE(UIButtonExt) {}

void UIButtonExt::OnClick() {
    if (GetState() != State::Disabled) UIButton::OnClick();
}

ZQD_DESCRIBE(UIPlaySoundOneShotWhenClicked) {
    ZQD_FIELDS(m_PlaySound);
    ZQD_HANDLERS(OnClick);
}

void UIPlaySoundOneShotWhenClicked::OnClick() {
    SoundManager::Instance().PlayOneShot(m_PlaySound);
}

ZQD_DESCRIBE(UIPrefabContainer) {
    ZQD_FIELDS(m_UIPrefabNames);
}

void UIPrefabContainer::PreLoad() {
    for (const std::string& name : m_UIPrefabNames) PrefabManager::Instance().PreLoadUIPrefabs(name);
}

}  // namespace zqd
