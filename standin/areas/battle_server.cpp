// The battle server of the arena, PvP, arena-lab and raid battles, once a mode's entry has opened one: it hosts each
// battle once for all its players with the same model as the clients, takes each player's commands, tells every
// player what the battle does, plays the cards that no player holds and waits for the players' playback.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "base/checked.h"
#include "base/shared_list.h"
#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "battle/battle_setup.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "standin/accounts.h"
#include "standin/areas/hosted_battle.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// The server's clock step, and how often a waiting command's time is told.
constexpr float kStep = 0.1f;
constexpr float kWaitingNoticeSeconds = 0.5f;
// How long a raid waits for its players' answer to its continue offer before it ends in defeat; the time left is told
// each second.
constexpr float kContinueSeconds = 15.f;
// How long the defeat of a raid whose offer went unanswered still takes a revive from its players' defeat screens
// before the raid ends.
constexpr float kDefeatContinueSeconds = 15.f;
// How long a raid waits for the game connection of a player who said yes to pay for the continue.
constexpr float kPaymentSeconds = 5.f;
// How long a battle that one player has begun waits for the others to begin it before the server takes their cards.
constexpr float kBeginSeconds = 20.f;

using Seat = HostedBattle::Seat;

// The battle in which the connection has a seat; a request for another battle is refused.
HostedBattle& BattleOf(Peer& peer, int64_t key) {
    const Shared<HostedBattle> battle = HostedBattle::Find(peer, key);
    if (!battle) Refuse("There is no such battle on this connection.");
    return *battle;
}

Seat& SeatIn(HostedBattle& match, Peer& peer) {
    Seat* seat = match.SeatOf(peer);
    if (!seat) Refuse("The connection has no seat in the battle.");
    return *seat;
}

// What every player in the battle hears, but for the one named.
void TellPlayers(HostedBattle& match, const VRL::Packet& packet, const Seat* except = nullptr) {
    for (Seat& seat : match.seats) {
        if (&seat != except && seat.IsPresent()) seat.peer->Send(packet);
    }
}

// The state of every card on the board and what it did since the last batch. A state names its card by the side's
// battle index and the card's place, so the decks of other steps stay out: they would overwrite the cards that fight.
void CollectCards(Battle& battle, CS2C_BattleActionNotify& batch) {
    batch.card_state_sync_list = ShareList<Shared<CS_CardStateSync>>();
    batch.card_action_list = ShareList<Shared<CS_CardActions>>();
    for (const Shared<CardDeck>& deck : {battle.GetPlayerDeck_1(), battle.GetPlayerDeck_2()}) {
        if (!deck) continue;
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

// The batches after which the clients' playback is awaited.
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

// The finish's losers are its owner and, when both sides lost, its target.
void Decide(HostedBattle& match, int loser, int other_loser) {
    for (Seat& seat : match.seats) seat.won = loser != seat.battle_index && other_loser != seat.battle_index;
}

// Drains what the model produced into one batch for every player, answering as the runner does: a wave change brings
// its begin along.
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
            Decide(match, owner, other);
            if (match.on_finish) match.on_finish(match);
        }
    }
    CollectCards(battle, batch);
    const bool has_actions = !batch.action_list->IsEmpty();
    if (!has_actions && batch.card_action_list->IsEmpty()) return;
    const bool acknowledged = has_actions && IsAcknowledged(batch.action_list->Last()->action_type);
    for (Seat& seat : match.seats) {
        if (!seat.IsPresent()) continue;
        seat.peer->Send(batch);
        seat.client_my_step = battle.CurrentMyDeckStep();
        seat.client_enemy_step = battle.CurrentEnemyStep();
        seat.awaited |= acknowledged;
    }
    if (acknowledged) match.wait = HostedBattle::eWait::Acknowledgement;
    if (offers_continue) {
        match.continue_left = kContinueSeconds;
        match.continue_payer = nullptr;
        match.defeat_shown = false;
        for (Seat& seat : match.seats) {
            seat.declined = false;
            seat.told_defeat = false;
        }
    }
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

