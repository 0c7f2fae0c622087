/*
 * Plays the steps of a card's turn as coroutines over the model, the card views, the camera and
 * the HUD. A routine blocks battle clicks, takes a wait delegate, lets the views add their
 * animations to it, awaits it, then gives the delegate back and enables clicks again. Where it was
 * handed an action, it also pushes that action back to the model and reports the finished step to
 * the host. The time pause is shared between routines: in a local battle one may set it and leave
 * it for a later one to lift. Battles with a battle server keep their pause through these endings.
 */
#include "screens/battle/battle_turn_playback.h"

#include "base/format.h"
#include "base/log.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/use_item_skill.h"
#include "engine/scene/time.h"
#include "net/packets/battle_action.h"
#include "net/packets/card_data.h"
#include "player/battle_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

namespace {

// Skill indices from here on belong to the deck's use-item skills, lower ones to the card itself:
// 49 is looked up with GetActiveSkill, 50 with GetUseItemSkill, which gets the index unchanged.
constexpr int kUseItemSkillIndex = 50;
constexpr float kCameraTime = 0.2f;
constexpr float kCameraBack = 0.5f;
// The HUD's alpha while an own card is active.
constexpr float kSelfUiAlpha = 0.4f;
// An owner index of 255, the highest a uint8_t holds, marks a command window action that names no
// card; Process_S_CardActivated then skips the deck lookup and goes on with whatever card is
// already active.
constexpr uint8_t kNoOwner = 255;

// Splits the cards whose turn opens the command window from those that AI_Fire plays. A type added
// to the enum falls to the automatic side unless it is listed here. In a simulation the answer is
// replaced by the rules in Process_CardActivated.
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

// The action is null when the turn came from a touch, and there is then nothing to push back. The
// wait goes back first, so a caller must not use it after this call; the report to the host comes
// last, when the action is returned and clicks are on.
void BattleTurnPlayback::EndCardPlayback(const Shared<WaitEventDelegate>& wait, const Shared<BattleAction>& action,
                                         bool release_time, const std::string& name, bool send_to_server) {
    WaitEventDelegate::Release(wait);
    if (action) Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    // Even when asked, the pause is lifted in local battles only; with a battle server it is left
    // as it stands.
    if (release_time && !Model()->WithServerSide()) mParts.flow.SetTimePause(false);
    mParts.host.CheckFinishedActionProcess(name, send_to_server);
}

// Both deck views and the target sides have to turn together, or the views and the targeting would
// disagree on who the enemy is. Decks flagged own and enemy become enemy and own; a second call
// turns the flags back.
void BattleTurnPlayback::SwapSimulationSides(const Ref<UIBattle_Deck>& deck_view) {
    deck_view->SetIsEnemy(!deck_view->IsEnemy());
    if (const Ref<UIBattle_Deck>& other = deck_view->EnemyBattleDeck()) other->SetIsEnemy(!other->IsEnemy());
    mParts.actions.SwapTargetSides();
}

Routine BattleTurnPlayback::Process_CardActivated(int deck_idx, int card_idx, Shared<BattleAction> action) {
    BattleFlowController& flow = mParts.flow;
    BattleActionsController& actions = mParts.actions;
    BattleHudController& hud = mParts.hud;
    // The pause set here outlasts a normal run of this routine, whose ending passes false for
    // release_time. In a local battle the cast of a skill or the deactivation of the card lifts
    // it.
    flow.SetTimePause(true);
    actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // A touch brings no action, so the model's current action then keeps its earlier value.
    if (action) Model()->CurrentBattleAction = action->action_type;
    bool is_auto_card_type = true;
    const Ref<UIBattle_Card> activeCard = mParts.cards.CardViewAt(deck_idx, card_idx);
    if (!activeCard) {
        LogWarning("? owner invalid!");
        // Nobody fires for a card that is not on the board, so the model is let go here.
        EndCardPlayback(wait, action, true, "Process_CardActivated", false);
        co_return;
    }
    // Deck actions are played out before the turn is shown, so the camera and the command window
    // do not start in the middle of them.
    co_await mParts.cards.DoRoutine_DeckActions();

    const Ref<UIBattle_Deck> deck_view = activeCard->GetDeck();
    const Ref<UIBattle_UI>& battle_ui = hud.Views().ui;
    // An automatic battle neither moves the camera to the card nor fades the HUD; only the wait
    // for the card's effect below applies to it.
    if (!hud.IsCurrentAutoBattle()) {
        wait->AddWaitTime(
            mParts.effects.BattleCameraMove(activeCard->WorldPosition(), mParts.host.CameraCardZoomIn(), kCameraTime));
        if (!deck_view->IsEnemy() && battle_ui) battle_ui->SetAlphaUIMode(kSelfUiAlpha);
    }
    // The end of the card's effect is measured on the unscaled clock, which runs on while game
    // time is stopped. With now at 10.0 and the end at 10.3 about 0.3 seconds are added; an end
    // that has passed adds nothing.
    const float now = static_cast<float>(Time::UnscaledNow());
    if (now < activeCard->CardActiveEffectEndTime()) wait->AddWaitTime(activeCard->CardActiveEffectEndTime() - now);
    co_await WaitFor(wait);

    actions.SetActiveCard(activeCard);
    const Card& model = *activeCard->GetCard();
    if (IsCommandedByHand(model.m_BattleCardType)) is_auto_card_type = false;
    // A simulation ignores the card type found above and starts from the auto switch. A raid boss
    // is then automatic in any case, and so is an enemy card when the test setting asks for it.
    // What is left of the enemy's cards is commanded by hand, after the sides have been swapped.
    if (Model()->BattleMode() == eBattleMode::Simulation) {
        is_auto_card_type = hud.IsCurrentAutoBattle();
        const List<Ref<UIBattle_Deck>>& decks = mParts.cards.Decks();
        // The count is tested first, so that decks[1] is not read from a list with fewer than two
        // decks. Only these two decks can swap sides.
        const bool first_two = decks.Count() > 1 && (deck_view == decks[0] || deck_view == decks[1]);
        if (model.m_BattleCardType == eBATTLE_CARD_TYPE::RaidBossSimulation) {
            is_auto_card_type = true;
        } else if (deck_view->IsEnemy() && BattleData::Instance().IsEnemyAutoInBattleTest) {
            is_auto_card_type = true;
        } else if (!is_auto_card_type && first_two && deck_view->IsEnemy()) {
            // The swap lasts beyond this turn. If deck 1 was the enemy, it is now the own side:
            // its next card needs no swap, while the next card of deck 0, now the enemy, swaps the
            // two back.
            SwapSimulationSides(deck_view);
        }
    }

    const Ref<UIBattle_CommandContainer>& commands = hud.Views().commands;
    const Ref<UIBattle_CommandContainer>& item_commands = hud.Views().item_commands;
    // Outside a simulation is_auto_card_type knows only the card's type, so the auto switch is
    // tested as well: a card of type Self still goes to AI_Fire while auto battle is on.
    if (!hud.IsCurrentAutoBattle() && !is_auto_card_type) {
        actions.HoldCommandWindow();
        activeCard->SetSelected(true);
        actions.SetSelectedCommand(nullptr);
        if (commands) commands->Open(activeCard, wait, true);
        if (item_commands) item_commands->Open(activeCard, wait, true);
        // Both containers put their opening on the same wait; the command window is released for
        // use only after they have finished, and the guides that point into it come after that.
        co_await WaitFor(wait);
        actions.OpenCommandWindow();
        co_await mParts.host.ShowCommandGuides(wait);
        co_await mParts.host.ShowAutoButtonGuide(wait);
        if (commands) {
            commands->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, true);
            // While a guide names a skill the panel below tells of no attack: the skill's own comes at its touch.
            if (commands->IsGuided()) commands->CommandTooltipHide(nullptr);
        }
        // The auto switch may have been turned on during the waits above, so it is read once more
        // a frame later. The active card and the command are then cleared, as in the automatic
        // branch, before the card fires.
        co_await NextFrame();
        if (hud.IsCurrentAutoBattle()) {
            actions.SetActiveCard(nullptr);
            actions.SetSelectedCommand(nullptr);
            co_await mParts.host.AI_Fire(activeCard);
        }
    } else {
        activeCard->SetSelected(true);
        actions.SetActiveCard(nullptr);
        actions.SetSelectedCommand(nullptr);
        co_await mParts.host.AI_Fire(activeCard);
    }
    EndCardPlayback(wait, action, false, "Process_CardActivated", false);
}

