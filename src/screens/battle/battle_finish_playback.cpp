/*
 * Brings a finished battle to its close: it stops time and controls, decides the winner, clears
 * the board, gathers the result, plays the ending and turns to the host. Process_BattleFinished
 * runs these steps in that order, and the mode's rule settles where modes differ. The
 * FinishOutcome built on the way carries the result to the ending and to the hand-over.
 * OnBattleFinished is a separate entry that has the host leave the battle if the rule says so.
 */
#include "screens/battle/battle_finish_playback.h"

#include "battle/battle.h"
#include "battle/battle_event.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/event_dungeon.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/dungeon_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

// Marks a deck index in the action that is not set.
constexpr uint8_t kNoDeck = 255;
constexpr float kClearedDecksSeconds = 0.5f;
constexpr float kCameraBack = 0.5f;
constexpr int kPrologLoseTalk = 106;

using eSound = PAGE_Battle::eSound;

bool IsTalkRegion() {
    return GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN});
}

// The stage step whose win or lose talk plays, in the modes of the campaign that are not looped.
Shared<DungeonStepInfo> TalkStep(const Battle& battle) {
    // Null means that no talk plays and the ending goes on without one; a missing stage gives null
    // too.
    const eBattleMode mode = battle.BattleMode();
    if (!IsTalkRegion() || (mode != eBattleMode::WorldDungeon && mode != eBattleMode::ZuriredirDungeon) ||
        BattleData::Instance().mLoopBattle)
        return nullptr;
    const Shared<DungeonStageInfo> stage =
        DungeonInfoManager::Instance().GetStageInfo(battle.DungeonIDN, battle.DungeonStageIdx);
    return stage ? stage->GetStepInfo(battle.DungeonDifficulty) : nullptr;
}

}  // namespace

// The finish plays the same in every mode; what the mode then sends, opens or leaves for is its row of the finish
// rules.
Routine BattleFinishPlayback::Process_BattleFinished(Shared<BattleAction> action) {
    BattleFlowController& flow = mParts.flow;
    Model()->CurrentBattleAction = eBattleActionType::BattleFinished;
    // The finish reads the action's generic fields in its own way: intValue is the reason,
    // floatValue the total play time, skill_invalid a draw, and the battle indexes name the losing
    // side.
    const auto reason = static_cast<eBATTLE_FORCED_FINISHED_REASON>(action->intValue);
    const Rule& rule = BattleFinishRules::Of(Model()->BattleMode());

    StopForFinish(action->floatValue);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mParts.effects.BattleCameraMoveReset(kCameraBack);
    mParts.hud.Views().ui->SetAlphaUIMode(1.0f);
    const bool is_win = FinishWinner(*action);
    co_await ClearBoardForFinish(wait);

    // Leaving through the pause menu outweighs a continue that is still available, so the defeat
    // is then presented in full.
    const bool pause_exit = flow.PauseExitType() == eBattlePauseMenuType::BattleExit;
    // A continue that is still offered has presented the defeat already.
    const bool continue_offered = !pause_exit && Model()->IsContinueAvailable();
    if (!continue_offered) {
        mParts.effects.PlayMusic(Model()->BattleMode(), false, false, true);
        if (SaveData::Instance().Vibration()) GameMain::DeviceVibrate();
    }
    const FinishOutcome outcome = CollectFinishOutcome(is_win, reason, action->skill_invalid, rule);
    // The flow gets the win after the draw rule; a custom win stays in the outcome only.
    flow.SetIsWin(outcome.is_win);
    co_await PlayFinishEnding(outcome, continue_offered, wait);

    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    flow.SetBattleBegin(false);
    // The flow's flags change before the hand-over, so the host already finds the battle marked as
    // finished.
    flow.SetIsFinished(true);
    if (rule.hand_over) mParts.host.HandOver(rule, outcome);
    mParts.host.CheckFinishedActionProcess({}, rule.server_answers);
}

