/*
 * Swaps a ranking list between its rows and the text over them. ShowLoading with false comes
 * before ShowEntries, which neither restores the panel's alpha nor hides the text; called after
 * it, it would hide the empty text.
 */
#include "ui/widgets/ranking_rows.h"

#include "engine/toolkit/ui_panel.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

void RankingRows::ShowLoading(UIDraggablePanel2& rows, LocalizeText& text, bool loading) {
    if (const Ref<UIPanel> panel = rows.Panel()) panel->SetAlpha(loading ? 0.0f : 1.0f);
    text.SetAlpha(loading ? 1.0f : 0.0f);
    text.SetText("COMMON_RankingLoading");
}

void RankingRows::ShowEntries(UIDraggablePanel2& rows, LocalizeText& text, bool any, int count) {
    if (any) {
        rows.Refresh(count);
    } else {
        rows.Refresh(0);
        text.SetAlpha(1);
        text.SetText("COMMON_RankingEmpty");
    }
    rows.ResetPosition();
}

}  // namespace zqd
