/*
 * Decides whether an item lies in the visible part of a scroll view and reports changes of that
 * state. Init measures the item once, then dragging, gliding and re-enabling lead to
 * CheckClipping, which compares the panel's offset for those bounds with the item's size.
 */
#include "qjlib/engine/qjui_clipping_checker.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_event_listener.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {

ZQD_DESCRIBE(QJUI_ClippingChecker) {
    ZQD_OPTIONAL_FIELDS(m_DraggableObject, m_ScrollView, m_ScrollVertical);
}

void QJUI_ClippingChecker::OnCreated() {
    mScrollView = m_ScrollView;
    if (!m_DraggableObject) return;
    // A copy's listener already has the handlers.
    const Ref<UIEventListener> listener = UIEventListener::Get(m_DraggableObject);
    listener->on_press.AddUnique(Bind(this, &QJUI_ClippingChecker::OnPress));
    listener->on_drag.AddUnique(Bind(this, &QJUI_ClippingChecker::OnDrag));
}

void QJUI_ClippingChecker::OnEnabled() {
    if (mInit) CheckClipping(false);
}

void QJUI_ClippingChecker::Init() {
    // The bounds are measured once per Init, so an item that has moved within the list needs
    // Uninit before Init measures it again.
    if (mInit || !mScrollView) return;
    mDesiredBounds = RelativeWidgetBounds(mScrollView->Object(), Object());
    mInit = true;
    mPressed = mMomentumCheck = false;
    CheckClipping(true);
}

void QJUI_ClippingChecker::Uninit() {
    mInit = mPressed = mMomentumCheck = false;
}

void QJUI_ClippingChecker::CheckClipping(bool do_not_notify) {
    // While checks are off the old state stays, and the next check compares against it.
    if (!mEnableCheck || !mScrollView) return;
    const Vector3 offset =
        mScrollView->Panel()->CalculateConstrainOffset(mDesiredBounds.Min().XY(), mDesiredBounds.Max().XY());
    // An item 100 high in a vertical list is inside at an offset of 60 or exactly 100, and outside
    // at 130.
    const bool inside =
        m_ScrollVertical ? std::abs(offset.y) <= mDesiredBounds.size.y : std::abs(offset.x) <= mDesiredBounds.size.x;
    const CLIPPING_STATE state = inside ? CLIPPING_STATE::InClippingArea : CLIPPING_STATE::OutClippingArea;
    // The new state is stored before the handler runs, so ClippingState already returns it there.
    if (std::exchange(mClippingState, state) != state && !do_not_notify) OnChangeClippingStateHandler(state);
}

void QJUI_ClippingChecker::OnPress(Ref<SceneObject>, bool pressed) {
    mPressed = pressed;
}

void QJUI_ClippingChecker::OnDrag(Ref<SceneObject>, Vector2) {
    if (!mInit) return;
    mMomentumCheck = true;
    CheckClipping(false);
}

void QJUI_ClippingChecker::OnLateUpdate() {
    // A held list is checked by OnDrag; this takes over after the release.
    if (!mInit || mPressed || !mMomentumCheck) return;
    CheckClipping(false);
    // Cleared after the check, so the resting position is tested too.
    if (!mScrollView || mScrollView->CurrentMomentum() == Vector3::Zero()) mMomentumCheck = false;
}

}  // namespace zqd
