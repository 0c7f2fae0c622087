// The raid server's rooms with several players: each member's connection hears what the others do (entries, exits,
// leaders, cards, readiness, type and title), the leader invites and bans, and the server starts the battle by itself
// once every player in the room is ready. The game server relays invitations and hires mercenaries into seats.
//
// "room-close NICKNAME" closes the room of that member as a leader's leaving would: every member's connection ends
// with the code of a destroyed room. "raid-drop NICKNAME CODE" ends that member's raid connection with the code.
// "room-invite NICKNAME INVITER" has the leader INVITER invite the player of NICKNAME into the room's first free seat.
// "room-leftovers" counts the closed rooms of which the server still keeps something.

#include <algorithm>
#include <map>
#include <set>

#include "base/checked.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "net/packet_exception.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/dungeon.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_enums.h"
#include "net/packets/raid_room.h"
#include "standin/areas/guilds.h"
#include "standin/areas/supporters.h"
#include "standin/areas/tutorial_raid.h"
#include "standin/client_numbers.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/raid_configs.h"
#include "standin/raid_rooms.h"
#include "standin/routes.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// A guild supporter hired into a seat: who hired it, the employment cost that it pays for it as the battle begins, and
// whose card it is, whose slot earns that cost once it is paid.
struct HiredSupporter {
    int64_t hirer_idx = 0;
    int cost = 0;
    int64_t owner_idx = 0;
    int card_idn = 0;
};

// The raid connection of each player in each room, by the room's key and the player's index.
struct RoomPeers {
    std::map<int64_t, std::map<int64_t, Ref<Peer>>> by_room;
    // The rooms whose battle has been announced.
    std::map<int64_t, bool> starting;
    // By room, the players who have paid the begin of the battle last announced there.
    std::map<int64_t, std::set<int64_t>> paid;
    // How long each player whose raid connection has ended has been away, by room and player.
    std::map<std::pair<int64_t, int64_t>, double> away;
    // By room, the guild supporters hired into it and not yet paid for, by their seats' members' numbers.
    std::map<int64_t, std::map<int64_t, HiredSupporter>> hired;
};

// A player whose raid connection has ended leaves the room once this long has passed without a new one.
constexpr double kAwaySeconds = 10;

RoomPeers& PeersOf(Server& server) {
    return server.State<RoomPeers>();
}

// A room that has closed leaves nothing behind: its connections, its announced battle, who paid for it, who was away
// from it and the supporters hired into it.
void Forget(Server& server, int64_t raid_key) {
    RoomPeers& peers = PeersOf(server);
    peers.by_room.erase(raid_key);
    peers.starting.erase(raid_key);
    peers.paid.erase(raid_key);
    peers.hired.erase(raid_key);
    std::erase_if(peers.away, [&](const auto& each) { return each.first.first == raid_key; });
}

int64_t PlayerIdxOf(Peer& peer) {
    return peer.HasAccount() ? Player(peer).State().player_idx : 0;
}

// The room that the connection's player sits in, and the player's entry.
struct Seat {
    Shared<P_RaidRoomEnterData> room;
    Shared<CS_RaidPlayer> member;
};

Seat SeatOf(Peer& peer, int64_t raid_key) {
    const auto room = FindRaidRoom(peer.GetServer(), raid_key);
    if (!room) Refuse("There is no raid room of that key.");
    return {room, room->GetPlayer(PlayerIdxOf(peer))};
}

template <class Notice>
void TellRoom(Server& server, int64_t raid_key, const Notice& notice, int64_t except = 0) {
    for (const auto& [player_idx, peer] : PeersOf(server).by_room[raid_key]) {
        if (player_idx != except && peer) peer->Send(notice);
    }
}

Ref<Peer> PeerOfMember(Server& server, int64_t raid_key, int64_t player_idx) {
    auto& members = PeersOf(server).by_room[raid_key];
    const auto found = members.find(player_idx);
    return found == members.end() ? nullptr : found->second;
}

// The member whose nickname it is, in any room.
std::pair<Shared<P_RaidRoomEnterData>, Shared<CS_RaidPlayer>> FindMemberNamed(Server& server,
                                                                              const std::string& nickname) {
    for (const auto& [key, members] : PeersOf(server).by_room) {
        const auto room = FindRaidRoom(server, key);
        if (!room) continue;
        for (const auto& member : room->raid_player_list) {
            if (member->user_nickname == nickname) return {room, member};
        }
    }
    throw Error("Nobody of that name sits in a raid room: " + nickname);
}

bool IsPlayedHere(Server& server, int64_t raid_key, const CS_RaidPlayer& member) {
    return member.player_idx > 0 && PeerOfMember(server, raid_key, member.player_idx);
}

// Once every player whose connection is in the room is ready, the battle is announced.
void StartWhenReady(Server& server, const P_RaidRoomEnterData& room) {
    int players = 0;
    for (const auto& member : room.raid_player_list) {
        if (member->user_state == eRAID_USER_STATE::WaitingAccept) return;
        // A companion that its owner seated waits for the owner to ready it.
        if (member->player_idx < 0 && !member->is_ready) return;
        if (!IsPlayedHere(server, room.raid_key, *member)) continue;
        if (!member->is_ready) return;
        ++players;
    }
    if (players == 0 || PeersOf(server).starting[room.raid_key]) return;
    PeersOf(server).starting[room.raid_key] = true;
    PeersOf(server).paid.erase(room.raid_key);
    TellRoom(server, room.raid_key, CS2C_RaidBattlePrepareNotify());
}

