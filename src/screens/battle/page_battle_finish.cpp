#include "app/alarm_manager.h"
#include "app/game_main.h"
#include "app/global_data.h"
#include "app/save/save_data.h"
#include "battle/battle.h"
#include "battle/battle_event.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/card_meter.h"
#include "client/chatting_manager.h"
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
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "tables/card_record_conversions.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_set_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

constexpr uint8_t kNoDeck = 255;
constexpr float kClearedDecksSeconds = 0.5f;
constexpr float kPrologFadeSeconds = 1.0f;
constexpr int kPrologLoseTalk = 106;

bool IsTalkRegion() {
    return GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN});
}

// The stage step whose win or lose talk plays, in the modes of the campaign that are not looped.
Shared<DungeonStepInfo> TalkStep(const Battle& battle) {
    const eBattleMode mode = battle.BattleMode();
    if (!IsTalkRegion() || (mode != eBattleMode::WorldDungeon && mode != eBattleMode::ZuriredirDungeon) ||
        BattleData::Instance().mLoopBattle)
        return nullptr;
    const Shared<DungeonStageInfo> stage =
        DungeonInfoManager::Instance().GetStageInfo(battle.DungeonIDN, battle.DungeonStageIdx);
    return stage ? stage->GetStepInfo(battle.DungeonDifficulty) : nullptr;
}

List<int> SelfCardIdns(const CardDeck& deck) {
    List<int> idns;
    for (const Shared<Card>& card : deck.CardList()) {
        if (card->m_BattleCardType == eBATTLE_CARD_TYPE::Self) idns.Add(card->m_CardData->card_idn);
    }
    return idns;
}

}  // namespace

