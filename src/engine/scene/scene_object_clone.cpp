// Deep copies of a subtree.
#include <algorithm>

#include "engine/scene/class_info.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_state.h"

namespace zqd {

Trackable* CloneMap::CopyOf(Trackable* original) {
    if (const auto* component = dynamic_cast<Component*>(original)) return component->copy_;
    const auto* object = dynamic_cast<SceneObject*>(original);
    return object ? object->copy_ : nullptr;
}

Ref<SceneObject> SceneObject::Clone(const Ref<SceneObject>& parent) const {
    Used();
    SceneObject& holder = HolderFor(parent);
    // The copy grows among the prototypes, so that it is neither active nor part of what it copies.
    SceneObject& copy = Spawn(name_, SceneState::Get().prototypes);
    const uint64_t lookups = LookupsAbove();
    try {
        std::vector<const Component*> originals;
        CopyTreeTo(copy, originals);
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
    std::vector<Component*> taken = {};
    std::vector<Component*> added;
    try {
        std::vector<const Component*> originals;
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
            if (!child->doomed_) child->CopyTreeTo(Spawn(child->name_, holder), originals);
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

    for (SceneObject* child : std::vector(holder.children_)) {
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

void SceneObject::CopyTreeTo(SceneObject& copy, std::vector<const Component*>& originals) const {
    copy_ = &copy;
    copy.position_ = position_;
    copy.rotation_ = rotation_;
    copy.scale_ = scale_;
    copy.layer_ = layer_;
    copy.active_self_ = active_self_;
    copy.components_.reserve(components_.size());
    for (const auto& component : components_) {
        if (component->doomed_) continue;
        component->copy_ = &copy.Attach(component->factory_);
        component->copy_->enabled_ = component->enabled_;
        originals.push_back(component.get());
    }
    if (waits_ == Waits::ForAsking) copy.Defer(waits_, SceneState::Get().deferred_builds.at(this));
    copy.children_.reserve(children_.size());
    for (const SceneObject* child : children_) {
        if (!child->doomed_) child->CopyTreeTo(Spawn(child->name_, copy), originals);
    }
}

void SceneObject::ForgetCopies() const {
    copy_ = nullptr;
    for (const auto& component : components_) component->copy_ = nullptr;
    for (const SceneObject* child : children_) child->ForgetCopies();
}

}  // namespace zqd