// The next player in the room leads once the leader has gone.
void HandOnLead(Server& server, P_RaidRoomEnterData& room) {
    if (room.raid_player_list.Exists([&](const auto& member) { return room.IsLeader(member->player_idx); })) return;
    const auto next =
        room.raid_player_list.Find([&](const auto& member) { return IsPlayedHere(server, room.raid_key, *member); });
    if (!next) return;
    next->user_state = next->user_state == eRAID_USER_STATE::JoinPending ? eRAID_USER_STATE::LeaderJoinPending
                                                                         : eRAID_USER_STATE::Leader;
    CS2C_RaidRoomLeaderChangeNotify notice;
    notice.raid_key = room.raid_key;
    notice.new_leader_player_idx = next->player_idx;
    TellRoom(server, room.raid_key, notice);
}

// Every member's connection ends with the code of a destroyed room, and the room is gone; the number of connections.
size_t Close(Server& server, int64_t raid_key) {
    const auto members = PeersOf(server).by_room[raid_key];
    for (const auto& [player_idx, peer] : members) {
        if (peer) peer->Disconnect(ToNumber(eGameDisconnectedReason::RaidRoomDestroyed), "The room has closed.");
    }
    Forget(server, raid_key);
    CloseRaidRoom(server, raid_key);
    return members.size();
}

// The members leave. An instance boss's room closes for everyone when its leader leaves, unless its battle still runs
// for the others, and any room once no player is left in it; otherwise the next player leads, and the battle is
// announced when those who stay are all ready.
void Remove(Server& server, P_RaidRoomEnterData& room, const List<int64_t>& leaving) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room.raid_idn);
    const bool leader_left = leaving.Exists([&](int64_t player_idx) { return room.IsLeader(player_idx); });
    auto& members = PeersOf(server).by_room[room.raid_key];
    for (const int64_t player_idx : leaving) {
        room.raid_player_list.RemoveAll([&](const auto& member) { return member->player_idx == player_idx; });
        members.erase(player_idx);
    }
    const bool played =
        room.raid_player_list.Exists([&](const auto& member) { return IsPlayedHere(server, room.raid_key, *member); });
    const bool instance_boss = raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
    if (!played || (leader_left && instance_boss && !RaidBattleRuns(server, room.raid_key))) {
        Close(server, room.raid_key);
        return;
    }
    CS2C_RaidRoomExitNotify notice;
    notice.raid_key = room.raid_key;
    notice.exit_player_idx_list = ShareList<int64_t>(leaving);
    TellRoom(server, room.raid_key, notice);
    HandOnLead(server, room);
    StartWhenReady(server, room);
}

// Players whose raid connection has ended outside a battle and its reward choice, and who did not come back in time,
// leave their rooms.
void LeaveWhenAway(Server& server, TimeSpan passed) {
    RoomPeers& peers = PeersOf(server);
    std::map<int64_t, List<int64_t>> leaving;
    for (const auto& [raid_key, members] : peers.by_room) {
        for (const auto& [player_idx, peer] : members) {
            const std::pair<int64_t, int64_t> key{raid_key, player_idx};
            // A player of the battle stays while its room chooses the rewards, which deal it a card by name.
            if (peer || RaidBattleRuns(server, raid_key) || RaidRewardChoiceRuns(server, raid_key)) {
                peers.away.erase(key);
            } else if ((peers.away[key] += passed.TotalSeconds()) >= kAwaySeconds) {
                leaving[raid_key].Add(player_idx);
            }
        }
    }
    for (const auto& [raid_key, players] : leaving) {
        for (const int64_t player_idx : players) peers.away.erase({raid_key, player_idx});
        const auto room = FindRaidRoom(server, raid_key);
        if (room) {
            Remove(server, *room, players);
        } else {
            Forget(server, raid_key);
        }
    }
}

// A player whose client closes its raid connection, as it does on its way to the lobby after a raid or from the defeat
// of a raid that may still be revived, has left the room at once, and its seat in the battle that still runs; only a
// lost connection keeps the seats for a while.
void LeaveOnClose(Peer& peer) {
    if (!peer.ClientLeft()) return;
    Server& server = peer.GetServer();
    std::map<int64_t, List<int64_t>> leaving;
    for (const auto& [raid_key, members] : PeersOf(server).by_room) {
        for (const auto& [player_idx, member] : members) {
            if (member.Get() == &peer) leaving[raid_key].Add(player_idx);
        }
    }
    for (const auto& [raid_key, players] : leaving) {
        if (RaidBattleRuns(server, raid_key)) LeaveRaidBattle(peer, raid_key);
    }
    for (const auto& [raid_key, players] : leaving) {
        const auto room = FindRaidRoom(server, raid_key);
        if (room) {
            Remove(server, *room, players);
        } else {
            Forget(server, raid_key);
        }
    }
}

// A player leaves its own seat only: an exit that names another is not its to send.
void Exit(Peer& peer, const C2CS_RaidRoomExit& request) {
    const auto room = FindRaidRoom(peer.GetServer(), request.raid_key);
    if (!room || request.player_idx != PlayerIdxOf(peer) || !room->GetPlayer(request.player_idx)) return;
    Remove(peer.GetServer(), *room, {request.player_idx});
}

// Only the owner readies the companions that it seated; the whole room hears it, and nothing answers the request.
void ReadyCompanion(Peer& peer, const Seat& seat, const C2CS_RaidRoomReady& request) {
    const Shared<CS_RaidPlayer> companion = seat.room->raid_player_list.Find([&](const Shared<CS_RaidPlayer>& member) {
        return member->player_idx == request.player_idx && IsCompanionOf(*member, PlayerIdxOf(peer));
    });
    if (!companion) Refuse("No companion of yours sits there.");
    if (PeersOf(peer.GetServer()).starting[request.raid_key]) return;
    companion->is_ready = request.is_ready;
    CS2C_RaidRoomReadyNotify notice;
    notice.player_idx = companion->player_idx;
    notice.is_ready = request.is_ready;
    TellRoom(peer.GetServer(), request.raid_key, notice);
    StartWhenReady(peer.GetServer(), *seat.room);
}

