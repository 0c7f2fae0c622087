/*
 * Lets a test play the server to a connector byte by byte. The connector makes its socket through
 * CreateSocket, and that socket and the test share one Wire by reference: Receive takes bytes from
 * the front of to_client, Send appends to from_client, and the limits in the Wire force short
 * reads, short writes and blocking. WireSettings writes an XML configuration for such a connector.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <string>

#include "base/format.h"
#include "base/xml.h"
#include "net/packet_handler_manager.h"
#include "net/packets/packet_ids.h"
#include "net/relay_connector.h"
#include "net/socket.h"

// A connection without a network, whose other end is the test.
namespace zqd {

struct Wire {
    Bytes to_client;
    Bytes from_client;
    VRL::Socket::ConnectState connect = VRL::Socket::ConnectState::Connected;
    // The most that one read delivers, and how much more the socket takes before it would block.
    size_t read_limit = std::numeric_limits<size_t>::max();
    // Send uses this up and does not refill it. With room for 10, a send of 64 bytes takes 10, and
    // the next takes none and reports that it would block.
    size_t write_room = std::numeric_limits<size_t>::max();
    bool is_closed_by_server = false;
};

class ScriptedSocket final : public VRL::Socket {
public:
    explicit ScriptedSocket(Wire& wire) : wire_(wire) {}

    bool Connect(const std::string&, int) override { return PollConnect() == ConnectState::Connected; }
    void BeginConnect(const std::string&, int) override {}
    // The state is copied only here, so a change of the wire's connect shows in Connected after
    // the next poll.
    ConnectState PollConnect() override { return state_ = wire_.connect; }
    bool Connected() const override { return state_ == ConnectState::Connected; }

    Transfer Send(ByteSpan bytes) override {
        if (wire_.is_closed_by_server) return {};
        const size_t count = std::min(bytes.size(), wire_.write_room);
        wire_.write_room -= count;
        wire_.from_client.insert(wire_.from_client.end(), bytes.begin(), bytes.begin() + count);
        return {count, count == 0};
    }

    Transfer Receive(std::span<uint8_t> buffer) override {
        const size_t count = std::min({buffer.size(), wire_.to_client.size(), wire_.read_limit});
        std::copy_n(wire_.to_client.begin(), count, buffer.begin());
        wire_.to_client.erase(wire_.to_client.begin(), wire_.to_client.begin() + count);
        // Bytes left on a closed wire are still delivered first; only then does an empty read
        // without would_block mark the end of the connection.
        return {count, count == 0 && !wire_.is_closed_by_server};
    }

    std::string Shutdown() override { return {}; }
    void SetBufferSizes(int, int) override {}
    std::string LocalEndPoint() const override { return "client"; }
    std::string RemoteEndPoint() const override { return "server"; }
    int Handle() const override { return -1; }

private:
    Wire& wire_;
    ConnectState state_ = ConnectState::Pending;
};

// Any kind of connector on a wire of its own. Each connect starts with an empty wire.
template <class Kind>
class Scripted final : public Kind {
public:
    using Kind::Kind;

    Wire wire;

protected:
    std::unique_ptr<VRL::Socket> CreateSocket(bool) override {
        // Only the connect outcome survives a new connect, so a test can set it beforehand; bytes,
        // limits and the closed flag go back to their defaults. The wire is assigned in place, so
        // earlier references still point to it.
        wire = {.connect = wire.connect};
        return std::make_unique<ScriptedSocket>(wire);
    }
};

struct WireSettings {
    static constexpr VRL::ScramblerSettings kScrambler{6364136223846793005, 1442695040888963407, 1};

    bool scrambled = false;
    bool versioned = true;
    bool async = true;
    bool ages = false;
    int ping_seconds = 10;

    // A configuration whose one node is "Test". Its buffers are smaller than many frames.
    std::string ToXml() const {
        return Format(R"(<Configs><Scrambler Multiplier="{0}" Addend="{1}" InitialSeed="{2}"/><Test>
            <Log Local="detail" CheckEmptyHandler="Manual"/><BufferSize Send="64" Receive="64"/>
            <Connector UseAsyncConnect="{3}" Timeout="5" PingTime="{4}" PingCheckTime="30"/>
            <Packet UseEncrypt="{5}" ConvertDatetime="{6}" UseProtocolVersion="{7}"/></Test></Configs>)",
                      kScrambler.multiplier, kScrambler.addend, kScrambler.initial_seed, async, ping_seconds, scrambled,
                      ages, versioned);
    }
};

}  // namespace zqd
