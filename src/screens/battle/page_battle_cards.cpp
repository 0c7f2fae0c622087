#include "base/format.h"
#include "base/log.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/use_item_skill.h"
#include "engine/scene/time.h"
#include "net/packets/battle_action.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_text_container.h"
#include "screens/battle/ui_battle_top.h"
#include "screens/battle/ui_battle_ui.h"
#include "tables/dialogue_guide_info.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/services/tutorial.h"

namespace zqd {

// The playback of a card's turn: its activation, casting and fire.

namespace {

constexpr int kUseItemSkillIndex = 50;
constexpr float kCameraTime = 0.2f;
constexpr float kCameraBack = 0.5f;

bool IsCommandedByHand(eBATTLE_CARD_TYPE type) {
    switch (type) {
        case eBATTLE_CARD_TYPE::Self:
        case eBATTLE_CARD_TYPE::SupportFriend:
        case eBATTLE_CARD_TYPE::SupportGM:
        case eBATTLE_CARD_TYPE::SupportMercenary:
        case eBATTLE_CARD_TYPE::SupportGuildFriend: return true;
        default: return false;
    }
}

}  // namespace

void PAGE_Battle::EndCardPlayback(const Shared<WaitEventDelegate>& wait, const Shared<BattleAction>& action,
                                  bool release_time, const std::string& name, bool send_to_server) {
    WaitEventDelegate::Release(wait);
    if (action) GetBattle()->PUSH_BattleAction(action);
    mActionsControl.SetBattleClickEnable(true);
    if (release_time && !GetBattle()->WithServerSide()) mFlowControl.SetTimePause(false);
    CheckFinishedActionProcess(name, send_to_server);
}

// The guides of the tutorials that point at a skill once the commands are open. The step moves on only when the
// guide was shown.
Routine PAGE_Battle::ShowCommandGuides(Shared<WaitEventDelegate> wait) {
    BattleData& data = BattleData::Instance();
    Tutorial& tutorial = Tutorial::Current();
    const auto guide_on_skill = [this, &tutorial](int scene, int step, bool auto_close) {
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
        if (!row || !m_CommandContainer) return false;
        const Ref<UIBattle_Command> command = m_CommandContainer->FindSkillCommand(row->GuideValue);
        if (!command) return false;
        tutorial.Guide(scene, step, &command->Object(), auto_close);
        return true;
    };
    if (GetBattle()->BattleMode() == eBattleMode::Prolog) {
        if (data.PrologSceneStep == "103_0") {
            if (guide_on_skill(103, 1, false)) data.PrologSceneStep = "103_1";
        } else if (data.PrologSceneStep == "103_2_1") {
            if (guide_on_skill(103, 3, false)) data.PrologSceneStep = "103_3";
        } else if (data.PrologSceneStep == "103_5") {
            tutorial.TalkWait(104, wait, true, true, false);
            co_await WaitFor(wait);
            if (guide_on_skill(104, 1, false)) data.PrologSceneStep = "104_1";
        }
        co_return;
    }
    if (!IsGuideEnable(2)) co_return;
    if (data.GuideSceneStep == "301_0") {
        if (guide_on_skill(301, 1, true)) data.GuideSceneStep = "301_1";
    } else if (data.GuideSceneStep == "301_3") {
        if (guide_on_skill(301, 4, true)) data.GuideSceneStep = "301_4";
    }
}

// The sides of a simulation swap, so that the player commands the card from the own side.
void PAGE_Battle::SwapSimulationSides(const Ref<UIBattle_Deck>& deck_view) {
    deck_view->SetIsEnemy(!deck_view->IsEnemy());
    if (const Ref<UIBattle_Deck>& other = deck_view->EnemyBattleDeck()) other->SetIsEnemy(!other->IsEnemy());
    mActionsControl.SwapTargetSides();
}

Routine PAGE_Battle::Process_CardActivated(int deck_idx, int card_idx, Shared<BattleAction> action) {
    mFlowControl.SetTimePause(true);
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    if (action) GetBattle()->CurrentBattleAction = action->action_type;
    bool is_auto_card_type = true;
    const Ref<UIBattle_Card> activeCard = CardViewAt(deck_idx, card_idx);
    if (!activeCard) {
        LogWarning("? owner invalid!");
        // Nobody fires for a card that is not on the board, so the model is let go here.
        EndCardPlayback(wait, action, true, "Process_CardActivated", false);
        co_return;
    }
    co_await DoRoutine_DeckActions();

    const Ref<UIBattle_Deck> deck_view = activeCard->GetDeck();
    if (!mHudControl.IsCurrentAutoBattle()) {
        wait->AddWaitTime(BattleCameraMove(activeCard->WorldPosition(), CAMERA_CARD_ZOOMIN, kCameraTime));
        if (!deck_view->IsEnemy() && m_BattleUI) m_BattleUI->SetAlphaUIMode(SELF_UI_ALPHA);
    }
    const float now = static_cast<float>(Time::UnscaledNow());
    if (now < activeCard->CardActiveEffectEndTime()) wait->AddWaitTime(activeCard->CardActiveEffectEndTime() - now);
    co_await WaitFor(wait);

    mActionsControl.SetActiveCard(activeCard);
    const Card& model = *activeCard->GetCard();
    if (IsCommandedByHand(model.m_BattleCardType)) is_auto_card_type = false;
    if (GetBattle()->BattleMode() == eBattleMode::Simulation) {
        is_auto_card_type = mHudControl.IsCurrentAutoBattle();
        const bool first_two = m_CardDecks.Count() > 1 && (deck_view == m_CardDecks[0] || deck_view == m_CardDecks[1]);
        if (model.m_BattleCardType == eBATTLE_CARD_TYPE::RaidBossSimulation) {
            is_auto_card_type = true;
        } else if (deck_view->IsEnemy() && BattleData::Instance().IsEnemyAutoInBattleTest) {
            is_auto_card_type = true;
        } else if (!is_auto_card_type && first_two && deck_view->IsEnemy()) {
            SwapSimulationSides(deck_view);
        }
    }

    if (!mHudControl.IsCurrentAutoBattle() && !is_auto_card_type) {
        mActionsControl.HoldCommandWindow();
        activeCard->SetSelected(true);
        mActionsControl.SetSelectedCommand(nullptr);
        if (m_CommandContainer) m_CommandContainer->Open(activeCard, wait, true);
        if (m_UseItemCmdContainer) m_UseItemCmdContainer->Open(activeCard, wait, true);
        co_await WaitFor(wait);
        mActionsControl.OpenCommandWindow();
        co_await ShowCommandGuides(wait);

        BattleData& data = BattleData::Instance();
        if (data.GuideSceneStep == "341_0" && IsAutoBattleGuideEnable()) {
            SetIsCurrentAutoBattle(false);
            // The guide points at the auto button, which shows only while the battle allows automatic play.
            GetBattle()->SetBattleFlag(eBattleFlags::CannotAuto, true);
            if (m_BattleUI) m_BattleUI->AutoButtonUpdateAll();
            data.GuideSceneStep = "341_1";
            Tutorial::Current().TalkWait(341, wait, true, true, false);
            co_await WaitFor(wait);
            Tutorial::Current().Guide(341, 1, m_BattleUI ? m_BattleUI->m_Guide_AutoButton : nullptr, true);
        }
        if (m_CommandContainer) m_CommandContainer->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, true);
        co_await NextFrame();
        if (mHudControl.IsCurrentAutoBattle()) {
            mActionsControl.SetActiveCard(nullptr);
            mActionsControl.SetSelectedCommand(nullptr);
            co_await AI_Fire(activeCard);
        }
    } else {
        activeCard->SetSelected(true);
        mActionsControl.SetActiveCard(nullptr);
        mActionsControl.SetSelectedCommand(nullptr);
        co_await AI_Fire(activeCard);
    }
    EndCardPlayback(wait, action, false, "Process_CardActivated", false);
}

