#pragma once

#include <cstdint>
#include <functional>

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "standin/peer.h"
#include "standin/server.h"

namespace zqd::standin {

class Account;
class Peer;

// A player whom the stand-in seats in a raid room beside the player: a companion of the first raid's tutorial, or a
// member of a room that the stand-in opens.
struct RaidCompanion {
    const char* nickname;
    int card_idn;
};
inline constexpr RaidCompanion kRaidCompanions[] = {{"Brannoc", 1}, {"Ysolde Vane", 2}, {"Corvin", 3}};

// The raid room of a key that is still open, or none.
Shared<P_RaidRoomEnterData> FindRaidRoom(Server& server, int64_t raid_key);

// Moves the account's fight against the guild's crack boss of that key onto a new connection; false for no such fight.
bool ResumeCrackBossFight(Peer& peer, int64_t raid_key);
// The account leaves its fight against the guild's crack boss of that key, and the other fighters hear it go; false
// for no such fight.
bool LeaveCrackBossFight(Peer& peer, int64_t raid_key);

// The phase and hit points of the guild's crack boss of that raid.
Shared<CS_GuildCrackBossRaidState> CrackBossState(Server& server, int raid_idn);

// The damage that a player has dealt to the guild's crack boss of that raid on this stand-in.
int64_t CrackBossDamageDealt(Server& server, int64_t player_idx, int raid_idn);
// The damage that the guild's members have dealt to its crack boss of that raid on this stand-in.
int64_t GuildCrackBossDamageDealt(Server& server, int64_t guild_idx, int raid_idn);

// A raid's paid continue on the game connection of the player who said yes to it on the raid connection: `pay` takes
// the price (or refuses the request), and then the fallen party revives for every player in the battle. The number
// may be behind the raid's own, for a player who built the battle again after a reconnect. False, with nothing
// taken, when no continue of that raid waits for this player's payment, or the number is ahead of the raid's.
bool PayRaidContinue(Peer& game_peer, int raid_idn, int number, const std::function<void()>& pay);

// Whether the battle of the room of that key has begun and is not over.
bool RaidBattleRuns(Server& server, int64_t raid_key);
// Whether that battle's party has fallen and the battle waits for what its players decide: a continue, or an instance
// boss's retry.
bool RaidDefeatAwaits(Server& server, int64_t raid_key);
// Whether the room of that key is choosing the reward cards of its won battle.
bool RaidRewardChoiceRuns(Server& server, int64_t raid_key);
// The connection's player gives up its seat in the running battle of the room of that key, as its client has left the
// battle: the others hear it go, and the server plays its card. False when the connection holds no seat there.
bool LeaveRaidBattle(Peer& peer, int64_t raid_key);
// The leader of an instance boss has chosen in the battle's defeat, while its time to decide runs: the players still
// in the battle hear whether the room tries again, and on a retry the battle ends for them so that they come back
// into the room. Nothing for a battle that does not wait for that choice.
void EndRaidDefeat(Server& server, int64_t raid_key, bool retry);

// The account of a player who held a seat in the last battle of the room of that key, also when it is away; null for a
// member whom the stand-in played.
Account* RaidPlayer(Server& server, int64_t raid_key, int64_t player_idx);

// Whether a room's title keeps to the game configuration's length and holds nothing that no input field takes.
bool IsRaidRoomTitleAllowed(Peer& peer, const std::string& title);

// Where the player of the game connection reaches a room: the key is the player's own ticket into that room, which
// admits the player's raid connection alone and enters the room there.
CS_RaidRoomConnectionData RaidRoomConnection(Peer& game_peer, int64_t raid_key, const std::string& leader);

void CloseRaidRoom(Server& server, int64_t raid_key);
// The room of that key closes for everyone: each member's raid connection ends with the code of a room that has closed,
// and the room is gone. The number of connections that it ended.
size_t EndRaidRoom(Server& server, int64_t raid_key);
// The room of that key ends with its raid, which its players have been told of and leave by themselves: it is gone,
// and no connection is ended with the code of a room that has closed.
void DissolveRaidRoom(Server& server, int64_t raid_key);
// The keys of every room that is open.
List<int64_t> RaidRoomKeys(Server& server);

// The seats of the room that its list counts: those of its members, but for players whose connection is lost while a
// battle that cannot take them back runs (every raid's but an instance boss's), whose seats are let go for the others.
int RaidRoomSeatsTaken(Server& server, const P_RaidRoomEnterData& room);

// The raid connections of the players in the room of that key.
List<Ref<Peer>> RaidRoomPeers(Server& server, int64_t raid_key);

// The connections of the members who fight the same guild crack boss as the fight of that key, its own too.
List<Ref<Peer>> CrackBossFighters(Server& server, int64_t battle_key);

// The room's leader takes it back from its lost battle to try again: the other players' readiness ends, as the whole
// room hears, so that the retry waits for each of them to be ready anew.
void ReadyAgainForRetry(Server& server, P_RaidRoomEnterData& room, int64_t leader_idx);

// Tells the others in the room of a player who has entered it, whose raid connection now hears the room.
void RoomEntered(Peer& peer, P_RaidRoomEnterData& room, const Shared<CS_RaidPlayer>& entrant);

// The raid connection of a member who comes back to the room's battle, or reconnects to it, hears the room from now on.
void RoomReturned(Peer& peer, const P_RaidRoomEnterData& room, int64_t player_idx);

// Tells the whole room of a companion that its owner seated.
void CompanionEntered(Peer& owner, P_RaidRoomEnterData& room, const Shared<CS_RaidPlayer>& companion);

// Ends the reward choice that the connection's player takes part in, as the player has gone on to a room.
void EndRaidRewardChoice(Peer& peer);

// The room's leader takes it on after its battle: the other players' choices end, and they come back into it.
void LeaderTriesAgain(Server& server, int64_t raid_key);

}  // namespace zqd::standin
