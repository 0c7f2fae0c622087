/*
 * Brings a group of labels to the smallest scale among them. The labels hold this object as their
 * adjuster; CheckLabel takes in a label's own scale, and FixedScale gives back the common one.
 * Without an arranger the common scale drops as labels come in; with one, CheckLabel only records
 * and the reposition handler settles it.
 */
#include "ui/widgets/ui_label_scale_adjust.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"

namespace zqd {

ZQD_DESCRIBE(UILabelScaleAdjust) {
    ZQD_FIELDS(m_AdjustEnabled, m_LabelList);
}

void UILabelScaleAdjust::OnCreated() {
    // The global switch is read only here, so it has to be set before this component is created.
    if (!UILabel::g_shrink_scale_adjust || !m_AdjustEnabled) return;
    if (const Ref<UIChildArranger> arranger = GetComponent<UIChildArranger>()) {
        arranger->on_reposition.AddUnique(Bind(this, &UILabelScaleAdjust::OnGridOrTableReposition));
        waits_for_reposition_ = true;
    }
    for (const Ref<UILabel>& label : m_LabelList) label->SetScaleAdjuster(this);
}

void UILabelScaleAdjust::OnDisabled() {
    mFixedScale = 1;
    mAlreadyCheckedList.Clear();
}

void UILabelScaleAdjust::CheckLabel(UILabel& label) {
    const Ref<UILabel> checked = &label;
    if (label.Text().empty() ||
        mAlreadyCheckedList.Exists([&](const auto& entry) { return entry.m_Label == checked; })) {
        return;
    }
    const float scale = label.Scale();
    // The label's own scale is kept because Scale() may later give the common one.
    mAlreadyCheckedList.Add({checked, scale});
    if (waits_for_reposition_) return;
    mFixedScale = std::min(mFixedScale, scale);
    // Goes over a copy, as ProcessText may lead back into CheckLabel and add to the list. If a
    // label at 0.9 is followed by one at 0.7, the first is processed again.
    for (const LabelConainer& entry : List(mAlreadyCheckedList)) {
        if (entry.m_Label && entry.m_Label->Scale() > mFixedScale) entry.m_Label->ProcessText();
    }
}

void UILabelScaleAdjust::OnGridOrTableReposition() {
    // A label lays its text out only when that is needed.
    for (const Ref<UILabel>& label : m_LabelList) {
        // The result is dropped; the call is made so that pending text is laid out first.
        if (label && label->IsActiveAndEnabled()) label->Scale();
    }
    const List<LabelConainer> active = mAlreadyCheckedList.FindAll(
        [](const auto& entry) { return entry.m_Label && entry.m_Label->Object().ActiveInHierarchy(); });
    if (active.IsEmpty()) return;
    // Starting over from 1 lets the scale rise again: once a label at 0.6 is hidden, the rest can
    // go back to 0.8.
    mFixedScale = 1;
    for (const LabelConainer& entry : active) mFixedScale = std::min(mFixedScale, entry.m_OriginalScale);
    for (const LabelConainer& entry : active) {
        if (entry.m_Label->Scale() != mFixedScale) entry.m_Label->ProcessText();
    }
}

}  // namespace zqd
