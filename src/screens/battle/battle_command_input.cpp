/*
 * Turns touches and automatic play into battle commands. A player's command passes through two
 * steps, choosing it and aiming it, and a repeated touch on the command or on the aimed card leads
 * to CommandFire. The chosen command, the aim and the input gates live in the actions controller,
 * which the handlers read and change. Firing either sends a request, when the battle has a server
 * side, or acts on the model directly. AI_Fire takes a separate path: it picks command and target
 * itself and fires on the model without a selected command.
 */
#include "screens/battle/battle_command_input.h"

#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/content_server.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_ui.h"
#include "tables/skill_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

namespace {

constexpr float kToastSeconds = 0.2f;
constexpr float kAutoChoiceSeconds = 0.4f;
// Sent as skill_idx when the command has no skill. The field is a uint8_t, so a real skill index
// has to stay below 255 to be told apart from it.
constexpr uint8_t kNoSkill = 255;

// Tells CommandFire which of the two aim slots holds the target.
bool IsOnEnemy(eSKILL_TARGET_TYPE type) {
    return type == eSKILL_TARGET_TYPE::Enemy || type == eSKILL_TARGET_TYPE::Enemy_All;
}

}  // namespace

void BattleCommandInput::OnCommandSelected(Ref<UIBattle_Command> cmd, bool by_code) {
    BattleActionsController& actions = mParts.actions;
    // Both gates must be open, for a first touch as well as for the one that fires.
    if (!actions.BackgroundClickEnable() || !actions.CommandSelectEnable() || !cmd) return;
    // Choosing the same command again fires it at the current aim: one touch on Attack opens its
    // targets, a second touch attacks.
    if (cmd == actions.SelectedCommand()) {
        CommandFire();
        return;
    }
    SoundManager& sounds = SoundManager::Instance();
    by_code ? sounds.PlayOneShotUnlessTapSounded(eSoundPreload::UI_Button_E)
            : sounds.PlayOneShot(eSoundPreload::UI_Button_E);
    // The old command has to be unmarked before it is replaced, since afterwards the controller no
    // longer refers to it.
    if (actions.SelectedCommand()) actions.SelectedCommand()->SetSelected(false, true);
    actions.SetSelectedCommand(cmd);
    cmd->SetSelected(true, true);

    OpenTargetChoice(*cmd);
    if (cmd->CommandType() != eCOMMAND_TYPE::Skill) return;
    mParts.host.GuideSkillCommand();
}

// Also called again by OnCardDied to rebuild the choice for an unchanged command. Attack and
// Defense have fixed target types and pass no skill; Skill and UseItem read theirs from the
// skill's table entry, so such a command must carry a skill.
void BattleCommandInput::OpenTargetChoice(const UIBattle_Command& cmd) {
    BattleActionsController& actions = mParts.actions;
    switch (cmd.CommandType()) {
        case eCOMMAND_TYPE::Attack:
            actions.TargetSelectionActive(actions.ActiveCard(), eSKILL_TARGET_TYPE::Enemy, nullptr);
            break;
        case eCOMMAND_TYPE::Skill:
        case eCOMMAND_TYPE::UseItem:
            actions.TargetSelectionActive(actions.ActiveCard(), cmd.Skill()->m_SkillInfo->TargetType, cmd.Skill());
            break;
        case eCOMMAND_TYPE::Defense:
            actions.TargetSelectionActive(actions.ActiveCard(), eSKILL_TARGET_TYPE::Self, nullptr);
            break;
        default: break;
    }
}

void BattleCommandInput::OnCardDied(const Card& card) {
    BattleActionsController& actions = mParts.actions;
    const Ref<UIBattle_Command> cmd = actions.SelectedCommand();
    // Without a chosen command there is no target choice to repair, and the death of the active
    // card itself is not handled here.
    if (!cmd || !actions.ActiveCard() || actions.ActiveCard()->GetCard().Get() == &card) return;
    // Only a choice that the dead card was part of changes; a dead card that a skill may target (a revival) stays.
    if (!card.m_CardDeck) return;
    const Ref<UIBattle_Card> view = mParts.cards.CardViewAt(card.m_CardDeck->m_BattleIndex, card.m_Index);
    // The view is looked up by indices, so it is checked to show this very card. A card that was
    // neither selectable nor aimed at did not affect the choice.
    if (!view || view->GetCard().Get() != &card || (!view->TargetSelectionEnabled() && !view->IsTargeted())) return;
    if (view->CanTargeting(cmd->Skill().Get())) return;
    // Opens the choice afresh for the same command, so that the legal targets and the aim are
    // worked out without the dead card.
    OpenTargetChoice(*cmd);
}

