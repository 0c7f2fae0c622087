/*
 * Pads the icons' measured bounds for the scroll view.
 */
#include "screens/lobby/ui_main_background_scroll.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

ZQD_DESCRIBE(UIMainBackgroundScroll) {
    ZQD_FIELDS(m_Icons, m_SideRoom);
}

Bounds UIMainBackgroundScroll::CalculateBounds() {
    Bounds icons = RelativeWidgetBounds(Object(), m_Icons->Object());
    // Icons 2000 wide with a side room of 150 give 2300.
    icons.size.x += 2 * m_SideRoom;
    return icons;
}

}  // namespace zqd
