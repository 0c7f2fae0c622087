#include "app/alarm_manager.h"
#include "app/game_main.h"
#include "app/global_data.h"
#include "app/halv_time.h"
#include "base/guards.h"
#include "base/log.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/card_meter.h"
#include "battle/use_item_skill.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/zqd_login.h"
#include "engine/scene/time.h"
#include "net/content_server.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/duel.h"
#include "net/packets/guild_battle.h"
#include "net/packets/item.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_loading_state.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "tables/use_item_info.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"

namespace zqd {

// What the battle server drives: its clock, its actions, the commands it waits for and the connection. The guild
// crack boss, which the client plays itself, reports its damage to the raid server here too.

namespace {

constexpr int kUseItemSkillBase = 50;
constexpr uint8_t kNoOwner = 255;
constexpr int kArenaGuideTalk = 1003;
constexpr float kCardZoomSeconds = 0.2f;

bool IsArenaMode(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab;
}

bool IsRaidMode(eBattleMode mode) {
    return mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss;
}

// The content's player state holds the page's disconnect callback, once.
void ListenForDisconnect(eBattleMode mode, ContentServerListener::DisconnectedCallback callback) {
    if (IsArenaMode(mode)) PlayerArenaData::Instance().SetOnServerDisconnectedCallback(std::move(callback));
    if (IsRaidMode(mode)) PlayerRaidData::Instance().SetOnServerDisconnectedCallback(std::move(callback));
}

void OpenOneButtonPopup(const std::string& message, POPUP_Message::Callback callback) {
    POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(message), {PopupMessageButton(0, "ico_ok", "POPUP_OK", true)},
                             std::move(callback));
}

}  // namespace

// --- The battle server's clock and actions ---

void PAGE_Battle::CS2C_BattleTimeSyncNotifyHandler(const CS2C_BattleTimeSyncNotify& packet) {
    mTimePause = packet.time_pause;
    try {
        Tick(packet.sync_delta_time);
    } catch (const std::exception& error) {
        GameMain::Instance().UnHandledException(error.what());
        mIsPause = true;
    }
    if (mBattle) mBattle->Time_PlayTotal = packet.sync_playing_time_real;
}

void PAGE_Battle::CS2C_BattleWaitingCommandNotifyHandler(const CS2C_BattleWaitingCommandNotify& packet) {
    const Ref<UIBattle_Deck> deck = GetBattleDeck(packet.active_player_battle_idx);
    if (m_BattleUI) m_BattleUI->UpdateCommandWaitingTime(deck && !deck->IsEnemy(), packet.active_player_waiting_time);
    if (mBattle) mBattle->Time_PlayTotal = packet.sync_playing_time_real;
}

