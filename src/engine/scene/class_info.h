// The run-time description of components and records, from which templates, cloning and messages work. Classes
// write theirs with engine/scene/describe.h.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/delegate.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "engine/scene/message.h"

namespace zqd {

class Asset;
struct HandlerInfo;

struct BoundHandler {
    Component* target = nullptr;
    const HandlerInfo* handler = nullptr;
};

// Resolves the names in a field's text. Each operation throws when it finds nothing.
class FieldSource {
public:
    virtual SceneObject& FindObject(std::string_view text) = 0;
    virtual void* FindComponent(std::string_view text, void* (*match)(Component&), const std::type_info& type) = 0;
    // `offered` is the type of the callback's first argument, if it has one.
    virtual BoundHandler FindHandler(std::string_view text, const std::type_info* offered) = 0;
    virtual Shared<Asset> LoadAsset(std::string_view path, const std::type_info& type) = 0;

protected:
    ~FieldSource() = default;
};

// The operations on values of one type. Those that do not apply are null.
struct FieldType {
    const std::type_info* id = nullptr;
    std::shared_ptr<void> (*make)() = nullptr;
    void (*copy)(const void* from, void* to, const CloneMap& map) = nullptr;
    // Whether `copy` only copies the value's bytes, of which there are `size`.
    bool plain = false;
    std::size_t size = 0;
    // Throws for a text that does not fit.
    void (*parse)(std::string_view text, void* value, FieldSource& source) = nullptr;

    // For a `Ref`.
    bool (*is_bound)(const void* value) = nullptr;

    // For a record. `open` gives its address, making a shared one that is absent.
    const ClassInfo& (*record)() = nullptr;
    void* (*open)(void* value) = nullptr;
    bool (*is_absent)(const void* value) = nullptr;

    // For a list. `item` grows it as far as needed.
    const FieldType& (*element)() = nullptr;
    int (*count)(const void* value) = nullptr;
    void* (*item)(void* value, int index) = nullptr;
    bool fixed_count = false;
};

// A member, or a property that goes through functions. `self` is the `Component`, or the record.
struct FieldInfo {
    bool IsMember() const { return !set; }
    void* Address(void* self) const { return static_cast<char*>(self) + offset; }

    std::string name;  // Empty for one that is only copied.
    const FieldType* type = nullptr;
    bool required = false;
    std::ptrdiff_t offset = 0;
    std::function<void(void* self, void* value)> set;
    std::function<void(const void* from, void* to, const CloneMap& map)> copy_property;
};

// A method that messages and templates call by name.
struct HandlerInfo {
    void Call(Component& target, MessageArgument argument) const { invoke(*this, target, argument); }

    std::string name;
    const FieldType* parameter = nullptr;
    detail::CallKey method{};
    void (*invoke)(const HandlerInfo& handler, Component& target, MessageArgument argument) = nullptr;
};

class ClassInfo {
public:
    // Takes over the base's fields and handlers.
    ClassInfo(std::string name, const ClassInfo* base, ComponentFactory factory);

    // The component class of that name, or null.
    static const ClassInfo* Find(std::string_view name);
    static bool Register(std::string_view name, const ClassInfo& (*describe)());

    const std::string& Name() const { return name_; }
    // Null for a record, and for a class that cannot be made.
    ComponentFactory Factory() const { return factory_; }
    // Makes a component of this very class, as the factory does, in room of `PlacedSize()` bytes that the caller
    // owns. Null where the factory is, or where the class needs more alignment than the allocator gives.
    using Placer = Component* (*)(void* room);
    Placer PlaceAt() const { return place_; }
    std::size_t PlacedSize() const { return placed_size_; }
    void SetPlacer(Placer place, std::size_t size) {
        place_ = place;
        placed_size_ = size;
    }
    // Found by the other class's depth in this one's line of bases, not by walking it.
    bool IsA(const ClassInfo& other) const {
        if (&other == this) return true;
        const std::size_t depth = other.depth_;
        return depth < depth_ && bases_[depth] == &other;
    }
    // Whether a class derived from this one has been described by now. Every component's class has been described by
    // the time that it is attached, so a component is of a class without described subclasses only if it is of it.
    bool HasSubclasses() const { return has_subclasses_; }

    const std::vector<FieldInfo>& Fields() const { return fields_; }
    // Of two with one name, these give the subclass's.
    const FieldInfo* FindField(std::string_view name) const;
    const HandlerInfo* FindHandler(std::string_view name) const;

    void CopyFields(const void* from, void* to, const CloneMap& map) const;
    // Works out how `CopyFields` goes, once the fields are all there.
    void PlanCopies();

    void AddField(FieldInfo field);
    // A trailing "_" is no part of the name.
    void AddMember(std::string_view name, const FieldType& type, std::ptrdiff_t offset, bool required);
    void AddHandler(HandlerInfo handler);

    // Whether a component of this very class, as its factory makes it, has nothing to do in the frame's updates or
    // late updates: learnt when the first one's turn there comes, so that those enabled later are not listed there.
    bool SkipsUpdates() const { return skips_updates_; }
    bool SkipsLateUpdates() const { return skips_late_updates_; }
    void LearnSkipsUpdates() const { skips_updates_ = true; }
    void LearnSkipsLateUpdates() const { skips_late_updates_ = true; }

private:
    // One step of `CopyFields`: the bytes of members that lie side by side and copy as bytes, or one field.
    struct CopyStep {
        std::ptrdiff_t offset = 0;
        std::size_t size = 0;
        const FieldInfo* field = nullptr;  // Null for bytes.
    };

    std::string name_;
    // Every base, the root first.
    std::vector<const ClassInfo*> bases_;
    std::size_t depth_ = 0;
    mutable bool has_subclasses_ = false;
    ComponentFactory factory_;
    Placer place_ = nullptr;
    std::size_t placed_size_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<HandlerInfo> handlers_;
    // Empty and not planned while fields are added.
    std::vector<CopyStep> copy_steps_;
    bool copies_planned_ = false;
    mutable bool skips_updates_ = false;
    mutable bool skips_late_updates_ = false;
};

}  // namespace zqd
