#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/enum.h"
#include "net/codec/record.h"

namespace zqd::VRL {

ZQD_ENUM(PacketLogType, int32_t, None, NameOnly, Detail, Always, Important);

// The protocol version at which every packet and every field travels.
constexpr int16_t kAnyProtocolVersion = -1;

// The protocol versions in which a packet or a field exists.
struct VersionRange {
    int16_t first = 0;
    int16_t last = INT16_MAX;

    constexpr bool Contains(int16_t version) const {
        return version == kAnyProtocolVersion || (first <= version && version <= last);
    }
};

// The codec settings of one connection.
struct PacketFormatterConfig {
    // Date-times travel as their age in milliseconds instead of as ticks.
    bool UseConvertDatetime = false;
    // Ticks travel as they stand, without their kind.
    bool IgnoreTimeZone = false;
    int16_t protocol_version = 0;
};

// Specialised beside a packet-id enumeration: the newest protocol version that its packets speak.
template <class Id>
inline constexpr int16_t kPacketVersion = 0;

// A packet-id enumeration as a value. There is one object for each, so compare addresses.
struct PacketIdType {
    const EnumInfo& (*Info)();
    int16_t version;
};

template <NamedEnum Id>
    requires std::is_same_v<std::underlying_type_t<Id>, int16_t>
inline constexpr PacketIdType kPacketIdType{&EnumInfoOf<Id>, kPacketVersion<Id>};

// What a packet class declares about itself: its id, how it is logged and when it exists.
class PacketAttribute {
public:
    template <NamedEnum Id>
    constexpr PacketAttribute(Id id, PacketLogType log_type = PacketLogType::Detail)
        : id_type_(&kPacketIdType<Id>), id_(ToNumber(id)), log_type_(log_type) {}
    // For an id that belongs to no enumeration.
    constexpr PacketAttribute(int16_t id, PacketLogType log_type) : id_(id), log_type_(log_type) {}

    constexpr PacketAttribute Versions(int16_t first, int16_t last = INT16_MAX) const {
        PacketAttribute limited = *this;
        limited.versions_ = {first, last};
        return limited;
    }

    // Throws for a record that is no packet.
    static const PacketAttribute& GetAttrRaw(const RecordType& type);

    // Throws unless the id belongs to the given enumeration.
    int16_t GetPacketId(const PacketIdType& id_type) const;
    template <NamedEnum Id>
    Id GetPacketDirect() const {
        return static_cast<Id>(GetPacketId(kPacketIdType<Id>));
    }
    int16_t GetPacketIdRaw() const { return id_; }
    const PacketIdType* IdType() const { return id_type_; }
    // The member's name, or the number.
    std::string IdText() const;

    PacketLogType LogType() const { return log_type_; }
    int16_t Version() const { return versions_.first; }
    int16_t MaxVersion() const { return versions_.last; }
    bool IsVersion(int16_t protocol_version) const { return versions_.Contains(protocol_version); }

private:
    const PacketIdType* id_type_ = nullptr;
    int16_t id_;
    PacketLogType log_type_;
    VersionRange versions_;
};

// A record that travels as a frame of its own.
struct Packet : Record {
    const PacketAttribute& Attr() const { return PacketAttribute::GetAttrRaw(GetType()); }
    int16_t GetPacketId() const { return Attr().GetPacketIdRaw(); }
    // The name of its class.
    std::string_view GetPacketName() const;
};

// The attribute of a packet class, for code that has no packet at hand.
template <class T>
struct PACKET {
    static const PacketAttribute& Attr() { return PacketAttribute::GetAttrRaw(T::kType); }
};

}  // namespace zqd::VRL
