/*
 * Lays out the icon frame from top to bottom and empties it again. Resizing reads the current
 * texts and the active icons, so the content must be in place before it runs. It carries two
 * running values: `y`, where the next part goes, falling as parts are added, and `height`, which
 * becomes the frame's height. Clear resets the texts and the caption flag so that the next content
 * starts empty.
 */
#include "ui/tooltips/tooltip_static_icon.h"

#include <cmath>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"

namespace zqd {

using TooltipLabel3 = Tooltip_StaticIcon::TooltipLabel3;
ZQD_DESCRIBE(TooltipLabel3) {
    ZQD_FIELDS(m_Parent, m_Text_1, m_Text_2, m_Text_3);
}

ZQD_DESCRIBE(Tooltip_StaticIcon) {
    ZQD_FIELDS(m_FrameBaseSize, m_IconParents, m_Label_3, m_Description, m_SubDescription, m_SubDescriptionSpace,
               m_SubIconSpace, m_SubIconSplitIMG, m_SubIconDescription, m_SubIconGrid);
}

namespace {

void SetY(SceneObject& object, float y) {
    const Vector3 at = object.LocalPosition();
    object.SetLocalPosition({at.x, y, at.z});
}

}  // namespace

void TooltipLabel3::Clear() {
    m_Text_1->SetText("");
    m_Text_2->SetText("");
    m_Text_3->SetText("");
    m_Parent->SetAlpha(0);
}

// The cast relies on the caller being a Tooltip_StaticIcon, which passes itself here. Check
// forwards to the frame's CheckLabel.
void TooltipLabel3::CheckInsideTooltip(bool is_unset, TooltipFrameBase& frame) {
    auto& icon_frame = static_cast<Tooltip_StaticIcon&>(frame);
    for (const Ref<UILabel>& label : {m_Text_1, m_Text_2, m_Text_3}) icon_frame.Check(label, is_unset);
}

void Tooltip_StaticIcon::Resizing(int, int, int, bool) {
    float y = m_Description->Object().LocalPosition().y - static_cast<float>(m_Description->Height());
    int height = m_Description->Height();
    // An empty second text takes neither its height nor the gap above it.
    if (!m_SubDescription->Text().empty()) {
        y -= static_cast<float>(m_SubDescriptionSpace);
        SetY(m_SubDescription->Object(), y);
        height += m_SubDescriptionSpace + m_SubDescription->Height();
    }
    height += ToInt(m_FrameBaseSize.y);

    // The hidden template and the pooled icons stay in the grid, so only the active ones count.
    int icons = 0;
    for (const Ref<SceneObject>& child : m_SubIconGrid->Object().Children()) icons += child->ActiveSelf() ? 1 : 0;
    // Icons always bring the caption with them, so the grid below can count on `y` being the
    // caption's position.
    const bool show_caption = icons >= 1 || mUseSubDescription;
    m_SubIconSplitIMG->SetAlpha(show_caption ? 1 : 0);
    m_SubIconDescription->SetAlpha(show_caption ? 1 : 0);
    if (show_caption) {
        y -= static_cast<float>(m_SubIconSpace);
        SetY(m_SubIconSplitIMG->Object(), y);
        y -= static_cast<float>(m_SubIconSpace);
        SetY(m_SubIconDescription->Object(), y);
        height += m_SubIconSpace + m_SubIconSplitIMG->Height() + m_SubIconDescription->Height();
    }
    if (icons >= 1) {
        // A grid without a limit is one line.
        const int per_line = m_SubIconGrid->max_per_line > 0 ? m_SubIconGrid->max_per_line : icons;
        // Rounds up: 7 icons at 5 per line give (7 + 5 - 1) / 5 = 2 lines. The divisor can't be 0,
        // as there is at least one icon here.
        const int lines = (icons + per_line - 1) / per_line;
        // Below the caption by its height and half a cell: with the caption at -200 and 30 high
        // and cells 80 high, the grid goes to -200 - (30 + 40) = -270.
        SetY(m_SubIconGrid->Object(),
             y - (static_cast<float>(m_SubIconDescription->Height()) + m_SubIconGrid->cell.y * 0.5f));
        height += lines * ToInt(m_SubIconGrid->cell.y);
    }
    m_Frame->SetHeight(height);
}

void Tooltip_StaticIcon::Clear() {
    m_Description->SetText("");
    m_SubDescription->SetText("");
    m_Label_3.Clear();
    // The frame is reused, so a caption kept for one tooltip must not carry over to the next.
    mUseSubDescription = false;
    TooltipFrameBase::Clear();
}

void Tooltip_StaticIcon::CheckInsideTooltip(bool is_unset) {
    m_Label_3.CheckInsideTooltip(is_unset, *this);
    for (const Ref<UILabel>& label : {m_Description, m_SubDescription, m_SubIconDescription}) {
        CheckLabel(label, is_unset);
    }
}

}  // namespace zqd
