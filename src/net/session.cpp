/*
 * Manages the life of a connection: ping checks while it is up, a notice to the peer on a wanted
 * disconnect, and the cleanup once it is gone. Disconnect records the reason and sends the notice
 * but leaves the socket open; OnDisconnected later closes everything and reports the recorded
 * reason to the callback. Close alone resets buffers, encryptors and counters without calling
 * anyone back.
 */
#include "net/session.h"

#include "base/format.h"
#include "core/log.h"
#include "net/codec/packet_write_formatter.h"
#include "net/socket.h"

namespace zqd::VRL {

Session::Session(Shared<IPacketHandlerManager> handler_manager) : m_PacketHandlerManager(std::move(handler_manager)) {
    // Sets the reason that is reported if the connection ends without a call to Disconnect.
    ResetDisconnectInfo();
}

// Defined here because a unique_ptr can destroy its Socket only where that type is complete.
Session::~Session() = default;

bool Session::SocketConnected() const {
    return m_Socket && m_Socket->Connected();
}

void Session::SetEnablePingCheck(bool enable, float timeout) {
    m_bEnablePingCheck = enable;
    if (enable) {
        // Restarts the silence count, or the time spent with the check off would count as a
        // missing answer.
        m_LastRecvTime = NetClock::Now();
        return;
    }
    // A timeout of 0 or less keeps the check off until it is enabled by a call; a positive one
    // lets CheckPing turn it on again after that many seconds.
    m_DisablePingCheckTimeout = timeout;
    m_DisablePingCheckTime = NetClock::Now();
}

void Session::CheckPing() {
    if (!m_bEnablePingCheck && m_DisablePingCheckTimeout > 0 &&
        NetClock::SecondsSince(m_DisablePingCheckTime) > m_DisablePingCheckTimeout) {
        SetEnablePingCheck(true, 0);
    }
    if (!SocketConnected() || bDisconnecting || !PingPacket() || !m_bEnablePingCheck) return;

    // Silence from the peer is tested first, so a session that is due to end sends no further
    // ping. With a PingTime of 5 s and a PingCheckTime of 30 s, a ping goes out after more than 5
    // s without sending, and the session ends after more than 30 s without receiving.
    if (NetClock::SecondsSince(m_LastRecvTime) > PingCheckTime().TotalSeconds()) {
        Disconnect(DisconnectErrorCode::PingCheckError, "Ping Check Failed");
    } else if (NetClock::SecondsSince(m_LastSendTime) > PingTime().TotalSeconds()) {
        SendStream(PingPacket().value());
    }
}

bool Session::Disconnect(int error_code, const std::string& message, const std::string& detail) {
    if (!SocketConnected()) return false;

    m_DisconnectType = DisconnectType::Disconnect;
    SetDisconnectInfo(error_code, message, detail);
    // Clears waiting packets before the notice is sent, so that it does not queue behind them.
    // m_SendPacket and its offset stay as they are until Close.
    m_RecvPackets.clear();
    m_KeptCount = 0;
    m_RecvPacket.Reset();
    m_SendPackets.clear();
    bDisconnecting = true;

    // Hides the texts from the peer alone, for custom codes with error detail off; m_Disconnect
    // keeps them for the local callback.
    const bool hide_texts = !IsUseErrorDetail() && error_code >= ToNumber(DisconnectErrorCode::Err_CustomBegin);
    PacketDisconnect notice;
    notice.error_code = error_code;
    notice.error_string = hide_texts ? "CODE" : m_Disconnect.error_string;
    notice.error_detail_string = hide_texts ? "" : m_Disconnect.error_detail_string;
    notice.CutToFit();
    SendStream(PacketWriteFormatter::Serialize(notice, PacketFormatterConfig()));
    return true;
}

void Session::Close() {
    DropSocket("close");
    bDisconnecting = false;
    m_SendEncryptor.reset();
    m_RecvEncryptor.reset();

    m_RecvPackets.clear();
    m_KeptCount = 0;
    m_RecvPacket.Reset();
    m_RecvBuffer = Bytes();

    m_SendPackets.clear();
    m_SendPacket = Bytes();
    m_SendPacketOffset = 0;
    m_SendBuffer = Bytes();

    recvBytes = sendBytes = 0;
    m_SendCount = m_SendHandleCount = m_RecvCount = m_RecvHandleCount = 0;
}

void Session::OnDisconnected() {
    m_DisconnectedWatch = NetClock::Now();
    // Must come before Close, which sets the logged counters to zero.
    if (SessionLogType() != VRL::SessionLogType::None) {
        Log::Write(
            Format("[{0}][AllPacketSize] OnDisconnected {1} : SendCount:{2}, SendAll:{3} byte, "
                   "RecvCount:{4} RecvAll:{5} byte",
                   NodeName(), strRemoteEndPoint, m_SendCount, sendBytes, m_RecvCount, recvBytes));
    }
    // The session is fully reset before the callback runs, so the callback can start a new
    // connection without having it wiped here.
    Close();
    bConnected = false;

    // A callback that connects again resets m_Disconnect under the later ones.
    const PacketDisconnect info = m_Disconnect;
    try {
        _OnDisconnected(*this, info.error_code, info.error_string);
    } catch (const std::exception& failure) {
        Log::WriteWarning(
            Format("[{0}][_OnDisconnected] OnDisconnected {1}:{2}", NodeName(), strRemoteEndPoint, failure));
    }
}

bool Session::IsElapsedFromDisconnected(int64_t milliseconds) const {
    // Counts as elapsed if there was no disconnect yet. For 1500, more than 1.5 seconds must have
    // passed.
    return !m_DisconnectedWatch ||
           NetClock::SecondsSince(*m_DisconnectedWatch) * 1000 > static_cast<double>(milliseconds);
}

void Session::SetDisconnectInfo(int error_code, std::string message, std::string detail) {
    m_Disconnect.error_code = error_code;
    m_Disconnect.error_string = std::move(message);
    m_Disconnect.error_detail_string = std::move(detail);
}

void Session::ResetDisconnectInfo() {
    m_DisconnectType = DisconnectType::Disconnected;
    SetDisconnectInfo(ToNumber(DisconnectErrorCode::UnknownError), "Unknown Error", "Unknown Error");
}

std::string Session::DropSocket() {
    // Moving the socket out first makes SocketConnected false even during Shutdown, and a second
    // call finds nothing and returns an empty text.
    const std::unique_ptr<Socket> socket = std::move(m_Socket);
    return socket ? socket->Shutdown() : std::string();
}

void Session::DropSocket(const char* step) {
    const std::string failure = DropSocket();
    if (failure.empty()) return;
    Log::WriteWarning(Format("Socket:{0} Shutdown({1}) Exception:{2}", strRemoteEndPoint, step, failure));
}

}  // namespace zqd::VRL
