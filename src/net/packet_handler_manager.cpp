/*
 * Keeps two tables by packet id, one of decoders and one of handlers, and routes received frames
 * through them. deserialize_packet picks the decoder by the frame's id, and handle_packet later
 * finds the handler by the packet's class and runs it between two hooks. Registering a handler
 * also adds its decoder, but a decoder can exist alone, and an id can be held by an empty handler
 * entry.
 */
#include "net/packet_handler_manager.h"

#include "base/format.h"
#include "core/log.h"
#include "net/codec/record_type.h"
#include "net/codec/wire_reader.h"
#include "net/frame.h"

namespace zqd::VRL {

std::optional<PacketContainer> IPacketHandlerManager::deserialize_packet(const Session& session, ByteSpan frame,
                                                                         int64_t recv_index) {
    const int16_t id = FrameId(frame);
    if (const auto decoder = m_Deserializer.find(id); decoder != m_Deserializer.end()) {
        WireReader body(FrameBody(frame));
        return decoder->second.deserialize_packet(session, body, recv_index, ReadInt16(frame, 0));
    }
    // Splits two errors: an id that the enumeration names but that has no decoder, and one that it
    // does not know.
    if (const EnumInfo::Member* member = m_PacketIdType.Info().Find(id)) {
        throw Error(Format("Packet type doesn't exist({0}) : {1}, recvIndex:{2}", id, IdName(*member), recv_index));
    }
    throw Error(Format("Invalid PacketId : {0}, recvIndex:{1}", id, recv_index));
}

void IPacketHandlerManager::handle_packet(Session& session, const PacketContainer& container) {
    const int16_t id = IdOf(container.packet->GetType());
    // Held here, since the handler may remove itself.
    const Shared<IPacketHandler> handler = HandlerOf(*container.packet);
    _OnPreHandle(id, container.packet);
    handler->handle_packet(session, container.packet, container.packet_size);
    // Not reached when the handler throws, so the pre-handle hook may run without this one.
    _OnPostHandle(id, container.packet);
}

void IPacketHandlerManager::CheckEmptyHandler(CheckEmptyHandlerType type) const {
    if (type == CheckEmptyHandlerType::Manual) return;

    bool any_missing = false;
    for (const EnumInfo::Member& member : m_PacketIdType.Info().Members()) {
        // An entry without a handler counts as present, which is how AddNullHandler satisfies this
        // check.
        if (IsExist(static_cast<int16_t>(member.value))) continue;
        const std::string text = "PacketHandler Empty : " + IdName(member);
        if (type == CheckEmptyHandlerType::Exception) throw Error(text);
        Log::WriteError(text);
        any_missing = true;
    }
    if (any_missing) Log::Write("");
}

void IPacketHandlerManager::Register(const RecordType& type, PacketHandler::Function function) {
    AddHandlerObject(type, MakeShared<PacketHandler>(type, std::move(function)));
}

void IPacketHandlerManager::RegisterRelay(const RecordType& type, RelayPacketHandler::Function function) {
    AddHandlerObject(type, MakeShared<RelayPacketHandler>(type, std::move(function)));
}

void IPacketHandlerManager::AddHandlerObject(const RecordType& type, Shared<IPacketHandler> handler) {
    // emplace leaves an existing entry untouched, so on a duplicate the first handler stays, and
    // the throw comes before the decoder is added.
    if (!m_Handlers.emplace(IdOf(type), std::move(handler)).second) {
        throw Error(Format("Already exist packetId : {0}", type.name));
    }
    AddDecoder(type);
}

void IPacketHandlerManager::AddDecoder(const RecordType& type) {
    // Keeps a decoder that is already there, so a class can be registered after AddPacketType, or
    // again after its handler was removed.
    m_Deserializer.try_emplace(IdOf(type), type);
}

void IPacketHandlerManager::AddNullHandler(int16_t packet_id) {
    if (!m_Handlers.emplace(packet_id, nullptr).second) throw Error(Format("Already exist packetId : {0}", packet_id));
}

Shared<IPacketHandler> IPacketHandlerManager::HandlerOf(const Packet& packet) const {
    const auto entry = m_Handlers.find(IdOf(packet.GetType()));
    // Catches both a missing entry and the empty one of AddNullHandler.
    if (entry == m_Handlers.end() || !entry->second) {
        throw Error(Format("Packet handler doesn't exist:{0}", packet.GetPacketName()));
    }
    return entry->second;
}

bool IPacketHandlerManager::IsUnregistered(ByteSpan frame) const {
    const int16_t id = FrameId(frame);
    // An id outside the enumeration gives false, so DummyPacketHandlerManager passes it on to the
    // base deserialize_packet instead of dropping it.
    return !m_Deserializer.contains(id) && m_PacketIdType.Info().Find(id);
}

int16_t IPacketHandlerManager::IdOf(const RecordType& type) const {
    return PacketAttribute::GetAttrRaw(type).GetPacketId(m_PacketIdType);
}

std::string IPacketHandlerManager::IdName(const EnumInfo::Member& member) const {
    return m_PacketIdType.Info().Name() + "." + member.name;
}

}  // namespace zqd::VRL
