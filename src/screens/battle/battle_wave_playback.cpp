/*
 * Plays the steps between and around the waves of a battle: its begin, a cleared step, the next
 * deck's entry, revivals and forced defeats. Process_BattleComplete reports a cleared step to the
 * game server and waits for the reply, Process_NextBattle puts the new deck on the board and stops
 * time, and Process_BattleBegin shows its entry and lets time run again. The reply handlers and
 * the waiting routine share two members, the wait and the reply packet. Routines that end normally
 * give back their wait, if they took one, push the action to the model and report to the host.
 */
#include "screens/battle/battle_wave_playback.h"

#include "base/checked.h"
#include "base/format.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network.h"
#include "client/network_content.h"
#include "engine/scene/time.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/raid_room.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_talk.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"
#include "tables/soul_tower_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

constexpr float kBoardSwitchStrength = 5.0f;
constexpr float kRespawnSeconds = 2.0f;
constexpr float kCameraBack = 0.5f;
constexpr int kEffectLoadYields = 5;
constexpr int kPrologTalk = 101;

using EffectInfo = BattleEffectLoader::EffectInfo;
using LoadEffectInfo = BattleEffectLoader::LoadEffectInfo;

// Two routines rely on this one list: Process_BattleComplete awaits a server reply in these modes,
// and Process_NextBattle leaves out DestroyDeck for them. AwaitStepReply treats a listed mode
// other than SoulTower as a dungeon and sends the stage step request for it.
bool IsStepMode(eBattleMode mode) {
    return mode == eBattleMode::WorldDungeon || mode == eBattleMode::SoulTower || mode == eBattleMode::ZuriredirDungeon;
}

// The step modes that have a dungeon stage. The tower is left out, since the opening talk is
// looked up through the stage's step info.
bool IsDungeonStepMode(eBattleMode mode) {
    return mode == eBattleMode::WorldDungeon || mode == eBattleMode::ZuriredirDungeon;
}

// Gives null when the battle's stage is not in the table, so callers have to test the result
// before they read a scene from it.
Shared<DungeonStepInfo> StageStep(const Battle& battle) {
    const Shared<DungeonStageInfo> stage =
        DungeonInfoManager::Instance().GetStageInfo(battle.DungeonIDN, battle.DungeonStageIdx);
    return stage ? stage->GetStepInfo(battle.DungeonDifficulty) : nullptr;
}

// A card state stored for a resumed battle goes to the card view whose card it is.
void ApplyStoredStates(const SharedRecords<CS_CardBattleSyncClient>& states, const UIBattle_Deck& deck_view) {
    // No stored list means that the deck keeps the state it was set up with.
    if (!states) return;
    for (const Shared<CS_CardBattleSyncClient>& state : *states) {
        for (const Ref<UIBattle_Card>& card : deck_view.GetBattleCards()) {
            // Cards are matched by card_idn, not by their place in the deck. The first match takes
            // the state and ends the search; a state whose card is not in the deck is passed over.
            if (card->GetCard()->m_CardData->card_idn != state->card_idn) continue;
            card->SyncClient_CardInfo(*state);
            break;
        }
    }
}

}  // namespace

