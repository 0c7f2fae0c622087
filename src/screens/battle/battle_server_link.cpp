/*
 * Ties a battle page to the server that runs or follows its battle: packets come in as handler
 * calls, change the battle model, the board and the HUD, and the page's own news goes back out.
 * Action batches from the server are queued on the battle, or held back in order of arrival while
 * a card activation is open. Card states that come with a step change wait until the page asks for
 * them. After a dropped connection a reconnect request is sent, and its answer is applied once the
 * board has reached the step it describes. Duel2 and the guild crack boss also report their state
 * to the servers from a call made once a second.
 */
#include "screens/battle/battle_server_link.h"

#include "base/guards.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/card_meter.h"
#include "battle/use_item_skill.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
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
#include "screens/battle/battle_finish_rules.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_loading_state.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/use_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_message.h"

namespace zqd {

namespace {

// Skill indexes from here up stand for item skills, and the rest of the index is the item's slot:
// index 52 gives slot 52 - 50 = 2. Lower indexes are skills that use no item.
constexpr int kUseItemSkillBase = 50;

// The three modes that share the arena's disconnect callback and show battle chat in the HUD.
bool IsArenaMode(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab;
}

// Covers both raid modes, for the disconnect callback. Code that must leave out the guild crack
// boss, such as chat, card network states and the rejoin, compares with `Raid` itself.
bool IsRaidMode(eBattleMode mode) {
    return mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss;
}

// `message` is a localization key, not a finished text. A text that is already localized, such as
// the end message of a raid room, has to be opened through `POPUP_Message` directly.
void OpenOneButtonPopup(const std::string& message, POPUP_Message::Callback callback) {
    POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(message), {PopupMessageButton(0, "ico_ok", "POPUP_OK", true)},
                             std::move(callback));
}

// Takes the packet by value, so that the caller can pass a temporary and the mode and key are
// filled in here. It fits packets that have both of these fields; the crack boss report has no
// mode to fill and is sent another way.
template <class Packet>
void SendToServer(const Battle& battle, Packet packet) {
    packet.battle_mode = battle.BattleMode();
    packet.battle_key = battle.BattleKey();
    NetworkContent::Instance().SendBattlePacket(packet, packet.battle_mode);
}

}  // namespace

BattleServerLink::BattleServerLink(Ref<PAGE_Battle> page) : mPage(std::move(page)) {}

// --- Handlers, listeners and what the page tells the server ---

void BattleServerLink::RegisterServerHandlers(bool add) {
    // Adding and removing run through the same list, so a handler added to it is also taken out
    // again. Removal passes a newly bound handler, not the one that was added, and so relies on
    // two bindings of one owner and method being equal.
    NetworkHandler& handlers = NetworkHandler::Instance();
    const auto each = [&](auto owner, auto method) {
        const auto handler = Bind(owner, method);
        if (add) {
            handlers.Add_CS2C_Handler(handler, false);
        } else {
            handlers.Remove_CS2C_Handler(handler);
        }
    };
    // The battle finish notices are bound to the page itself, the others in this list to the link.
    // Both must be unregistered before their owner goes away.
    PAGE_Battle* page = mPage.operator->();
    each(this, &BattleServerLink::CS2C_BattleCommandSelectAckHandler);
    each(this, &BattleServerLink::CS2C_BattleTimeSyncNotifyHandler);
    each(this, &BattleServerLink::CS2C_BattleWaitingCommandNotifyHandler);
    each(this, &BattleServerLink::CS2C_BattleActionNotifyHandler);
    each(this, &BattleServerLink::CS2C_BattleAutoBattleChangedNotifyHandler);
    each(this, &BattleServerLink::CS2C_BattlePlayerExitNotifyHandler);
    each(this, &BattleServerLink::CS2C_BattlePlayerConnectNotifyHandler);
    each(this, &BattleServerLink::CS2C_BattlePlayerAppPausedNotifyHandler);
    each(page, &PAGE_Battle::CS2C_ArenaBattleFinishedNotifyHandler);
    each(page, &PAGE_Battle::CS2C_RaidBattleFinishedNotifyHandler);
    each(this, &BattleServerLink::CS2C_RaidGuildCrackBossPlayerNotifyHandler);
    each(this, &BattleServerLink::CS2C_RaidGuildCrackBossCardSyncAckHandler);
    each(this, &BattleServerLink::CS2C_RaidGuildCrackBossCardSyncNotifyHandler);
    each(this, &BattleServerLink::CS2C_RaidGuildCrackBossBattleActionNotifyHandler);
    each(page, &PAGE_Battle::CS2C_PvPBattleFinishedNotifyHandler);
    each(page, &PAGE_Battle::CS2C_ArenaLabBattleFinishedNotifyHandler);
    const auto chat = Bind(this, &BattleServerLink::OnChattingMessageCallback);
    if (add) {
        ChattingManager::Instance().AddMessageCallback(chat);
    } else {
        ChattingManager::Instance().RemoveMessageCallback(chat);
    }
}

// Needs a battle on the page, as its mode decides where the callback goes; a mode that is neither
// arena nor raid registers nothing. It is called again around a reconnect, so a repeated call must
// do no harm.
void BattleServerLink::ListenForDisconnect() {
    const eBattleMode mode = mPage->GetBattle()->BattleMode();
    const auto callback = Bind(this, &BattleServerLink::OnServerDisconnected);
    if (IsArenaMode(mode)) PlayerArenaData::Instance().SetOnServerDisconnectedCallback(callback);
    if (IsRaidMode(mode)) PlayerRaidData::Instance().SetOnServerDisconnectedCallback(callback);
}

// Clears both callbacks without asking for the mode, so it also works when the page has no battle
// any more.
void BattleServerLink::StopListening() {
    PlayerArenaData::Instance().SetOnServerDisconnectedCallback({});
    PlayerRaidData::Instance().SetOnServerDisconnectedCallback({});
}