// Nothing here waits, so time, chat, card info and clicks all stop before the finish reaches its
// first co_await. Clicks come back at the end of Process_BattleFinished.
void BattleFinishPlayback::StopForFinish(float time_playtotal) {
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    BattleData::Instance().UpdateBattleTimeScale(0);
    ChattingManager& chat = ChattingManager::Instance();
    if (chat.IsChattingShow()) chat.Open(false, false, 0);
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_ChattingMacro");
    // A raid that its players did not revive in time ends with their offers.
    mParts.flow.CloseContinueOffer();
    battle_ui->HideBattleCardInfo();
    battle_ui->SetBattleCardInfoEnabled(false);
    battle_ui->SetBattleUIStarted(false);
    mParts.flow.SetTimePause(true);
    mParts.actions.SetBattleClickEnable(false);
    Model()->Time_PlayTotal = time_playtotal;
}

bool BattleFinishPlayback::FinishWinner(const BattleAction& action) const {
    // The owner index names the side that lost: without a server and with the own deck at 0, a 1
    // here is a win and a 0 a defeat.
    const uint8_t finished_target_idx = action.owner_battle_index;
    if (!Model()->WithServerSide())
        return mParts.cards.GetSelfDeck()->GetCardDeck()->m_BattleIndex != finished_target_idx;
    // Both indexes set means that both sides lost.
    if (finished_target_idx != kNoDeck && action.target_battle_index != kNoDeck) return false;
    // With a server the first deck view is the measure, not GetSelfDeck. If its index is 0, owner
    // 1 with target 255 is a win and owner 0 with target 255 a defeat; owner 0 with target 1 has
    // already returned false above.
    return mParts.cards.Decks()[0]->GetCardDeck()->m_BattleIndex != finished_target_idx;
}

Routine BattleFinishPlayback::ClearBoardForFinish(Shared<WaitEventDelegate> wait) {
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    const List<Ref<UIBattle_Deck>>& decks = mParts.cards.Decks();
    battle_ui->BattleFinished();
    mParts.hud.Views().commands->Close(nullptr);
    mParts.hud.Views().item_commands->Close(nullptr);
    mParts.actions.CommandUnSelect();
    if (Model()->WithServerSide()) {
        battle_ui->HideCommandWaiting(true);
        battle_ui->HideCommandWaiting(false);
    }
    // The deck actions run to their end before the views are cleared; the other way round they
    // would play on cleared decks.
    co_await mParts.cards.DoRoutine_DeckActions();
    decks[0]->ClearAll(nullptr);
    decks[1]->ClearAll(nullptr);
    wait->AddWaitTime(kClearedDecksSeconds);
    co_await WaitFor(wait);

    if (Model()->BattleMode() != eBattleMode::Raid) co_return;
    if (GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}))
        Tutorial::Current().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Raid, 1, true);
    if (const Ref<UIBattle_UIRaidMode> raid = battle_ui->RaidMode()) {
        // The view gets the same wait, which has run out by now, so WaitFor holds the finish only
        // for what the announcement adds.
        raid->CheckBossAnnounce(wait);
        co_await WaitFor(wait);
    }
}

// A battle event's deck that beat the player fails only its step: its accepted event no longer counts.
BattleFinishPlayback::FinishOutcome BattleFinishPlayback::CollectFinishOutcome(bool is_win,
                                                                               eBATTLE_FORCED_FINISHED_REASON reason,
                                                                               bool is_draw, const Rule& rule) const {
    FinishOutcome outcome;
    outcome.reason = reason;
    outcome.alive_card_count = mParts.cards.GetSelfDeck()->GetCardDeck()->GetAliveCount();
    // Dead cards are summed over all enemy decks: 3, 5 and 1 make 9.
    for (const Shared<CardDeck>& deck : Model()->EnemyCardDeckList())
        outcome.defeat_enemy_count += deck->GetDeadCount();

    const bool pause_exit = mParts.flow.PauseExitType() == eBattlePauseMenuType::BattleExit;
    // A player who left through the pause menu gets no event result.
    if (!pause_exit && Model()->GetBattleEvent())
        outcome.battleevent_result = Model()->GetBattleEvent()->GetAcceptedResult();
    // Tests the winner as passed in, before the draw rule below, so a draw that came with is_win
    // true is not a failed step.
    if (!is_win && Model()->GetPlayerDeck_2()->DeckType() == eCardDeckType::BattleEventDeck) {
        outcome.event_save = Model()->GetPlayerDeck_2()->BattleEventSave;
        outcome.is_battleevent_step_fail = true;
        if (outcome.battleevent_result && outcome.event_save) {
            // With {2, 5} accepted and event 5 lost, {2} remains; with {5} alone the list becomes
            // empty and the result is dropped.
            outcome.battleevent_result->accepted_idx_list.Remove(outcome.event_save->event_idx);
            if (outcome.battleevent_result->accepted_idx_list.IsEmpty()) outcome.battleevent_result = nullptr;
        }
    }
    // A draw turns a win into a defeat only under a rule with draw_loses; otherwise the flag
    // changes nothing.
    outcome.is_win = is_win && !(is_draw && rule.draw_loses);
    // Comes last because the host is given the outcome and can read the fields filled above; it is
    // asked only when the rule has a custom win.
    outcome.custom_win = rule.custom_win && mParts.host.CustomWin(rule, outcome);
    return outcome;
}

