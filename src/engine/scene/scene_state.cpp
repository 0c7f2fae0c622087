/*
 * Drives the callbacks of the scene's components and takes destroyed objects and components apart.
 * Update and LateUpdate first drain the list of pending starts, then run their own list, whose
 * items are closed up only after the loop. Destruction is gathered in doomed_objects and
 * doomed_components until Sweep retires them with their callbacks, detaches them and only then
 * frees them. Trees named in free_later lose their handles at that point, but keep their memory in
 * retired_trees until a later release.
 */
#include "engine/scene/scene_state.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "engine/scene/update_rest.h"

namespace zqd {

void UpdateList::Run(void (Component::*callback)()) {
    // The count is taken once, so items appended by a callback wait for the next run. Indexing and
    // copying the item keep the loop valid if the list grows meanwhile.
    for (size_t i = 0, count = items_.size(); i < count; ++i) {
        const auto [component, resting] = items_[i];
        // A resting component is passed by on its item alone: its own memory, wherever it lies, is not read.
        if (component && !resting && component->started_) LogFailures([&] { (component->*callback)(); });
    }
    CloseGaps();
}

void UpdateList::SetResting(Component& component, bool resting) {
    // A negative slot means that the component is not in this list, and the call then leaves
    // nothing behind.
    if (component.*slot_ >= 0) items_[component.*slot_].resting = resting;
}

void UpdateList::StartAll() {
    // Unlike in Run, the size is read anew each time, so a component that joins the list during an
    // OnStart is started in the same pass.
    for (size_t i = 0; i < items_.size(); ++i) {
        Component* component = items_[i].component;
        if (!component) continue;
        // Taken off the list and marked before the call, so a start that fails is not repeated.
        RemoveForGood(*component);
        component->started_ = true;
        LogFailures([&] { component->OnStart(); });
    }
    CloseGaps();
}

void UpdateList::CloseGaps() {
    if (!std::exchange(has_gaps_, false)) return;
    std::erase_if(items_, [](const Item& item) { return !item.component; });
    // Slots are indices into items_ and must follow the shift: with a gap at 1, the component at 2
    // gets slot 1.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].component->*slot_ = static_cast<int>(i);
}

SceneState& SceneState::Make() {
    // Never destroyed: at exit, components would outlive the statics that they use.
    return *new SceneState;
}

void SceneState::Update() {
    starts.StartAll();
    updates.Run(&Component::OnUpdate);
    scheduler.RunDue();
}

void SceneState::LateUpdate() {
    // Drained again, so that components that began waiting during Update have started before their
    // first late update.
    starts.StartAll();
    late_updates.Run(&Component::OnLateUpdate);
}

void SceneState::Retire(Component& component) {
    // A component can be doomed by itself and also sit on a doomed object; the flag lets its
    // retirement run once.
    if (std::exchange(component.dead_, true)) return;
    component.doomed_ = true;
    component.object_->ChangedForCopies();
    component.Reconcile();
    if (component.created_) LogFailures([&] { component.OnDestroyed(); });
}

void SceneState::Retire(SceneObject& object) {
    // dead_ is set before any component is retired, because Finds then still accepts the doomed
    // components of this object, and their last callbacks can reach one another.
    if (std::exchange(object.dead_, true)) return;
    for (size_t i = 0; i < object.components_.size(); ++i) Retire(*object.components_[i]);
    // Children that the callbacks of the retirement move elsewhere before their turn survive. The children are taken as
    // they were now; most objects have few, which need no list on the heap.
    constexpr size_t kFewChildren = 16;
    const size_t count = object.children_.size();
    SceneObject* few[kFewChildren];
    std::vector<SceneObject*> many;
    SceneObject* const* children = few;
    if (count <= kFewChildren) {
        std::ranges::copy(object.children_, few);
    } else {
        many.assign(object.children_.begin(), object.children_.end());
        children = many.data();
    }
    for (size_t i = 0; i < count; ++i) {
        // Reading the pointer is valid even after a callback moved or doomed the child, since
        // Sweep frees nothing until all retiring is done.
        if (children[i]->parent_ == &object) Retire(*children[i]);
    }
}

void SceneState::Free(SceneObject& object) {
    object.EndLifetime();
    if (object.waits_ != SceneObject::Waits::No) deferred_builds.erase(&object);
    // Children go first, each with its whole subtree, while this object's own components still
    // exist.
    for (SceneObject* child : std::exchange(object.children_, {})) Free(*child);
    for (const auto& component : object.components_) component->EndLifetime();
    // A destructor that searches its object finds nothing rather than half-destroyed neighbours.
    std::exchange(object.components_, {});
    delete &object;
    --object_count;
}

// What a later `Free` does first: nothing reaches the tree any more, through a handle or a build that waits.
void SceneState::EndLifetimes(SceneObject& object) {
    object.EndLifetime();
    if (object.waits_ != SceneObject::Waits::No) deferred_builds.erase(&object);
    // The build is gone from the map, so the later Free must not look for it and no search may try
    // to run it.
    object.waits_ = SceneObject::Waits::No;
    for (const auto& component : object.components_) component->EndLifetime();
    for (SceneObject* child : object.children_) EndLifetimes(*child);
}

void SceneState::FreeRetiredTrees(size_t count) {
    trees_to_free = 0;
    // Trees are parked at the back, so the front holds the oldest. A count of 3 with two trees
    // parked frees both.
    const auto end = retired_trees.begin() + static_cast<std::ptrdiff_t>(std::min(count, retired_trees.size()));
    const std::vector<SceneObject*> freed(retired_trees.begin(), end);
    retired_trees.erase(retired_trees.begin(), end);
    for (SceneObject* object : freed) Free(*object);
}

void SceneState::Sweep() {
    while (!doomed_objects.empty() || !doomed_components.empty()) {
        // The callbacks may doom more; all of it is retired before anything is freed.
        for (size_t objects = 0, components = 0;;) {
            // Components go first, and after each retirement the lists are checked again by index,
            // since callbacks may append to either.
            if (components < doomed_components.size()) {
                Retire(*doomed_components[components++]);
            } else if (objects < doomed_objects.size()) {
                Retire(*doomed_objects[objects++]);
            } else {
                break;
            }
        }

        // Holds the detached components until every list is consistent again, so their destructors
        // run only at the clear below.
        std::vector<std::unique_ptr<Component>> components;
        for (Component* component : std::exchange(doomed_components, {})) {
            auto& siblings = component->object_->components_;
            const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
            component->EndLifetime();
            components.push_back(std::move(*place));
            siblings.erase(place);
        }

        // Each parent is compacted once, however many children it loses.
        const std::vector<SceneObject*> objects = std::exchange(doomed_objects, {});
        for (SceneObject* object : objects) {
            SceneObject* parent = object->parent_;
            if (!parent) continue;
            auto& siblings = parent->children_;
            siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                          [](SceneObject* child) {
                                              // Clearing parent_ makes the outer loop skip
                                              // siblings already removed: of three doomed
                                              // children, the first removes all three. It also
                                              // keeps Free on a doomed parent from reaching a
                                              // child that is freed on its own.
                                              if (child->doomed_) child->parent_ = nullptr;
                                              return child->doomed_;
                                          }),
                           siblings.end());
            if (!parent->dead_) parent->NotifyChildrenChanged();
        }

