// The way in: the list of worlds, the account login, the fast login after a drop, and the update check.

#include <algorithm>
#include <cctype>

#include "base/shared_list.h"
#include "base/text.h"
#include "net/codec/describe.h"
#include "net/packet_exception.h"
#include "net/packets/account.h"
#include "net/packets/content_server.h"
#include "net/packets/login_server.h"
#include "standin/areas/gacha_shop.h"
#include "standin/areas/guilds.h"
#include "standin/areas/nicknames.h"
#include "standin/areas/notices.h"
#include "standin/areas/player_events.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/player_rows.h"
#include "standin/served_tables.h"
#include "standin/server.h"

namespace zqd::standin {

// What proves an ID login. A sample account has none until its first ID login sets it.
struct Credentials : VRL::Record {
    ZQD_RECORD;
    std::string password_key;
};
ZQD_DESCRIBE_RECORD(Credentials, Record, ZQD_FIELD(password_key));

namespace {

using Code = VRL::DisconnectErrorCode;

constexpr int kWorldListSeconds = 60;
constexpr int kUpdateCheckMinutes = 5;
constexpr const char* kHost = "127.0.0.1";
constexpr size_t kShortestId = 4;

// By account: what its last full login was told to quote in a fast one.
struct FastLogins {
    std::map<std::string, uint8_t> idx;
};

struct World {
    int idn;
    const char* name;
    const char* state_text;
    bool is_maintenance, is_recommend, is_new;
};

// The worlds that the login server lists: "one", "several" (one of them under maintenance), "down" (one, under
// maintenance) or "none".
struct WorldSetup {
    std::string name = "one";

