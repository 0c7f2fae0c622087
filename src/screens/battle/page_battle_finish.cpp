/*
 * Plays the end of a battle, from the last blow to the hand-over to the mode's own follow-up.
 * Process_BattleFinished stops time and input, settles the winner, clears the board, gathers a
 * FinishOutcome and plays the victory or defeat scene. The outcome is collected after the
 * remaining deck actions have run, so its dead and alive counts include them. The mode's row of
 * BattleFinishRules then bends the result, where it has a say, and receives the outcome.
 */
#include "battle/battle.h"
#include "battle/battle_event.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/card_meter.h"
#include "client/network.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/battle/battle_finish_rules.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/card_record_conversions.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_set_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

// In a finish action, the index value that names no deck.
constexpr uint8_t kNoDeck = 255;
constexpr float kClearedDecksSeconds = 0.5f;
constexpr int kPrologLoseTalk = 106;

bool IsTalkRegion() {
    return GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN});
}

// The stage step whose win or lose talk plays, in the modes of the campaign that are not looped.
Shared<DungeonStepInfo> TalkStep(const Battle& battle) {
    // A null result means that no talk plays: outside the talk regions, in other modes, in a
    // looped battle, or for an unknown stage.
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
Routine PAGE_Battle::Process_BattleFinished(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = eBattleActionType::BattleFinished;
    // The finish action reuses general fields: intValue holds the reason, floatValue the total
    // play time, and skill_invalid tells that the battle was a draw.
    const auto reason = static_cast<eBATTLE_FORCED_FINISHED_REASON>(action->intValue);
    // This reference is used again after the co_awaits below, so the row it names must outlive the
    // routine.
    const BattleFinishRules::Rule& rule = BattleFinishRules::Of(GetBattle()->BattleMode());

    StopForFinish(action->floatValue);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    BattleCameraMoveReset(0.5f);
    m_BattleUI->SetAlphaUIMode(1.0f);
    const bool is_win = FinishWinner(*action);
    co_await ClearBoardForFinish(wait);

    // Leaving through the pause menu gives up any continue, even one that is still available.
    const bool pause_exit = mFlowControl.PauseExitType() == eBattlePauseMenuType::BattleExit;
    // A continue that is still offered has presented the defeat already.
    const bool continue_offered = !pause_exit && GetBattle()->IsContinueAvailable();
    if (!continue_offered) {
        PlayMusic(false, false, true);
        if (SaveData::Instance().Vibration()) GameMain::DeviceVibrate();
    }
    const FinishOutcome outcome = CollectFinishOutcome(is_win, reason, action->skill_invalid, rule);
    // Takes the result after the mode's rule, not the raw winner: a draw that the rule counts as
    // lost is stored as a loss.
    mFlowControl.SetIsWin(outcome.is_win);
    co_await PlayFinishEnding(outcome, continue_offered, wait);

    WaitEventDelegate::Release(wait);
    GetBattle()->PUSH_BattleAction(action);
    mActionsControl.SetBattleClickEnable(true);
    mFlowControl.SetBattleBegin(false);
    mFlowControl.SetIsFinished(true);
    // Runs after the action has gone back and the page is marked finished, so the mode's follow-up
    // finds the battle closed. A mode without a hand-over ends here.
    if (rule.hand_over) rule.hand_over(*this, outcome);
    // The rule also tells whether finishing this action may acknowledge the server's batch.
    CheckFinishedActionProcess({}, rule.server_answers);
}

void PAGE_Battle::StopForFinish(float time_playtotal) {
    BattleData::Instance().UpdateBattleTimeScale(0);
    ChattingManager& chat = ChattingManager::Instance();
    if (chat.IsChattingShow()) chat.Open(false, false, 0);
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_ChattingMacro");
    m_BattleUI->HideBattleCardInfo();
    m_BattleUI->SetBattleCardInfoEnabled(false);
    m_BattleUI->SetBattleUIStarted(false);
    mFlowControl.SetTimePause(true);
    // Process_BattleFinished enables clicks again near its end; the time pause set above is not
    // lifted there.
    mActionsControl.SetBattleClickEnable(false);
    // The total carried by the finish action replaces the battle's own running count.
    GetBattle()->Time_PlayTotal = time_playtotal;
}

// The action's owner is the beaten side. With the player's deck at index 0, an owner of 1 is a win
// and an owner of 0 a loss.
bool PAGE_Battle::FinishWinner(const BattleAction& action) const {
    const uint8_t finished_target_idx = action.owner_battle_index;
    if (!GetBattle()->WithServerSide()) return GetSelfDeck()->GetCardDeck()->m_BattleIndex != finished_target_idx;
    // Both indexes set means that both sides lost.
    if (finished_target_idx != kNoDeck && action.target_battle_index != kNoDeck) return false;
    // An owner of 255 with no target differs from a first deck at index 0 and so counts as a win.
    return m_CardDecks[0]->GetCardDeck()->m_BattleIndex != finished_target_idx;
}

Routine PAGE_Battle::ClearBoardForFinish(Shared<WaitEventDelegate> wait) {
    m_BattleUI->BattleFinished();
    m_CommandContainer->Close(nullptr);
    m_UseItemCmdContainer->Close(nullptr);
    CommandUnSelect();
    if (GetBattle()->WithServerSide()) {
        m_BattleUI->HideCommandWaiting(true);
        m_BattleUI->HideCommandWaiting(false);
    }
    // Deck actions still pending play out first, because ClearAll then empties both views.
    co_await DoRoutine_DeckActions();
    m_CardDecks[0]->ClearAll(nullptr);
    m_CardDecks[1]->ClearAll(nullptr);
    wait->AddWaitTime(kClearedDecksSeconds);
    co_await WaitFor(wait);

    // Only a raid goes on from here: its boss may have a last announcement, which must end before
    // the outcome is shown.
    if (GetBattle()->BattleMode() != eBattleMode::Raid) co_return;
    if (GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}))
        Tutorial::Current().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Raid, 1, true);
    if (const Ref<UIBattle_UIRaidMode> raid = m_BattleUI->RaidMode()) {
        raid->CheckBossAnnounce(wait);
        co_await WaitFor(wait);
    }
}

