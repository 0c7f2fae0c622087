/*
 * Turns a path such as items[2].name into a write on a described object. The first name selects a
 * field, and the rest is walked through list items and records, each step cutting its part off the
 * path, until a value is left to parse or bind. Edit hides from these walks whether a field is a
 * member or a property. FindUnbound walks the same structure without a path and builds one on its
 * way back.
 */
#include "engine/templates/field_writer.h"

#include <algorithm>

#include "base/parse.h"

namespace zqd {
namespace {

// Bounds the index that a path may ask for; the code here also asks for the item one past the end,
// which adds one.
constexpr int kMaxIndex = 9999;

std::string_view FirstName(std::string_view path) {
    return path.substr(0, path.find_first_of(".["));
}

// Takes "[index]" off the path and gives that item.
void* TakeItem(const FieldType& type, void* list, std::string_view& path) {
    const size_t end = path.find(']');
    // A missing bracket or an index that is no number becomes -1, which the next check rejects.
    const int index = end == std::string_view::npos ? -1 : TryParse<int>(path.substr(1, end - 1)).value_or(-1);
    if (!type.item || index < 0 || index > kMaxIndex) throw Error("Bad index " + std::string(path));
    path.remove_prefix(end + 1);
    return type.item(list, index);
}

FieldWriter RecordWriter(const FieldType& type, void* value) {
    if (!type.record) throw Error("A " + TypeName(*type.id) + " has no fields");
    return {type.record(), type.open(value)};
}

}  // namespace

bool FieldWriter::Has(std::string_view path) const {
    return info_.FindField(FirstName(path)) != nullptr;
}

const FieldInfo& FieldWriter::FieldAt(std::string_view& path) const {
    const std::string_view name = FirstName(path);
    const FieldInfo* field = info_.FindField(name);
    if (!field) throw Error(info_.Name() + " has no field " + std::string(name));
    path.remove_prefix(name.size());
    return *field;
}

template <typename EditValue>
void FieldWriter::Edit(const FieldInfo& field, const EditValue& edit) const {
    if (field.IsMember()) return edit(field.Address(self_));
    // A property is edited on a value fresh from make(), not on its current one; if the edit
    // throws, set is not reached.
    const std::shared_ptr<void> value = field.type->make();
    edit(value.get());
    field.set(self_, value.get());
}

void FieldWriter::Set(std::string_view path, std::string_view text, FieldSource& source) const {
    const FieldInfo& field = FieldAt(path);
    Edit(field, [&](void* value) { SetValue(*field.type, value, path, text, source); });
}

bool FieldWriter::SetIfPresent(std::string_view path, std::string_view text, FieldSource& source) const {
    const std::string_view name = FirstName(path);
    const FieldInfo* field = info_.FindField(name);
    if (!field) return false;
    path.remove_prefix(name.size());
    Edit(*field, [&](void* value) { SetValue(*field->type, value, path, text, source); });
    return true;
}

// For items[2].name the path arrives as [2].name; TakeItem leaves .name, and the item's record
// then gets Set with name.
void FieldWriter::SetValue(const FieldType& type, void* value, std::string_view path, std::string_view text,
                           FieldSource& source) {
    if (path.empty()) return type.parse(text, value, source);
    if (path.starts_with('.')) return RecordWriter(type, value).Set(path.substr(1), text, source);
    void* item = TakeItem(type, value, path);
    SetValue(type.element(), item, path, text, source);
}

void FieldWriter::Bind(std::string_view path, std::string_view target, FieldSource& source) const {
    // False also comes back when a list of fixed count has no free item left.
    if (!TryBind(path, target, source)) throw Error(std::string(path) + " is bound already");
}

bool FieldWriter::TryBind(std::string_view path, std::string_view target, FieldSource& source) const {
    const FieldInfo& field = FieldAt(path);
    bool bound = false;
    Edit(field, [&](void* value) { bound = BindValue(*field.type, value, path, target, source); });
    return bound;
}

bool FieldWriter::BindValue(const FieldType& type, void* value, std::string_view path, std::string_view target,
                            FieldSource& source) {
    if (path.starts_with('[')) {
        void* item = TakeItem(type, value, path);
        return BindValue(type.element(), item, path, target, source);
    }
    if (type.item) {
        // One past the end stands for a new item where the list can grow. With three items and the
        // second one free, the loop stops at i = 1 and adds nothing.
        const int count = type.count(value) + (type.fixed_count ? 0 : 1);
        for (int i = 0; i < count; ++i) {
            if (BindValue(type.element(), type.item(value, i), path, target, source)) return true;
        }
        return false;
    }
    // TryBind rather than Bind, so that a taken reference gives false and a loop over a list goes
    // on to its next item.
    if (!path.empty()) return RecordWriter(type, value).TryBind(path.substr(1), target, source);
    if (!type.is_bound) throw Error("A " + TypeName(*type.id) + " cannot be bound");
    if (type.is_bound(value)) return false;
    type.parse(target, value, source);
    return true;
}

const FieldInfo* FieldWriter::FieldForTag(std::string_view tag) const {
    if (const FieldInfo* named = info_.FindField(tag)) return named;
    for (const FieldInfo& field : info_.Fields()) {
        const FieldType& held = field.type->element ? field.type->element() : *field.type;
        if (field.name.empty() || !held.record) continue;
        const std::string& name = held.record().Name();
        // Without a colon rfind gives npos, and adding 1 wraps to 0, so the whole name is
        // compared.
        if (name.substr(name.rfind(':') + 1) == tag) return &field;
    }
    return nullptr;
}

void FieldWriter::Fill(const FieldInfo& field,
                       const std::function<void(const FieldType& type, void* value)>& fill) const {
    const FieldType& type = *field.type;
    // A list of fixed count takes no further item, and a list property would be edited on a fresh
    // list, without the items it already has.
    if (type.item && (type.fixed_count || !field.IsMember())) throw Error(field.name + " is set by attributes only");
    Edit(field, [&](void* value) {
        type.item ? fill(type.element(), type.item(value, type.count(value))) : fill(type, value);
    });
}

std::string FieldWriter::FindUnbound() const {
    for (const FieldInfo& field : info_.Fields()) {
        if (!field.IsMember() || field.name.empty()) continue;
        void* value = field.Address(self_);
        if (field.required && !field.type->is_bound(value)) return field.name;
        const std::string inner = FindUnboundIn(*field.type, value);
        if (!inner.empty()) return field.name + inner;
    }
    return {};
}

std::string FieldWriter::FindUnboundIn(const FieldType& type, void* value) {
    // An absent record is passed over before open is called on it.
    if (type.record && (!type.is_absent || !type.is_absent(value))) {
        const std::string inner = RecordWriter(type, value).FindUnbound();
        return inner.empty() ? inner : "." + inner;
    }
    for (int i = 0; type.item && i < type.count(value); ++i) {
        const std::string inner = FindUnboundIn(type.element(), type.item(value, i));
        // An empty target in item 1 comes back as .target, then [1].target, then items[1].target.
        if (!inner.empty()) return "[" + std::to_string(i) + "]" + inner;
    }
    return {};
}

}  // namespace zqd
