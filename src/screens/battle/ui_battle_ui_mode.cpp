/*
 * Holds what the mode panels share: their page, mode and HUD, and the placing of their anchors.
 * Set-up subscribes to screen resizes but places nothing itself; a derived panel calls FitToHud
 * once its own set-up is done. Tear-down ends the subscription.
 */
#include "screens/battle/ui_battle_ui_mode.h"

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_root.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_ui.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_UIModeBase) {}

void UIBattle_UIModeBase::UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) {
    mPageBattle = std::move(page);
    mBattleMode = mode;
    mBattleUI = std::move(hud);
    UIRoot::ScreenResized().AddUnique(Bind(this, &UIBattle_UIModeBase::FitToHud));
}

void UIBattle_UIModeBase::UIUnInit() {
    UIRoot::ScreenResized() -= Bind(this, &UIBattle_UIModeBase::FitToHud);
    CancelInvoke();
    mPageBattle = nullptr;
    mBattleUI = nullptr;
}

void UIBattle_UIModeBase::FitToHud() {
    // A null HUD, as after tear-down, stops here, so PlaceAnchors may use it unchecked.
    if (!mBattleUI) return;
    // The HUD's anchors stand at the screen's edges once it is laid out.
    LayoutBox::Flush();
    PlaceAnchors();
}

void UIBattle_UIModeBase::PlaceOn(const Ref<SceneObject>& anchor, const Ref<SceneObject>& hud_anchor) {
    if (anchor && hud_anchor) anchor->SetPosition(hud_anchor->Position());
}

}  // namespace zqd
