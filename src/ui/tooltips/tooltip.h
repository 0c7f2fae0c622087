#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "ui/tooltips/tooltip_frame_base.h"

namespace zqd {

class ClickArea;
class TooltipProperty;
class UIPanel;
class UIWidget;

// One tooltip host: a panel over the whole screen with one frame of each layout, which shows one tooltip at a time.
// A touch anywhere on it closes the tooltips.
class Tooltip : public Component {
    ZQD_COMPONENT(Tooltip, Component);

public:
    void Init(int added_panel_depth, int added_render_queue);
    // Fills, sizes, places and shows the property's frame. False, and nothing changes, when it cannot be built.
    bool Create(const Shared<TooltipProperty>& property);
    // Gives the shown property back to the pool.
    void Close();
    bool IsShown() const;

    void SetCustomPosition(TooltipFrameBase& frame);
    // Where the frame would lie with its top left corner at (x, y).
    Bounds GetBoundsByInputPosition(const TooltipFrameBase& frame, float x, float y) const;

    template <class T>
    Ref<T> FindTooltip() const {
        for (const Ref<TooltipFrameBase>& frame : m_TooltipComponents) {
            if (const Ref<T> found = As<T>(frame)) return found;
        }
        return nullptr;
    }

    const Shared<TooltipProperty>& CurrentProperty() const { return mCurrentProperty; }

    Ref<UIPanel> m_Panel;
    Ref<UIWidget> m_MainRoot;
    Ref<ClickArea> m_Collider;
    List<Ref<TooltipFrameBase>> m_TooltipComponents;

private:
    void Place(TooltipFrameBase& frame);
    // A touch on the host beside a tooltip.
    void OnClick();

    Shared<TooltipProperty> mCurrentProperty;
};

}  // namespace zqd
