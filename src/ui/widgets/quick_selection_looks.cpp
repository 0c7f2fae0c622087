/*
 * Switches the marks of a quick selection row, some by alpha and others by enabling the widget.
 * The setters are independent of each other, and ResetLooks calls each of them so that nothing of
 * an earlier look remains.
 */
#include "ui/widgets/quick_selection_looks.h"

#include "base/format.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/localize_text.h"
#include "ui/ui_color.h"

namespace zqd {

const char* QuickSelectionLooks::TagOutlineCode(eTagColor color) {
    switch (color) {
        case eTagColor::blue: return "503C6E";
        case eTagColor::gold: return "6E4620";
        case eTagColor::red: return "680E00";
    }
    // Reached only by a value outside the enum, which then gets the gold outline.
    return "6E4620";
}

void QuickSelectionLooks::ResetLooks() {
    SetChecked(false);
    SetSelected(false);
    SetTag(false, eTagColor::gold, "");
    SetEnable(true);
    SetRedBlock(false);
    SetBanMark(false);
}

void QuickSelectionLooks::SetChecked(bool on) {
    m_CheckIcon->SetAlpha(on ? 1 : 0);
}

void QuickSelectionLooks::SetSelected(bool selected) {
    m_SelectedFrame->SetAlpha(selected ? 1 : 0);
}

void QuickSelectionLooks::SetTag(bool show, eTagColor color, const std::string& text_key) {
    // Hiding leaves the plate's sprite and the outline as they were, as the next showing sets
    // both.
    if (!show) {
        m_Tag->SetAlpha(0);
        m_TagText->SetText("");
        return;
    }
    m_Tag->SetAlpha(1);
    m_Tag->SetSpriteName(Format("img_tag_{0}", color));
    if (const Ref<UILabel> caption = m_TagText->GetComponent<UILabel>()) {
        caption->SetEffectColor(UIColor::GetColor(TagOutlineCode(color)));
    }
    m_TagText->SetText(text_key);
}

void QuickSelectionLooks::SetEnable(bool enable) {
    // The cover and the touch area are kept opposite, so a covered row is one that cannot be
    // tapped.
    m_DisableImg->SetEnabled(!enable);
    m_collider->SetEnabled(enable);
}

void QuickSelectionLooks::SetRedBlock(bool show) {
    m_RedBlockImg->SetEnabled(show);
}

void QuickSelectionLooks::SetBanMark(bool show) {
    m_BanMark->SetEnabled(show);
}

}  // namespace zqd
