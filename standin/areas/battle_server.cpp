// The battle server of the arena: it matches the player with the sample rival, runs the battle with the same model
// as the client and plays the rival's cards, relays the player's commands and waits for the client's playback.

#include <map>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "battle/battle_setup.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packet_exception.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "standin/accounts.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// The server's clock step, and how often a waiting command's time is told.
constexpr float kStep = 0.1f;
constexpr float kWaitingNoticeSeconds = 0.5f;

// One battle between the player and the rival, by its key. It outlives a dropped connection.
struct ArenaBattle {
    enum class eWait { Begin, Nothing, Acknowledgement, Command, Over };

    Ref<Peer> peer;
    Account* account = nullptr;
    int64_t key = 0;
    Shared<CS_ArenaBattleUser> self;
    Shared<CS_ArenaBattleUser> rival;
    Shared<Battle> battle;
    eWait wait = eWait::Begin;
    bool auto_battle = false;
    double clock = 0;
    // The card whose command is awaited, and the time it has left.
    Shared<Card> waiting;
    float command_left = 0;
    float notice_left = 0;
    float command_timeout = 0;
    // Set once the finish has gone out; its notice follows the acknowledgement.
    bool finished = false;
    bool player_won = false;

    bool IsOwn(const Card& card) const { return card.m_CardDeck->m_BattleIndex == self->battle_index; }
};

struct ArenaBattles {
    std::map<int64_t, Shared<ArenaBattle>> by_key;
};

ArenaBattles& BattlesOf(Server& server) {
    return server.State<ArenaBattles>();
}

[[noreturn]] void Refuse(const std::string& message) {
    throw VRL::PacketException(VRL::DisconnectErrorCode::InGameError, message);
}

Shared<ArenaBattle> Find(Server& server, int64_t key) {
    const auto& battles = BattlesOf(server).by_key;
    const auto found = battles.find(key);
    return found == battles.end() ? nullptr : found->second;
}

// The battle of the connection's key; a request for another battle is refused.
ArenaBattle& BattleOf(Peer& peer, int64_t key) {
    const Shared<ArenaBattle> battle = Find(peer.GetServer(), key);
    if (!battle || battle->peer.Get() != &peer) Refuse("There is no such battle on this connection.");
    return *battle;
}

const Json& Settings(Server& server) {
    return server.Data().Find("arena");
}

// The player's side: the deck's cards as the account owns them.
Shared<CS_ArenaBattleUser> SelfOf(Peer& peer, const List<int32_t>& cards) {
    Player player(peer);
    const G2C_AccountLoginAck& state = player.State();
    const auto user = MakeShared<CS_ArenaBattleUser>();
    peer.GetServer().Data().Fill(Settings(peer.GetServer())["self"], *user);
    user->user_nickname = state.nick_name;
    user->user_level = state.level;
    user->player_idx = state.player_idx;
    user->key_card_idn = state.key_card_idn;
    for (const int32_t idn : cards) {
        const Shared<CS_CardData> card = player.FindCard(idn);
        if (!card) Refuse("The deck holds a card that the account does not own.");
        const auto entry = MakeShared<CS_AttributeCardBaseData>();
        entry->Set(*card);
        user->card_list.Add(entry);
    }
    if (user->card_list.IsEmpty()) Refuse("A battle needs at least one card.");
    return user;
}

// Every card's state and what it did since the last batch.
void CollectCards(Battle& battle, CS2C_BattleActionNotify& batch) {
    batch.card_state_sync_list = ShareList<Shared<CS_CardStateSync>>();
    batch.card_action_list = ShareList<Shared<CS_CardActions>>();
    for (const Battle::Decks* decks : {&battle.MyCardDeckList(), &battle.EnemyCardDeckList()}) {
        for (const Shared<CardDeck>& deck : *decks) {
            for (const Shared<Card>& card : deck->CardList()) {
                batch.card_state_sync_list->Add(MakeShared<CS_CardStateSync>(*card->CollectCardState()));
                if (card->CardActionList().IsEmpty()) continue;
                const auto entry = MakeShared<CS_CardActions>();
                entry->battle_deck_idx = Narrow<uint8_t>(deck->m_BattleIndex);
                entry->card_idx = Narrow<uint8_t>(card->m_Index);
                for (const Shared<CardAction>& action : card->CardActionList()) {
                    entry->action_list.Add(MakeShared<CardAction>(*action));
                    card->PUSH_CardAction(action);
                }
                card->ClearActions();
                batch.card_action_list->Add(entry);
            }
        }
    }
}

