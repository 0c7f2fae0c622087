#pragma once

#include "base/vector.h"
#include "screens/lobby/ui_page_main_sliding_base.h"

namespace zqd {

class UIWidget;

// A tray of fixed buttons that the lobby switches on one by one, and which fades what lies behind it while it is open.
class UIPageMainSlidingMenu : public UIPageMainSlidingBase {
    ZQD_COMPONENT(UIPageMainSlidingMenu, UIPageMainSlidingBase);

public:
    bool Open() override;
    bool Close(bool forced, bool run_callback) override;
    // Marks it closed without moving it.
    void UnUsed() { SetIsShow(false); }
    void SetEnable(int idx, bool active);

    List<Ref<SceneObject>> m_Objects;
    bool m_HideWidgetWhenOpen = true;
    Vector2 m_HideWidgetAlpha;
    List<Ref<UIWidget>> m_HideWidgets;

private:
    void SetHideWidgetsAlpha(float alpha);
};

}  // namespace zqd
