#pragma once

#include "engine/toolkit/controls/ui_scroll_view.h"

namespace zqd {

class UIWidget;

// The lobby's scrolling world. It moves as far as its content icons need, with room beside them for the buttons at the
// screen's edges, and not as far as the background picture, which is wider than any screen.
class UIMainBackgroundScroll : public UIScrollView {
    ZQD_COMPONENT(UIMainBackgroundScroll, UIScrollView);

public:
    // The width that the icons may take on a screen of this width.
    float RoomForIcons(float screen_width) const { return screen_width - 2 * m_SideRoom; }

    Ref<UIWidget> m_Icons;
    float m_SideRoom = 0;

protected:
    Bounds CalculateBounds() override;
};

}  // namespace zqd