void Ready(Peer& peer, const C2CS_RaidRoomReady& request) {
    const Seat seat = SeatOf(peer, request.raid_key);
    if (request.player_idx < 0) return ReadyCompanion(peer, seat, request);
    CS2C_RaidRoomReadyAck reply;
    reply.is_ready = request.is_ready;
    // A ready cannot be taken back once the battle is announced.
    reply.is_success = seat.member && !PeersOf(peer.GetServer()).starting[request.raid_key];
    if (reply.is_success) {
        seat.member->is_ready = request.is_ready;
        seat.member->use_auto_first_skill = request.use_auto_first_skill;
        CS2C_RaidRoomReadyNotify notice;
        notice.player_idx = seat.member->player_idx;
        notice.is_ready = request.is_ready;
        TellRoom(peer.GetServer(), request.raid_key, notice, seat.member->player_idx);
    }
    peer.Send(reply);
    if (reply.is_success) StartWhenReady(peer.GetServer(), *seat.room);
}

void TypeChange(Peer& peer, const C2CS_RaidRoomTypeChange& request) {
    const Seat seat = SeatOf(peer, request.raid_key);
    if (seat.member && seat.room->IsLeader(seat.member->player_idx)) seat.room->room_type = request.changed_type;
    CS2C_RaidRoomTypeChangeAck reply;
    reply.changed_type = seat.room->room_type;
    peer.Send(reply);
    CS2C_RaidRoomTypeChangeNotify notice;
    notice.raid_key = request.raid_key;
    notice.changed_type = seat.room->room_type;
    TellRoom(peer.GetServer(), request.raid_key, notice, PlayerIdxOf(peer));
}

// The leader's change, unless the title breaks the room's rules: having no answer, that change is passed over whole.
void TitleChange(Peer& peer, const C2CS_RaidRoomTitleChange& request) {
    const Seat seat = SeatOf(peer, request.raid_key);
    if (!seat.member || !seat.room->IsLeader(seat.member->player_idx)) return;
    if (!IsRaidRoomTitleAllowed(peer, request.new_title)) return;
    seat.room->room_title = request.new_title;
    seat.room->req_level = request.req_level;
    seat.room->room_options = request.room_options;
    CS2C_RaidroomTitleChangeNotify notice;
    notice.raid_key = request.raid_key;
    notice.new_title = request.new_title;
    notice.req_level = request.req_level;
    notice.room_options = request.room_options;
    TellRoom(peer.GetServer(), request.raid_key, notice);
}

// The card must be the player's own.
void CardChange(Peer& peer, const C2CS_RaidRoomCardChange& request) {
    const Seat seat = SeatOf(peer, request.raid_key);
    CS2C_RaidRoomCardChangeAck reply;
    const auto owned = request.changed_card ? Player(peer).FindCard(request.changed_card->card_idn) : nullptr;
    if (seat.member && owned) {
        seat.member->CS_CardBaseShortData::Set(*owned);
        reply.changed_card_idn = owned->card_idn;
        CS2C_RaidRoomCardChangeNotify notice;
        notice.raid_key = request.raid_key;
        notice.player_idx = seat.member->player_idx;
        notice.card_short_data = MakeShared<CS_CardBaseShortData>();
        notice.card_short_data->Set(*owned);
        TellRoom(peer.GetServer(), request.raid_key, notice, seat.member->player_idx);
    }
    peer.Send(reply);
}

// A seat that a request names is one of the room's, counted from 1; another is the client's bad request.
void CheckSeat(const P_RaidRoomEnterData& room, int position) {
    InRange(position, 1, room.max_user, "The seat");
}

// The leader's invitation takes the seat until it is answered; the room hears of it unless it is `unheard`.
void SeatGuest(Server& server, P_RaidRoomEnterData& room, int64_t player_idx, uint8_t position,
               const std::string& nickname, int card_idn, int64_t from, bool unheard = false) {
    const auto guest = MakeShared<CS_RaidPlayer>();
    guest->player_idx = player_idx;
    guest->position = position;
    guest->user_nickname = nickname;
    guest->card_idn = card_idn;
    guest->user_state = eRAID_USER_STATE::WaitingAccept;
    room.raid_player_list.RemoveAll([&](const auto& member) { return member->player_idx == player_idx; });
    room.raid_player_list.Add(guest);
    if (unheard) return;
    CS2C_RaidRoomInviteNotify notice;
    notice.invite_player_idx = player_idx;
    notice.invite_position = position;
    notice.invite_nickname = nickname;
    notice.invite_card_idn = card_idn;
    TellRoom(server, room.raid_key, notice, from);
}

// The guest is named as its own sign-in names it, whatever the leader's client wrote. The invitation of one who is not
// signed in holds the seat, unnamed and unheard by the others, until the game server's refusal has the leader take it
// back.
void Invite(Peer& peer, const C2CS_RaidRoomFriendInvite& request) {
    const Seat seat = SeatOf(peer, request.raid_key);
    if (!seat.member || !seat.room->IsLeader(seat.member->player_idx)) return;
    CheckSeat(*seat.room, request.position);
    // The leader's client offers the free seats alone.
    if (seat.room->raid_player_list.Exists([&](const auto& member) {
            return member->position == request.position && member->player_idx != request.player_idx;
        }))
        return;
    Peer* const guest = SignedIn(peer.GetServer(), request.player_idx);
    SeatGuest(peer.GetServer(), *seat.room, request.player_idx, request.position,
              guest ? Player(*guest).State().nick_name : std::string(), request.invite_card_idn,
              seat.member->player_idx, !guest);
}