void PAGE_Battle::CS2C_BattleActionNotifyHandler(const CS2C_BattleActionNotify& packet) {
    // A batch that arrives while older ones are still held waits behind them.
    if (tmpSBBattleActionNotifyWaiting || (!mHandlingHeldBatch && !tmpSBBattleActionNotifyWaitingQueue.IsEmpty())) {
        tmpSBBattleActionNotifyWaitingQueue.Add(MakeShared<CS2C_BattleActionNotify>(packet));
        return;
    }
    if (!mBattle) return;
    const List<Shared<BattleAction>>& actions = OrEmpty(packet.action_list);
    bool deck_actions = !actions.IsEmpty() || (packet.card_action_list && !packet.card_action_list->IsEmpty());
    bool next_battle = false;
    const Ref<UIBattle_Deck> own_deck = GetSelfDeck();
    for (const Shared<BattleAction>& action : actions) {
        switch (action->action_type) {
            case eBattleActionType::NextBattle: next_battle = true; break;
            case eBattleActionType::FireSkill: {
                const Shared<CardDeck> deck = own_deck ? own_deck->GetCardDeck() : nullptr;
                if (deck && action->owner_battle_index == deck->m_BattleIndex &&
                    action->skill_idx >= kUseItemSkillBase) {
                    if (const Shared<UseItemSkill> item =
                            deck->GetUseItemSkill(action->skill_idx - kUseItemSkillBase, false);
                        item && item->GetInfo()) {
                        C2G_UseItemUse use;
                        use.useitem_idn = item->GetInfo()->IDN;
                        Network::Instance().SendPacket(use);
                    }
                    deck->SetUseItemGlobalCooltime();
                }
                deck_actions = false;
                break;
            }
            case eBattleActionType::BattleBegin:
            case eBattleActionType::FireAttack:
            case eBattleActionType::BattleFinished: deck_actions = false; break;
            case eBattleActionType::S_CardActivated: tmpSBBattleActionNotifyWaiting = true; break;
            default: break;
        }
        mBattle->AddBattleAction(action, true);
    }
    if (next_battle) {
        tmpSBCardStateSyncForNextBattle = ShareList(OrEmpty(packet.card_state_sync_list));
        tmpSBCardActionSyncForNextBattle = ShareList(OrEmpty(packet.card_action_list));
    } else {
        Sync_CurrCardStat(OrEmpty(packet.card_state_sync_list));
        Sync_CurrCardActions(OrEmpty(packet.card_action_list));
    }
    if (deck_actions) Do_DeckActions();
}

void PAGE_Battle::Sync_CurrCardStat(const List<Shared<CS_CardStateSync>>& states) {
    for (const Shared<CS_CardStateSync>& state : states) {
        const Ref<UIBattle_Deck> deck = GetBattleDeck(state->battle_deck_idx);
        const Ref<UIBattle_Card> card = deck ? deck->GetCard(state->card_idx) : nullptr;
        if (card && card->GetCard()) card->GetCard()->Sync_CardState(*state);
    }
}

void PAGE_Battle::Sync_CurrCardActions(const List<Shared<CS_CardActions>>& actions) {
    for (const Shared<CS_CardActions>& entry : actions) {
        const Ref<UIBattle_Deck> deck = GetBattleDeck(entry->battle_deck_idx);
        const Ref<UIBattle_Card> card = deck ? deck->GetCard(entry->card_idx) : nullptr;
        if (card && card->GetCard()) card->GetCard()->Sync_CardActions(*entry);
    }
}

void PAGE_Battle::CS2C_BattleCommandSelectAckHandler(const CS2C_BattleCommandSelectAck& packet) {
    if (packet.is_success) return;
    AlarmManager::Instance().Show("Battle_CommandFireLate");
}

void PAGE_Battle::CS2C_BattleAutoBattleChangedNotifyHandler(const CS2C_BattleAutoBattleChangedNotify& packet) {
    SetAutoBattle(packet.is_auto_battle);
    if (m_BattleUI) m_BattleUI->AutoButtonUpdateAll();
}

void PAGE_Battle::Send2ServerAutoBattle(bool is_begin) {
    if (!mBattle || !mBattle->WithServerSide()) return;
    if (is_begin && !mIsCurrentAutoBattle) return;
    C2CS_BattleAutoBattleChanged changed;
    changed.battle_mode = mBattle->BattleMode();
    changed.battle_key = mBattle->BattleKey();
    changed.is_auto_battle = mIsCurrentAutoBattle;
    NetworkContent::Instance().SendBattlePacket(changed, changed.battle_mode);
}

// --- The other players ---

void PAGE_Battle::CS2C_BattlePlayerConnectNotifyHandler(const CS2C_BattlePlayerConnectNotify& /*packet*/) {
    UpdateNetworkState(0);
}

void PAGE_Battle::CS2C_BattlePlayerExitNotifyHandler(const CS2C_BattlePlayerExitNotify& packet) {
    UpdateNetworkState(packet.is_disconneted_timeout);
}

void PAGE_Battle::CS2C_BattlePlayerAppPausedNotifyHandler(const CS2C_BattlePlayerAppPausedNotify& packet) {
    UpdateNetworkState(packet.is_paused_disconneted_timeout);
}

