/*
 * Plays the stages of a battle: its begin, the report of a cleared step, the change to the next
 * deck, and respawn, forced death and resurrection. Process_NextBattle sets up the new deck and
 * leaves time paused; Process_BattleBegin brings the deck in and lets time run again. In the step
 * modes Process_BattleComplete holds the battle until the game server has answered, and in the
 * tower that answer supplies the next floor's deck. The routines take a wait where they need one,
 * and hand back their action and call CheckFinishedActionProcess when done.
 */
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
#include "screens/battle/page_battle.h"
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
constexpr int kEffectLoadYields = 5;
constexpr int kPrologTalk = 101;

// In these modes each cleared step is reported to the game server and its reply awaited, and
// Process_NextBattle leaves out DestroyDeck.
bool IsStepMode(eBattleMode mode) {
    return mode == eBattleMode::WorldDungeon || mode == eBattleMode::SoulTower || mode == eBattleMode::ZuriredirDungeon;
}

// The step modes without the tower: only these two take an opening talk from a dungeon stage.
bool IsDungeonStepMode(eBattleMode mode) {
    return mode == eBattleMode::WorldDungeon || mode == eBattleMode::ZuriredirDungeon;
}

Shared<DungeonStepInfo> StageStep(const Battle& battle) {
    const Shared<DungeonStageInfo> stage =
        DungeonInfoManager::Instance().GetStageInfo(battle.DungeonIDN, battle.DungeonStageIdx);
    return stage ? stage->GetStepInfo(battle.DungeonDifficulty) : nullptr;
}

// A card state stored for a resumed battle goes to the card view whose card it is.
void ApplyStoredStates(const SharedRecords<CS_CardBattleSyncClient>& states, const UIBattle_Deck& deck_view) {
    if (!states) return;
    for (const Shared<CS_CardBattleSyncClient>& state : *states) {
        for (const Ref<UIBattle_Card>& card : deck_view.GetBattleCards()) {
            // Cards are matched by card_idn, not by position, so the stored list may be in another
            // order. A state whose card is not in this deck is passed over.
            if (card->GetCard()->m_CardData->card_idn != state->card_idn) continue;
            card->SyncClient_CardInfo(*state);
            break;
        }
    }
}

}  // namespace

