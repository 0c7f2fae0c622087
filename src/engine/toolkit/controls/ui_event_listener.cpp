/*
 * Passes touch messages on to subscribers; only the trigger adds a click area when created, while
 * a listener relies on its object having one.
 */
#include "engine/toolkit/controls/ui_event_listener.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"

namespace zqd {

ZQD_DESCRIBE(UIEventListener) {
    ZQD_FIELDS(on_click, on_press, on_drag_start, on_drag, on_drag_end);
    ZQD_HANDLERS(OnClick, OnPress, OnDragStart, OnDrag, OnDragEnd);
}

ZQD_DESCRIBE(UIEventTrigger) {
    ZQD_FIELDS(click, press, release);
    ZQD_HANDLERS(OnClick, OnPress);
}

void UIEventTrigger::OnCreated() {
    Object().GetOrAddComponent<ClickArea>();
}

}  // namespace zqd