void TellInvited(Server& server, const P_RaidRoomEnterData& room, int64_t leader_idx, const std::string& leader,
                 int64_t guest_idx, uint8_t position) {
    const Ref<Peer> invited = SignedIn(server, guest_idx);
    if (!invited) return;
    G2C_RaidRoomInviteRequest notice;
    notice.raid_idn = room.raid_idn;
    notice.raid_key = room.raid_key;
    notice.position = position;
    notice.requester_idx = leader_idx;
    notice.requester_nickname = leader;
    notice.content_server_id = room.content_server_id;
    invited->Send(notice);
}

// Only the room's leader invites, named as its sign-in names it; a player who is not signed in cannot be invited.
void InviteOnGame(Peer& peer, const C2G_RaidRoomFriendInvite& request) {
    G2C_RaidRoomFriendInviteAck reply;
    const G2C_AccountLoginAck& asker = Player(peer).State();
    const auto room = FindRaidRoom(peer.GetServer(), request.raid_key);
    if (room) CheckSeat(*room, request.position);
    reply.cannot_invite = !room || !room->IsLeader(asker.player_idx) || !SignedIn(peer.GetServer(), request.player_idx);
    if (!reply.cannot_invite) {
        TellInvited(peer.GetServer(), *room, asker.player_idx, asker.nick_name, request.player_idx, request.position);
    }
    peer.Send(reply);
}

void RejectInvitation(Server& server, P_RaidRoomEnterData& room, int64_t player_idx, bool is_reject) {
    const auto guest = room.GetPlayer(player_idx);
    if (!guest || guest->user_state != eRAID_USER_STATE::WaitingAccept) return;
    CS2C_RaidRoomInviteRejectNotify notice;
    notice.player_idx = player_idx;
    notice.position = guest->position;
    notice.is_reject = is_reject;
    TellRoom(server, room.raid_key, notice);
    room.raid_player_list.Remove(guest);
}

// A player whose game connection ends can no longer answer its invitations, which would hold their seats, and the
// rooms' start, until the leader took them back: they are withdrawn. One signed in again on another connection, as
// after a lost one, still answers them there.
void WithdrawInvitationsOnClose(Peer& peer) {
    if (peer.Kind() != ServerKind::Game || !peer.HasAccount()) return;
    Server& server = peer.GetServer();
    const int64_t player_idx = Player(peer).State().player_idx;
    if (SignedIn(server, player_idx)) return;
    for (const int64_t raid_key : RaidRoomKeys(server)) {
        if (const auto room = FindRaidRoom(server, raid_key)) RejectInvitation(server, *room, player_idx, false);
    }
}

// An accepted invitation leads the player into the room, whose seat the invitation holds.
void AnswerInvitation(Peer& peer, const C2G_RaidRoomInviteResponse& request) {
    const auto room = FindRaidRoom(peer.GetServer(), request.raid_key);
    const int64_t player_idx = Player(peer).State().player_idx;
    if (!request.is_accepted) {
        if (room) RejectInvitation(peer.GetServer(), *room, player_idx, true);
        return;
    }
    G2C_RaidRoomEnterAck reply;
    reply.enter_type = eRAID_ROOM_ENTER_TYPE::InviteAccept;
    reply.room_state = eRAID_ROOM_STATE_TYPE::Destroyed;
    if (room && room->GetPlayer(player_idx)) {
        reply.room_state = eRAID_ROOM_STATE_TYPE::Available;
        reply.req_level = room->req_level;
        reply.room_options = room->room_options;
        reply.raid_room_connection =
            MakeShared<CS_RaidRoomConnectionData>(RaidRoomConnection(peer, room->raid_key, room->GetLeaderNickname()));
    }
    peer.Send(reply);
}

// An invitation is the leader's to take back, as it was the leader's to send.
void CancelInvitation(Peer& peer, const C2CS_RaidRoomFriendInviteCancel& request) {
    const Seat seat = SeatOf(peer, request.raid_key);
    CS2C_RaidRoomFriendInviteCancelAck reply;
    reply.is_silent = request.is_silent;
    const auto guest = seat.room->GetPlayer(request.player_idx);
    reply.is_success = seat.member && seat.room->IsLeader(seat.member->player_idx) && guest &&
                       guest->user_state == eRAID_USER_STATE::WaitingAccept;
    if (reply.is_success) {
        CS2C_RaidRoomInviteRejectNotify notice;
        notice.player_idx = request.player_idx;
        notice.position = guest->position;
        TellRoom(peer.GetServer(), request.raid_key, notice, seat.member->player_idx);
        seat.room->raid_player_list.Remove(guest);
    }
    peer.Send(reply);
}

// The leader removes a member; a player's connection ends with the code of a ban.
void Ban(Peer& peer, const C2CS_RaidRoomPlayerBan& request) {
    const Seat seat = SeatOf(peer, request.raid_key);
    if (!seat.member || !seat.room->IsLeader(seat.member->player_idx)) return;
    if (!seat.room->GetPlayer(request.player_idx) || request.player_idx == seat.member->player_idx) return;
    const Ref<Peer> banned = PeerOfMember(peer.GetServer(), request.raid_key, request.player_idx);
    Remove(peer.GetServer(), *seat.room, {request.player_idx});
    if (banned) banned->Disconnect(ToNumber(eGameDisconnectedReason::RaidRoomBan), "You were removed from the room.");
}

// Mercenaries

