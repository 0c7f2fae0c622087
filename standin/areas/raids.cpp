// Raid rooms on the raid content server, the open items that a room costs, and the guild's raids.

#include <algorithm>
#include <map>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "net/codec/describe.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_action.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "standin/accounts.h"
#include "standin/areas/guilds.h"
#include "standin/areas/supporters.h"
#include "standin/json_posts.h"
#include "standin/player.h"
#include "standin/raid_configs.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/card_info.h"
#include "tables/player_text_rules.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// The guild's crack boss that all its members fight: its phase and its cards' shared hit points.
struct CrackBoss : VRL::Record {
    ZQD_RECORD;
    int32_t raid_idn = 0;
    uint8_t phase = 1;
    List<Shared<SC_RGCB_SYNC_CARD_DATA>> cards;
    bool defeated = false;
    DateTime defeated_time;
};
ZQD_DESCRIBE_RECORD(CrackBoss, Record, ZQD_FIELD(raid_idn), ZQD_FIELD(phase), ZQD_FIELD(cards), ZQD_FIELD(defeated),
                    ZQD_FIELD(defeated_time));

// What a player or a guild, by its number, has dealt to a crack boss.
struct DealtDamage : VRL::Record {
    ZQD_RECORD;
    int64_t dealer_idx = 0;
    int32_t raid_idn = 0;
    int64_t damage = 0;
};
ZQD_DESCRIBE_RECORD(DealtDamage, Record, ZQD_FIELD(dealer_idx), ZQD_FIELD(raid_idn), ZQD_FIELD(damage));

// The crack bosses and the damage dealt to them, as the state folder keeps them.
struct CrackBossFile : VRL::Record {
    ZQD_RECORD;
    List<Shared<CrackBoss>> bosses;
    List<Shared<DealtDamage>> players;
    List<Shared<DealtDamage>> guilds;
};
ZQD_DESCRIBE_RECORD(CrackBossFile, Record, ZQD_FIELD(bosses), ZQD_FIELD(players), ZQD_FIELD(guilds));

constexpr const char* kCrackBossFile = "crack_bosses.json";

// A member's battle against the crack boss of its guild, and the connection that hears what the guild does to the boss.
struct CrackBossFight {
    int32_t raid_idn = 0;
    int64_t guild_idx = 0;
    Ref<Peer> peer;
    const Account* account = nullptr;
};

// What the game server hands a player for the way into a room: the key of its raid connection, which admits that
// player's connection alone and stands for the room as its entry names it.
struct RaidTicket {
    int64_t raid_key = 0;
    int64_t player_idx = 0;
};

// The rooms, by their raid key, the tickets into them, the crack-boss battles handed out and fought, and each crack
// boss by its raid.
struct Raids {
    std::map<int64_t, Shared<P_RaidRoomEnterData>> rooms;
    std::map<int64_t, RaidTicket> tickets;
    std::map<int64_t, CrackBossFight> crack_boss_battles;
    std::map<int64_t, CrackBossFight> crack_boss_fights;
    std::map<int32_t, CrackBoss> crack_bosses;
    // What each player has dealt to each crack boss, by player and raid, and what each guild has dealt, by guild and
    // raid: a member who leaves takes nothing of the guild's away.
    std::map<std::pair<int64_t, int32_t>, int64_t> crack_boss_damage;
    std::map<std::pair<int64_t, int32_t>, int64_t> guild_crack_boss_damage;
    bool has_read_crack_bosses = false;
};

using Damages = std::map<std::pair<int64_t, int32_t>, int64_t>;

void ReadDamages(const List<Shared<DealtDamage>>& kept, Damages& damages) {
    for (const auto& entry : kept) damages[{entry->dealer_idx, entry->raid_idn}] = entry->damage;
}

List<Shared<DealtDamage>> KeptDamages(const Damages& damages) {
    List<Shared<DealtDamage>> kept;
    for (const auto& [dealer, damage] : damages) {
        const auto entry = MakeShared<DealtDamage>();
        entry->dealer_idx = dealer.first;
        entry->raid_idn = dealer.second;
        entry->damage = damage;
        kept.Add(entry);
    }
    return kept;
}