void BattleServerLink::SendBattleBegin() {
    const Battle& battle = *mPage->GetBattle();
    const eBattleMode mode = battle.BattleMode();
    // A new battle is simply begun and expects no answer here. A battle the player returns to asks
    // for its present state instead, and `CS2C_BattleReconnentAckHandler` takes it from there.
    if (!battle.IsReturnBattle) {
        SendToServer(battle, C2CS_BattleBegin{});
        return;
    }
    C2CS_BattleReconnent reconnect;
    reconnect.battle_mode = mode;
    reconnect.battle_key = battle.BattleKey();
    // The previous socket index is read from the raid connection, whatever the mode; without such
    // a connection the field keeps its default.
    if (const Shared<ContentServer> raid = NetworkContent::Instance().GetServer(eContentServerFlags::Raid))
        reconnect.prev_socket_userindex = raid->PrevSocketUserIndex();
    reconnect.nickname = PlayerData::Instance().AccountNickName();
    reconnect.acc_level = Narrow<int16_t>(PlayerData::Instance().AccountLevel());
    reconnect.key_card_idn = PlayerData::Instance().AccountKeyCardIDN();
    reconnect.gameserver_guid = ZQDLogin::Instance().GameServerGUID();
    NetworkContent::Instance().Ask(reconnect, NetworkContent::ContentOf(mode),
                                   Bind(this, &BattleServerLink::CS2C_BattleReconnentAckHandler));
}

bool BattleServerLink::SendPlayerExit() {
    const Battle& battle = *mPage->GetBattle();
    C2CS_BattlePlayerExit exit;
    exit.battle_mode = battle.BattleMode();
    exit.battle_key = battle.BattleKey();
    const bool sent = NetworkContent::Instance().SendBattlePacket(exit, exit.battle_mode);
    // Set even when the send fails: from here on the player counts as gone, and
    // `SendCrackBossDamage` reports no more damage. The result of the send goes back to the
    // caller.
    mServerBattlePlayerExit = true;
    return sent;
}

void BattleServerLink::SendApplicationPause(bool is_pause) {
    C2CS_BattleApplicationPause pause;
    pause.is_pause = is_pause;
    SendToServer(*mPage->GetBattle(), pause);
}

// Does nothing in a battle without a server side. With `is_begin` the server hears of auto battle
// just when it is on; a later change is sent in both directions. The value sent is the page's
// current one, so the page must have switched before this is called.
void BattleServerLink::Send2ServerAutoBattle(bool is_begin) {
    const Shared<Battle>& battle = mPage->GetBattle();
    if (!battle || !battle->WithServerSide()) return;
    if (is_begin && !mPage->IsCurrentAutoBattle()) return;
    C2CS_BattleAutoBattleChanged changed;
    changed.is_auto_battle = mPage->IsCurrentAutoBattle();
    SendToServer(*battle, changed);
}

// --- The battle server's clock and actions ---

void BattleServerLink::CS2C_BattleTimeSyncNotifyHandler(const CS2C_BattleTimeSyncNotify& packet) {
    PAGE_Battle& page = *mPage;
    page.SetTimePause(packet.time_pause);
    try {
        // An exception from the tick is reported here and pauses the page, so it does not reach
        // the network code that called the handler.
        page.Tick(packet.sync_delta_time);
    } catch (const std::exception& error) {
        GameMain::Instance().UnHandledException(error.what());
        page.SetIsPause(true);
    }
    // The battle is asked for after the tick and may be null by then. The total play time is
    // overwritten with the server's value instead of being added up here, so small differences do
    // not pile up.
    if (page.GetBattle()) page.GetBattle()->Time_PlayTotal = packet.sync_playing_time_real;
    if (page.BattleUI()) page.BattleUI()->OnServerPlayTime();
}

void BattleServerLink::CS2C_BattleWaitingCommandNotifyHandler(const CS2C_BattleWaitingCommandNotify& packet) {
    PAGE_Battle& page = *mPage;
    const Ref<UIBattle_Deck> deck = page.GetBattleDeck(packet.active_player_battle_idx);
    // A deck index that is not on the board counts as not being on the player's side.
    if (page.BattleUI())
        page.BattleUI()->UpdateCommandWaitingTime(deck && !deck->IsEnemy(), packet.active_player_waiting_time);
    if (page.GetBattle()) page.GetBattle()->Time_PlayTotal = packet.sync_playing_time_real;
    if (page.BattleUI()) page.BattleUI()->OnServerPlayTime();
}

// Takes one batch in three steps: its actions go to the battle's queue, its card data is applied
// or kept for the next step, and the decks act at once if nothing in the batch forbids it.
void BattleServerLink::CS2C_BattleActionNotifyHandler(const CS2C_BattleActionNotify& packet) {
    // A batch that arrives while older ones are still held waits behind them.
    if (tmpSBBattleActionNotifyWaiting || (!mHandlingHeldBatch && !tmpSBBattleActionNotifyWaitingQueue.IsEmpty())) {
        // The packet is a reference that belongs to the caller, so the queue keeps a copy of its
        // own.
        tmpSBBattleActionNotifyWaitingQueue.Add(MakeShared<CS2C_BattleActionNotify>(packet));
        return;
    }
    if (!mPage->GetBattle()) return;
    bool deck_actions = false;
    bool next_battle = false;
    QueueBatchActions(packet, deck_actions, next_battle);
    // Stays set over later batches, until `OnPlaybackStepped` finds the playback finished. A
    // reconnect answer that comes in between has to wait.
    mStepChangeQueued |= next_battle;
    // With a step change, the states and card actions belong to the cards of the next step.
    // Applied now, they would hit the cards still on the board under the same deck and card
    // indexes, so they are kept for `ApplyHeldCardStates` and `ApplyHeldCardActions`.
    if (next_battle) {
        tmpSBCardStateSyncForNextBattle = ShareList(OrEmpty(packet.card_state_sync_list));
        tmpSBCardActionSyncForNextBattle = ShareList(OrEmpty(packet.card_action_list));
    } else {
        Sync_CurrCardStat(OrEmpty(packet.card_state_sync_list));
        Sync_CurrCardActions(OrEmpty(packet.card_action_list));
    }
    if (deck_actions) mPage->Do_DeckActions();
}

