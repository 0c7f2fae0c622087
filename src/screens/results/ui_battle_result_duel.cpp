/*
 * Presents a won duel, counting the rank from its old place to its new one. SetRankInfo and
 * SetReward supply the data before SetShow plays the opening animation. When that ends, CountRank
 * runs the number, fades in the lower part and the buttons, and checks for unlocks last.
 */
#include "screens/results/ui_battle_result_duel.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "screens/results/result_panel_parts.h"
#include "screens/results/versus_panel_parts.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kCountSeconds = 0.5f;
constexpr const char* kTexts = "POPUP_BattleResult_Duel";

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_Duel, "UI_BattleResult_Duel");
ZQD_DESCRIBE(UI_BattleResult_Duel) {
    ZQD_FIELDS(m_RankText, m_RankNum, m_DuelLostPlayerName, m_Root, m_ButtonWidget, m_BottomWidget, m_RankGet,
               m_Animation, m_RewardParent, m_RewardText, m_RewardCount, m_RewardIcon);
    ZQD_OPTIONAL_FIELDS(m_RankTable, m_RewardTable);
    ZQD_HANDLERS(OnOkClick, OnMainLobbyClick);
}

void UI_BattleResult_Duel::SetRankInfo(const PlayerText& duel_lost_nickname, int64_t oldRank, int64_t newRank,
                                       float /*time*/) {
    // A won duel never shows a worse rank than before.
    mOldRank = oldRank;
    // A lower number is a better rank. From 120 to 95 the new rank is 95 and the gain below 25;
    // from 95 to 120 the rank stays 95 and the gain is 0.
    mNewRank = oldRank < newRank ? oldRank : newRank;
    // The label starts at the old rank, from which CountRank counts on.
    m_RankNum->SetText(ToText(oldRank, "N0"));
    m_RankGet->SetText("POPUP_BattleResult_Duel_Get", {oldRank < newRank ? int64_t{0} : oldRank - newRank});
    // Uses the limited rank, so this text agrees with the number at which the count ends.
    VersusPanelParts::ShowDuelRank(m_RankText, kTexts, mNewRank);
    m_DuelLostPlayerName->SetText("POPUP_BattleResult_Duel_Win", {duel_lost_nickname});
    VersusPanelParts::Reposition(m_RankTable);
}

void UI_BattleResult_Duel::SetReward(const SharedList<Shared<CS_RewardData>>& reward_list) {
    VersusPanelParts::ShowFirstReward({m_RewardParent, m_RewardText, m_RewardCount, m_RewardIcon, m_RewardTable},
                                      reward_list, "POPUP_BattleResult_Duel_BattleReward", eGameBuffType::DuelBPUp);
}

void UI_BattleResult_Duel::SetShow(bool show) {
    // The buttons have a widget of their own besides the bottom one handed to ShowPanel, so they
    // are hidden separately until CountRank fades them in.
    if (show) m_ButtonWidget->SetAlpha(0);
    ResultPanelParts::ShowPanel(show, m_Root, m_Animation, m_BottomWidget,
                                Bind(this, &UI_BattleResult_Duel::OnOpenAnimFinished));
}

void UI_BattleResult_Duel::OnOpenAnimFinished() {
    StartRoutine(CountRank(), "presentation");
}

Routine UI_BattleResult_Duel::CountRank() {
    co_await VersusPanelParts::CountUp(m_RankNum, m_RankTable, mOldRank, mNewRank, kCountSeconds);
    // Both fades start without waiting for each other, so the bottom part and its buttons appear
    // together once the count is over.
    VersusPanelParts::FadeIn(m_BottomWidget, kFadeSeconds, {});
    VersusEndPanel::ShowButtons(m_ButtonWidget, kFadeSeconds);
    CheckUnlocked();
}

}  // namespace zqd