// The crack bosses as the guilds left them in an earlier run, read at the first use.
Raids& RaidsOf(Server& server) {
    Raids& raids = server.State<Raids>();
    if (std::exchange(raids.has_read_crack_bosses, true)) return raids;
    CrackBossFile file;
    LoadStateFile(server, kCrackBossFile, "", file);
    for (const Shared<CrackBoss>& boss : file.bosses) raids.crack_bosses[boss->raid_idn] = *boss;
    ReadDamages(file.players, raids.crack_boss_damage);
    ReadDamages(file.guilds, raids.guild_crack_boss_damage);
    return raids;
}

// Keeps the crack bosses' hit points and the damage dealt to them in the state folder.
void SaveCrackBosses(Server& server) {
    const Raids& raids = RaidsOf(server);
    CrackBossFile file;
    for (const auto& [raid_idn, boss] : raids.crack_bosses) file.bosses.Add(MakeShared<CrackBoss>(boss));
    file.players = KeptDamages(raids.crack_boss_damage);
    file.guilds = KeptDamages(raids.guild_crack_boss_damage);
    SaveStateFile(server, kCrackBossFile, file);
}

}  // namespace

namespace {

// The members who fight the raid's boss now.
List<Ref<Peer>> FightersOf(Server& server, int raid_idn) {
    List<Ref<Peer>> fighters;
    for (const auto& [key, fight] : RaidsOf(server).crack_boss_fights) {
        if (fight.raid_idn == raid_idn && fight.peer) fighters.Add(fight.peer);
    }
    return fighters;
}

// The other members who fight the raid's boss hear that the player has come or gone, and how many fight it now.
void TellOtherFighters(Peer& peer, int raid_idn, eRaidGuildCrackBossPlayerNotifyType type) {
    Server& server = peer.GetServer();
    const List<Ref<Peer>> fighters = FightersOf(server, raid_idn);
    CS2C_RaidGuildCrackBossPlayerNotify notice;
    notice.nickname_list.Add(peer.HasAccount() ? Player(peer).State().nick_name : std::string());
    notice.notify_type = type;
    notice.battle_player_count = fighters.Count();
    for (const Ref<Peer>& fighter : fighters) {
        if (fighter.Get() != &peer) fighter->Send(notice);
    }
}

}  // namespace

bool ResumeCrackBossFight(Peer& peer, int64_t raid_key) {
    auto& fights = RaidsOf(peer.GetServer()).crack_boss_fights;
    const auto fight = fights.find(raid_key);
    if (fight == fights.end() || !peer.HasAccount() || fight->second.account != &peer.GetAccount()) return false;
    fight->second.peer = &peer;
    return true;
}

bool LeaveCrackBossFight(Peer& peer, int64_t raid_key) {
    auto& fights = RaidsOf(peer.GetServer()).crack_boss_fights;
    const auto fight = fights.find(raid_key);
    if (fight == fights.end() || !peer.HasAccount() || fight->second.account != &peer.GetAccount()) return false;
    const int raid_idn = fight->second.raid_idn;
    fights.erase(fight);
    TellOtherFighters(peer, raid_idn, eRaidGuildCrackBossPlayerNotifyType::PlayerExit);
    return true;
}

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
    // A title that the room's rules refuse leaves the room untitled, as the client names it by its leader.
    if (IsRaidRoomTitleAllowed(peer, request.room_title)) room->room_title = request.room_title;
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

// The guild's battles, alike for all its members.
void GuildBattles(Peer& peer, const C2G_GuildBattleListGet&) {
    G2C_GuildBattleListGetAck reply;
    if (const Shared<HallGuild> guild = MemberGuild(peer)) {
        reply.battle_info_list = ShareList(guild->battles);
        reply.result = eGuildResult::Success;
    } else {
        reply.result = eGuildResult::IsNotMember;
    }
    peer.Send(reply);
}