// Brings in one deck or both, runs the mode's own opening and only then lets time run. In the
// action, intValue is the step, and a floatValue above 0 marks a first begin; otherwise
// owner_battle_index names the side whose next deck enters.
Routine PAGE_Battle::Process_BattleBegin(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mFlowControl.SetActionPause(true);
    m_BattleUI->ShowNetworkStatePopup(false);
    mServerLink.UpdateNetworkState(0);

    const eBattleMode mode = GetBattle()->BattleMode();
    const bool is_first_begin = action->floatValue > 0;
    // A first begin counts as the enemy's. Otherwise the owner decides: with the enemy deck at
    // index 1, an owner of 1 brings in the enemy's next deck and an owner of 0 the player's.
    const bool is_enemy = is_first_begin || action->owner_battle_index == GetEnemyDeck()->GetCardDeck()->m_BattleIndex;
    const int curr_step = action->intValue;

    // From floor 2 on the tower changes the board to the floor's own background. Floor 1, or a
    // floor without an entry in the table, keeps the present one.
    if (mode == eBattleMode::SoulTower && curr_step >= 2) {
        if (const Shared<SoulTowerInfo> floor = SoulTowerInfoManager::Instance().GetInfoByIntKey(curr_step)) {
            m_BattleBoard->BoardSwitch(UIBattle_Board::eBoardSwitchType::Bottom2Top, floor->BackGroundBoard,
                                       floor->ScreenEffect, wait, kBoardSwitchStrength);
            co_await WaitFor(wait);
        }
    }
    m_BattleBoard->Begin();
    co_await NextFrame();

    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    const Ref<UIBattle_Deck> self_view = GetSelfDeck();
    const Ref<UIBattle_Deck> enemy_view = GetEnemyDeck();
    // The full opening plays at step 1 of a first begin, and for a resumed tower run at whatever
    // floor it stopped. A first begin with intValue 2 goes to the else branch, where only the
    // enemy deck enters.
    if ((is_first_begin && curr_step == 1) || tower.ResumeSoulTower) {
        co_await PlayBattleOpening(wait, curr_step);
    } else {
        // A side's next deck comes in.
        const Ref<UIBattle_Deck> entering = is_enemy ? enemy_view : self_view;
        entering->Spawn(wait, true);
        FxParticleCamera::Instance().PlayEffectAll("UI_BattleStart");
        m_BattleUI->PlayBattleStart(
            mode == eBattleMode::SoulTower
                ? GlobalData::GetLocalizeText("PAGE_SoulTower_BattleStart", GetBattle()->CurrentEnemyStep())
                : GlobalData::GetLocalizeText("Battle_Start"),
            wait, "Anim_BattleStart");
        co_await WaitFor(wait);
        m_BattleUI->BattleUINextStep(self_view, enemy_view, curr_step);
    }

    m_BattleUI->SetupWatingDecks(GetBattle()->GetNextMyCardDeck(*self_view->GetCardDeck()),
                                 GetBattle()->GetNextEnemyCardDeck(*enemy_view->GetCardDeck()));
    mFlowControl.SetActionPause(false);
    // Card states held back until now go on before the decks begin. Held card actions wait longer,
    // until BeginByMode has ended.
    if (GetBattle()->WithServerSide()) mServerLink.ApplyHeldCardStates();

    if (is_first_begin) {
        // The player's deck begins only with the opening, since at a later step it is already in
        // play. The resume flag is lowered here because the choice of opening above had to read it
        // first.
        if (curr_step == 1 || tower.ResumeSoulTower) {
            tower.ResumeSoulTower = false;
            self_view->Begin(wait);
        }
        enemy_view->Begin(wait);
    } else {
        (is_enemy ? enemy_view : self_view)->Begin(wait);
    }
    co_await WaitFor(wait);

    co_await BeginByMode(wait);

    // Held actions are started only when there were some to apply; the routine does not wait for
    // them to end.
    if (GetBattle()->WithServerSide() && mServerLink.ApplyHeldCardActions()) Do_DeckActions();

    Send2ServerAutoBattle(true);
    WaitEventDelegate::Release(wait);
    GetBattle()->PUSH_BattleAction(action);
    mActionsControl.SetBattleClickEnable(true);
    // Time runs from here on, and the battle's real play time starts to count with it.
    mFlowControl.SetTimePause(false);
    GetBattle()->mBattlePlayTimeRealStart = true;
    // True lets this begin acknowledge the batch, so the server learns that the client is ready
    // for more.
    CheckFinishedActionProcess("Process_BattleBegin", true);
}

