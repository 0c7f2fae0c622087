#include "screens/battle/ui_battle_ui_mode.h"

#include "engine/scene/describe.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_ui.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_UIModeBase) {}

void UIBattle_UIModeBase::UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) {
    mPageBattle = std::move(page);
    mBattleMode = mode;
    mBattleUI = std::move(hud);
}

void UIBattle_UIModeBase::UIUnInit() {
    CancelInvoke();
    mPageBattle = nullptr;
    mBattleUI = nullptr;
}

}  // namespace zqd