Routine PAGE_Battle::Process_ActiveCardChange(int deck_idx, int card_idx) {
    GetBattle()->CurrentBattleAction = eBattleActionType::None;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mActionsControl.HoldCommandWindow();
    mActionsControl.SetBackgroundClickEnable(false);
    if (const Ref<UIBattle_Card> previous = mActionsControl.ActiveCard()) {
        previous->GetCard()->m_ManualActivated = true;
        if (m_CommandContainer) m_CommandContainer->Close(wait);
        co_await WaitFor(wait);
        previous->SetSelected(false);
        mActionsControl.SetActiveCard(nullptr);
    }
    if (const Ref<UIBattle_Card> card = CardViewAt(deck_idx, card_idx)) {
        mActionsControl.SetActiveCard(card);
        card->SetSelected(true);
        mActionsControl.SetSelectedCommand(nullptr);
        if (m_CommandContainer) m_CommandContainer->Open(card, wait, true);
        co_await WaitFor(wait);
    }
    mActionsControl.OpenCommandWindow();
    if (m_CommandContainer) m_CommandContainer->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, true);
    WaitEventDelegate::Release(wait);
    mActionsControl.SetBattleClickEnable(true);
}

Routine PAGE_Battle::Process_AcitveCardDeactive() {
    GetBattle()->CurrentBattleAction = eBattleActionType::None;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    if (const Ref<UIBattle_Card> previous = mActionsControl.ActiveCard()) {
        previous->GetCard()->m_ManualActivated = true;
        CloseCommandContainers(wait);
        co_await WaitFor(wait);
        previous->SetSelected(false);
        mActionsControl.SetActiveCard(nullptr);
    }
    TargetSelectionActive(nullptr, eSKILL_TARGET_TYPE::None, nullptr);
    mActionsControl.HoldCommandWindow();
    mActionsControl.SetBackgroundClickEnable(false);
    mActionsControl.SetCardSelectEnable(true);
    if (!GetBattle()->WithServerSide()) mFlowControl.SetTimePause(false);
    WaitEventDelegate::Release(wait);
    mActionsControl.SetBattleClickEnable(true);
}