Routine BattleFinishPlayback::PlayFinishEnding(FinishOutcome outcome, bool continue_offered,
                                               Shared<WaitEventDelegate> wait) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    BattleEffectLoader& loader = mParts.effects.Loader();
    Tutorial& tutorial = Tutorial::Current();
    // A custom win and a failed event step get the victory ending as well, even when is_win is
    // false. A plain defeat with a continue on offer takes neither branch and plays nothing.
    if (outcome.is_win || outcome.custom_win || outcome.is_battleevent_step_fail) {
        if (const Shared<DungeonStepInfo> step = TalkStep(*Model())) {
            tutorial.TalkWait(step->BattleWinScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
        // Only these two reasons are told; a finish for another reason goes straight to the
        // victory sound.
        if (BattleFinishRules::Of(Model()->BattleMode()).tells_versus_reason) {
            if (outcome.reason == eBATTLE_FORCED_FINISHED_REASON::PlayerDisconnected)
                AlarmManager::Instance().Show("Battle_ProcessAllDead_ReasonPlayerDisconnected");
            if (outcome.reason == eBATTLE_FORCED_FINISHED_REASON::PlayerExit)
                AlarmManager::Instance().Show("Battle_ProcessAllDead_ReasonPlayerExit");
        }
        SoundManager::Instance().PlayOneShot(eSound::UI_Victory);
        // The effect is loaded just before it plays, and the time that PlayEffectAll returns holds
        // the finish until it is over.
        loader._LoadEffect("UI_BattleWin", BattleEffectLoader::eBattleEffectType::UI_UnderTop);
        wait->AddWaitTime(effects.PlayEffectAll("UI_BattleWin"));
        co_await WaitFor(wait);
    } else if (!continue_offered) {
        SoundManager::Instance().PlayOneShot(eSound::UI_Defeat);
        if (const Shared<DungeonStepInfo> step = TalkStep(*Model())) {
            tutorial.TalkWait(step->BattleLoseScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
        // The prologue's defeat has a talk in place of the lose effect; the WaitFor below serves
        // both.
        if (Model()->BattleMode() == eBattleMode::Prolog) {
            tutorial.TalkWait(kPrologLoseTalk, wait, true, true, false);
        } else {
            loader._LoadEffect("UI_BattleLose", BattleEffectLoader::eBattleEffectType::UI_UnderTop);
            wait->AddWaitTime(effects.PlayEffectAll("UI_BattleLose"));
        }
        co_await WaitFor(wait);
    }
}

void BattleFinishPlayback::OnBattleFinished(int /*button*/, const ValueList& params) {
    PlayerData& player = PlayerData::Instance();
    // Only a player whose last step is 1 moves on to 2; one at another step is left there.
    if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
        player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::PvP_Arena) == 1)
        Tutorial::Current().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::PvP_Arena, 2, false);
    mParts.actions.HideTargetCurves();
    // The curves are hidden even when there is no battle, but the rule cannot be looked up without
    // its mode.
    if (!Model()) return;
    const Rule& rule = BattleFinishRules::Of(Model()->BattleMode());
    if (rule.leave) mParts.host.Leave(rule, params);
}

}  // namespace zqd