Routine BattleWavePlayback::Process_BattleBegin(Shared<BattleAction> action) {
    BattleFlowController& flow = mParts.flow;
    BattleCardsController& cards = mParts.cards;
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    Model()->CurrentBattleAction = action->action_type;
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Actions stay paused through the whole entry, until the waiting decks have been set up; the
    // rejoin path lifts this pause itself.
    flow.SetActionPause(true);
    battle_ui->ShowNetworkStatePopup(false);
    mParts.host.UpdateNetworkState(0);
    // A rejoined raid shows none of the entry below. CatchUpRejoinedStep gives back the wait and
    // the action itself, so nothing more may be done with them here.
    if (mParts.host.IsRejoinBoardPending()) {
        co_await CatchUpRejoinedStep(action, wait);
        co_return;
    }

    const eBattleMode mode = Model()->BattleMode();
    // The action's fields have their own meaning here: floatValue above 0 marks the first begin,
    // intValue is the step, and owner_battle_index names the entering side. A first begin counts
    // as the enemy's whatever the owner is; with floatValue 0 the enemy enters only if the owner
    // matches its deck's battle index.
    const bool is_first_begin = action->floatValue > 0;
    const bool is_enemy =
        is_first_begin || action->owner_battle_index == cards.GetEnemyDeck()->GetCardDeck()->m_BattleIndex;
    const int curr_step = action->intValue;

    const Ref<UIBattle_Board>& board = mParts.hud.Views().board;
    // From floor 2 on the board first scrolls to the floor's own background; floor 1 starts on the
    // board as it is. The step serves as the key of the floor table, and a floor not found there
    // leaves the board unchanged.
    if (mode == eBattleMode::SoulTower && curr_step >= 2) {
        if (const Shared<SoulTowerInfo> floor = SoulTowerInfoManager::Instance().GetInfoByIntKey(curr_step)) {
            board->BoardSwitch(UIBattle_Board::eBoardSwitchType::Bottom2Top, floor->BackGroundBoard,
                               floor->ScreenEffect, wait, kBoardSwitchStrength);
            co_await WaitFor(wait);
        }
    }
    board->Begin();
    co_await NextFrame();

    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    const Ref<UIBattle_Deck> self_view = cards.GetSelfDeck();
    const Ref<UIBattle_Deck> enemy_view = cards.GetEnemyDeck();
    // The full opening belongs to step 1 of a first begin and to a resumed tower run at any floor.
    // A run resumed on floor 7 thus brings in both decks, while floor 7 reached by playing brings
    // in only the new one.
    if ((is_first_begin && curr_step == 1) || tower.ResumeSoulTower) {
        co_await PlayBattleOpening(wait, curr_step);
    } else {
        // A side's next deck comes in.
        const Ref<UIBattle_Deck> entering = is_enemy ? enemy_view : self_view;
        entering->Spawn(wait, true);
        FxParticleCamera::Instance().PlayEffectAll("UI_BattleStart");
        battle_ui->PlayBattleStart(
            mode == eBattleMode::SoulTower
                ? GlobalData::GetLocalizeText("PAGE_SoulTower_BattleStart", Model()->CurrentEnemyStep())
                : GlobalData::GetLocalizeText("Battle_Start"),
            wait, "Anim_BattleStart");
        co_await WaitFor(wait);
        battle_ui->BattleUINextStep(self_view, enemy_view, curr_step);
    }

    battle_ui->SetupWatingDecks(Model()->GetNextMyCardDeck(*self_view->GetCardDeck()),
                                Model()->GetNextEnemyCardDeck(*enemy_view->GetCardDeck()));
    // In a server battle the card states that the host held back are applied only now, when the
    // decks have entered and actions may run, but before the decks begin.
    flow.SetActionPause(false);
    if (Model()->WithServerSide()) mParts.host.ApplyHeldCardStates();

    // At step 1 or on a resumed run both decks begin. A first begin at a later step, say step 3,
    // begins only the enemy deck, and a begin that is not the first only the side that entered.
    if (is_first_begin) {
        if (curr_step == 1 || tower.ResumeSoulTower) {
            // Cleared here and not earlier, because the choice of the opening above reads it too.
            // The floors that follow then take the ordinary entry.
            tower.ResumeSoulTower = false;
            self_view->Begin(wait);
        }
        enemy_view->Begin(wait);
    } else {
        (is_enemy ? enemy_view : self_view)->Begin(wait);
    }
    co_await WaitFor(wait);

    co_await BeginByMode(wait);

    // The held card actions come after the decks have begun and the mode's talk or announcement is
    // over. Do_DeckActions is started without being awaited, so the ending below does not wait for
    // them.
    if (Model()->WithServerSide() && mParts.host.ApplyHeldCardActions()) cards.Do_DeckActions();

    mParts.host.Send2ServerAutoBattle(true);
    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    // Process_NextBattle stops the time when it puts a new deck up. This is where it runs again,
    // after the entry, the talks and the announcements.
    flow.SetTimePause(false);
    Model()->mBattlePlayTimeRealStart = true;
    mParts.host.CheckFinishedActionProcess("Process_BattleBegin", true);
}