// The player's time ran out, automatic play took over or the player went away: the server chooses.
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
    TellPlayers(match, sync);
    if (battle.HasBattleAction()) return SendBatch(match);

    const eBattleAllDeadType state = battle.CheckAllDead(false);
    if (state == eBattleAllDeadType::BattleFinished) {
        battle.ForcedBattleFinished(battle.GetPlayerDeck_2()->m_BattleIndex, eBATTLE_FORCED_FINISHED_REASON::AllDead);
        return SendBatch(match);
    }
    if (state != eBattleAllDeadType::None) return SendBatch(match);
    const Shared<Card> actor = battle.FindActivatedCard();
    if (!actor) return;
    if (match.CommanderOf(*actor)) return AskForCommand(match, actor);
    FireAutomatically(match, *actor);
}

// The waiting notice tells the seconds left in the arena modes, but the seconds gone in a raid. Every player sees whose
// command is awaited. A player who went away meanwhile has the server choose at once.
void WaitForCommand(HostedBattle& match, float delta) {
    if (!match.CommanderOf(*match.waiting)) return ChooseForPlayer(match);
    match.command_left -= delta;
    if (match.command_left <= 0) return ChooseForPlayer(match);
    match.notice_left -= delta;
    if (match.notice_left > 0) return;
    match.notice_left = kWaitingNoticeSeconds;
    CS2C_BattleWaitingCommandNotify notice;
    notice.active_player_battle_idx = Narrow<uint8_t>(match.waiting->m_CardDeck->m_BattleIndex);
    notice.active_player_waiting_time =
        match.IsRaid() ? match.command_timeout - match.command_left : match.command_left;
    notice.sync_playing_time_real = match.battle->Time_PlayTotal;
    TellPlayers(match, notice);
}

// The fallen side's continue: answered, paid and respawned, or given up.
void Continue(HostedBattle& match, bool go_on) {
    match.wait = HostedBattle::eWait::Nothing;
    match.continue_left = 0;
    match.continue_payer = nullptr;
    if (go_on) {
        // The revived party's defeats close on every screen.
        match.defeat_shown = false;
        for (Seat& seat : match.seats) seat.told_defeat = false;
        match.battle->Respawn();
    } else {
        match.battle->ForcedBattleFinished(match.self_index, eBATTLE_FORCED_FINISHED_REASON::AllDead);
    }
    SendBatch(match);
}

// Whether the battle of that key is an instance boss's, whose leader decides for the room after a defeat.
bool IsInstanceBossRaid(Server& server, int64_t raid_key) {
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, raid_key);
    const Shared<RaidInfo> raid = room ? RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn) : nullptr;
    return raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
}

// The defeat of a raid whose offer went unanswered, shown to its players while the party may still be revived from it.
// An instance boss's players see their defeat from the fall on, without an offer.
bool ShowDefeat(Server& server, HostedBattle& match) {
    if (!match.IsRaid() || match.defeat_shown) return false;
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, match.key);
    if (!room || IsInstanceBossRaid(server, match.key)) return false;
    match.defeat_shown = true;
    match.continue_left = kDefeatContinueSeconds;
    CS2C_RaidBattleFinishedNotify defeat;
    defeat.is_victory = false;
    defeat.player_count = match.raid_cards ? match.raid_cards->Count() : 0;
    defeat.addiction_rate = 1;
    for (Seat& seat : match.seats) {
        if (!seat.IsPresent()) continue;
        seat.told_defeat = true;
        seat.peer->Send(defeat);
    }
    return true;
}

