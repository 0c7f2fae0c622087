/*
 * Fills the description of UI_BattleResult_Duel2 with the defeat text, which names the enemy who
 * won the round.
 */
#include "screens/results/ui_battle_defeat_duel2.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "system/localize_text.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_BattleDefeat_Duel2, "UI_BattleDefeat_Duel2");
ZQD_DESCRIBE(UI_BattleDefeat_Duel2) {}

void UI_BattleDefeat_Duel2::SetupDescription(const PlayerText& enemy_nick_name) {
    m_Description->SetText("POPUP_BattleDefeat_Duel2_Lost", {enemy_nick_name});
}

}  // namespace zqd
