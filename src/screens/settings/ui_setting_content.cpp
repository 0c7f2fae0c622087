/*
 * Shows and hides a settings page by alpha alone, without switching its objects off.
 */
#include "screens/settings/ui_setting_content.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/settings/popup_setting.h"

namespace zqd {

ZQD_DESCRIBE(UISettingContent) {
    ZQD_OPTIONAL_FIELDS(m_Content);
}

void UISettingContent::Show(bool is_show) {
    if (m_Content) m_Content->SetAlpha(is_show ? 1.f : 0.f);
}

void UISettingContent::ShowScrolled(const Ref<UIScrollView>& scroll, const Ref<UIWidget>& bar, bool is_show) {
    // Before the page is built, scroll and bar are not touched, so hiding a page that was not yet
    // shown does nothing.
    if (!Object().IsBuilt()) return;
    scroll->Panel()->SetAlpha(is_show ? 1.f : 0.f);
    if (!is_show) {
        bar->SetAlpha(0);
        return;
    }
    scroll->ResetPosition();
    bar->SetAlpha(1);
}

}  // namespace zqd