// An instance boss's leader who lets the time to decide run out decides as its no would: every player, the leader too,
// hears that the raid ends and goes to the lobby, and the room ends with the raid. The leader has not left, so
// nobody is told that it has.
bool GiveUpUndecided(Server& server, HostedBattle& match) {
    if (!IsInstanceBossRaid(server, match.key)) return false;
    CS2C_RaidBattleResultSelectNotify end;
    end.select_retry = false;
    TellPlayers(match, end);
    match.wait = HostedBattle::eWait::Over;
    match.continue_left = 0;
    const int64_t raid_key = match.key;
    HostedBattle::Remove(server, match);
    DissolveRaidRoom(server, raid_key);
    return true;
}

void WaitForContinue(Server& server, HostedBattle& match, float delta) {
    if (match.continue_payer) {
        match.payment_left -= delta;
        if (match.payment_left > 0) return;
        match.continue_payer = nullptr;
    }
    float before = match.continue_left;
    match.continue_left -= delta;
    if (match.continue_left <= 0) {
        if (GiveUpUndecided(server, match)) return;
        if (!ShowDefeat(server, match)) return Continue(match, false);
        before = 0;
    }
    if (std::ceil(match.continue_left) == std::ceil(before) && before < kContinueSeconds) return;
    CS2C_RaidBattleRewardTimeNotify notice;
    notice.remain_time = std::ceil(match.continue_left);
    notice.timer_type = eRaidRewardTimerType::WaitingContinue;
    TellPlayers(match, notice);
}

// The battle begins once all its players have begun it, or when the others keep the first waiting too long.
void Start(HostedBattle& match) {
    Peer* host = nullptr;
    for (const Seat& seat : match.seats) {
        if (seat.began && seat.IsPresent() && !host) host = seat.peer.Get();
    }
    if (!host) return;
    const G2C_AccountLoginAck& config = Player(*host).Config();
    const eGameConfigFlag flags = config.game_config ? config.game_config->gameconfig_flags : eGameConfigFlag::None;
    match.battle = match.make(BattleSetup(config.battle_config, flags, true));
    match.battle->Begin(1);
    match.battle->mBattlePlayTimeRealStart = true;
    match.wait = HostedBattle::eWait::Nothing;
    SendBatch(match);
}

bool AllBegan(const HostedBattle& match) {
    for (const Seat& seat : match.seats) {
        if (!seat.began) return false;
    }
    return true;
}

// A seat whose playback is awaited no more: its player went away, or played it back.
void Acknowledged(HostedBattle& match, Seat& seat) {
    seat.awaited = false;
    if (match.wait != HostedBattle::eWait::Acknowledgement) return;
    for (const Seat& other : match.seats) {
        if (other.awaited && other.IsPresent()) return;
    }
    match.wait = match.continue_left > 0 ? HostedBattle::eWait::Continue : HostedBattle::eWait::Nothing;
    if (match.finished) match.wait = HostedBattle::eWait::Over;
}

// Each player hears the result once, after playing the finish back.
void TellResult(HostedBattle& match, Seat& seat) {
    if (!match.finished || seat.told_result || seat.awaited || !seat.IsPresent()) return;
    seat.told_result = true;
    match.finish_notice(match, seat);
}

// Those who are away hear no more of a battle whose players have all been told its result.
void EndIfTold(Server& server, HostedBattle& match) {
    if (!match.finished) return;
    for (Seat& seat : match.seats) TellResult(match, seat);
    for (const Seat& seat : match.seats) {
        if (seat.IsPresent() && !seat.told_result) return;
    }
    match.wait = HostedBattle::eWait::Over;
    HostedBattle::Remove(server, match);
}

// A player whose connection is lost is shown to the others as away, and the server plays its cards meanwhile.
void NoticeLosses(HostedBattle& match) {
    for (Seat& seat : match.seats) {
        if (!seat.began || seat.left || seat.told_lost || (seat.peer && seat.peer->IsOpen())) continue;
        seat.told_lost = true;
        CS2C_BattlePlayerExitNotify notice;
        notice.exit_player_idx = seat.player_idx;
        notice.is_disconnected = true;
        TellPlayers(match, notice, &seat);
    }
}