// The opening of a battle, or of a resumed tower run: the talk and the boss scene, the stored card states, and the
// decks' entry.
Routine BattleWavePlayback::PlayBattleOpening(Shared<WaitEventDelegate> wait, int curr_step) {
    const eBattleMode mode = Model()->BattleMode();
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    const Ref<UIBattle_Deck> self_view = mParts.cards.GetSelfDeck();
    const Ref<UIBattle_Deck> enemy_view = mParts.cards.GetEnemyDeck();
    // The talk is played in three regions only, in the dungeon modes, and is left out while a
    // battle is looped so that repeated runs do not show it again. It is awaited alone, so the
    // boss scene starts after it.
    if (GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN}) && IsDungeonStepMode(mode) &&
        !BattleData::Instance().mLoopBattle) {
        if (const Shared<DungeonStepInfo> step = StageStep(*Model())) {
            Tutorial::Current().TalkWait(step->BattleBeginScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
    }
    if (mParts.effects.HasBossScene() && !BattleData::Instance().mLoopBattle)
        co_await mParts.effects.PlayBossScene(wait, battle_ui);
    // A resumed duel puts the stored states on the cards of both sides; a fresh one lets both
    // decks sync their runtime data instead. Either happens before the decks spawn, so they enter
    // with these values.
    if (mode == eBattleMode::Duel2) {
        if (Model()->HasResumeData) {
            ApplyStoredStates(BattleData::Instance().Duel2ResumeMineSyncData, *self_view);
            ApplyStoredStates(BattleData::Instance().Duel2ResumeEnemySyncData, *enemy_view);
        } else {
            self_view->GetCardDeck()->DoDuel2SyncRuntimeData();
            enemy_view->GetCardDeck()->DoDuel2SyncRuntimeData();
        }
    } else if (mode == eBattleMode::SoulTower && Model()->HasResumeData) {
        // Only the own deck carries its state through a resumed tower run; the enemy deck stays as
        // it was set up.
        ApplyStoredStates(BattleData::Instance().SoultowerResumeCardStateSyncList, *self_view);
        // The counters go on from the run's totals, not only their labels.
        battle_ui->SetRewardTotals(tower.total_gold_count, tower.total_sweepticket_count);
    }
    battle_ui->PlayBattleStart(GlobalData::GetLocalizeText("Battle_Ready"), wait, "Anim_BattleReady");
    self_view->Spawn(wait, true);
    enemy_view->Spawn(wait, false);
    // In these three modes time already runs during the entry. In the others it stays as it is
    // until the end of Process_BattleBegin.
    if (mode == eBattleMode::WorldDungeon || mode == eBattleMode::Simulation || mode == eBattleMode::ZuriredirDungeon)
        mParts.flow.SetTimePause(false);
    co_await WaitFor(wait);
    battle_ui->BattleUIStart(self_view, enemy_view);
    FxParticleCamera::Instance().PlayEffectAll("UI_BattleStart");
    // This announcement is put on the wait but not awaited here. Process_BattleBegin lets the
    // decks begin on the same wait and then awaits both together.
    battle_ui->PlayBattleStart(mode == eBattleMode::SoulTower
                                   ? GlobalData::GetLocalizeText("PAGE_SoulTower_BattleStart", curr_step)
                                   : GlobalData::GetLocalizeText("Battle_Start"),
                               wait, "Anim_BattleStart");
}

// A raid rejoined at a later step is moved on to it before its board begins: the model and the deck views take the
// step and its cards' states unseen, and the reconnect then begins the board with the cards as they stand.
Routine BattleWavePlayback::CatchUpRejoinedStep(Shared<BattleAction> action, Shared<WaitEventDelegate> wait) {
    // Does the bookkeeping of Process_BattleBegin without its entry: the waiting decks, the end of
    // the action pause and the held states. The time pause is not touched, since the board has not
    // begun yet.
    BattleCardsController& cards = mParts.cards;
    mParts.hud.Views().ui->SetupWatingDecks(Model()->GetNextMyCardDeck(*cards.GetSelfDeck()->GetCardDeck()),
                                            Model()->GetNextEnemyCardDeck(*cards.GetEnemyDeck()->GetCardDeck()));
    mParts.flow.SetActionPause(false);
    mParts.host.ApplyHeldCardStates();
    // What the cards did comes with the next deck actions, once the board shows them.
    mParts.host.ApplyHeldCardActions();
    co_await NextFrame();
    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    // The battle server hears that the step has been played once the board shows it.
    mParts.host.CheckFinishedActionProcess("Process_BattleBegin", false);
}

// What each mode does once the decks have begun: its talk, guide step, announcement or first report.
Routine BattleWavePlayback::BeginByMode(Shared<WaitEventDelegate> wait) {
    const eBattleMode mode = Model()->BattleMode();
    BattleData& data = BattleData::Instance();
    switch (mode) {
        case eBattleMode::Prolog:
            Tutorial::Current().TalkWait(kPrologTalk, wait, true, true, false);
            // The scene step is set before the wait, so it is already in place while the talk is
            // on the screen.
            data.PrologSceneStep = "101_0";
            co_await WaitFor(wait);
            break;
        case eBattleMode::WorldDungeon:
            if (mParts.host.IsGuideEnable(2)) data.GuideSceneStep = "301_0";
            // When both guides are enabled this assignment comes second and wins, so the scene
            // step is 341_0 and not 301_0.
            if (mParts.host.IsAutoBattleGuideEnable()) data.GuideSceneStep = "341_0";
            break;
        case eBattleMode::Arena:
            // The arena guide starts only while its dialogue is still due and its last step is 1;
            // at another step the scene step stays untouched.
            if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
                PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::PvP_Arena) == 1)
                data.GuideSceneStep = "1003_0";
            break;
        case eBattleMode::Raid:
            if (const Ref<UIBattle_UIRaidMode> raid = mParts.hud.Views().ui->RaidMode()) {
                raid->CheckBossAnnounce(wait);
                co_await WaitFor(wait);
            }
            break;
        // The battle server of this mode hears of the begin only here, once the decks have begun.
        // The packet is sent without waiting for an answer.
        case eBattleMode::RaidGuildCrackBoss: {
            C2CS_BattleBegin begin;
            begin.battle_mode = mode;
            begin.battle_key = Model()->BattleKey();
            NetworkContent::Instance().SendBattlePacket(begin, mode);
            break;
        }
        case eBattleMode::Duel2:
            // The periodic sync is armed only when the config is there and asks for it; its
            // interval comes from the config in seconds.
            if (const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
                config && config->IsSyncData())
                mParts.host.SetSyncDataTimeout(static_cast<float>(config->sync_every_seconds));
            break;
        default: break;
    }
}

