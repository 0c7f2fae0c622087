/*
 * Reports the fate of a content connection to the owner of that content. A failed connect is
 * reported from OnConnected, a success only from OnVerifyFinished, and both go through
 * DoConnectedProcess, while a loss goes through OnDisconnected. The content type picks the hook,
 * and two flags that are used up when read tell a fast reconnect and a deliberate disconnect apart
 * from the ordinary cases.
 */
#include "net/content_server.h"

#include "net/packets/packet_ids.h"

namespace zqd {

ContentServer::ContentServer(const std::string& service_type, const XmlDocument& configuration,
                             eContentServerFlags content_type, const VRL::ClientVersion& client,
                             ContentServerHooks hooks)
    : ContentsVersionKeyConnector({service_type, configuration, "ContentConnector", "ZQD",
                                   MakeShared<VRL::PacketHandlerManager<ContentServer>>(VRL::kPacketIdType<PID_CS2C>),
                                   VRL::kPacketIdType<PID_C2CS>},
                                  client),
      mHooks(std::move(hooks)),
      mUserContentType(content_type) {}

// The unchecked cast holds because the constructor creates the manager with exactly this type.
// Change the two together.
VRL::PacketHandlerManager<ContentServer>& ContentServer::Handlers() {
    return static_cast<VRL::PacketHandlerManager<ContentServer>&>(PacketHandlerManager());
}

void ContentServer::SetContentsType(eContentServerFlags content_type) {
    mUserContentType = content_type;
    // Both values describe the connection of the former content and must not carry over to the new
    // one.
    mDontCheckOnDisconnect = false;
    mPrevSocketUserIndex = 0;
}

void ContentServer::FastReconnect(const std::string& localize) {
    mIsFastConnect = true;
    // The key is read back from the verify packet, where the last keyed ConnectTo left it. The
    // account index is asked for again.
    ConnectTo(hostname, port, ConnectionKey(), mHooks.account_player_idx(), ToNumber(mUserContentType), localize);
}

void ContentServer::_Connect() {
    // A flag left from closing a dead connection would hide the loss of this one. A live
    // connection is ended by the connect, and its report uses the flag up.
    if (!Connected()) mDontCheckOnDisconnect = false;
    ContentsVersionKeyConnector::_Connect();
}

void ContentServer::OnConnected(bool success) {
    ContentsVersionKeyConnector::OnConnected(success);
    // A success is not passed on yet, because the server still has to accept the verify packet.
    if (!success) DoConnectedProcess(false);
}

void ContentServer::OnVerifyFinished() {
    ContentsVersionKeyConnector::OnVerifyFinished();
    DoConnectedProcess(true);
}

// Here and below the state is taken first, because an owner may answer by connecting again.
void ContentServer::DoConnectedProcess(bool success) {
    const bool is_fast = std::exchange(mIsFastConnect, false);
    // The type is compared as a whole, not bit by bit: Chat and Raid together, 3, would match no
    // branch and nobody would be told.
    if (mUserContentType == eContentServerFlags::Arena) {
        mHooks.on_arena_connected(*this, success, is_fast);
    } else if (mUserContentType == eContentServerFlags::Raid) {
        mHooks.on_raid_connected(*this, success, is_fast);
    } else if (mUserContentType == eContentServerFlags::Chat) {
        mHooks.on_chat_connected(success);
    }
    // Checked again because the owner may have disconnected inside its hook.
    if (success && is_fast && Connected()) ProcessSendWaitPackets();
}

void ContentServer::OnDisconnected() {
    const bool is_deliberate = std::exchange(mDontCheckOnDisconnect, false);
    const VRL::PacketDisconnect info = DisconnectedInfo();
    ContentsVersionKeyConnector::OnDisconnected();
    mHooks.hide_indicator();

    // Chat hears of deliberate disconnects too, with the code alone. The flag has still been
    // cleared above, so it cannot silence a later loss.
    if (mUserContentType == eContentServerFlags::Chat) {
        mHooks.on_chat_disconnected(info.error_code);
    } else if (mUserContentType == eContentServerFlags::Raid && !is_deliberate) {
        mHooks.on_raid_disconnected(*this, info.error_code, info.error_string);
    } else if (mUserContentType == eContentServerFlags::Arena && !is_deliberate) {
        mHooks.on_arena_disconnected(*this, info.error_code, info.error_string);
    }
}

}  // namespace zqd
