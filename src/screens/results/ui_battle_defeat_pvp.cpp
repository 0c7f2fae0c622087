/*
 * Retells the friendly battle's result for the player who lost, by adding a defeat text to what
 * UI_BattleResult_PvP sets up.
 */
#include "screens/results/ui_battle_defeat_pvp.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "system/localize_text.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_BattleDefeat_PvP, "UI_BattleDefeat_PvP");
ZQD_DESCRIBE(UI_BattleDefeat_PvP) {}

void UI_BattleDefeat_PvP::Setup(const List<Shared<Card>>& win_cards, const List<Shared<Card>>& defeat_cards,
                                const PlayerText& win_nickname, const PlayerText& defeat_nickname, int win_count,
                                int defeat_count, bool is_draw) {
    // The base goes first, so that the description written below is the one that stays.
    UI_BattleResult_PvP::Setup(win_cards, defeat_cards, win_nickname, defeat_nickname, win_count, defeat_count,
                               is_draw);
    // The winner is the opponent here. The name becomes a plain string because the colour code is
    // put around it before it enters the text.
    m_Description->SetText("POPUP_BattleDefeat_PvP_Description",
                           {UIColor::GetColorizePreSetString(win_nickname.ToString(), "WhiteGra")});
}

}  // namespace zqd