// Moves the command window from the active card to another one in a single routine. No action
// belongs to it, so nothing is pushed back and the host gets no report.
Routine BattleTurnPlayback::Process_ActiveCardChange(int deck_idx, int card_idx) {
    BattleActionsController& actions = mParts.actions;
    const Ref<UIBattle_CommandContainer>& commands = mParts.hud.Views().commands;
    mParts.flow.GetBattle()->CurrentBattleAction = eBattleActionType::None;
    actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    actions.HoldCommandWindow();
    actions.SetBackgroundClickEnable(false);
    // The routine holds its own reference to the card, so it can still unselect that card after
    // the wait for the closing window.
    if (const Ref<UIBattle_Card> previous = actions.ActiveCard()) {
        previous->GetCard()->m_ManualActivated = true;
        if (commands) commands->Close(wait);
        co_await WaitFor(wait);
        previous->SetSelected(false);
        actions.SetActiveCard(nullptr);
    }
    if (const Ref<UIBattle_Card> card = mParts.cards.CardViewAt(deck_idx, card_idx)) {
        actions.SetActiveCard(card);
        card->SetSelected(true);
        actions.SetSelectedCommand(nullptr);
        if (commands) commands->Open(card, wait, true);
        co_await WaitFor(wait);
    }
    actions.OpenCommandWindow();
    if (commands) commands->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, true);
    WaitEventDelegate::Release(wait);
    actions.SetBattleClickEnable(true);
}

