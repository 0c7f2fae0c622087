#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record_type.h"
#include "net/server_type.h"

namespace zqd {

// One packet class that the packet test screen can send: its fields as the developer fills them in, or a maker
// that gives a ready packet.
class PacketSenderBase {
public:
    using delegateMakePacket = Delegate<Shared<VRL::Packet>()>;

    // One field, with the text typed for it. A record field holds its own fields instead.
    struct PacketField {
        std::string m_FieldName;
        const VRL::ValueType* m_FieldType = nullptr;
        std::string m_StringFieldValue;
        // For a field whose type is a record, a list or bytes; absent for a single value.
        std::optional<List<PacketField>> m_SubFieldList;
    };

    static constexpr int kMostWalks = 10000;
    static constexpr const char* kInfinityLoop = "------- Infinity Loop Detected ~~~~";

    PacketSenderBase(const VRL::RecordType& type, VRL::ServerType server, delegateMakePacket maker);
    virtual ~PacketSenderBase() = default;

    // Empty on success, else why nothing was sent.
    virtual std::string Send() = 0;

    const VRL::RecordType& m_PacketType;
    // The connection that it is sent on.
    const VRL::ServerType m_Server;
    List<PacketField> m_FieldList;
    delegateMakePacket m_MakePacketHandler;
};

class PacketSender : public PacketSenderBase {
public:
    PacketSender(const VRL::RecordType& type, VRL::ServerType server, delegateMakePacket packet_maker = {});

    std::string Send() override;
    // Fills `record` from the fields; empty on success, else the first failure.
    std::string SetValues(const VRL::RecordType& type, void* record, List<PacketField>& fields);
    // The packet that `Send` would send, or none with the failure.
    Shared<VRL::Packet> MakePacket(std::string& failure);

    // Whether a value of this type is edited through its own fields rather than as a text.
    static bool IsClass(const VRL::ValueType& type);

private:
    void FindFieldInfo(const VRL::RecordType& ptype, List<PacketField>& target);
    std::string StoreText(const PacketField& field, void* value);

    int _infinityLoop = 0;
};

}  // namespace zqd