// Puts the batch's actions into the battle's queue and reports two things about it. `deck_actions`
// starts as true when the batch has an action or a card action, and one skill, attack, begin or
// finish turns it off for the whole batch: a list of `FireAttack` and `NextBattle` gives false,
// `NextBattle` alone gives true.
void BattleServerLink::QueueBatchActions(const CS2C_BattleActionNotify& packet, bool& deck_actions, bool& next_battle) {
    Battle& battle = *mPage->GetBattle();
    const List<Shared<BattleAction>>& actions = OrEmpty(packet.action_list);
    deck_actions = !actions.IsEmpty() || (packet.card_action_list && !packet.card_action_list->IsEmpty());
    for (const Shared<BattleAction>& action : actions) {
        switch (action->action_type) {
            case eBattleActionType::NextBattle: next_battle = true; break;
            case eBattleActionType::FireSkill:
                ReportUsedItem(*action);
                deck_actions = false;
                break;
            case eBattleActionType::BattleBegin:
            case eBattleActionType::FireAttack:
            case eBattleActionType::BattleFinished: deck_actions = false; break;
            // Later batches are held from here until `HandOnHeldBatches`. The remaining actions of
            // this batch are still queued, as the check for waiting is made once at the start of a
            // batch.
            case eBattleActionType::S_CardActivated: tmpSBBattleActionNotifyWaiting = true; break;
            default: break;
        }
        battle.AddBattleAction(action, true);
    }
}

// Tells the game server which item was spent when the battle server confirms an item skill. The
// check on the deck's battle index keeps skills of other decks from being reported as this
// player's items.
void BattleServerLink::ReportUsedItem(const BattleAction& action) const {
    const Ref<UIBattle_Deck> own_deck = mPage->GetSelfDeck();
    const Shared<CardDeck> deck = own_deck ? own_deck->GetCardDeck() : nullptr;
    if (!deck || action.owner_battle_index != deck->m_BattleIndex || action.skill_idx < kUseItemSkillBase) return;
    if (const Shared<UseItemSkill> item = deck->GetUseItemSkill(action.skill_idx - kUseItemSkillBase, false);
        item && item->GetInfo()) {
        C2G_UseItemUse use;
        use.useitem_idn = item->GetInfo()->IDN;
        Network::Instance().SendPacket(use);
    }
    // The shared cooldown starts for an item skill of the own deck even if the item itself was not
    // found and nothing was sent.
    deck->SetUseItemGlobalCooltime();
}

// Ends the wait and passes held batches on until one with actions has been handled; the result
// tells whether there was one at all. With A (no actions), B (two actions) and C held, A and B go
// now and C stays for the next call.
bool BattleServerLink::HandOnHeldBatches() {
    tmpSBBattleActionNotifyWaiting = false;
    // Held batches go in their order of arrival; one that brings no action lets the next follow at once.
    bool handled_held = false;
    while (!tmpSBBattleActionNotifyWaitingQueue.IsEmpty() && !tmpSBBattleActionNotifyWaiting) {
        const Shared<CS2C_BattleActionNotify> held = tmpSBBattleActionNotifyWaitingQueue.TakeFirst();
        mHandlingHeldBatch = true;
        // Goes through the page's handler, not straight to the link's own. The flag is set just
        // around this call, so that a batch arriving from the network later still queues up behind
        // the held ones.
        mPage->CS2C_BattleActionNotifyHandler(*held);
        mHandlingHeldBatch = false;
        handled_held = true;
        if (held->action_list && !held->action_list->IsEmpty()) return true;
    }
    return handled_held;
}

void BattleServerLink::AcknowledgeBatch() {
    SendToServer(*mPage->GetBattle(), C2CS_BattleActionNotifyAck{});
}

// Has an effect once per step change: the pointer is cleared after use, and null means that
// nothing is held. The board must already show the new step's cards, because the states find them
// by index.
void BattleServerLink::ApplyHeldCardStates() {
    if (!tmpSBCardStateSyncForNextBattle) return;
    Sync_CurrCardStat(*tmpSBCardStateSyncForNextBattle);
    tmpSBCardStateSyncForNextBattle = nullptr;
}

// The result tells the caller whether a list was held, not whether it had entries.
bool BattleServerLink::ApplyHeldCardActions() {
    if (!tmpSBCardActionSyncForNextBattle) return false;
    Sync_CurrCardActions(*tmpSBCardActionSyncForNextBattle);
    tmpSBCardActionSyncForNextBattle = nullptr;
    return true;
}

// Finds each card through its view on the board but writes to the card model behind it. An entry
// whose deck, card or model is not there is skipped, and the others still apply.
void BattleServerLink::Sync_CurrCardStat(const List<Shared<CS_CardStateSync>>& states) {
    for (const Shared<CS_CardStateSync>& state : states) {
        const Ref<UIBattle_Deck> deck = mPage->GetBattleDeck(state->battle_deck_idx);
        const Ref<UIBattle_Card> card = deck ? deck->GetCard(state->card_idx) : nullptr;
        if (card && card->GetCard()) card->GetCard()->Sync_CardState(*state);
    }
}

void BattleServerLink::Sync_CurrCardActions(const List<Shared<CS_CardActions>>& actions) {
    for (const Shared<CS_CardActions>& entry : actions) {
        const Ref<UIBattle_Deck> deck = mPage->GetBattleDeck(entry->battle_deck_idx);
        const Ref<UIBattle_Card> card = deck ? deck->GetCard(entry->card_idx) : nullptr;
        if (card && card->GetCard()) card->GetCard()->Sync_CardActions(*entry);
    }
}

void BattleServerLink::CS2C_BattleCommandSelectAckHandler(const CS2C_BattleCommandSelectAck& packet) {
    // A command that was taken needs no answer here; a refused one shows the alarm.
    if (packet.is_success) return;
    AlarmManager::Instance().Show("Battle_CommandFireLate");
}

