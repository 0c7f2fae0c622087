// The way in: the list of worlds, the account login, the fast login after a drop, and the update check.

#include "net/packet_exception.h"
#include "net/packets/account.h"
#include "net/packets/content_server.h"
#include "net/packets/login_server.h"
#include "standin/player.h"
#include "standin/served_tables.h"
#include "standin/server.h"

namespace zqd::standin {
namespace {

constexpr int kWorldIdn = 1;
constexpr int kWorldListSeconds = 60;
constexpr int kUpdateCheckMinutes = 5;
constexpr const char* kHost = "127.0.0.1";

// By account: what its last full login was told to quote in a fast one.
struct FastLogins {
    std::map<std::string, uint8_t> idx;
};

// Differs between runs, as the ports do.
int64_t GuidOf(const Server& server) {
    return server.Ports().game;
}

SharedList<Shared<P_LoginV2Data>> Worlds(Server& server) {
    const auto world = MakeShared<P_LoginV2Data>();
    world->world_idn = kWorldIdn;
    world->name = "Emberfall";
    world->state_text = "Calm";
    world->is_recommend = true;
    world->connectionKey = server.IssueKey(ServerKind::Game);
    world->host_name = kHost;
    world->port = server.Ports().game;

    const auto worlds = MakeShared<List<Shared<P_LoginV2Data>>>();
    worlds->Add(world);
    return worlds;
}

void EnterLoginServer(Peer& peer, const C2L_LoginV2& request) {
    Server& server = peer.GetServer();
    L2C_LoginV2Ack reply;
    reply.refresh_timeout = kWorldListSeconds;
    if (request.world_idn == kWorldIdn && request.gameserver_guid == GuidOf(server)) {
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

// A fast login that does not match the last full one becomes a full one.
void LogIn(Peer& peer, const C2G_AccountLogin& request) {
    Server& server = peer.GetServer();
    if (request.platform_id.empty()) {
        throw VRL::PacketException(VRL::DisconnectErrorCode::CannotFindUser, "The login names no account");
    }
    Account* known = server.GetAccounts().Find(request.platform_id);
    peer.SetAccount(known ? *known : server.GetAccounts().Open(request.platform_id, server.DefaultAccount()));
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
    fast_idx = static_cast<uint8_t>(fast_idx % UINT8_MAX + 1);
    G2C_AccountLoginAck reply = player.LoginReply();
    reply.fast_login_idx = fast_idx;
    reply.gameserver_guid = GuidOf(server);
    reply.socket_userindex = peer.SocketIndex();
    peer.Send(reply);
    peer.Send(player.LoginPost());
}

void CheckUpdates(Peer& peer, const C2G_CheckUpdateData&) {
    G2C_CheckUpdateDataAck reply = peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check");
    reply.server_time = peer.GetServer().Now();
    reply.check_update_get_timeout_minutes = kUpdateCheckMinutes;
    reply.check_update_data_flag2 |= eCheckUpdateDataFlag2::TimeSyncEnable;
    reply.checked_guild_idx = Player(peer).PostState().checked_guild_idx;
    if (!reply.addiction_protect_update_data) {
        reply.addiction_protect_update_data = MakeShared<CS_AddictionUpdateData>();
        reply.addiction_protect_update_data->last_update_time = reply.server_time;
    }
    peer.Send(reply);
}

void ReconnectContent(Peer& peer, const C2CS_ContentReconnect&) {
    CS2C_ContentReconnectAck reply;
    reply.socket_userindex = peer.SocketIndex();
    peer.Send(reply);
}

// No battle runs here, so there is none to return to.
void ReconnectBattle(Peer& peer, const C2CS_BattleReconnent&) {
    CS2C_BattleReconnentAck reply;
    reply.socket_userindex = peer.SocketIndex();
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(EnterLoginServer);
    routes.On(ListWorlds);
    routes.On(LogIn);
    routes.On(CheckUpdates);
    routes.On(ReconnectContent);
    routes.On(ReconnectBattle);
});

}  // namespace
}  // namespace zqd::standin