List<Shared<CS_SupportMercenaryCardData>> Mercenaries(Server& server) {
    // The mercenaries are those that the dungeons offer.
    const auto list = server.Data().Load<G2C_DungeonSupportCardGetAck>("supporters")->paid_mercenary_card_list;
    return list ? *list : List<Shared<CS_SupportMercenaryCardData>>();
}

Shared<CS_SupportMercenaryCardData> FindMercenary(Server& server, int64_t mercenary_idx) {
    return Mercenaries(server).Find([&](const auto& card) { return card->mercenary_idx == mercenary_idx; });
}

void MercenaryList(Peer& peer, const C2G_BattleSupportMercenaryCardGet& request) {
    G2C_BattleSupportMercenaryCardGetAck reply;
    reply.battle_mode = request.battle_mode;
    reply.paid_mercenary_card_list = ShareList<Shared<CS_SupportMercenaryCardData>>(Mercenaries(peer.GetServer()));
    peer.Send(reply);
}

// Whether a hired card may take the seat: the room must stand and the seat be free.
eRAID_ROOM_STATE_TYPE SeatState(const Shared<P_RaidRoomEnterData>& room, int position) {
    if (!room) return eRAID_ROOM_STATE_TYPE::Destroyed;
    if (room->raid_player_list.Exists([&](const auto& member) { return member->position == position; }))
        return eRAID_ROOM_STATE_TYPE::AlreadyJoinedPosition;
    return eRAID_ROOM_STATE_TYPE::Available;
}

// The hired card sits as a member of its own under its seat's negative index, made of its owner's.
void SeatHired(Server& server, P_RaidRoomEnterData& room, const Shared<CS_RaidPlayer>& member, int64_t owner_idx,
               int position, const std::string& nickname) {
    member->player_idx = -(10 * owner_idx + position);
    member->position = position;
    member->user_nickname = nickname;
    member->user_state = eRAID_USER_STATE::AIJoin;
    member->is_ready = true;
    room.raid_player_list.Add(member);
    CS2C_RaidRoomEnterNotify notice;
    notice.raid_key = room.raid_key;
    notice.player_data = member;
    TellRoom(server, room.raid_key, notice);
}

void HireMercenary(Peer& peer, const C2G_RaidSupportMercenaryEmploy& request) {
    Server& server = peer.GetServer();
    G2C_RaidSupportMercenaryEmployAck reply;
    const auto room = FindRaidRoom(server, request.raid_key);
    const auto mercenary = FindMercenary(server, request.account_idx);
    if (room) CheckSeat(*room, request.position);
    reply.room_state = SeatState(room, request.position);
    reply.is_success =
        reply.room_state == eRAID_ROOM_STATE_TYPE::Available && mercenary && mercenary->card_idn == request.card_idn;
    if (reply.is_success) {
        const auto member = MakeShared<CS_RaidPlayer>();
        member->CS_CardBaseShortData::Set(*mercenary);
        SeatHired(server, *room, member, mercenary->mercenary_idx, request.position, mercenary->nickname);
    }
    peer.Send(reply);
}

// A mercenary's gold in a raid: its price less the player's discounts on all mercenaries and on those of raids.
int RaidMercenaryPrice(Peer& peer, const CS_SupportMercenaryCardData& mercenary) {
    return DiscountedPrice(peer, mercenary.price_gold,
                           {eGameBuffType::AllMercenaryDiscount, eGameBuffType::RaidPrisonBossMercenaryDiscount});
}

// The mercenaries of the request that the player can pay for, in its order: their gold is paid as the battle begins.
// A mercenary named again comes, and is paid, once.
List<Shared<CS_SupportMercenaryCardData>> PaidMercenaries(Peer& peer, const C2G_RaidBattlePrepare& request) {
    List<Shared<CS_SupportMercenaryCardData>> hired;
    int gold = Player(peer).Point(ePOINT_TYPE::Gold);
    for (const auto& choice : OrEmpty(request.mercenary_support_list)) {
        const auto mercenary = FindMercenary(peer.GetServer(), choice->supporter_idx);
        if (!mercenary || RaidMercenaryPrice(peer, *mercenary) > gold) continue;
        if (hired.Find([&](const auto& each) { return each->mercenary_idx == mercenary->mercenary_idx; })) continue;
        gold -= RaidMercenaryPrice(peer, *mercenary);
        hired.Add(mercenary);
    }
    return hired;
}

// The guild supporters that the player has hired into the room and that still sit there, by their members' numbers:
// each is paid for once, at the first battle's begin after its hire.
std::map<int64_t, HiredSupporter> UnpaidSupporters(Peer& peer, int64_t raid_key) {
    std::map<int64_t, HiredSupporter> unpaid;
    const auto room = FindRaidRoom(peer.GetServer(), raid_key);
    const auto hired = PeersOf(peer.GetServer()).hired.find(raid_key);
    if (!room || hired == PeersOf(peer.GetServer()).hired.end()) return unpaid;
    for (const auto& [member_idx, supporter] : hired->second) {
        if (supporter.hirer_idx == PlayerIdxOf(peer) && room->GetPlayer(member_idx)) unpaid[member_idx] = supporter;
    }
    return unpaid;
}

// The player's unpaid guild supporters in the room that the gold left after the mercenaries does not pay for, in the
// order that they are paid: they stay out of the battle as a mercenary whose gold is lacking does.
List<int64_t> UnpayableSupporters(Peer& peer, int64_t raid_key,
                                  const List<Shared<CS_SupportMercenaryCardData>>& mercenaries) {
    int64_t gold = Player(peer).Point(ePOINT_TYPE::Gold);
    for (const auto& mercenary : mercenaries) gold -= RaidMercenaryPrice(peer, *mercenary);
    List<int64_t> unpayable;
    for (const auto& [member_idx, supporter] : UnpaidSupporters(peer, raid_key)) {
        if (supporter.cost > gold) {
            unpayable.Add(member_idx);
        } else {
            gold -= supporter.cost;
        }
    }
    return unpayable;
}