// The opening of a battle, or of a resumed tower run: the talk and the boss scene, the stored card states, and the
// decks' entry.
Routine PAGE_Battle::PlayBattleOpening(Shared<WaitEventDelegate> wait, int curr_step) {
    const eBattleMode mode = GetBattle()->BattleMode();
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    const Ref<UIBattle_Deck> self_view = GetSelfDeck();
    const Ref<UIBattle_Deck> enemy_view = GetEnemyDeck();
    if (GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN}) && IsDungeonStepMode(mode) &&
        !BattleData::Instance().mLoopBattle) {
        // Without a stage step there is no scene to play, and the opening goes straight on.
        if (const Shared<DungeonStepInfo> step = StageStep(*GetBattle())) {
            Tutorial::Current().TalkWait(step->BattleBeginScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
    }
    // A looped battle skips the boss scene, as it skips the talk, so repeats start without them.
    if (mEffectsControl.HasBossScene() && !BattleData::Instance().mLoopBattle) co_await PlayBossScene(wait);
    if (mode == eBattleMode::Duel2) {
        // A resumed duel puts the stored states of both sides on their cards; a new one prepares
        // the runtime data of both decks instead.
        if (GetBattle()->HasResumeData) {
            ApplyStoredStates(BattleData::Instance().Duel2ResumeMineSyncData, *self_view);
            ApplyStoredStates(BattleData::Instance().Duel2ResumeEnemySyncData, *enemy_view);
        } else {
            self_view->GetCardDeck()->DoDuel2SyncRuntimeData();
            enemy_view->GetCardDeck()->DoDuel2SyncRuntimeData();
        }
    } else if (mode == eBattleMode::SoulTower && GetBattle()->HasResumeData) {
        // A resumed tower run restores the player's cards only; no stored states are applied to
        // the enemy deck.
        ApplyStoredStates(BattleData::Instance().SoultowerResumeCardStateSyncList, *self_view);
        // The counters go on from the run's totals, not only their labels.
        m_BattleUI->SetRewardTotals(tower.total_gold_count, tower.total_sweepticket_count);
    }
    m_BattleUI->PlayBattleStart(GlobalData::GetLocalizeText("Battle_Ready"), wait, "Anim_BattleReady");
    // Both decks enter on the same wait as the ready text, so the WaitFor below lasts until all
    // three are done.
    self_view->Spawn(wait, true);
    enemy_view->Spawn(wait, false);
    // These three modes let time run while the decks come in; the others stay paused until the end
    // of Process_BattleBegin.
    if (mode == eBattleMode::WorldDungeon || mode == eBattleMode::Simulation || mode == eBattleMode::ZuriredirDungeon)
        mFlowControl.SetTimePause(false);
    co_await WaitFor(wait);
    m_BattleUI->BattleUIStart(self_view, enemy_view);
    FxParticleCamera::Instance().PlayEffectAll("UI_BattleStart");
    // This text is not awaited here. It runs on the caller's wait, and Process_BattleBegin waits
    // for it together with the decks' Begin.
    m_BattleUI->PlayBattleStart(mode == eBattleMode::SoulTower
                                    ? GlobalData::GetLocalizeText("PAGE_SoulTower_BattleStart", curr_step)
                                    : GlobalData::GetLocalizeText("Battle_Start"),
                                wait, "Anim_BattleStart");
}

// What each mode does once the decks have begun: its talk, guide step, announcement or first report.
Routine PAGE_Battle::BeginByMode(Shared<WaitEventDelegate> wait) {
    const eBattleMode mode = GetBattle()->BattleMode();
    BattleData& data = BattleData::Instance();
    switch (mode) {
        case eBattleMode::Prolog:
            Tutorial::Current().TalkWait(kPrologTalk, wait, true, true, false);
            data.PrologSceneStep = "101_0";
            co_await WaitFor(wait);
            break;
        case eBattleMode::WorldDungeon:
            if (IsGuideEnable(2)) data.GuideSceneStep = "301_0";
            // Tested after the other guide, so the auto-battle guide wins when both are due.
            if (IsAutoBattleGuideEnable()) data.GuideSceneStep = "341_0";
            break;
        case eBattleMode::Arena:
            // Only a player whose last step in the arena dialogue is 1 gets this mark.
            // ShowServerCommandGuide looks for it later, plays its talk and moves it on to
            // "1003_1", so the talk comes once.
            if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
                PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::PvP_Arena) == 1)
                data.GuideSceneStep = "1003_0";
            break;
        case eBattleMode::Raid:
            // The announcement must be over before the battle begins, so the routine waits here
            // while time is still paused.
            if (const Ref<UIBattle_UIRaidMode> raid = m_BattleUI->RaidMode()) {
                raid->CheckBossAnnounce(wait);
                co_await WaitFor(wait);
            }
            break;
        // This mode reports its begin to the battle server itself, naming the battle by its key;
        // nothing is awaited.
        case eBattleMode::RaidGuildCrackBoss: {
            C2CS_BattleBegin begin;
            begin.battle_mode = mode;
            begin.battle_key = GetBattle()->BattleKey();
            NetworkContent::Instance().SendBattlePacket(begin, mode);
            break;
        }
        case eBattleMode::Duel2:
            // Regular syncing is switched on only when the duel's config is there and asks for it,
            // at the interval the config gives in seconds.
            if (const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
                config && config->IsSyncData())
                mServerLink.SetSyncDataTimeout(static_cast<float>(config->sync_every_seconds));
            break;
        default: break;
    }
}

