/*
 * Shows which place of a long wrapping list each reused item stands for. The start hooks a
 * callback into the list and has it sort its items; the callback then writes both indices on the
 * item's label.
 */
#include "debug/widget_test_wrap_contents.h"

#include "base/format.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/controls/ui_wrap_content.h"
#include "engine/toolkit/ui_label.h"

namespace zqd {

ZQD_DESCRIBE(WidgetTest_WrapItem) {
    ZQD_FIELDS(m_Label);
}

ZQD_DESCRIBE(WidgetTest_WrapContents) {
    ZQD_FIELDS(m_Scroll, m_Grid, m_WrapContents);
}

// The list may have placed its items before this start: they are placed again, each now told what it shows.
void WidgetTest_WrapContents::OnStart() {
    // The callback has to be set before the sort, or the items placed by it would not be labeled.
    m_WrapContents->on_initialize_item = Bind(this, &WidgetTest_WrapContents::OnWrapItemInit);
    m_WrapContents->SortBasedOnScrollMovement();
}

void WidgetTest_WrapContents::OnWrapItemInit(Ref<SceneObject> item, int wrap_index, int real_index) {
    const Ref<WidgetTest_WrapItem> shown = item ? item->GetComponent<WidgetTest_WrapItem>() : nullptr;
    // The text is the wrap index, then the real index: 2 and -7 give "2:-7".
    if (shown && shown->m_Label) shown->m_Label->SetText(Format("{0}:{1}", wrap_index, real_index));
}

void WidgetTest_WrapContents::OnGUI(DebugGui& gui) {
    gui.BeginArea({16, 16, 400, 40});
    gui.BeginHorizontal();
    gui.Button("Scroll Left", 180);
    gui.Button("Scroll Right", 180);
    gui.EndHorizontal();
    gui.EndArea();
}

}  // namespace zqd