Shared<C2G_WorldDungeonStageStep> BattleWavePlayback::MakeStageStepRequest(int step) const {
    const auto request = MakeShared<C2G_WorldDungeonStageStep>();
    request->battle_mode = Model()->BattleMode();
    request->dungeon_idn = Model()->DungeonIDN;
    request->stage_idx = Model()->DungeonStageIdx;
    request->difficulty = Model()->DungeonDifficulty;
    // The packet holds the step in one byte, 0 to 255, so the int goes through Narrow and not
    // through a silent cast.
    request->step = Narrow<uint8_t>(step);
    return request;
}

// Takes a picture of the own deck at the moment the floor was cleared. AwaitStepReply builds it
// once and sends the same object again after a new login, so the card states and times do not
// drift while it waits.
Shared<C2G_SoulTowerNextFloor> BattleWavePlayback::MakeNextFloorRequest(int floor) const {
    const auto request = MakeShared<C2G_SoulTowerNextFloor>();
    request->soultower_key = PlayerSoulTowerData::Instance().SoulTowerKey();
    request->clear_floor = floor;
    const Shared<CardDeck>& self_deck = mParts.cards.GetSelfDeck()->GetCardDeck();
    request->selected_deck_idx = self_deck->m_DeckIndex;
    request->card_stat_sync_list = self_deck->CollectAllCardStatusSyncClient();
    // The times come from the enemy deck beaten last; without one the three fields keep their
    // defaults.
    if (const Shared<CardDeck> beaten = Model()->GetLastDefeatEnemyDeck()) {
        request->clear_time_seconds = beaten->BattleTime_PlayTotal();
        request->clear_activetime_seconds = beaten->BattleTime_ActiveTotal();
        request->clear_time_include_pause_seconds = beaten->BattleTime_PlayTotalIncludePause();
    }
    return request;
}