// The guild boss's configuration and the raids that the guild's officers have opened.
void GuildBossInfo(Peer& peer, const C2G_GuildBossRaidInfoGet&) {
    G2C_GuildBossRaidInfoGetAck reply;
    if (const Shared<HallGuild> guild = MemberGuild(peer)) {
        reply.raid_config = guild->boss_config;
        reply.raid_value_list = ShareList(guild->boss_raids);
        reply.result = eGuildResult::Success;
    } else {
        reply.result = eGuildResult::IsNotMember;
    }
    peer.Send(reply);
}

// An officer opens the guild boss with the guild's points; it then stays open for its minutes while runes last. The
// guild's history tells the members who opened it.
void OpenGuildBoss(Peer& peer, const C2G_GuildBossRaidOpen& request) {
    G2C_GuildBossRaidOpenAck reply;
    Shared<CS_Guild_User> member;
    const Shared<HallGuild> guild = MemberGuild(peer, &member);
    if (!guild) {
        reply.result = eGuildResult::IsNotMember;
        return peer.Send(reply);
    }
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    reply.last_user_type = member->guild_user_type;
    if (!HasAnyFlag(hall.AuthorityOf(member->guild_user_type), eGuildAuthority::BossRaidOpen)) {
        reply.result = eGuildResult::NotAuthorize;
        return peer.Send(reply);
    }
    const auto configs = guild->boss_config && guild->boss_config->raid_config_list
                             ? *guild->boss_config->raid_config_list
                             : List<Shared<CS_GuildBossRaidConfig>>();
    const auto config = configs.Find([&](const auto& each) { return each->raid_idn == request.raid_idn; });
    if (!config) {
        reply.open_result = eRaidOpenResult::InvalidRaid;
        return peer.Send(reply);
    }
    const DateTime now = peer.GetServer().Now();
    auto& values = guild->boss_raids;
    const auto open = values.Find([&](const auto& value) {
        return value->raid_idn == request.raid_idn && value->IsOpend(now, config->guild_raid_rune);
    });
    if (open) {
        reply.open_result = eRaidOpenResult::AlreadyOpend;
        reply.open_raid_value = open;
        return peer.Send(reply);
    }
    int cost = 0;
    for (const auto& point : config->open_cost_list ? *config->open_cost_list : List<Shared<CS_GuildPoint>>()) {
        if (point->point_type == eGUILD_POINT_TYPE::GuildPoint) cost += point->value;
    }
    CS_GuildData& info = *guild->info;
    if (info.guild_point < cost) {
        reply.result = eGuildResult::NotEnoughPoint;
        return peer.Send(reply);
    }
    info.guild_point -= cost;
    const auto value = MakeShared<CS_GuildBossRaidValue>();
    value->raid_idn = request.raid_idn;
    value->open_time = now;
    value->expire_time = now.AddMinutes(config->open_time_minutes);
    values.RemoveAll([&](const auto& each) { return each->raid_idn == request.raid_idn; });
    values.Add(value);
    reply.open_raid_value = value;
    reply.update_point_list =
        ShareList<Shared<CS_GuildPoint>>({MakeShared<CS_GuildPoint>(eGUILD_POINT_TYPE::GuildPoint, info.guild_point)});
    hall.AddHistory(*guild, eGuildHistoryType::BossRaidOpen, member->nickname, member->key_card_idn, request.raid_idn);
    hall.Save();
    peer.Send(reply);
}