// Gives up the active card's turn without casting. Like the card change it has no action to push
// or report, but it also ends the target selection and lets card selection and time go on.
Routine BattleTurnPlayback::Process_AcitveCardDeactive() {
    BattleActionsController& actions = mParts.actions;
    Model()->CurrentBattleAction = eBattleActionType::None;
    actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    if (const Ref<UIBattle_Card> previous = actions.ActiveCard()) {
        previous->GetCard()->m_ManualActivated = true;
        mParts.hud.CloseCommandContainers(wait);
        co_await WaitFor(wait);
        previous->SetSelected(false);
        actions.SetActiveCard(nullptr);
    }
    actions.TargetSelectionActive(nullptr, eSKILL_TARGET_TYPE::None, nullptr);
    actions.HoldCommandWindow();
    actions.SetBackgroundClickEnable(false);
    actions.SetCardSelectEnable(true);
    // The counterpart of the pause that Process_CardActivated sets and leaves standing. No skill
    // is cast on this path, so the time would otherwise stay stopped in a local battle.
    if (!Model()->WithServerSide()) mParts.flow.SetTimePause(false);
    WaitEventDelegate::Release(wait);
    actions.SetBattleClickEnable(true);
}

Routine BattleTurnPlayback::Process_CastingSkill(Shared<BattleAction> action) {
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    Model()->CurrentBattleAction = action->action_type;
    // Process_CastingEndSkill pauses the updates of the card info and does not resume them itself;
    // they go on from here, with the next cast.
    if (battle_ui) battle_ui->SetBattleCardInfoUpdatePause(false);
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mParts.actions.CommandUnSelect();
    // Process_S_CardActivated may have put up the waiting display of either side, so both are
    // taken down.
    if (Model()->WithServerSide() && battle_ui) {
        battle_ui->HideCommandWaiting(true);
        battle_ui->HideCommandWaiting(false);
    }
    mParts.effects.BattleCameraMoveReset(kCameraBack);
    const Ref<UIBattle_Card> owner = mParts.cards.CardViewAt(action->owner_battle_index, action->owner_card_index);
    // Without the owner's view there is nothing to show, but the action is pushed back, the pause
    // lifted and the step reported just as after a played cast.
    if (!owner) {
        LogWarning("? owner invalid!");
        EndCardPlayback(wait, action, true, "Process_CastingSkill", true);
        co_return;
    }
    if (!owner->IsEnemy() && battle_ui) battle_ui->SetAlphaUIMode(1);
    owner->PlayActivation(false);

    const int skill_idx = action->skill_idx;
    Shared<ActiveSkillBase> skill;
    // An item skill is looked up through the card's deck. A card without a deck leaves the skill
    // null, which is handled below like an unknown index.
    if (skill_idx >= kUseItemSkillIndex) {
        if (const Ref<CardDeck>& deck = owner->GetCard()->m_CardDeck) skill = deck->GetUseItemSkill(skill_idx, true);
    } else {
        skill = owner->GetCard()->GetActiveSkill(skill_idx);
    }
    if (!skill) {
        LogWarning(Format("? active skill invalid:{0}", skill_idx));
    } else {
        // In a battle with a server, the skill takes over the action's value and target before the
        // cast is shown. The target may be null when its view is not on the board.
        if (Model()->WithServerSide()) {
            const Ref<UIBattle_Card> target =
                mParts.cards.CardViewAt(action->target_battle_index, action->target_card_index);
            skill->Sync_CastingSkill_Action(action->floatValue, target ? target->GetCard().Get() : nullptr);
        }
        owner->ActiveSkillCasting(skill, false, wait);
        mParts.hud.CloseCommandContainers(wait);
        co_await WaitFor(wait);
    }
    // This runs for an invalid skill too: the card loses its marks and the shared ending lets the
    // battle go on.
    owner->SetSelected(false);
    owner->SetTarget(false);
    EndCardPlayback(wait, action, true, "Process_CastingSkill", true);
}