// The reply is copied and stored before the wait is finished, because AwaitStepReply reads it as
// soon as its loop ends. Clearing the login flag keeps the loop from sending the request once
// more. The wait is null when no routine is waiting, and the reply is then only stored.
void BattleWavePlayback::G2C_WorldDungeonStageStepAckHandler(const G2C_WorldDungeonStageStepAck& packet) {
    mStepDropPacket = MakeShared<G2C_WorldDungeonStageStepAck>(packet);
    PlayerDungeonData::Instance().SetIsRelogin(false);
    if (mWaitForStageStepNetwork) mWaitForStageStepNetwork->OnFinished();
}

// The tower's counterpart of the stage step handler, with the same duty to store the reply before
// it finishes the wait. Both use the same member for the reply, so AwaitStepReply has to look at
// the type before it reads floor data.
void BattleWavePlayback::G2C_SoulTowerNextFloorAckHandler(const G2C_SoulTowerNextFloorAck& packet) {
    PlayerSoulTowerData::Instance().IsRelogin = false;
    mStepDropPacket = MakeShared<G2C_SoulTowerNextFloorAck>(packet);
    if (mWaitForStageStepNetwork) mWaitForStageStepNetwork->OnFinished();
}

Routine BattleWavePlayback::Process_BattleComplete(Shared<BattleAction> action) {
    // Here floatValue carries the number of the cleared step, so 3.0 stands for step 3.
    const int curr_stage_step = ToInt(action->floatValue);
    Model()->CurrentBattleAction = action->action_type;
    // Input stays locked while the step is reported and its drops fly; it is released at the end
    // of this routine, and in between only for a popup.
    GameMain::LockInput(false, false);
    // A reply left from an earlier step must go before the new request: it would suppress the
    // resending after a login and be played as this step's drops.
    mStepDropPacket = nullptr;
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mParts.hud.Views().ui->OnPauseClose();

    const eBattleMode mode = Model()->BattleMode();
    // The other modes have no step to report and go straight on to the ending.
    if (IsStepMode(mode)) co_await AwaitStepReply(wait, curr_stage_step);

    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    GameMain::UnlockInput();
    mParts.host.CheckFinishedActionProcess("Process_BattleComplete", false);
}