void PAGE_Battle::UpdateNetworkState(int disconnected_timeout) {
    if (!mBattle) return;
    if (mBattle->BattleMode() == eBattleMode::Raid && !m_CardDecks.IsEmpty() && m_CardDecks[0]) {
        const auto& players = BattleData::Instance().InNetworkBattlePlayerList();
        for (const Ref<UIBattle_Card>& card : m_CardDecks[0]->GetBattleCards()) {
            if (!card || !card->GetCard()) continue;
            const auto record = As<CS_RaidPlayerCardData>(card->GetCard()->m_CardData);
            // A card without a raid player's record is taken as played by the computer.
            const int64_t player_idx = record ? record->player_idx : -1;
            bool online = player_idx < 0;
            for (const auto& player : players) {
                if (player->account_idx == player_idx)
                    online = online || player->current_state == BattleData::eNetworkBattlePlayerState::Online;
            }
            card->SetNetworkState(online);
        }
    }
    if (m_BattleUI) m_BattleUI->UpdateNetworkState(disconnected_timeout);
}

void PAGE_Battle::OnChattingMessageCallback(const Shared<CS_Chatting>& message) {
    if (!message || message->message_type != eCHATTING_MESSAGE_TYPE::Battle || !mBattle) return;
    const eBattleMode mode = mBattle->BattleMode();
    if (IsArenaMode(mode)) {
        if (m_BattleUI) m_BattleUI->OnBattleChat(message);
    } else if (mode == eBattleMode::Raid) {
        if (const Ref<UIBattle_Deck> own = GetSelfDeck()) own->OnBattleChat(message);
    }
}

// --- The command window that the battle server opens ---

Routine PAGE_Battle::Process_S_CardActivated(Shared<BattleAction> action) {
    mBattle->CurrentBattleAction = eBattleActionType::S_CardActivated;
    mBattleClickEnable = false;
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
                mActiveCard = card;
            } else {
                card->SetSelected(true);
                if (m_BattleUI) m_BattleUI->ShowCommandWaiting(true, action->floatValue, card_idn);
            }
        }
    }

    if (mActiveCard) {
        if (!mActiveCard->IsEnemy() && m_BattleUI) m_BattleUI->SetAlphaUIMode(SELF_UI_ALPHA);
        wait->AddWaitTime(BattleCameraMove(mActiveCard->WorldPosition(), CAMERA_CARD_ZOOMIN, kCardZoomSeconds));
        const float now = static_cast<float>(Time::UnscaledNow());
        if (now < mActiveCard->CardActiveEffectEndTime())
            wait->AddWaitTime(mActiveCard->CardActiveEffectEndTime() - now);
        co_await wait->Waiting();

        mCommandSelectEnable = false;
        mTargetCardSelectEnable = false;
        mActiveCard->SetSelected(true);
        if (m_BattleUI)
            m_BattleUI->ShowCommandWaiting(true, action->floatValue, mActiveCard->GetCard()->m_CardData->card_idn);
        mSelectedCommand = nullptr;
        if (m_CommandContainer) m_CommandContainer->Open(mActiveCard, wait, cooltime_active_skills, true);
        if (m_UseItemCmdContainer) m_UseItemCmdContainer->Open(mActiveCard, wait, false);
        co_await wait->Waiting();

        mCommandSelectEnable = true;
        mTargetCardSelectEnable = true;
        mBackgroundClickEnable = true;
        mCardSelectEnable = true;
        BattleData& data = BattleData::Instance();
        if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
            data.GuideSceneStep == "1003_0") {
            TalkOnPage(kArenaGuideTalk);
            data.GuideSceneStep = "1003_1";
        }
        if (m_CommandContainer) m_CommandContainer->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, true);
        C2CS_Battle_CardActivatedNotify opened;
        opened.battle_mode = mBattle->BattleMode();
        opened.battle_key = mBattle->BattleKey();
        NetworkContent::Instance().SendBattlePacket(opened, opened.battle_mode);
    }

    WaitEventDelegate::Release(wait);
    mBattle->PUSH_BattleAction(action);
    mBattleClickEnable = true;
    CheckFinishedActionProcess("Process_S_CardActivated", false);
}