// A hired supporter that is not paid for leaves its seat, and the room hears of it; its owner earns nothing.
void LeaveOutSupporters(Server& server, int64_t raid_key, const List<int64_t>& members) {
    const auto room = FindRaidRoom(server, raid_key);
    if (!room || members.IsEmpty()) return;
    for (const int64_t member_idx : members) {
        room->raid_player_list.RemoveAll([&](const auto& member) { return member->player_idx == member_idx; });
        PeersOf(server).hired[raid_key].erase(member_idx);
    }
    CS2C_RaidRoomExitNotify notice;
    notice.raid_key = raid_key;
    notice.exit_player_idx_list = ShareList<int64_t>(members);
    TellRoom(server, raid_key, notice);
}

// What the battle's begin costs the player, as the raid's configuration gives it: the entry (its charge price when the
// player chose to pay that instead of the entry item) and, for the leader, what opening the raid asks, such as an
// instance boss's key and points. A cost that the player no longer holds is passed over: its client has checked the
// entry before the ready, and the room's opening and a leader's retry are refused without the opening costs.
// The currency of the entry goes into the reply with its recharge time, which spending from a full purse starts anew;
// the other currencies paid are told with theirs, so that every client counts the recharge from the server's time.
Shared<CS_RewardApplyData> PayBattleBegin(Peer& peer, const C2G_RaidBattlePrepare& request, int64_t raid_key,
                                          const List<Shared<CS_SupportMercenaryCardData>>& mercenaries,
                                          G2C_RaidBattlePrepareAck& reply) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(request.raid_idn);
    const Shared<CS_BaseRaidConfig> config = raid ? RaidConfigOf(peer.GetServer(), raid->ContentType) : nullptr;
    if (!config) return nullptr;
    List<Shared<CS_RewardData>> costs;
    const auto entry = OrEmpty(config->enter_cost_list).Find([&](const auto& each) {
        return each->cost_data && each->raid_idns.Contains(request.raid_idn);
    });
    if (entry) costs.Add(request.use_enter_charge_point && entry->charge_data ? entry->charge_data : entry->cost_data);
    if (request.is_leader) costs.AddRange(RaidOpenCosts(peer.GetServer(), request.raid_idn));
    Player player(peer);
    const auto applied = MakeShared<CS_RewardApplyData>();
    bool paid = false;
    for (const auto& cost : costs) paid |= player.Pay(*cost, *applied);
    // The mercenaries' gold, which the check before the battle found the player to hold, and the employment cost of
    // each guild supporter that the player hired, which earns its owner that cost once it is paid. A supporter whose
    // cost the player no longer holds stays out, as a mercenary does.
    int gold = 0;
    for (const auto& mercenary : mercenaries) gold += RaidMercenaryPrice(peer, *mercenary);
    if (gold > 0) paid |= player.Pay({eREWARD_TYPE::Gold, 0, gold}, *applied);
    bool supporters_paid = false;
    List<int64_t> unpaid;
    for (const auto& [member_idx, supporter] : UnpaidSupporters(peer, raid_key)) {
        if (supporter.cost > 0 && !player.Pay({eREWARD_TYPE::Gold, 0, supporter.cost}, *applied)) {
            unpaid.Add(member_idx);
            continue;
        }
        PeersOf(peer.GetServer()).hired[raid_key].erase(member_idx);
        PayGuildMatesSupporter(peer.GetServer(), supporter.owner_idx, supporter.card_idn, supporter.cost);
        supporters_paid |= supporter.cost > 0;
    }
    LeaveOutSupporters(peer.GetServer(), raid_key, unpaid);
    paid |= supporters_paid;
    if (gold > 0 || supporters_paid) {
        reply.supporter_point_type = ePOINT_TYPE::Gold;
        reply.supporter_update_point = player.Point(ePOINT_TYPE::Gold);
    }
    if (!paid) return nullptr;
    const ePOINT_TYPE entry_point =
        costs.IsEmpty() ? ePOINT_TYPE::None : GameCalculator::Reward2Point(costs[0]->reward_type);
    if (entry && entry_point != ePOINT_TYPE::None) {
        reply.point_type = entry_point;
        reply.update_point = player.Point(entry_point);
        reply.last_charge_time = player.LastChargeTime(entry_point);
    }
    player.NotifyOtherPoints(peer, *applied);
    return applied;
}

// The key of the room of that raid in which the player sits, or 0: a battle is prepared in its room alone.
int64_t SeatedRoomOf(Peer& peer, int raid_idn) {
    Server& server = peer.GetServer();
    const int64_t player_idx = PlayerIdxOf(peer);
    for (const int64_t key : RaidRoomKeys(server)) {
        const auto room = FindRaidRoom(server, key);
        if (room && room->raid_idn == raid_idn && room->GetPlayer(player_idx)) return key;
    }
    return 0;
}

