/*
 * Gives the component a DebugGui from creation to destruction and brackets OnGUI with BeginPass
 * and EndPass on each late update; disabling only hides it, so enabling again finds the same one.
 */
#include "engine/debug_gui/debug_gui_component.h"

#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(DebugGuiComponent) {}

DebugGuiComponent::DebugGuiComponent() = default;
DebugGuiComponent::~DebugGuiComponent() = default;

void DebugGuiComponent::OnCreated() {
    gui_ = std::make_unique<DebugGui>(&Object());
}

void DebugGuiComponent::OnDisabled() {
    if (gui_) gui_->Hide();
}

void DebugGuiComponent::OnDestroyed() {
    gui_.reset();
}

void DebugGuiComponent::OnLateUpdate() {
    if (!gui_) return;
    gui_->BeginPass();
    OnGUI(*gui_);
    gui_->EndPass();
}

}  // namespace zqd
