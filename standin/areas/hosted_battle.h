#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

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
    // The seed of a battle that two players fight, each from a battle of their own; 0 for the key.
    int64_t pvp_seed = 0;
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
    // The steps whose decks the client's board shows: those of the last batch that reached it. A player who returns
    // to a raid builds the battle again from its first step.
    int client_my_step = 1;
    int client_enemy_step = 1;

    // The server plays every card but the player's own, also a raid friend's.
    bool IsOwn(const Card& card) const;
    bool IsRaid() const { return mode == eBattleMode::Raid; }

    // The server's battles by their keys.
    static std::map<int64_t, Shared<HostedBattle>>& All(Server& server);
    static Shared<HostedBattle> Find(Server& server, int64_t key);
    // The battle of that key that the connection fights, or else that its account fights; the members of a raid room
    // each fight a battle of the room's key.
    static Shared<HostedBattle> Find(Peer& peer, int64_t key);
    static void Remove(Server& server, const HostedBattle& match);
    // A new battle of a key that the account may enter.
    static Shared<HostedBattle> Open(Peer& peer, eBattleMode mode);
    // The battle that a connection enters: the key's own account only, and only before it begins.
    static HostedBattle& Enter(Peer& peer, int64_t key, eBattleMode mode);
};

}  // namespace zqd::standin
