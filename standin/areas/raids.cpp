// Raid rooms on the raid content server and the open items that a room costs.

#include <algorithm>
#include <map>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "standin/player.h"
#include "standin/raid_configs.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/player_text_rules.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// What the game server hands a player for the way into a room: the key of its raid connection, which admits that
// player's connection alone and stands for the room as its entry names it.
struct RaidTicket {
    int64_t raid_key = 0;
    int64_t player_idx = 0;
};

// The rooms, by their raid key, and the tickets into them.
struct Raids {
    std::map<int64_t, Shared<P_RaidRoomEnterData>> rooms;
    std::map<int64_t, RaidTicket> tickets;
};

Raids& RaidsOf(Server& server) {
    return server.State<Raids>();
}

}  // namespace

Shared<P_RaidRoomEnterData> FindRaidRoom(Server& server, int64_t raid_key) {
    const auto& rooms = RaidsOf(server).rooms;
    const auto found = rooms.find(raid_key);
    return found == rooms.end() ? nullptr : found->second;
}

namespace {

// "room RAID_IDN [STAGE [MEMBERS [unled]]]" opens a room as another player would, with up to three members of whom
// the first leads it, unless it is unled: then the player who enters it leads. Answers its raid key.
std::string OpenRoom(Server& server, const std::string& arguments) {
    const List<std::string> words = Split(arguments, ' ');
    const int raid_idn = Parse<int>(words.AtOr(0));
    const int stage = words.Count() > 1 ? Parse<int>(words[1]) : 1;
    const int members = words.Count() > 2 ? Parse<int>(words[2]) : 1;
    const Shared<RaidStageInfo> info = RaidInfoManager::Instance().FindRaidStage(raid_idn, stage);
    if (!info) throw Error(Format("There is no stage {0} of raid {1}", stage, raid_idn));
    if (members < 1 || members > 3) throw Error("A room opens with one to three members");
    const bool unled = words.AtOr(3) == "unled";

    const auto room = MakeShared<P_RaidRoomEnterData>();
    room->raid_idn = raid_idn;
    room->raid_stage = stage;
    room->req_level = info->ReqLevel;
    room->room_title = "Come along!";
    room->raid_key = server.IssueName();
    room->room_type = eRAID_ROOM_TYPE::Public;
    room->max_user = 4;
    constexpr eRAID_USER_STATE kStates[] = {eRAID_USER_STATE::Leader, eRAID_USER_STATE::Join, eRAID_USER_STATE::AIJoin};
    for (int i = 0; i < members; ++i) {
        const auto member = MakeShared<CS_RaidPlayer>();
        member->player_idx = 900001 + i;
        member->position = Narrow<uint8_t>(i + 1);
        member->user_nickname = kRaidCompanions[i].nickname;
        member->user_state = unled && i == 0 ? eRAID_USER_STATE::Join : kStates[i];
        member->card_idn = kRaidCompanions[i].card_idn;
        member->level = 30;
        room->raid_player_list.Add(member);
    }
    RaidsOf(server).rooms[room->raid_key] = room;
    return std::to_string(room->raid_key);
}

// The first position from 1 that nobody holds, or 0 when all are held.
uint8_t FreePosition(const P_RaidRoomEnterData& room) {
    for (int position = 1; position <= room.max_user; ++position) {
        if (!room.raid_player_list.Exists([&](const auto& member) { return member->position == position; }))
            return Narrow<uint8_t>(position);
    }
    return 0;
}

// Whether the player holds all that opening the raid asks of its leader.
bool CoversOpenCosts(Peer& peer, int raid_idn) {
    const Player player(peer);
    for (const Shared<CS_RewardData>& cost : RaidOpenCosts(peer.GetServer(), raid_idn)) {
        if (player.Count(cost->reward_type, cost->reward_value) < cost->reward_count) return false;
    }
    return true;
}

// An instance boss's leader who goes back into the room from the defeat of its fallen party tries again, which opens
// the raid anew. A leader who comes back to a battle that still runs returns to it, as a member does, for nothing.
bool IsRetry(Server& server, const P_RaidRoomEnterData& room, int64_t player_idx) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room.raid_idn);
    return raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss && room.IsLeader(player_idx) &&
           RaidDefeatAwaits(server, room.raid_key);
}

// Whether the room has a place for the player, who may be in it still.
bool HasPlaceFor(const P_RaidRoomEnterData& room, int64_t player_idx) {
    const int others =
        room.raid_player_list.FindAll([&](const auto& member) { return member->player_idx != player_idx; }).Count();
    return others < room.max_user;
}