// The entry ticket: the raid server's address and a key for this battle.
void CrackBossTicket(Peer& peer, const C2G_GuildCrackBossEnterInfoGet& request) {
    using Result = eGuildCrackBossEnterResult;
    G2C_GuildCrackBossEnterInfoGetAck reply;
    reply.raid_idn = request.raid_idn;
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(request.raid_idn);
    const auto supporter = request.support_select ? request.support_select->supporter_type : eSUPPORTER_TYPE::None;
    bool refused = false;

    const Shared<HallGuild> guild = MemberGuild(peer);
    if (!guild) {
        reply.result = Result::NotFoundGuild;
    } else if (!raid || raid->ContentType != eRAID_CONTENT_TYPE::GuildCrackBoss ||
               !guild->crack_bosses.Exists([&](const auto& each) { return each->raid_idn == request.raid_idn; })) {
        reply.result = Result::ExpiredRaid;
    } else if (reply.support_card = LendSupporter(peer, request.support_select, refused); refused) {
        // A card that is resting, or of no member, is not lent.
        reply.result =
            supporter == eSUPPORTER_TYPE::GuildFriend ? Result::GuildFriendNotFound : Result::SupportNotFound;
    } else {
        Server& server = peer.GetServer();
        reply.result = Result::Success;
        reply.connection_info = MakeShared<CS_RaidBattleConnectionData>();
        reply.connection_info->raid_key = server.IssueKey(ServerKind::Content, &peer.GetAccount());
        reply.connection_info->host_name = "127.0.0.1";
        reply.connection_info->port = Narrow<int16_t>(server.Ports().content);
        RaidsOf(server).crack_boss_battles[reply.connection_info->raid_key] = {request.raid_idn,
                                                                               guild->info->guild_idx};
    }
    peer.Send(reply);
}

// The raid's configuration in the player's guild, or null.
Shared<CS_GuildCrackBossRaidConfig> CrackBossConfig(Peer& peer, int raid_idn) {
    const Shared<HallGuild> guild = MemberGuild(peer);
    if (!guild || !guild->crack_boss_config) return nullptr;
    return OrEmpty(guild->crack_boss_config->raid_config_list).Find([&](const auto& each) {
        return each->raid_idn == raid_idn;
    });
}

// The battle's start, which the client reports once the raid server has let it in. It is one of the day's entries, on
// the counter that the raid's configuration names: past the free ones it costs the entry item that the player chose,
// as much as that paid entry of the day asks. A configuration that names no counter, as a guild hall kept from before
// entries were counted does, counts none: the type None is not the raid's. The guild's card that it borrowed at the
// entry rests from then on.
void CrackBossPrepare(Peer& peer, const C2G_GuildCrackBossPrepare& request) {
    G2C_GuildCrackBossPrepareAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    Player player(peer);
    const Shared<CS_GuildCrackBossRaidConfig> config = CrackBossConfig(peer, request.raid_idn);
    if (config && config->daily_count_check_type != eDailyCountCheckType::None) {
        const Shared<CS_DailyCountCheckData> entries =
            player.DailyCounter(config->daily_count_check_type, peer.GetServer().Now());
        const int paid = entries->count - config->daily_free_enter_count;
        if (paid >= 0) {
            const std::optional<CS_RewardData> price =
                PriceOf(OrEmpty(config->require_items), request.req_item_type, paid + 1);
            if (!price || !player.Pay(*price, *reply.reward_apply_data)) Refuse("The paid entry is not paid.");
        }
        entries->count += 1;
        reply.daily_count_check_data = entries;
    }
    if (request.support_select && request.support_select->supporter_type == eSUPPORTER_TYPE::GuildFriend)
        reply.friend_support_update_data = GuildFriendRest(peer, request.support_select->supporter_idx);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    peer.Send(reply);
}

// The phase's monsters at their table stats.
List<Shared<SC_RGCB_SYNC_CARD_DATA>> PhaseCards(int raid_idn, int phase) {
    const Shared<RaidStageInfo> stage = RaidInfoManager::Instance().FindRaidStage(raid_idn, phase);
    if (!stage) throw Error(Format("There is no phase {0} of raid {1}", phase, raid_idn));
    List<Shared<SC_RGCB_SYNC_CARD_DATA>> cards;
    const List<Shared<CS_RaidMonsterCardData>> monsters = stage->GetMonsterList();
    for (int position = 0; position < monsters.Count(); ++position) {
        CS_RaidMonsterCardData monster = *monsters[position];
        const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(monster.card_idn);
        if (!info) continue;
        GameCalculator::Instance().CalcCardAbility(monster);
        const auto card = MakeShared<SC_RGCB_SYNC_CARD_DATA>();
        card->idx = Narrow<uint8_t>(position);
        card->card_idn = monster.card_idn;
        card->hp = card->hp_max = monster.max_hp;
        if (info->ID == stage->BossCardID) card->SetFlag(eRGCB_SYNC_FLAG::IsBoss);
        cards.Add(card);
    }
    return cards;
}