void BattleCommandInput::CommandFire() {
    BattleActionsController& actions = mParts.actions;
    if (!actions.SelectedCommand() || !actions.ActiveCard()) return;
    // Enemy and Enemy_All read the enemy slot, every other type the own one. With Self as the last
    // type, for example, a card left in the enemy slot is ignored.
    const Ref<UIBattle_Card> target =
        IsOnEnemy(actions.LastTargetType()) ? actions.EnemyTargetedCard() : actions.TargetedCard();
    // The command stays chosen after this message, so the player can still aim and fire.
    if (!target) {
        AlarmManager::Instance().ShowWithTime(kToastSeconds, kToastSeconds, kToastSeconds, "Battle_TargetEmptyAlarm");
        return;
    }
    actions.SelectedCommand()->Fire();
    const eCOMMAND_TYPE type = actions.SelectedCommand()->CommandType();
    const Shared<ActiveSkillBase>& skill = actions.SelectedCommand()->Skill();
    Card& owner = *actions.ActiveCard()->GetCard();
    Card& target_card = *target->GetCard();
    // With a server side only the request goes out, and the model is not fired from here. Cards
    // are named by battle index and card index, each of which has to fit into a uint8_t.
    if (Model()->WithServerSide()) {
        C2CS_BattleCommandSelect request;
        request.battle_mode = Model()->BattleMode();
        request.battle_key = Model()->BattleKey();
        request.owner_battle_idx = Narrow<uint8_t>(owner.m_CardDeck->m_BattleIndex);
        request.owner_card_idx = Narrow<uint8_t>(owner.m_Index);
        request.target_battle_idx = Narrow<uint8_t>(target_card.m_CardDeck->m_BattleIndex);
        request.target_card_idx = Narrow<uint8_t>(target_card.m_Index);
        request.command_type = type;
        request.skill_idx = skill ? Narrow<uint8_t>(skill->Index()) : kNoSkill;
        mParts.host.SendCommandSelect(request);
    } else {
        // Without a server side the model acts at once and the sync follows. UseItem fires as a
        // skill does, and Defense needs only the owner, although a target had to be aimed at to
        // get this far.
        switch (type) {
            case eCOMMAND_TYPE::Attack: Model()->FireAttack(owner, target_card); break;
            case eCOMMAND_TYPE::Skill:
            case eCOMMAND_TYPE::UseItem: Model()->FireSkill(owner, skill->Index(), &target_card); break;
            case eCOMMAND_TYPE::Defense: Model()->FireDefense(owner); break;
            default: break;
        }
        mParts.host.SendSyncDataToServerOneSeconds();
    }
    // Comes last, because the code above still reads the chosen command and the active card, which
    // this clears or may release.
    actions.CommandUnSelect();
}