// A friendly battle that one of its players has not entered in the time that their connection information gives
// ends before it begins: the battle server lets those who entered go without an error, which their popups take for
// the other player having left.
void EndUnentered(Server& server, HostedBattle& match, TimeSpan passed) {
    match.enter_left -= static_cast<float>(passed.TotalSeconds());
    if (match.enter_left > 0) return;
    for (Seat& seat : match.seats) {
        if (seat.peer && seat.peer->IsOpen()) seat.peer->Disconnect(0, "The other player did not enter the battle.");
    }
    HostedBattle::Remove(server, match);
}

// A battle between two players is held under each one's key; its time passes once.
void Tick(Server& server, TimeSpan passed) {
    std::set<const HostedBattle*> ticked;
    for (const auto& [key, held] : std::map(HostedBattle::All(server))) {
        const Shared<HostedBattle> match = held;
        if (!HostedBattle::Find(server, key) || !ticked.insert(match.Get()).second) continue;
        if (match->enter_left > 0 &&
            std::any_of(match->seats.begin(), match->seats.end(), [](const Seat& seat) { return !seat.pvp_self; })) {
            EndUnentered(server, *match, passed);
            continue;
        }
        if (match->wait == HostedBattle::eWait::Begin) {
            if (std::none_of(match->seats.begin(), match->seats.end(), [](const Seat& seat) { return seat.began; }))
                continue;
            match->begin_waited += static_cast<float>(passed.TotalSeconds());
            if (AllBegan(*match) || match->begin_waited >= kBeginSeconds) Start(*match);
            continue;
        }
        if (!match->battle) continue;
        NoticeLosses(*match);
        // Nobody plays on while every player is away; the battle waits for a reconnect.
        if (!match->AnyPresent()) continue;
        if (match->wait == HostedBattle::eWait::Acknowledgement) {
            for (Seat& seat : match->seats) {
                if (!seat.IsPresent()) Acknowledged(*match, seat);
            }
        }
        EndIfTold(server, *match);
        match->clock += passed.TotalSeconds();
        while (match->clock >= kStep && match->AnyPresent()) {
            match->clock -= kStep;
            if (match->wait == HostedBattle::eWait::Nothing) {
                Step(*match);
            } else if (match->wait == HostedBattle::eWait::Command) {
                WaitForCommand(*match, kStep);
            } else if (match->wait == HostedBattle::eWait::Continue) {
                WaitForContinue(server, *match, kStep);
            }
        }
        using enum HostedBattle::eWait;
        if (match->wait != Nothing && match->wait != Command && match->wait != Continue) match->clock = 0;
    }
}

// --- The battle itself ---

// A guild crack boss runs on its client; its raid server only hears of the begin.
void Begin(Peer& peer, const C2CS_BattleBegin& request) {
    if (request.battle_mode == eBattleMode::RaidGuildCrackBoss) return;
    HostedBattle& match = BattleOf(peer, request.battle_key);
    if (match.mode != request.battle_mode) Refuse("The battle is of another mode.");
    Seat& seat = SeatIn(match, peer);
    if (seat.began) Refuse("The battle has begun already.");
    seat.peer = &peer;
    seat.began = true;
    for (const int64_t player : match.players) {
        CS2C_BattlePlayerConnectNotify connected;
        connected.player_idx = player;
        peer.Send(connected);
    }
    // A player who begins after the others is shown to them, and joins the battle where it stands.
    if (match.wait != HostedBattle::eWait::Begin) {
        CS2C_BattlePlayerConnectNotify connected;
        connected.player_idx = seat.player_idx;
        TellPlayers(match, connected, &seat);
        return;
    }
    if (AllBegan(match)) Start(match);
}