// The boss as the guild has left it; the first phase the first time the raid is fought.
CrackBoss& CrackBossOf(Server& server, int raid_idn) {
    CrackBoss& boss = RaidsOf(server).crack_bosses[raid_idn];
    boss.raid_idn = raid_idn;
    if (boss.cards.IsEmpty()) boss.cards = PhaseCards(raid_idn, boss.phase);
    return boss;
}

Shared<SC_RGCB_SYNC_BATTLE_DATA> BattleDataOf(const CrackBoss& boss, int player_count) {
    const auto data = MakeShared<SC_RGCB_SYNC_BATTLE_DATA>();
    data->phase = boss.phase;
    data->curr_battle_player_count = player_count;
    data->card_list = ShareList<Shared<SC_RGCB_SYNC_CARD_DATA>>();
    for (const auto& card : boss.cards) data->card_list->Add(MakeShared<SC_RGCB_SYNC_CARD_DATA>(*card));
    return data;
}

void TellFighters(Server& server, int raid_idn, const Shared<_P_RaidGuildCrackBossBattleActionData>& item) {
    CS2C_RaidGuildCrackBossBattleActionNotify notice;
    notice.action_list = ShareList<Shared<_P_RaidGuildCrackBossBattleActionData>>({item});
    for (const Ref<Peer>& fighter : FightersOf(server, raid_idn)) fighter->Send(notice);
}

// The fallen boss's next phase comes in for every fighter; after the last phase the boss is defeated.
void BossFell(Server& server, int raid_idn, CrackBoss& boss) {
    const auto item = MakeShared<_P_RaidGuildCrackBossBattleActionData>();
    if (!RaidInfoManager::Instance().FindRaidStage(raid_idn, boss.phase + 1)) {
        boss.defeated = true;
        boss.defeated_time = server.Now();
        item->action_type = eBattleActionType::BossDefeat;
        return TellFighters(server, raid_idn, item);
    }
    ++boss.phase;
    boss.cards = PhaseCards(raid_idn, boss.phase);
    item->action_type = eBattleActionType::ChangePhase;
    item->byte_value = boss.phase;
    item->p_sync_data = MakeShared<_P_RaidGuildCrackBossBattleSyncData>();
    item->p_sync_data->sync_battle_data = BattleDataOf(boss, FightersOf(server, raid_idn).Count());
    item->p_sync_data->ignore_enemy_skill_list = ShareList<int32_t>();
    TellFighters(server, raid_idn, item);
}

// The boss's phase and hit points as the guild has left them.
void FillCrackBossState(const CrackBoss& boss, CS_GuildCrackBossRaidState& state) {
    state.current_phase = boss.phase;
    state.boss_finished_time = boss.defeated ? boss.defeated_time : DateTime::MinValue();
    state.boss_hp_current = state.boss_hp_max = 0;
    for (const auto& card : boss.cards) {
        if (!card->HasFlag(eRGCB_SYNC_FLAG::IsBoss)) continue;
        state.boss_hp_current += card->hp;
        state.boss_hp_max += card->hp_max;
    }
}

// The guild's crack bosses, with each boss's state on the raid server.
void CrackBossInfo(Peer& peer, const C2G_GuildCrackBossRaidInfoGet&) {
    G2C_GuildCrackBossRaidInfoGetAck reply;
    if (const Shared<HallGuild> guild = MemberGuild(peer)) {
        reply.raid_config = guild->crack_boss_config;
        reply.raid_info_list = ShareList<Shared<CS_GuildCrackBossRaidInfo>>();
        for (const auto& held : guild->crack_bosses) {
            const auto info = MakeShared<CS_GuildCrackBossRaidInfo>(*held);
            CS_GuildCrackBossRaidState state;
            FillCrackBossState(CrackBossOf(peer.GetServer(), info->raid_idn), state);
            info->UpdateState(state);
            reply.raid_info_list->Add(info);
        }
        reply.result = eGuildResult::Success;
    } else {
        reply.result = eGuildResult::IsNotMember;
    }
    peer.Send(reply);
}

