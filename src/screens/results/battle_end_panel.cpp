/*
 * Records the page the player leaves for before it runs the popup's close handle, and unlocks the
 * back key when a fade-in ends rather than when it starts.
 */
#include "screens/results/battle_end_panel.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "player/battle_data.h"

namespace zqd {

ZQD_DESCRIBE(BattleEndPanel) {}

void BattleEndPanel::InvokeClose() const {
    if (m_OnCloseHandle) m_OnCloseHandle();
}

void BattleEndPanel::FadeInForBackKey(const Ref<UIWidget>& widget, float seconds) {
    TweenAlpha::Begin(&widget->Object(), seconds, 1.0f)->on_finished_once.Set(Bind(this, [this] {
        mBackKeyPossible = true;
    }));
}

void BattleEndPanel::Leave(const char* page) const {
    // Set before the close, so that whatever the close runs already finds the page.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = page;
    InvokeClose();
}

}  // namespace zqd