// Collects what names the cleared step: mode, dungeon, stage, difficulty and step. The step
// travels as a byte, so it must lie between 0 and 255.
Shared<C2G_WorldDungeonStageStep> PAGE_Battle::MakeStageStepRequest(int step) const {
    const auto request = MakeShared<C2G_WorldDungeonStageStep>();
    request->battle_mode = GetBattle()->BattleMode();
    request->dungeon_idn = GetBattle()->DungeonIDN;
    request->stage_idx = GetBattle()->DungeonStageIdx;
    request->difficulty = GetBattle()->DungeonDifficulty;
    request->step = Narrow<uint8_t>(step);
    return request;
}

Shared<C2G_SoulTowerNextFloor> PAGE_Battle::MakeNextFloorRequest(int floor) const {
    const auto request = MakeShared<C2G_SoulTowerNextFloor>();
    request->soultower_key = PlayerSoulTowerData::Instance().SoulTowerKey();
    request->clear_floor = floor;
    const Shared<CardDeck>& self_deck = GetSelfDeck()->GetCardDeck();
    request->selected_deck_idx = self_deck->m_DeckIndex;
    // The present state of the player's cards goes along with the report of the cleared floor.
    request->card_stat_sync_list = self_deck->CollectAllCardStatusSyncClient();
    // The clear times are those of the enemy deck beaten last. If there is none, the three fields
    // keep their defaults.
    if (const Shared<CardDeck> beaten = GetBattle()->GetLastDefeatEnemyDeck()) {
        request->clear_time_seconds = beaten->BattleTime_PlayTotal();
        request->clear_activetime_seconds = beaten->BattleTime_ActiveTotal();
        request->clear_time_include_pause_seconds = beaten->BattleTime_PlayTotalIncludePause();
    }
    return request;
}

// Here floatValue carries the cleared step, so 3.0 means step 3. Modes without steps pass straight
// through to the common ending.
Routine PAGE_Battle::Process_BattleComplete(Shared<BattleAction> action) {
    const int curr_stage_step = ToInt(action->floatValue);
    GetBattle()->CurrentBattleAction = action->action_type;
    // Input stays locked while the report is out and the rewards play; UnlockInput at the end is
    // its counterpart.
    GameMain::LockInput(false, false);
    // Must be empty before the report goes out, because AwaitStepReply takes any packet found here
    // for the reply to this step.
    mStepDropPacket = nullptr;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    m_BattleUI->OnPauseClose();

    const eBattleMode mode = GetBattle()->BattleMode();
    if (IsStepMode(mode)) co_await AwaitStepReply(wait, curr_stage_step);

    WaitEventDelegate::Release(wait);
    GetBattle()->PUSH_BattleAction(action);
    mActionsControl.SetBattleClickEnable(true);
    GameMain::UnlockInput();
    CheckFinishedActionProcess("Process_BattleComplete", false);
}