// A touch on a card has two meanings. With no command chosen it may switch the active card; with
// one chosen it aims, or fires if the card is already aimed at.
void BattleCommandInput::OnCardSelected(Ref<UIBattle_Card> card) {
    BattleActionsController& actions = mParts.actions;
    if (!card || !actions.BattleClickEnable() || !actions.CardSelectEnable() || mParts.hud.IsCurrentAutoBattle())
        return;
    const Card& model = *card->GetCard();
    if (Model()->HasBattleFlag(eBattleFlags::CanActivatedCardChange) && !actions.SelectedCommand() &&
        model.m_BattleCardType == eBATTLE_CARD_TYPE::Self && model.IsActivated()) {
        // Closed before the routine is queued, so that a second touch cannot queue another switch
        // in the meantime.
        actions.SetCardSelectEnable(false);
        BattleTurnPlayback& turn = actions.TurnPlayback();
        // Touching the active card deactivates it, touching another one changes over to it, and
        // with no active card the touched one is simply activated.
        if (card == actions.ActiveCard()) {
            actions.EnqueueActionProcess(turn.Process_AcitveCardDeactive());
        } else if (actions.ActiveCard()) {
            actions.EnqueueActionProcess(turn.Process_ActiveCardChange(model.m_CardDeck->m_BattleIndex, model.m_Index));
        } else {
            actions.EnqueueActionProcess(
                turn.Process_CardActivated(model.m_CardDeck->m_BattleIndex, model.m_Index, nullptr));
        }
        mParts.flow.SetTimePause(true);
        return;
    }
    if (!actions.SelectedCommand() || !actions.TargetCardSelectEnable()) return;
    if (!card->TargetSelectionEnabled()) {
        AlarmManager::Instance().ShowWithTime(kToastSeconds, kToastSeconds, kToastSeconds, "Battle_InvalidTargetAlarm");
        return;
    }
    const bool aimed = actions.TargetedCard() || actions.EnemyTargetedCard();
    // A touch on the aimed card confirms it. With card A aimed at, touching A fires, while
    // touching B moves the aim to B; if the command aims at all cards, touching B fires as well,
    // since B is already among the targets.
    if (aimed && (card == actions.EnemyTargetedCard() || actions.TargetedCardAll() || card == actions.TargetedCard())) {
        mParts.host.GuideFireOnAimed();
        CommandFire();
        return;
    }
    // The marks on both sides are cleared first, so that only the newly touched card shows as the
    // target.
    if (actions.TargetedCard()) actions.TargetedCard()->SetTarget(false);
    if (actions.EnemyTargetedCard()) actions.EnemyTargetedCard()->SetTarget(false);
    // The slot follows the card's side, to match the one that CommandFire reads for the target
    // type.
    if (card->IsEnemy()) {
        actions.SetEnemyTargetedCard(card);
    } else {
        actions.SetTargetedCard(card);
    }
    card->SetTarget(true);
    actions.ChangeTargetCurveEnd(card->WorldPosition());
    mParts.host.GuideAim(card);
}

void BattleCommandInput::OnBackgroundClicked() {
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    // An open card info uses up the click: closing it leaves the chosen command alone, and only a
    // further click can cancel that.
    if (battle_ui->IsOpenUIBattleCardInfo()) {
        battle_ui->HideBattleCardInfo();
        return;
    }
    BattleActionsController& actions = mParts.actions;
    // A command can be taken back only in a battle that has begun and while its time is paused,
    // with both click gates open.
    if (!actions.BattleClickEnable() || !actions.BackgroundClickEnable() || !mParts.flow.BattleBegun() ||
        !mParts.flow.TimePause())
        return;
    if (Model()->HasBattleFlag(eBattleFlags::CannotCommandCancel) || !actions.SelectedCommand()) return;
    actions.CancelCommand();
}

// Shows the player what automatic play is about to do, without firing it. The parameters are taken
// by value because the routine is suspended between frames and must keep its own hold on the
// cards, skill and list.
Routine BattleCommandInput::ShowAutoChoice(Ref<UIBattle_Card> activeCard, eCOMMAND_TYPE fire_command,
                                           Shared<ActiveSkill> ai_skill, List<Ref<UIBattle_Card>> ai_targetList,
                                           Ref<UIBattle_Card> fireTarget) {
    const Ref<UIBattle_CommandContainer>& commands = mParts.hud.Views().commands;
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    commands->Open(activeCard, wait, true);
    while (wait->IsWaitting()) co_await NextFrame();
    const Ref<UIBattle_Command> shown = commands->SetSelectedCommand(fire_command, ai_skill, false, false);
    // If the container has no matching command to show, no curve is drawn, but the pause below
    // still takes place.
    if (shown) {
        const Vector3 from = activeCard->WorldPosition();
        if (fire_command == eCOMMAND_TYPE::Attack || fire_command == eCOMMAND_TYPE::Defense) {
            mParts.actions.TargetSelection_Draw(from, fireTarget->WorldPosition());
        } else if (fire_command == eCOMMAND_TYPE::Skill) {
            // A skill on all targets draws one curve end per listed card, so three targets give
            // three ends. Other skills point only at the card that was picked.
            if (ai_skill->m_SkillInfo->TargetIsAll()) {
                List<Vector3> ends;
                for (const Ref<UIBattle_Card>& target : ai_targetList) ends.Add(target->WorldPosition());
                mParts.actions.TargetSelection_Draw(from, ends);
            } else {
                mParts.actions.TargetSelection_Draw(from, fireTarget->WorldPosition());
            }
        }
    }
    // The event that waited for the window to open is used again for the pause, so it is released
    // only after this second wait.
    wait->AddWaitTime(kAutoChoiceSeconds);
    while (wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);
}