// The room that a key entered on the raid connection stands for: the room of a ticket handed to the connection's
// player, or else the room of that key itself.
int64_t RoomKeyOf(Peer& peer, int64_t key) {
    const auto& tickets = RaidsOf(peer.GetServer()).tickets;
    const auto ticket = tickets.find(key);
    if (ticket == tickets.end() || !peer.HasAccount() || ticket->second.player_idx != Player(peer).State().player_idx)
        return key;
    return ticket->second.raid_key;
}

// Whether the game server has led the player into the room: a player enters only a room that it was handed a ticket
// for, also on a raid connection that it opened for another room.
bool IsLedInto(Server& server, int64_t player_idx, int64_t raid_key) {
    for (const auto& [key, ticket] : RaidsOf(server).tickets) {
        if (ticket.raid_key == raid_key && ticket.player_idx == player_idx) return true;
    }
    return false;
}

// The entering player is left out of the player list: the client adds that entry itself. Who enters a room without a
// leader leads it. The raid connection speaks for the player whose ticket admitted it, and for nobody else.
void EnterRoom(Peer& peer, const C2CS_RaidRoomEnter& request) {
    CS2C_RaidRoomEnterAck reply;
    Server& server = peer.GetServer();
    const int64_t own_idx = peer.HasAccount() ? Player(peer).State().player_idx : 0;
    const int64_t raid_key = RoomKeyOf(peer, request.raid_key);
    auto& rooms = RaidsOf(server).rooms;
    const auto found = rooms.find(raid_key);
    Peer* const game = SignedIn(server, own_idx);
    const bool is_retry = found != rooms.end() && IsRetry(server, *found->second, own_idx);
    // A retry without the opening costs is refused here too, for a client that has not asked the game server first.
    if (own_idx == 0 || request.player_idx != own_idx || !IsLedInto(server, own_idx, raid_key) ||
        found == rooms.end() || !HasPlaceFor(*found->second, own_idx) ||
        request.account_level < found->second->req_level ||
        (is_retry && (!game || !CoversOpenCosts(*game, found->second->raid_idn)))) {
        peer.Send(reply);
        return;
    }
    EndRaidRewardChoice(peer);
    P_RaidRoomEnterData& room = *found->second;
    // A player who goes back into the room while its battle still runs, as a defeat's way back to the room takes it,
    // has left the battle. An instance boss's leader who does so tries again with the room.
    if (RaidBattleRuns(server, raid_key)) {
        LeaveRaidBattle(peer, raid_key);
        if (is_retry) {
            ReadyAgainForRetry(server, room, own_idx);
            EndRaidDefeat(server, raid_key, true);
        }
    }
    // A player who comes back, or whom an invitation seated, keeps the seat.
    const auto before = room.GetPlayer(own_idx);
    const uint8_t kept_position = before ? before->position : 0;
    room.raid_player_list.RemoveAll([&](const auto& player) { return player->player_idx == own_idx; });

    reply.is_success = true;
    reply.enter_data = MakeShared<P_RaidRoomEnterData>(room);
    reply.enter_data->your_position = kept_position != 0 ? kept_position : FreePosition(room);
    const bool led =
        room.raid_player_list.Exists([&](const auto& member) { return room.IsLeader(member->player_idx); });
    reply.enter_data->your_state = led ? eRAID_USER_STATE::Join : eRAID_USER_STATE::Leader;

    const auto entrant = MakeShared<CS_RaidPlayer>();
    entrant->player_idx = own_idx;
    entrant->position = reply.enter_data->your_position;
    entrant->user_profile_url = request.user_profile_url;
    entrant->user_nickname = Player(peer).State().nick_name;
    entrant->user_state = reply.enter_data->your_state;
    entrant->card_idn = request.card_idn;
    entrant->level = request.level;
    entrant->enchant = request.enchant;
    entrant->fighting_power = request.fighting_power;
    room.raid_player_list.Add(entrant);
    peer.Send(reply);
    RoomEntered(peer, room, entrant);
}

}  // namespace

CS_RaidRoomConnectionData RaidRoomConnection(Peer& game_peer, int64_t raid_key, const std::string& leader) {
    Server& server = game_peer.GetServer();
    const int64_t player_idx = Player(game_peer).State().player_idx;
    auto& tickets = RaidsOf(server).tickets;
    const auto held = std::find_if(tickets.begin(), tickets.end(), [&](const auto& each) {
        return each.second.raid_key == raid_key && each.second.player_idx == player_idx;
    });
    CS_RaidRoomConnectionData connection;
    connection.raid_key =
        held != tickets.end() ? held->first : server.IssueSideKey(ServerKind::Content, game_peer.GetAccount());
    tickets[connection.raid_key] = {raid_key, player_idx};
    connection.leader_nickname = leader;
    connection.host_name = "127.0.0.1";
    connection.port = Narrow<int16_t>(server.Ports().content);
    return connection;
}

void CloseRaidRoom(Server& server, int64_t raid_key) {
    RaidsOf(server).rooms.erase(raid_key);
}

