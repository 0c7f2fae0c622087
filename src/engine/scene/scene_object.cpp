// An object's life, active state, hierarchy and components.
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "base/checked.h"
#include "base/log.h"
#include "engine/scene/class_info.h"
#include "engine/scene/copy_block.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/move_marks.h"
#include "engine/scene/scene_state.h"

namespace zqd {

// The fresh stamp is above any LatestStamp read earlier, so a result remembered from before cannot
// pass for one that covers this object.
SceneObject::SceneObject(std::string name) : name_(std::move(name)), components_stamp_(NewStamp()) {}

// Places the object in the copy's memory when there is room, else on the heap. Layer and active
// state are left at their defaults for the caller to set.
SceneObject& SceneObject::Spawn(std::string name, SceneObject& parent, CopyMemory* memory) {
    CopyBlock* block = nullptr;
    void* const room = memory ? memory->Take(sizeof(SceneObject), block) : nullptr;
    SceneObject* const object = room ? new (room) SceneObject(std::move(name)) : new SceneObject(std::move(name));
    if (room) {
        object->block_ = block;
        // Paired with the Release in operator delete, which needs block_ to tell the two kinds of
        // memory apart.
        block->Hold();
    }
    ++SceneState::Get().object_count;
    object->Link(parent);
    return *object;
}

// A destroying delete must run the destructor itself. It reads block_ first, since the member is
// gone afterwards.
void SceneObject::operator delete(SceneObject* object, std::destroying_delete_t) {
    CopyBlock* const block = object->block_;
    object->~SceneObject();
    if (block) {
        block->Release(object, sizeof(SceneObject));
    } else {
        ::operator delete(static_cast<void*>(object));
    }
}

SceneObject& SceneObject::HolderFor(const Ref<SceneObject>& parent) {
    if (!parent) return SceneState::Get().top;
    if (parent->dead_) throw Error("The destroyed object " + parent->name_ + " cannot take a child");
    return *parent;
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    SceneObject& holder = HolderFor(parent);
    SceneObject& object = Spawn(std::move(name), holder);
    object.layer_ = holder.layer_;
    // Set directly, without RefreshActive: the new object has no components or children that would
    // need telling.
    object.active_ = holder.active_;
    holder.NotifyChildrenChanged();
    return &object;
}

// Only marks the object and queues it; it stays in its parent's list for now, which is why the
// searches test doomed_. A second call does nothing.
void SceneObject::Destroy() {
    if (doomed_ || dead_) return;
    doomed_ = true;
    SceneState& scene = SceneState::Get();
    // Nothing looks into it any more.
    if (waits_ != Waits::No) scene.deferred_builds.erase(this);
    waits_ = Waits::No;
    scene.doomed_objects.push_back(this);
    if (scene.freeing_later > 0) scene.free_later.insert(this);
    parent_->ChangedForCopies();
    parent_->NotifyChildrenChanged();
    // With doomed_ set, SpreadActive works out inactive for this object, so everything active
    // below it is switched off too.
    RefreshActive();
}

void SceneObject::DestroyChildren() {
    // Walks a copy, because callbacks run by Destroy may change children_.
    for (SceneObject* child : std::vector<SceneObject*>(children_.begin(), children_.end())) child->Destroy();
}

void SceneObject::BuildOnFirstUse(ContentBuild build) {
    Defer(Waits::ForUse, std::move(build));
}

void SceneObject::BuildWhenAsked(ContentBuild build) {
    Defer(Waits::ForAsking, std::move(build));
}

// The object must still be childless. A second call before the build has run replaces the first
// build.
void SceneObject::Defer(Waits waits, ContentBuild build) {
    if (!children_.empty()) throw Error(name_ + " has its content already");
    SceneState::Get().deferred_builds.insert_or_assign(this, std::move(build));
    waits_ = waits;
}

void SceneObject::RunDeferredBuild() const {
    waits_ = Waits::No;
    auto& waiting = SceneState::Get().deferred_builds;
    const auto found = waiting.find(this);
    if (found == waiting.end()) return;
    // The state is cleared and the entry taken out before the build runs, so the build meets an
    // object that no longer waits, and it may add deferred builds of its own without upsetting an
    // iterator held here.
    const ContentBuild build = std::move(found->second);
    waiting.erase(found);
    build(const_cast<SceneObject&>(*this));
}

bool SceneObject::IsDestroying() const {
    // The walk upward goes on only through inactive objects: Destroy switches off the whole
    // subtree, so an object that is still active has no doomed ancestor once that is done.
    return doomed_ || (!active_ && parent_ && parent_->IsDestroying());
}

std::string SceneObject::Path() const {
    return RawParent() ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) ThrowBadIndex(layer, kLayerCount);
    if (layer_ == layer) return;
    layer_ = layer;
    for (const auto& component : components_) component->OnLayerChanged();
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    // Goes down even where this object had the layer already, since its children may differ.
    for (SceneObject* child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (active_self_ == active || dead_) return;
    // Built while the object is still inactive, so children created by the build start inactive
    // and are switched on together with it by RefreshActive.
    if (active) EnsureBuilt();
    active_self_ = active;
    parent_->NotifyChildrenChanged();
    RefreshActive();
}

// The whole subtree has its new state before the first callback runs.
void SceneObject::RefreshActive() {
    // A list kept from an earlier change, with its room; a callback that switches something takes another.
    auto& spares = SceneState::Get().spare_affected;
    std::vector<Component*> affected;
    if (!spares.empty()) {
        affected = std::move(spares.back());
        spares.pop_back();
    }
    SpreadActive(affected);
    // Each component is told through Reconcile, parents before children, in the order in which
    // SpreadActive collected them.
    for (Component* component : affected) component->Reconcile();
    affected.clear();
    spares.push_back(std::move(affected));
}

void SceneObject::SpreadActive(std::vector<Component*>& affected) {
    const bool active = active_self_ && !doomed_ && parent_->active_;
    // Stops at an object whose state stays the same, because those below depend on it alone. A
    // child with active_self_ false, for example, stays inactive when its parent is switched on,
    // and its subtree is not visited.
    if (active_ == active) return;
    active_ = active;
    for (const auto& component : components_) affected.push_back(component.get());
    for (SceneObject* child : children_) child->SpreadActive(affected);
}

SceneObject& SceneObject::Root() {
    return RawParent() ? parent_->Root() : *this;
}

void SceneObject::SetParent(const Ref<SceneObject>& parent, Keep keep) {
    if (dead_ || RawParent() == parent.Get()) return;
    SceneObject& holder = HolderFor(parent);
    // IsChildOf counts the object itself, so this refuses both itself and its descendants as
    // parent. It throws before anything has been changed.
    if (holder.IsChildOf(*this)) throw Error(name_ + " cannot become a child of itself");

    // The world place is read while the old parent still applies; after Link the same calls would
    // work from the new one.
    const Vector3 position = Position();
    const Quaternion rotation = keep == Keep::World ? Rotation() : Quaternion();
    const Vector3 scale = WorldScale();
    Unlink();
    Link(holder);
    if (keep == Keep::World) TakeWorldPlace(position, rotation, scale);
    SpreadParentChange(*this);
    Moved();
    holder.NotifyChildrenChanged();
    RefreshActive();
}

// Puts the object last among its siblings. It tells no component; Create and SetParent notify the
// holder afterwards.
void SceneObject::Link(SceneObject& parent) {
    parent.Used();
    parent_ = &parent;
    parent.ChangedForCopies();
    parent.children_.push_back(this);
}

void SceneObject::Unlink() {
    // From the back, where an object that was just made is.
    auto& siblings = parent_->children_;
    // A reverse iterator's base lies one past its element: for b in a, b, c it points at c, and
    // one less is b. The object must be in the list. parent_ keeps its value, which
    // SetSiblingIndex relies on.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    parent_->ChangedForCopies();
    parent_->NotifyChildrenChanged();
}

// The moved object is told first, with no marks above it. A component that searches no longer find leaves none.
void SceneObject::SpreadParentChange(const SceneObject& moved) {
    const MoveMarks above = detail::marks_above;
    // Starting from the marks above lets them add up on the way down: if the parent was told with
    // 2 and leaves 1, its children see 3.
    detail::marks_below = above;
    for (const auto& component : components_) {
        const MoveMarks marks = detail::marks_below;
        component->OnParentChanged(moved);
        if (component->doomed_) detail::marks_below = marks;
    }
    // Saved before the loop, because each child overwrites marks_below while it spreads its own.
    const MoveMarks below = detail::marks_below;
    for (SceneObject* child : children_) {
        detail::marks_above = below;
        child->SpreadParentChange(moved);
    }
    // Puts back what the caller had set, so marks left in this subtree do not reach other
    // branches.
    detail::marks_above = above;
}

void SceneObject::NotifyChildrenChanged() {
    for (const auto& component : components_) component->OnChildrenChanged();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) ThrowBadIndex(index, ChildCount());
    return *children_[index];
}

