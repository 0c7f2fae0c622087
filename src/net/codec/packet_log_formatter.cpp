/*
 * Turns a record into one line of JSON-like text by walking its type description. RenderValue
 * chooses by kind and calls itself through records, holders and collections until it reaches
 * single values, which are written as quoted text, numbers included. Each function returns one
 * named item without a comma, and AddItem sets the commas between items.
 */
#include "net/codec/packet_log_formatter.h"

#include "base/log.h"
#include "net/codec/record_type.h"
#include "net/codec/value_text.h"

namespace zqd::VRL {
namespace {

std::string Pair(const std::string& name, const std::string& text) {
    return '"' + name + "\":\"" + text + '"';
}

void AddItem(std::string& items, const std::string& item) {
    if (!items.empty()) items += ',';
    items += item;
}

std::string RenderValue(const ValueType& type, const void* value, const std::string& name,
                        const ValueInfo* field = nullptr);

std::string RenderRecord(const RecordType& type, const void* record, const std::string& name) {
    std::string fields;
    type.ForEachField([&](const ValueInfo& field) {
        if (!field.value_attr.IsSerializable()) return;
        // The mask is chosen before the value is looked at, so the line does not even show whether
        // a secret is absent.
        AddItem(fields, field.is_secret ? Pair(field.name, "***")
                                        : RenderValue(*field.valueType, field.In(record), field.name, &field));
    });
    return '"' + name + "\":{" + fields + '}';
}

std::string RenderAbsent(const ValueType& type, const std::string& name, const ValueInfo* field) {
    if (type.kind == ValueKind::Record) {
        // An absent owner that may be null gives "owner":{"owner":"null"}. A list element has no
        // field to allow it, so a missing record there reads null(error).
        return '"' + name + "\":{" + Pair(name, field && field->value_attr.IsNullable() ? "null" : "null(error)") + '}';
    }
    return Pair(name, type.kind == ValueKind::List || type.kind == ValueKind::Dictionary ? "null" : "");
}

std::string RenderCollection(const ValueType& type, const void* value, const std::string& name,
                             const ValueInfo* field) {
    const int count = type.count(value);
    const std::string head = '"' + name + '(' + std::to_string(count) + ")\":";
    // An empty collection is only its head, such as "ids(0)": with nothing after the colon.
    if (count == 0) return head;

    std::string items;
    if (type.kind == ValueKind::List) {
        // Without a key name, the elements of `ids` are each called ids.Value.
        const std::string item_name = field && field->key_name ? field->key_name : name + ".Value";
        type.ForEachElement(value,
                            [&](const void* item) { AddItem(items, RenderValue(*type.element, item, item_name)); });
        return head + '[' + items + ']';
    }
    type.for_each_entry(value, [&](const void* key, const void* item) {
        // Key and value follow each other as two separate items, so an entry takes two places in
        // the braces.
        AddItem(items, RenderValue(*type.key, key, name + ".Key"));
        AddItem(items, RenderValue(*type.element, item, name + ".Value"));
    });
    return head + '{' + items + '}';
}

// `field` is null for an element.
std::string RenderValue(const ValueType& type, const void* value, const std::string& name, const ValueInfo* field) {
    switch (type.kind) {
        case ValueKind::Record: return RenderRecord(*type.record, value, name);
        case ValueKind::Holder: {
            const void* held = type.contents(value);
            // The field is passed on through the holder, so a list inside a Shared keeps its key
            // name.
            return held ? RenderValue(*type.element, held, name, field) : RenderAbsent(*type.element, name, field);
        }
        case ValueKind::List:
        case ValueKind::Dictionary: return RenderCollection(type, value, name, field);
        default: return Pair(name, ValueText(type, value));
    }
}

}  // namespace

std::string PacketLogFormatter::Serialize(const Record& record) {
    return RenderRecord(record.GetType(), &record, record.GetType().name);
}

std::string PacketLogFormatter::SerializeDirect(const Record* record) {
    std::string text;
    // If Serialize throws, the assignment does not happen and the text stays empty.
    if (record) LogFailures([&] { text = Serialize(*record); });
    return text;
}

}  // namespace zqd::VRL
