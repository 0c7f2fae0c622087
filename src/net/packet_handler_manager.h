#pragma once

#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "net/connector_config.h"
#include "net/packet_handler.h"

namespace zqd::VRL {

// The tables that turn a connection's frames into packets and its packets into calls. A connection
// understands exactly the packet classes that are registered here.
class IPacketHandlerManager {
public:
    // The packet's id and the packet.
    using Hook = Delegate<void(int16_t, const Shared<Packet>&)>;

    explicit IPacketHandlerManager(const VRL::PacketIdType& receive_id_type) : m_PacketIdType(receive_id_type) {}
    virtual ~IPacketHandlerManager() = default;

    // The connector class that this manager serves.
    virtual const std::type_info& SessionType() const = 0;
    const VRL::PacketIdType& PacketIdType() const { return m_PacketIdType; }

    // None drops the frame.
    virtual std::optional<PacketContainer> deserialize_packet(const Session& session, ByteSpan frame,
                                                              int64_t recv_index);
    virtual void handle_packet(Session& session, const PacketContainer& container);

    // Throws when the packet class has a handler already.
    void Register(const RecordType& type, PacketHandler::Function function);
    // Registers the decoder alone.
    template <class PT>
    void AddPacketType() {
        AddDecoder(PT::kType);
    }
    // Satisfies CheckEmptyHandler, but a packet of that id fails its dispatch.
    template <NamedEnum Id>
    void AddNullHandler(Id id) {
        AddNullHandler(ToNumber(id));
    }
    bool IsExist(int16_t packet_id) const { return m_Handlers.contains(packet_id); }
    void CheckEmptyHandler(CheckEmptyHandlerType type) const;

    void SetOnPreHandle(Hook hook) { _OnPreHandle = std::move(hook); }
    void SetOnPostHandle(Hook hook) { _OnPostHandle = std::move(hook); }

protected:
    void RegisterRelay(const RecordType& type, RelayPacketHandler::Function function);
    void Unregister(const RecordType& type) { m_Handlers.erase(IdOf(type)); }
    Shared<IPacketHandler> HandlerOf(const Packet& packet) const;
    // Whether the frame's id is one of the enumeration but has no decoder.
    bool IsUnregistered(ByteSpan frame) const;

private:
    int16_t IdOf(const RecordType& type) const;
    std::string IdName(const EnumInfo::Member& member) const;
    void AddDecoder(const RecordType& type);
    void AddHandlerObject(const RecordType& type, Shared<IPacketHandler> handler);
    void AddNullHandler(int16_t packet_id);

    const VRL::PacketIdType& m_PacketIdType;
    Hook _OnPreHandle;
    Hook _OnPostHandle;
    std::unordered_map<int16_t, Shared<IPacketHandler>> m_Handlers;
    std::unordered_map<int16_t, PacketDeserializer> m_Deserializer;
};

// The manager of the connector class ST. A handler takes the connector and the packet, the latter
// as `const Shared<PT>&` if it wants to keep or forward it and otherwise as `const PT&`.
template <class ST>
class PacketHandlerManager : public IPacketHandlerManager {
public:
    using IPacketHandlerManager::IPacketHandlerManager;

    const std::type_info& SessionType() const override { return typeid(ST); }

    template <class PT>
    void AddHandler(Delegate<void(ST&, const Shared<PT>&)> handler) {
        Register(PT::kType, Unowned([handler](Session& session, const Shared<Packet>& packet) {
                     handler(AsSessionType(session), Cast<PT>(packet));
                 }));
    }
    template <std::derived_from<Packet> PT>
    void AddHandler(Delegate<void(ST&, const PT&)> handler) {
        Register(PT::kType, Unowned([handler](Session& session, const Shared<Packet>& packet) {
                     handler(AsSessionType(session), static_cast<const PT&>(*packet));
                 }));
    }
    template <class PT>
    void AddDummyHandler() {
        Register(PT::kType, nullptr);
    }

private:
    static ST& AsSessionType(Session& session) {
        ST* typed = dynamic_cast<ST*>(&session);
        if (!typed) throw Error("SessionType is wrong");
        return *typed;
    }
};

// Its handlers can be taken out again; their decoders stay.
template <class ST>
class PacketHandlerManagerRemovable : public PacketHandlerManager<ST> {
public:
    using PacketHandlerManager<ST>::PacketHandlerManager;

    void RemoveHandler(const RecordType& type) { this->Unregister(type); }
    template <class PT>
    void RemoveHandler() {
        RemoveHandler(PT::kType);
    }
};

// Drops the packets of its enumeration that nobody registered, where the others fail.
template <class ST>
class DummyPacketHandlerManager : public PacketHandlerManager<ST> {
public:
    using PacketHandlerManager<ST>::PacketHandlerManager;

    std::optional<PacketContainer> deserialize_packet(const Session& session, ByteSpan frame,
                                                      int64_t recv_index) override {
        if (this->IsUnregistered(frame)) return std::nullopt;
        return PacketHandlerManager<ST>::deserialize_packet(session, frame, recv_index);
    }
};

// The manager of the packets that a relay connector receives from other users.
class IRelayPacketHandlerManager : public IPacketHandlerManager {
public:
    using IPacketHandlerManager::IPacketHandlerManager;

    virtual void handle_relay_packet(Session& connector, int sender, bool is_broadcast,
                                     const PacketContainer& container) = 0;
};

template <class ST>
class RelayPacketHandlerManager : public IRelayPacketHandlerManager {
public:
    using IRelayPacketHandlerManager::IRelayPacketHandlerManager;

    const std::type_info& SessionType() const override { return typeid(ST); }

    // The handler takes the sender's user index, whether it was a broadcast, and the packet.
    template <class PT>
    void AddHandler(Delegate<void(int, bool, const PT&)> handler) {
        RegisterRelay(PT::kType, Unowned([handler](int sender, bool is_broadcast, const Shared<Packet>& packet) {
                          handler(sender, is_broadcast, static_cast<const PT&>(*packet));
                      }));
    }
    template <class PT>
    void AddDummyHandler() {
        RegisterRelay(PT::kType, nullptr);
    }

    void handle_relay_packet(Session& connector, int sender, bool is_broadcast,
                             const PacketContainer& container) override {
        Cast<RelayPacketHandler>(HandlerOf(*container.packet))
            ->handle_relay_packet(connector, sender, is_broadcast, container.packet);
    }
};

}  // namespace zqd::VRL
