#include "net/codec/record_type.h"

#include <bit>
#include <cstring>

#include "base/error.h"
#include "base/text.h"

namespace zqd::VRL {

static_assert(std::endian::native == std::endian::little, "The codec copies numbers as they lie in memory");

namespace {

void CheckValueNames(const ValueType& type, const std::string& name, List<std::string>& names,
                     const std::string& path) {
    const std::string full_name = path + "_" + name;
    switch (type.kind) {
        case ValueKind::Holder: return CheckValueNames(*type.element, name, names, path);
        case ValueKind::Record: return type.record->CheckNames(names, full_name);
        case ValueKind::Dictionary: CheckValueNames(*type.key, name + ".Key", names, full_name); [[fallthrough]];
        case ValueKind::List: return CheckValueNames(*type.element, name + ".Value", names, full_name);
        default:
            if (names.Contains(ToUpper(full_name))) throw Error("Same value name! : " + full_name);
            names.Add(ToUpper(full_name));
    }
}

}  // namespace

int64_t ValueType::LoadInteger(const void* value) const {
    uint64_t bits = 0;
    std::memcpy(&bits, value, size);
    switch (kind) {
        case ValueKind::SByte: return static_cast<int8_t>(bits);
        case ValueKind::Int16: return static_cast<int16_t>(bits);
        case ValueKind::Int32: return static_cast<int32_t>(bits);
        default: return static_cast<int64_t>(bits);
    }
}

void ValueType::StoreInteger(void* value, int64_t number) const {
    std::memcpy(value, &number, size);
}

Shared<Packet> RecordType::CreatePacket() const {
    PacketAttribute::GetAttrRaw(*this);
    return Cast<Packet>(Create());
}

const ValueInfo* RecordType::FindField(std::string_view field_name) const {
    for (const ValueInfo& field : own_fields) {
        if (field.name == field_name) return &field;
    }
    return base ? base->FindField(field_name) : nullptr;
}

void RecordType::CheckNames(List<std::string>& names, const std::string& path) const {
    ForEachField([&](const ValueInfo& field) {
        if (field.value_attr.IsSerializable()) CheckValueNames(*field.valueType, field.name, names, path);
    });
}

}  // namespace zqd::VRL
