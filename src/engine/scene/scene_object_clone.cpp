// Deep copies of a subtree.
#include <algorithm>
#include <limits>

#include "engine/scene/class_info.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/copy_block.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_state.h"

namespace zqd {
namespace {

// The originals of a copy's components in turn, in a list that an earlier copy left with its room; a copy made while
// another is under way takes another.
class Originals {
public:
    Originals() {
        if (spares.empty()) return;
        list_ = std::move(spares.back());
        spares.pop_back();
    }
    ~Originals() {
        list_.clear();
        spares.push_back(std::move(list_));
    }
    Originals(const Originals&) = delete;
    Originals& operator=(const Originals&) = delete;

    std::vector<const Component*>& operator*() { return list_; }

private:
    static inline std::vector<std::vector<const Component*>> spares;
    std::vector<const Component*> list_;
};

}  // namespace

Trackable* CloneMap::CopyOf(Trackable* original) {
    if (const auto* component = dynamic_cast<Component*>(original)) return component->copy_;
    const auto* object = dynamic_cast<SceneObject*>(original);
    return object ? object->copy_ : nullptr;
}

Ref<SceneObject> SceneObject::Clone(const Ref<SceneObject>& parent) const {
    Used();
    SceneObject& holder = HolderFor(parent);
    // The copy grows among the prototypes, so that it is neither active nor part of what it copies. Its objects and
    // components lie together, in the order in which they are made.
    CopyMemory memory(BytesOfCopy());
    SceneObject& copy = Spawn(name_, SceneState::Get().prototypes, &memory);
    const uint64_t lookups = LookupsAbove();
    try {
        Originals kept;
        std::vector<const Component*>& originals = *kept;
        CopyTreeTo(copy, originals, memory);
        const CloneMap map;
        for (const Component* original : originals) original->class_->CopyFields(original, original->copy_, map);
        for (const Component* original : originals) original->copy_->OnCopied(*original, map);
    } catch (...) {
        ForgetCopies();
        copy.Destroy();
        throw;
    }
    ForgetCopies();

    copy.Unlink();
    copy.Link(holder);
    // Its components may have looked above it while it lay among the prototypes. Nothing above the others changed.
    if (LookupsAbove() != lookups) HierarchyChanged();
    copy.Moved();
    holder.NotifyChildrenChanged();
    copy.RefreshActive();
    return &copy;
}

void SceneObject::CopyInto(SceneObject& target) const {
    Used();
    if (!target.children_.empty()) throw Error(target.name_ + " has children already");
    // The children grow among the prototypes, where they are neither active nor part of what they copy.
    SceneObject& holder = Spawn(name_, SceneState::Get().prototypes);
    std::size_t bytes = 0;
    for (const SceneObject* child : children_) {
        if (!child->doomed_) bytes += child->BytesOfCopy();
    }
    CopyMemory memory(bytes);
    std::vector<Component*> taken = {};
    std::vector<Component*> added;
    try {
        Originals kept;
        std::vector<const Component*>& originals = *kept;
        copy_ = &target;
        for (const auto& component : components_) {
            if (component->doomed_) continue;
            const auto same = std::ranges::find_if(target.components_, [&](const auto& own) {
                return own->class_ == component->class_ && std::ranges::find(taken, own.get()) == taken.end();
            });
            Component& copy =
                same != target.components_.end() ? **same : *added.emplace_back(&target.Attach(component->factory_));
            taken.push_back(&copy);
            component->copy_ = &copy;
            originals.push_back(component.get());
        }
        for (const SceneObject* child : children_) {
            if (!child->doomed_) child->CopyTreeTo(Spawn(child->name_, holder, &memory), originals, memory);
        }
        const CloneMap map(&target);
        for (const Component* original : originals) original->class_->CopyFields(original, original->copy_, map);
        for (const Component* original : originals) original->copy_->OnCopied(*original, map);
    } catch (...) {
        ForgetCopies();
        holder.Destroy();
        throw;
    }
    ForgetCopies();

    for (SceneObject* child : std::vector<SceneObject*>(holder.children_.begin(), holder.children_.end())) {
        child->Unlink();
        child->Link(target);
    }
    holder.Destroy();
    HierarchyChanged();
    target.SpreadParentChange(target);
    target.Moved();
    target.NotifyChildrenChanged();
    if (target.parent_) target.parent_->NotifyChildrenChanged();
    for (Component* component : added) component->Reconcile();
    for (SceneObject* child : target.children_) child->RefreshActive();
}

std::size_t SceneObject::BytesOfCopy() const {
    if (copy_bytes_ == 0) {
        const std::size_t bytes = WalkForBytesOfCopy();
        if (bytes <= std::numeric_limits<uint32_t>::max()) copy_bytes_ = static_cast<uint32_t>(bytes);
        return bytes;
    }
#if defined(ZQD_CHECKS_ADDRESSES)
    // A change below that did not forget the room kept would place the copy's parts by a wrong plan.
    if (copy_bytes_ != WalkForBytesOfCopy()) throw Error(name_ + " kept the room of a copy past a change below it");
#endif
    return copy_bytes_;
}

// Planned as `CopyTreeTo` and `AttachCopyOf` take it.
std::size_t SceneObject::WalkForBytesOfCopy() const {
    std::size_t bytes = CopyBlock::Footprint(sizeof(SceneObject));
    std::size_t components = 0;
    for (const auto& component : components_) {
        if (component->doomed_) continue;
        ++components;
        const ClassInfo& info = *component->class_;
        if (component->factory_ == info.Factory()) bytes += CopyBlock::Footprint(info.PlacedSize());
    }
    std::size_t children = 0;
    for (const SceneObject* child : children_) {
        if (child->doomed_) continue;
        ++children;
        bytes += child->BytesOfCopy();
    }
    return bytes + CopyBlock::Footprint(components * sizeof(components_[0])) +
           CopyBlock::Footprint(children * sizeof(children_[0]));
}

void SceneObject::ChangedForCopies() {
    for (SceneObject* object = this; object && object->copy_bytes_ != 0; object = object->parent_) {
        object->copy_bytes_ = 0;
    }
}

Component& SceneObject::AttachCopyOf(const Component& original, CopyMemory& memory) {
    const ClassInfo& info = *original.class_;
    // One that another factory made may be of a class derived from its described one, of another size.
    if (original.factory_ == info.Factory() && info.PlaceAt()) {
        CopyBlock* block = nullptr;
        if (void* const room = memory.Take(info.PlacedSize(), block)) {
            Component* const component = info.PlaceAt()(room);
            component->block_ = block;
            block->Hold();
            return Attach(std::unique_ptr<Component>(component), original.factory_);
        }
    }
    return Attach(original.factory_);
}

void SceneObject::CopyTreeTo(SceneObject& copy, std::vector<const Component*>& originals, CopyMemory& memory) const {
    copy_ = &copy;
    copy.position_ = position_;
    copy.rotation_ = rotation_;
    copy.scale_ = scale_;
    copy.layer_ = layer_;
    copy.active_self_ = active_self_;
    // Those not destroyed, which are copied.
    const auto live = [](const auto& parts) {
        return static_cast<std::size_t>(std::ranges::count_if(parts, [](const auto& part) { return !part->doomed_; }));
    };
    copy.components_.PlaceIn(memory, live(components_));
    for (const auto& component : components_) {
        if (component->doomed_) continue;
        component->copy_ = &copy.AttachCopyOf(*component, memory);
        component->copy_->enabled_ = component->enabled_;
        originals.push_back(component.get());
    }
    if (waits_ == Waits::ForAsking) copy.Defer(waits_, SceneState::Get().deferred_builds.at(this));
    copy.children_.PlaceIn(memory, live(children_));
    for (const SceneObject* child : children_) {
        if (!child->doomed_) child->CopyTreeTo(Spawn(child->name_, copy, &memory), originals, memory);
    }
}

void SceneObject::ForgetCopies() const {
    copy_ = nullptr;
    for (const auto& component : components_) component->copy_ = nullptr;
    for (const SceneObject* child : children_) child->ForgetCopies();
}

}  // namespace zqd