Routine PAGE_Battle::Process_S_CardActivatedTimeout(Shared<BattleAction> action) {
    mBattle->CurrentBattleAction = action->action_type;
    mBattleClickEnable = false;
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    if (mActiveCard) mActiveCard->SetSelected(false);
    if (mTargetedCard) mTargetedCard->SetTarget(false);
    if (mEnemyTargetedCard) mEnemyTargetedCard->SetTarget(false);
    CommandUnSelect();
    if (m_BattleUI) {
        m_BattleUI->HideCommandWaiting(true);
        m_BattleUI->HideCommandWaiting(false);
    }
    if (m_CommandContainer) m_CommandContainer->Close(wait);
    if (m_UseItemCmdContainer) m_UseItemCmdContainer->Close(wait);
    co_await wait->Waiting();
    WaitEventDelegate::Release(wait);
    mBattleClickEnable = true;
    if (!mBattle->WithServerSide()) mTimePause = false;
    mBattle->PUSH_BattleAction(action);
    CheckFinishedActionProcess("Process_S_CardActivatedTimeout", true);
}

// --- Reports to the servers once a second ---

void PAGE_Battle::SendSyncDataToServerOneSeconds() {
    if (!mBattle) return;
    if (mBattle->BattleMode() == eBattleMode::RaidGuildCrackBoss) {
        SendCrackBossDamage();
        return;
    }
    if (mBattle->BattleMode() != eBattleMode::Duel2 || !mBattleBegin || mSyncDataTimeout <= 0) return;
    mSyncDataTimeout -= 1;
    if (mSyncDataTimeout > 0) return;
    const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
    if (!config) return;
    mSyncDataTimeout = static_cast<float>(config->sync_every_seconds);

    const Shared<CardDeck> own = mBattle->GetPlayerDeck_1();
    const Shared<CardDeck> enemy = mBattle->GetPlayerDeck_2();
    const BattleData& data = BattleData::Instance();
    if (config->HasFlag(eDuel2ConfigFlag::BattleStatusSync)) {
        C2G_Duel2BattleSync sync;
        sync.round_idx = data.Duel2RoundIndex;
        sync.deck_group_idx = data.Duel2EnterDeckGroupIndex;
        sync.mine_card_stat_sync_list = own ? own->CollectAllCardStatusSyncClient() : nullptr;
        sync.enemy_card_stat_sync_list = enemy ? enemy->CollectAllCardStatusSyncClient() : nullptr;
        if (sync.mine_card_stat_sync_list || sync.enemy_card_stat_sync_list) Network::Instance().SendPacket(sync);
    }
    if (config->HasFlag(eDuel2ConfigFlag::RuntimeDataSync)) {
        const List<eFUNCTION_TYPE> ignored = OrEmpty(config->runtime_sync_ignore_act_functions);
        C2G_Duel2RuntimeDataSync sync;
        sync.round_idx = data.Duel2RoundIndex;
        sync.mine_runtime_sync_data = own ? own->CollectDuel2SyncRuntimeData(ignored) : nullptr;
        sync.enemy_runtime_sync_data = enemy ? enemy->CollectDuel2SyncRuntimeData(ignored) : nullptr;
        if (sync.mine_runtime_sync_data || sync.enemy_runtime_sync_data) Network::Instance().SendPacket(sync);
    }
}

// --- The content connection ---