// A cleared step's report to the game server, sent again after each new login until its reply has come; then the
// reply's drops and, in the tower, the next floor or the run's end.
Routine PAGE_Battle::AwaitStepReply(Shared<WaitEventDelegate> wait, int curr_stage_step) {
    const eBattleMode mode = GetBattle()->BattleMode();
    // The raised count keeps the wait open although nothing is playing. Nothing in this routine
    // lowers it, so the wait is shared through this member for the reply to end it.
    mWaitForStageStepNetwork = wait;
    wait->IncrementWaitCount();
    // The reply may take as long as a new login does, so the wait's own time-out must not end it.
    wait->IgnoreWaitingTimeout = true;
    Shared<C2G_WorldDungeonStageStep> step_request;
    Shared<C2G_SoulTowerNextFloor> floor_request;
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // Exactly one of the two requests is set, depending on the mode. A resend uses the same
    // object, so the server gets the same figures again.
    const auto send = [&] {
        if (floor_request) {
            Network::Instance().Ask(*floor_request, Bind(this, &PAGE_Battle::G2C_SoulTowerNextFloorAckHandler),
                                    eAskLock::UntilHandlerUnlocks);
        } else {
            Network::Instance().Ask(*step_request, Bind(this, &PAGE_Battle::G2C_WorldDungeonStageStepAckHandler),
                                    eAskLock::UntilHandlerUnlocks);
        }
    };
    if (mode == eBattleMode::SoulTower) {
        // Lowered before the first send, so that an earlier login does not trigger a second one at
        // once. The dungeon modes do the same with their own flag.
        tower.IsRelogin = false;
        floor_request = MakeNextFloorRequest(curr_stage_step);
        // The tower's play time stands still while the server is asked. It goes on when the next
        // floor arrives and stays stopped if the run is over.
        GetBattle()->Time_PlayTotal_Pause = true;
    } else {
        dungeons.SetIsRelogin(false);
        step_request = MakeStageStepRequest(curr_stage_step);
    }
    send();
    float one_second = 0;
    while (wait->IsWaitting()) {
        // The request has no time-out: after each new login it goes again, until a reply has come.
        const bool relogged = mode == eBattleMode::SoulTower ? tower.IsRelogin : dungeons.IsRelogin();
        // A login after the reply has come sends nothing more. The flag is lowered before sending,
        // so one login causes one resend.
        if (relogged && !mStepDropPacket) {
            if (mode == eBattleMode::SoulTower) {
                tower.IsRelogin = false;
            } else {
                dungeons.SetIsRelogin(false);
            }
            send();
        }
        // Counted in unscaled time, so the check keeps its pace of about once a second even when
        // the battle's time scale is 0.
        one_second += Time::UnscaledDelta();
        if (one_second >= 1.f) {
            one_second = 0;
            // A popup over the waiting battle must be answerable.
            if (PopupManager::Instance().CurrentPopup()) GameMain::UnlockInput();
        }
        co_await NextFrame();
    }
    // Locked again because the popup check above may have opened input during the wait, and the
    // rewards must play without it.
    GameMain::LockInput();
    mWaitForStageStepNetwork = nullptr;
    // If the wait ended without a packet, there are no rewards and no next floor, and the routine
    // simply ends.
    if (const Shared<VRL::Packet> reply = mStepDropPacket) {
        co_await _Process_BattleReward(wait, reply);
        if (const auto floor = As<G2C_SoulTowerNextFloorAck>(reply); floor && mode == eBattleMode::SoulTower) {
            // A reply without monsters ends the run just as the finished flag does, since there is
            // nothing left to fight.
            if (floor->is_finished || !floor->monster_card_list) {
                GetBattle()->ForcedBattleFinished(1, eBATTLE_FORCED_FINISHED_REASON::SoulTowerFinished, -1);
            } else {
                GetBattle()->Time_PlayTotal_Pause = false;
                const auto deck = MakeShared<CardDeck>(1, 0);
                for (const Shared<CS_MonsterCardData>& monster : *floor->monster_card_list)
                    deck->AddCard(MakeShared<Card>(monster, eBATTLE_CARD_TYPE::Monster));
                // The new floor becomes the step of the next battle, which Process_NextBattle and
                // Process_BattleBegin then show.
                GetBattle()->AddEnemyDeckAndNextBattle(floor->next_floor, deck);
            }
        }
        mStepDropPacket = nullptr;
    }
}