// A client goes on playing back, and switching automatic play, until it leaves its battle page, also once the battle is
// over and let go; a connection that came back sends what it held before its battle's reconnect. Neither message asks
// for an answer, and one about a battle that the connection has no seat in is taken without a word.
Seat* SeatOfPlayer(Peer& peer, int64_t key, Shared<HostedBattle>& match) {
    match = HostedBattle::Find(peer, key);
    return match ? match->SeatOf(peer) : nullptr;
}

void Acknowledge(Peer& peer, const C2CS_BattleActionNotifyAck& request) {
    Shared<HostedBattle> match;
    Seat* seat = SeatOfPlayer(peer, request.battle_key, match);
    if (!seat || !seat->awaited) return;
    Acknowledged(*match, *seat);
    TellResult(*match, *seat);
    EndIfTold(peer.GetServer(), *match);
}

void Command(Peer& peer, const C2CS_BattleCommandSelect& request) {
    HostedBattle& match = BattleOf(peer, request.battle_key);
    const Seat& seat = SeatIn(match, peer);
    CS2C_BattleCommandSelectAck reply;
    const Shared<Card> card = match.waiting;
    reply.is_success = match.wait == HostedBattle::eWait::Command && card && match.CommanderOf(*card) == &seat &&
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

// Automatic play is each player's own: the server plays the cards of whoever has it on.
void ChangeAuto(Peer& peer, const C2CS_BattleAutoBattleChanged& request) {
    Shared<HostedBattle> match;
    Seat* seat = SeatOfPlayer(peer, request.battle_key, match);
    if (!seat) return;
    seat->auto_battle = request.is_auto_battle;
    CS2C_BattleAutoBattleChangedNotify notice;
    notice.is_auto_battle = seat->auto_battle;
    peer.Send(notice);
    if (match->wait == HostedBattle::eWait::Command && !match->CommanderOf(*match->waiting)) ChooseForPlayer(*match);
}

// The others are told of a player's pause.
void Pause(Peer& peer, const C2CS_BattleApplicationPause& request) {
    const Shared<HostedBattle> match = HostedBattle::Find(peer, request.battle_key);
    if (!match) return;
    const Seat& seat = SeatIn(*match, peer);
    CS2C_BattlePlayerAppPausedNotify notice;
    notice.player_idx = seat.player_idx;
    notice.is_paused = request.is_pause;
    TellPlayers(*match, notice, &seat);
}

// Leaving gives the battle up: the player who leaves a battle against others loses it, and they win. A raid's member
// leaves its card to the server, and the raid goes on while another player fights it.
void GiveUp(HostedBattle& match, Seat& seat) {
    if (!match.battle || match.finished || seat.left) return;
    CS2C_BattlePlayerExitNotify notice;
    notice.exit_player_idx = seat.player_idx;
    TellPlayers(match, notice, &seat);
    seat.left = true;
    seat.awaited = false;
    if (match.IsRaid() && match.AnyPresent()) {
        if (match.wait == HostedBattle::eWait::Acknowledgement) Acknowledged(match, seat);
        return;
    }
    seat.left = false;
    match.waiting = nullptr;
    match.continue_left = 0;
    match.battle->ClearActions();
    match.battle->ForcedBattleFinished(seat.battle_index, eBATTLE_FORCED_FINISHED_REASON::PlayerExit);
    match.wait = HostedBattle::eWait::Nothing;
    SendBatch(match);
}

// A guild crack boss's fighter leaves the fight, which its client ends by itself.
void Exit(Peer& peer, const C2CS_BattlePlayerExit& request) {
    if (request.battle_mode == eBattleMode::RaidGuildCrackBoss) {
        if (!LeaveCrackBossFight(peer, request.battle_key)) Refuse("There is no such fight on this connection.");
        return;
    }
    HostedBattle& match = BattleOf(peer, request.battle_key);
    GiveUp(match, SeatIn(match, peer));
}

}  // namespace