// The batches after which the client's playback is awaited.
bool IsAcknowledged(eBattleActionType type) {
    using enum eBattleActionType;
    switch (type) {
        case BattleBegin:
        case FireAttack:
        case FireDefense:
        case FireSkill:
        case CastingSkill:
        case BattleContinueCheck:
        case BattleRespawn:
        case S_CardActivatedTimeout:
        case BattleFinished: return true;
        default: return false;
    }
}

void SendFinishNotice(ArenaBattle& match) {
    CS2C_ArenaBattleFinishedNotify notice;
    notice.is_victory = match.player_won;
    notice.tier = match.self->tier;
    notice.division = match.self->division;
    notice.ranking = match.self->ranking;
    notice.reward_point = match.player_won ? 20 : 5;
    notice.update_rating_point = match.self->rating_point + (match.player_won ? 15 : -10);
    match.peer->Send(notice);
}

// Drains what the model produced into one batch, answering as the runner does: a wave change brings its begin along.
void SendBatch(ArenaBattle& match, List<Shared<BattleAction>> leading = {}) {
    Battle& battle = *match.battle;
    CS2C_BattleActionNotify batch;
    batch.action_list = ShareList<Shared<BattleAction>>();
    for (const Shared<BattleAction>& action : leading) batch.action_list->Add(action);
    while (battle.HasBattleAction()) {
        const Shared<BattleAction> action = battle.BattleActionList().TakeFirst();
        batch.action_list->Add(MakeShared<BattleAction>(*action));
        const eBattleActionType type = action->action_type;
        const int owner = action->owner_battle_index;
        battle.PUSH_BattleAction(action);
        if (type == eBattleActionType::NextBattle) battle.NextBegin(owner != match.self->battle_index);
        if (type == eBattleActionType::BattleContinueCheck)
            battle.ForcedBattleFinished(match.self->battle_index, eBATTLE_FORCED_FINISHED_REASON::AllDead);
        if (type == eBattleActionType::BattleFinished) {
            match.finished = true;
            match.player_won = owner != match.self->battle_index;
        }
    }
    CollectCards(battle, batch);
    const bool has_actions = !batch.action_list->IsEmpty();
    if (!has_actions && batch.card_action_list->IsEmpty()) return;
    if (match.peer) match.peer->Send(batch);
    if (has_actions && IsAcknowledged(batch.action_list->Last()->action_type))
        match.wait = ArenaBattle::eWait::Acknowledgement;
}

void FireAutomatically(ArenaBattle& match, Card& card, List<Shared<BattleAction>> leading = {}) {
    if (!card.IsDead()) BattleRunner::FireAutomatically(*match.battle, card);
    SendBatch(match, std::move(leading));
}

Shared<BattleAction> ServerAction(Battle& battle, eBattleActionType type, const Card& card) {
    const Shared<BattleAction> action = battle.POP_BattleAction(&card);
    action->action_type = type;
    return action;
}

// The player's time ran out, or automatic play took over: the server chooses.
void ChooseForPlayer(ArenaBattle& match) {
    const Shared<Card> card = match.waiting;
    match.waiting = nullptr;
    match.wait = ArenaBattle::eWait::Nothing;
    FireAutomatically(match, *card, {ServerAction(*match.battle, eBattleActionType::S_CardActivatedTimeout, *card)});
}

void AskForCommand(ArenaBattle& match, const Shared<Card>& card) {
    const Shared<BattleAction> action = ServerAction(*match.battle, eBattleActionType::S_CardActivated, *card);
    action->floatValue = match.command_timeout;
    match.waiting = card;
    match.command_left = match.command_timeout;
    match.notice_left = 0;
    SendBatch(match, {action});
    match.wait = ArenaBattle::eWait::Command;
}

void Step(ArenaBattle& match) {
    Battle& battle = *match.battle;
    if (battle.TickReal(kStep)) battle.Tick(kStep);
    CS2C_BattleTimeSyncNotify sync;
    sync.sync_delta_time = kStep;
    sync.sync_playing_time_real = battle.Time_PlayTotal;
    match.peer->Send(sync);
    if (battle.HasBattleAction()) return SendBatch(match);

    const eBattleAllDeadType state = battle.CheckAllDead(false);
    if (state == eBattleAllDeadType::BattleFinished) {
        battle.ForcedBattleFinished(battle.GetPlayerDeck_2()->m_BattleIndex, eBATTLE_FORCED_FINISHED_REASON::AllDead);
        return SendBatch(match);
    }
    if (state != eBattleAllDeadType::None) return SendBatch(match);
    const Shared<Card> actor = battle.FindActivatedCard();
    if (!actor) return;
    if (match.IsOwn(*actor) && !match.auto_battle) return AskForCommand(match, actor);
    FireAutomatically(match, *actor);
}

