// Plays the server to a connector that knows every packet. The first byte chooses the settings.

#include <cstdlib>
#include <map>

#include "net/codec/packet_registry.h"
#include "tests/support/scripted_socket.h"

namespace zqd::VRL {
namespace {

using Client = Scripted<RelayConnector>;

constexpr const PacketIdType* kIdTypes[] = {&kPacketIdType<PID_G2C>, &kPacketIdType<PID_CS2C>, &kPacketIdType<PID_L2C>,
                                            &kPacketIdType<PID_C2G>};

// Decodes and logs every packet of one direction, directly or relayed.
class Everything final : public RelayPacketHandlerManager<Client> {
public:
    Everything(const VRL::PacketIdType& ids, bool relayed) : RelayPacketHandlerManager(ids) {
        for (const RecordType* type : PacketRegistry::All()) {
            if (type->packet->IdType() != &ids) continue;
            relayed ? RegisterRelay(*type, nullptr) : Register(*type, nullptr);
        }
    }
};

// Random bytes rarely form a frame, so the input can also be read as pieces that become one each:
// a size byte, two bytes that choose among the direction's and the control ids, and the body.
Bytes FrameUp(ByteSpan input, const PacketIdType& ids, bool scrambled) {
    Encryptor scrambler(WireSettings::kScrambler, WireSettings::kScrambler.initial_seed);
    Bytes wire;
    while (input.size() >= 3) {
        const auto& members = (input[1] >= 0xF0 ? EnumInfoOf<PacketID>() : ids.Info()).Members();
        const auto id =
            static_cast<int16_t>(members[static_cast<uint16_t>(ReadInt16(input, 1)) % members.size()].value);
        const ByteSpan body = input.subspan(3, std::min<size_t>(input[0] == 0xFF ? 30000 : input[0], input.size() - 3));
        input = input.subspan(3 + body.size());

        Bytes frame;
        AppendInt16(frame, static_cast<int16_t>(kFrameHeaderSize + body.size()));
        AppendInt16(frame, id);
        frame.insert(frame.end(), body.begin(), body.end());
        if (scrambled) frame = scrambler.Encrypt(frame);
        wire.insert(wire.end(), frame.begin(), frame.end());
    }
    return wire;
}

void Play(uint8_t choices, ByteSpan input) {
    const auto chosen = [&](int bit) { return (choices >> bit & 1) != 0; };
    const WireSettings settings{.scrambled = chosen(2), .versioned = chosen(3), .async = false, .ages = chosen(4)};
    const PacketIdType& ids = *kIdTypes[choices & 3];

    static std::map<std::pair<const PacketIdType*, bool>, Shared<Everything>> managers;
    const auto manager = [&](bool relayed) {
        Shared<Everything>& known = managers[{&ids, relayed}];
        return known ? known : known = MakeShared<Everything>(ids, relayed);
    };
    Client client(ConnectorSetup{"Local", XmlDocument::Parse(settings.ToXml()), "Test", "ZQD", manager(false),
                                 kPacketIdType<PID_C2G>},
                  manager(true));
    int reports = 0;
    client.AddDisconnectedCallback(Unowned([&](Session&, int, const std::string&) { ++reports; }));

    client.ConnectTo("127.0.0.1", 1);
    client.wire.to_client =
        chosen(5) && chosen(6) ? Bytes(input.begin(), input.end()) : FrameUp(input, ids, settings.scrambled);
    if (chosen(7)) client.wire.read_limit = 3;
    client.Update();

    client.wire.is_closed_by_server = true;
    for (int pump = 0; pump < 3; ++pump) client.Update();
    if (client.Connected() || reports != 1) std::abort();
}

}  // namespace
}  // namespace zqd::VRL

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0) zqd::VRL::Play(data[0], {data + 1, size - 1});
    return 0;
}
