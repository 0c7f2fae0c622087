#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/list.h"
#include "base/ref.h"
#include "base/vector.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/scene/class_info.h"
#include "engine/scene/component.h"
#include "engine/scene/message.h"
#include "engine/scene/part_list.h"

namespace zqd {

class CopyMemory;

// Which place an object keeps when it gets another parent.
enum class Keep { Local, World };

// A named node of the scene, with a place in space, ordered children and components. The scene owns it.
class SceneObject final : public Trackable {
public:
    static constexpr int kLayerCount = 32;

    // A new active object, on its parent's layer.
    static Ref<SceneObject> Create(std::string name = {}, const Ref<SceneObject>& parent = {});
    // A deep copy with the same name and local place, as the last child of `parent` or as a root. References and
    // handlers that point into the subtree point into the copy. The copy's callbacks run before this returns.
    Ref<SceneObject> Clone(const Ref<SceneObject>& parent = {}) const;
    // Gives `target`, which has no children, copies of this object's children and its components' fields: a component
    // of the same class on `target` takes them, or one is added. What points into this object points into `target`.
    void CopyInto(SceneObject& target) const;
    // The subtree stops at once, as if switched off. It leaves its parent and its handles fail at the frame's end.
    void Destroy();
    void DestroyChildren();
    // Whether this or an object above it was destroyed in this frame.
    bool IsDestroying() const;
    // For a root: it survives `Scene::Unload`.
    void KeepAcrossScenes() { persistent_ = true; }

    // What makes an object's content in it.
    using ContentBuild = std::function<void(SceneObject& object)>;
    // Its children and components come from `build`, which runs once, when something first looks into the object:
    // copies it, searches it or below it for an object or a component, gives it a child or a component or switches it
    // on. Until then it is empty. For a root among the prototypes, which nothing walks.
    void BuildOnFirstUse(ContentBuild build);
    // Its content comes from `build` once something looks for an object in it by name, switches it on or asks for it
    // (`EnsureBuilt`). Walks and searches for components pass it by as it is, and a copy waits in the same way, for
    // a build of its own.
    void BuildWhenAsked(ContentBuild build);
    // Runs the build that waits, if one does.
    void EnsureBuilt() const {
        if (waits_ != Waits::No) [[unlikely]]
            RunDeferredBuild();
    }
    bool IsBuilt() const { return waits_ == Waits::No; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The names from the root down, joined by "/".
    std::string Path() const;

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return active_self_; }
    bool ActiveInHierarchy() const { return active_; }
    void SetActive(bool active);

    // Hierarchy.
    Ref<SceneObject> Parent() const { return RawParent(); }
    // For walks that call nobody back; null for a root.
    SceneObject* RawParent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    SceneObject& Root();
    // Appends this to the children of `parent`, or makes it a root. Nothing happens for the present parent.
    void SetParent(const Ref<SceneObject>& parent, Keep keep = Keep::Local);
    // Also true for `ancestor` itself.
    bool IsChildOf(const SceneObject& ancestor) const;
    int ChildCount() const {
        Used();
        return static_cast<int>(children_.size());
    }
    SceneObject& Child(int index) const;
    // A snapshot, so the loop over it may change the hierarchy.
    List<Ref<SceneObject>> Children() const;
    // For walks that call nobody back.
    std::span<SceneObject* const> RawChildren() const { return {children_.begin(), children_.end()}; }
    // Changes whenever the object gains or loses a component, and no two objects ever made share one: what was found
    // on an object holds while its stamp is the same.
    uint64_t ComponentsStamp() const { return components_stamp_; }
    // This object and those above it, `count` in all, if they are there and none has gained or lost a component since
    // `stamp` was `LatestStamp`: the last of them, or else null. A move is told to those below it, so what was found on
    // these objects holds for what has not been told of one.
    const SceneObject* UnchangedUpward(int count, uint64_t stamp) const;
    int SiblingIndex() const;
    // An index outside the siblings means the nearest end.
    void SetSiblingIndex(int index);
    // By a path of child names such as "Frame/Title", active or not.
    Ref<SceneObject> Find(std::string_view path) const;
    // The first of that name at any depth, depth first, active or not.
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    // Place, relative to the parent.
    Vector3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return rotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return rotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
    Vector3 LocalScale() const { return scale_; }
    void SetLocalScale(Vector3 scale);
    // Position zero, no rotation, scale one.
    void ResetLocalPlace();
    Matrix4 LocalMatrix() const { return Matrix4::Compose(position_, rotation_, scale_); }

    // Place in the world.
    Vector3 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    // The product of the scales up to the root; exact unless a rotation lies below an uneven scale.
    Vector3 WorldScale() const;
    // Cached until this or an object above it moves.
    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().TransformPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().TransformPoint(world); }

