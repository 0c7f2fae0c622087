/*
 * Sending runs in two stages. SendPacket and SendStream only sort items into queues, and
 * handle_output later turns the queued items into frames, packs them into one buffer and writes
 * that until the socket would block. Serializing and encrypting happen in the second stage, so
 * frames take their keys in the order in which they reach the wire.
 */
#include <algorithm>

#include "base/format.h"
#include "core/log.h"
#include "net/packet_exception.h"
#include "net/packet_log.h"
#include "net/session.h"
#include "net/socket.h"

namespace zqd::VRL {

// The result tells only whether the connection was live: a packet that is held back or waits for
// verification on a live connection still answers Success. A null packet or an unknown id throws
// before anything is counted or queued.
SendPacketResult Session::SendPacket(Shared<const Packet> packet) {
    if (!packet) throw Error("packet is null");
    const bool live = SocketConnected() && bConnected;
    const bool held = m_HoldSends && !PassesHold(*packet);
    RequireSendId(*packet, SendPacketIdType());

    const PacketLog log = PacketLog::ForSending(*packet, SessionLogType());
    if (log) {
        log.Write(Format("[{0}] Send to {1} : {2}, sendIndex : {3}", NodeName(), strRemoteEndPoint, log.Text(*packet),
                         m_SendHandleCount));
    }
    ++m_SendHandleCount;

    PacketSerializer item(std::move(packet), static_cast<bool>(log));
    if (held) {
        // Tested before Verified, so a held packet skips the verification list and waits for
        // ProcessSendWaitPackets.
        m_SendWaitPackets.push_back(std::move(item));
    } else if (Verified()) {
        (live ? m_SendPackets : m_SendWaitPackets).push_back(std::move(item));
    } else {
        m_SendWaitVerifyPackets.push_back(std::move(item));
        Log::Write("----- Into SendWait Packets");
    }
    return live ? SendPacketResult::Success : SendPacketResult::NotConnected;
}

void Session::RequireSendId(const Packet& packet, const PacketIdType& id_type) const {
    const int16_t id = packet.Attr().GetPacketId(id_type);
    if (!id_type.Info().Find(id)) throw Error(Format("packet id:{0} is wrong, sendIndex : {1}", id, m_SendHandleCount));
}

bool Session::SendStream(Bytes frame) {
    if (!SocketConnected()) return false;
    m_SendPackets.push_back(std::move(frame));
    ++m_SendHandleCount;
    return true;
}

// The waiting packets keep their order but go behind whatever m_SendPackets already contains.
void Session::ProcessSendWaitPackets() {
    m_HoldSends = false;
    for (SendItem& item : std::exchange(m_SendWaitPackets, {})) m_SendPackets.push_back(std::move(item));
}

void Session::handle_output() {
    if (!SocketConnected()) return;

    for (FillSendBuffer(); !m_SendBuffer.empty(); FillSendBuffer()) {
        const Socket::Transfer sent = m_Socket->Send(m_SendBuffer);
        m_LastSendTime = NetClock::Now();
        // The unsent bytes stay in m_SendBuffer and go first at the next call.
        if (sent.would_block) break;
        if (sent.bytes == 0) return DropSocket("send");

        sendBytes += static_cast<int64_t>(sent.bytes);
        m_SendBuffer.erase(m_SendBuffer.begin(), m_SendBuffer.begin() + static_cast<ptrdiff_t>(sent.bytes));
    }
    // Comes after the loop, so that what was queued before the disconnect gets a last chance to
    // leave.
    if (bDisconnecting) DropSocket("handle_output");
}

// Frames may be split across fills. With a capacity of 1000 and frames of 600 and 700 bytes, the
// first fill takes 600 and 400, leaving the offset at 400; once 250 bytes are sent, the next fill
// adds 250 and moves it to 650.
void Session::FillSendBuffer() {
    const auto capacity = static_cast<size_t>(SendBufferSize());
    while (m_SendBuffer.size() < capacity) {
        if (m_SendPacketOffset == m_SendPacket.size()) {
            if (m_SendPackets.empty()) return;
            SendItem item = std::move(m_SendPackets.front());
            // Popped before encoding: if MakeWireFrame throws, the item is gone and the next fill
            // goes on with the one after it.
            m_SendPackets.pop_front();
            m_SendPacket = MakeWireFrame(std::move(item));
            m_SendPacketOffset = 0;
        }
        const ByteSpan rest = ByteSpan(m_SendPacket).subspan(m_SendPacketOffset);
        const ByteSpan piece = rest.first(std::min(rest.size(), capacity - m_SendBuffer.size()));
        m_SendBuffer.insert(m_SendBuffer.end(), piece.begin(), piece.end());
        m_SendPacketOffset += piece.size();
    }
}

Bytes Session::MakeWireFrame(SendItem item) {
    const PacketSerializer* serializer = std::get_if<PacketSerializer>(&item);
    Bytes frame = serializer ? serializer->serialize_packet(PacketFormatterConfig()) : std::get<Bytes>(std::move(item));

    // Checked before scrambling: a refused frame must not use up a key.
    const size_t wire_size = frame.size() + (m_SendEncryptor ? Encryptor::kKeyIndexSize : 0);
    if (wire_size > kMaxFrameSize) {
        throw PacketDataException(
            DisconnectErrorCode::PacketOutputError,
            Format("[{0}] is Too Big : {1}", serializer ? serializer->GetPacketName() : "frame", wire_size),
            serializer ? serializer->packet : nullptr);
    }
    if (serializer && serializer->log_enabled) {
        Log::Write(Format("[{0}] Send to {1} : {2}[PacketSize]:{3} byte", NodeName(), strRemoteEndPoint,
                          serializer->GetPacketName(), wire_size));
    }
    // Counts frames made for the wire, while m_SendHandleCount counts items when they are queued.
    ++m_SendCount;
    if (m_SendEncryptor) return m_SendEncryptor->Encrypt(frame);
    return frame;
}

}  // namespace zqd::VRL