List<Ref<SceneObject>> SceneObject::Children() const {
    Used();
    // Returns a list of its own, which later changes to children_ do not alter. Doomed children
    // are not filtered out.
    return {children_.begin(), children_.end()};
}

// Tells whether a result found by walking up still holds. The count includes this object: with 3,
// it, its parent and its grandparent must all have stamps no newer than the given one, and the
// grandparent is returned. A newer stamp, too short a chain or a count below 1 gives null.
const SceneObject* SceneObject::UnchangedUpward(int count, uint64_t stamp) const {
    if (count <= 0) return nullptr;
    const SceneObject* object = this;
    for (; object && object->components_stamp_ <= stamp; object = object->RawParent()) {
        if (--count <= 0) return object;
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(parent_->children_, this) - parent_->children_.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    // Moving a to 5 in a, b, c clamps to 2; Unlink leaves b, c, and inserting at 2 gives b, c, a.
    index = Clamp(index, 0, parent_->ChildCount() - 1);
    if (index == SiblingIndex()) return;
    Unlink();
    parent_->children_.insert(parent_->children_.begin() + index, this);
    SpreadParentChange(*this);
}

// Takes one name per level: "a/b/c" looks for a here and for "b/c" below it. If that fails, the
// next sibling called a is tried. Inactive objects are found as well.
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    EnsureBuilt();
    const size_t slash = path.find('/');
    for (SceneObject* child : children_) {
        if (child->doomed_ || child->name_ != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (Ref<SceneObject> found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Searches depth first, so a match deep below the first child wins over a later direct child.
// Content that waits to be built is built on the way.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    EnsureBuilt();
    for (SceneObject* child : children_) {
        if (child->doomed_) continue;
        if (child->name_ == name) return child;
        if (Ref<SceneObject> found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

Component& SceneObject::Attach(ComponentFactory factory) {
    return Attach(factory(), factory);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, ComponentFactory factory) {
    component->object_ = this;
    component->factory_ = factory;
    component->class_ = &component->GetClass();
    // The new stamp makes UnchangedUpward reject results found through this object earlier.
    components_stamp_ = NewStamp();
    ChangedForCopies();
    // The list owns the component through a pointer, so this reference survives the list's growth.
    // The component is not reconciled here; AddComponent does that.
    return *components_.emplace_back(std::move(component));
}

Component& SceneObject::AddComponent(ComponentFactory factory) {
    Used();
    Component& component = Attach(factory);
    // Comes before Reconcile, so callbacks run by it do not use lookups kept from before the
    // component was there.
    HierarchyChanged();
    component.Reconcile();
    return component;
}

// Without a list, returns the first match. With one, it gathers every match and returns null,
// which also keeps the recursion going. The class test is used when a class is described, else the
// match function.
void* SceneObject::FindComponentFrom(Wanted wanted, Scope scope, std::vector<void*>* all) const {
    const bool exact = wanted.described && !wanted.described->HasSubclasses();
    for (const auto& component : components_) {
        if (!Finds(*component)) continue;
        void* found = !wanted.described                               ? wanted.match(*component)
                      : OfClass(*component, *wanted.described, exact) ? component.get()
                                                                      : nullptr;
        if (!found) continue;
        if (!all) return found;
        all->push_back(found);
    }
    if (scope == Scope::Self) return nullptr;
    if (scope == Scope::Parents) return parent_ ? parent_->FindComponentFrom(wanted, scope, all) : nullptr;
    for (const SceneObject* child : children_) {
        // An inactive child cuts off its whole subtree. The object where the search starts is not
        // tested for this.
        if (child->doomed_ || (scope == Scope::ActiveChildren && !child->active_self_)) continue;
        if (void* found = child->FindComponentFrom(wanted, scope, all)) return found;
    }
    return nullptr;
}

void SceneObject::SendMessage(std::string_view name, MessageArgument argument) {
    Deliver(Scope::Self, name, argument);
}

void SceneObject::BroadcastMessage(std::string_view name, MessageArgument argument) {
    Deliver(Scope::ActiveChildren, name, argument);
}

void SceneObject::Deliver(Scope scope, std::string_view name, MessageArgument argument) {
    if (!active_) return;
    // Receivers are gathered before any handler runs, since a handler may change the components
    // and children being walked.
    std::vector<void*> receivers;
    FindComponent({.match = [](Component& component) -> void* { return &component; }}, scope, &receivers);
    for (void* receiver : receivers) {
        Component& component = *static_cast<Component*>(receiver);
        // Checked again for each one, because an earlier handler may have removed the component or
        // switched its object off.
        if (component.doomed_ || !component.object_->active_) continue;
        const HandlerInfo* handler = component.GetClass().FindHandler(name);
        // A component without a handler of that name is passed over, and an exception from one
        // handler does not keep the message from the rest.
        if (handler) LogFailures([&] { handler->Call(component, argument); });
    }
}

}  // namespace zqd