    // Components. On an active object a new one is created and enabled before the call returns.
    template <typename T>
    Ref<T> AddComponent() {
        // A class with a description of its own is made by its class's factory, as a template makes it, so that its
        // copies are made as the class's own.
        if constexpr (DescribedComponent<T>) {
            if (const ComponentFactory factory = WantedClass<T>().Factory()) {
                return static_cast<T*>(&AddComponent(factory));
            }
        }
        return static_cast<T*>(&AddComponent([] { return std::unique_ptr<Component>(new T()); }));
    }
    Component& AddComponent(ComponentFactory factory);
    template <typename T>
    Ref<T> GetOrAddComponent() {
        T* found = RawComponent<T>();
        return found ? Ref<T>(found) : AddComponent<T>();
    }

    // The searches match `T` and what derives from it. Those over several objects begin with this one, whether it
    // is active or not, and go depth first. Below it they skip what is switched off, unless told otherwise.
    template <typename T>
    T* RawComponent() const {
        if constexpr (DescribedComponent<T>) {
            Used();
            return static_cast<T*>(FirstOwnOfClass(WantedClass<T>()));
        } else {
            return As<T>(FindComponent(WantedOf<T>(), Scope::Self));
        }
    }
    template <typename T>
    Ref<T> GetComponent() const {
        return RawComponent<T>();
    }
    template <typename T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return As<T>(FindComponent(WantedOf<T>(), Below(inactive)));
    }
    template <typename T>
    Ref<T> GetComponentInParent() const {
        return As<T>(FindComponent(WantedOf<T>(), Scope::Parents));
    }
    template <typename T>
    List<Ref<T>> GetComponents() const {
        return Collect<T>(Scope::Self);
    }
    template <typename T>
    List<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Collect<T>(Below(inactive));
    }

    // For walks that call nobody back: the first component, in the order of the searches above, for which `test`
    // holds, on this object alone, on it and those above it, or on it and all below it, active or not.
    template <typename Test>
    Component* FirstComponent(const Test& test) const {
        Used();
        return FirstOwnComponent(test);
    }
    template <typename Test>
    Component* FirstComponentAbove(const Test& test) const {
        Used();
        for (const SceneObject* object = this; object; object = object->parent_) {
            if (Component* found = object->FirstOwnComponent(test)) return found;
        }
        return nullptr;
    }
    template <typename Test>
    Component* FirstComponentBelow(const Test& test) const {
        Used();
        return FirstComponentFrom(test);
    }

    // Calls the handler of that name on every component of an active object, enabled or not. None need have it.
    void SendMessage(std::string_view name, MessageArgument argument = {});
    // The same for this object and all active ones below it.
    void BroadcastMessage(std::string_view name, MessageArgument argument = {});

