// The entries of the battle server's modes: the arena's and the arena lab's searches find the sample rival at once, the
// game server pairs a PvP request with the sample rival, and a raid's battle takes the room's members. Each enter reply
// names the sides of the battle that the client then begins.

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "battle/card.h"
#include "battle/game_calculator.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/pvp.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "standin/accounts.h"
#include "standin/areas/arena_lab.h"
#include "standin/areas/arena_standing.h"
#include "standin/areas/hosted_battle.h"
#include "standin/areas/pvp_requests.h"
#include "standin/areas/quest_progress.h"
#include "standin/monster_stats.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/raid_configs.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// The seconds in which a won raid's reward is chosen.
constexpr int kRaidRewardSelectSeconds = 10;

const Json& Settings(Server& server, const std::string& mode) {
    return server.Data().Find("arena")[mode];
}

// The account's own copy of a card: the battle takes no card, and no stats, from the client.
Shared<CS_CardData> OwnedCard(const Player& player, int32_t card_idn) {
    const Shared<CS_CardData> card = player.FindCard(card_idn);
    if (!card) Refuse("The deck holds a card that the account does not own.");
    return card;
}

// The friendly battles that the account has won and lost against that player.
CS_ArenaLabPlayRoundData& RecordBetween(Account& account, int64_t rival_idx) {
    return account.Section<CS_ArenaLabPlayRoundData>(Format("pvp_record_{0}", rival_idx));
}

// One more win (1), defeat (-1) or draw (0) against that player.
void CountBetween(Account& account, int64_t rival_idx, int outcome) {
    CS_ArenaLabPlayRoundData& record = RecordBetween(account, rival_idx);
    record.win_count += outcome > 0 ? 1 : 0;
    record.defeat_count += outcome < 0 ? 1 : 0;
}