void BattleServerLink::CS2C_BattleAutoBattleChangedNotifyHandler(const CS2C_BattleAutoBattleChangedNotify& packet) {
    mPage->SetAutoBattle(packet.is_auto_battle);
    if (mPage->BattleUI()) mPage->BattleUI()->AutoButtonUpdateAll();
}

// --- The other players ---

void BattleServerLink::CS2C_BattlePlayerConnectNotifyHandler(const CS2C_BattlePlayerConnectNotify& /*packet*/) {
    UpdateNetworkState(0);
}

void BattleServerLink::CS2C_BattlePlayerExitNotifyHandler(const CS2C_BattlePlayerExitNotify& packet) {
    UpdateNetworkState(packet.is_disconneted_timeout);
}

void BattleServerLink::CS2C_BattlePlayerAppPausedNotifyHandler(const CS2C_BattlePlayerAppPausedNotify& packet) {
    UpdateNetworkState(packet.is_paused_disconneted_timeout);
}

// The timeout is handed to the HUD unchanged; a player's connecting and the start of a raid pass
// 0. Marking single cards is done for `Raid` alone, on the deck at index 0.
void BattleServerLink::UpdateNetworkState(int disconnected_timeout) {
    PAGE_Battle& page = *mPage;
    if (!page.GetBattle()) return;
    if (page.GetBattle()->BattleMode() == eBattleMode::Raid && !page.CardDecks().IsEmpty() && page.CardDecks()[0]) {
        const auto& players = BattleData::Instance().InNetworkBattlePlayerList();
        for (const Ref<UIBattle_Card>& card : page.CardDecks()[0]->GetBattleCards()) {
            if (!card || !card->GetCard()) continue;
            const auto record = As<CS_RaidPlayerCardData>(card->GetCard()->m_CardData);
            // A card without a raid player's record is taken as played by the computer.
            const int64_t player_idx = record ? record->player_idx : -1;
            // An index below zero starts as online and stays so. For player 7 the card is online
            // when the list has an entry for 7 in state `Online`; with another state, or with no
            // entry, it is shown as offline.
            bool online = player_idx < 0;
            for (const auto& player : players) {
                if (player->account_idx == player_idx)
                    online = online || player->current_state == BattleData::eNetworkBattlePlayerState::Online;
            }
            card->SetNetworkState(online);
        }
    }
    if (page.BattleUI()) page.BattleUI()->UpdateNetworkState(disconnected_timeout);
}

// Lets battle messages through and picks the place by mode: the HUD in the arena modes, the
// player's own deck in a raid. Other modes, the guild crack boss among them, show none.
void BattleServerLink::OnChattingMessageCallback(const Shared<CS_Chatting>& message) {
    const Shared<Battle>& battle = mPage->GetBattle();
    if (!message || message->message_type != eCHATTING_MESSAGE_TYPE::Battle || !battle) return;
    const eBattleMode mode = battle->BattleMode();
    if (IsArenaMode(mode)) {
        if (mPage->BattleUI()) mPage->BattleUI()->OnBattleChat(message);
    } else if (mode == eBattleMode::Raid) {
        if (const Ref<UIBattle_Deck> own = mPage->GetSelfDeck()) own->OnBattleChat(message);
    }
}

// --- Reports to the servers once a second ---

void BattleServerLink::SendSyncDataToServerOneSeconds() {
    const Shared<Battle>& battle = mPage->GetBattle();
    if (!battle) return;
    if (battle->BattleMode() == eBattleMode::RaidGuildCrackBoss) {
        SendCrackBossDamage();
        return;
    }
    // A timeout of zero or less means that no countdown is running. The countdown takes off 1 per
    // call, so it measures seconds just as long as the caller keeps to one call a second: from 5,
    // the fifth call sends.
    if (battle->BattleMode() != eBattleMode::Duel2 || !mPage->BattleBegun() || mSyncDataTimeout <= 0) return;
    mSyncDataTimeout -= 1;
    if (mSyncDataTimeout > 0) return;
    SendDuel2Sync();
}