bool PAGE_Battle::OnServerConnected(ContentServer& server, bool bConnected, bool /*is_fast_connect*/) {
    if (!bConnected) {
        OnServerDisconnected(server, -101, {});
        return false;
    }
    const eBattleMode mode = mBattle->BattleMode();
    if (mBattle->WithServerSide()) {
        CommandUnSelect();
        for (const Ref<UIBattle_Deck>& deck : m_CardDecks) {
            if (deck) deck->DeactiveAll();
        }
    }
    ListenForDisconnect(mode, Bind(this, &PAGE_Battle::OnServerDisconnected));

    C2CS_BattleReconnent reconnect;
    reconnect.battle_mode = mode;
    reconnect.battle_key = mBattle->BattleKey();
    reconnect.prev_socket_userindex = server.PrevSocketUserIndex();
    if (mode == eBattleMode::RaidGuildCrackBoss) reconnect.nickname = PlayerData::Instance().AccountNickName();
    reconnect.acc_level = Narrow<int16_t>(PlayerData::Instance().AccountLevel());
    reconnect.key_card_idn = PlayerData::Instance().AccountKeyCardIDN();
    reconnect.gameserver_guid = ZQDLogin::Instance().GameServerGUID();
    NetworkContent::Instance().Ask(reconnect, NetworkContent::ContentOf(mode),
                                   Bind(this, &PAGE_Battle::CS2C_BattleReconnentAckHandler));
    return false;
}

void PAGE_Battle::CS2C_BattleReconnentAckHandler(const CS2C_BattleReconnentAck& packet) {
    if (!mBattle) return;
    const eBattleMode mode = mBattle->BattleMode();
    if (!packet.is_success) {
        std::string message;
        std::string& page = BattleData::Instance().LAST_PAGE_ENTER_BATTLE;
        switch (mode) {
            case eBattleMode::Arena: message = "Battle_NotFoundArenaBattle", page = "PAGE_Arena"; break;
            case eBattleMode::Raid: message = "Battle_NotFoundRaidBattle", page = "PAGE_RaidLobby"; break;
            case eBattleMode::RaidGuildCrackBoss:
                message = "Battle_NotFoundServerBattle", page = "PAGE_RaidLobby";
                break;
            case eBattleMode::PvPBattle: message = "Battle_NotFoundArenaBattle", page = "PAGE_Main"; break;
            case eBattleMode::ArenaLab: message = "Battle_NotFoundArenaBattle", page = "PAGE_ArenaLab"; break;
            default: break;
        }
        OpenOneButtonPopup(message, Bind(this, &PAGE_Battle::OnBattleFinished));
        return;
    }
    if (!mBattle->WithServerSide()) return;

    for (const Shared<CS_CardBattleSync>& state : OrEmpty(packet.card_state_sync_list)) {
        const Ref<UIBattle_Deck> deck = GetBattleDeck(state->battle_deck_idx);
        const Ref<UIBattle_Card> card = deck ? deck->GetCard(state->card_idx) : nullptr;
        if (!card) continue;
        card->ClearBuff();
        card->Sync_CardInfo(*state, nullptr);
    }
    if (m_BattleUI) m_BattleUI->HideCommandWaiting(true);

    const Ref<UIBattle_Deck> bottom = m_CardDecks.Count() > 0 ? m_CardDecks[0] : nullptr;
    const Ref<UIBattle_Deck> top = m_CardDecks.Count() > 1 ? m_CardDecks[1] : nullptr;
    // A raid whose battle had not begun when the connection dropped begins it now, and so does a raid that the
    // player rejoins while it runs: its begin was played on the earlier page, so nothing else starts the board and
    // the HUD here, and the loading rows may already be gone when every player is online.
    const bool loading =
        m_BattleUI && m_BattleUI->m_DungeonInfo.m_LoadingState && m_BattleUI->m_DungeonInfo.m_LoadingState->IsShow();
    const bool rejoined = m_BattleUI && mBattle->IsReturnBattle && !mReturnBattleStarted;
    if (mode == eBattleMode::Raid && (loading || rejoined)) {
        mReturnBattleStarted = mBattle->IsReturnBattle;
        UpdateNetworkState(0);
        const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
        if (m_BattleBoard) m_BattleBoard->Begin();
        if (bottom) bottom->Spawn(wait, true);
        if (top) top->Spawn(wait, false);
        m_BattleUI->BattleUIStart(bottom, top);
        if (m_BattleUI->RaidMode()) m_BattleUI->RaidMode()->CheckBossAnnounce(wait);
        WaitEventDelegate::Release(wait);
        mBattleClickEnable = true;
        mTimePause = false;
        mBattle->mBattlePlayTimeRealStart = true;
    }
    if (m_BattleUI && bottom && top) {
        m_BattleUI->SetupWatingDecks(mBattle->GetNextMyCardDeck(*bottom->GetCardDeck()),
                                     mBattle->GetNextEnemyCardDeck(*top->GetCardDeck()));
    }
    mIsCurrentAutoBattle = false;
    if (m_BattleUI) m_BattleUI->OnAutoBattleClicked();
}

