#include "screens/results/ui_battle_defeat_duel2.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "system/localize_text.h"

namespace zqd {

ZQD_DESCRIBE(UI_BattleDefeat_Duel2) {}

void UI_BattleDefeat_Duel2::SetupDescription(const PlayerText& enemy_nick_name) {
    m_Description->SetText("POPUP_BattleDefeat_Duel2_Lost", {enemy_nick_name});
}

}  // namespace zqd
