/*
 * Reports in on-screen labels which render queues the panels and the chosen widgets draw in. The
 * start pairs the widgets with labels and collects the panels below the root; the first late
 * update of a frame then rewrites the texts from the current queues. Both lists are gathered once,
 * so panels or labels added afterwards are not reported.
 */
#include "debug/widget_test_render_queue.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_basic_sprite.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {

ZQD_DESCRIBE(WidgetTest_RenderQueue) {
    ZQD_FIELDS(m_PanelInfo, m_RootPanel);
    ZQD_OPTIONAL_FIELDS(m_Widgets);
}

std::optional<int> WidgetTest_RenderQueue::DrawCallQueue(const UIWidget& widget) {
    // A bare widget only sizes and touches; sprites, textures and labels write quads.
    const bool draws = dynamic_cast<const UIBasicSprite*>(&widget) || dynamic_cast<const UILabel*>(&widget);
    const Ref<UIPanel> panel = widget.Panel();
    // A hidden widget, or one without a panel, counts as drawing nothing even when its type could
    // draw.
    if (!draws || !panel || !widget.IsVisible()) return std::nullopt;
    return panel->StartingRenderQueue();
}

void WidgetTest_RenderQueue::OnStart() {
    for (const Ref<UIWidget>& widget : m_Widgets) {
        if (!widget) continue;
        Ref<UILabel> label;
        // The search starts at the children, so a widget that is itself a label is not paired with
        // itself.
        for (const Ref<SceneObject>& child : widget->Object().Children()) {
            if ((label = child->GetComponentInChildren<UILabel>(Inactive::Include))) break;
        }
        // A widget without a label is kept here and passed over when the texts are written.
        mPairList.Add({widget, label});
    }
    mChildPanelList = m_RootPanel->GetComponentsInChildren<UIPanel>(Inactive::Include);
}

// The update may come more than once in a frame; the texts are written once.
void WidgetTest_RenderQueue::OnLateUpdate() {
    if (Time::FrameCount() == mUpdateFrame) return;
    mUpdateFrame = Time::FrameCount();
    ShowQueues();
}

void WidgetTest_RenderQueue::ShowQueues() {
    ++mUpdateCount;
    std::string info;
    for (const Ref<UIPanel>& panel : mChildPanelList) {
        if (!panel) continue;
        info += Format("\nPanel {0} : startQueue:{1} lastQueue:{2}", panel->Object().Name(),
                       panel->StartingRenderQueue(), panel->LastRenderQueue());
    }
    m_PanelInfo->SetText(info);
    for (const Pair& pair : mPairList) {
        if (!pair.m_Widget || !pair.m_Label) continue;
        const std::string& name = pair.m_Widget->Object().Name();
        const std::optional<int> queue = DrawCallQueue(*pair.m_Widget);
        if (!queue) {
            pair.m_Label->SetText(Format("{0}:DC is Null", name));
            continue;
        }
        // The label may have no draw call of its own while its widget has one; it is then shown as
        // -1.
        const std::optional<int> label_queue = DrawCallQueue(*pair.m_Label);
        pair.m_Label->SetText(
            Format("{0}:DC renderQueue:{1} label's rednerQueue:{2}", name, *queue, label_queue.value_or(-1)));
    }
}

}  // namespace zqd