bool PAGE_Battle::OnServerDisconnected(ContentServer& server, int error_code, const std::string& error_msg) {
    const eContentServerFlags content = server.ContentType();
    if (content != eContentServerFlags::Raid && content != eContentServerFlags::Arena) return true;
    switch (error_code) {
        case -1001:
        case 107:
            GameMain::Instance().CheckDisconnectedReason(GameMain::ErrorCode(error_code), error_msg, {});
            return true;
        case -101:
        case 108:
            OpenOneButtonPopup(
                content == eContentServerFlags::Raid ? "Battle_NotFoundRaidBattle" : "Battle_NotFoundArenaBattle",
                Bind(this, &PAGE_Battle::OnBattleFinished));
            return true;
        case 0:
        case 14: return true;
        case -7:
        case 100:
        case 109: StartReconnect(server); return false;
        default: break;
    }

    std::string message;
    std::string page = "PAGE_Main";
    switch (mBattle ? mBattle->BattleMode() : eBattleMode::Prolog) {
        case eBattleMode::Arena: message = "Battle_ArenaServerDisconnected", page = "PAGE_Arena"; break;
        case eBattleMode::Raid:
        case eBattleMode::RaidGuildCrackBoss: message = "Battle_RaidServerDisconnected", page = "PAGE_RaidLobby"; break;
        case eBattleMode::PvPBattle: message = "Battle_PvPServerDisconnected"; break;
        case eBattleMode::ArenaLab: message = "Battle_ArenaLabServerDisconnected", page = "PAGE_ArenaLab"; break;
        default: break;
    }
    mDisconnectReturnPage = page;
    mDisconnectedServer = &server;
    POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(message),
                             {PopupMessageButton(kDisconnectGoMain, "ico_cancel", "POPUP_GoMain", true),
                              PopupMessageButton(kDisconnectReconnect, "ico_ok", "POPUP_Reconnect", true)},
                             Bind(this, &PAGE_Battle::OnDisconnectPopupClosed));
    return false;
}

void PAGE_Battle::OnDisconnectPopupClosed(int button, const ValueList& /*params*/) {
    if (button == kDisconnectReconnect && mDisconnectedServer) {
        StartReconnect(*mDisconnectedServer);
        return;
    }
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = mDisconnectReturnPage.empty() ? "PAGE_Main" : mDisconnectReturnPage;
    OnBattleFinished(0, {});
}

void PAGE_Battle::StartReconnect(ContentServer& server) {
    mReconnect.Stop();
    mReconnect = StartRoutine(ProcessReconnect(&server), "Reconnect");
}

Routine PAGE_Battle::ProcessReconnect(Ref<ContentServer> server) {
    co_await NextFrame();
    if (!server || !mBattle) co_return;
    ListenForDisconnect(mBattle->BattleMode(), Bind(this, &PAGE_Battle::OnServerDisconnected));
    co_await NetworkContent::Instance().ProcessNetworkReconnect(server, Bind(this, &PAGE_Battle::OnServerConnected));
}