// A cleared step's report to the game server, sent again after each new login until its reply has come; then the
// reply's drops and, in the tower, the next floor or the run's end.
Routine BattleWavePlayback::AwaitStepReply(Shared<WaitEventDelegate> wait, int curr_stage_step) {
    const eBattleMode mode = Model()->BattleMode();
    // The member lets the reply handlers reach this wait. The count raised by hand stands for the
    // missing reply: it keeps IsWaitting true until a handler calls OnFinished. The wait's own
    // time-out is switched off because a reply after a new login can take any length of time.
    mWaitForStageStepNetwork = wait;
    wait->IncrementWaitCount();
    wait->IgnoreWaitingTimeout = true;
    Shared<C2G_WorldDungeonStageStep> step_request;
    Shared<C2G_SoulTowerNextFloor> floor_request;
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // Exactly one of the two requests is filled in below, and floor_request alone decides which is
    // sent. The lambda refers to locals of this routine, which live on across its waits, so it
    // must not be kept beyond it.
    const auto send = [&] {
        if (floor_request) {
            Network::Instance().Ask(*floor_request, Bind(this, &BattleWavePlayback::G2C_SoulTowerNextFloorAckHandler),
                                    eAskLock::UntilHandlerUnlocks);
        } else {
            Network::Instance().Ask(*step_request, Bind(this, &BattleWavePlayback::G2C_WorldDungeonStageStepAckHandler),
                                    eAskLock::UntilHandlerUnlocks);
        }
    };
    if (mode == eBattleMode::SoulTower) {
        tower.IsRelogin = false;
        floor_request = MakeNextFloorRequest(curr_stage_step);
        // The tower's total play time stands still while the report is under way. It goes on only
        // when a next floor arrives and stays stopped when the run is over.
        Model()->Time_PlayTotal_Pause = true;
    } else {
        // An old login flag is cleared before the first send, or the loop would take it for a new
        // login and send the request twice.
        dungeons.SetIsRelogin(false);
        step_request = MakeStageStepRequest(curr_stage_step);
    }
    send();
    float one_second = 0;
    while (wait->IsWaitting()) {
        // The request has no time-out: after each new login it goes again, until a reply has come.
        const bool relogged = mode == eBattleMode::SoulTower ? tower.IsRelogin : dungeons.IsRelogin();
        // The flag is taken down before the request goes out again, so one login leads to one
        // repeat. Once a reply is stored, a login no longer causes any.
        if (relogged && !mStepDropPacket) {
            if (mode == eBattleMode::SoulTower) {
                tower.IsRelogin = false;
            } else {
                dungeons.SetIsRelogin(false);
            }
            send();
        }
        // Counts real seconds on the unscaled clock, so that the popup check runs about once a
        // second and also works while game time is stopped.
        one_second += Time::UnscaledDelta();
        if (one_second >= 1.f) {
            one_second = 0;
            // A popup over the waiting battle must be answerable.
            if (PopupManager::Instance().CurrentPopup()) GameMain::UnlockInput();
        }
        co_await NextFrame();
    }
    // Locked again because the loop may have opened the input for a popup; the drops and the
    // change of floor run under the lock until Process_BattleComplete lifts it.
    GameMain::LockInput();
    // From here on a further reply must not finish this wait, which PlayStepDrops now uses for its
    // own animations.
    mWaitForStageStepNetwork = nullptr;
    // The local reference keeps the reply alive through the drops, even if the member changes
    // meanwhile. If the wait ended without a reply, there are neither drops nor a next floor.
    if (const Shared<VRL::Packet> reply = mStepDropPacket) {
        co_await mParts.host.PlayStepDrops(wait, reply);
        if (const auto floor = As<G2C_SoulTowerNextFloorAck>(reply); floor && mode == eBattleMode::SoulTower) {
            // The run ends when the server says so and also when the reply brings no monsters,
            // since no enemy deck could be built from it. Otherwise the monsters become a new deck
            // and the model goes on with the floor number from the reply.
            if (floor->is_finished || !floor->monster_card_list) {
                Model()->ForcedBattleFinished(1, eBATTLE_FORCED_FINISHED_REASON::SoulTowerFinished, -1);
            } else {
                Model()->Time_PlayTotal_Pause = false;
                const auto deck = MakeShared<CardDeck>(1, 0);
                for (const Shared<CS_MonsterCardData>& monster : *floor->monster_card_list)
                    deck->AddCard(MakeShared<Card>(monster, eBATTLE_CARD_TYPE::Monster));
                Model()->AddEnemyDeckAndNextBattle(floor->next_floor, deck);
            }
        }
        mStepDropPacket = nullptr;
    }
}

