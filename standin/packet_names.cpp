/*
 * Maps packets to the server they belong to by the id type each one carries, and finds packets by
 * name. One table drives it all: name lookups first find the type in the registry, then check its
 * direction against the table, and a reply is found by building its name from the request's.
 */
#include "standin/packet_names.h"

#include "base/format.h"
#include "net/codec/packet_registry.h"
#include "net/packets/packet_ids.h"

namespace zqd::standin {
namespace {

struct Direction {
    ServerKind kind;
    const VRL::PacketIdType* requests;
    const VRL::PacketIdType* replies;
    const char* reply_prefix;
};

// The rows must stand in the numeric order of ServerKind, because RequestIds uses the kind as an
// index.
constexpr Direction kDirections[] = {
    {ServerKind::Login, &VRL::kPacketIdType<PID_C2L>, &VRL::kPacketIdType<PID_L2C>, "L2C"},
    {ServerKind::Game, &VRL::kPacketIdType<PID_C2G>, &VRL::kPacketIdType<PID_G2C>, "G2C"},
    {ServerKind::Content, &VRL::kPacketIdType<PID_C2CS>, &VRL::kPacketIdType<PID_CS2C>, "CS2C"},
};

const Direction& DirectionOf(const VRL::RecordType& packet) {
    const VRL::PacketIdType* ids = VRL::PacketAttribute::GetAttrRaw(packet).IdType();
    for (const Direction& direction : kDirections) {
        if (ids == direction.requests || ids == direction.replies) return direction;
    }
    // Reached by packets whose ids are of neither direction, such as the control packets numbered
    // by PacketID.
    throw Error(Format("{0} belongs to no server", packet.name));
}

const VRL::RecordType& PacketNamed(std::string_view name, bool is_request) {
    const VRL::RecordType* type = VRL::PacketRegistry::Find(name);
    if (!type) throw Error(Format("There is no packet {0}", name));
    if ((type->packet->IdType() == DirectionOf(*type).requests) != is_request) {
        throw Error(Format("{0} is not sent by a {1}", name, is_request ? "client" : "server"));
    }
    return *type;
}

}  // namespace

const VRL::PacketIdType& RequestIds(ServerKind kind) {
    return *kDirections[ToNumber(kind)].requests;
}

const VRL::RecordType& RequestNamed(std::string_view name) {
    return PacketNamed(name, true);
}

const VRL::RecordType& ReplyNamed(std::string_view name) {
    return PacketNamed(name, false);
}

const VRL::RecordType& ReplyTo(const VRL::RecordType& request) {
    const std::string_view name = request.name;
    // For "C2G_Login" the underscore is at 3, so "G2C" + "_Login" + "Ack" is looked up. A name
    // without an underscore makes substr throw.
    return ReplyNamed(Format("{0}{1}Ack", DirectionOf(request).reply_prefix, name.substr(name.find('_'))));
}

ServerKind KindOf(const VRL::RecordType& packet) {
    return DirectionOf(packet).kind;
}

}  // namespace zqd::standin
