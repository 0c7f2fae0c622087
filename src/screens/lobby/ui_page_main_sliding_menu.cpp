/*
 * Adds a fade to the tray's opening and closing: the listed widgets take the y alpha of
 * m_HideWidgetAlpha once the base has opened and the x alpha once it has closed.
 */
#include "screens/lobby/ui_page_main_sliding_menu.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

ZQD_DESCRIBE(UIPageMainSlidingMenu) {
    ZQD_FIELDS(m_HideWidgetWhenOpen, m_HideWidgetAlpha);
    ZQD_OPTIONAL_FIELDS(m_Objects, m_HideWidgets);
}

bool UIPageMainSlidingMenu::Open() {
    // A refused open or close returns before the fade, so the alphas change only together with the
    // tray's state.
    if (!UIPageMainSlidingBase::Open()) return false;
    if (m_HideWidgetWhenOpen) SetHideWidgetsAlpha(m_HideWidgetAlpha.y);
    return true;
}

bool UIPageMainSlidingMenu::Close(bool forced, bool run_callback) {
    if (!UIPageMainSlidingBase::Close(forced, run_callback)) return false;
    if (m_HideWidgetWhenOpen) SetHideWidgetsAlpha(m_HideWidgetAlpha.x);
    return true;
}

void UIPageMainSlidingMenu::SetHideWidgetsAlpha(float alpha) {
    for (const Ref<UIWidget>& widget : m_HideWidgets) {
        // Empty entries are passed over, and a widget whose own object is switched off keeps the
        // alpha it has.
        if (widget && widget->Object().ActiveSelf()) widget->SetAlpha(alpha);
    }
}

void UIPageMainSlidingMenu::SetEnable(int idx, bool active) {
    if (idx < 0 || idx >= m_Objects.Count() || !m_Objects[idx]) return;
    m_Objects[idx]->SetActive(active);
}

}  // namespace zqd