void WaitForCommand(ArenaBattle& match, float delta) {
    match.command_left -= delta;
    if (match.command_left <= 0) return ChooseForPlayer(match);
    match.notice_left -= delta;
    if (match.notice_left > 0) return;
    match.notice_left = kWaitingNoticeSeconds;
    CS2C_BattleWaitingCommandNotify notice;
    notice.active_player_battle_idx = match.self->battle_index;
    notice.active_player_waiting_time = match.command_left;
    notice.sync_playing_time_real = match.battle->Time_PlayTotal;
    match.peer->Send(notice);
}

void Tick(Server& server, TimeSpan passed) {
    for (const auto& [key, match] : std::map(BattlesOf(server).by_key)) {
        if (!match->peer || !match->battle) continue;
        match->clock += passed.TotalSeconds();
        while (match->clock >= kStep && match->peer) {
            match->clock -= kStep;
            if (match->wait == ArenaBattle::eWait::Nothing)
                Step(*match);
            else if (match->wait == ArenaBattle::eWait::Command)
                WaitForCommand(*match, kStep);
        }
        if (match->wait != ArenaBattle::eWait::Nothing && match->wait != ArenaBattle::eWait::Command) match->clock = 0;
    }
}

// --- The game server's half: a rival and the address of the battle ---

void SearchEnemy(Peer& peer, const C2G_ArenaSearchEnemy& request) {
    Server& server = peer.GetServer();
    const auto match = MakeShared<ArenaBattle>();
    match->account = &peer.GetAccount();
    match->key = server.IssueKey(ServerKind::Content, match->account);
    match->self = SelfOf(peer, request.card_list);
    match->rival = MakeShared<CS_ArenaBattleUser>();
    server.Data().Fill(Settings(server)["rival"], *match->rival);
    // The rival's cards have the stats of their level, as an account's have.
    for (Shared<CS_AttributeCardBaseData>& card : match->rival->card_list) {
        CS_CardData owned;
        owned.Set(*card);
        Player::RefreshCard(owned);
        card->Set(owned);
    }
    match->auto_battle = false;
    BattlesOf(server).by_key[match->key] = match;

    G2C_ArenaSearchEnemyAck reply;
    reply.arena_key = match->key;
    reply.arena_host_name = "127.0.0.1";
    reply.arena_port = Narrow<int16_t>(server.Ports().content);
    peer.Send(reply);
}

// --- The battle server's half ---

void Enter(Peer& peer, const C2CS_ArenaEnter& request) {
    const Shared<ArenaBattle> match = Find(peer.GetServer(), request.arena_key);
    if (!match || match->wait != ArenaBattle::eWait::Begin) Refuse("There is no arena battle of that key.");
    match->peer = &peer;
    const Json& settings = Settings(peer.GetServer());
    CS2C_ArenaEnterAck reply;
    peer.GetServer().Data().Fill(settings["enter"], reply);
    reply.arena_self = match->self;
    reply.arena_enemy = match->rival;
    reply.random_seed = match->key;
    match->command_timeout = reply.command_waiting_timeout;
    peer.Send(reply);
}

// A guild crack boss runs on its client; its raid server only hears of the begin.
void Begin(Peer& peer, const C2CS_BattleBegin& request) {
    if (request.battle_mode == eBattleMode::RaidGuildCrackBoss) return;
    ArenaBattle& match = BattleOf(peer, request.battle_key);
    if (match.wait != ArenaBattle::eWait::Begin) Refuse("The battle has begun already.");
    const G2C_AccountLoginAck& config = Player(peer).Config();
    const eGameConfigFlag flags = config.game_config ? config.game_config->gameconfig_flags : eGameConfigFlag::None;
    match.battle = BattleSetup(config.battle_config, flags, true)
                       .Arena(match.key, *match.self, match.rival, false, eBattleFlags{});
    for (const int64_t player : {match.self->player_idx, match.rival->player_idx}) {
        CS2C_BattlePlayerConnectNotify connected;
        connected.player_idx = player;
        peer.Send(connected);
    }
    match.battle->Begin(1);
    match.battle->mBattlePlayTimeRealStart = true;
    match.wait = ArenaBattle::eWait::Nothing;
    SendBatch(match);
}