Routine BattleWavePlayback::Process_NextBattle(Shared<BattleAction> action) {
    BattleCardsController& cards = mParts.cards;
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    const Ref<UIBattle_Deck> enemy_view = cards.GetEnemyDeck();
    const bool is_enemy = action->owner_battle_index == enemy_view->GetCardDeck()->m_BattleIndex;
    // For this action owner_card_index is not a card but the new step of the side that changes its
    // deck; the other side keeps its current step. An enemy change to step 3 with the own side at
    // step 1 gives 3 and 1.
    const int enemy_step = is_enemy ? action->owner_card_index : Model()->CurrentEnemyStep();
    const int my_step = is_enemy ? Model()->CurrentMyDeckStep() : action->owner_card_index;
    Model()->CurrentBattleAction = action->action_type;
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mParts.actions.CommandUnSelect();
    const Ref<UIBattle_Deck> deck_view = is_enemy ? enemy_view : cards.GetSelfDeck();
    const Ref<UIBattle_Deck> other_view = is_enemy ? cards.GetSelfDeck() : enemy_view;
    const eBattleMode mode = Model()->BattleMode();

    // In the step modes the step reward has already taken the beaten deck away; a rejoined raid has not shown it.
    if (!IsStepMode(mode) && !mParts.host.IsRejoinBoardPending()) {
        deck_view->DestroyDeck(wait, mode);
        co_await WaitFor(wait);
    }
    // The effect ids of the old deck are gathered before UnSet and Setup turn the view over to the
    // new one.
    List<std::string> unload;
    for (const Shared<EffectInfo>& info : deck_view->LoadEffectInfo().EffectInfoList()) unload.Add(info->m_ID);
    deck_view->UnSet();
    // With a battle server the model is first moved to the step; the deck is read from it only
    // afterwards, so the view is set up with the new cards.
    if (Model()->WithServerSide()) Model()->Sync_NextBattle(is_enemy ? enemy_step : my_step, is_enemy);

    const Shared<CardDeck> card_deck = is_enemy ? Model()->GetPlayerDeck_2() : Model()->GetPlayerDeck_1();
    const Ref<PAGE_Battle> owner = mParts.host.ViewOwner();
    deck_view->Setup(card_deck, owner, is_enemy);
    const Ref<UIBattle_UIRaidMode> raid = battle_ui->RaidMode();
    // Each card of the new deck gets a view from the cards controller and a large one from the
    // battle front. The raid's boss announcement has to be given the new boss view, since it would
    // otherwise keep the one of the deck before.
    for (const Shared<Card>& card : card_deck->CardList()) {
        const Ref<UIBattle_Card> battle_card = cards.PopBattleCard();
        battle_card->Init(card, deck_view, owner, mParts.hud.Views().front->PopBattleCardLarge());
        deck_view->AddBattleCard(battle_card);
        if (is_enemy && card->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && raid && raid->m_BossAnnounce)
            raid->m_BossAnnounce->SetBattleCard(battle_card);
    }
    const LoadEffectInfo load_effect = deck_view->CollectEffectInfo();
    // Only effects that neither side needs any longer are unloaded. If the old deck used A, B and
    // C, the new one uses B and D and the other side C, then A alone goes.
    unload.RemoveAll([&](const std::string& id) {
        return load_effect.FindEffect(id) || other_view->LoadEffectInfo().FindEffect(id);
    });
    // The battle waits for the loading before it goes on. Without a battle config the last
    // argument is false, the same as with the flag not set.
    co_await mParts.effects.Loader()._Process_LoadEffect_Async(
        load_effect, unload, kEffectLoadYields,
        BattleData::Instance().BattleConfig() &&
            BattleData::Instance().BattleConfig()->HasGlobalFlag(eGlobalBattleConfigFlag::NotPreloadEffect));
    // Assets that nothing holds any more went with their last holder.
    co_await NextFrame();

    battle_ui->UpdateBattleStep(enemy_step, my_step);
    Model()->NextBegin(is_enemy);
    mParts.flow.SetBattleBegin(true);
    // Time stops here and stays so through the entry of the new deck; Process_BattleBegin lets it
    // run again.
    mParts.flow.SetTimePause(true);
    mParts.actions.SetBackgroundClickEnable(false);
    co_await NextFrame();

    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    mParts.host.CheckFinishedActionProcess("Process_NextBattle", false);
}

Routine BattleWavePlayback::Process_BattleRespawn(Shared<BattleAction> action) {
    Model()->CurrentBattleAction = action->action_type;
    // Unlike the other routines this one frees time and clicks at its start, so the battle is
    // already running while it waits.
    mParts.flow.SetTimePause(false);
    mParts.actions.SetBattleClickEnable(true);
    mParts.effects.PlayMusic(Model()->BattleMode(), true, false, true);
    // A battle server revives the party on its own continue count. In a raid the offers of the other players, who
    // did not pay, go with the defeat.
    if (Model()->WithServerSide()) ++Model()->CurrentContinueCount;
    if (Model()->BattleMode() == eBattleMode::Raid) {
        mParts.flow.CloseContinueOffer();
        PopupManager::Instance().CloseCurrentPopupByName("POPUP_BattleDefeat");
    }
    // Only the return of the action and the report are held back for these two seconds; the music
    // and the continue count have changed before.
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    wait->AddWaitTime(kRespawnSeconds);
    co_await WaitFor(wait);
    Model()->PUSH_BattleAction(action);
    // The speed is set again from the index chosen in the HUD, so the revived battle goes on at
    // the player's speed.
    mParts.hud.Views().ui->UpdateBattleSpeed(mParts.hud.CurrentBattleSpeedIdx());
    WaitEventDelegate::Release(wait);
    mParts.host.CheckFinishedActionProcess("Process_BattleRespawn", true);
}