bool LeaveRaidBattle(Peer& peer, int64_t raid_key) {
    const Shared<HostedBattle> match = HostedBattle::Find(peer.GetServer(), raid_key);
    if (!match || !match->IsRaid() || !match->battle || match->finished) return false;
    Seat* seat = match->SeatOf(peer);
    if (!seat || seat->left || seat->peer.Get() != &peer) return false;
    GiveUp(*match, *seat);
    return true;
}

void EndRaidDefeat(Server& server, int64_t raid_key, bool retry) {
    const Shared<HostedBattle> match = HostedBattle::Find(server, raid_key);
    if (!match || !match->IsRaid() || !match->battle || match->finished || match->continue_left <= 0) return;
    CS2C_RaidBattleResultSelectNotify notice;
    notice.select_retry = retry;
    TellPlayers(*match, notice);
    // Those who stay are awaited in the room: nothing is left to decide in the lost battle.
    if (retry) Continue(*match, false);
}

namespace {

// "rival-leave [disconnect]" has the sample rival of every running arena, PvP or arena-lab battle leave it, or lose
// the connection: the player hears of it and wins.
std::string RivalLeaves(Server& server, const std::string& arguments) {
    const bool disconnected = arguments == "disconnect";
    int left = 0;
    for (const auto& [key, match] : std::map(HostedBattle::All(server))) {
        if (match->IsRaid() || !match->battle || match->finished || match->seats.size() != 1 || !match->AnyPresent())
            continue;
        const Shared<CardDeck>& rival_deck = match->battle->GetPlayerDeck_2();
        CS2C_BattlePlayerExitNotify notice;
        for (const int64_t player : match->players) {
            if (player != match->seats.front().player_idx) notice.exit_player_idx = player;
        }
        notice.is_disconnected = disconnected;
        TellPlayers(*match, notice);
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

// "raid-fall" fells the players' side of every running raid at once, as if the boss had beaten it: a command that is
// awaited is chosen by the server, and the raid then offers its continue or ends.
std::string FellRaidParties(Server& server, const std::string& /*arguments*/) {
    int fallen = 0;
    for (const auto& [key, match] : std::map(HostedBattle::All(server))) {
        if (!match->IsRaid() || !match->battle || match->finished || match->continue_left > 0) continue;
        match->battle->ForcedAllDead(0, eBattleAllDeadType::ForcedDead);
        if (match->wait == HostedBattle::eWait::Command) ChooseForPlayer(*match);
        ++fallen;
    }
    return std::to_string(fallen);
}

bool LeadsInstanceBoss(Server& server, const HostedBattle& match, const Seat& seat) {
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, match.key);
    return room && IsInstanceBossRaid(server, match.key) && room->IsLeader(seat.player_idx);
}

// A raid's answer to its continue offer. A yes is taken from one player, whose game connection then pays for the
// continue, which revives the party for all; another answer meanwhile is told that the party is not continued by it.
// The raid ends once every player has said no; an instance boss's, once its leader has. Without a raid battle
// that waits for it, a no tells the room that the raid ends, and a yes is refused: nothing is left to revive.
void AnswerContinue(Peer& peer, const C2CS_BattleContinue& request) {
    CS2C_BattleContinueAck reply;
    reply.is_continue = request.is_continue;
    const Shared<HostedBattle> match = HostedBattle::Find(peer, request.raid_key);
    if (match && match->IsRaid() && match->battle && !match->finished) {
        Seat& seat = SeatIn(*match, peer);
        reply.is_success = match->wait == HostedBattle::eWait::Continue;
        // Another player pays already: the party revives without this one's gems.
        if (match->continue_payer) reply.is_continue = false;
        peer.Send(reply);
        if (!reply.is_success || match->continue_payer) return;
        // An instance boss's leader decides for the room: its no ends the raid for everyone. A member's no lets that
        // member go to the lobby at once, while the others still wait for the leader.
        if (!request.is_continue && IsInstanceBossRaid(peer.GetServer(), match->key)) {
            if (LeadsInstanceBoss(peer.GetServer(), *match, seat)) {
                EndRaidDefeat(peer.GetServer(), match->key, false);
            } else {
                CS2C_RaidBattleResultSelectNotify end;
                end.select_retry = false;
                peer.Send(end);
            }
            return;
        }
        if (request.is_continue) {
            match->continue_payer = seat.account;
            match->payment_left = kPaymentSeconds;
            return;
        }
        seat.declined = true;
        const bool all_declined = std::none_of(match->seats.begin(), match->seats.end(),
                                               [](const Seat& each) { return each.IsPresent() && !each.declined; });
        if (all_declined) Continue(*match, false);
        return;
    }
    reply.is_success = request.battle_mode == eBattleMode::Raid && !request.is_continue;
    peer.Send(reply);
    if (!reply.is_success) return;
    CS2C_RaidBattleResultSelectNotify end;
    end.select_retry = false;
    peer.Send(end);
}

// A player who comes back hears who plays on and who is away, as the others heard it meanwhile: a client that built
// the battle again knows nobody online, and waits for the party until it does.
void TellWhoIsThere(const HostedBattle& match, const Seat& returned) {
    for (const Seat& seat : match.seats) {
        if (&seat == &returned) continue;
        if (seat.IsPresent()) {
            CS2C_BattlePlayerConnectNotify connected;
            connected.player_idx = seat.player_idx;
            returned.peer->Send(connected);
        } else if (seat.left || seat.told_lost) {
            CS2C_BattlePlayerExitNotify away;
            away.exit_player_idx = seat.player_idx;
            away.is_disconnected = !seat.left;
            returned.peer->Send(away);
        }
    }
}

// A reconnect takes the player's seat over on the new connection with every card's full state; the others see the
// player back.
void Reconnect(Peer& peer, const C2CS_BattleReconnent& request) {
    CS2C_BattleReconnentAck reply;
    reply.socket_userindex = peer.SocketIndex();
    // A crack boss is fought on the client: its fight only moves onto the new connection.
    if (request.battle_mode == eBattleMode::RaidGuildCrackBoss) {
        reply.is_success = ResumeCrackBossFight(peer, request.battle_key);
        peer.Send(reply);
        return;
    }
    const Shared<HostedBattle> match = HostedBattle::Find(peer.GetServer(), request.battle_key);
    Seat* seat = match ? match->SeatOfReturning(peer) : nullptr;
    if (!seat || !match->battle || seat->left || seat->told_result) {
        peer.Send(reply);
        return;
    }
    seat->peer = &peer;
    seat->began = true;
    // A client that built the battle again has no defeat on screen: the finish tells it.
    seat->told_defeat = false;
    // A raid's new connection hears the room, as the lost one did.
    if (const auto room = match->IsRaid() ? FindRaidRoom(peer.GetServer(), match->key) : nullptr)
        RoomReturned(peer, *room, seat->player_idx);
    // What was played while the connection was down is not acknowledged any more.
    Acknowledged(*match, *seat);
    if (seat->told_lost) {
        seat->told_lost = false;
        CS2C_BattlePlayerConnectNotify connected;
        connected.player_idx = seat->player_idx;
        TellPlayers(*match, connected, seat);
    }
    reply.is_success = true;
    Battle& battle = *match->battle;
    const int my_step = battle.CurrentMyDeckStep();
    const int enemy_step = battle.CurrentEnemyStep();

    // A client whose board shows an earlier step, because it built the battle again or missed a step change while
    // it was away, is moved on to the step that fights now first, as by the step change itself: each side's change
    // and its begin, with the states of the cards on the board. Only that client hears of it, and the battle waits
    // for its playback. The reply after it names the cards of the steps that fight now, which the client then shows.
    List<Shared<BattleAction>> moves;
    const auto move_on = [&](const CardDeck& deck, int step) {
        const Shared<BattleAction> change = battle.NewAction(eBattleActionType::NextBattle);
        change->owner_battle_index = Narrow<uint8_t>(deck.m_BattleIndex);
        change->owner_card_index = Narrow<uint8_t>(step);
        const Shared<BattleAction> begin = battle.NewAction(eBattleActionType::BattleBegin);
        begin->owner_battle_index = change->owner_battle_index;
        begin->intValue = step;
        begin->floatValue = -1;
        moves.Add(change);
        moves.Add(begin);
    };
    if (seat->client_enemy_step != enemy_step && battle.GetPlayerDeck_2())
        move_on(*battle.GetPlayerDeck_2(), enemy_step);
    if (seat->client_my_step != my_step && battle.GetPlayerDeck_1()) move_on(*battle.GetPlayerDeck_1(), my_step);
    if (!moves.IsEmpty()) {
        CS2C_BattleActionNotify batch;
        batch.action_list = ShareList<Shared<BattleAction>>();
        for (const Shared<BattleAction>& move : moves) batch.action_list->Add(move);
        CollectCards(battle, batch);
        peer.Send(batch);
        seat->awaited = true;
        match->wait = HostedBattle::eWait::Acknowledgement;
    }
    seat->client_my_step = my_step;
    seat->client_enemy_step = enemy_step;

    // Every card on the board, with the buffs on it, which the client shows again in place of those it clears. A
    // state names its deck by the side's battle index, so the decks of other steps stay out.
    reply.card_state_sync_list = ShareList<Shared<CS_CardBattleSync>>();
    for (const Shared<CardDeck>& deck : {battle.GetPlayerDeck_1(), battle.GetPlayerDeck_2()}) {
        if (!deck) continue;
        for (const Shared<Card>& card : deck->CardList()) {
            const auto state = card->CollectCardBattleSync<CS_CardBattleSync>();
            state->active_buffs = card->CollectActiveBuffSyncServer();
            reply.card_state_sync_list->Add(state);
        }
    }
    peer.Send(reply);
    TellWhoIsThere(*match, *seat);

    // The clock at once: the next time sync may wait for the playback of the step change.
    CS2C_BattleTimeSyncNotify sync;
    sync.sync_playing_time_real = battle.Time_PlayTotal;
    peer.Send(sync);
}

const Area kArea([](Routes& routes) {
    routes.commands["rival-leave"] = RivalLeaves;
    routes.commands["raid-fall"] = FellRaidParties;
    routes.On(Begin);
    routes.On(Acknowledge);
    routes.On(Command);
    routes.On(ChangeAuto);
    routes.On(Exit);
    routes.On(AnswerContinue);
    routes.On(Reconnect);
    routes.Accept<C2CS_BattleAutoFirstSkillChanged>();
    routes.Accept<C2CS_Battle_CardActivatedNotify>();
    routes.On(Pause);
    routes.on_tick.push_back(Tick);
});

}  // namespace

bool PayRaidContinue(Peer& game_peer, int raid_idn, int number, const std::function<void()>& pay) {
    Server& server = game_peer.GetServer();
    const Account* account = game_peer.HasAccount() ? &game_peer.GetAccount() : nullptr;
    Shared<HostedBattle> paid;
    for (const auto& [key, match] : HostedBattle::All(server)) {
        if (account && match->continue_payer == account && match->wait == HostedBattle::eWait::Continue) paid = match;
    }
    if (!paid) return false;
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, paid->key);
    // A player who built the battle again after coming back counts the revives from none: its number may be behind
    // the raid's, and it pays the price that it was offered. A number ahead of the raid's is no continue of it.
    if (!room || room->raid_idn != raid_idn || number > paid->battle->CurrentContinueCount + 1) return false;
    paid->continue_payer = nullptr;
    pay();
    Continue(*paid, true);
    return true;
}

}  // namespace zqd::standin
