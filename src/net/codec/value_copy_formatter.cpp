#include "net/codec/value_copy_formatter.h"

#include <string>

#include "base/error.h"

namespace zqd::VRL {
namespace {

void RequireNamesakes(const RecordType& type, const RecordType& other, const ValueCopyFormatter::isCopyValue& accepts,
                      const std::string& place) {
    type.ForEachField([&](const ValueInfo& field) {
        if (!accepts(field)) return;
        const ValueInfo* namesake = other.FindField(field.name);
        if (!namesake) throw Error(field.name + (" doesn't exist in " + place));
        if (!accepts(*namesake)) throw Error(field.name + (" is not copyable in " + place));
    });
}

void Assign(const ValueType& type, void* target, const void* source) {
    if (target == source) return;
    if (type.kind == ValueKind::Record) {
        type.record->ForEachField(
            [&](const ValueInfo& field) { Assign(*field.valueType, field.In(target), field.In(source)); });
    } else if (type.kind == ValueKind::List) {
        auto* item = static_cast<std::byte*>(type.refill(target, type.count(source)));
        type.ForEachElement(source, [&](const void* original) {
            Assign(*type.element, item, original);
            item += type.element->size;
        });
    } else {
        type.assign(target, source);
    }
}

}  // namespace

void ValueCopyFormatter::Serialize(const Record& source, Record& target, std::string_view context) {
    Serialize(source, target, [&](const ValueInfo& field) { return field.non_copy.isCopyable(context); });
}

void ValueCopyFormatter::Serialize(const Record& source, Record& target, const isCopyValue& accepts) {
    CopyFields(source.GetType(), source, target.GetType(), target, accepts);
}

void ValueCopyFormatter::CopyFields(const RecordType& source_type, const Record& source, const RecordType& target_type,
                                    Record& target, const isCopyValue& accepts) {
    RequireNamesakes(source_type, target_type, accepts, std::string(target_type.name) + " from " + source_type.name);
    RequireNamesakes(target_type, source_type, accepts, source_type.name);

    source_type.ForEachField([&](const ValueInfo& from) {
        if (!accepts(from)) return;
        const ValueInfo& to = *target_type.FindField(from.name);
        if (to.valueType != from.valueType)
            throw Error(std::string(from.name) + " has another type in " + target_type.name);
        Assign(*to.valueType, to.In(&target), from.In(&source));
    });
}

}  // namespace zqd::VRL