void BattleServerLink::SendDuel2Sync() {
    const Shared<CS_Duel2ConfigData>& config = PlayerDuel2Data::Instance().Config();
    if (!config) return;
    // Restarts the countdown. Without a config the method has returned before this, so nothing is
    // sent and no new countdown begins.
    mSyncDataTimeout = static_cast<float>(config->sync_every_seconds);

    const Battle& battle = *mPage->GetBattle();
    const Shared<CardDeck> own = battle.GetPlayerDeck_1();
    const Shared<CardDeck> enemy = battle.GetPlayerDeck_2();
    const BattleData& data = BattleData::Instance();
    // The two reports have separate flags and can go out in the same call. Each is sent when at
    // least one side has data; a missing deck leaves its side null.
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

bool BattleServerLink::OnServerConnected(ContentServer& server, bool bConnected, bool /*is_fast_connect*/) {
    if (!bConnected) {
        // A failed attempt takes the same way as a disconnect with code -101, which tells the
        // player in raid and arena that the battle was not found and leaves the page when the
        // popup closes.
        OnServerDisconnected(server, -101, {});
        return false;
    }
    PAGE_Battle& page = *mPage;
    const eBattleMode mode = page.GetBattle()->BattleMode();
    // Where the server decides the battle, a half-made command choice and active cards from before
    // the drop may no longer fit, so they are dropped before the server's state comes in.
    if (page.GetBattle()->WithServerSide()) {
        page.CommandUnSelect();
        for (const Ref<UIBattle_Deck>& deck : page.CardDecks()) {
            if (deck) deck->DeactiveAll();
        }
    }
    ListenForDisconnect();

    // The key names the battle and the previous socket index names the connection the player had
    // before. The answer comes to `CS2C_BattleReconnentAckHandler`, as it does for a returned
    // battle in `SendBattleBegin`.
    C2CS_BattleReconnent reconnect;
    reconnect.battle_mode = mode;
    reconnect.battle_key = page.GetBattle()->BattleKey();
    reconnect.prev_socket_userindex = server.PrevSocketUserIndex();
    if (mode == eBattleMode::RaidGuildCrackBoss) reconnect.nickname = PlayerData::Instance().AccountNickName();
    reconnect.acc_level = Narrow<int16_t>(PlayerData::Instance().AccountLevel());
    reconnect.key_card_idn = PlayerData::Instance().AccountKeyCardIDN();
    reconnect.gameserver_guid = ZQDLogin::Instance().GameServerGUID();
    NetworkContent::Instance().Ask(reconnect, NetworkContent::ContentOf(mode),
                                   Bind(this, &BattleServerLink::CS2C_BattleReconnentAckHandler));
    return false;
}

// Handles the answer to both reconnect requests. On failure the mode's rule gives the message and,
// if it names one, the page to return to; otherwise the page remembered earlier stays. On success
// there is something to apply just when the server decides the battle.
void BattleServerLink::CS2C_BattleReconnentAckHandler(const CS2C_BattleReconnentAck& packet) {
    PAGE_Battle& page = *mPage;
    if (!page.GetBattle()) return;
    const eBattleMode mode = page.GetBattle()->BattleMode();
    if (!packet.is_success) {
        const BattleFinishRules::Rule& rule = BattleFinishRules::Of(mode);
        if (*rule.not_found_page) BattleData::Instance().LAST_PAGE_ENTER_BATTLE = rule.not_found_page;
        OpenOneButtonPopup(rule.not_found_message, Bind(mPage, &PAGE_Battle::OnBattleFinished));
        return;
    }
    if (!page.GetBattle()->WithServerSide()) return;
    // The states name the cards of the step that fights now, which a step change sent just before moves the board
    // on to, also one that a command window still holds back.
    if (mStepChangeQueued || HeldBatchChangesStep()) {
        // There is room for one answer: a newer one replaces the older, whose states would be out
        // of date. `OnPlaybackStepped` applies it.
        mHeldReconnect = MakeShared<CS2C_BattleReconnentAck>(packet);
        return;
    }
    ApplyReconnect(packet);
}

// True for a raid the player has returned to until `BeginRaidOnReconnect` starts its board. Code
// that needs the answer after that start must read it beforehand.
bool BattleServerLink::IsRejoinBoardPending() const {
    const Shared<Battle>& battle = mPage->GetBattle();
    return battle && battle->BattleMode() == eBattleMode::Raid && battle->IsReturnBattle && !mReturnBattleStarted;
}

bool BattleServerLink::HeldBatchChangesStep() const {
    return tmpSBBattleActionNotifyWaitingQueue.Exists([](const Shared<CS2C_BattleActionNotify>& batch) {
        return OrEmpty(batch->action_list).Exists([](const Shared<BattleAction>& action) {
            return action->action_type == eBattleActionType::NextBattle;
        });
    });
}

void BattleServerLink::OnPlaybackStepped() {
    const Shared<Battle>& battle = mPage->GetBattle();
    // Goes on when nothing is being played, nothing is queued and no held batch brings another
    // step change. Until then the board may still show the cards of an earlier step.
    if (!battle || mPage->HasActionProcess() || battle->HasBattleAction() || HeldBatchChangesStep()) return;
    // A rejoined raid has played its step change unseen; the battle server waits for it until the board shows it.
    if (mStepChangeQueued && IsRejoinBoardPending()) mRejoinAcknowledgementOwed = true;
    mStepChangeQueued = false;
    // The answer is taken out of its slot before it is applied, so a step reported meanwhile
    // cannot apply it a second time.
    if (const Shared<CS2C_BattleReconnentAck> held = std::exchange(mHeldReconnect, nullptr)) ApplyReconnect(*held);
}

// Brings the board to the state the server sent. A rejoined raid gets its card models first, then
// its board, then the card views; in the other cases the cards are synced first and a raid that is
// still loading begins afterwards.
void BattleServerLink::ApplyReconnect(const CS2C_BattleReconnentAck& packet) {
    PAGE_Battle& page = *mPage;
    const eBattleMode mode = page.GetBattle()->BattleMode();
    const List<Shared<CS_CardBattleSync>>& states = OrEmpty(packet.card_state_sync_list);
    const auto view_of = [&](const CS_CardStateSync& state) -> Ref<UIBattle_Card> {
        const Ref<UIBattle_Deck> deck = page.GetBattleDeck(state.battle_deck_idx);
        return deck ? deck->GetCard(state.card_idx) : nullptr;
    };
    // A rejoined board that begins now shows each card as it stands from its first frame: a fallen card comes in
    // fallen.
    const bool rejoined = mode == eBattleMode::Raid && IsRaidBeginPending() && IsRejoinBoardPending();
    if (rejoined) {
        for (const Shared<CS_CardBattleSync>& state : states) {
            if (const Ref<UIBattle_Card> card = view_of(*state); card && card->GetCard())
                card->GetCard()->Sync_CardState(*state);
        }
        BeginRaidOnReconnect();
    }
    for (const Shared<CS_CardBattleSync>& state : states) {
        const Ref<UIBattle_Card> card = view_of(*state);
        if (!card) continue;
        // The old buffs go before the sync, so that this call cannot remove something the sync has
        // just set.
        card->ClearBuff();
        card->Sync_CardInfo(*state, nullptr);
    }
    // The rejoined board's cards stand as they are, their bars and the boss's bar with them.
    if (rejoined) {
        for (const Ref<UIBattle_Deck>& deck : page.CardDecks()) {
            if (deck) deck->Begin(nullptr);
        }
        // The acknowledgement that `OnPlaybackStepped` left owing is sent now that the board
        // stands; the exchange makes sure that it goes out once.
        if (std::exchange(mRejoinAcknowledgementOwed, false)) AcknowledgeBatch();
    }
    if (page.BattleUI()) page.BattleUI()->HideCommandWaiting(true);
    // Returns by itself when no begin is pending, so a raid that was already running when the
    // connection dropped goes on without a second start.
    if (mode == eBattleMode::Raid && !rejoined) BeginRaidOnReconnect();

    const Ref<UIBattle_Deck> bottom = page.CardDecks().Count() > 0 ? page.CardDecks()[0] : nullptr;
    const Ref<UIBattle_Deck> top = page.CardDecks().Count() > 1 ? page.CardDecks()[1] : nullptr;
    // The decks waiting behind the two on the board are looked up from those on the board now, so
    // this comes after the step change and the sync. With one side missing, the display stays as
    // it is.
    if (page.BattleUI() && bottom && top) {
        page.BattleUI()->SetupWatingDecks(page.GetBattle()->GetNextMyCardDeck(*bottom->GetCardDeck()),
                                          page.GetBattle()->GetNextEnemyCardDeck(*top->GetCardDeck()));
    }
    // The click handler runs after the setting has been put to off, so its starting point does not
    // depend on what was set before the connection dropped.
    page.SetAutoBattleUnsaved(false);
    if (page.BattleUI()) page.BattleUI()->OnAutoBattleClicked();
}

// Two cases count as pending: the loading display is still showing, or a rejoined raid has not
// started its board. Both need a HUD, so a true result also means that there is one.
bool BattleServerLink::IsRaidBeginPending() const {
    const Ref<UIBattle_UI>& hud = mPage->BattleUI();
    const bool loading = hud && hud->m_DungeonInfo.m_LoadingState && hud->m_DungeonInfo.m_LoadingState->IsShow();
    return loading || (hud && IsRejoinBoardPending());
}

// A raid whose battle had not begun when the connection dropped begins it now, and so does a raid that the player
// rejoins while it runs: its begin was played on the earlier page, so nothing else starts the board and the HUD here,
// and the loading rows may already be gone when every player is online.
void BattleServerLink::BeginRaidOnReconnect() {
    PAGE_Battle& page = *mPage;
    const Ref<UIBattle_UI>& hud = page.BattleUI();
    // Besides stopping a second start, this check makes the HUD pointer usable without a test of
    // its own further down.
    if (!IsRaidBeginPending()) return;
    // Must come before the next line: setting `mReturnBattleStarted` ends the pending state, and a
    // rejoined raid would then be started like a new one.
    const bool rejoined = IsRejoinBoardPending();
    mReturnBattleStarted = page.GetBattle()->IsReturnBattle;
    UpdateNetworkState(0);
    const Ref<UIBattle_Deck> bottom = page.CardDecks().Count() > 0 ? page.CardDecks()[0] : nullptr;
    const Ref<UIBattle_Deck> top = page.CardDecks().Count() > 1 ? page.CardDecks()[1] : nullptr;
    // One wait object is shared by both decks and by the boss's lines, and is given back once at
    // the end. It must not be used after its release.
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    if (page.BattleBoard()) page.BattleBoard()->Begin();
    // A rejoined battle's cards stand on the board already, as the others see them; they do not come in.
    if (bottom) bottom->Spawn(wait, !rejoined);
    if (top) top->Spawn(wait, false);
    hud->BattleUIStart(bottom, top);
    if (rejoined) hud->ShowStartedAtOnce();
    // A rejoined boss has said the lines of its hit points already, to the others; only those still to come are told.
    if (const Ref<UIBattle_UIRaidMode> raid = hud->RaidMode(); raid && rejoined) {
        raid->PassBossAnnounces();
    } else if (raid) {
        raid->CheckBossAnnounce(wait);
    }
    WaitEventDelegate::Release(wait);
    // Clicks and the clock are released last, when the decks and the HUD have been set up.
    page.SetBattleClickEnable(true);
    page.SetTimePause(false);
    page.GetBattle()->mBattlePlayTimeRealStart = true;
}

// Sorts a lost raid or arena connection by its code; other connections are not handled here. The
// result is false when a reconnect starts or is offered, and true when the link does nothing
// further with the connection. Code 100 reconnects at once and gives false, code 14 shows nothing
// and gives true, and a code not in the switch goes on to the checks below it.
bool BattleServerLink::OnServerDisconnected(ContentServer& server, int error_code, const std::string& error_msg) {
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
                Bind(mPage, &PAGE_Battle::OnBattleFinished));
            return true;
        case 0:
        case 14: return true;
        case -7:
        case 100:
        case 109: StartReconnect(server); return false;
        default: break;
    }

    // A raid whose room has closed, or let the player go, cannot be reconnected: the player is told why, in the room's
    // words, and goes to the raid lobby.
    const std::string room_end =
        content == eContentServerFlags::Raid ? PlayerRaidData::Instance().RoomEndMessage(error_code) : std::string();
    if (!room_end.empty()) {
        mDisconnectReturnPage = "PAGE_RaidLobby";
        // With no server remembered, closing the popup can lead just to the lobby, whatever button
        // number arrives.
        mDisconnectedServer = nullptr;
        // The room's message is a finished text and is therefore not looked up as a localization
        // key.
        POPUP_Message::OpenPopup(room_end, Bind(this, &BattleServerLink::OnDisconnectPopupClosed));
        return true;
    }

    const Shared<Battle>& battle = mPage->GetBattle();
    // Without a battle, the rule for `Prolog` supplies the message and the page, so the popup can
    // be opened in that case too.
    const BattleFinishRules::Rule& rule = BattleFinishRules::Of(battle ? battle->BattleMode() : eBattleMode::Prolog);
    mDisconnectReturnPage = rule.lost_page;
    mDisconnectedServer = &server;
    POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(rule.lost_message),
                             {PopupMessageButton(kDisconnectGoMain, "ico_cancel", "POPUP_GoMain", true),
                              PopupMessageButton(kDisconnectReconnect, "ico_ok", "POPUP_Reconnect", true)},
                             Bind(this, &BattleServerLink::OnDisconnectPopupClosed));
    return false;
}

