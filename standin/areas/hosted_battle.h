#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {
class Battle;
class Card;
class BattleSetup;
}  // namespace zqd

namespace zqd::standin {

class Account;
class Peer;
class Server;

// One battle on the battle server, by its key, hosted once for every player in it. It outlives a dropped connection.
struct HostedBattle {
    enum class eWait { Begin, Nothing, Acknowledgement, Command, Continue, Over };

    // A player who fights the battle on a connection of its own, and the cards that the player holds: every card of
    // its side, or in a raid the one card of its seat. The server plays the cards of a seat whose player is away, has
    // left or plays automatically.
    struct Seat {
        Ref<Peer> peer;
        Account* account = nullptr;
        int64_t player_idx = 0;
        std::string nickname;
        uint8_t battle_index = 0;
        // The card's index on its side, or -1 for every card of the side.
        int card_index = -1;
        bool auto_battle = false;
        // The player has begun the battle.
        bool began = false;
        // The playback of the last acknowledged batch is awaited from this player.
        bool awaited = false;
        // The player gave the battle up; its cards are the server's.
        bool left = false;
        // The others have been told that the connection is lost.
        bool told_lost = false;
        // The player has declined the raid's continue offer.
        bool declined = false;
        // The result, once the finish is known, and whether its notice has gone out.
        bool won = false;
        bool told_result = false;
        // A raid's defeat has been shown to the player while its party could still be revived; the finish does not
        // tell it again.
        bool told_defeat = false;
        // The steps whose decks the client's board shows: those of the last batch that reached it. A player who
        // returns to a raid builds the battle again from its first step.
        int client_my_step = 1;
        int client_enemy_step = 1;
        // A friendly battle's side as the player entered it.
        Shared<CS_PvPBattleUser> pvp_self;

        // Plays its cards on a connection that is up.
        bool IsPresent() const;
        bool Holds(const Card& card) const;
    };

    eBattleMode mode = eBattleMode::Arena;
    int64_t key = 0;
    // The battle index of the side from which the server's model is built.
    uint8_t self_index = 0;
    std::vector<Seat> seats;
    // Whom the begin announces.
    List<int64_t> players;
    // The sample rival of a battle of one player.
    std::string rival_name;
    // The sides as the enter reply names them.
    Shared<CS_ArenaBattleUser> arena_self, arena_rival;
    Shared<CS_PvPBattleUser> pvp_rival;
    Shared<CS_ArenaLabBattleUser> lab_self, lab_rival;
    // What a raid's player who comes back to the battle is sent again, and the raid's cards.
    Shared<CS2C_RaidBattleReturnAck> raid_return;
    Shared<List<Shared<CS_RaidPlayerCardData>>> raid_cards;
    // Builds the battle when its players begin it, with the rules of the first one's configuration.
    std::function<Shared<Battle>(const BattleSetup&)> make;
    // Counts the result once, as the finish is known.
    std::function<void(HostedBattle&)> on_finish;
    // The mode's notice to a player after the finish was played.
    std::function<void(HostedBattle&, Seat&)> finish_notice;

    Shared<Battle> battle;
    eWait wait = eWait::Begin;
    double clock = 0;
    // The seconds left, from a friendly battle's acceptance, for its players to choose their decks and enter it.
    float enter_left = 0;
    // The seconds since the first player began, while others are awaited.
    float begin_waited = 0;
    // The card whose command is awaited, and the time it has left.
    Shared<Card> waiting;
    float command_left = 0;
    float notice_left = 0;
    float command_timeout = 0;
    // The time left to answer a continue offer.
    float continue_left = 0;
    // The player who said yes to it, whose game connection pays for it now, and how long that may take; the offer's
    // time stands still meanwhile, and no other player's yes is taken.
    const Account* continue_payer = nullptr;
    float payment_left = 0;
    // The offer's time is over and the raid's players see its defeat, from which the party may still be revived
    // until the time left runs out again.
    bool defeat_shown = false;
    // Set once the finish has gone out; its notice follows each player's acknowledgement.
    bool finished = false;
    bool draw = false;

    bool IsRaid() const { return mode == eBattleMode::Raid; }
    // The player who holds the card and plays it now, or null when the server plays it.
    Seat* CommanderOf(const Card& card);
    // The seat of the connection, or else of its account.
    Seat* SeatOf(const Peer& peer);
    Seat* SeatOfAccount(const Account* account);
    // The seat of the player who comes back on a new connection. A raid room's key admits every member of the room,
    // so the connection's account is the one that it names, when that player is signed in and has a seat.
    Seat* SeatOfReturning(Peer& peer);
    // Whether any player plays on a connection that is up.
    bool AnyPresent() const;
    // The first seat's connection, whose configuration builds the battle.
    Peer* Host() const;

    // The server's battles by their keys.
    static std::map<int64_t, Shared<HostedBattle>>& All(Server& server);
    static Shared<HostedBattle> Find(Server& server, int64_t key);
    // The battle of that key in which the connection, or else its account, has a seat.
    static Shared<HostedBattle> Find(Peer& peer, int64_t key);
    static void Remove(Server& server, const HostedBattle& match);
    // A new battle of a key that the account may enter, with the account's seat.
    static Shared<HostedBattle> Open(Peer& peer, eBattleMode mode);
    // The battle that a connection enters: a seat's own account only, and only before it begins.
    static HostedBattle& Enter(Peer& peer, int64_t key, eBattleMode mode);
    // Keeps who holds the seats of a raid's battle, for its rewards after the battle has gone.
    static void KeepRaidPlayers(Server& server, const HostedBattle& match);
};

}  // namespace zqd::standin