// --- The guild crack boss ---

void PAGE_Battle::SendCrackBossDamage() {
    if (mServerBattlePlayerExit || m_CardDecks.Count() < 2 || !m_CardDecks[1]) return;
    const Shared<CardDeck> boss_deck = m_CardDecks[1]->GetCardDeck();
    if (!boss_deck) return;
    const auto meters = boss_deck->CollectMeter(eCardMeterTypeFlag::Damage | eCardMeterTypeFlag::Heal, true, true);
    if (!meters) return;
    C2CS_RaidGuildCrackBossCardSync sync;
    sync.battle_key = mBattle->BattleKey();
    sync.target_phase = Narrow<uint8_t>(mBattle->DungeonStageIdx);
    for (const Shared<CardDeckMeterContainer>& container : *meters) {
        const auto entry = MakeShared<CS_RGCB_SYNC_STATE_DATA>();
        entry->card_idx = Narrow<uint8_t>(container->card_idx);
        entry->card_idn = container->card_idn;
        for (const Shared<CardMeterBase>& meter : OrEmpty(container->meter_list)) {
            entry->damage += meter->GetDamage();
            entry->heal += meter->GetHeal();
        }
        sync.damage_data_list.Add(entry);
    }
    NetworkContent::Instance().SendRaidPacket(sync);
}

bool PAGE_Battle::IsCrackBossPhase(uint8_t phase) const {
    return mBattle && mBattle->BattleMode() == eBattleMode::RaidGuildCrackBoss && phase == mBattle->DungeonStageIdx;
}

void PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncAckHandler(const CS2C_RaidGuildCrackBossCardSyncAck& packet) {
    if (!IsCrackBossPhase(packet.target_phase) || m_CardDecks.Count() < 2 || !m_CardDecks[1]) return;
    for (const Shared<SC_RGCB_SYNC_BASE_DATA>& entry : packet.sync_data_list)
        m_CardDecks[1]->ApplyRGCBCardSync(packet.target_phase, entry);
}

void PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncNotifyHandler(const CS2C_RaidGuildCrackBossCardSyncNotify& packet) {
    if (!IsCrackBossPhase(packet.target_phase) || m_CardDecks.Count() < 2 || !m_CardDecks[1]) return;
    const Ref<UIBattle_UIRaidMode> raid = m_BattleUI ? m_BattleUI->RaidMode() : nullptr;
    for (const Shared<SC_RGCB_SYNC_STATE_DATA>& entry : packet.sync_data_list) {
        m_CardDecks[1]->ApplyRGCBCardSync(packet.target_phase, entry);
        if (raid)
            raid->ShowPlayerHistory(
                GlobalData::GetLocalizeText("Battle_PlayerDamageNotifyAlarm", LiteralText(packet.from_nickname),
                                            PlayerCardData::GetName(entry->card_idn), entry->damage));
    }
}

void PAGE_Battle::CS2C_RaidGuildCrackBossPlayerNotifyHandler(const CS2C_RaidGuildCrackBossPlayerNotify& packet) {
    const Ref<UIBattle_UIRaidMode> raid = m_BattleUI ? m_BattleUI->RaidMode() : nullptr;
    if (!raid) return;
    for (const std::string& nickname : packet.nickname_list) {
        switch (packet.notify_type) {
            case eRaidGuildCrackBossPlayerNotifyType::PlayerEnter:
                raid->ShowPlayerHistory(
                    GlobalData::GetLocalizeText("Battle_PlayerEnterBattleAlarm", LiteralText(nickname)));
                break;
            case eRaidGuildCrackBossPlayerNotifyType::PlayerExit:
                raid->ShowPlayerHistory(
                    GlobalData::GetLocalizeText("Battle_PlayerExitBattleAlarm", LiteralText(nickname)));
                break;
            default: raid->ShowPlayerHistory({}); break;
        }
    }
    raid->UpdateBattlePlayerCount(packet.battle_player_count);
}