Routine PAGE_Battle::Process_NextBattle(Shared<BattleAction> action) {
    const Ref<UIBattle_Deck> enemy_view = GetEnemyDeck();
    // The owner tells which side changes its deck, and owner_card_index holds that side's new
    // step, not a card. With the enemy as owner, a value of 3 and the player at step 1, the
    // display gets enemy step 3 and own step 1.
    const bool is_enemy = action->owner_battle_index == enemy_view->GetCardDeck()->m_BattleIndex;
    const int enemy_step = is_enemy ? action->owner_card_index : GetBattle()->CurrentEnemyStep();
    const int my_step = is_enemy ? GetBattle()->CurrentMyDeckStep() : action->owner_card_index;
    GetBattle()->CurrentBattleAction = action->action_type;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    CommandUnSelect();
    const Ref<UIBattle_Deck> deck_view = is_enemy ? enemy_view : GetSelfDeck();
    const Ref<UIBattle_Deck> other_view = is_enemy ? GetSelfDeck() : enemy_view;
    const eBattleMode mode = GetBattle()->BattleMode();

    // In the step modes the step reward has already taken the beaten deck away.
    if (!IsStepMode(mode)) {
        deck_view->DestroyDeck(wait, mode);
        co_await WaitFor(wait);
    }
    // The old deck's effect ids are noted before UnSet and Setup replace the deck in the view.
    List<std::string> unload;
    for (const Shared<EffectInfo>& info : deck_view->LoadEffectInfo().EffectInfoList()) unload.Add(info->m_ID);
    deck_view->UnSet();
    // With a server the battle itself must be moved to the new step first, because the deck is
    // read from it just below.
    if (GetBattle()->WithServerSide()) GetBattle()->Sync_NextBattle(is_enemy ? enemy_step : my_step, is_enemy);

    const Shared<CardDeck> card_deck = is_enemy ? GetBattle()->GetPlayerDeck_2() : GetBattle()->GetPlayerDeck_1();
    deck_view->Setup(card_deck, this, is_enemy);
    const Ref<UIBattle_UIRaidMode> raid = m_BattleUI->RaidMode();
    for (const Shared<Card>& card : card_deck->CardList()) {
        const Ref<UIBattle_Card> battle_card = PopBattleCard();
        // The new cards get views from PopBattleCard, with a large card from the battle front, and
        // join the deck view in the order of the card list.
        battle_card->Init(card, deck_view, this, m_BattleFront->PopBattleCardLarge());
        deck_view->AddBattleCard(battle_card);
        // The raid's announcement view is pointed at the new boss card, as the one it knew
        // belonged to the old deck.
        if (is_enemy && card->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && raid && raid->m_BossAnnounce)
            raid->m_BossAnnounce->SetBattleCard(battle_card);
    }
    const LoadEffectInfo load_effect = deck_view->CollectEffectInfo();
    // Keeps only effects that neither side needs any longer. With A, B and C in the old deck, B in
    // the new one and C on the other side, just A is unloaded.
    unload.RemoveAll([&](const std::string& id) {
        return load_effect.FindEffect(id) || other_view->LoadEffectInfo().FindEffect(id);
    });
    co_await Effects()._Process_LoadEffect_Async(
        load_effect, unload, kEffectLoadYields,
        BattleData::Instance().BattleConfig() &&
            BattleData::Instance().BattleConfig()->HasGlobalFlag(eGlobalBattleConfigFlag::NotPreloadEffect));
    // Assets that nothing holds any more went with their last holder.
    co_await NextFrame();

    m_BattleUI->UpdateBattleStep(enemy_step, my_step);
    GetBattle()->NextBegin(is_enemy);
    mFlowControl.SetBattleBegin(true);
    // Time stays paused until the new deck has come in and Process_BattleBegin releases it.
    mFlowControl.SetTimePause(true);
    mActionsControl.SetBackgroundClickEnable(false);
    co_await NextFrame();

    WaitEventDelegate::Release(wait);
    GetBattle()->PUSH_BattleAction(action);
    mActionsControl.SetBattleClickEnable(true);
    CheckFinishedActionProcess("Process_NextBattle", false);
}

Routine PAGE_Battle::Process_BattleRespawn(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    mFlowControl.SetTimePause(false);
    mActionsControl.SetBattleClickEnable(true);
    // Starts the music again, which the defeat may have stopped.
    PlayMusic(true, false, true);
    if (GetBattle()->BattleMode() == eBattleMode::Raid)
        PopupManager::Instance().CloseCurrentPopupByName("POPUP_BattleDefeat");
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Two seconds pass before the action goes back, though time and clicks are already released.
    wait->AddWaitTime(kRespawnSeconds);
    co_await WaitFor(wait);
    GetBattle()->PUSH_BattleAction(action);
    // Puts the battle back to the speed chosen in the HUD.
    m_BattleUI->UpdateBattleSpeed(mHudControl.CurrentBattleSpeedIdx());
    WaitEventDelegate::Release(wait);
    CheckFinishedActionProcess("Process_BattleRespawn", true);
}

