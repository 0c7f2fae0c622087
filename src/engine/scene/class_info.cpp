#include "engine/scene/class_info.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "base/error.h"

namespace zqd {
namespace {

using Registry = std::multimap<std::string_view, const ClassInfo& (*)()>;

Registry& Classes() {
    static Registry classes;
    return classes;
}

template <typename Info>
const Info* FindLast(const std::vector<Info>& infos, std::string_view name) {
    if (name.empty()) return nullptr;
    // Most names differ in their length or their last letter, which is cheaper to see than a comparison.
    for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
        const std::string& candidate = info->name;
        if (candidate.size() == name.size() && candidate.back() == name.back() && candidate == name) return &*info;
    }
    return nullptr;
}

}  // namespace

const void* MessageArgument::Checked(const std::type_info& type) const {
    if (type_ && *type_ == type) return value_;
    throw Error("The handler takes a " + TypeName(type) + " but was given " + (type_ ? TypeName(*type_) : "nothing"));
}

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, ComponentFactory factory)
    : name_(std::move(name)), factory_(factory) {
    if (!base) return;
    bases_ = base->bases_;
    bases_.push_back(base);
    depth_ = bases_.size();
    base->has_subclasses_ = true;
    fields_ = base->fields_;
    handlers_ = base->handlers_;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    const auto [found, end] = Classes().equal_range(name);
    if (found == end) return nullptr;
    if (std::next(found) != end) throw Error("Two classes are named " + std::string(name));
    return &found->second();
}

bool ClassInfo::Register(std::string_view name, const ClassInfo& (*describe)()) {
    Classes().emplace(name, describe);
    return true;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    return FindLast(fields_, name);
}

const HandlerInfo* ClassInfo::FindHandler(std::string_view name) const {
    return FindLast(handlers_, name);
}

void ClassInfo::CopyFields(const void* from, void* to, const CloneMap& map) const {
    if (!copies_planned_) [[unlikely]] {
        for (const FieldInfo& field : fields_) {
            if (field.IsMember()) {
                field.type->copy(field.Address(const_cast<void*>(from)), field.Address(to), map);
            } else if (field.copy_property) {
                field.copy_property(from, to, map);
            }
        }
        return;
    }
    for (const CopyStep& step : copy_steps_) {
        if (!step.field) {
            std::memcpy(static_cast<char*>(to) + step.offset, static_cast<const char*>(from) + step.offset, step.size);
        } else if (step.field->IsMember()) {
            step.field->type->copy(step.field->Address(const_cast<void*>(from)), step.field->Address(to), map);
        } else {
            step.field->copy_property(from, to, map);
        }
    }
}

// A member copies only its own bytes, so that the members between two properties may go in any order: those that copy
// as bytes go by their place, joined where one ends where the next begins. A property's setter may read or change
// members, and keeps its place among them.
void ClassInfo::PlanCopies() {
    copy_steps_.clear();
    std::vector<const FieldInfo*> plain;
    const auto join_plain = [&] {
        std::ranges::sort(plain, {}, &FieldInfo::offset);
        for (const FieldInfo* field : plain) {
            const std::ptrdiff_t end = field->offset + static_cast<std::ptrdiff_t>(field->type->size);
            CopyStep* last = copy_steps_.empty() ? nullptr : &copy_steps_.back();
            if (last && !last->field && field->offset <= last->offset + static_cast<std::ptrdiff_t>(last->size)) {
                last->size = std::max(last->size, static_cast<std::size_t>(end - last->offset));
            } else {
                copy_steps_.push_back({field->offset, field->type->size});
            }
        }
        plain.clear();
    };
    for (const FieldInfo& field : fields_) {
        if (field.IsMember() && field.type->plain) {
            plain.push_back(&field);
        } else if (field.IsMember()) {
            copy_steps_.push_back({.field = &field});
        } else if (field.copy_property) {
            join_plain();
            copy_steps_.push_back({.field = &field});
        }
    }
    join_plain();
    copy_steps_.shrink_to_fit();
    copies_planned_ = true;
}

void ClassInfo::AddField(FieldInfo field) {
    copies_planned_ = false;
    copy_steps_.clear();
    fields_.push_back(std::move(field));
}

void ClassInfo::AddMember(std::string_view name, const FieldType& type, std::ptrdiff_t offset, bool required) {
    if (name.ends_with('_')) name.remove_suffix(1);
    copies_planned_ = false;
    copy_steps_.clear();
    // Naming a base's member again changes whether it is required.
    std::erase_if(fields_, [&](const FieldInfo& field) {
        return field.IsMember() && field.offset == offset && field.name == name;
    });
    AddField({std::string(name), &type, required && type.is_bound, offset});
}

void ClassInfo::AddHandler(HandlerInfo handler) {
    handlers_.push_back(std::move(handler));
}

}  // namespace zqd