void Acknowledge(Peer& peer, const C2CS_BattleActionNotifyAck& request) {
    ArenaBattle& match = BattleOf(peer, request.battle_key);
    if (match.wait != ArenaBattle::eWait::Acknowledgement) return;
    match.wait = ArenaBattle::eWait::Nothing;
    if (!match.finished) return;
    match.wait = ArenaBattle::eWait::Over;
    SendFinishNotice(match);
    BattlesOf(peer.GetServer()).by_key.erase(match.key);
}

void Command(Peer& peer, const C2CS_BattleCommandSelect& request) {
    ArenaBattle& match = BattleOf(peer, request.battle_key);
    CS2C_BattleCommandSelectAck reply;
    const Shared<Card> card = match.waiting;
    reply.is_success = match.wait == ArenaBattle::eWait::Command && card &&
                       request.owner_battle_idx == card->m_CardDeck->m_BattleIndex &&
                       request.owner_card_idx == card->m_Index;
    peer.Send(reply);
    if (!reply.is_success) return;

    Battle& battle = *match.battle;
    const Shared<Card> target = battle.FindCard(request.target_battle_idx, request.target_card_idx);
    match.waiting = nullptr;
    match.wait = ArenaBattle::eWait::Nothing;
    switch (request.command_type) {
        case eCOMMAND_TYPE::Attack:
            if (!target) Refuse("An attack needs a target.");
            battle.FireAttack(*card, *target);
            break;
        case eCOMMAND_TYPE::Skill:
        case eCOMMAND_TYPE::UseItem: battle.FireSkill(*card, request.skill_idx, target.Get()); break;
        case eCOMMAND_TYPE::Defense: battle.FireDefense(*card); break;
        // None asks the server to choose.
        default: return FireAutomatically(match, *card);
    }
    SendBatch(match);
}

void ChangeAuto(Peer& peer, const C2CS_BattleAutoBattleChanged& request) {
    ArenaBattle& match = BattleOf(peer, request.battle_key);
    match.auto_battle = request.is_auto_battle;
    CS2C_BattleAutoBattleChangedNotify notice;
    notice.is_auto_battle = match.auto_battle;
    peer.Send(notice);
    if (match.auto_battle && match.wait == ArenaBattle::eWait::Command) ChooseForPlayer(match);
}

// Leaving gives the battle up.
void Exit(Peer& peer, const C2CS_BattlePlayerExit& request) {
    ArenaBattle& match = BattleOf(peer, request.battle_key);
    if (!match.battle || match.finished) return;
    match.waiting = nullptr;
    match.battle->ClearActions();
    match.battle->ForcedBattleFinished(match.self->battle_index, eBATTLE_FORCED_FINISHED_REASON::PlayerExit);
    match.wait = ArenaBattle::eWait::Nothing;
    SendBatch(match);
}

// A reconnect takes the battle over on the new connection with every card's full state.
void Reconnect(Peer& peer, const C2CS_BattleReconnent& request) {
    CS2C_BattleReconnentAck reply;
    reply.socket_userindex = peer.SocketIndex();
    const Shared<ArenaBattle> match = Find(peer.GetServer(), request.battle_key);
    if (!match || !match->battle || !peer.HasAccount() || &peer.GetAccount() != match->account) {
        peer.Send(reply);
        return;
    }
    match->peer = &peer;
    // What was played while the connection was down is not acknowledged any more.
    if (match->wait == ArenaBattle::eWait::Acknowledgement) match->wait = ArenaBattle::eWait::Nothing;
    reply.is_success = true;
    reply.card_state_sync_list = ShareList<Shared<CS_CardBattleSync>>();
    for (const Battle::Decks* decks : {&match->battle->MyCardDeckList(), &match->battle->EnemyCardDeckList()}) {
        for (const Shared<CardDeck>& deck : *decks) {
            for (const Shared<Card>& card : deck->CardList())
                reply.card_state_sync_list->Add(card->CollectCardBattleSync<CS_CardBattleSync>());
        }
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SearchEnemy);
    routes.On(Enter);
    routes.On(Begin);
    routes.On(Acknowledge);
    routes.On(Command);
    routes.On(ChangeAuto);
    routes.On(Exit);
    routes.On(Reconnect);
    routes.Accept<C2CS_BattleAutoFirstSkillChanged>();
    routes.Accept<C2CS_Battle_CardActivatedNotify>();
    routes.Accept<C2CS_BattleApplicationPause>();
    routes.on_tick.push_back(Tick);
});

}  // namespace

}  // namespace zqd::standin