// Closes both popups of `OnServerDisconnected`. It reconnects when that button was pressed and a
// server is remembered; in other cases it leaves the battle for the page chosen there, or for
// `PAGE_Main` if none was. The page must be set before `OnBattleFinished` is called.
void BattleServerLink::OnDisconnectPopupClosed(int button, const ValueList& /*params*/) {
    if (button == kDisconnectReconnect && mDisconnectedServer) {
        StartReconnect(*mDisconnectedServer);
        return;
    }
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = mDisconnectReturnPage.empty() ? "PAGE_Main" : mDisconnectReturnPage;
    mPage->OnBattleFinished(0, {});
}

// An attempt that is still running is stopped first, so that two of them do not work on the same
// connection.
void BattleServerLink::StartReconnect(ContentServer& server) {
    mReconnect.Stop();
    mReconnect = mPage->StartRoutine(ProcessReconnect(&server), "Reconnect");
}

// Takes a `Ref` by value, because the routine goes on after `StartReconnect` has returned.
Routine BattleServerLink::ProcessReconnect(Ref<ContentServer> server) {
    co_await NextFrame();
    // The server or the battle may have gone during the frame's wait, so both are checked after it
    // and not before.
    if (!server || !mPage->GetBattle()) co_return;
    // Set before the attempt, so that a drop in the middle of it is heard as well.
    ListenForDisconnect();
    co_await NetworkContent::Instance().ProcessNetworkReconnect(server,
                                                                Bind(this, &BattleServerLink::OnServerConnected));
}