void PAGE_Battle::CS2C_RaidGuildCrackBossBattleActionNotifyHandler(
    const CS2C_RaidGuildCrackBossBattleActionNotify& packet) {
    if (!mBattle || mBattle->BattleMode() != eBattleMode::RaidGuildCrackBoss) return;
    const auto has_finish = [&] {
        return mBattle->BattleActionList().Exists(
            [](const auto& action) { return action->action_type == eBattleActionType::BattleFinished; });
    };
    const auto add = [&](eBattleActionType type, int owner, int value) {
        const Shared<BattleAction> action = mBattle->POP_BattleAction();
        action->action_type = type;
        action->owner_battle_index = Narrow<uint8_t>(owner);
        action->intValue = value;
        mBattle->AddBattleAction(action, false);
        return action;
    };
    const auto add_announce = [&](int value, bool skill_invalid) {
        add(eBattleActionType::BossAnnounce, 0, value)->skill_invalid = skill_invalid;
    };
    const Shared<CS_GuildCrackBossRaidInfo> record = PlayerGuildData::Instance().FindCrackBossInfo(mBattle->DungeonIDN);

    for (const Shared<_P_RaidGuildCrackBossBattleActionData>& item : OrEmpty(packet.action_list)) {
        switch (item->action_type) {
            case eBattleActionType::BossAnnounce: add_announce(item->int_value, item->byte_value == 0); break;
            case eBattleActionType::ChangePhase: {
                if (item->float_value == 1.0f && item->byte_value == mBattle->DungeonStageIdx) break;
                _ChangePhaseDataObject = item->p_sync_data;
                const Shared<SC_RGCB_SYNC_BATTLE_DATA> battle_data =
                    item->p_sync_data ? item->p_sync_data->sync_battle_data : nullptr;
                if (has_finish()) {
                    const Shared<SC_RGCB_SYNC_CARD_DATA> boss =
                        battle_data ? OrEmpty(battle_data->card_list).Find([](const auto& card) {
                            return card->HasFlag(eRGCB_SYNC_FLAG::IsBoss);
                        })
                                    : nullptr;
                    if (record && boss) {
                        record->current_phase = item->byte_value;
                        record->boss_hp_current = boss->hp;
                        record->boss_hp_max = boss->hp_max;
                    }
                    break;
                }
                mTimePause = true;
                mBattle->ClearActions();
                if (item->int_value > 0) add_announce(item->int_value, false);
                add(eBattleActionType::ChangePhase, 1, item->byte_value);
                mBattle->AddBattleActionLock = true;
                if (battle_data && m_BattleUI && m_BattleUI->RaidMode())
                    m_BattleUI->RaidMode()->UpdateBattlePlayerCount(battle_data->curr_battle_player_count);
                break;
            }
            case eBattleActionType::BossDefeat:
                if (!has_finish()) {
                    if (item->int_value > 0) add_announce(item->int_value, true);
                    add(eBattleActionType::ForcedAllDead, 1, 0);
                    add(eBattleActionType::BattleFinished, 1, static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::AllDead))
                        ->floatValue = mBattle->Time_PlayTotal;
                }
                if (record) {
                    record->boss_finished_time = HalvTime::REAL_TIME();
                    record->boss_hp_current = 0;
                }
                break;
            case eBattleActionType::SeasonFinished:
                add(eBattleActionType::BattleFinished, 0,
                    static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::CrackBossSeasonFinished))
                    ->floatValue = mBattle->Time_PlayTotal;
                break;
            case eBattleActionType::ResurrectionCard: {
                const Shared<BattleAction> action = add(eBattleActionType::ResurrectionCard, 1, item->int_value);
                action->owner_card_index = item->byte_value;
                action->floatValue = item->float_value;
                break;
            }
            default: break;
        }
    }
}

}  // namespace zqd
