/*
 * Lays out blocks of text in a column and sizes the frame around them. The label list grows by
 * cloning the first label; Clear blanks the labels for reuse, and Measure passes over blank ones.
 * The texts must be in place before Resizing, which measures once and, if the frame comes out
 * wider than the root, wraps the labels and measures again.
 */
#include "ui/tooltips/tooltip_dynamic_text.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"

namespace zqd {

ZQD_DESCRIBE(Tooltip_DynamicText) {
    ZQD_FIELDS(m_Text, m_LeftRightSpcae, m_TopBottomSpcae, m_DefaultFontSize, m_FrameMinHeight);
}

namespace {

int Margins(Vector2 pair) {
    return ToInt(pair.x + pair.y);
}

// Wraps the label at `width`; its height follows the text.
void FixWidth(UILabel& label, int width) {
    label.SetOverflow(UILabel::Overflow::ResizeHeight);
    label.SetWidth(width);
    label.ProcessText();
}

}  // namespace

void Tooltip_DynamicText::OnCreated() {
    // The first label is entry 0, which Measure reads without a check for an empty list.
    if (mTextList.IsEmpty()) mTextList.Add(m_Text);
}

void Tooltip_DynamicText::AddText() {
    const Ref<SceneObject> copy = m_Text->Object().Clone(m_Text->Object().Parent());
    copy->SetLocalPosition(m_Text->Object().LocalPosition());
    // As if cleared, whatever the first label shows now.
    const Ref<UILabel> label = copy->GetComponent<UILabel>();
    label->SetText("");
    label->SetOverflow(UILabel::Overflow::ResizeFreely);
    label->SetFontSize(m_DefaultFontSize);
    mTextList.Add(label);
}

// Each block hangs below the height used so far. With heights of 40 and 60 and the default space
// of 10, the second label sits 50 under the first, the total is 110, and margins of 20 and 20 make
// the frame 150 high.
void Tooltip_DynamicText::Measure(int max_width) {
    int widest = 0;
    int total = 0;
    const float top = mTextList[0]->Object().LocalPosition().y;
    for (int k = 0; k < mTextList.Count(); ++k) {
        UILabel& label = *mTextList[k];
        if (label.Text().empty()) continue;
        if (max_width > 0 && label.Width() > max_width) FixWidth(label, max_width);
        widest = std::max(widest, label.Width());
        int space = 10;
        if (k >= 1) {
            // Entry k - 1 belongs to block k, since the first block has no space above it.
            if (m_SpacePerText.Count() >= k) space = m_SpacePerText[k - 1];
            const Vector3 at = label.Object().LocalPosition();
            label.Object().SetLocalPosition({at.x, top - static_cast<float>(total + space), at.z});
            total += space;
        }
        total += label.Height();
    }
    m_Frame->SetWidth(widest + Margins(m_LeftRightSpcae));
    // A label measures no line spacing below its last line, so the bottom margin is kept whole under it.
    m_Frame->SetHeight(std::max(total + Margins(m_TopBottomSpcae), m_FrameMinHeight));
}

void Tooltip_DynamicText::Resizing(int root_width, int, int max_width, bool check_root_size) {
    Measure(max_width);
    if (!check_root_size || m_Frame->Width() <= root_width) return;
    for (const Ref<UILabel>& label : mTextList) {
        // On a root 720 wide with margins of 30 and 30 the labels get 660, so the frame comes to
        // 720.
        if (!label->Text().empty()) FixWidth(*label, root_width - Margins(m_LeftRightSpcae));
    }
    Measure(max_width);
}

void Tooltip_DynamicText::Clear() {
    for (const Ref<UILabel>& label : mTextList) {
        label->SetText("");
        // Undoes FixWidth, or the next text would still wrap at the old width.
        label->SetOverflow(UILabel::Overflow::ResizeFreely);
        label->SetFontSize(m_DefaultFontSize);
    }
    TooltipFrameBase::Clear();
}

void Tooltip_DynamicText::CheckInsideTooltip(bool is_unset) {
    for (const Ref<UILabel>& label : mTextList) CheckLabel(label, is_unset);
}

}  // namespace zqd
