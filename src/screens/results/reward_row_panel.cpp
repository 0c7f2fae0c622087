/*
 * Takes a reward result from a hidden row to its reveal. MakeRows builds one item for each reward,
 * SetShow opens the panel with the row at zero alpha, and the end of the opening starts the
 * derived class's Reveal, which can await RevealRows. MakeRows has to run before that, since
 * RevealRows works on the items gathered in mRewardList.
 */
#include "screens/results/reward_row_panel.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "screens/results/result_panel_parts.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {

namespace {

constexpr float kRowFadeSeconds = 0.5f;
constexpr float kFirstPause = 0.2f;

}  // namespace

ZQD_DESCRIBE(RewardRowPanel) {
    ZQD_FIELDS(m_Animation, m_Root, m_ButtonWidget, m_RewardScoll, m_RewardGrid, m_RewardResultSrc, m_GameBuffTips,
               m_RewardScollPanel);
    ZQD_HANDLERS(OnOkClick, OnMainLobbyClick);
}

void RewardRowPanel::AddPanelsDepth(int depth, bool fromBase) {
    UIBase::AddPanelsDepth(depth, fromBase);
    // The scroll view's panel gets its depth on its own, 10 above the panel's added depth: at an
    // added depth of 30 it stands at 40.
    m_RewardScollPanel->SetDepth(AddedPanelDepth() + 10);
}

bool RewardRowPanel::MakeRows(const SharedList<Shared<CS_RewardData>>& rewards) {
    // Without rewards neither member list is touched, so RevealRows finds no items and skips the
    // fade.
    if (!ResultPanelParts::ShowRewardRow(*m_RewardScoll, rewards)) return false;
    mRealRewardList = *rewards;
    for (const Shared<CS_RewardData>& reward : *rewards) {
        const Ref<UIPWDR_RewardResult> item = ResultPanelParts::AddReward(*m_RewardResultSrc, *m_RewardGrid, reward);
        item->InitReward(reward, false);
        mRewardList.Add(item);
    }
    ResultPanelParts::LayOutRewardRow(*m_RewardResultSrc, *m_RewardGrid);
    return true;
}

void RewardRowPanel::SetShow(bool show) {
    ResultPanelParts::ShowPanel(show, m_Root, m_Animation, m_ButtonWidget,
                                Bind(this, &RewardRowPanel::OnOpenAnimFinished));
    // The row stays hidden until the reveal.
    if (show) m_RewardScoll->Panel()->SetAlpha(0);
}

void RewardRowPanel::OnOpenAnimFinished() {
    StartRoutine(Reveal(), "presentation");
}

Routine RewardRowPanel::RevealRows() {
    co_await WaitSeconds(kFirstPause);
    if (!mRewardList.IsEmpty()) {
        TweenAlpha::Begin(&m_RewardScoll->Object(), kRowFadeSeconds, 1.0f);
        co_await ResultPanelParts::RevealRewards(m_RewardScoll, m_RewardGrid, mRewardList);
    }
    // Outside the check above, so the tips are set up even when the row holds no reward.
    for (const Ref<UIGameBuffTip>& tip : m_GameBuffTips) tip->SetupBuffOnly();
}

void RewardRowPanel::OnOkClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    InvokeClose();
}

void RewardRowPanel::OnMainLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Cleared before InvokeClose, so whatever the close sets off finds it empty already. OnOkClick
    // leaves it as it is, which is the one difference between the two ways out.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    InvokeClose();
}

void RewardRowPanel::HandleBackKeyClicked() {
    if (mBackKeyPossible) OnOkClick();
}

void RewardRowPanel::Uninit() {
    // The routine goes first: it may still be bringing in the items that the next line releases.
    StopRoutines("presentation");
    ResultPanelParts::ReleaseRewards(mRewardList);
    UIBase::Uninit();
}

}  // namespace zqd
