/*
 * Shows a lost arena battle and holds its buttons back until a fall in league has been announced.
 * UpdateRankData fills the texts and keeps the tier, the division and the fall; OnRootShown reads
 * them when the root's fade ends, so they must be set by then. It then opens the league popup, or
 * goes straight on to the unlock check and the buttons. After the popup, AfterLeagueUpdate carries
 * on from its callback.
 */
#include "screens/results/ui_battle_defeat_arena.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/results/versus_panel_parts.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr const char* kTexts = "POPUP_BattleDefeat_Arena";

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleDefeat_Arena, "UI_BattleDefeat_Arena");
ZQD_DESCRIBE(UI_BattleDefeat_Arena) {
    ZQD_FIELDS(m_gradeIcon, m_gradeText, m_LeagueRankText, m_scoreNum, m_downScoreNum, m_arenaUser, m_RewardParent,
               m_RewardText, m_RewardCount, m_RewardIcon, m_Root, m_ButtonWidget);
    // These two may be absent, unlike the fields above. The code here just hands them on to
    // VersusPanelParts and doesn't dereference them itself.
    ZQD_OPTIONAL_FIELDS(m_ScoreTable, m_RewardTable);
    ZQD_HANDLERS(OnOKClick, OnMainLobbyClick);
}

void UI_BattleDefeat_Arena::UpdateRankData(const PlayerText& userName, eARENA_LEAGUE_TIER tier, int division, int rank,
                                           float /*time*/, int oldScore, int newScore, bool isLeagueDown) {
    mTier = tier;
    mDivision = division;
    mLeagueDown = isLeagueDown;
    VersusPanelParts::ShowLeague(m_gradeIcon, m_gradeText, kTexts, tier, division);
    m_scoreNum->SetText(ToText(newScore, "N0"));
    // The difference keeps its sign: a fall from 1520 to 1500 passes -20 to the text.
    m_downScoreNum->SetText(GlobalData::GetLocalizeText("POPUP_BattleDefeat_Arena_Point", newScore - oldScore));
    m_LeagueRankText->SetText("POPUP_BattleDefeat_Arena_Rank", {rank});
    m_arenaUser->SetText("POPUP_BattleDefeat_Arena_Lost", {userName});
    VersusPanelParts::Reposition(m_ScoreTable);
}

void UI_BattleDefeat_Arena::SetReward(const SharedList<Shared<CS_RewardData>>& reward_list) {
    VersusPanelParts::ShowFirstReward({m_RewardParent, m_RewardText, m_RewardCount, m_RewardIcon, m_RewardTable},
                                      reward_list, "POPUP_BattleDefeat_Arena_BattleReward", eGameBuffType::ArenaBPUp);
}

void UI_BattleDefeat_Arena::SetShow(bool show) {
    if (!show) {
        m_Root->SetAlpha(0);
        return;
    }
    // Hidden apart from the root, or the buttons would come in with its fade and could be pressed
    // before the league popup opens.
    m_ButtonWidget->SetAlpha(0);
    VersusPanelParts::FadeIn(m_Root, kFadeSeconds, Bind(this, &UI_BattleDefeat_Arena::OnRootShown));
}

void UI_BattleDefeat_Arena::OnRootShown() {
    if (mLeagueDown) {
        VersusPanelParts::OpenLeagueUpdate(mTier, mDivision, false,
                                           Bind(this, &UI_BattleDefeat_Arena::OnLeagueUpdatePopupClick));
        // Leaves the unlock check and the buttons to the popup's callback, so that they don't come
        // up beneath it.
        return;
    }
    CheckUnlocked();
    ShowButtons();
}

void UI_BattleDefeat_Arena::ShowButtons() {
    // The qualified name is needed: this class's own ShowButtons() hides the base's version with
    // two arguments.
    VersusEndPanel::ShowButtons(m_ButtonWidget, kFadeSeconds);
}

void UI_BattleDefeat_Arena::OnLeagueUpdatePopupClick(int /*button*/, const ValueList& /*params*/) {
    // Whichever button closed the popup, the panel goes on in the same way.
    AfterLeagueUpdate(m_ButtonWidget, kFadeSeconds);
}

}  // namespace zqd