// --- The guild crack boss ---

void BattleServerLink::SendCrackBossDamage() {
    PAGE_Battle& page = *mPage;
    if (mServerBattlePlayerExit || page.CardDecks().Count() < 2 || !page.CardDecks()[1]) return;
    const Shared<CardDeck> boss_deck = page.CardDecks()[1]->GetCardDeck();
    if (!boss_deck) return;
    const auto meters = boss_deck->CollectMeter(eCardMeterTypeFlag::Damage | eCardMeterTypeFlag::Heal, true, true);
    if (!meters) return;
    C2CS_RaidGuildCrackBossCardSync sync;
    sync.battle_key = page.GetBattle()->BattleKey();
    // The phase goes with the totals, because the card indexes belong to one phase.
    sync.target_phase = Narrow<uint8_t>(page.GetBattle()->DungeonStageIdx);
    for (const Shared<CardDeckMeterContainer>& container : *meters) {
        const auto entry = MakeShared<CS_RGCB_SYNC_STATE_DATA>();
        entry->card_idx = Narrow<uint8_t>(container->card_idx);
        entry->card_idn = container->card_idn;
        for (const Shared<CardMeterBase>& meter : OrEmpty(container->meter_list)) {
            // A card can have several meters, and their values are added into one entry: damage of
            // 300 and 50 is reported as 350.
            entry->damage += meter->GetDamage();
            entry->heal += meter->GetHeal();
        }
        sync.damage_data_list.Add(entry);
    }
    NetworkContent::Instance().SendRaidPacket(sync);
}

// Guards against data for another phase: a packet for phase 2 that arrives when the battle is at 3
// is dropped, as its card indexes would name other cards.
bool BattleServerLink::IsCrackBossPhase(uint8_t phase) const {
    const Shared<Battle>& battle = mPage->GetBattle();
    return battle && battle->BattleMode() == eBattleMode::RaidGuildCrackBoss && phase == battle->DungeonStageIdx;
}

// Applies the server's answer to the player's own report. It adds no lines to the history, unlike
// the notice about another player's damage.
void BattleServerLink::CS2C_RaidGuildCrackBossCardSyncAckHandler(const CS2C_RaidGuildCrackBossCardSyncAck& packet) {
    const List<Ref<UIBattle_Deck>>& decks = mPage->CardDecks();
    if (!IsCrackBossPhase(packet.target_phase) || decks.Count() < 2 || !decks[1]) return;
    for (const Shared<SC_RGCB_SYNC_BASE_DATA>& entry : packet.sync_data_list)
        decks[1]->ApplyRGCBCardSync(packet.target_phase, entry);
}

void BattleServerLink::CS2C_RaidGuildCrackBossCardSyncNotifyHandler(
    const CS2C_RaidGuildCrackBossCardSyncNotify& packet) {
    const List<Ref<UIBattle_Deck>>& decks = mPage->CardDecks();
    if (!IsCrackBossPhase(packet.target_phase) || decks.Count() < 2 || !decks[1]) return;
    // The HUD is optional here: without its raid part the cards are still synced and just the
    // history lines are left out.
    const Ref<UIBattle_UIRaidMode> raid = mPage->BattleUI() ? mPage->BattleUI()->RaidMode() : nullptr;
    for (const Shared<SC_RGCB_SYNC_STATE_DATA>& entry : packet.sync_data_list) {
        decks[1]->ApplyRGCBCardSync(packet.target_phase, entry);
        if (raid)
            raid->ShowPlayerHistory(
                GlobalData::GetLocalizeText("Battle_PlayerDamageNotifyAlarm", PlayerText(packet.from_nickname),
                                            PlayerCardData::GetName(entry->card_idn), entry->damage));
    }
}

void BattleServerLink::CS2C_RaidGuildCrackBossPlayerNotifyHandler(const CS2C_RaidGuildCrackBossPlayerNotify& packet) {
    const Ref<UIBattle_UIRaidMode> raid = mPage->BattleUI() ? mPage->BattleUI()->RaidMode() : nullptr;
    if (!raid) return;
    for (const std::string& nickname : packet.nickname_list) {
        switch (packet.notify_type) {
            case eRaidGuildCrackBossPlayerNotifyType::PlayerEnter:
                raid->ShowPlayerHistory(
                    GlobalData::GetLocalizeText("Battle_PlayerEnterBattleAlarm", PlayerText(nickname)));
                break;
            case eRaidGuildCrackBossPlayerNotifyType::PlayerExit:
                raid->ShowPlayerHistory(
                    GlobalData::GetLocalizeText("Battle_PlayerExitBattleAlarm", PlayerText(nickname)));
                break;
            default: raid->ShowPlayerHistory({}); break;
        }
    }
    // The count comes from the packet and is not worked out from the names, so it is also right
    // when the list is empty.
    raid->UpdateBattlePlayerCount(packet.battle_player_count);
}