Routine PAGE_Battle::Process_CastingSkill(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    if (m_BattleUI) m_BattleUI->SetBattleCardInfoUpdatePause(false);
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    CommandUnSelect();
    if (GetBattle()->WithServerSide() && m_BattleUI) {
        m_BattleUI->HideCommandWaiting(true);
        m_BattleUI->HideCommandWaiting(false);
    }
    BattleCameraMoveReset(kCameraBack);
    const Ref<UIBattle_Card> owner = CardViewAt(action->owner_battle_index, action->owner_card_index);
    if (!owner) {
        LogWarning("? owner invalid!");
        EndCardPlayback(wait, action, true, "Process_CastingSkill", true);
        co_return;
    }
    if (!owner->IsEnemy() && m_BattleUI) m_BattleUI->SetAlphaUIMode(1);
    owner->PlayActivation(false);

    const int skill_idx = action->skill_idx;
    Shared<ActiveSkillBase> skill;
    if (skill_idx >= kUseItemSkillIndex) {
        if (const Ref<CardDeck>& deck = owner->GetCard()->m_CardDeck) skill = deck->GetUseItemSkill(skill_idx, true);
    } else {
        skill = owner->GetCard()->GetActiveSkill(skill_idx);
    }
    if (!skill) {
        LogWarning(Format("? active skill invalid:{0}", skill_idx));
    } else {
        if (GetBattle()->WithServerSide()) {
            const Ref<UIBattle_Card> target = CardViewAt(action->target_battle_index, action->target_card_index);
            skill->Sync_CastingSkill_Action(action->floatValue, target ? target->GetCard().Get() : nullptr);
        }
        owner->ActiveSkillCasting(skill, false, wait);
        CloseCommandContainers(wait);
        co_await WaitFor(wait);
    }
    owner->SetSelected(false);
    owner->SetTarget(false);
    EndCardPlayback(wait, action, true, "Process_CastingSkill", true);
}

Routine PAGE_Battle::Process_CastingEndSkill(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    if (!GetBattle()->WithServerSide()) mFlowControl.SetTimePause(true);
    if (m_BattleUI) m_BattleUI->SetBattleCardInfoUpdatePause(true);
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const Ref<UIBattle_Card> owner = CardViewAt(action->owner_battle_index, action->owner_card_index);
    const Ref<UIBattle_Card> target = CardViewAt(action->target_battle_index, action->target_card_index);
    if (owner && target) {
        if (!mHudControl.IsCurrentAutoBattle() || GetBattle()->WithServerSide())
            wait->AddWaitTime(BattleCameraMove(owner->WorldPosition(), CAMERA_CARD_ZOOMIN, kCameraTime));
        owner->ActiveSkillCasting(nullptr, false, wait);
        co_await WaitFor(wait);
    }
    EndCardPlayback(wait, action, false, "Process_CastingEndSkill", true);
}

void PAGE_Battle::OnDead(Card& card) {
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks)
        if (deck_view) deck_view->OnDead(card);
    if (!mActionsControl.ActiveCard() || mActionsControl.ActiveCard()->GetCard().Get() != &card) return;
    if (m_CommandContainer) m_CommandContainer->Close(nullptr);
    if (m_UseItemCmdContainer) m_UseItemCmdContainer->Close(nullptr);
    CommandUnSelect();
    if (!GetBattle()->WithServerSide()) mFlowControl.SetTimePause(false);
}

void PAGE_Battle::OnResurrection(Card& card) {
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks)
        if (deck_view) deck_view->OnResurrection(card);
}

}  // namespace zqd