Routine PAGE_Battle::Process_BattleFinished(Shared<BattleAction> action) {
    mBattle->CurrentBattleAction = eBattleActionType::BattleFinished;
    const uint8_t finished_target_idx = action->owner_battle_index;
    const float time_playtotal = action->floatValue;
    const auto reason = static_cast<eBATTLE_FORCED_FINISHED_REASON>(action->intValue);
    const bool is_draw = action->skill_invalid;
    const eBattleMode mode = mBattle->BattleMode();

    BattleData& data = BattleData::Instance();
    data.UpdateBattleTimeScale(0);
    ChattingManager& chat = ChattingManager::Instance();
    if (chat.IsChattingShow()) chat.Open(false, false, 0);
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_ChattingMacro");
    m_BattleUI->HideBattleCardInfo();
    m_BattleUI->SetBattleCardInfoEnabled(false);
    m_BattleUI->SetBattleUIStarted(false);
    mTimePause = true;
    mBattleClickEnable = false;

    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mBattle->Time_PlayTotal = time_playtotal;
    BattleCameraMoveReset(0.5f);
    m_BattleUI->SetAlphaUIMode(1.0f);

    bool isWin = false;
    if (mBattle->WithServerSide()) {
        // Both indexes set means that both sides lost.
        if (finished_target_idx == kNoDeck || action->target_battle_index == kNoDeck)
            isWin = m_CardDecks[0]->GetCardDeck()->m_BattleIndex != finished_target_idx;
    } else {
        isWin = GetSelfDeck()->GetCardDeck()->m_BattleIndex != finished_target_idx;
    }

    m_BattleUI->BattleFinished();
    m_CommandContainer->Close(nullptr);
    m_UseItemCmdContainer->Close(nullptr);
    CommandUnSelect();
    if (mBattle->WithServerSide()) {
        m_BattleUI->HideCommandWaiting(true);
        m_BattleUI->HideCommandWaiting(false);
    }
    co_await DoRoutine_DeckActions();
    m_CardDecks[0]->ClearAll(nullptr);
    m_CardDecks[1]->ClearAll(nullptr);
    wait->AddWaitTime(kClearedDecksSeconds);
    co_await WaitFor(wait);

    if (mode == eBattleMode::Raid) {
        if (GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}))
            Tutorial::Current().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Raid, 1, true);
        if (const Ref<UIBattle_UIRaidMode> raid = m_BattleUI->RaidMode()) {
            raid->CheckBossAnnounce(wait);
            co_await WaitFor(wait);
        }
    }

    const bool pause_exit = mPauseExitType == eBattlePauseMenuType::BattleExit;
    const bool any_pause_choice = mPauseExitType != eBattlePauseMenuType::Continue;
    // A continue that is still offered has presented the defeat already.
    const bool continue_offered = !pause_exit && mBattle->IsContinueAvailable();
    if (!continue_offered) {
        PlayMusic(false, false, true);
        if (SaveData::Instance().Vibration()) GameMain::DeviceVibrate();
    }

    const Shared<CardDeck>& self_deck = GetSelfDeck()->GetCardDeck();
    const int alive_card_count = self_deck->GetAliveCount();
    int defeat_enemy_count = 0;
    for (const Shared<CardDeck>& deck : mBattle->EnemyCardDeckList()) defeat_enemy_count += deck->GetDeadCount();

    Shared<CS_BattleEventResultData> battleevent_result;
    bool is_battleevent_step_fail = false;
    Shared<BattleEvent::BattleEventSaveData> event_save;
    if (!pause_exit && mBattle->GetBattleEvent()) battleevent_result = mBattle->GetBattleEvent()->GetAcceptedResult();
    if (!isWin && mBattle->GetPlayerDeck_2()->DeckType() == eCardDeckType::BattleEventDeck) {
        event_save = mBattle->GetPlayerDeck_2()->BattleEventSave;
        is_battleevent_step_fail = true;
        if (battleevent_result && event_save) {
            battleevent_result->accepted_idx_list.Remove(event_save->event_idx);
            if (battleevent_result->accepted_idx_list.IsEmpty()) battleevent_result = nullptr;
        }
    }

    bool custom_win = false;
    switch (mode) {
        case eBattleMode::Arena:
        case eBattleMode::ArenaLab:
            if (is_draw) isWin = false;
            break;
        case eBattleMode::EventDungeon:
            custom_win =
                defeat_enemy_count > 0 && PlayerEventDungeonData::Instance().IsExistWinCondition(
                                              mBattle->DungeonIDN, eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat);
            break;
        case eBattleMode::SoulTower: custom_win = !any_pause_choice && mBattle->CurrentEnemyStep() > 1; break;
        case eBattleMode::RaidGuildCrackBoss:
            custom_win = reason != eBATTLE_FORCED_FINISHED_REASON::CrackBossSeasonFinished;
            break;
        default: break;
    }
    mIsWin = isWin;

    FxParticleCamera& effects = FxParticleCamera::Instance();
    Tutorial& tutorial = Tutorial::Current();
    if (isWin || custom_win || is_battleevent_step_fail) {
        if (const Shared<DungeonStepInfo> step = TalkStep(*mBattle)) {
            tutorial.TalkWait(step->BattleWinScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
        if (mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab) {
            if (reason == eBATTLE_FORCED_FINISHED_REASON::PlayerDisconnected)
                AlarmManager::Instance().Show("Battle_ProcessAllDead_ReasonPlayerDisconnected");
            if (reason == eBATTLE_FORCED_FINISHED_REASON::PlayerExit)
                AlarmManager::Instance().Show("Battle_ProcessAllDead_ReasonPlayerExit");
        }
        PlaySound(eSound::UI_Victory);
        mEffects._LoadEffect("UI_BattleWin", eBattleEffectType::UI_UnderTop);
        wait->AddWaitTime(effects.PlayEffectAll("UI_BattleWin"));
        co_await WaitFor(wait);
    } else if (!continue_offered) {
        PlaySound(eSound::UI_Defeat);
        if (const Shared<DungeonStepInfo> step = TalkStep(*mBattle)) {
            tutorial.TalkWait(step->BattleLoseScene, wait, true, true, true);
            co_await WaitFor(wait);
        }
        if (mode == eBattleMode::Prolog) {
            tutorial.TalkWait(kPrologLoseTalk, wait, true, true, false);
        } else {
            mEffects._LoadEffect("UI_BattleLose", eBattleEffectType::UI_UnderTop);
            wait->AddWaitTime(effects.PlayEffectAll("UI_BattleLose"));
        }
        co_await WaitFor(wait);
    }

    WaitEventDelegate::Release(wait);
    mBattle->PUSH_BattleAction(action);
    mBattleClickEnable = true;
    mBattleBegin = false;
    mIsFinished = true;
    bool send_to_server = false;

    FinishOutcome outcome;
    outcome.is_win = isWin;
    outcome.custom_win = custom_win;
    outcome.reason = reason;
    outcome.alive_card_count = alive_card_count;
    outcome.defeat_enemy_count = defeat_enemy_count;
    outcome.is_battleevent_step_fail = is_battleevent_step_fail;
    outcome.battleevent_result = battleevent_result;
    outcome.event_save = event_save;
    switch (mode) {
        case eBattleMode::Prolog: {
            const Ref<TweenAlpha> fade = TweenAlpha::Begin(&m_Panel_Battle->Object(), kPrologFadeSeconds, 0.f);
            fade->on_finished_once += Bind(this, &PAGE_Battle::OnPrologFinished);
            break;
        }
        case eBattleMode::Simulation: LeaveAtOnce(); break;
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: FinishWorldDungeon(outcome); break;
        case eBattleMode::Duel: FinishDuel(outcome); break;
        case eBattleMode::EventDungeon: FinishEventDungeon(outcome); break;
        case eBattleMode::SoulTower: FinishSoulTower(outcome); break;
        case eBattleMode::SoulTower2: FinishSoulTower2(outcome); break;
        case eBattleMode::RaidGuildCrackBoss: FinishGuildCrackBoss(outcome); break;
        case eBattleMode::Duel2: FinishDuel2(outcome); break;
        case eBattleMode::Arena:
        case eBattleMode::Raid:
        case eBattleMode::PvPBattle:
        case eBattleMode::ArenaLab:
            // The battle server hears that the finish was played and answers with its notice.
            send_to_server = true;
            break;
        default: break;
    }
    CheckFinishedActionProcess({}, send_to_server);
}

void PAGE_Battle::LeaveAtOnce() {
    OnBattleFinished(0, {});
}

void PAGE_Battle::FinishWorldDungeon(const FinishOutcome& outcome) {
    BattleData& data = BattleData::Instance();
    const int rune_count =
        PlayerDungeonData::Instance().GetStageRuneCount(mBattle->DungeonIDN, mBattle->DungeonStageIdx);
    data.SetPrevStageInfo(mBattle->DungeonIDN, mBattle->DungeonStageIdx, mBattle->DungeonDifficulty, outcome.is_win,
                          rune_count);
    const Shared<CardDeck>& self_deck = GetSelfDeck()->GetCardDeck();
    if (outcome.is_win) {
        data.SetPrevBattleInfo(mBattle->BattleMode(), self_deck->m_DeckIndex, rune_count,
                               PlayerData::Instance().GetPoint(ePOINT_TYPE::SP));
        C2G_WorldDungeonStageFinish request;
        request.battle_mode = mBattle->BattleMode();
        request.dungeon_idn = mBattle->DungeonIDN;
        request.stage_idx = mBattle->DungeonStageIdx;
        request.difficulty = mBattle->DungeonDifficulty;
        request.battle_deck_idx = self_deck->m_DeckIndex;
        request.all_card_count = Narrow<uint8_t>(self_deck->CardCount());
        request.alive_card_count = Narrow<uint8_t>(self_deck->GetAliveCount());
        request.play_time_sec = mBattle->Time_PlayTotal;
        request.selected_require_item = mBattle->DungeonRequireRewardItem;
        Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_WorldDungeonStageFinishAckHandler));
        return;
    }
    if (mPauseExitType != eBattlePauseMenuType::Continue) return LeaveAtOnce();
    const auto request = MakeShared<Popup_WorldDungeonDefeatProperty>(mBattle->BattleMode());
    request->m_DungeonIDN = mBattle->DungeonIDN;
    request->m_StageIDX = mBattle->DungeonStageIdx;
    request->m_DungeonDifficulty = mBattle->DungeonDifficulty;
    request->m_UserDamageMeterDeck =
        CreateBattleMaxDamageMeterDeck(mBattle->MyCardDeckList(), mBattle->EnemyCardDeckList());
    OpenBattleEndPopup(request);
}

