#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/shared.h"
#include "net/codec/packet.h"

// What stands between a frame and a handler function, for one packet class each. They work from the
// class's description, so that several hundred packets need no code of their own.
namespace zqd::VRL {

class Session;
class WireReader;

// A received entry that waits for dispatch: a decoded packet, or else a raw control frame.
struct PacketContainer {
    Shared<Packet> packet;
    Bytes frame;
    int16_t packet_size = 0;
};

// An outgoing packet that waits to become a frame.
class PacketSerializer {
public:
    PacketSerializer(Shared<const Packet> outgoing, bool is_logged)
        : packet(std::move(outgoing)), log_enabled(is_logged) {}

    // Any failure becomes a PacketDataException.
    Bytes serialize_packet(const PacketFormatterConfig& config) const;
    std::string GetPacketName() const { return std::string(packet->GetPacketName()); }

    Shared<const Packet> packet;
    bool log_enabled;
};

class PacketDeserializer {
public:
    explicit PacketDeserializer(const RecordType& type) : type_(&type) {}

    // Throws unless the packet uses up the body exactly.
    PacketContainer deserialize_packet(const Session& session, WireReader& body, int64_t recv_index,
                                       int16_t packet_size) const;

private:
    const RecordType* type_;
};

class IPacketHandler {
public:
    explicit IPacketHandler(const RecordType& type) : type_(type) {}
    virtual ~IPacketHandler() = default;

    virtual void handle_packet(Session& session, const Shared<Packet>& packet, int16_t packet_size) = 0;

protected:
    void RequireOwnClass(const Session& session, const Packet& packet) const;

private:
    const RecordType& type_;
};

class PacketHandler final : public IPacketHandler {
public:
    using Function = Delegate<void(Session&, const Shared<Packet>&)>;

    PacketHandler(const RecordType& type, Function function) : IPacketHandler(type), handler(std::move(function)) {}

    void handle_packet(Session& session, const Shared<Packet>& packet, int16_t packet_size) override;

private:
    Function handler;
};

// Handles a packet that another user of a relay server sent.
class RelayPacketHandler final : public IPacketHandler {
public:
    // The sender's user index, whether it was a broadcast, and the packet.
    using Function = Delegate<void(int, bool, const Shared<Packet>&)>;

    RelayPacketHandler(const RecordType& type, Function function)
        : IPacketHandler(type), handler(std::move(function)) {}

    void handle_packet(Session&, const Shared<Packet>&, int16_t) override {}
    void handle_relay_packet(Session& connector, int sender, bool is_broadcast, const Shared<Packet>& packet);

private:
    Function handler;
};

}  // namespace zqd::VRL