Routine BattleTurnPlayback::Process_CastingEndSkill(Shared<BattleAction> action) {
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    Model()->CurrentBattleAction = action->action_type;
    // The ending below passes false for release_time, so in a local battle this pause remains
    // after the routine and has to be lifted by a later one.
    if (!Model()->WithServerSide()) mParts.flow.SetTimePause(true);
    if (battle_ui) battle_ui->SetBattleCardInfoUpdatePause(true);
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const Ref<UIBattle_Card> owner = mParts.cards.CardViewAt(action->owner_battle_index, action->owner_card_index);
    const Ref<UIBattle_Card> target = mParts.cards.CardViewAt(action->target_battle_index, action->target_card_index);
    // With either card gone from the board the camera and the animation are skipped, yet the
    // action is still pushed back and reported.
    if (owner && target) {
        // A local automatic battle leaves the camera alone; with a battle server it moves even
        // under auto.
        if (!mParts.hud.IsCurrentAutoBattle() || Model()->WithServerSide())
            wait->AddWaitTime(
                mParts.effects.BattleCameraMove(owner->WorldPosition(), mParts.host.CameraCardZoomIn(), kCameraTime));
        // A null skill tells the view that the cast is over; Process_CastingSkill makes the same
        // call with the skill to begin one.
        owner->ActiveSkillCasting(nullptr, false, wait);
        co_await WaitFor(wait);
    }
    EndCardPlayback(wait, action, false, "Process_CastingEndSkill", true);
}