Routine PAGE_Battle::Process_ForcedAllDead(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    const int deck_idx = action->owner_battle_index;
    // A value of 1 makes this action lift the time pause at its end; with any other value time is
    // left as it is.
    const bool release_time_pause = action->intValue == 1;
    co_await SubProcess_AllDead(deck_idx, eBattleAllDeadType::ForcedDead);
    mActionsControl.SetBattleClickEnable(true);
    if (release_time_pause) mFlowControl.SetTimePause(false);
    m_BattleUI->SetBattleCardInfoEnabled(true);
    GetBattle()->PUSH_BattleAction(action);
    CheckFinishedActionProcess("Process_ForcedAllDead", false);
}

// Clears the selection and the command windows, then kills one deck and plays its deaths. It
// leaves clicks and card info switched off, so the caller must turn both on again, as
// Process_ForcedAllDead and Process_ChangePhase do.
Routine PAGE_Battle::SubProcess_AllDead(int dead_deck_idx, eBattleAllDeadType dead_type) {
    m_BattleUI->HideBattleCardInfo();
    m_BattleUI->SetBattleCardInfoEnabled(false);
    mActionsControl.SetBattleClickEnable(false);
    m_CommandContainer->Close(nullptr);
    m_UseItemCmdContainer->Close(nullptr);
    // The marks of the active and targeted cards come off before the deck dies and before
    // CommandUnSelect ends the selection. Any of the three may be unset.
    if (mActionsControl.ActiveCard()) mActionsControl.ActiveCard()->SetSelected(false);
    if (mActionsControl.TargetedCard()) mActionsControl.TargetedCard()->SetTarget(false);
    if (mActionsControl.EnemyTargetedCard()) mActionsControl.EnemyTargetedCard()->SetTarget(false);
    CommandUnSelect();
    BattleCameraMoveReset(0.5f);
    m_BattleUI->SetAlphaUIMode(1.0f);
    GetBattle()->ForcedAllDead(dead_deck_idx, dead_type);
    // ForcedAllDead acts on the battle's data; this wait lets the deck actions play out on screen
    // before the caller goes on.
    co_await DoRoutine_DeckActions();
}

Routine PAGE_Battle::Process_ResurrectionCard(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const Ref<UIBattle_Deck> deck_view = action->owner_battle_index == 1 ? m_CardDecks[1] : m_CardDecks[0];
    const Ref<UIBattle_Card> battle_card = deck_view->GetCard(action->owner_card_index);
    const int card_idn = action->intValue;
    const float hit_points = action->floatValue;
    // The index alone is not enough: the card at that place must also have the expected IDN. If it
    // does not, nobody is revived, but the ending below still runs.
    if (battle_card && battle_card->GetCard()->m_CardInfo->IDN == card_idn) {
        Card& card = *battle_card->GetCard();
        card.PreResurrection();
        // Cards with crack boss data keep a second HP value as a whole number. It is set along
        // with the card's own, so that the two agree.
        if (const Shared<SC_RGCB_SYNC_CARD_DATA>& sync = card.RGCBCardData()) sync->hp = ToInt(hit_points);
        card.SetResurrection(hit_points, 0.0f, false);
        co_await DoRoutine_DeckActions();
    }
    WaitEventDelegate::Release(wait);
    mActionsControl.SetBattleClickEnable(true);
    m_BattleUI->SetBattleCardInfoEnabled(true);
    GetBattle()->PUSH_BattleAction(action);
    // Unlike a forced death, a resurrection lifts the pause without asking the action, even when
    // no card was revived.
    mFlowControl.SetTimePause(false);
    CheckFinishedActionProcess("Process_ResurrectionCard", false);
}

}  // namespace zqd
