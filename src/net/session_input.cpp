#include "base/format.h"
#include "core/log.h"
#include "net/codec/packet_log_formatter.h"
#include "net/input_round.h"
#include "net/packet_exception.h"
#include "net/packet_handler_manager.h"
#include "net/session.h"
#include "net/socket.h"

namespace zqd::VRL {

void Session::handle_input() {
    if (bDisconnecting) return;
    // Found with nothing to read among the frame's connections, it would only block.
    if (SocketConnected() && !InputRound::MayHaveInput(m_Socket->Handle())) return;

    while (SocketConnected()) {
        m_RecvBuffer.resize(RecvBufferSize());
        const Socket::Transfer read = m_Socket->Receive(m_RecvBuffer);
        if (read.would_block) return;
        // What it brings is handled before the next connection is pumped, so the round's answer is old by then.
        InputRound::InputTaken();
        if (read.bytes == 0) {
            const std::string failure = DropSocket();
            if (failure.empty()) return;
            Log::WriteWarning(
                Format("Socket:{0} se:{1} Shutdown(Receive) Exception:{2}", strRemoteEndPoint, read.error, failure));
            return;
        }
        m_LastRecvTime = NetClock::Now();
        recvBytes += static_cast<int64_t>(read.bytes);

        ByteSpan input = ByteSpan(m_RecvBuffer).first(read.bytes);
        while (!input.empty() && SocketConnected()) {
            std::optional<Bytes> frame = m_RecvPacket.Cut(input, m_RecvEncryptor ? &*m_RecvEncryptor : nullptr);
            if (!frame) continue;
            if (!IsPingFrame(*frame)) TakeFrame(std::move(*frame));
            ++m_RecvCount;
        }
    }
}

void Session::TakeFrame(Bytes frame) {
    const int16_t id = FrameId(frame);
    if (id == ToNumber(PacketID::DisconnectPacketId)) {
        DropSocket("Disconnected");
        m_RecvPackets.clear();
    }

    if (IsDefined(static_cast<PacketID>(id))) {
        const auto size = static_cast<int16_t>(frame.size());
        m_RecvPackets.push_back({.frame = std::move(frame), .packet_size = size});
    } else if (Verified()) {
        QueueDecoded(frame, m_RecvCount);
    } else {
        m_RecvWaitVerifyPackets.push_back({std::move(frame), m_RecvCount});
    }
}

void Session::QueueDecoded(ByteSpan frame, int64_t recv_index) {
    std::optional<PacketContainer> container = m_PacketHandlerManager->deserialize_packet(*this, frame, recv_index);
    if (container) m_RecvPackets.push_back(std::move(*container));
}

void Session::ProcessWaitVerifyPackets() {
    for (SendItem& item : std::exchange(m_SendWaitVerifyPackets, {})) m_SendPackets.push_back(std::move(item));
    for (const PacketWaitInfo& held : std::exchange(m_RecvWaitVerifyPackets, {})) {
        QueueDecoded(held.packet, held.recv_count);
    }
}

// Each entry leaves the queue before its handler runs, since a handler may send, disconnect or
// connect again, and the last two empty the queue.
void Session::handle_packets() {
    if (m_Dispatching) return;
    struct Scope {
        bool& dispatching;
        ~Scope() { dispatching = false; }
    } scope{m_Dispatching = true};

    m_KeptCount = 0;
    // Once a packet waits for the pause, the later ones must not overtake it.
    bool paused = false;
    while (!bDisconnecting && m_KeptCount < m_RecvPackets.size()) {
        const auto next = m_RecvPackets.begin() + static_cast<ptrdiff_t>(m_KeptCount);
        paused = paused || (m_PauseHandlePackets && next->packet);
        if ((paused && next->packet) || check_delay_handle(*next)) {
            ++m_KeptCount;
            continue;
        }
        const PacketContainer container = std::move(*next);
        m_RecvPackets.erase(next);
        ++m_RecvHandleCount;
        if (!Dispatch(container)) return;
    }
}

bool Session::Dispatch(const PacketContainer& container) {
    int error_code = ToNumber(DisconnectErrorCode::PacketHandleError);
    std::string message;
    std::string detail;
    try {
        handle_packet(container);
        return true;
    } catch (const PacketException& failure) {
        error_code = failure.ErrorCode();
        message = failure.what();
        detail = FullText(failure);
        if (Log::g_UserDisconnectWithPacketLog && container.packet) {
            detail += " [P]" + PacketLogFormatter::SerializeDirect(container.packet.Get());
        }
    } catch (const std::exception& failure) {
        message = failure.what();
        detail = FullText(failure);
    }
    // With the connection already gone, the log is the only place left for the failure.
    if (!Disconnect(error_code, message, detail)) Log::WriteError(Format("[{0}] {1}", NodeName(), detail));
    return false;
}

void Session::handle_packet(const PacketContainer& container) {
    if (!container.packet) throw Error("packet shouldn't be MemoryStream");
    m_PacketHandlerManager->handle_packet(*this, container);
}

}  // namespace zqd::VRL
