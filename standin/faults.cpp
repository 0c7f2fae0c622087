/*
 * Keeps planned faults until a matching request or connection takes them, and builds the fields of
 * a refusing reply. Both Take overloads remove what they return, so a fault strikes once.
 * RefusalFields searches the reply's record type for an enumeration with the wanted member before
 * it turns to the error text.
 */
#include "standin/faults.h"

#include <algorithm>

#include "base/format.h"

namespace zqd::standin {
namespace {

template <class T, class Test>
std::optional<T> TakeFirst(std::vector<T>& items, Test test) {
    // Faults are appended as they are added, so the first match is the oldest.
    const auto found = std::find_if(items.begin(), items.end(), test);
    if (found == items.end()) return std::nullopt;
    T item = std::move(*found);
    items.erase(found);
    return item;
}

// The first field whose enumeration has that member, looking `depth` records deep. Null for none.
Json FieldWithMember(const VRL::RecordType& record, const std::string& member, int depth) {
    Json fields;
    record.ForEachField([&](const VRL::ValueInfo& field) {
        // ForEachField visits the remaining fields too; this keeps the first match from being
        // overwritten.
        if (!fields.IsNull()) return;
        const VRL::ValueType* type = field.valueType;
        if (type->kind == VRL::ValueKind::Holder) type = type->element;

        // Enumerations count only at depth 0 and records are entered only above it, so one call
        // searches exactly one level. At depth 1 a match comes back nested, as {"outer": {"inner":
        // member}}.
        if (depth == 0 && type->enumeration && type->enumeration().Find(member, LetterCase::Exact)) {
            fields.Set(field.name, member);
        } else if (depth > 0 && type->record) {
            Json inner = FieldWithMember(*type->record, member, depth - 1);
            if (!inner.IsNull()) fields.Set(field.name, std::move(inner));
        }
    });
    return fields;
}

}  // namespace

const char* NameOf(RequestFault::Kind kind) {
    // Indexed by the enumerator's value, so the names must keep the order of Kind.
    static constexpr const char* kNames[] = {"refuse", "delay", "ignore", "mute", "drop", "cut"};
    return kNames[static_cast<int>(kind)];
}

std::optional<RequestFault> Faults::Take(const VRL::RecordType& request) {
    // A fault for any request can be taken ahead of a newer one that names this class. Classes are
    // compared by the address of their record type.
    return TakeFirst(requests_, [&](const RequestFault& fault) { return !fault.request || fault.request == &request; });
}

std::optional<Rejection> Faults::Take(ServerKind server) {
    return TakeFirst(rejections_, [&](const Rejection& rejection) { return rejection.server == server; });
}

Json RefusalFields(const VRL::RecordType& reply, const std::string& result) {
    // The reply's own fields go before those of its nested records.
    for (int depth : {0, 1}) {
        if (Json fields = FieldWithMember(reply, result, depth); !fields.IsNull()) return fields;
    }
    Json fields = Json::Object();
    if (reply.FindField("error_message")) {
        fields.Set("error_message", result.empty() ? "Refused" : result);
    } else if (!result.empty() || !reply.FindField("is_success")) {
        throw Error(Format("{0} has no result \"{1}\"", reply.name, result));
    }
    return fields;
}

}  // namespace zqd::standin
