// The fields of a record that travel in one protocol version, in wire order, and the Protocol Buffers type that
// each single value takes in the benchmark's schema. The schema and the code that fills its messages both walk
// them, so that a field's number is its place here.
#pragma once

#include <string>
#include <vector>

#include "net/codec/record_type.h"

namespace zqd::proto_schema {

inline std::vector<const VRL::ValueInfo*> WireFields(const VRL::RecordType& type, int16_t version) {
    std::vector<const VRL::ValueInfo*> fields;
    type.ForEachField([&](const VRL::ValueInfo& field) {
        if (field.value_attr.IsSerializable() && field.value_attr.IsVersion(version)) fields.push_back(&field);
    });
    return fields;
}

// A holder stands for what it holds: absence is the field's absence.
inline const VRL::ValueType& Unheld(const VRL::ValueType& type) {
    return type.kind == VRL::ValueKind::Holder ? Unheld(*type.element) : type;
}

// The scalar type of a single value; empty for a record, a list or a dictionary.
inline std::string ScalarName(const VRL::ValueType& type) {
    using VRL::ValueKind;
    switch (type.kind) {
        case ValueKind::Boolean: return "bool";
        case ValueKind::SByte:
        case ValueKind::Int16:
        case ValueKind::Int32: return "int32";
        case ValueKind::Byte:
        case ValueKind::UInt16:
        case ValueKind::UInt32:
        case ValueKind::Char: return "uint32";
        case ValueKind::Int64: return "int64";
        case ValueKind::UInt64: return "uint64";
        case ValueKind::Single: return "float";
        case ValueKind::Double: return "double";
        // The ticks and their kind, as the codec's 64 bits.
        case ValueKind::Datetime: return "fixed64";
        case ValueKind::Ip: return "fixed32";
        case ValueKind::String:
        case ValueKind::Version: return "string";
        case ValueKind::Decimal:
        case ValueKind::Stream: return "bytes";
        default: return {};
    }
}

}  // namespace zqd::proto_schema
