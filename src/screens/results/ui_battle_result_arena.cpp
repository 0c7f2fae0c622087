/*
 * Presents a won arena battle as a timed sequence. SetRankData and SetReward fill the texts and
 * must come before SetShow, because the routine started after the opening animation reads the
 * stored points and league. CountPoints runs the score from the old value to the new one, then
 * either shows the buttons or, after a move up, opens the league popup and leaves the rest to that
 * popup's callback.
 */
#include "screens/results/ui_battle_result_arena.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "screens/results/result_panel_parts.h"
#include "screens/results/versus_panel_parts.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kCountSeconds = 0.5f;
constexpr float kLeaguePause = 0.5f;
constexpr const char* kTexts = "POPUP_BattleResult_Arena";

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_Arena, "UI_BattleResult_Arena");
ZQD_DESCRIBE(UI_BattleResult_Arena) {
    ZQD_FIELDS(m_Animation, m_BottomWidget, m_gradeIcon, m_gradeText, m_RankText, m_ArenaPlayer, m_Root, m_Score,
               m_ScoreUp, m_RewardParent, m_RewardText, m_RewardCount, m_RewardIcon);
    ZQD_OPTIONAL_FIELDS(m_ScoreTable, m_RewardTable);
    ZQD_HANDLERS(OnOkClick, OnMainLobbyClick);
}

void UI_BattleResult_Arena::SetRankData(const PlayerText& userName, eARENA_LEAGUE_TIER tier, int division,
                                        int /*oldRank*/, int newRank, float /*time*/, int old_rating_point,
                                        int new_rating_point, bool isLeagueUp) {
    mOldPoint = old_rating_point;
    mNewPoint = new_rating_point;
    mTier = tier;
    mDivision = division;
    VersusPanelParts::ShowLeague(m_gradeIcon, m_gradeText, kTexts, tier, division);
    // The label starts at the old rating; CountPoints brings it to the new one after the opening
    // animation.
    m_Score->SetText(ToText(mOldPoint, "N0"));
    // Any earlier buff tip is hidden first, and the check at the end decides anew whether one
    // belongs beside the gain.
    UIGameBuffTip::HideUI(&m_ScoreUp->Object());
    // The gain is the plain difference: from 1200 to 1225 points it reads 25.
    m_ScoreUp->SetText(GlobalData::GetLocalizeText("POPUP_BattleResult_Arena_Point", mNewPoint - mOldPoint));
    m_RankText->SetText("POPUP_BattleResult_Arena_Rank", {newRank});
    m_ArenaPlayer->SetText("POPUP_BattleResult_Arena_Win", {userName});
    mIsLeagueUp = isLeagueUp;
    VersusPanelParts::Reposition(m_ScoreTable);
    UIGameBuffTip::CheckGameBuffTip(&m_ScoreUp->Object(), 0, true, {eGameBuffType::ArenaRatingPointUp});
}

void UI_BattleResult_Arena::SetReward(const SharedList<Shared<CS_RewardData>>& reward_list) {
    VersusPanelParts::ShowFirstReward({m_RewardParent, m_RewardText, m_RewardCount, m_RewardIcon, m_RewardTable},
                                      reward_list, "POPUP_BattleDefeat_Arena_BattleReward", eGameBuffType::ArenaBPUp);
}

void UI_BattleResult_Arena::SetShow(bool show) {
    ResultPanelParts::ShowPanel(show, m_Root, m_Animation, m_BottomWidget,
                                Bind(this, &UI_BattleResult_Arena::OnOpenAnimFinished));
}

void UI_BattleResult_Arena::OnOpenAnimFinished() {
    StartRoutine(CountPoints(), "presentation");
}

Routine UI_BattleResult_Arena::CountPoints() {
    // Nothing below runs until the count has finished, so neither the buttons nor the league popup
    // can interrupt it.
    co_await VersusPanelParts::CountUp(m_Score, m_ScoreTable, mOldPoint, mNewPoint, kCountSeconds);
    if (!mIsLeagueUp) {
        // Without a move up no popup will call back, so the unlock check and the buttons have to
        // be handled here.
        CheckUnlocked();
        ShowButtons();
        co_return;
    }
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // A short pause of half a second lets the final score stand before the popup covers it.
    wait->AddWaitTime(kLeaguePause);
    while (wait->IsWaitting()) co_await NextFrame();
    // The wait object comes from a pool through POP, so it has to be given back once the loop is
    // done.
    WaitEventDelegate::Release(wait);
    VersusPanelParts::OpenLeagueUpdate(mTier, mDivision, true,
                                       Bind(this, &UI_BattleResult_Arena::OnLeagueUpdatePopupClick));
}

void UI_BattleResult_Arena::ShowButtons() {
    VersusEndPanel::ShowButtons(m_BottomWidget, kFadeSeconds);
}

void UI_BattleResult_Arena::OnLeagueUpdatePopupClick(int /*button*/, const ValueList& /*params*/) {
    // Takes over where CountPoints stopped after a move up; whichever button closed the popup
    // makes no difference.
    AfterLeagueUpdate(m_BottomWidget, kFadeSeconds);
}

}  // namespace zqd