// The check before the battle names the mercenaries hired into the room. The same request, no longer a check, comes
// again as the battle begins, and takes what the battle costs, once, which its reply carries for the client to apply.
// Either is refused from a player who sits in no room of the raid, and a second payment before the room's next battle.
void PrepareBattle(Peer& peer, const C2G_RaidBattlePrepare& request) {
    const int64_t raid_key = SeatedRoomOf(peer, request.raid_idn);
    if (raid_key == 0) Refuse("The player sits in no room of that raid.");
    G2C_RaidBattlePrepareAck reply;
    reply.is_only_check = request.is_only_check;
    // A mercenary whose gold the player does not hold stays out of the battle, and so does a guild supporter whose
    // cost the gold left after the mercenaries does not pay.
    const List<Shared<CS_SupportMercenaryCardData>> mercenaries = PaidMercenaries(peer, request);
    LeaveOutSupporters(peer.GetServer(), raid_key, UnpayableSupporters(peer, raid_key, mercenaries));
    if (!request.is_only_check) {
        std::set<int64_t>& paid = PeersOf(peer.GetServer()).paid[raid_key];
        if (paid.contains(PlayerIdxOf(peer))) Refuse("The begin of that battle is paid already.");
        // Counted once it is paid: a payment that takes nothing may be asked again.
        reply.reward_apply_data = PayBattleBegin(peer, request, raid_key, mercenaries, reply);
        if (reply.reward_apply_data) paid.insert(PlayerIdxOf(peer));
    }
    reply.support_mercenary_card_list = ShareList<Shared<CS_AttributeSupportCardData>>();
    for (const auto& mercenary : mercenaries) {
        const auto card = MakeShared<CS_AttributeSupportCardData>();
        card->card_idn = mercenary->card_idn;
        card->level = mercenary->level;
        card->enchant = mercenary->enchant;
        card->fighting_power = mercenary->fighting_power;
        card->support_type = eSUPPORTER_TYPE::Mercenary;
        card->nickname = mercenary->nickname;
        card->player_idx = mercenary->mercenary_idx;
        reply.support_mercenary_card_list->Add(card);
    }
    peer.Send(reply);
}

// Guild supporters: the cards that the guild's members lend, hired into a seat as mercenaries are.

// The cards that the player's guild offers: the sample's, of the sample's members who are in it, and those that its
// other players have dispatched.
List<Shared<CS_GuildSupportCardData>> OfferedSupporters(Peer& peer) {
    List<Shared<CS_GuildSupportCardData>> cards;
    const Shared<HallGuild> guild = MemberGuild(peer);
    if (!guild) return cards;
    const auto sample = peer.GetServer().Data().Load<G2C_GuildSupporterListGetAck>("guild_supporters");
    for (const auto& card : OrEmpty(sample->supporter_card_list)) {
        if (guild->members.Exists([&](const auto& member) { return member->account_idx == card->account_idx; }))
            cards.Add(card);
    }
    for (const auto& card : GuildMatesSupporters(peer)) cards.Add(card);
    return cards;
}

void GuildSupporterList(Peer& peer, const C2G_GuildSupporterListGet&) {
    G2C_GuildSupporterListGetAck reply;
    reply.supporter_card_list = ShareList(OfferedSupporters(peer));
    reply.result = eGuildResult::Success;
    reply.is_reset = true;
    peer.Send(reply);
}

// A card that the guild offers; a player's earns its owner the hire once it is paid. The hirer pays the employment
// cost, reckoned from the card's power and its hires before this one, as the battle begins.
void HireGuildSupporter(Peer& peer, const C2G_GuildSupporterEmploy& request) {
    Server& server = peer.GetServer();
    G2C_GuildSupporterEmployAck reply;
    const auto room = FindRaidRoom(server, request.raid_key);
    const auto card = OfferedSupporters(peer).Find([&](const auto& each) {
        return each->account_idx == request.account_idx && each->card_idn == request.card_idn;
    });
    reply.result = card ? eGuildResult::Success : eGuildResult::SupportInvalid;
    if (room) CheckSeat(*room, request.position);
    reply.room_state = SeatState(room, request.position);
    if (card && reply.room_state == eRAID_ROOM_STATE_TYPE::Available) {
        const auto& guild_config = Player(peer).Config().guild_config;
        const auto& supporter_config = guild_config ? guild_config->supporter_config : nullptr;
        const int cost = supporter_config
                             ? GameCalculator::GetGuildSupportEmployCost(card->fighting_power, card->use_count,
                                                                         supporter_config->employ_cost_formula)
                             : 0;
        EmployGuildMatesSupporter(peer, card->account_idx, card->card_idn);  // nothing for the sample's cards
        const auto member = MakeShared<CS_RaidPlayer>();
        member->card_idn = card->card_idn;
        member->level = card->level;
        member->enchant = card->enchant;
        member->fighting_power = card->fighting_power;
        SeatHired(server, *room, member, card->account_idx, request.position, card->nickname);
        PeersOf(server).hired[room->raid_key][member->player_idx] = {PlayerIdxOf(peer), cost, card->account_idx,
                                                                     card->card_idn};
    }
    peer.Send(reply);
}

// Commands

// The room of the member of that name, or without a name every room; the number of connections that it ended.
std::string CloseRoom(Server& server, const std::string& arguments) {
    if (arguments.empty()) {
        size_t ended = 0;
        for (const int64_t raid_key : RaidRoomKeys(server)) ended += Close(server, raid_key);
        return std::to_string(ended);
    }
    const auto [room, member] = FindMemberNamed(server, arguments);
    return std::to_string(Close(server, room->raid_key));
}

// The number of closed rooms of which the server still keeps something.
std::string CountLeftovers(Server& server, const std::string& /*arguments*/) {
    const RoomPeers& peers = PeersOf(server);
    std::set<int64_t> kept;
    for (const auto& each : peers.by_room) kept.insert(each.first);
    for (const auto& each : peers.starting) kept.insert(each.first);
    for (const auto& each : peers.paid) kept.insert(each.first);
    for (const auto& each : peers.hired) kept.insert(each.first);
    for (const auto& each : peers.away) kept.insert(each.first.first);
    return std::to_string(
        std::ranges::count_if(kept, [&](int64_t raid_key) { return !FindRaidRoom(server, raid_key); }));
}