// "crackboss-hp RAID_IDN HP" leaves the guild's crack boss at most that many hit points, as other members would; at 0
// it falls at once.
std::string WoundCrackBoss(Server& server, const std::string& arguments) {
    const List<std::string> words = Split(arguments, ' ');
    const int raid_idn = Parse<int>(words.AtOr(0));
    const int hp = Parse<int>(words.AtOr(1));
    CrackBoss& boss = CrackBossOf(server, raid_idn);
    if (boss.defeated) return "defeated";
    bool fell = false;
    for (const auto& card : boss.cards) {
        if (!card->HasFlag(eRGCB_SYNC_FLAG::IsBoss)) continue;
        card->hp = std::clamp(hp, 0, card->hp);
        fell |= card->hp == 0;
    }
    if (fell) BossFell(server, raid_idn, boss);
    SaveCrackBosses(server);
    return std::to_string(boss.phase);
}

// "crackboss-season RAID_IDN" ends the season of the guild's crack boss: every battle against it finishes.
std::string EndCrackBossSeason(Server& server, const std::string& arguments) {
    const int raid_idn = Parse<int>(arguments);
    const auto item = MakeShared<_P_RaidGuildCrackBossBattleActionData>();
    item->action_type = eBattleActionType::SeasonFinished;
    const int fighters = FightersOf(server, raid_idn).Count();
    TellFighters(server, raid_idn, item);
    return std::to_string(fighters);
}

// The boss starts as the guild has left it; the other fighters hear the player come.
void CrackBossBattle(Peer& peer, const C2CS_RaidGuildCrackBossBattleEnter& request) {
    Raids& raids = RaidsOf(peer.GetServer());
    auto& battles = raids.crack_boss_battles;
    const auto found = battles.find(request.raid_key);
    if (found == battles.end()) Refuse("Unknown raid key.");
    CrackBossFight fight = found->second;
    battles.erase(found);
    const int raid_idn = fight.raid_idn;
    fight.peer = &peer;
    fight.account = peer.HasAccount() ? &peer.GetAccount() : nullptr;
    raids.crack_boss_fights[request.raid_key] = fight;

    CS2C_RaidGuildCrackBossBattleEnterAck reply;
    reply.raid_key = request.raid_key;
    reply.raid_idn = raid_idn;
    reply.battle_info_data = MakeShared<_P_RaidGuildCrackBossBattleInfoData>();
    reply.battle_info_data->play_timeout_seconds = 180;
    reply.battle_info_data->random_seed = request.raid_key;
    reply.battle_data =
        BattleDataOf(CrackBossOf(peer.GetServer(), raid_idn), FightersOf(peer.GetServer(), raid_idn).Count());
    reply.ignore_enemy_skill_list = ShareList<int32_t>();
    peer.Send(reply);
    TellOtherFighters(peer, raid_idn, eRaidGuildCrackBossPlayerNotifyType::PlayerEnter);
}

