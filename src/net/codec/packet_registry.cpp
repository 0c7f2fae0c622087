#include "net/codec/packet_registry.h"

namespace zqd::VRL {
namespace {

List<const RecordType*>& Registered() {
    static List<const RecordType*> types;
    return types;
}

}  // namespace

PacketRegistry::Entry::Entry(const RecordType& type) {
    Registered().Add(&type);
}

const List<const RecordType*>& PacketRegistry::All() {
    return Registered();
}

const RecordType* PacketRegistry::Find(const PacketIdType& id_type, int16_t id) {
    return All().Find([&](const RecordType* type) {
        return type->packet->IdType() == &id_type && type->packet->GetPacketIdRaw() == id;
    });
}

const RecordType* PacketRegistry::Find(std::string_view class_name) {
    return All().Find([&](const RecordType* type) { return type->name == class_name; });
}

}  // namespace zqd::VRL