void PAGE_Battle::FinishDuel(const FinishOutcome& outcome) {
    C2G_DuelBattleResult request;
    const auto first_card = [](const UIBattle_Deck& deck_view) {
        const Ref<UIBattle_Card> card = deck_view.GetCard(0);
        return card ? card->GetCard()->m_CardData->card_idn : 0;
    };
    request.card_idn = first_card(*GetSelfDeck());
    request.duel_user_idx = BattleData::Instance().DuelUser ? BattleData::Instance().DuelUser->duel_user_idx : 0;
    request.duel_card_idn = first_card(*GetEnemyDeck());
    request.is_victory = outcome.is_win;
    Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_DuelBattleResultAckHandler));
}

void PAGE_Battle::FinishEventDungeon(const FinishOutcome& outcome) {
    const bool with_save = outcome.is_battleevent_step_fail && outcome.event_save;
    const int alive_count = with_save ? outcome.event_save->alive_player_card_count : outcome.alive_card_count;
    const bool win = outcome.is_win || outcome.is_battleevent_step_fail;
    const bool passed = PlayerEventDungeonData::Instance().CheckWinCondition(win, mBattle->DungeonIDN, alive_count,
                                                                             outcome.defeat_enemy_count);
    BattleData& data = BattleData::Instance();
    if (passed) {
        const List<int> card_idns = SelfCardIdns(*GetSelfDeck()->GetCardDeck());
        data.SetPrevBattleInfo(mBattle->BattleMode(), card_idns, 0, PlayerData::Instance().GetPoint(ePOINT_TYPE::SP));
        data.SetPrevStageInfo(mBattle->DungeonIDN, mBattle->DungeonStageIdx, mBattle->DungeonDifficulty, win, 0);
        C2G_EventDungeonBattleFinished request;
        request.dungeon_idn = mBattle->DungeonIDN;
        request.alive_card_count = alive_count;
        request.defeat_enemy_count = outcome.defeat_enemy_count;
        request.card_idn_list = card_idns;
        request.battle_event_result = outcome.battleevent_result;
        Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_EventDungeonBattleFinishedAckHandler));
        return;
    }
    if (mPauseExitType != eBattlePauseMenuType::Continue) return LeaveAtOnce();
    const auto request = MakeShared<Popup_EventDungeonDefeatProperty>();
    request->m_DungeonIDN = mBattle->DungeonIDN;
    request->m_StageIDX = mBattle->DungeonStageIdx;
    OpenBattleEndPopup(request);
}