// A member's damage and healing of the boss's cards since the last report. The shared hit points go back to the
// reporter and the damage to the other fighters; a boss brought to 0 moves on to its next phase, or is defeated.
void CrackBossDamage(Peer& peer, const C2CS_RaidGuildCrackBossCardSync& request) {
    Server& server = peer.GetServer();
    auto& fights = RaidsOf(server).crack_boss_fights;
    const auto fight = fights.find(request.battle_key);
    if (fight == fights.end()) Refuse("Unknown raid key.");
    // A reconnected member hears the guild on the new connection.
    fight->second.peer = &peer;
    const int raid_idn = fight->second.raid_idn;
    CrackBoss& boss = CrackBossOf(server, raid_idn);

    CS2C_RaidGuildCrackBossCardSyncAck reply;
    reply.target_phase = request.target_phase;
    if (request.target_phase != boss.phase || boss.defeated) return peer.Send(reply);
    CS2C_RaidGuildCrackBossCardSyncNotify others;
    others.from_nickname = peer.HasAccount() ? Player(peer).State().nick_name : std::string();
    int64_t* dealt =
        peer.HasAccount() ? &RaidsOf(server).crack_boss_damage[{Player(peer).State().player_idx, raid_idn}] : nullptr;
    int64_t& guild_dealt = RaidsOf(server).guild_crack_boss_damage[{fight->second.guild_idx, raid_idn}];
    others.target_phase = boss.phase;
    bool boss_fell = false;
    for (const Shared<CS_RGCB_SYNC_STATE_DATA>& entry : request.damage_data_list) {
        const Shared<SC_RGCB_SYNC_CARD_DATA> card = boss.cards.Find(
            [&](const auto& each) { return each->idx == entry->card_idx && each->card_idn == entry->card_idn; });
        if (!card || entry->damage < 0 || entry->heal < 0) continue;
        const int64_t hp = static_cast<int64_t>(card->hp) - entry->damage + entry->heal;
        card->hp = Narrow<int32_t>(std::clamp<int64_t>(hp, 0, card->hp_max));
        boss_fell |= card->hp == 0 && card->HasFlag(eRGCB_SYNC_FLAG::IsBoss);
        if (dealt) *dealt += entry->damage;
        guild_dealt += entry->damage;
        const auto shared = MakeShared<SC_RGCB_SYNC_BASE_DATA>();
        shared->card_idx = card->idx;
        shared->card_idn = card->card_idn;
        shared->hp = card->hp;
        shared->hp_max = card->hp_max;
        reply.sync_data_list.Add(shared);
        const auto told = MakeShared<SC_RGCB_SYNC_STATE_DATA>();
        static_cast<SC_RGCB_SYNC_BASE_DATA&>(*told) = *shared;
        told->damage = entry->damage;
        others.sync_data_list.Add(told);
    }
    peer.Send(reply);
    if (!others.sync_data_list.IsEmpty()) {
        for (const Ref<Peer>& fighter : FightersOf(server, raid_idn)) {
            if (fighter.Get() != &peer) fighter->Send(others);
        }
    }
    if (boss_fell) BossFell(server, raid_idn, boss);
    if (!others.sync_data_list.IsEmpty()) SaveCrackBosses(server);
}

const Area kArea([](Routes& routes) {
    routes.commands["room"] = OpenRoom;
    routes.commands["crackboss-season"] = EndCrackBossSeason;
    routes.commands["crackboss-hp"] = WoundCrackBoss;
    routes.On(EnterRoom);
    routes.On(EnterRoomAgain);
    routes.On(CreateRoom);
    routes.On(RoomList);
    routes.On(RaidConfig);
    routes.On(BuyOpenItem);
    routes.On(GuildBossInfo);
    routes.On(GuildBattles);
    routes.On(OpenGuildBoss);
    routes.On(CrackBossInfo);
    routes.On(CrackBossTicket);
    routes.On(CrackBossPrepare);
    routes.On(CrackBossBattle);
    routes.On(CrackBossDamage);
});

}  // namespace

List<Ref<Peer>> CrackBossFighters(Server& server, int64_t battle_key) {
    const auto& fights = RaidsOf(server).crack_boss_fights;
    const auto fight = fights.find(battle_key);
    return fight == fights.end() ? List<Ref<Peer>>() : FightersOf(server, fight->second.raid_idn);
}

int64_t CrackBossDamageDealt(Server& server, int64_t player_idx, int raid_idn) {
    const auto& damage = RaidsOf(server).crack_boss_damage;
    const auto found = damage.find({player_idx, raid_idn});
    return found == damage.end() ? 0 : found->second;
}

int64_t GuildCrackBossDamageDealt(Server& server, int64_t guild_idx, int raid_idn) {
    const auto& damage = RaidsOf(server).guild_crack_boss_damage;
    const auto found = damage.find({guild_idx, raid_idn});
    return found == damage.end() ? 0 : found->second;
}

Shared<CS_GuildCrackBossRaidState> CrackBossState(Server& server, int raid_idn) {
    const auto state = MakeShared<CS_GuildCrackBossRaidState>();
    FillCrackBossState(CrackBossOf(server, raid_idn), *state);
    return state;
}

}  // namespace zqd::standin
