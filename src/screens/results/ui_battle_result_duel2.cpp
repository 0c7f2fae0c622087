/*
 * Fills the panel with the round, the deck and the enemy's name, then fades it in and brings up
 * the rewards one after another from a coroutine. SetupReward decides which reward rows exist and
 * leaves them transparent in mRewardList; PlayOpen walks that list once the fade is over, so the
 * rewards have to be set up before then. A card reward holds the walk until its popup is answered.
 * Uninit stops the coroutine before it gives the rows back.
 */
#include "screens/results/ui_battle_result_duel2.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "screens/results/result_panel_parts.h"
#include "screens/results/versus_panel_parts.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/card.h"
#include "ui/widgets/ui_battle_result_user_deck.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 1.0f;
// Pause after each reward starts its animation and before its card popup or the next reward: five
// rewards add at least one second to the opening.
constexpr float kRewardPause = 0.2f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_Duel2, "UI_BattleResult_Duel2");
ZQD_DESCRIBE(UI_BattleResult_Duel2) {
    ZQD_FIELDS(m_Root, m_TitleRound, m_BattleDeck, m_Description);
    // A prefab may lack the reward part. SetupReward then returns early and mRewardList stays
    // empty, which is why PlayOpen can use the grid and the scroll view without checking them.
    ZQD_OPTIONAL_FIELDS(m_RewardScroll, m_RewardGrid, m_RewardTemplate);
    ZQD_HANDLERS(OnOkClicked, OnMainLobbyClicked);
}

void UI_BattleResult_Duel2::Init() {
    // Keeps the strip unseen when SetupReward is not called at all.
    if (m_RewardScroll) m_RewardScroll->Panel()->SetAlpha(0);
    UIBase::Init();
}

void UI_BattleResult_Duel2::Setup(int round_idx, const List<Shared<Card>>& battle_card_list,
                                  const PlayerText& enemy_nick_name) {
    m_TitleRound->SetText("POPUP_BattleResult_Duel2_Round", {round_idx});
    m_BattleDeck->Setup(battle_card_list);
    SetupDescription(enemy_nick_name);
}

void UI_BattleResult_Duel2::SetupDescription(const PlayerText& enemy_nick_name) {
    m_Description->SetText("POPUP_BattleResult_Duel2_Win", {enemy_nick_name});
}

// The number of rewards picks the rows. None hides the strip, one is shown by the template itself,
// and three, for example, give three items from AddReward with the template switched off. Uninit
// tells the last two cases apart by the count in mRewardList, so the two methods must change
// together.
void UI_BattleResult_Duel2::SetupReward(const SharedList<Shared<CS_RewardData>>& reward_data_list,
                                        const Shared<CS_RewardApplyData>& reward_apply_data) {
    if (!m_RewardScroll || !m_RewardGrid || !m_RewardTemplate) return;
    m_RewardScroll->Panel()->SetAlpha(1);
    mRewardList.Clear();
    if (!reward_data_list || reward_data_list->IsEmpty()) {
        m_RewardScroll->Panel()->SetAlpha(0);
    } else if (reward_data_list->Count() >= 2) {
        for (const Shared<CS_RewardData>& reward : *reward_data_list) {
            const Ref<UIPWDR_RewardResult> item = ResultPanelParts::AddReward(*m_RewardTemplate, *m_RewardGrid, reward);
            item->m_RewardRoot->SetAlpha(0);
            mRewardList.Add(item);
        }
        // Switched off only after the loop, which passes the template to AddReward for each row.
        m_RewardTemplate->Object().SetActive(false);
    } else {
        m_RewardTemplate->Init((*reward_data_list)[0]);
        m_RewardTemplate->m_RewardRoot->SetAlpha(0);
        mRewardList.Add(m_RewardTemplate);
    }
    mRewardDataList = reward_data_list ? *reward_data_list : List<Shared<CS_RewardData>>{};
    mApplyData = reward_apply_data;
}