// A battle event's deck that beat the player fails only its step: its accepted event no longer counts.
PAGE_Battle::FinishOutcome PAGE_Battle::CollectFinishOutcome(bool is_win, eBATTLE_FORCED_FINISHED_REASON reason,
                                                             bool is_draw, const BattleFinishRules::Rule& rule) const {
    FinishOutcome outcome;
    outcome.reason = reason;
    outcome.alive_card_count = GetSelfDeck()->GetCardDeck()->GetAliveCount();
    // The sum runs over all enemy decks of the battle, not just the last: decks with 5, 5 and 2
    // dead cards give 12.
    for (const Shared<CardDeck>& deck : GetBattle()->EnemyCardDeckList())
        outcome.defeat_enemy_count += deck->GetDeadCount();

    // After an exit through the pause menu battleevent_result is not filled in, so the accepted
    // events are not reported.
    const bool pause_exit = mFlowControl.PauseExitType() == eBattlePauseMenuType::BattleExit;
    if (!pause_exit && GetBattle()->GetBattleEvent())
        outcome.battleevent_result = GetBattle()->GetBattleEvent()->GetAcceptedResult();
    // Tests the raw winner, before the draw rule below: only a deck that really beat the player
    // fails its event.
    if (!is_win && GetBattle()->GetPlayerDeck_2()->DeckType() == eCardDeckType::BattleEventDeck) {
        outcome.event_save = GetBattle()->GetPlayerDeck_2()->BattleEventSave;
        outcome.is_battleevent_step_fail = true;
        if (outcome.battleevent_result && outcome.event_save) {
            // With events 2 and 5 accepted and 5 lost, the list keeps 2. With only 5 accepted it
            // becomes empty, and the whole result is dropped.
            outcome.battleevent_result->accepted_idx_list.Remove(outcome.event_save->event_idx);
            if (outcome.battleevent_result->accepted_idx_list.IsEmpty()) outcome.battleevent_result = nullptr;
        }
    }
    // A draw turns a win into a loss only where the rule says so; elsewhere the raw winner stands.
    outcome.is_win = is_win && !(is_draw && rule.draw_loses);
    // Asked last, because the rule's function gets the outcome and may look at the counts and
    // is_win filled in above.
    outcome.custom_win = rule.custom_win && rule.custom_win(*this, outcome);
    return outcome;
}

// Plays the victory scene, the defeat scene, or nothing when a continue on offer has already shown
// the defeat. The victory test comes first, so a custom win is shown even then.
Routine PAGE_Battle::PlayFinishEnding(FinishOutcome outcome, bool continue_offered, Shared<WaitEventDelegate> wait) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    Tutorial& tutorial = Tutorial::Current();
    // Losing to a battle event's deck takes the victory path as well, since only the event's step
    // has failed.
    if (outcome.is_win || outcome.custom_win || outcome.is_battleevent_step_fail) {
        if (const Shared<DungeonStepInfo> step = TalkStep(*GetBattle())) {
            tutorial.TalkWait(step->BattleWinScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
        // Only modes whose rule asks for it tell the player that the opponent disconnected or
        // left.
        if (BattleFinishRules::Of(GetBattle()->BattleMode()).tells_versus_reason) {
            if (outcome.reason == eBATTLE_FORCED_FINISHED_REASON::PlayerDisconnected)
                AlarmManager::Instance().Show("Battle_ProcessAllDead_ReasonPlayerDisconnected");
            if (outcome.reason == eBATTLE_FORCED_FINISHED_REASON::PlayerExit)
                AlarmManager::Instance().Show("Battle_ProcessAllDead_ReasonPlayerExit");
        }
        PlaySound(eSound::UI_Victory);
        Effects()._LoadEffect("UI_BattleWin", eBattleEffectType::UI_UnderTop);
        // The effect is loaded before it is played, and what PlayEffectAll returns is added as
        // wait time, so the routine stays for the effect's length.
        wait->AddWaitTime(effects.PlayEffectAll("UI_BattleWin"));
        co_await WaitFor(wait);
    } else if (!continue_offered) {
        PlaySound(eSound::UI_Defeat);
        if (const Shared<DungeonStepInfo> step = TalkStep(*GetBattle())) {
            tutorial.TalkWait(step->BattleLoseScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
        // The prologue ends in a talk instead of the defeat effect. Both branches put their time
        // on the same wait, which is awaited once below.
        if (GetBattle()->BattleMode() == eBattleMode::Prolog) {
            tutorial.TalkWait(kPrologLoseTalk, wait, true, true, false);
        } else {
            Effects()._LoadEffect("UI_BattleLose", eBattleEffectType::UI_UnderTop);
            wait->AddWaitTime(effects.PlayEffectAll("UI_BattleLose"));
        }
        co_await WaitFor(wait);
    }
}

}  // namespace zqd