// Queues an action made on this side, where `QueueBatchActions` passes true for the server's own.
// Callers fill in further fields on the returned action after it is queued, so they must do this
// at once, before it is played. The owner has to fit in one byte.
Shared<BattleAction> BattleServerLink::QueueAction(eBattleActionType type, int owner, int value) {
    Battle& battle = *mPage->GetBattle();
    const Shared<BattleAction> action = battle.POP_BattleAction();
    action->action_type = type;
    action->owner_battle_index = Narrow<uint8_t>(owner);
    action->intValue = value;
    battle.AddBattleAction(action, false);
    return action;
}

// Finds a finish that is still in the battle's list. The caller must have checked that there is a
// battle.
bool BattleServerLink::IsFinishQueued() const {
    return mPage->GetBattle()->BattleActionList().Exists(
        [](const auto& action) { return action->action_type == eBattleActionType::BattleFinished; });
}

// Turns the crack boss server's notices into actions on the local queue, in the order of the
// packet. The guild's own record of the boss is updated alongside and may be missing.
void BattleServerLink::CS2C_RaidGuildCrackBossBattleActionNotifyHandler(
    const CS2C_RaidGuildCrackBossBattleActionNotify& packet) {
    const Shared<Battle> battle = mPage->GetBattle();
    if (!battle || battle->BattleMode() != eBattleMode::RaidGuildCrackBoss) return;
    const auto add_announce = [&](int value, bool skill_invalid) {
        QueueAction(eBattleActionType::BossAnnounce, 0, value)->skill_invalid = skill_invalid;
    };
    // The reason travels as a number in `intValue`, and the play time at the moment of queueing in
    // `floatValue`.
    const auto finish = [&](int owner, eBATTLE_FORCED_FINISHED_REASON reason) {
        QueueAction(eBattleActionType::BattleFinished, owner, static_cast<int>(reason))->floatValue =
            battle->Time_PlayTotal;
    };
    const Shared<CS_GuildCrackBossRaidInfo> record = PlayerGuildData::Instance().FindCrackBossInfo(battle->DungeonIDN);

    for (const Shared<_P_RaidGuildCrackBossBattleActionData>& item : OrEmpty(packet.action_list)) {
        switch (item->action_type) {
            case eBattleActionType::BossAnnounce: add_announce(item->int_value, item->byte_value == 0); break;
            case eBattleActionType::ChangePhase: QueueCrackBossPhase(*item); break;
            case eBattleActionType::BossDefeat:
                // Queues the ending once, in the order it is played: the last words if there are
                // any, the death of the deck at index 1, then the finish. A repeated notice adds
                // nothing to the queue but still updates the record below.
                if (!IsFinishQueued()) {
                    if (item->int_value > 0) add_announce(item->int_value, true);
                    QueueAction(eBattleActionType::ForcedAllDead, 1, 0);
                    finish(1, eBATTLE_FORCED_FINISHED_REASON::AllDead);
                }
                if (record) {
                    record->boss_finished_time = HalvTime::REAL_TIME();
                    record->boss_hp_current = 0;
                }
                break;
            case eBattleActionType::SeasonFinished:
                finish(0, eBATTLE_FORCED_FINISHED_REASON::CrackBossSeasonFinished);
                break;
            // The revived card is on the deck with index 1; its card index comes in `byte_value`
            // and is set on the action after queueing.
            case eBattleActionType::ResurrectionCard: {
                const Shared<BattleAction> action =
                    QueueAction(eBattleActionType::ResurrectionCard, 1, item->int_value);
                action->owner_card_index = item->byte_value;
                action->floatValue = item->float_value;
                break;
            }
            default: break;
        }
    }
}

// Handles a phase change in one of three ways: it is ignored, written to the guild's record
// because the battle is ending, or queued for the board in place of what was waiting there.
void BattleServerLink::QueueCrackBossPhase(const _P_RaidGuildCrackBossBattleActionData& item) {
    PAGE_Battle& page = *mPage;
    Battle& battle = *page.GetBattle();
    // Both conditions must hold for the notice to be dropped. With stage 2 on the board, phase 2
    // with a value of 1.0 is ignored, while phase 2 with 0.5 or phase 3 with 1.0 goes on.
    if (item.float_value == 1.0f && item.byte_value == battle.DungeonStageIdx) return;
    _ChangePhaseDataObject = item.p_sync_data;
    const Shared<SC_RGCB_SYNC_BATTLE_DATA> battle_data =
        item.p_sync_data ? item.p_sync_data->sync_battle_data : nullptr;
    if (IsFinishQueued()) {
        // The phase is only recorded: the boss's hit points for the raid lobby.
        const Shared<CS_GuildCrackBossRaidInfo> record =
            PlayerGuildData::Instance().FindCrackBossInfo(battle.DungeonIDN);
        const Shared<SC_RGCB_SYNC_CARD_DATA> boss = battle_data
                                                        ? OrEmpty(battle_data->card_list).Find([](const auto& card) {
                                                              return card->HasFlag(eRGCB_SYNC_FLAG::IsBoss);
                                                          })
                                                        : nullptr;
        if (record && boss) {
            record->current_phase = item.byte_value;
            record->boss_hp_current = boss->hp;
            record->boss_hp_max = boss->hp_max;
        }
        return;
    }
    // The order matters: time stops and the old phase's actions are cleared before the new ones
    // are queued, since clearing later would remove these too. The lock is set last, after the
    // announcement and the phase change are in the queue.
    page.SetTimePause(true);
    battle.ClearActions();
    if (item.int_value > 0) QueueAction(eBattleActionType::BossAnnounce, 0, item.int_value)->skill_invalid = false;
    QueueAction(eBattleActionType::ChangePhase, 1, item.byte_value);
    battle.AddBattleActionLock = true;
    // The player count is shown right away and does not wait for the phase change to be played.
    if (battle_data && page.BattleUI() && page.BattleUI()->RaidMode())
        page.BattleUI()->RaidMode()->UpdateBattlePlayerCount(battle_data->curr_battle_player_count);
}

}  // namespace zqd