        components.clear();
        for (SceneObject* object : objects) {
            if (free_later.empty() || free_later.erase(object) == 0) {
                Free(*object);
            } else {
                EndLifetimes(*object);
                retired_trees.push_back(object);
            }
        }
    }
    if (trees_to_free > 0) FreeRetiredTrees(trees_to_free);
}

void SceneState::DestroyAll() {
    // Repeated because callbacks during the Sweep may create new objects under either hidden one.
    while (top.ChildCount() + prototypes.ChildCount() > 0) {
        top.DestroyChildren();
        prototypes.DestroyChildren();
        Sweep();
    }
    FreeRetiredTrees(retired_trees.size());
    scheduler.Clear();
}

void SetUpdatesResting(Component& component, bool resting) {
    SceneState::Get().updates.SetResting(component, resting);
}

void SetLateUpdatesResting(Component& component, bool resting) {
    SceneState::Get().late_updates.SetResting(component, resting);
}

void SceneState::SendPaused(bool paused) {
    // The list is complete before the first callback, and it leaves out the prototypes and
    // whatever lies below a switched-off object.
    for (const Ref<Component>& component : top.GetComponentsInChildren<Component>()) {
        if (component->created_) LogFailures([&] { component->OnPaused(paused); });
    }
}

void SceneState::SendQuit() {
    for (const Ref<Component>& component : top.GetComponentsInChildren<Component>()) {
        if (component->created_) LogFailures([&] { component->OnQuit(); });
    }
}

}  // namespace zqd
