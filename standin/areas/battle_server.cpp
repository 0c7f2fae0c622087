// The battle server of the arena, PvP, arena-lab and raid battles: it matches the player with a sample rival or takes
// the raid room's members, runs the battle with the same model as the client and plays every card but the player's,
// relays the player's commands and waits for the client's playback.

#include <cmath>
#include <functional>
#include <map>

#include "base/checked.h"
#include "base/shared_list.h"
#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "battle/battle_setup.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "net/packet_exception.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/pvp.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "standin/accounts.h"
#include "standin/monster_stats.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/raid_configs.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// The server's clock step, and how often a waiting command's time is told.
constexpr float kStep = 0.1f;
constexpr float kWaitingNoticeSeconds = 0.5f;
// How long a raid waits for the player's answer to its continue offer before it ends in defeat; the time left is told
// each second.
constexpr float kContinueSeconds = 15.f;
// The seconds in which a won raid's reward is chosen.
constexpr int kRaidRewardSelectSeconds = 10;

// One battle on the battle server, by its key. It outlives a dropped connection.
struct HostedBattle {
    enum class eWait { Begin, Nothing, Acknowledgement, Command, Continue, Over };

    eBattleMode mode = eBattleMode::Arena;
    Ref<Peer> peer;
    Account* account = nullptr;
    int64_t key = 0;
    // The battle index of the player's deck.
    uint8_t self_index = 0;
    // Whom the begin announces.
    List<int64_t> players;
    std::string rival_name;
    // The sides as the enter reply names them.
    Shared<CS_ArenaBattleUser> arena_self, arena_rival;
    Shared<CS_PvPBattleUser> pvp_rival;
    Shared<CS_ArenaLabBattleUser> lab_self, lab_rival;
    // What a raid's player who comes back to the battle is sent again.
    Shared<CS2C_RaidBattleReturnAck> raid_return;
    // Builds the battle when the client begins it, with the rules of the account's configuration.
    std::function<Shared<Battle>(const BattleSetup&)> make;
    // The mode's notice after the finish was played.
    std::function<void(HostedBattle&)> finish_notice;

    Shared<Battle> battle;
    eWait wait = eWait::Begin;
    bool auto_battle = false;
    double clock = 0;
    // The card whose command is awaited, and the time it has left.
    Shared<Card> waiting;
    float command_left = 0;
    float notice_left = 0;
    float command_timeout = 0;
    // The time left to answer a continue offer.
    float continue_left = 0;
    // Set once the finish has gone out; its notice follows the acknowledgement.
    bool finished = false;
    bool player_won = false;
    bool draw = false;

    // The server plays every card but the player's own, also a raid friend's.
    bool IsOwn(const Card& card) const { return card.m_BattleCardType == eBATTLE_CARD_TYPE::Self; }
    bool IsRaid() const { return mode == eBattleMode::Raid; }
};

struct HostedBattles {
    std::map<int64_t, Shared<HostedBattle>> by_key;
};

HostedBattles& BattlesOf(Server& server) {
    return server.State<HostedBattles>();
}

[[noreturn]] void Refuse(const std::string& message) {
    throw VRL::PacketException(VRL::DisconnectErrorCode::InGameError, message);
}

Shared<HostedBattle> Find(Server& server, int64_t key) {
    const auto& battles = BattlesOf(server).by_key;
    const auto found = battles.find(key);
    return found == battles.end() ? nullptr : found->second;
}

// The battle of the connection's key; a request for another battle is refused.
HostedBattle& BattleOf(Peer& peer, int64_t key) {
    const Shared<HostedBattle> battle = Find(peer.GetServer(), key);
    if (!battle || battle->peer.Get() != &peer) Refuse("There is no such battle on this connection.");
    return *battle;
}

// A new battle of a key that the account may enter.
Shared<HostedBattle> Open(Peer& peer, eBattleMode mode) {
    Server& server = peer.GetServer();
    const auto match = MakeShared<HostedBattle>();
    match->mode = mode;
    match->account = &peer.GetAccount();
    match->key = server.IssueKey(ServerKind::Content, match->account);
    BattlesOf(server).by_key[match->key] = match;
    return match;
}

