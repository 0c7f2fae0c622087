#include "battle/battle.h"
#include "battle/card.h"
#include "client/network_content.h"
#include "engine/scene/time.h"
#include "net/packets/battle_action.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// The command window that the battle server opens and closes; the rest of what the server drives is the link's.

namespace {

constexpr uint8_t kNoOwner = 255;
constexpr int kArenaGuideTalk = 1003;
constexpr float kCardZoomSeconds = 0.2f;

}  // namespace

Routine PAGE_Battle::Process_S_CardActivated(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = eBattleActionType::S_CardActivated;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const List<uint8_t> cooltime_active_skills = action->target_card_list;

    if (action->owner_battle_index != kNoOwner) {
        const Ref<UIBattle_Deck> deck = GetBattleDeck(action->owner_battle_index);
        const Ref<UIBattle_Card> card = deck ? deck->GetCard(action->owner_card_index) : nullptr;
        if (card) {
            const int card_idn = card->GetCard()->m_CardData->card_idn;
            if (deck->IsEnemy()) {
                if (m_BattleUI) m_BattleUI->ShowCommandWaiting(false, action->floatValue, card_idn);
            } else if (card->GetCard()->m_BattleCardType == eBATTLE_CARD_TYPE::Self) {
                mActionsControl.SetActiveCard(card);
            } else {
                card->SetSelected(true);
                if (m_BattleUI) m_BattleUI->ShowCommandWaiting(true, action->floatValue, card_idn);
            }
        }
    }

    if (mActionsControl.ActiveCard()) {
        if (!mActionsControl.ActiveCard()->IsEnemy() && m_BattleUI) m_BattleUI->SetAlphaUIMode(SELF_UI_ALPHA);
        wait->AddWaitTime(
            BattleCameraMove(mActionsControl.ActiveCard()->WorldPosition(), CAMERA_CARD_ZOOMIN, kCardZoomSeconds));
        const float now = static_cast<float>(Time::UnscaledNow());
        if (now < mActionsControl.ActiveCard()->CardActiveEffectEndTime())
            wait->AddWaitTime(mActionsControl.ActiveCard()->CardActiveEffectEndTime() - now);
        co_await wait->Waiting();

        mActionsControl.HoldCommandWindow();
        mActionsControl.ActiveCard()->SetSelected(true);
        if (m_BattleUI)
            m_BattleUI->ShowCommandWaiting(true, action->floatValue,
                                           mActionsControl.ActiveCard()->GetCard()->m_CardData->card_idn);
        mActionsControl.SetSelectedCommand(nullptr);
        if (m_CommandContainer)
            m_CommandContainer->Open(mActionsControl.ActiveCard(), wait, cooltime_active_skills, true);
        if (m_UseItemCmdContainer) m_UseItemCmdContainer->Open(mActionsControl.ActiveCard(), wait, false);
        co_await wait->Waiting();

        mActionsControl.OpenCommandWindow();
        BattleData& data = BattleData::Instance();
        if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
            data.GuideSceneStep == "1003_0") {
            TalkOnPage(kArenaGuideTalk);
            data.GuideSceneStep = "1003_1";
        }
        if (m_CommandContainer) m_CommandContainer->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, true);
        C2CS_Battle_CardActivatedNotify opened;
        opened.battle_mode = GetBattle()->BattleMode();
        opened.battle_key = GetBattle()->BattleKey();
        NetworkContent::Instance().SendBattlePacket(opened, opened.battle_mode);
    }

    WaitEventDelegate::Release(wait);
    GetBattle()->PUSH_BattleAction(action);
    mActionsControl.SetBattleClickEnable(true);
    CheckFinishedActionProcess("Process_S_CardActivated", false);
}

Routine PAGE_Battle::Process_S_CardActivatedTimeout(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    if (mActionsControl.ActiveCard()) mActionsControl.ActiveCard()->SetSelected(false);
    if (mActionsControl.TargetedCard()) mActionsControl.TargetedCard()->SetTarget(false);
    if (mActionsControl.EnemyTargetedCard()) mActionsControl.EnemyTargetedCard()->SetTarget(false);
    CommandUnSelect();
    if (m_BattleUI) {
        m_BattleUI->HideCommandWaiting(true);
        m_BattleUI->HideCommandWaiting(false);
    }
    if (m_CommandContainer) m_CommandContainer->Close(wait);
    if (m_UseItemCmdContainer) m_UseItemCmdContainer->Close(wait);
    co_await wait->Waiting();
    WaitEventDelegate::Release(wait);
    mActionsControl.SetBattleClickEnable(true);
    if (!GetBattle()->WithServerSide()) mFlowControl.SetTimePause(false);
    GetBattle()->PUSH_BattleAction(action);
    CheckFinishedActionProcess("Process_S_CardActivatedTimeout", true);
}

}  // namespace zqd
