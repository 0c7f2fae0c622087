// The content connections tell the arena's and the raid's state and the chat client, installed as the program starts.

#include "client/network_content.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "shell/chatting_manager.h"

namespace zqd {
namespace {

// One body serves both the arena and the raid. The owner is looked up when the event arrives, so
// installing the hook does not create the player data.
template <class Owner>
void TellConnected(ContentServer& server, bool connected, bool is_fast_connect) {
    Owner::Instance().OnConnected(server, connected, is_fast_connect);
}

template <class Owner>
void TellDisconnected(ContentServer& server, int code, const std::string& message) {
    Owner::Instance().OnDisconnected(server, code, message);
}

// The callback goes to one owner. For a content other than raid or arena it is dropped here, so
// the caller gets no connect report through this path.
void OnReconnect(eContentServerFlags content, NetworkContent::delContentsServerConnected on_connected) {
    if (content == eContentServerFlags::Raid) {
        PlayerRaidData::Instance().SetOnServerConnectedCallback(on_connected);
    } else if (content == eContentServerFlags::Arena) {
        PlayerArenaData::Instance().SetOnServerConnectedCallback(on_connected);
    }
}

NetworkContent::Owners MakeOwners() {
    return {.hooks = {.on_arena_connected = &TellConnected<PlayerArenaData>,
                      .on_arena_disconnected = &TellDisconnected<PlayerArenaData>,
                      .on_raid_connected = &TellConnected<PlayerRaidData>,
                      .on_raid_disconnected = &TellDisconnected<PlayerRaidData>,
                      .on_chat_connected = [](bool connected) { ChattingManager::Instance().OnConnected(connected); },
                      .on_chat_disconnected = [](int code) { ChattingManager::Instance().OnDisconnected(code); },
                      .account_player_idx = []() -> int64_t { return PlayerData::Instance().AccountPlayerIdx(); }},
            .on_reconnect = &OnReconnect};
}

// The comma expression runs `InstallOwners` for its effect and then yields true. It runs during
// static initialization, so `MakeOwners` must only gather functions: calling a singleton there
// could reach it before the statics it relies on are built.
[[maybe_unused]] const bool kIsInstalled = (NetworkContent::InstallOwners(MakeOwners()), true);

}  // namespace
}  // namespace zqd
