/*
 * Keeps an on/off state and mirrors it in the alpha of two lists of widgets. A click and a call
 * from code both end in `SetOn`, which stores the state and shows it before it switches off the
 * rest of the group and reports the change.
 */
#include "engine/toolkit/controls/ui_toggle.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

ZQD_DESCRIBE(UIToggle) {
    ZQD_FIELDS(on_, group, may_be_none, when_on, when_off, change);
    ZQD_HANDLERS(OnClick);
}

void UIToggle::OnCreated() {
    Object().GetOrAddComponent<ClickArea>();
    Show();
}

void UIToggle::SetOn(bool on, bool notify) {
    if (on == on_) return;
    on_ = on;
    Show();
    // A group reaches as far as its panel, so that two popups can use one number.
    if (const UIPanel* panel = UIPanel::Find(&Object()); on && group != 0 && panel) {
        for (const Ref<UIToggle>& other : panel->GetComponentsInChildren<UIToggle>(Inactive::Include)) {
            const bool same_group = other->group == group && UIPanel::Find(&other->Object()) == panel;
            // The nested call passes false and so never enters this loop. With `notify`, the
            // others report their false before this one reports its true.
            if (other != this && same_group) other->SetOn(false, notify);
        }
    }
    if (notify) change(on);
}

void UIToggle::OnClick() {
    // Only taps are held to this rule; `SetOn(false)` can still leave a group with none on.
    if (Enabled() && (!on_ || group == 0 || may_be_none)) SetOn(!on_);
}

void UIToggle::Show() {
    const auto show = [](const List<Ref<UIWidget>>& widgets, bool shown) {
        for (const Ref<UIWidget>& widget : widgets) {
            if (widget) widget->SetAlpha(shown ? 1 : 0);
        }
    };
    show(when_on, on_);
    show(when_off, !on_);
}

}  // namespace zqd