    List<World> Worlds() const {
        if (name == "none") return {};
        if (name == "down") return {{1, "Emberfall", "Maintenance", true, false, false}};
        if (name == "several") {
            return {{1, "Emberfall", "Calm", false, true, false},
                    {2, "Frostmarch", "Busy", false, false, true},
                    {3, "Duskhollow", "Maintenance", true, false, false}};
        }
        return {{1, "Emberfall", "Calm", false, true, false}};
    }
};

// Differs between runs, as the ports do.
int64_t GuidOf(const Server& server) {
    return server.Ports().game;
}

SharedList<Shared<P_LoginV2Data>> Worlds(Server& server) {
    const auto worlds = MakeShared<List<Shared<P_LoginV2Data>>>();
    for (const World& listed : server.State<WorldSetup>().Worlds()) {
        const auto world = MakeShared<P_LoginV2Data>();
        world->world_idn = listed.idn;
        world->name = listed.name;
        world->state_text = listed.state_text;
        world->is_maintenance = listed.is_maintenance;
        world->is_recommend = listed.is_recommend;
        world->is_new = listed.is_new;
        world->connectionKey = server.IssueKey(ServerKind::Game);
        world->host_name = kHost;
        world->port = server.Ports().game;
        worlds->Add(world);
    }
    return worlds;
}

bool IsOpenWorld(Server& server, int world_idn) {
    return server.State<WorldSetup>().Worlds().Exists(
        [&](const World& world) { return world.idn == world_idn && !world.is_maintenance; });
}

void EnterLoginServer(Peer& peer, const C2L_LoginV2& request) {
    Server& server = peer.GetServer();
    L2C_LoginV2Ack reply;
    reply.refresh_timeout = kWorldListSeconds;
    if (IsOpenWorld(server, request.world_idn) && request.gameserver_guid == GuidOf(server)) {
        reply.fast_login_data = MakeShared<P_FastLoginData>();
        reply.fast_login_data->connectionKey = server.IssueKey(ServerKind::Game);
        reply.fast_login_data->host_name = kHost;
        reply.fast_login_data->port = server.Ports().game;
    } else {
        reply.loginv2_list = Worlds(server);
    }
    peer.Send(reply);
}

void ListWorlds(Peer& peer, const C2L_GetServerList&) {
    L2C_GetServerListAck reply;
    reply.refresh_timeout = kWorldListSeconds;
    reply.loginv2_list = Worlds(peer.GetServer());
    peer.Send(reply);
}

bool IsIdLogin(LoginPlatform platform) {
    return platform == LoginPlatform::ID_PW || platform == LoginPlatform::ID_PW_CANTREGIST;
}

bool IsValidId(const std::string& id) {
    return id.size() >= kShortestId &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A new account of the sample in force. A player of its own goes by a name of its own, unless the sample leaves its
// player to choose one.
Account& OpenNew(Server& server, const std::string& name, bool as_own_player) {
    Account& opened = server.GetAccounts().Open(name, server.DefaultAccount(), as_own_player);
    if (!opened.IsOwnPlayer()) return opened;
    Player player(server, opened);
    std::string& nick_name = player.State().nick_name;
    if (nick_name.empty()) return opened;
    nick_name = FreshName(server, player.State().player_idx);
    HoldName(server, opened);
    return opened;
}

// An ID login registers a new ID or proves a known one by its key; anything else names its account by its id.
Account& AccountOf(Server& server, const C2G_AccountLogin& request) {
    Accounts& accounts = server.GetAccounts();
    Account* known = accounts.Find(request.platform_id);
    if (!IsIdLogin(request.login_platform)) {
        return known ? *known : OpenNew(server, request.platform_id, false);
    }
    if (HasAnyFlag(request.login_type_flag, eLoginTypeFlag::IDPWNewRegist)) {
        if (known) throw VRL::PacketException(Code::LoginRegistExistID, "This ID is taken");
        if (!IsValidId(request.platform_id) || request.platform_key.empty()) {
            throw VRL::PacketException(Code::LoginRegistFailed, "This ID cannot be registered");
        }
        Account& opened = OpenNew(server, request.platform_id, true);
        opened.Section<Credentials>("credentials").password_key = request.platform_key;
        return opened;
    }
    if (!known) throw VRL::PacketException(Code::LoginIncorrectPlatformKey, "The ID or the password is wrong");
    std::string& key = known->Section<Credentials>("credentials").password_key;
    if (key.empty()) key = request.platform_key;
    if (key != request.platform_key) {
        throw VRL::PacketException(Code::LoginIncorrectPlatformKey, "The ID or the password is wrong");
    }
    return *known;
}

// A fast login that does not match the last full one becomes a full one.
void LogIn(Peer& peer, const C2G_AccountLogin& request) {
    Server& server = peer.GetServer();
    if (request.platform_id.empty()) {
        throw VRL::PacketException(Code::CannotFindUser, "The login names no account");
    }
    Account& account = AccountOf(server, request);
    // One session to an account: the older one ends.
    for (Peer* other : SignedInPlayers(server)) {
        if (other != &peer && &other->GetAccount() == &account)
            other->Disconnect(Code::LoginDuplicated, "The account signed in elsewhere");
    }
    peer.SetAccount(account);
    Player player(peer);

    uint8_t& fast_idx = server.State<FastLogins>().idx[request.platform_id];
    if (fast_idx != 0 && request.is_fast_login == fast_idx && request.player_idx == player.State().player_idx) {
        G2C_AccountFastLoginAck reply;
        reply.server_time = server.Now();
        reply.gameserver_guid = GuidOf(server);
        reply.socket_userindex = peer.SocketIndex();
        peer.Send(reply);
        return;
    }

    server.State<ServedTables>().SendNewer(peer, request.tbl_version_list);
    for (const auto& hook : server.GetRoutes().on_login) hook(peer);
    fast_idx = static_cast<uint8_t>(fast_idx % UINT8_MAX + 1);
    G2C_AccountLoginAck reply = player.LoginReply();
    NoteHoldings(server, account);
    reply.fast_login_idx = fast_idx;
    reply.gameserver_guid = GuidOf(server);
    reply.socket_userindex = peer.SocketIndex();
    const bool in_guild = CheckGuild(peer) != 0;
    // The cards lent are those the server holds lent; a member that has lent none here keeps those its sample tells.
    if (const auto lent = OwnSupporterSlots(peer); !in_guild || !lent->IsEmpty()) reply.slot_list = lent;
    peer.Send(reply);
    G2C_AccountLoginPostNotify post = player.LoginPost();
    // Guild supporters are offered to a member of a guild whose account takes them; a player in no guild is offered
    // mercenaries instead. The client reads this at sign-in only, so one who founds or joins a guild has its
    // supporters from its next sign-in on.
    if (!in_guild) post.login_post_has_flag &= ~eLOGINPOST_HAS_FLAG::GuildSupport;
    peer.Send(post);
}

// Attaches a platform to the account, unless the account has one of that kind or the platform's id has an account.
void ConnectPlatform(Peer& peer, const C2G_AccountPlatformConnect& request) {
    Server& server = peer.GetServer();
    G2C_AccountPlatformConnectAck reply;
    reply.login_platform = request.login_platform;
    auto& connected = Player(peer).State().connected_platform_list;
    if (!connected) connected = MakeShared<List<Shared<CS_LoginPlatformConnectedData>>>();
    if (request.platform_id.empty() || request.platform_key.empty()) {
        reply.result = eAccountPlatformConnectResult::VerifyFaild;
        reply.error_message = "The platform's sign-in could not be verified";
    } else if (connected->Exists([&](const Shared<CS_LoginPlatformConnectedData>& data) {
                   return data->login_connected_platform == request.login_platform;
               })) {
        reply.result = eAccountPlatformConnectResult::AlreadyConnected;
    } else if (server.GetAccounts().Find(request.platform_id)) {
        reply.result = eAccountPlatformConnectResult::CannotConnect;
        reply.error_message = "This platform account belongs to another player";
    } else {
        const auto data = MakeShared<CS_LoginPlatformConnectedData>();
        data->login_connected_platform = request.login_platform;
        data->connected_time = server.Now();
        data->platform_username = request.platform_name;
        connected->Add(data);
        reply.result = eAccountPlatformConnectResult::Success;
        reply.connected_data = data;
    }
    peer.Send(reply);
}

std::string ChooseWorlds(Server& server, const std::string& name) {
    const std::string chosen = Trim(name);
    if (chosen != "one" && chosen != "several" && chosen != "down" && chosen != "none") {
        throw Error("worlds takes one, several, down or none");
    }
    server.State<WorldSetup>().name = chosen;
    return "";
}

// A buff is new, changed or gone in the one update check that first tells it; the later ones give it as it stands, so
// that the lobby marks it once. What has been told is kept with the account, also over a restart.
void BuffsTold(G2C_CheckUpdateDataAck& updates) {
    if (!updates.game_buff_list) return;
    updates.game_buff_list->RemoveAll(
        [](const Shared<CS_GameBuffData>& buff) { return buff->update_type == eGameBuffUpdateType::Remove; });
    for (const Shared<CS_GameBuffData>& buff : *updates.game_buff_list) buff->update_type = eGameBuffUpdateType::None;
}

void CheckUpdates(Peer& peer, const C2G_CheckUpdateData& request) {
    G2C_CheckUpdateDataAck& updates = peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check");
    G2C_CheckUpdateDataAck reply = updates;
    if (updates.game_buff_list) {
        // Copies, so that what is told stays as it was sent.
        reply.game_buff_list = ShareList<Shared<CS_GameBuffData>>();
        for (const Shared<CS_GameBuffData>& buff : *updates.game_buff_list)
            reply.game_buff_list->Add(MakeShared<CS_GameBuffData>(*buff));
    }
    reply.notice_alert_list = NoticeAlerts(peer, request.notice_alert_last_idx);
    reply.server_time = peer.GetServer().Now();
    reply.check_update_get_timeout_minutes = kUpdateCheckMinutes;
    reply.check_update_data_flag2 |= eCheckUpdateDataFlag2::TimeSyncEnable;
    reply.checked_guild_idx = CheckGuild(peer);
    if (!reply.addiction_protect_update_data) {
        reply.addiction_protect_update_data = MakeShared<CS_AddictionUpdateData>();
        reply.addiction_protect_update_data->last_update_time = reply.server_time;
    }
    if (HasFreeDraw(peer)) reply.check_update_data_flag |= eCheckUpdateDataFlag::HasFreeGachaEnable;
    TellPlayerEvents(peer, reply);
    peer.Send(reply);
    BuffsTold(updates);
}

void ReconnectContent(Peer& peer, const C2CS_ContentReconnect&) {
    CS2C_ContentReconnectAck reply;
    reply.socket_userindex = peer.SocketIndex();
    peer.Send(reply);
}

// A game connection that ended with replies untold leaves the client unsure of its own state: its next fast login
// becomes a full one, which brings it all again.
void ForgetFastLoginAfterLostReplies(Peer& peer) {
    if (peer.Kind() != ServerKind::Game || !peer.HasAccount() || !peer.HasLostReplies()) return;
    peer.GetServer().State<FastLogins>().idx.erase(peer.GetAccount().Name());
}

const Area kArea([](Routes& routes) {
    // Each account found by its number and by its name, in capitals.
    routes.summaries["player_idx"] = [](Server& server, Account& account) {
        return Json(Player(server, account).State().player_idx);
    };
    routes.summaries["nick_name"] = [](Server& server, Account& account) {
        const std::string& name = Player(server, account).State().nick_name;
        return name.empty() ? Json() : Json(ToUpper(name));
    };
    routes.summaries[kRowField] = ReadRow;
    routes.kept_summaries.insert(kRowField);
    routes.on_closed.push_back(ForgetFastLoginAfterLostReplies);
    routes.on_closed.push_back(NoteSignedOff);
    routes.On(EnterLoginServer);
    routes.On(ListWorlds);
    routes.On(LogIn);
    routes.On(ConnectPlatform);
    routes.commands["worlds"] = ChooseWorlds;
    routes.On(CheckUpdates);
    routes.On(ReconnectContent);
});

}  // namespace
}  // namespace zqd::standin
