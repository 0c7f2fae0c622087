#include "engine/scene/class_info.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "base/error.h"

namespace zqd {
namespace {

// Found by a hash of the name: a template's first build looks up a class for nearly every element.
struct Registered {
    const ClassInfo& (*describe)() = nullptr;
    bool twice = false;  // another class has the same name
};
using Registry = std::unordered_map<std::string_view, Registered>;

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

// The fields of a class by name, once they are all there: a template's first build looks up each of its attributes
// in the classes of its object. Of two with one name, it holds the later, the subclass's.
class FieldIndex {
public:
    explicit FieldIndex(const std::vector<FieldInfo>& fields) : fields_(&fields) {
        std::size_t capacity = 8;
        while (capacity < 2 * fields.size()) capacity *= 2;
        slots_.assign(capacity, {});
        mask_ = capacity - 1;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& name = fields[i].name;
            if (name.empty()) continue;
            for (std::size_t slot = Hash(name) & mask_;; slot = (slot + 1) & mask_) {
                Slot& held = slots_[slot];
                if (held.place == 0 || fields[held.place - 1].name == name) {
                    held = {static_cast<uint32_t>(i + 1), static_cast<uint32_t>(name.size())};
                    break;
                }
            }
        }
    }

    // `name` is not empty.
    const FieldInfo* Find(std::string_view name) const {
        for (std::size_t slot = Hash(name) & mask_;; slot = (slot + 1) & mask_) {
            const Slot held = slots_[slot];
            if (held.place == 0) return nullptr;
            if (held.size != name.size()) continue;
            const FieldInfo& field = (*fields_)[held.place - 1];
            if (std::memcmp(field.name.data(), name.data(), name.size()) == 0) return &field;
        }
    }

private:
    struct Slot {
        uint32_t place = 0;  // the field's place plus one, or 0 where none is
        uint32_t size = 0;   // of its name
    };

    // The length and three letters tell the names of a class apart well enough, and cost little to read.
    static std::size_t Hash(std::string_view name) {
        std::size_t hash = name.size();
        hash = hash * 31 + static_cast<unsigned char>(name.front());
        hash = hash * 31 + static_cast<unsigned char>(name[name.size() / 2]);
        hash = hash * 31 + static_cast<unsigned char>(name.back());
        return hash ^ hash >> 5;
    }

    const std::vector<FieldInfo>* fields_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Every class whose copies were planned, in turn. The program plans each once and never destroys one, but a class
// may be described again, or another made where one was, so that an index made before of a class in this list is
// stale.
struct Planned {
    std::mutex mutex;
    std::vector<const ClassInfo*> classes;
    std::atomic<std::size_t> count = 0;
};

Planned& ThePlanned() {
    static auto* planned = new Planned;
    return *planned;
}

// Each thread keeps its own, since nothing changes a description once it is planned, and remembers those of the last
// few classes that it searched, by their place, in front of them.
const FieldIndex& IndexOf(const ClassInfo& info) {
    struct Indexes {
        std::unordered_map<const ClassInfo*, FieldIndex> all;
        std::array<std::pair<const ClassInfo*, const FieldIndex*>, 16> recent{};
        std::size_t planned_seen = 0;
    };
    thread_local Indexes indexes;
    Planned& planned = ThePlanned();
    if (planned.count.load(std::memory_order_acquire) != indexes.planned_seen) [[unlikely]] {
        const std::lock_guard lock(planned.mutex);
        for (std::size_t i = indexes.planned_seen; i < planned.classes.size(); ++i) {
            const ClassInfo* stale = planned.classes[i];
            if (indexes.all.erase(stale) == 0) continue;
            for (auto& recent : indexes.recent) {
                if (recent.first == stale) recent = {};
            }
        }
        indexes.planned_seen = planned.classes.size();
    }
    auto& [recent_info, recent_index] = indexes.recent[(reinterpret_cast<std::uintptr_t>(&info) >> 4) & 15];
    if (recent_info == &info) return *recent_index;
    auto found = indexes.all.find(&info);
    if (found == indexes.all.end()) found = indexes.all.emplace(&info, FieldIndex(info.Fields())).first;
    recent_info = &info;
    recent_index = &found->second;
    return found->second;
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
    const auto found = Classes().find(name);
    if (found == Classes().end()) return nullptr;
    if (found->second.twice) throw Error("Two classes are named " + std::string(name));
    return &found->second.describe();
}

bool ClassInfo::Register(std::string_view name, const ClassInfo& (*describe)()) {
    const auto [registered, added] = Classes().try_emplace(name, Registered{describe});
    if (!added) registered->second.twice = true;
    return true;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    // While fields are still added, the list itself is searched.
    if (!copies_planned_ || name.empty()) return FindLast(fields_, name);
    return IndexOf(*this).Find(name);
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
    Planned& planned = ThePlanned();
    const std::lock_guard lock(planned.mutex);
    planned.classes.push_back(this);
    planned.count.store(planned.classes.size(), std::memory_order_release);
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