// There are three cases for the named card. An enemy card only shows the waiting display of its
// side; a card of type Self becomes the active card and gets the command window; another card on
// the own side is selected and shown waiting under its player's name.
Routine BattleTurnPlayback::Process_S_CardActivated(Shared<BattleAction> action) {
    BattleActionsController& actions = mParts.actions;
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    const Ref<UIBattle_CommandContainer>& commands = mParts.hud.Views().commands;
    const Ref<UIBattle_CommandContainer>& item_commands = mParts.hud.Views().item_commands;
    Model()->CurrentBattleAction = eBattleActionType::S_CardActivated;
    actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Taken as a copy before the first wait and handed to the command container further down; the
    // routine does not read this list as targets.
    const List<uint8_t> cooltime_active_skills = action->target_card_list;

    if (action->owner_battle_index != kNoOwner) {
        const Ref<UIBattle_Deck> deck = mParts.cards.GetBattleDeck(action->owner_battle_index);
        const Ref<UIBattle_Card> card = deck ? deck->GetCard(action->owner_card_index) : nullptr;
        if (card) {
            const int card_idn = card->GetCard()->m_CardData->card_idn;
            if (deck->IsEnemy()) {
                if (battle_ui) battle_ui->ShowCommandWaiting(false, action->floatValue, card_idn);
            } else if (card->GetCard()->m_BattleCardType == eBATTLE_CARD_TYPE::Self) {
                actions.SetActiveCard(card);
            } else {
                card->SetSelected(true);
                if (battle_ui)
                    battle_ui->ShowCommandWaiting(true, action->floatValue, card_idn, card->GetCard()->m_PlayerName);
            }
        }
    }

    // The active card need not come from this action: one set earlier is used too when the action
    // names no card or an enemy's.
    if (actions.ActiveCard()) {
        if (!actions.ActiveCard()->IsEnemy() && battle_ui) battle_ui->SetAlphaUIMode(kSelfUiAlpha);
        wait->AddWaitTime(mParts.effects.BattleCameraMove(actions.ActiveCard()->WorldPosition(),
                                                          mParts.host.CameraCardZoomIn(), kCameraTime));
        const float now = static_cast<float>(Time::UnscaledNow());
        if (now < actions.ActiveCard()->CardActiveEffectEndTime())
            wait->AddWaitTime(actions.ActiveCard()->CardActiveEffectEndTime() - now);
        co_await wait->Waiting();
    }
    // A reconnect of the battle server during either wait unselects every card (its reply brings their state anew and
    // plays on automatically): the window then opens for none.
    if (actions.ActiveCard()) {
        actions.HoldCommandWindow();
        actions.ActiveCard()->SetSelected(true);
        if (battle_ui)
            battle_ui->ShowCommandWaiting(true, action->floatValue,
                                          actions.ActiveCard()->GetCard()->m_CardData->card_idn);
        actions.SetSelectedCommand(nullptr);
        if (commands) commands->Open(actions.ActiveCard(), wait, cooltime_active_skills, true);
        if (item_commands) item_commands->Open(actions.ActiveCard(), wait, false);
        co_await wait->Waiting();
    }
    // Checked a third time because the last wait may have lost the card as well. The server is
    // told only when the window is open and attack is chosen, so no such message goes out without
    // a card.
    if (actions.ActiveCard()) {
        actions.OpenCommandWindow();
        mParts.host.ShowServerCommandGuide();
        if (commands) commands->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, true);
        mParts.host.SendCommandWindowOpened();
    }

    // The same steps in the same order as EndCardPlayback with release_time and send_to_server
    // false, so a time pause is left as it was.
    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    actions.SetBattleClickEnable(true);
    mParts.host.CheckFinishedActionProcess("Process_S_CardActivated", false);
}

Routine BattleTurnPlayback::Process_S_CardActivatedTimeout(Shared<BattleAction> action) {
    BattleActionsController& actions = mParts.actions;
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    const Ref<UIBattle_CommandContainer>& commands = mParts.hud.Views().commands;
    const Ref<UIBattle_CommandContainer>& item_commands = mParts.hud.Views().item_commands;
    Model()->CurrentBattleAction = action->action_type;
    actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // The marks are taken off through the controller's current cards before CommandUnSelect is
    // called. Each of the three may be missing, for instance when no target had been chosen yet.
    if (actions.ActiveCard()) actions.ActiveCard()->SetSelected(false);
    if (actions.TargetedCard()) actions.TargetedCard()->SetTarget(false);
    if (actions.EnemyTargetedCard()) actions.EnemyTargetedCard()->SetTarget(false);
    actions.CommandUnSelect();
    if (battle_ui) {
        battle_ui->HideCommandWaiting(true);
        battle_ui->HideCommandWaiting(false);
    }
    if (commands) commands->Close(wait);
    if (item_commands) item_commands->Close(wait);
    // Both containers close on one wait, and clicks stay blocked until they have, so no command
    // can be touched in a closing window.
    co_await wait->Waiting();
    WaitEventDelegate::Release(wait);
    actions.SetBattleClickEnable(true);
    if (!Model()->WithServerSide()) mParts.flow.SetTimePause(false);
    Model()->PUSH_BattleAction(action);
    mParts.host.CheckFinishedActionProcess("Process_S_CardActivatedTimeout", true);
}

}  // namespace zqd