private:
    friend class Component;
    friend class CloneMap;
    friend class Scene;
    friend class SceneState;

    enum class Scope { Self, Parents, ActiveChildren, AllChildren };
    using Matcher = void* (*)(Component&);

    explicit SceneObject(std::string name);
    ~SceneObject() override = default;
    // Frees one that a copy placed among its neighbours as well as one made on its own.
    void operator delete(SceneObject* object, std::destroying_delete_t);

    static constexpr Scope Below(Inactive inactive) {
        return inactive == Inactive::Skip ? Scope::ActiveChildren : Scope::AllChildren;
    }
    template <typename T>
    List<Ref<T>> Collect(Scope scope) const {
        std::vector<void*> found;
        FindComponent(WantedOf<T>(), scope, &found);
        List<Ref<T>> result;
        for (void* component : found) result.Add(As<T>(component));
        return result;
    }
    // While an object goes, its components still find one another.
    bool Finds(const Component& component) const { return !component.doomed_ || dead_; }
    // What a search looks for: the components of a class with a description of its own, told by their class alone,
    // or those for which `match` gives an address.
    struct Wanted {
        const ClassInfo* described = nullptr;
        Matcher match = nullptr;
    };
    template <typename T>
    static const ClassInfo& WantedClass() {
        static const ClassInfo& described = T::StaticClass();
        return described;
    }
    template <typename T>
    static Wanted WantedOf() {
        if constexpr (DescribedComponent<T>) {
            return {&WantedClass<T>(), nullptr};
        } else {
            return {nullptr, &MatchComponent<T>};
        }
    }
    // Whether the component is of `wanted` or of a class derived from it; `exact` where no described class derives
    // from it.
    static bool OfClass(const Component& component, const ClassInfo& wanted, bool exact) {
        return component.class_ == &wanted || (!exact && component.class_->IsA(wanted));
    }
    Component* FirstOwnOfClass(const ClassInfo& wanted) const {
        const bool exact = !wanted.HasSubclasses();
        for (const auto& component : components_) {
            if (Finds(*component) && OfClass(*component, wanted, exact)) return component.get();
        }
        return nullptr;
    }
    // What a search for `T` found: the component itself for a described class, or what `match` gave.
    template <typename T>
    static T* As(void* found) {
        if constexpr (DescribedComponent<T>) {
            return static_cast<T*>(static_cast<Component*>(found));
        } else {
            return static_cast<T*>(found);
        }
    }
    // Returns the first match, or appends every match to `all`.
    void* FindComponent(Wanted wanted, Scope scope, std::vector<void*>* all = nullptr) const {
        Used();
        return FindComponentFrom(wanted, scope, all);
    }
    void* FindComponentFrom(Wanted wanted, Scope scope, std::vector<void*>* all) const;
    void Deliver(Scope scope, std::string_view name, MessageArgument argument);

    // Placed in `memory` if it has room.
    static SceneObject& Spawn(std::string name, SceneObject& parent, CopyMemory* memory = nullptr);
    static SceneObject& HolderFor(const Ref<SceneObject>& parent);
    Component& Attach(ComponentFactory factory);
    Component& Attach(std::unique_ptr<Component> component, ComponentFactory factory);
    // A component of the class of `original` that its factory would make, placed in `memory` if it has room.
    Component& AttachCopyOf(const Component& original, CopyMemory& memory);
    void Link(SceneObject& parent);
    void Unlink();
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);
    void Moved();
    void SpreadMove(const SceneObject& source);
    void SpreadParentChange(const SceneObject& moved);
    void NotifyChildrenChanged();
    void TakeWorldPlace(Vector3 position, const Quaternion& rotation, Vector3 scale);
    // What `CopyTreeTo` places in its memory: this object, its components and all below it. Kept until something
    // below it gains or loses an object or a component, so that copying one original again and again walks it once.
    std::size_t BytesOfCopy() const;
    std::size_t WalkForBytesOfCopy() const;
    // Forgets the room kept by this object and those above it.
    void ChangedForCopies();
    void CopyTreeTo(SceneObject& copy, std::vector<const Component*>& originals, CopyMemory& memory) const;
    void ForgetCopies() const;
    enum class Waits : uint8_t { No, ForUse, ForAsking };

    // Below an object that waits for its first use there is nothing, and one that waits to be asked is passed by.
    template <typename Test>
    Component* FirstOwnComponent(const Test& test) const {
        for (const auto& component : components_) {
            if (Finds(*component) && test(*component)) return component.get();
        }
        return nullptr;
    }
    template <typename Test>
    Component* FirstComponentFrom(const Test& test) const {
        if (Component* found = FirstOwnComponent(test)) return found;
        for (const SceneObject* child : children_) {
            if (child->doomed_) continue;
            if (Component* found = child->FirstComponentFrom(test)) return found;
        }
        return nullptr;
    }

    void Used() const {
        if (waits_ == Waits::ForUse) [[unlikely]]
            RunDeferredBuild();
    }
    void Defer(Waits waits, ContentBuild build);
    void RunDeferredBuild() const;

    std::string name_;
    // Roots hang from one of the scene's two hidden objects, which alone have no parent.
    SceneObject* parent_ = nullptr;
    PartList<SceneObject*> children_;
    PartList<std::unique_ptr<Component>> components_;
    uint64_t components_stamp_;
    Vector3 position_;
    Quaternion rotation_;
    Vector3 scale_ = Vector3::One();
    mutable Matrix4 world_;
    mutable SceneObject* copy_ = nullptr;  // Set only while `Clone` runs.
    CopyBlock* block_ = nullptr;           // What it was placed in, if a copy placed it.
    int layer_ = 0;
    mutable bool world_stale_ = true;
    bool active_self_ = true;
    bool active_ = false;
    bool persistent_ = false;
    bool doomed_ = false;
    bool dead_ = false;
    // Its build waits in `SceneState::deferred_builds`.
    mutable Waits waits_ = Waits::No;
    // `BytesOfCopy`, or 0 where it is not known. Where it is known, it is known for all below too.
    mutable uint32_t copy_bytes_ = 0;
};

template <typename T>
Ref<T> Component::GetComponent() const {
    return Object().GetComponent<T>();
}
template <typename T>
Ref<T> Component::GetComponentInChildren(Inactive inactive) const {
    return Object().GetComponentInChildren<T>(inactive);
}
template <typename T>
Ref<T> Component::GetComponentInParent() const {
    return Object().GetComponentInParent<T>();
}
template <typename T>
List<Ref<T>> Component::GetComponentsInChildren(Inactive inactive) const {
    return Object().GetComponentsInChildren<T>(inactive);
}

// Copies the object of a component and returns the copy's counterpart of it.
template <typename T>
Ref<T> CloneObjectOf(const Ref<T>& component, const Ref<SceneObject>& parent = {}) {
    return static_cast<T*>(&component->CloneWithObject(parent));
}

}  // namespace zqd