// Hiding only lowers the alpha and leaves the object active. Showing starts the routine under the
// name by which Uninit stops it.
void UI_BattleResult_Duel2::SetShow(bool show) {
    if (!show) {
        m_Root->SetAlpha(0.01f);
        return;
    }
    StartRoutine(PlayOpen(), "presentation");
}

Routine UI_BattleResult_Duel2::PlayOpen() {
    mPresenting = true;
    // One wait object serves the fade and then each reward pause, so it is released only after the
    // loop.
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    TweenAlpha::Begin(&m_Root->Object(), kFadeSeconds, 1.0f)->on_finished_once.Set(wait->GetCallback());
    while (wait->IsWaitting()) co_await NextFrame();
    // Set between the fade and the rewards, so the flag is already true while the rewards are
    // still coming up.
    mBackKeyPossible = true;
    CheckUnlocked();
    if (!mRewardList.IsEmpty()) {
        // Width of one cell as seen by the scroll view: a cell of 100 in a grid scaled to 0.8
        // gives a step of 80.
        const float step = m_RewardGrid->cell.x * m_RewardGrid->Object().LocalScale().x;
        const float half_view = m_RewardScroll->Panel()->ViewSize().x / 2;
        float moved = 0;
        for (int i = 0; i < mRewardList.Count(); ++i) {
            const Ref<UIPWDR_RewardResult>& item = mRewardList[i];
            if (i > 0) {
                // The strip moves by half a cell until the next full step would reach half the
                // view, then by whole cells. With a step of 100 and a half view of 250 the shifts
                // are 50, 50, 50 and then 100 for each further reward.
                const float shift = moved + step < half_view ? step / 2 : step;
                moved += shift;
                m_RewardScroll->MoveRelative({-shift, 0, 0});
            }
            item->PlayActive(0);
            wait->AddWaitTime(kRewardPause);
            while (wait->IsWaitting()) co_await NextFrame();

            const Shared<CS_RewardData>& reward = item->RewardData();
            // Without apply data there is no telling a new card from one turned into pieces, so no
            // popup is opened and the loop goes on to the next reward.
            if (!mApplyData || !reward || reward->reward_type != eREWARD_TYPE::CardIDN) continue;
            const auto request = MakeShared<PopupCardMakeProperty>();
            request->m_CardIDN = reward->reward_value;
            const Shared<CardInfo> card = CardInfoManager::Instance().GetInfoByIntKey(reward->reward_value);
            // The piece count comes from the card's table entry, so a card without one is
            // presented as a new card.
            if (mApplyData->IsCardToPiece(reward->reward_value) && card) {
                request->m_MakeType = PopupCardMakeProperty::eMakeType::CardToPiece;
                request->m_CardPiece = card->CPMake;
            } else {
                request->m_MakeType = PopupCardMakeProperty::eMakeType::NewCard;
            }
            // Cleared before the popup opens, so the answer to the previous card doesn't count for
            // this one and an early callback isn't overwritten.
            mCardPopupAnswered = false;
            request->m_Callback = Bind(this, [this](int, const ValueList&) { mCardPopupAnswered = true; });
            PopupManager::Instance().OpenPopup(request);
            while (!mCardPopupAnswered) co_await NextFrame();
        }
    }
    WaitEventDelegate::Release(wait);
    mPresenting = false;
}

void UI_BattleResult_Duel2::Uninit() {
    // Stopped first, because PlayOpen works on the rows released below. A stopped routine doesn't
    // reach its own reset of mPresenting, hence the next line.
    StopRoutines("presentation");
    mPresenting = false;
    if (mRewardList.Count() >= 2) {
        ResultPanelParts::ReleaseRewards(mRewardList);
    } else if (mRewardList.Count() == 1 && m_RewardTemplate) {
        m_RewardTemplate->UnInit();
    }
    mRewardList.Clear();
    m_BattleDeck->UnInit();
    UIBase::Uninit();
}

}  // namespace zqd
