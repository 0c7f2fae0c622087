/*
 * Keeps every hosted battle in one per-server map by key and answers who sits in it, who plays a
 * card now and which connection belongs to which seat. Open files a battle with one seat and no
 * connection, Enter attaches the connection while the battle still waits to begin, and later
 * packets reach it through Find. Raid seats are also copied to a second map, which Remove leaves
 * alone, so RaidPlayer still answers after the battle has gone.
 */
#include "standin/areas/hosted_battle.h"

#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/control_packets.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/routes.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

struct HostedBattles {
    std::map<int64_t, Shared<HostedBattle>> by_key;
    // The players of each raid room's last battle, by the room's key and the player.
    std::map<int64_t, std::map<int64_t, Account*>> raid_players;
};

// The players of a battle, also those away, and of each raid room's last battle stay read.
const Area kArea([](Routes& routes) {
    routes.holders.push_back([](Server& server, std::set<const Account*>& held) {
        const HostedBattles& battles = server.State<HostedBattles>();
        for (const auto& [key, battle] : battles.by_key) {
            for (const HostedBattle::Seat& seat : battle->seats)
                if (seat.account) held.insert(seat.account);
        }
        // These account pointers outlive their battles, so they are reported here as well as those
        // of the seats.
        for (const auto& [key, players] : battles.raid_players) {
            for (const auto& [player_idx, account] : players) held.insert(account);
        }
    });
});

}  // namespace

// A seat made by Open has no peer until Enter sets one, so it counts as away until then.
bool HostedBattle::Seat::IsPresent() const {
    return peer && peer->IsOpen() && !left;
}

bool HostedBattle::Seat::Holds(const Card& card) const {
    if (!card.m_CardDeck || card.m_CardDeck->m_BattleIndex != battle_index) return false;
    // With card_index -1 every card of the side matches; with 2, only the card whose m_Index is 2.
    return card_index < 0 || card.m_Index == card_index;
}

HostedBattle::Seat* HostedBattle::CommanderOf(const Card& card) {
    for (Seat& seat : seats) {
        // The first seat that holds the card ends the search, even when its player is away, so the
        // card then falls to the server and not to a later seat.
        if (seat.Holds(card)) return seat.IsPresent() && !seat.auto_battle ? &seat : nullptr;
    }
    return nullptr;
}

HostedBattle::Seat* HostedBattle::SeatOf(const Peer& peer) {
    for (Seat& seat : seats) {
        // The connection is tried over all seats first; a player on a new connection matches no
        // peer and is found by account below.
        if (seat.peer.Get() == &peer) return &seat;
    }
    return peer.HasAccount() ? SeatOfAccount(&peer.GetAccount()) : nullptr;
}

HostedBattle::Seat* HostedBattle::SeatOfAccount(const Account* account) {
    for (Seat& seat : seats) {
        if (seat.account == account) return &seat;
    }
    return nullptr;
}

HostedBattle::Seat* HostedBattle::SeatOfReturning(Peer& peer) {
    const auto verify = As<VRL::ContentsVersionKeyPacketVerify>(peer.VerifyPacket());
    // Without a named account, the connection can only return as the account it already has.
    if (!verify || verify->account_idx == 0) return peer.HasAccount() ? SeatOfAccount(&peer.GetAccount()) : nullptr;
    Peer* game = SignedIn(peer.GetServer(), verify->account_idx);
    Seat* seat = game ? SeatOfAccount(&game->GetAccount()) : nullptr;
    // The account is set only once a seat is found, so a failed return leaves the connection as it
    // was. The seat's peer is not changed here.
    if (seat) peer.SetAccount(game->GetAccount());
    return seat;
}

bool HostedBattle::AnyPresent() const {
    for (const Seat& seat : seats) {
        if (seat.IsPresent()) return true;
    }
    return false;
}

Peer* HostedBattle::Host() const {
    for (const Seat& seat : seats) {
        // The host moves on by seat order: with the first seat away, the second one's connection
        // is answered.
        if (seat.IsPresent()) return seat.peer.Get();
    }
    return nullptr;
}

std::map<int64_t, Shared<HostedBattle>>& HostedBattle::All(Server& server) {
    return server.State<HostedBattles>().by_key;
}

Shared<HostedBattle> HostedBattle::Find(Server& server, int64_t key) {
    const auto& battles = All(server);
    // Looked up with find, since indexing the map would file an empty battle under an unknown key.
    const auto found = battles.find(key);
    return found == battles.end() ? nullptr : found->second;
}

Shared<HostedBattle> HostedBattle::Find(Peer& peer, int64_t key) {
    const Shared<HostedBattle> match = Find(peer.GetServer(), key);
    return match && match->SeatOf(peer) ? match : nullptr;
}

void HostedBattle::Remove(Server& server, const HostedBattle& match) {
    // Matched by address and not by key, so another battle filed under the same key would stay.
    std::erase_if(All(server), [&](const auto& entry) { return &*entry.second == &match; });
}

Shared<HostedBattle> HostedBattle::Open(Peer& peer, eBattleMode mode) {
    Server& server = peer.GetServer();
    const auto match = MakeShared<HostedBattle>();
    match->mode = mode;
    Seat seat;
    seat.account = &peer.GetAccount();
    seat.player_idx = Player(peer).State().player_idx;
    seat.nickname = Player(peer).State().nick_name;
    match->seats.push_back(seat);
    match->key = server.IssueKey(ServerKind::Content, seat.account);
    All(server)[match->key] = match;
    return match;
}

HostedBattle& HostedBattle::Enter(Peer& peer, int64_t key, eBattleMode mode) {
    const Shared<HostedBattle> match = Find(peer.GetServer(), key);
    // The code below dereferences the match, so it relies on Refuse not returning.
    if (!match || match->mode != mode || match->wait != eWait::Begin) Refuse("There is no battle of that key.");
    Seat* seat = peer.HasAccount() ? match->SeatOfAccount(&peer.GetAccount()) : nullptr;
    if (!seat) Refuse("The battle is another player's.");
    seat->peer = &peer;
    return *match;
}

void HostedBattle::KeepRaidPlayers(Server& server, const HostedBattle& match) {
    std::map<int64_t, Account*>& players = server.State<HostedBattles>().raid_players[match.key];
    // Cleared first, so that players of an earlier battle under the same key do not linger.
    players.clear();
    for (const Seat& seat : match.seats) players[seat.player_idx] = seat.account;
}

Account* RaidPlayer(Server& server, int64_t raid_key, int64_t player_idx) {
    const auto& rooms = server.State<HostedBattles>().raid_players;
    const auto room = rooms.find(raid_key);
    if (room == rooms.end()) return nullptr;
    const auto player = room->second.find(player_idx);
    return player == room->second.end() ? nullptr : player->second;
}

bool RaidBattleRuns(Server& server, int64_t raid_key) {
    const Shared<HostedBattle> match = HostedBattle::Find(server, raid_key);
    // The battle object is set only when the players begin, so a raid still waiting for them does
    // not count as running.
    return match && match->IsRaid() && match->battle && !match->finished;
}

bool RaidDefeatAwaits(Server& server, int64_t raid_key) {
    const Shared<HostedBattle> match = HostedBattle::Find(server, raid_key);
    return match && match->IsRaid() && match->battle && !match->finished && match->continue_left > 0;
}

}  // namespace zqd::standin
