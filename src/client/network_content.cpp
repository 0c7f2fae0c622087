/*
 * Builds one connection each for chat, arena and raid from the configuration, and routes connects,
 * sends and updates to them by content flag. `InstallOwners` comes before `Load`, because the
 * servers are built with a copy of the hooks. Sends reach a server through `Send`, which pumps it
 * at once; `UpdateNetwork` pumps the open ones in between. A reconnect waits for the game
 * connection of `Network` before it starts.
 */
#include "client/network_content.h"

#include "base/log.h"
#include "base/xml.h"
#include "client/connectors.h"
#include "client/network.h"
#include "client/reply_table.h"
#include "net/content_server.h"
#include "net/packets/content_server.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"

namespace zqd {
namespace {

NetworkContent::Owners& Installed() {
    static NetworkContent::Owners owners;
    return owners;
}

// Looks the hook up at each call and gives 0 while none is installed, so an account hook installed
// after `Load` still takes effect.
int64_t AccountPlayerIdx() {
    const auto& account = Installed().hooks.account_player_idx;
    return account ? account() : 0;
}

// Starts from a copy of the installed hooks and overrides two of them, so whatever the owners set
// for these two is not handed to the servers directly.
ContentServerHooks MakeHooks() {
    ContentServerHooks hooks = Installed().hooks;
    hooks.hide_indicator = [] { NetworkHandler::ShowIndicator(false); };
    hooks.account_player_idx = &AccountPlayerIdx;
    return hooks;
}

std::string AccountLanguage() {
    return SaveData::Instance().Localize();
}

bool IsOpen(const ContentServer& server) {
    return server.Connected() || server.Connecting();
}

}  // namespace

void NetworkContent::InstallOwners(Owners owners) {
    Installed() = std::move(owners);
}

void NetworkContent::Load(ByteSpan configuration) {
    // Parsed before the list is cleared: an exception here leaves the earlier connections in
    // place.
    const XmlDocument document = XmlDocument::Parse(AsText(configuration), "NetworkConfig");
    mServers.Clear();
    for (const auto content : {eContentServerFlags::Chat, eContentServerFlags::Arena, eContentServerFlags::Raid}) {
        const auto server = MakeShared<ContentServer>(ToText(GlobalData::g_ServiceType), document, content,
                                                      CurrentClientVersion(), MakeHooks());
        if (GlobalData::IsEditor()) server->SetSessionLogType(VRL::SessionLogType::Detail);
        ReplyTable::Install(*server);
        mServers.Add(server);
    }
}

void NetworkContent::UpdateNetwork() {
    for (const auto& server : mServers) {
        if (IsOpen(*server)) server->Update();
    }
}

Shared<ContentServer> NetworkContent::GetServer(eContentServerFlags content) const {
    for (const auto& server : mServers) {
        if (server->ContentType() == content) return server;
    }
    return nullptr;
}

bool NetworkContent::IsConnected(eContentServerFlags content) const {
    const auto server = GetServer(content);
    return server && server->Connected();
}

bool NetworkContent::IsInBattleChannel() const {
    return IsConnected(eContentServerFlags::Arena) || IsConnected(eContentServerFlags::Raid);
}

void NetworkContent::ConnectContent(eContentServerFlags content, const std::string& host, int port,
                                    int64_t connection_key) {
    const auto server = GetServer(content);
    if (!server) {
        LogWarning(Format("There is no content connection for {0}", content));
        return;
    }
    // Drops what was held for an earlier connection, so that it does not go out on the new one.
    server->ClearSendWaitPackets();
    server->ConnectTo(host, port, connection_key, AccountPlayerIdx(), ToNumber(content), AccountLanguage());
}

void NetworkContent::Disconnect(eContentServerFlags content, VRL::DisconnectErrorCode code,
                                const std::string& message) {
    const auto server = GetServer(content);
    if (!server) return;
    // Set before the disconnect, so that the flag is already in force when the end of the
    // connection is handled.
    server->SetDontCheckOnDisconnect(true);
    server->Disconnect(code, message);
}

void NetworkContent::DisconnectAll(VRL::DisconnectErrorCode code, const std::string& message) {
    for (const auto& server : mServers) {
        // A connection still being made is not closed here, unlike in `UpdateNetwork`, where
        // `IsOpen` counts it too.
        if (server->Connected()) Disconnect(server->ContentType(), code, message);
    }
}

// Yields a frame at a time until the game connection is fully up; a connect under way is not
// enough, and the loop has no time limit of its own.
Routine NetworkContent::ProcessNetworkReconnect(Ref<ContentServer> server, delContentsServerConnected on_connected) {
    while (!Network::Instance().is_Connected()) co_await NextFrame();

    // The owner gets the callback before the reconnect starts, so it is in place when the result
    // arrives.
    if (const auto& on_reconnect = Installed().on_reconnect) on_reconnect(server->ContentType(), on_connected);
    server->FastReconnect(AccountLanguage());
}

void NetworkContent::SetPingCheckEnable(bool enable, float disable_timeout) {
    C2CS_SetPingCheckEnable request;
    request.check_enabled = enable;
    request.disable_timeout = disable_timeout;
    for (const auto& server : mServers) {
        // Servers already in the wanted state are skipped, so repeating a call sends nothing. The
        // others switch their own check and are told the same values.
        if (!server->Connected() || server->EnablePingCheck() == enable) continue;
        server->SetEnablePingCheck(enable, disable_timeout);
        server->SendPacket(request);
    }
}

void NetworkContent::ClearSendWaitPackets() {
    for (const auto& server : mServers) server->ClearSendWaitPackets();
}

eContentServerFlags NetworkContent::ContentOf(eBattleMode mode) {
    switch (mode) {
        case eBattleMode::Arena:
        case eBattleMode::PvPBattle:
        case eBattleMode::ArenaLab: return eContentServerFlags::Arena;
        case eBattleMode::Raid:
        case eBattleMode::RaidGuildCrackBoss: return eContentServerFlags::Raid;
        // `GetServer` finds nothing for None, so `SendBattlePacket` returns false for these modes.
        default: return eContentServerFlags::None;
    }
}

// The server must exist: the callers check it first, or take the flag from a server in the list.
// The update sends without waiting for the next `UpdateNetwork`.
void NetworkContent::Send(Shared<const VRL::Packet> request, eContentServerFlags content) {
    const auto server = GetServer(content);
    server->SendPacket(std::move(request));
    server->Update();
}

bool NetworkContent::SendIfOpen(Shared<const VRL::Packet> request, eContentServerFlags content) {
    const auto server = GetServer(content);
    // Checked before `Send`, because a connection that is down would hold the packet for later.
    if (!server || !IsOpen(*server)) return false;
    Send(std::move(request), content);
    return true;
}

void NetworkContent::SendToConnected(const Shared<const VRL::Packet>& request) {
    for (const auto& server : mServers) {
        // The servers share one packet object, so it must not change after the send. Connections
        // still being made are passed over.
        if (server->Connected()) Send(request, server->ContentType());
    }
}

}  // namespace zqd
