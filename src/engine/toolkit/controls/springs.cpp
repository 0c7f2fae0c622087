/*
 * Moves an object by a share of the remaining way at each update, then sets it exactly on the
 * target and disables the spring. Begin reuses the spring that the object has, so a new move
 * replaces the running one. The panel's spring differs only in MoveTo.
 */
#include "engine/toolkit/controls/springs.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {

ZQD_DESCRIBE(SpringPosition) {
    ZQD_FIELDS(target, strength, delay);
}
ZQD_DESCRIBE(SpringPanel) {}

float SpringFactor(float strength, float seconds) {
    // With strength 10 and 0.016 seconds this is 1 - 0.99^16, about 0.15, so 100 units of
    // remaining way shrink to about 85.
    return 1 - std::pow(1 - Clamp01(strength / 1000), RoundHalfEven(Clamp01(seconds) * 1000));
}

Ref<SpringPosition> SpringPosition::Begin(const Ref<SceneObject>& object, Vector3 target, float strength, float delay) {
    const Ref<SpringPosition> spring = object->GetOrAddComponent<SpringPosition>();
    spring->Restart(target, strength, delay);
    return spring;
}

void SpringPosition::Restart(Vector3 new_target, float new_strength, float new_delay) {
    target = new_target;
    strength = new_strength;
    delay = new_delay;
    // Callbacks of the replaced move are dropped unrun; a caller sets its own after Begin.
    on_step = on_finished = nullptr;
    on_finished_once.Clear();
    SetEnabled(true);
}

void SpringPosition::MoveTo(Vector3 position) {
    Object().SetLocalPosition(position);
}

void SpringPosition::OnUpdate() {
    delay = std::max(delay - Time::UnscaledDelta(), 0.f);
    if (delay > 0) return;

    const Vector3 from = Object().LocalPosition();
    const Vector3 next = Lerp(from, target, SpringFactor(strength, Time::UnscaledDelta()));
    // Far from the origin a float may be too coarse for the last small steps.
    const bool stuck = next == from && Time::UnscaledDelta() > 0.001f;
    if (Distance(next, target) > 0.5f && !stuck) {
        MoveTo(next);
        return on_step();
    }

    // The callbacks may start the next move.
    const Action step = on_step.Take();
    const Action finished = on_finished.Take();
    const Event<> once = on_finished_once.Take();
    // Has to come before the callbacks: done after them, it would switch off a spring that one of
    // them has just restarted.
    SetEnabled(false);
    MoveTo(target);
    step();
    finished();
    once();
}

Ref<SpringPanel> SpringPanel::Begin(const Ref<SceneObject>& panel, Vector3 target, float strength) {
    const Ref<SpringPanel> spring = panel->GetOrAddComponent<SpringPanel>();
    spring->Restart(target, strength, 0);
    return spring;
}

void SpringPanel::Stop(const SceneObject& panel) {
    if (const Ref<SpringPanel> spring = panel.GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

void SpringPanel::MoveTo(Vector3 position) {
    const Ref<UIPanel> panel = GetComponent<UIPanel>();
    // Reads the old position, so it has to run before the object moves. A move from x 0 to 30
    // lowers the offset's x by 30.
    panel->SetClipOffset(panel->ClipOffset() - (position - Object().LocalPosition()).XY());
    Object().SetLocalPosition(position);
    if (const Ref<UIScrollView> view = GetComponent<UIScrollView>()) view->OnSpringMoved();
}

}  // namespace zqd