void PAGE_Battle::FinishSoulTower(const FinishOutcome& outcome) {
    if (!outcome.is_win && !outcome.custom_win) return LeaveAtOnce();
    const Shared<CardDeck> beaten = mBattle->GetLastDefeatEnemyDeck();
    C2G_SoulTowerFinish request;
    request.soultower_key = PlayerSoulTowerData::Instance().SoulTowerKey();
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    if (mBattle->HasResumeData && (!beaten || beaten->FindAliveCard())) {
        // A resumed run lost on its first floor: the floor cleared before it counts, with the times that came with
        // the resume.
        request.clear_floor = mBattle->StartSoulTowerStage - 1;
        request.clear_time_seconds = tower.clear_time_seconds;
        request.clear_activetime_seconds = tower.clear_activetime_seconds;
        request.clear_time_include_pause_seconds = tower.clear_time_include_pause_seconds;
    } else if (beaten) {
        request.clear_floor = beaten->Step;
        request.clear_time_seconds = beaten->BattleTime_PlayTotal();
        request.clear_activetime_seconds = beaten->BattleTime_ActiveTotal();
        request.clear_time_include_pause_seconds = beaten->BattleTime_PlayTotalIncludePause();
    }
    request.selected_deck_idx = GetSelfDeck()->GetCardDeck()->m_DeckIndex;
    Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_SoulTowerFinishAckHandler));
}