Routine BattleCommandInput::AI_Fire(Ref<UIBattle_Card> activeCard) {
    if (!activeCard) co_return;
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    battle_ui->SetBattleCardInfoUpdatePause(true);
    Shared<ActiveSkill> ai_skill;
    List<Ref<UIBattle_Card>> ai_targetList;
    eCOMMAND_TYPE fire_command = eCOMMAND_TYPE::None;
    // In the prologue the host may dictate the choice. In other modes it is not asked, and when it
    // gives none the card's own search fills the same variables.
    const bool is_guide_success =
        Model()->BattleMode() == eBattleMode::Prolog &&
        mParts.host.PrologGuideChoice(*activeCard->GetCard(), ai_skill, ai_targetList, fire_command);
    if (!is_guide_success) fire_command = activeCard->FindAI_Fire(ai_skill, ai_targetList);
    const bool bEnemy = activeCard->IsEnemy();

    // With no target nothing is fired: the selection is undone, the command window closed and the
    // choice dropped. Returning here also keeps the draw below valid, as an empty list would make
    // its upper bound -1.
    if (ai_targetList.IsEmpty()) {
        activeCard->SetSelected(false);
        activeCard->SetTarget(false);
        battle_ui->SetBattleCardInfoUpdatePause(false);
        mParts.hud.Views().commands->Close(nullptr);
        mParts.actions.CommandUnSelect();
        // Time is resumed here only in a battle without a server side.
        if (!Model()->WithServerSide()) mParts.flow.SetTimePause(false);
        co_return;
    }
    // The one draw of the battle's own generator on this page: client and server make it at the same moment.
    const Ref<UIBattle_Card> fireTarget =
        ai_targetList[Model()->RandomModule().NextRange(0, ai_targetList.Count() - 1)];

    // Only an own card's choice is previewed, so an enemy card fires without this delay. The
    // target is drawn before the preview, which therefore points at the card that will be hit.
    if (!bEnemy) co_await ShowAutoChoice(activeCard, fire_command, ai_skill, ai_targetList, fireTarget);

    Card& card = *activeCard->GetCard();
    // Fires with the local choice rather than through CommandFire, so neither a selected command
    // nor an aim in the controller is needed.
    switch (fire_command) {
        case eCOMMAND_TYPE::Attack: Model()->FireAttack(card, *fireTarget->GetCard()); break;
        case eCOMMAND_TYPE::Skill: Model()->FireSkill(card, ai_skill->Index(), fireTarget->GetCard().Get()); break;
        case eCOMMAND_TYPE::Defense: Model()->FireDefense(card); break;
        default: break;
    }
    mParts.host.SendSyncDataToServerOneSeconds();
}

void BattleCommandInput::SetAutoBattle(bool bAuto) {
    // The host's guide may take the request over, in which case neither the automatic state nor
    // the waiting card is touched.
    if (mParts.host.TakeAutoBattleGuide(bAuto)) return;
    BattleHudController& hud = mParts.hud;
    hud.SetIsCurrentAutoBattle(Model().Get(), bAuto);
    if (Model()->WithServerSide()) return;
    // The state is read back from the HUD rather than taken from bAuto, since the HUD is given the
    // model and holds the resulting value.
    if (!hud.IsCurrentAutoBattle()) mParts.effects.BattleCameraMoveReset(0.5f);
    // A card that waits for the player is played at once; keep it, since the choice is dropped first.
    BattleActionsController& actions = mParts.actions;
    const Ref<UIBattle_Card> waiting = actions.ActiveCard();
    // Switching automatic play on starts AI_Fire only if clicks are enabled and a card is active;
    // otherwise just the state has changed.
    if (actions.BattleClickEnable() && hud.IsCurrentAutoBattle() && waiting) {
        mParts.flow.SetTimePause(true);
        actions.CommandUnSelect();
        // An earlier automatic fire is stopped before the new handle replaces it, so that two such
        // routines do not run for the waiting card.
        actions.StopAutoFire();
        actions.SetAutoFire(mParts.host.StartRoutine(AI_Fire(waiting), "AI_Fire"));
    }
}

}  // namespace zqd
