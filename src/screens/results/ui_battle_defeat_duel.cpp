/*
 * Shows a lost duel, with rank and winner filled in by UpdateRankData and the reward by SetReward,
 * while SetShow deals with visibility alone.
 */
#include "screens/results/ui_battle_defeat_duel.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/results/versus_panel_parts.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr const char* kTexts = "POPUP_BattleDefeat_Duel";

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleDefeat_Duel, "UI_BattleDefeat_Duel");
ZQD_DESCRIBE(UI_BattleDefeat_Duel) {
    ZQD_FIELDS(m_Widget, m_RankNum, m_RankText, m_DuelWinName, m_RewardParent, m_RewardText, m_RewardCount,
               m_RewardIcon);
    ZQD_OPTIONAL_FIELDS(m_RewardTable);
    ZQD_HANDLERS(OnOKClick, OnMainLobbyClick);
}

void UI_BattleDefeat_Duel::UpdateRankData(const PlayerText& userName, int64_t ranking, float /*time*/) {
    m_RankNum->SetText(ToText(ranking, "N0"));
    // The rank goes on as a number, not as the text made above, so that ShowDuelRank can work out
    // its own wording from it.
    VersusPanelParts::ShowDuelRank(m_RankText, kTexts, ranking);
    m_DuelWinName->SetText("POPUP_BattleDefeat_Duel_Lost", {userName});
}

void UI_BattleDefeat_Duel::SetReward(const SharedList<Shared<CS_RewardData>>& reward_list) {
    VersusPanelParts::ShowFirstReward({m_RewardParent, m_RewardText, m_RewardCount, m_RewardIcon, m_RewardTable},
                                      reward_list, "POPUP_BattleDefeat_Duel_BattleReward", eGameBuffType::DuelBPUp);
}

void UI_BattleDefeat_Duel::SetShow(bool show) {
    if (!show) {
        m_Widget->SetAlpha(0);
        return;
    }
    // There is no separate button widget here, so the base's button fade runs on the panel's own
    // widget and brings everything in at once.
    VersusEndPanel::ShowButtons(m_Widget, kFadeSeconds);
    // Follows directly instead of waiting for a callback, since a duel has no league popup to let
    // through first.
    CheckUnlocked();
}

}  // namespace zqd