// The battle that a connection enters: the key's own account only, and only before it begins.
HostedBattle& Enter(Peer& peer, int64_t key, eBattleMode mode) {
    const Shared<HostedBattle> match = Find(peer.GetServer(), key);
    if (!match || match->mode != mode || match->wait != HostedBattle::eWait::Begin)
        Refuse("There is no battle of that key.");
    if (!peer.HasAccount() || &peer.GetAccount() != match->account) Refuse("The battle is another player's.");
    match->peer = &peer;
    return *match;
}

const Json& Settings(Server& server, const std::string& mode) {
    return server.Data().Find("arena")[mode];
}

// The account's own copy of a card: the battle takes no card, and no stats, from the client.
Shared<CS_CardData> OwnedCard(const Player& player, int32_t card_idn) {
    const Shared<CS_CardData> card = player.FindCard(card_idn);
    if (!card) Refuse("The deck holds a card that the account does not own.");
    return card;
}

// The player's arena side: the deck's cards as the account owns them.
Shared<CS_ArenaBattleUser> ArenaSelfOf(Peer& peer, const List<int32_t>& cards) {
    Player player(peer);
    const G2C_AccountLoginAck& state = player.State();
    const auto user = MakeShared<CS_ArenaBattleUser>();
    peer.GetServer().Data().Fill(Settings(peer.GetServer(), "self"), *user);
    user->user_nickname = state.nick_name;
    user->user_level = state.level;
    user->player_idx = state.player_idx;
    user->key_card_idn = state.key_card_idn;
    for (const int32_t idn : cards) {
        const auto entry = MakeShared<CS_AttributeCardBaseData>();
        entry->Set(*OwnedCard(player, idn));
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

// Drains what the model produced into one batch, answering as the runner does: a wave change brings its begin along.
void SendBatch(HostedBattle& match, List<Shared<BattleAction>> leading = {}) {
    Battle& battle = *match.battle;
    CS2C_BattleActionNotify batch;
    batch.action_list = ShareList<Shared<BattleAction>>();
    for (const Shared<BattleAction>& action : leading) batch.action_list->Add(action);
    bool offers_continue = false;
    while (battle.HasBattleAction()) {
        const Shared<BattleAction> action = battle.BattleActionList().TakeFirst();
        batch.action_list->Add(MakeShared<BattleAction>(*action));
        const eBattleActionType type = action->action_type;
        const int owner = action->owner_battle_index;
        const int other = action->target_battle_index;
        const bool draw = action->skill_invalid;
        battle.PUSH_BattleAction(action);
        if (type == eBattleActionType::NextBattle) battle.NextBegin(owner != match.self_index);
        // Only a raid offers a continue; elsewhere the fallen deck has lost.
        if (type == eBattleActionType::BattleContinueCheck) {
            if (match.IsRaid())
                offers_continue = true;
            else
                battle.ForcedBattleFinished(match.self_index, eBATTLE_FORCED_FINISHED_REASON::AllDead);
        }
        if (type == eBattleActionType::BattleFinished) {
            match.finished = true;
            match.draw = draw;
            // Both indexes set means that both sides lost.
            match.player_won = owner != match.self_index && other != match.self_index;
        }
    }
    CollectCards(battle, batch);
    const bool has_actions = !batch.action_list->IsEmpty();
    if (!has_actions && batch.card_action_list->IsEmpty()) return;
    if (match.peer) match.peer->Send(batch);
    if (has_actions && IsAcknowledged(batch.action_list->Last()->action_type))
        match.wait = HostedBattle::eWait::Acknowledgement;
    if (offers_continue) match.continue_left = kContinueSeconds;
}

void FireAutomatically(HostedBattle& match, Card& card, List<Shared<BattleAction>> leading = {}) {
    if (!card.IsDead()) BattleRunner::FireAutomatically(*match.battle, card);
    SendBatch(match, std::move(leading));
}

Shared<BattleAction> ServerAction(Battle& battle, eBattleActionType type, const Card& card) {
    const Shared<BattleAction> action = battle.POP_BattleAction(&card);
    action->action_type = type;
    return action;
}

// The player's time ran out, or automatic play took over: the server chooses.
void ChooseForPlayer(HostedBattle& match) {
    const Shared<Card> card = match.waiting;
    match.waiting = nullptr;
    match.wait = HostedBattle::eWait::Nothing;
    FireAutomatically(match, *card, {ServerAction(*match.battle, eBattleActionType::S_CardActivatedTimeout, *card)});
}

void AskForCommand(HostedBattle& match, const Shared<Card>& card) {
    const Shared<BattleAction> action = ServerAction(*match.battle, eBattleActionType::S_CardActivated, *card);
    action->floatValue = match.command_timeout;
    match.waiting = card;
    match.command_left = match.command_timeout;
    match.notice_left = 0;
    SendBatch(match, {action});
    match.wait = HostedBattle::eWait::Command;
}

void Step(HostedBattle& match) {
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

// The waiting notice tells the seconds left in the arena modes, but the seconds gone in a raid.
void WaitForCommand(HostedBattle& match, float delta) {
    match.command_left -= delta;
    if (match.command_left <= 0) return ChooseForPlayer(match);
    match.notice_left -= delta;
    if (match.notice_left > 0) return;
    match.notice_left = kWaitingNoticeSeconds;
    CS2C_BattleWaitingCommandNotify notice;
    notice.active_player_battle_idx = match.self_index;
    notice.active_player_waiting_time =
        match.IsRaid() ? match.command_timeout - match.command_left : match.command_left;
    notice.sync_playing_time_real = match.battle->Time_PlayTotal;
    match.peer->Send(notice);
}

// The fallen deck's continue: answered, paid and respawned, or given up.
void Continue(HostedBattle& match, bool go_on) {
    match.wait = HostedBattle::eWait::Nothing;
    if (go_on) {
        match.battle->Respawn();
    } else {
        match.battle->ForcedBattleFinished(match.self_index, eBATTLE_FORCED_FINISHED_REASON::AllDead);
    }
    SendBatch(match);
}

void WaitForContinue(HostedBattle& match, float delta) {
    const float before = match.continue_left;
    match.continue_left -= delta;
    if (match.continue_left <= 0) return Continue(match, false);
    if (std::ceil(match.continue_left) == std::ceil(before) && before < kContinueSeconds) return;
    CS2C_RaidBattleRewardTimeNotify notice;
    notice.remain_time = std::ceil(match.continue_left);
    notice.timer_type = eRaidRewardTimerType::WaitingContinue;
    match.peer->Send(notice);
}

void Tick(Server& server, TimeSpan passed) {
    for (const auto& [key, match] : std::map(BattlesOf(server).by_key)) {
        if (!match->peer || !match->battle) continue;
        match->clock += passed.TotalSeconds();
        while (match->clock >= kStep && match->peer) {
            match->clock -= kStep;
            if (match->wait == HostedBattle::eWait::Nothing) {
                Step(*match);
            } else if (match->wait == HostedBattle::eWait::Command) {
                WaitForCommand(*match, kStep);
            } else if (match->wait == HostedBattle::eWait::Continue) {
                WaitForContinue(*match, kStep);
            }
        }
        using enum HostedBattle::eWait;
        if (match->wait != Nothing && match->wait != Command && match->wait != Continue) match->clock = 0;
    }
}

// --- Arena ---

void SearchArenaEnemy(Peer& peer, const C2G_ArenaSearchEnemy& request) {
    Server& server = peer.GetServer();
    const Shared<CS_ArenaBattleUser> self = ArenaSelfOf(peer, request.card_list);
    const auto rival = MakeShared<CS_ArenaBattleUser>();
    server.Data().Fill(Settings(server, "rival"), *rival);
    WithStats(rival->card_list);

    const Shared<HostedBattle> match = Open(peer, eBattleMode::Arena);
    match->self_index = self->battle_index;
    match->players = {self->player_idx, rival->player_idx};
    match->rival_name = rival->user_nickname;
    match->make = [key = match->key, self, rival](const BattleSetup& rules) {
        return rules.Arena(key, *self, rival, false, eBattleFlags{});
    };
    match->finish_notice = [self](HostedBattle& battle) {
        CS2C_ArenaBattleFinishedNotify notice;
        notice.is_victory = battle.player_won && !battle.draw;
        notice.tier = self->tier;
        notice.division = self->division;
        notice.ranking = self->ranking;
        notice.reward_point = notice.is_victory ? 20 : 5;
        notice.update_rating_point = self->rating_point + (notice.is_victory ? 15 : -10);
        battle.peer->Send(notice);
    };

    G2C_ArenaSearchEnemyAck reply;
    reply.arena_key = match->key;
    reply.arena_host_name = "127.0.0.1";
    reply.arena_port = Narrow<int16_t>(server.Ports().content);
    match->arena_self = self;
    match->arena_rival = rival;
    peer.Send(reply);
}

void EnterArena(Peer& peer, const C2CS_ArenaEnter& request) {
    HostedBattle& match = Enter(peer, request.arena_key, eBattleMode::Arena);
    Server& server = peer.GetServer();
    CS2C_ArenaEnterAck reply;
    server.Data().Fill(Settings(server, "enter"), reply);
    reply.arena_self = match.arena_self;
    reply.arena_enemy = match.arena_rival;
    reply.random_seed = match.key;
    match.command_timeout = reply.command_waiting_timeout;
    peer.Send(reply);
}

// --- PvP: the game server pairs the player with the sample rival, who always accepts ---

void RequestPvP(Peer& peer, const C2G_PvPRequest& request) {
    Server& server = peer.GetServer();
    const auto rival = MakeShared<CS_PvPBattleUser>();
    server.Data().Fill(Settings(server, "pvp_rival"), *rival);
    WithStats(rival->card_list);

    G2C_PvPRequestAck reply;
    reply.pvp_type = request.pvp_type;
    reply.res_account_idx = rival->account_idx;
    reply.res_nickname = rival->user_nickname;
    reply.result = ePvPRequestResult::Success;
    reply.wait_timeout_seconds = 30;
    peer.Send(reply);

    const Shared<HostedBattle> match = Open(peer, eBattleMode::PvPBattle);
    match->rival_name = rival->user_nickname;
    match->pvp_rival = rival;
    G2C_PvPResponseNotify accepted;
    accepted.result = ePvPRequestResult::Accept;
    accepted.pvp_type = request.pvp_type;
    accepted.target_nickname = rival->user_nickname;
    accepted.connection_info = MakeShared<CS_PvPConnectionInfo>();
    accepted.connection_info->pvp_key = match->key;
    accepted.connection_info->host_name = "127.0.0.1";
    accepted.connection_info->port = Narrow<int16_t>(server.Ports().content);
    peer.Send(accepted);
}

// The player names the cards; the battle takes them as the account owns them.
void EnterPvP(Peer& peer, const C2CS_PvPEnter& request) {
    HostedBattle& match = Enter(peer, request.pvp_key, eBattleMode::PvPBattle);
    if (!request.battle_user_info) Refuse("The player brings no deck.");
    Server& server = peer.GetServer();
    const Shared<CS_PvPBattleUser> rival = match.pvp_rival;
    Player player(peer);
    const auto self = MakeShared<CS_PvPBattleUser>(*request.battle_user_info);
    self->account_idx = player.State().player_idx;
    self->user_nickname = player.State().nick_name;
    self->battle_index = rival->battle_index == 0 ? 1 : 0;
    self->card_list.Clear();
    for (const Shared<CS_AttributeCardBaseData>& card : request.battle_user_info->card_list) {
        const auto entry = MakeShared<CS_AttributeCardBaseData>();
        entry->Set(*OwnedCard(player, card->card_idn));
        self->card_list.Add(entry);
    }
    if (self->card_list.IsEmpty()) Refuse("A battle needs at least one card.");

    match.self_index = self->battle_index;
    match.players = {self->account_idx, rival->account_idx};
    match.make = [key = match.key, self, rival](const BattleSetup& rules) {
        return rules.PvP(key, *self, *rival, eBattleFlags{});
    };
    match.finish_notice = [](HostedBattle& battle) {
        CS2C_PvPBattleFinishedNotify notice;
        notice.enemy_nickname = battle.rival_name;
        notice.is_draw = battle.draw;
        notice.is_victory = battle.player_won && !battle.draw;
        notice.win_count = notice.is_victory ? 1 : 0;
        notice.defeat_count = notice.is_victory || notice.is_draw ? 0 : 1;
        battle.peer->Send(notice);
    };

    CS2C_PvPEnterAck reply;
    server.Data().Fill(Settings(server, "enter"), reply);
    reply.self_battle_idx = self->battle_index;
    reply.enemy_user_info = rival;
    reply.random_seed = match.key;
    match.command_timeout = reply.command_waiting_timeout;
    peer.Send(reply);
}

// --- Arena lab: a search finds the sample rival at once ---

void SearchArenaLab(Peer& peer, const C2G_ArenaLabBattleSearch& request) {
    G2C_ArenaLabBattleSearchAck reply;
    const auto& cards =
        request.begin_data ? request.begin_data->selected_card_list : List<Shared<CS_ArenaLabPlayCardData>>{};
    if (cards.IsEmpty()) {
        reply.result = eArenaLabResultType::NotExistsCards;
        peer.Send(reply);
        return;
    }
    Server& server = peer.GetServer();
    Player player(peer);
    const auto self = MakeShared<CS_ArenaLabBattleUser>();
    self->battle_index = 1;
    self->player_idx = player.State().player_idx;
    self->user_nickname = player.State().nick_name;
    self->user_level = player.State().level;
    for (const Shared<CS_ArenaLabPlayCardData>& card : cards) {
        const auto entry = MakeShared<CS_ArenaLabCardBaseData>();
        entry->Set(*OwnedCard(player, card->card_idn));
        entry->group_deck_idx = card->deck_group_idx;
        self->card_list.Add(entry);
    }
    const auto rival = MakeShared<CS_ArenaLabBattleUser>();
    server.Data().Fill(Settings(server, "lab_rival"), *rival);
    WithStats(rival->card_list);

    const Shared<HostedBattle> match = Open(peer, eBattleMode::ArenaLab);
    match->self_index = self->battle_index;
    match->players = {self->player_idx, rival->player_idx};
    match->rival_name = rival->user_nickname;
    match->make = [key = match->key, self, rival](const BattleSetup& rules) {
        return rules.ArenaLab(key, *self, *rival, {}, {}, {}, eBattleFlags{});
    };
    match->finish_notice = [round = request.round_idx, self](HostedBattle& battle) {
        CS2C_ArenaLabBattleFinishedNotify notice;
        notice.play_round_idx = round;
        notice.is_win = battle.player_won && !battle.draw;
        notice.win_count = self->win_count + (notice.is_win ? 1 : 0);
        notice.defeat_count = self->defeat_count + (notice.is_win ? 0 : 1);
        notice.last_play_time = battle.peer->GetServer().Now();
        notice.enemy_nickname = battle.rival_name;
        battle.peer->Send(notice);
    };
    match->lab_self = self;
    match->lab_rival = rival;

    reply.result = eArenaLabResultType::Success;
    reply.start_data = MakeShared<_P_ArenaLabBattleStartData>();
    reply.start_data->battle_key = match->key;
    reply.start_data->host_name = "127.0.0.1";
    reply.start_data->port = Narrow<int16_t>(server.Ports().content);
    peer.Send(reply);
}

void EnterArenaLab(Peer& peer, const C2CS_ArenaLabEnter& request) {
    HostedBattle& match = Enter(peer, request.battle_key, eBattleMode::ArenaLab);
    Server& server = peer.GetServer();
    CS2C_ArenaLabEnterAck reply;
    reply.data = MakeShared<CS2C_ArenaLabEnterAck_DATA>();
    server.Data().Fill(Settings(server, "enter"), *reply.data);
    reply.data->arenalab_self = match.lab_self;
    reply.data->arenalab_enemy = match.lab_rival;
    reply.data->random_seed = match.key;
    match.command_timeout = reply.data->command_waiting_timeout;
    peer.Send(reply);
}

// --- Raid: the room's members fight the stage's steps; the server plays all but the player's card ---

// A member whom the stand-in plays brings the card of the room's list at the stats of its level.
Shared<CS_RaidPlayerCardData> MemberCard(const CS_RaidPlayer& member, uint8_t battle_idx) {
    const auto card = MakeShared<CS_RaidPlayerCardData>();
    card->card_idn = member.card_idn;
    card->level = member.level;
    card->enchant = member.enchant;
    GameCalculator::Instance().CalcCardAbility(*card);
    card->player_idx = member.player_idx;
    card->card_battle_idx = battle_idx;
    return card;
}

void EnterRaidBattle(Peer& peer, const C2CS_RaidBattleEnter& request) {
    Server& server = peer.GetServer();
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, request.raid_key);
    if (!room) Refuse("There is no raid room of that key.");
    const Shared<RaidStageInfo> stage = RaidInfoManager::Instance().FindRaidStage(room->raid_idn, room->raid_stage);
    if (!stage) Refuse("The room's raid stage is unknown.");
    if (!request.card_data) Refuse("The player brings no card.");
    Player player(peer);
    const int64_t own_idx = player.State().player_idx;
    if (!room->GetPlayer(own_idx)) Refuse("The player is not in the room.");

    const auto cards = MakeShared<List<Shared<CS_RaidPlayerCardData>>>();
    for (const Shared<CS_RaidPlayer>& member : room->raid_player_list) {
        const auto battle_idx = Narrow<uint8_t>(cards->Count());
        if (member->player_idx != own_idx) {
            cards->Add(MemberCard(*member, battle_idx));
            continue;
        }
        const auto own = MakeShared<CS_RaidPlayerCardData>();
        own->Set(*OwnedCard(player, request.card_data->card_idn));
        own->player_idx = own_idx;
        own->card_battle_idx = battle_idx;
        own->key_card_idn = player.State().key_card_idn;
        own->deck_buff_list = request.deck_buff_list;
        cards->Add(own);
    }
    const auto monsters = MakeShared<List<Shared<CS_RaidMonsterCardData>>>(WithStats(stage->GetMonsterList()));

    // The raid server of the room hosts its battle under the room's key.
    auto& battles = BattlesOf(server).by_key;
    const auto match = MakeShared<HostedBattle>();
    match->mode = eBattleMode::Raid;
    match->account = &peer.GetAccount();
    match->key = room->raid_key;
    match->peer = &peer;
    match->self_index = 0;
    for (const Shared<CS_RaidPlayerCardData>& card : *cards) match->players.Add(card->player_idx);
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn);
    const Shared<CS_BaseRaidConfig> config = raid ? RaidConfigOf(server, raid->ContentType) : nullptr;
    const auto prices = ShareList<Shared<CS_BattleContinueCostData>>();
    for (const auto& cost :
         config && config->continue_cost_list ? *config->continue_cost_list : List<Shared<CS_RaidContinueCostData>>{}) {
        if (cost->raid_idns.Contains(room->raid_idn)) prices->Add(cost);
    }
    const Json& settings = Settings(server, "raid");
    const int play_timeout = settings["play_timeout_seconds"].AsInt();
    match->make = [room, own_idx, cards, monsters, play_timeout, prices](const BattleSetup& rules) {
        const Shared<Battle> battle = rules.Raid(*room, own_idx, *cards, *monsters, play_timeout, eBattleFlags{});
        battle->InitRandomModule(room->raid_key);
        if (!prices->IsEmpty()) battle->SetContinueInfo(prices, -1);
        return battle;
    };
    match->finish_notice = [count = cards->Count()](HostedBattle& battle) {
        CS2C_RaidBattleFinishedNotify notice;
        notice.is_victory = battle.player_won;
        notice.player_count = count;
        notice.reward_select_timeout = kRaidRewardSelectSeconds;
        notice.addiction_rate = 1;
        battle.peer->Send(notice);
    };
    battles[match->key] = match;

    CS2C_RaidBattleEnterAck reply;
    reply.play_timeout_seconds = play_timeout;
    reply.command_timeout_seconds = settings["command_timeout_seconds"].AsInt();
    reply.sync_time_per_seconds = 10;
    reply.monster_card_list = *monsters;
    reply.player_card_list = *cards;
    reply.random_seed = room->raid_key;
    match->command_timeout = static_cast<float>(reply.command_timeout_seconds);
    match->raid_return = MakeShared<CS2C_RaidBattleReturnAck>();
    CS2C_RaidBattleReturnAck& again = *match->raid_return;
    again.is_success = true;
    again.raidID = room->raid_idn;
    again.roomData = room;
    again.play_timeout_seconds = reply.play_timeout_seconds;
    again.command_timeout_seconds = reply.command_timeout_seconds;
    again.player_card_list = reply.player_card_list;
    again.monster_card_list = reply.monster_card_list;
    again.random_seed = reply.random_seed;
    again.sync_time_per_seconds = reply.sync_time_per_seconds;
    again.battle_flags = reply.battle_flags;
    peer.Send(reply);
}

// A raid's player who left the battle's page comes back to the battle that still runs, on a new connection; the
// reconnect that follows brings the cards' states.
void ReturnToRaid(Peer& peer, const C2CS_RaidBattleReturn& request) {
    const Shared<HostedBattle> match = Find(peer.GetServer(), request.raid_key);
    if (!match || !match->IsRaid() || !match->raid_return || !match->battle || match->finished || !peer.HasAccount() ||
        &peer.GetAccount() != match->account) {
        peer.Send(CS2C_RaidBattleReturnAck());
        return;
    }
    match->peer = &peer;
    peer.Send(*match->raid_return);
}

// --- The battle itself ---

// A guild crack boss runs on its client; its raid server only hears of the begin.
void Begin(Peer& peer, const C2CS_BattleBegin& request) {
    if (request.battle_mode == eBattleMode::RaidGuildCrackBoss) return;
    HostedBattle& match = BattleOf(peer, request.battle_key);
    if (match.wait != HostedBattle::eWait::Begin) Refuse("The battle has begun already.");
    if (match.mode != request.battle_mode) Refuse("The battle is of another mode.");
    const G2C_AccountLoginAck& config = Player(peer).Config();
    const eGameConfigFlag flags = config.game_config ? config.game_config->gameconfig_flags : eGameConfigFlag::None;
    match.battle = match.make(BattleSetup(config.battle_config, flags, true));
    for (const int64_t player : match.players) {
        CS2C_BattlePlayerConnectNotify connected;
        connected.player_idx = player;
        peer.Send(connected);
    }
    match.battle->Begin(1);
    match.battle->mBattlePlayTimeRealStart = true;
    match.wait = HostedBattle::eWait::Nothing;
    SendBatch(match);
}

void Acknowledge(Peer& peer, const C2CS_BattleActionNotifyAck& request) {
    HostedBattle& match = BattleOf(peer, request.battle_key);
    if (match.wait != HostedBattle::eWait::Acknowledgement) return;
    match.wait = match.continue_left > 0 ? HostedBattle::eWait::Continue : HostedBattle::eWait::Nothing;
    if (!match.finished) return;
    match.wait = HostedBattle::eWait::Over;
    match.finish_notice(match);
    BattlesOf(peer.GetServer()).by_key.erase(match.key);
}

void Command(Peer& peer, const C2CS_BattleCommandSelect& request) {
    HostedBattle& match = BattleOf(peer, request.battle_key);
    CS2C_BattleCommandSelectAck reply;
    const Shared<Card> card = match.waiting;
    reply.is_success = match.wait == HostedBattle::eWait::Command && card &&
                       request.owner_battle_idx == card->m_CardDeck->m_BattleIndex &&
                       request.owner_card_idx == card->m_Index;
    peer.Send(reply);
    if (!reply.is_success) return;

    Battle& battle = *match.battle;
    const Shared<Card> target = battle.FindCard(request.target_battle_idx, request.target_card_idx);
    match.waiting = nullptr;
    match.wait = HostedBattle::eWait::Nothing;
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
    HostedBattle& match = BattleOf(peer, request.battle_key);
    match.auto_battle = request.is_auto_battle;
    CS2C_BattleAutoBattleChangedNotify notice;
    notice.is_auto_battle = match.auto_battle;
    peer.Send(notice);
    if (match.auto_battle && match.wait == HostedBattle::eWait::Command) ChooseForPlayer(match);
}

// Leaving gives the battle up.
void Exit(Peer& peer, const C2CS_BattlePlayerExit& request) {
    HostedBattle& match = BattleOf(peer, request.battle_key);
    if (!match.battle || match.finished) return;
    match.waiting = nullptr;
    match.continue_left = 0;
    match.battle->ClearActions();
    match.battle->ForcedBattleFinished(match.self_index, eBATTLE_FORCED_FINISHED_REASON::PlayerExit);
    match.wait = HostedBattle::eWait::Nothing;
    SendBatch(match);
}

// "rival-leave [disconnect]" has the rival of every running arena, PvP or arena-lab battle leave it, or lose the
// connection: the player hears of it and wins.
std::string RivalLeaves(Server& server, const std::string& arguments) {
    const bool disconnected = arguments == "disconnect";
    int left = 0;
    for (const auto& [key, match] : std::map(BattlesOf(server).by_key)) {
        if (match->IsRaid() || !match->battle || match->finished || !match->peer) continue;
        const Shared<CardDeck>& rival_deck = match->battle->GetPlayerDeck_2();
        CS2C_BattlePlayerExitNotify notice;
        notice.exit_player_idx = match->players.AtOr(1);
        notice.is_disconnected = disconnected;
        match->peer->Send(notice);
        match->waiting = nullptr;
        match->battle->ClearActions();
        using Reason = eBATTLE_FORCED_FINISHED_REASON;
        match->battle->ForcedBattleFinished(rival_deck->m_BattleIndex,
                                            disconnected ? Reason::PlayerDisconnected : Reason::PlayerExit);
        match->wait = HostedBattle::eWait::Nothing;
        SendBatch(*match);
        ++left;
    }
    return std::to_string(left);
}

// A raid's answer to its continue offer. Without a raid battle that waits for it, the room hears that the raid ends.
void AnswerContinue(Peer& peer, const C2CS_BattleContinue& request) {
    CS2C_BattleContinueAck reply;
    reply.is_continue = request.is_continue;
    const Shared<HostedBattle> match = Find(peer.GetServer(), request.raid_key);
    const bool hosted = match && match->peer.Get() == &peer && match->IsRaid();
    if (hosted) {
        reply.is_success = match->wait == HostedBattle::eWait::Continue;
        peer.Send(reply);
        if (!reply.is_success) return;
        match->continue_left = 0;
        Continue(*match, request.is_continue);
        return;
    }
    reply.is_success = request.battle_mode == eBattleMode::Raid;
    peer.Send(reply);
    if (!reply.is_success || request.is_continue) return;
    CS2C_RaidBattleResultSelectNotify end;
    end.select_retry = false;
    peer.Send(end);
}

// A reconnect takes the battle over on the new connection with every card's full state.
void Reconnect(Peer& peer, const C2CS_BattleReconnent& request) {
    CS2C_BattleReconnentAck reply;
    reply.socket_userindex = peer.SocketIndex();
    // A crack boss is fought on the client: its fight only moves onto the new connection.
    if (request.battle_mode == eBattleMode::RaidGuildCrackBoss) {
        reply.is_success = ResumeCrackBossFight(peer, request.battle_key);
        peer.Send(reply);
        return;
    }
    const Shared<HostedBattle> match = Find(peer.GetServer(), request.battle_key);
    if (!match || !match->battle || !peer.HasAccount() || &peer.GetAccount() != match->account) {
        peer.Send(reply);
        return;
    }
    match->peer = &peer;
    // What was played while the connection was down is not acknowledged any more.
    if (match->wait == HostedBattle::eWait::Acknowledgement)
        match->wait = match->continue_left > 0 ? HostedBattle::eWait::Continue : HostedBattle::eWait::Nothing;
    reply.is_success = true;
    // Only the decks on the board: a state names its deck by the side's battle index, so the states of a later wave
    // would overwrite those of the cards that fight now.
    reply.card_state_sync_list = ShareList<Shared<CS_CardBattleSync>>();
    for (const Shared<CardDeck>& deck : {match->battle->GetPlayerDeck_1(), match->battle->GetPlayerDeck_2()}) {
        if (!deck) continue;
        for (const Shared<Card>& card : deck->CardList())
            reply.card_state_sync_list->Add(card->CollectCardBattleSync<CS_CardBattleSync>());
    }
    peer.Send(reply);
}

}  // namespace

bool RaidBattleRuns(Server& server, int64_t raid_key) {
    const Shared<HostedBattle> match = Find(server, raid_key);
    return match && match->IsRaid() && match->battle && !match->finished;
}

namespace {

const Area kArea([](Routes& routes) {
    routes.commands["rival-leave"] = RivalLeaves;
    routes.On(SearchArenaEnemy);
    routes.On(EnterArena);
    routes.On(RequestPvP);
    routes.On(EnterPvP);
    routes.On(SearchArenaLab);
    routes.On(EnterArenaLab);
    routes.On(EnterRaidBattle);
    routes.On(ReturnToRaid);
    routes.On(Begin);
    routes.On(Acknowledge);
    routes.On(Command);
    routes.On(ChangeAuto);
    routes.On(Exit);
    routes.On(AnswerContinue);
    routes.On(Reconnect);
    routes.Accept<C2CS_BattleAutoFirstSkillChanged>();
    routes.Accept<C2CS_Battle_CardActivatedNotify>();
    routes.Accept<C2CS_BattleApplicationPause>();
    routes.on_tick.push_back(Tick);
});

}  // namespace

}  // namespace zqd::standin