std::string DropMember(Server& server, const std::string& arguments) {
    const List<std::string> words = Split(arguments, ' ');
    const auto [room, member] = FindMemberNamed(server, words.AtOr(0));
    const Ref<Peer> peer = PeerOfMember(server, room->raid_key, member->player_idx);
    if (!peer) throw Error("That member has no raid connection");
    const auto code = ParseEnum<VRL::DisconnectErrorCode>(words.AtOr(1));
    peer->Disconnect(code ? ToNumber(*code) : Parse<int>(words.AtOr(1)), "");
    return {};
}

std::string InviteNamed(Server& server, const std::string& arguments) {
    const List<std::string> words = Split(arguments, ' ');
    const auto [room, leader] = FindMemberNamed(server, words.AtOr(1));
    const Ref<Peer> invited =
        SignedInPlayers(server).Find([&](Peer* peer) { return Player(*peer).State().nick_name == words.AtOr(0); });
    if (!invited) throw Error("Nobody of that name is signed in: " + words.AtOr(0));
    const G2C_AccountLoginAck& guest = Player(*invited).State();
    uint8_t position = 0;
    for (int seat = 1; seat <= room->max_user && position == 0; ++seat) {
        if (!room->raid_player_list.Exists([&](const auto& member) { return member->position == seat; }))
            position = Narrow<uint8_t>(seat);
    }
    if (position == 0) throw Error("The room is full");
    SeatGuest(server, *room, guest.player_idx, position, guest.nick_name, guest.key_card_idn, 0);
    TellInvited(server, *room, leader->player_idx, leader->user_nickname, guest.player_idx, position);
    return std::to_string(position);
}

const Area kArea([](Routes& routes) {
    routes.commands["room-close"] = CloseRoom;
    routes.commands["raid-drop"] = DropMember;
    routes.commands["room-leftovers"] = CountLeftovers;
    routes.commands["room-invite"] = InviteNamed;
    routes.On(Exit);
    routes.on_tick.push_back(LeaveWhenAway);
    routes.on_closed.push_back(LeaveOnClose);
    routes.on_closed.push_back(WithdrawInvitationsOnClose);
    routes.On(Ready);
    routes.On(TypeChange);
    routes.On(TitleChange);
    routes.On(CardChange);
    routes.On(Invite);
    routes.On(InviteOnGame);
    routes.On(AnswerInvitation);
    routes.On(CancelInvitation);
    routes.On(Ban);
    routes.On(MercenaryList);
    routes.On(HireMercenary);
    routes.On(PrepareBattle);
    routes.On(GuildSupporterList);
    routes.On(HireGuildSupporter);
});

}  // namespace

size_t EndRaidRoom(Server& server, int64_t raid_key) {
    return Close(server, raid_key);
}

void DissolveRaidRoom(Server& server, int64_t raid_key) {
    Forget(server, raid_key);
    CloseRaidRoom(server, raid_key);
}

List<Ref<Peer>> RaidRoomPeers(Server& server, int64_t raid_key) {
    List<Ref<Peer>> peers;
    const auto& rooms = PeersOf(server).by_room;
    if (const auto found = rooms.find(raid_key); found != rooms.end()) {
        for (const auto& [player_idx, peer] : found->second) {
            if (peer) peers.Add(peer);
        }
    }
    return peers;
}

void CompanionEntered(Peer& owner, P_RaidRoomEnterData& room, const Shared<CS_RaidPlayer>& companion) {
    PeersOf(owner.GetServer()).starting[room.raid_key] = false;
    CS2C_RaidRoomEnterNotify notice;
    notice.raid_key = room.raid_key;
    notice.player_data = companion;
    TellRoom(owner.GetServer(), room.raid_key, notice);
}

void ReadyAgainForRetry(Server& server, P_RaidRoomEnterData& room, int64_t leader_idx) {
    PeersOf(server).starting[room.raid_key] = false;
    for (const auto& member : room.raid_player_list) {
        if (member->player_idx <= 0 || member->player_idx == leader_idx || !member->is_ready) continue;
        member->is_ready = false;
        CS2C_RaidRoomReadyNotify notice;
        notice.player_idx = member->player_idx;
        notice.is_ready = false;
        TellRoom(server, room.raid_key, notice, leader_idx);
    }
}

int RaidRoomSeatsTaken(Server& server, const P_RaidRoomEnterData& room) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room.raid_idn);
    const bool takes_back = raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
    const bool battle_runs = RaidBattleRuns(server, room.raid_key);
    const auto& members = PeersOf(server).by_room[room.raid_key];
    int taken = 0;
    for (const auto& member : room.raid_player_list) {
        const auto peer = members.find(member->player_idx);
        const bool lost = peer != members.end() && !peer->second;
        if (!(lost && battle_runs && !takes_back)) ++taken;
    }
    return taken;
}

void RoomReturned(Peer& peer, const P_RaidRoomEnterData& room, int64_t player_idx) {
    PeersOf(peer.GetServer()).by_room[room.raid_key][player_idx] = &peer;
}

void RoomEntered(Peer& peer, P_RaidRoomEnterData& room, const Shared<CS_RaidPlayer>& entrant) {
    Server& server = peer.GetServer();
    PeersOf(server).by_room[room.raid_key][entrant->player_idx] = &peer;
    PeersOf(server).starting[room.raid_key] = false;
    CS2C_RaidRoomEnterNotify notice;
    notice.raid_key = room.raid_key;
    notice.player_data = entrant;
    TellRoom(server, room.raid_key, notice, entrant->player_idx);
}

}  // namespace zqd::standin
