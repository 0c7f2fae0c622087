#pragma once

#include <optional>

#include "tests/standin/server_fixtures.h"

namespace zqd::standin {

// A client of raw bytes, which never closes by itself. It reads what the stand-in sends, scrambled or plain.
class RawClient {
public:
    explicit RawClient(int port, bool is_scrambled = false) {
        EXPECT_TRUE(socket_->Connect(kHost, port));
        if (is_scrambled) {
            const VRL::ConnectorConfig config = VRL::ConnectorConfig::Load(Configuration(), "GameConnector", "Local");
            scrambler_.emplace(config.Scrambler, config.Scrambler.initial_seed);
        }
    }

    void Send(const VRL::Packet& packet) { Send(VRL::PacketWriteFormatter::Serialize(packet, kFormat)); }
    void Send(ByteSpan bytes) { socket_->Send(bytes); }
    // How much of the bytes the system took at once.
    size_t TrySend(ByteSpan bytes) { return socket_->Send(bytes).bytes; }
    // Lets the system hold little for it either way.
    void ShrinkBuffers() {
        const int size = 4096;
        setsockopt(socket_->Handle(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        setsockopt(socket_->Handle(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }
    // Answers the first heartbeat heard, which ends the handshake of a plain connection.
    void AnswerHeartbeat(const VRL::ScramblerSettings& settings) {
        Read();
        ByteSpan input = heard_;
        VRL::FrameCutter cutter;
        while (const auto frame = cutter.Cut(input, nullptr)) {
            if (VRL::IsPingFrame(*frame) || VRL::FrameId(*frame) != ToNumber(VRL::PacketID::HeartbeatId)) continue;
            VRL::WireReader body(VRL::FrameBody(*frame));
            VRL::PacketHeartbeatAck answer;
            answer.heartbeat_key = VRL::Encryptor::NextValue(
                settings, VRL::PacketReadFormatter::Serialize<VRL::PacketHeartbeat>(body, kFormat)->heartbeat_key);
            return Send(answer);
        }
        ADD_FAILURE() << "no heartbeat";
    }
    // The notice of the end among the plain frames heard so far, or nothing.
    std::optional<VRL::PacketDisconnect> Notice() {
        Read();
        ByteSpan input = heard_;
        VRL::FrameCutter cutter;
        std::optional<VRL::Encryptor> scrambler = scrambler_;
        while (const auto frame = cutter.Cut(input, scrambler ? &*scrambler : nullptr)) {
            if (VRL::IsPingFrame(*frame) || VRL::FrameId(*frame) != ToNumber(VRL::PacketID::DisconnectPacketId))
                continue;
            VRL::WireReader body(VRL::FrameBody(*frame));
            return *VRL::PacketReadFormatter::Serialize<VRL::PacketDisconnect>(body, kFormat);
        }
        return std::nullopt;
    }
    bool IsClosed() {
        Read();
        return is_closed_;
    }
    // How many bytes it has heard so far.
    size_t HeardCount() {
        Read();
        return heard_.size();
    }

private:
    static constexpr VRL::PacketFormatterConfig kFormat{.protocol_version = VRL::kAnyProtocolVersion};

    void Read() {
        for (Bytes buffer(4096);;) {
            const auto read = socket_->Receive(buffer);
            if (read.bytes == 0) {
                is_closed_ |= !read.would_block;
                return;
            }
            heard_.insert(heard_.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(read.bytes));
        }
    }

    std::unique_ptr<VRL::Socket> socket_ = VRL::Socket::CreateTcp();
    std::optional<VRL::Encryptor> scrambler_;
    Bytes heard_;
    bool is_closed_ = false;
};

}  // namespace zqd::standin
