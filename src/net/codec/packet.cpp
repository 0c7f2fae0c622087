/*
 * Gives access to what a packet class declares about itself, and throws when the record or the id
 * enumeration is the wrong one.
 */
#include "net/codec/packet.h"

#include "base/error.h"
#include "net/codec/record_type.h"

namespace zqd::VRL {

const PacketAttribute& PacketAttribute::GetAttrRaw(const RecordType& type) {
    if (!type.packet) throw Error("packet type is wrong");
    return *type.packet;
}

int16_t PacketAttribute::GetPacketId(const PacketIdType& id_type) const {
    // Two enumerations may share a number, so the address decides; an id of no enumeration is
    // always refused.
    if (id_type_ != &id_type) throw Error("Packet Type is not matched : " + id_type.Info().Name() + "." + IdText());
    return id_;
}

std::string PacketAttribute::IdText() const {
    return id_type_ ? id_type_->Info().ToText(id_) : std::to_string(id_);
}

std::string_view Packet::GetPacketName() const {
    return GetType().name;
}

}  // namespace zqd::VRL
