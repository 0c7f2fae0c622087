#include "engine/scene/class_info.h"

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
    for (const FieldInfo& field : fields_) {
        if (field.IsMember()) {
            field.type->copy(field.Address(const_cast<void*>(from)), field.Address(to), map);
        } else if (field.copy_property) {
            field.copy_property(from, to, map);
        }
    }
}

void ClassInfo::AddField(FieldInfo field) {
    fields_.push_back(std::move(field));
}

void ClassInfo::AddMember(std::string_view name, const FieldType& type, std::ptrdiff_t offset, bool required) {
    if (name.ends_with('_')) name.remove_suffix(1);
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