Routine BattleWavePlayback::Process_ForcedAllDead(Shared<BattleAction> action) {
    Model()->CurrentBattleAction = action->action_type;
    const int deck_idx = action->owner_battle_index;
    const bool release_time_pause = action->intValue == 1;
    // SubProcess_AllDead leaves clicks and the card info switched off, so both are switched on
    // again below. The time pause is lifted only if the action's intValue is 1.
    co_await SubProcess_AllDead(deck_idx, eBattleAllDeadType::ForcedDead);
    mParts.actions.SetBattleClickEnable(true);
    if (release_time_pause) mParts.flow.SetTimePause(false);
    mParts.hud.Views().ui->SetBattleCardInfoEnabled(true);
    Model()->PUSH_BattleAction(action);
    mParts.host.CheckFinishedActionProcess("Process_ForcedAllDead", false);
}

// Clears the screen of commands, marks and camera zoom before the model kills the deck, then plays
// the resulting deck actions to their end. Clicks and the card info stay off when it returns; the
// caller has to turn them on.
Routine BattleWavePlayback::SubProcess_AllDead(int dead_deck_idx, eBattleAllDeadType dead_type) {
    BattleActionsController& actions = mParts.actions;
    const Ref<UIBattle_UI>& battle_ui = mParts.hud.Views().ui;
    battle_ui->HideBattleCardInfo();
    battle_ui->SetBattleCardInfoEnabled(false);
    actions.SetBattleClickEnable(false);
    // Closed without a wait: the routine does not hold on for the windows, only for the deck
    // actions at its end.
    mParts.hud.Views().commands->Close(nullptr);
    mParts.hud.Views().item_commands->Close(nullptr);
    if (actions.ActiveCard()) actions.ActiveCard()->SetSelected(false);
    if (actions.TargetedCard()) actions.TargetedCard()->SetTarget(false);
    if (actions.EnemyTargetedCard()) actions.EnemyTargetedCard()->SetTarget(false);
    actions.CommandUnSelect();
    mParts.effects.BattleCameraMoveReset(kCameraBack);
    battle_ui->SetAlphaUIMode(1.0f);
    Model()->ForcedAllDead(dead_deck_idx, dead_type);
    co_await mParts.cards.DoRoutine_DeckActions();
}

Routine BattleWavePlayback::Process_ResurrectionCard(Shared<BattleAction> action) {
    Model()->CurrentBattleAction = action->action_type;
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const List<Ref<UIBattle_Deck>>& decks = mParts.cards.Decks();
    // A battle index of 1 picks the second deck; any other value falls to the first.
    const Ref<UIBattle_Deck> deck_view = action->owner_battle_index == 1 ? decks[1] : decks[0];
    const Ref<UIBattle_Card> battle_card = deck_view->GetCard(action->owner_card_index);
    const int card_idn = action->intValue;
    const float hit_points = action->floatValue;
    // The place in the deck alone is not enough: the card there must also have the number the
    // action names. If it is missing or another one, nobody is revived, but the ending below still
    // runs.
    if (battle_card && battle_card->GetCard()->m_CardInfo->IDN == card_idn) {
        Card& card = *battle_card->GetCard();
        card.PreResurrection();
        // Cards that carry this sync data get the hit points there as a whole number too, before
        // SetResurrection, so both records agree: 150.0 is stored as 150.
        if (const Shared<SC_RGCB_SYNC_CARD_DATA>& sync = card.RGCBCardData()) sync->hp = ToInt(hit_points);
        card.SetResurrection(hit_points, 0.0f, false);
        // The deck actions are played to their end while clicks are still blocked, so the card
        // cannot be touched halfway through its return.
        co_await mParts.cards.DoRoutine_DeckActions();
    }
    WaitEventDelegate::Release(wait);
    mParts.actions.SetBattleClickEnable(true);
    // SubProcess_AllDead may have switched the card info off; a revived card needs it again.
    mParts.hud.Views().ui->SetBattleCardInfoEnabled(true);
    Model()->PUSH_BattleAction(action);
    mParts.flow.SetTimePause(false);
    mParts.host.CheckFinishedActionProcess("Process_ResurrectionCard", false);
}

}  // namespace zqd