// The player's arena side: the deck's cards as the account owns them.
Shared<CS_ArenaBattleUser> ArenaSelfOf(Peer& peer, const List<int32_t>& cards) {
    Player player(peer);
    const G2C_AccountLoginAck& state = player.State();
    const auto user = MakeShared<CS_ArenaBattleUser>();
    peer.GetServer().Data().Fill(Settings(peer.GetServer(), "self"), *user);
    FillArenaSide(peer, *user);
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

// --- Arena ---

void SearchArenaEnemy(Peer& peer, const C2G_ArenaSearchEnemy& request) {
    G2C_ArenaSearchEnemyAck reply;
    if (!TakeArenaRival(peer, request, reply)) return;
    Server& server = peer.GetServer();
    const Shared<CS_ArenaBattleUser> self = ArenaSelfOf(peer, request.card_list);
    const auto rival = MakeShared<CS_ArenaBattleUser>();
    FillArenaRival(peer, *rival);
    WithStats(rival->card_list);

    const Shared<HostedBattle> match = HostedBattle::Open(peer, eBattleMode::Arena);
    match->self_index = match->seats[0].battle_index = self->battle_index;
    match->players = {self->player_idx, rival->player_idx};
    match->rival_name = rival->user_nickname;
    match->make = [key = match->key, self, rival](const BattleSetup& rules) {
        return rules.Arena(key, *self, rival, false, eBattleFlags{});
    };
    match->finish_notice = [](HostedBattle& battle, HostedBattle::Seat& seat) {
        CS2C_ArenaBattleFinishedNotify notice;
        FinishArenaBattle(*seat.peer, seat.won && !battle.draw, notice);
        seat.peer->Send(notice);
        CountDeed(seat.peer->GetServer(), *seat.account, Deed::ArenaBattle);
        if (notice.is_victory) CountDeed(seat.peer->GetServer(), *seat.account, Deed::WinArena);
    };

    reply.arena_key = match->key;
    reply.arena_host_name = "127.0.0.1";
    reply.arena_port = Narrow<int16_t>(server.Ports().content);
    match->arena_self = self;
    match->arena_rival = rival;
    peer.Send(reply);
}

void EnterArena(Peer& peer, const C2CS_ArenaEnter& request) {
    HostedBattle& match = HostedBattle::Enter(peer, request.arena_key, eBattleMode::Arena);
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
    if (RelayPvPRequest(peer, request)) return;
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

    const Shared<HostedBattle> match = HostedBattle::Open(peer, eBattleMode::PvPBattle);
    match->rival_name = rival->user_nickname;
    match->pvp_rival = rival;
    match->players = {match->seats[0].player_idx, rival->account_idx};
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

// The player names the cards; the battle takes them as the account owns them. A battle between two players begins
// once both have entered, each against the other's deck.
void EnterPvP(Peer& peer, const C2CS_PvPEnter& request) {
    HostedBattle& match = HostedBattle::Enter(peer, request.pvp_key, eBattleMode::PvPBattle);
    if (!request.battle_user_info) Refuse("The player brings no deck.");
    HostedBattle::Seat& seat = *match.SeatOf(peer);
    Player player(peer);
    const auto self = MakeShared<CS_PvPBattleUser>(*request.battle_user_info);
    self->account_idx = player.State().player_idx;
    self->user_nickname = player.State().nick_name;
    self->battle_index = seat.battle_index;
    self->card_list.Clear();
    for (const Shared<CS_AttributeCardBaseData>& card : request.battle_user_info->card_list) {
        const auto entry = MakeShared<CS_AttributeCardBaseData>();
        entry->Set(*OwnedCard(player, card->card_idn));
        self->card_list.Add(entry);
    }
    if (self->card_list.IsEmpty()) Refuse("A battle needs at least one card.");
    seat.pvp_self = self;
    if (match.seats.size() == 1) {
        // The sample rival takes the other side.
        match.self_index = seat.battle_index = self->battle_index =
            match.pvp_rival && match.pvp_rival->battle_index == 0 ? 1 : 0;
        SendPvPEnter(peer.GetServer(), match);
        return;
    }
    if (std::all_of(match.seats.begin(), match.seats.end(), [](const auto& each) { return each.pvp_self; }))
        SendPvPEnter(peer.GetServer(), match);
}

}  // namespace

void SendPvPEnter(Server& server, HostedBattle& match) {
    // The model stands on the player's side against the sample rival, and on the first side between two players.
    List<Shared<CS_PvPBattleUser>> sides;
    for (const HostedBattle::Seat& seat : match.seats) sides.Add(seat.pvp_self);
    if (match.seats.size() == 1) {
        sides.Add(match.pvp_rival);
    } else {
        sides.Sort([](const auto& a, const auto& b) { return a->battle_index < b->battle_index; });
    }
    match.self_index = sides[0]->battle_index;
    match.players = {sides[0]->account_idx, sides[1]->account_idx};
    match.make = [seed = match.key, first = sides[0], second = sides[1]](const BattleSetup& rules) {
        return rules.PvP(seed, *first, *second, eBattleFlags{});
    };
    match.finish_notice = [](HostedBattle& battle, HostedBattle::Seat& seat) {
        const HostedBattle::Seat* other = nullptr;
        for (const HostedBattle::Seat& each : battle.seats) {
            if (&each != &seat) other = &each;
        }
        CS2C_PvPBattleFinishedNotify notice;
        notice.enemy_nickname = other ? other->nickname : battle.rival_name;
        notice.is_draw = battle.draw;
        notice.is_victory = seat.won && !battle.draw;
        const int64_t rival_idx = other ? other->player_idx : battle.pvp_rival->account_idx;
        const CS_ArenaLabPlayRoundData& record = RecordBetween(*seat.account, rival_idx);
        notice.win_count = record.win_count;
        notice.defeat_count = record.defeat_count;
        seat.peer->Send(notice);
    };
    match.on_finish = [](HostedBattle& battle) {
        for (HostedBattle::Seat& seat : battle.seats) {
            const HostedBattle::Seat* other = nullptr;
            for (const HostedBattle::Seat& each : battle.seats) {
                if (&each != &seat) other = &each;
            }
            const int64_t rival_idx = other ? other->player_idx : battle.pvp_rival->account_idx;
            CountBetween(*seat.account, rival_idx, battle.draw ? 0 : seat.won ? 1 : -1);
        }
    };

    for (HostedBattle::Seat& seat : match.seats) {
        CS2C_PvPEnterAck reply;
        server.Data().Fill(Settings(server, "enter"), reply);
        reply.self_battle_idx = seat.battle_index;
        for (const Shared<CS_PvPBattleUser>& side : sides) {
            if (side != seat.pvp_self) reply.enemy_user_info = side;
        }
        reply.random_seed = match.key;
        match.command_timeout = reply.command_waiting_timeout;
        if (seat.peer) seat.peer->Send(reply);
    }
}

namespace {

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
    // The lab's cards are the season's, lent at its level.
    for (const Shared<CS_ArenaLabPlayCardData>& card : cards) {
        const auto entry = LentCard(peer, *card);
        if (!entry) Refuse("The deck holds a card that the season does not lend.");
        self->card_list.Add(entry);
    }
    const auto rival = MakeShared<CS_ArenaLabBattleUser>();
    server.Data().Fill(Settings(server, "lab_rival"), *rival);
    WithStats(rival->card_list);

    const Shared<HostedBattle> match = HostedBattle::Open(peer, eBattleMode::ArenaLab);
    match->self_index = match->seats[0].battle_index = self->battle_index;
    match->players = {self->player_idx, rival->player_idx};
    match->rival_name = rival->user_nickname;
    match->make = [key = match->key, self, rival](const BattleSetup& rules) {
        return rules.ArenaLab(key, *self, *rival, {}, {}, {}, eBattleFlags{});
    };
    match->finish_notice = [](HostedBattle& battle, HostedBattle::Seat& seat) {
        CS2C_ArenaLabBattleFinishedNotify notice;
        notice.is_win = seat.won && !battle.draw;
        const CS_ArenaLabPlayRoundData counted = CountLabBattle(*seat.peer, notice.is_win);
        notice.play_round_idx = counted.play_idx;
        notice.win_count = counted.win_count;
        notice.defeat_count = counted.defeat_count;
        notice.last_play_time = seat.peer->GetServer().Now();
        notice.enemy_nickname = battle.rival_name;
        seat.peer->Send(notice);
        CountDeed(seat.peer->GetServer(), *seat.account, Deed::ArenaLabBattle);
        if (notice.is_win) CountDeed(seat.peer->GetServer(), *seat.account, Deed::ArenaLabWin);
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
    HostedBattle& match = HostedBattle::Enter(peer, request.battle_key, eBattleMode::ArenaLab);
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

// --- Raid: the room's members fight the stage's steps in one battle; the server plays the cards of the members who
// are no players signed in, and of those who are away ---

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

// A player's card as the account owns it, in its place of the battle.
Shared<CS_RaidPlayerCardData> PlayerCard(Player& player, int32_t card_idn, uint8_t battle_idx) {
    const auto own = MakeShared<CS_RaidPlayerCardData>();
    own->Set(*OwnedCard(player, card_idn));
    own->player_idx = player.State().player_idx;
    own->card_battle_idx = battle_idx;
    own->key_card_idn = player.State().key_card_idn;
    return own;
}

// What continuing the raid's battle costs, by the config of its kind.
SharedList<Shared<CS_BattleContinueCostData>> ContinuePrices(Server& server, int32_t raid_idn) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(raid_idn);
    const Shared<CS_BaseRaidConfig> config = raid ? RaidConfigOf(server, raid->ContentType) : nullptr;
    const auto prices = ShareList<Shared<CS_BattleContinueCostData>>();
    for (const auto& cost :
         config && config->continue_cost_list ? *config->continue_cost_list : List<Shared<CS_RaidContinueCostData>>{}) {
        if (cost->raid_idns.Contains(raid_idn)) prices->Add(cost);
    }
    return prices;
}

// The first member to enter opens the room's battle under the room's key, with a seat for every member who is a
// player signed in and the players' cards as their accounts own them; the others find it open and take their seats.
// Every member's reply names the same cards, monsters and seed.
HostedBattle& OpenRaidBattle(Server& server, const Shared<P_RaidRoomEnterData>& room) {
    const Shared<HostedBattle> held = HostedBattle::Find(server, room->raid_key);
    if (held && held->IsRaid() && !held->finished) return *held;
    if (held) HostedBattle::Remove(server, *held);
    const Shared<RaidStageInfo> stage = RaidInfoManager::Instance().FindRaidStage(room->raid_idn, room->raid_stage);
    if (!stage) Refuse("The room's raid stage is unknown.");

    const auto match = MakeShared<HostedBattle>();
    match->mode = eBattleMode::Raid;
    match->key = room->raid_key;
    match->self_index = 0;
    const auto cards = MakeShared<List<Shared<CS_RaidPlayerCardData>>>();
    for (const Shared<CS_RaidPlayer>& member : room->raid_player_list) {
        const auto battle_idx = Narrow<uint8_t>(cards->Count());
        // A player signed in plays its seat on connections of its own; the stand-in plays the others.
        Peer* signed_in = SignedIn(server, member->player_idx);
        if (!signed_in) {
            cards->Add(MemberCard(*member, battle_idx));
            continue;
        }
        Account* account = &signed_in->GetAccount();
        Player player(server, *account);
        cards->Add(PlayerCard(player, member->card_idn, battle_idx));
        HostedBattle::Seat seat;
        seat.account = account;
        seat.player_idx = member->player_idx;
        seat.nickname = player.State().nick_name;
        seat.card_index = battle_idx;
        match->seats.push_back(seat);
    }
    for (const Shared<CS_RaidPlayerCardData>& card : *cards) match->players.Add(card->player_idx);
    const auto monsters = MakeShared<List<Shared<CS_RaidMonsterCardData>>>(WithStats(stage->GetMonsterList()));
    const auto prices = ContinuePrices(server, room->raid_idn);
    const Json& settings = Settings(server, "raid");
    const int play_timeout = settings["play_timeout_seconds"].AsInt();
    const int64_t model_idx = match->seats.empty() ? 0 : match->seats.front().player_idx;
    match->make = [room, model_idx, cards, monsters, play_timeout, prices](const BattleSetup& rules) {
        const Shared<Battle> battle = rules.Raid(*room, model_idx, *cards, *monsters, play_timeout, eBattleFlags{});
        battle->InitRandomModule(room->raid_key);
        if (!prices->IsEmpty()) battle->SetContinueInfo(prices, -1);
        return battle;
    };
    match->finish_notice = [count = cards->Count()](HostedBattle&, HostedBattle::Seat& seat) {
        CS2C_RaidBattleFinishedNotify notice;
        notice.is_victory = seat.won;
        notice.player_count = count;
        notice.reward_select_timeout = kRaidRewardSelectSeconds;
        notice.addiction_rate = 1;
        // A defeat that its player sees already, from which the party could have been revived, is told once.
        if (notice.is_victory || !seat.told_defeat) seat.peer->Send(notice);
        CountDeed(seat.peer->GetServer(), *seat.account, Deed::JoinRaid);
        if (notice.is_victory) CountDeed(seat.peer->GetServer(), *seat.account, Deed::KillRaidBoss);
    };

    match->raid_return = MakeShared<CS2C_RaidBattleReturnAck>();
    CS2C_RaidBattleReturnAck& enter = *match->raid_return;
    enter.is_success = true;
    enter.raidID = room->raid_idn;
    enter.roomData = room;
    enter.play_timeout_seconds = play_timeout;
    enter.command_timeout_seconds = settings["command_timeout_seconds"].AsInt();
    enter.player_card_list = *cards;
    enter.monster_card_list = *monsters;
    enter.random_seed = room->raid_key;
    enter.sync_time_per_seconds = 10;
    match->command_timeout = static_cast<float>(enter.command_timeout_seconds);
    // The battle's cards, which a member's entry completes with what it brings.
    match->raid_cards = cards;
    HostedBattle::All(server)[match->key] = match;
    HostedBattle::KeepRaidPlayers(server, *match);
    return *match;
}

void EnterRaidBattle(Peer& peer, const C2CS_RaidBattleEnter& request) {
    Server& server = peer.GetServer();
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, request.raid_key);
    if (!room) Refuse("There is no raid room of that key.");
    if (!request.card_data) Refuse("The player brings no card.");
    Player player(peer);
    const int64_t own_idx = player.State().player_idx;
    if (!room->GetPlayer(own_idx)) Refuse("The player is not in the room.");

    HostedBattle& match = OpenRaidBattle(server, room);
    HostedBattle::Seat* seat = match.SeatOfAccount(&peer.GetAccount());
    if (!seat) Refuse("The player has no seat in the room's battle.");
    seat->peer = &peer;
    // Before the battle begins, the player's card is the one it brings.
    CS2C_RaidBattleReturnAck& enter = *match.raid_return;
    if (match.wait == HostedBattle::eWait::Begin) {
        const Shared<CS_RaidPlayerCardData> own =
            PlayerCard(player, request.card_data->card_idn, Narrow<uint8_t>(seat->card_index));
        own->deck_buff_list = request.deck_buff_list;
        for (Shared<CS_RaidPlayerCardData>& card : *match.raid_cards) {
            if (card->player_idx == own_idx) card = own;
        }
        enter.player_card_list = *match.raid_cards;
    }

    CS2C_RaidBattleEnterAck reply;
    reply.play_timeout_seconds = enter.play_timeout_seconds;
    reply.command_timeout_seconds = enter.command_timeout_seconds;
    reply.sync_time_per_seconds = enter.sync_time_per_seconds;
    reply.monster_card_list = enter.monster_card_list;
    reply.player_card_list = enter.player_card_list;
    reply.random_seed = enter.random_seed;
    reply.battle_flags = enter.battle_flags;
    peer.Send(reply);
}

// A raid's player who left the battle's page comes back to the battle that still runs, on a new connection; the
// reconnect that follows brings the cards' states and the step that fights now. Meanwhile the server plays the
// player's card.
void ReturnToRaid(Peer& peer, const C2CS_RaidBattleReturn& request) {
    const Shared<HostedBattle> match = HostedBattle::Find(peer.GetServer(), request.raid_key);
    HostedBattle::Seat* seat = match ? match->SeatOfReturning(peer) : nullptr;
    if (!seat || !match->IsRaid() || !match->raid_return || !match->battle || match->finished || seat->left) {
        peer.Send(CS2C_RaidBattleReturnAck());
        return;
    }
    // The client builds the battle again from its first step; the seat is the player's again once its reconnect
    // takes it over.
    seat->peer = nullptr;
    seat->awaited = false;
    seat->client_my_step = seat->client_enemy_step = 1;
    // The room as its entry shows it to the player: the others, and the player's own seat and state.
    CS2C_RaidBattleReturnAck reply = *match->raid_return;
    if (const Shared<P_RaidRoomEnterData> room = reply.roomData) {
        reply.roomData = MakeShared<P_RaidRoomEnterData>(*room);
        if (const auto own = room->GetPlayer(seat->player_idx)) {
            reply.roomData->your_position = own->position;
            reply.roomData->your_state = own->user_state;
        }
        reply.roomData->raid_player_list.RemoveAll(
            [&](const auto& member) { return member->player_idx == seat->player_idx; });
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SearchArenaEnemy);
    routes.On(EnterArena);
    routes.On(RequestPvP);
    routes.On(EnterPvP);
    routes.On(SearchArenaLab);
    routes.On(EnterArenaLab);
    routes.On(EnterRaidBattle);
    routes.On(ReturnToRaid);
});

}  // namespace
}  // namespace zqd::standin