List<int64_t> RaidRoomKeys(Server& server) {
    List<int64_t> keys;
    for (const auto& [key, room] : RaidsOf(server).rooms) keys.Add(key);
    return keys;
}

bool IsRaidRoomTitleAllowed(Peer& peer, const std::string& title) {
    const Shared<CS_GameConfig>& config = Player(peer).Config().game_config;
    const int most = config ? config->raid_title_max_length : 0;
    return Utf16Length(title) <= most && IsPlainPlayerText(title);
}

namespace {

// A room that is still open can be entered again; any other is gone. A fast entry takes a room of the raid that is
// not private, has a place and that the player is not in yet.
void EnterRoomAgain(Peer& peer, const C2G_RaidRoomEnter& request) {
    G2C_RaidRoomEnterAck reply;
    reply.enter_type = request.enter_type;
    reply.room_state = eRAID_ROOM_STATE_TYPE::Destroyed;
    const int64_t player_idx = Player(peer).State().player_idx;
    Shared<P_RaidRoomEnterData> room = FindRaidRoom(peer.GetServer(), request.raid_key);
    if (request.enter_type == eRAID_ROOM_ENTER_TYPE::Fast) {
        room = nullptr;
        for (const auto& [key, open] : RaidsOf(peer.GetServer()).rooms) {
            if (open->raid_idn == request.raid_idn && open->room_type != eRAID_ROOM_TYPE::Private &&
                !open->GetPlayer(player_idx) && HasPlaceFor(*open, player_idx))
                room = open;
        }
    }
    // A check for the battle to come back to finds the room only while its battle runs.
    if (request.enter_type == eRAID_ROOM_ENTER_TYPE::Check && !RaidBattleRuns(peer.GetServer(), request.raid_key))
        room = nullptr;
    if (room) {
        reply.room_state =
            HasPlaceFor(*room, player_idx) ? eRAID_ROOM_STATE_TYPE::Available : eRAID_ROOM_STATE_TYPE::Full;
        // A leader's retry without what opening the raid asks does not meet the room's requirements. The check for
        // the battle to come back to is no retry.
        if (request.enter_type != eRAID_ROOM_ENTER_TYPE::Check && IsRetry(peer.GetServer(), *room, player_idx) &&
            !CoversOpenCosts(peer, room->raid_idn))
            reply.room_state = eRAID_ROOM_STATE_TYPE::OptionLimit;
        reply.req_level = room->req_level;
        reply.room_options = room->room_options;
        if (reply.room_state == eRAID_ROOM_STATE_TYPE::Available)
            reply.raid_room_connection = MakeShared<CS_RaidRoomConnectionData>(
                RaidRoomConnection(peer, room->raid_key, room->GetLeaderNickname()));
    }
    peer.Send(reply);
}

// The rooms of a raid's stage, six to a page, oldest first. A page past the last starts again at the first.
void RoomList(Peer& peer, const C2G_RaidRoomListGet& request) {
    constexpr int kPageSize = 6;
    List<Shared<P_RaidRoomEnterData>> rooms;
    for (const auto& [key, room] : RaidsOf(peer.GetServer()).rooms) {
        if (room->raid_idn == request.raid_idn && room->raid_stage == request.stage) rooms.Add(room);
    }
    const int pages = (rooms.Count() + kPageSize - 1) / kPageSize;
    G2C_RaidRoomListGetAck reply;
    reply.page = pages == 0 ? 0 : (request.page < 1 || request.page > pages ? 1 : request.page);
    reply.room_list = ShareList<Shared<CS_RaidRoomListData>>();
    for (int i = (reply.page - 1) * kPageSize; reply.page > 0 && i < std::min(rooms.Count(), reply.page * kPageSize);
         ++i) {
        const P_RaidRoomEnterData& room = *rooms[i];
        const auto row = MakeShared<CS_RaidRoomListData>();
        row->raid_idn = room.raid_idn;
        row->raid_stage = room.raid_stage;
        row->raid_key = room.raid_key;
        row->guild_idx = room.guild_idx;
        row->req_level = room.req_level;
        row->room_type = room.room_type;
        row->room_title = room.room_title;
        row->leader_nickname = room.GetLeaderNickname();
        row->user_count = RaidRoomSeatsTaken(peer.GetServer(), room);
        row->max_count = room.max_user;
        row->in_battle = RaidBattleRuns(peer.GetServer(), room.raid_key);
        row->room_options = room.room_options;
        row->card_list = ShareList<Shared<CS_RaidPlayerListShort>>();
        for (const auto& member : room.raid_player_list) row->card_list->Add(member->ToListShort());
        reply.room_list->Add(row);
    }
    peer.Send(reply);
}

// A new room of the player's own, which the player then enters on the raid server as its leader.
void CreateRoom(Peer& peer, const C2G_RaidRoomCreate& request) {
    // The client checks the title before it asks: its reply has no result for one that the rules refuse.
    if (!IsRaidRoomTitleAllowed(peer, request.room_title)) Refuse("That title cannot be used for a raid room.");
    G2C_RaidRoomCreateAck reply;
    const Shared<RaidStageInfo> info = RaidInfoManager::Instance().FindRaidStage(request.raid_idn, request.stage);
    if (!info) {
        reply.result = eRaidRoomCreateResult::ExpiredRaid;
        peer.Send(reply);
        return;
    }
    Server& server = peer.GetServer();
    const G2C_AccountLoginAck& account = Player(peer).State();
    if (!CoversOpenCosts(peer, request.raid_idn)) {
        reply.result = eRaidRoomCreateResult::OpenCostNotEnough;
        peer.Send(reply);
        return;
    }
    // After a battle the leader takes the same room on, and its players follow.
    if (const auto again = FindRaidRoom(server, request.raid_key);
        again && again->IsLeader(account.player_idx) && !RaidBattleRuns(server, request.raid_key)) {
        ReadyAgainForRetry(server, *again, account.player_idx);
        if (const auto leader = again->GetPlayer(account.player_idx)) leader->is_ready = false;
        LeaderTriesAgain(server, again->raid_key);
        reply.result = eRaidRoomCreateResult::Success;
        reply.raid_room_connection =
            MakeShared<CS_RaidRoomConnectionData>(RaidRoomConnection(peer, again->raid_key, account.nick_name));
        peer.Send(reply);
        return;
    }
    const auto room = MakeShared<P_RaidRoomEnterData>();
    room->raid_idn = request.raid_idn;
    room->raid_stage = request.stage;
    // A room asks at least its stage's level: a fast entry that makes one names no level of its own.
    room->req_level = std::max(request.req_level, info->ReqLevel);
    room->room_title = request.room_title;
    room->room_type = request.room_type;
    room->room_options = request.room_options;
    // The room's key, which the room lists show, admits no raid connection: each player's ticket does.
    room->raid_key = server.IssueName();
    room->max_user = 4;
    RaidsOf(server).rooms[room->raid_key] = room;
    reply.result = eRaidRoomCreateResult::Success;
    reply.raid_room_connection =
        MakeShared<CS_RaidRoomConnectionData>(RaidRoomConnection(peer, room->raid_key, account.nick_name));
    peer.Send(reply);
}

// The configuration of a kind of raid: what entering and opening it costs, and the prices of its continues.
void RaidConfig(Peer& peer, const C2G_RaidInfoGet& request) {
    const auto configs = peer.GetServer().Data().Load<G2C_RaidInfoGetAck>("raids");
    G2C_RaidInfoGetAck reply;
    reply.content_type = request.content_type;
    reply.is_reset = true;
    switch (request.content_type) {
        case eRAID_CONTENT_TYPE::InstanceBoss: reply.instance_bosss_config = configs->instance_bosss_config; break;
        case eRAID_CONTENT_TYPE::PrisonBoss: reply.prison_boss_config = configs->prison_boss_config; break;
        case eRAID_CONTENT_TYPE::PrisonBoss2: reply.prison_boss2_config = configs->prison_boss2_config; break;
        default: break;
    }
    peer.Send(reply);
}

// Buys each open item of the raid that the player lacks, at its charge price.
void BuyOpenItem(Peer& peer, const C2G_RaidOpenItemBuy& request) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(request.raid_idn);
    if (!raid || !RaidInfoManager::Instance().FindRaidStage(request.raid_idn, request.raid_stage))
        Refuse("There is no such raid stage.");
    const Shared<CS_BaseRaidConfig> config = RaidConfigOf(peer.GetServer(), raid->ContentType);

    Player player(peer);
    G2C_RaidOpenItemBuyAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    for (const auto& cost :
         config && config->open_cost_list ? *config->open_cost_list : List<Shared<CS_RaidOpenCostData>>()) {
        if (!cost->raid_idns.Contains(request.raid_idn) || !cost->charge_data) continue;
        const CS_RewardData& item = *cost->cost_data;
        if (player.Count(item.reward_type, item.reward_value) >= item.reward_count) continue;
        if (!player.Pay(*cost->charge_data, *reply.reward_apply_data)) Refuse("Not enough to buy the open item.");
        player.Grant(item, *reply.reward_apply_data);
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.commands["room"] = OpenRoom;
    routes.On(EnterRoom);
    routes.On(EnterRoomAgain);
    routes.On(CreateRoom);
    routes.On(RoomList);
    routes.On(RaidConfig);
    routes.On(BuyOpenItem);
});

}  // namespace

}  // namespace zqd::standin
