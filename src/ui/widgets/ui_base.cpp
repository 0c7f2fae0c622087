/*
 * Prepares a pooled widget for use and takes back what its user changed. Between `Init` and
 * `Uninit`, the `Add...Depth` methods keep running totals of what they added, and the
 * `Reset...Depth` methods subtract it again. Alpha goes to the root panel, the root widget or the
 * widgets below, depending on what `Init` found.
 */
#include "ui/widgets/ui_base.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "system/bundles/skin_manager.h"

namespace zqd {

// A copy of a widget in use knows what was done to it, so that its `Uninit` can undo that.
ZQD_DESCRIBE(UIBase) {
    ZQD_COPIED_FIELDS(mRootPanel, mRootWidget, mAddedWidgetDepth, mForcedLabelDepth, mAddedPanelDepth);
    ZQD_HANDLERS(Tooltip_PreDraw);
}

void UIBase::Init() {
    SetActiveUI(true);
    // The new atlases are taken before those of an earlier `Init` are given back, so one that is
    // in both stays held.
    const auto held = std::exchange(mCachedAtlases, SkinManager::InitBytesImageAtlasLoad(&Object()));
    SkinManager::UnInitAtlasBytesImage(held);
    // Both roots must be looked up before `SetAlpha`, which chooses its target by them.
    mRootPanel = GetComponent<UIPanel>();
    mRootWidget = GetComponent<UIWidget>();
    SetAlpha(1);
    mAddedWidgetDepth = 0;
    mForcedLabelDepth = -1;
    mAddedPanelDepth = 0;
    mTooltipDelayTime = UICamera::PressingTooltipDelayTimeDefault();
    TooltipEnable = false;
    mBackKeyPossible = false;
}

void UIBase::Uninit() {
    SkinManager::UnInitAtlasBytesImage(std::exchange(mCachedAtlases, {}));
    SetAlpha(1);
    ResetPanelsDepth(mAddedPanelDepth);
    // Needs `mForcedLabelDepth` still set, to tell which labels go back to their original depth.
    ResetWidgetsDepth(mAddedWidgetDepth);
    mBackKeyPossible = false;
}

bool UIBase::HasForcedDepth(const UIWidget& widget) const {
    return mForcedLabelDepth >= 1 && widget.IsA(UILabel::StaticClass());
}

void UIBase::AddWidgetsDepth(int step, int forced_label_depth) {
    // Steps add up, 10 and then 5 giving 15, while the forced depth replaces the previous one.
    mAddedWidgetDepth += step;
    mForcedLabelDepth = forced_label_depth;
    for (const Ref<UIWidget>& widget : GetComponentsInChildren<UIWidget>(Inactive::Include)) {
        widget->SetDepth(HasForcedDepth(*widget) ? mForcedLabelDepth : widget->Depth() + step);
    }
}

// The total is cleared whatever `depth` is, so only passing the whole of `AddedWidgetDepth()`
// undoes everything.
void UIBase::ResetWidgetsDepth(int depth) {
    for (const Ref<UIWidget>& widget : GetComponentsInChildren<UIWidget>(Inactive::Include)) {
        widget->SetDepth(HasForcedDepth(*widget) ? widget->OriginalDepth() : widget->Depth() - depth);
    }
    mAddedWidgetDepth = 0;
}

// Leaves `mAddedPanelDepth` to its callers.
void UIBase::ShiftPanels(int step) {
    for (const Ref<UIPanel>& panel : GetComponentsInChildren<UIPanel>(Inactive::Include)) {
        panel->SetDepth(panel->Depth() + step);
    }
}

void UIBase::AddPanelsDepth(int depth, bool fromBase) {
    // With 20 already added, a `depth` of 50 from the base shifts by 30 and makes 50 in total;
    // otherwise it shifts by 50 and makes 70.
    const int step = fromBase ? depth - mAddedPanelDepth : depth;
    mAddedPanelDepth += step;
    ShiftPanels(step);
}

void UIBase::ResetPanelsDepth(int depth) {
    ShiftPanels(-depth);
    mAddedPanelDepth = 0;
}

void UIBase::SetAlpha(float alpha) {
    if (mRootPanel) return mRootPanel->SetAlpha(alpha);
    if (mRootWidget) return mRootWidget->SetAlpha(alpha);
    for (const Ref<UIWidget>& widget : GetComponentsInChildren<UIWidget>()) widget->SetAlpha(alpha);
}

void UIBase::SetActiveUI(bool active) {
    Object().SetActive(active);
}

void UIBase::Tooltip_PreDraw() {
    // The delay is one static value of `UICamera`, so each widget writes its own, taken in `Init`,
    // over it.
    UICamera::g_PressingTooltipDelayTime = mTooltipDelayTime;
}

}  // namespace zqd