void PAGE_Battle::FinishSoulTower2(const FinishOutcome& outcome) {
    const Shared<CardDeck>& self_deck = GetSelfDeck()->GetCardDeck();
    if (!outcome.is_win) {
        C2G_SoulTower_2_BattleFailed request;
        request.floor = mBattle->DungeonIDN;
        request.reason = outcome.reason;
        Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_SoulTower_2_BattleFailedAckHandler));
        return;
    }
    const Shared<CardDeck> beaten = mBattle->GetLastDefeatEnemyDeck();
    C2G_SoulTower_2_BattleFinished request;
    request.floor = mBattle->DungeonIDN;
    request.clear_time_seconds = beaten ? beaten->BattleTime_PlayTotal() : mBattle->Time_PlayTotal;
    request.all_card_count = Narrow<uint8_t>(self_deck->CardCount());
    request.alive_card_count = Narrow<uint8_t>(self_deck->GetAliveCount());
    request.defeat_enemy_count = outcome.defeat_enemy_count;
    request.card_idn_list = SelfCardIdns(*self_deck);
    for (const Shared<Card>& card : self_deck->CardList()) {
        const eBATTLE_CARD_TYPE type = card->m_BattleCardType;
        if (type != eBATTLE_CARD_TYPE::SupportFriend && type != eBATTLE_CARD_TYPE::SupportMercenary) continue;
        if (!request.support_card_short_list)
            request.support_card_short_list = MakeShared<List<Shared<CS_SupportCardShortData>>>();
        const auto short_data = ToShort<CS_SupportCardShortData>(*card->m_CardData);
        const Shared<EquipmentSetInfo> set =
            EquipmentSetInfoManager::Instance().FindFullSet(card->m_CardData->equipment_list);
        short_data->equipment_set_idn = set ? set->IDN : 0;
        short_data->support_type =
            type == eBATTLE_CARD_TYPE::SupportFriend ? eSUPPORTER_TYPE::Friend : eSUPPORTER_TYPE::Mercenary;
        request.support_card_short_list->Add(short_data);
    }
    Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_SoulTower_2_BattleFinishedAckHandler));
}

void PAGE_Battle::FinishGuildCrackBoss(const FinishOutcome& outcome) {
    const auto request = MakeShared<Popup_GuildCrackBossProperty>();
    request->m_RaidIdn = mBattle->DungeonIDN;
    request->m_IsDefeat = outcome.is_win;
    for (const Shared<CardDeck>& deck : mBattle->EnemyCardDeckList()) {
        const auto meters = deck->CollectMeter(eCardMeterTypeFlag::Damage, false, false);
        if (!meters) continue;
        for (const Shared<CardDeckMeterContainer>& container : *meters) {
            if (!container->meter_list) continue;
            for (const Shared<CardMeterBase>& meter : *container->meter_list) request->m_Damage += meter->GetDamage();
        }
    }
    request->m_RewardList = ShareList(m_BattleUI->TakedHitDropRewardList());
    request->m_UserDamageMeterDeck =
        CreateBattleMaxDamageMeterDeck(mBattle->MyCardDeckList(), mBattle->EnemyCardDeckList());
    OpenBattleEndPopup(request);
}

void PAGE_Battle::FinishDuel2(const FinishOutcome& outcome) {
    BattleData& data = BattleData::Instance();
    const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
    const List<eFUNCTION_TYPE> ignored = config && config->runtime_sync_ignore_act_functions
                                             ? *config->runtime_sync_ignore_act_functions
                                             : List<eFUNCTION_TYPE>{};
    C2G_Duel2BattleResult request;
    request.round_idx = data.Duel2RoundIndex;
    request.deck_group_idx = data.Duel2EnterDeckGroupIndex;
    request.is_victory = outcome.is_win;
    request.mine_runtime_sync_data = GetSelfDeck()->GetCardDeck()->CollectDuel2SyncRuntimeData(ignored);
    request.enemy_runtime_sync_data = GetEnemyDeck()->GetCardDeck()->CollectDuel2SyncRuntimeData(ignored);
    Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_Duel2BattleResultAckHandler));
}

}  // namespace zqd
