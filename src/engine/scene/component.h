#pragma once

#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"

// The first line of a component class that has a description (see engine/scene/describe.h).
#define ZQD_COMPONENT(Class, BaseClass)                 \
public:                                                 \
    using DescribedClass = Class;                       \
    using DescribedBase = BaseClass;                    \
    static const ::zqd::ClassInfo& StaticClass();       \
    const ::zqd::ClassInfo& GetClass() const override { \
        return StaticClass();                           \
    }                                                   \
                                                        \
private:                                                \
    static void DescribeMembers(::zqd::ClassBuilder<Class>& info)

// The first line of a plain record that has a description. The members after it are public.
#define ZQD_SCENE_RECORD(Class)                   \
public:                                           \
    using DescribedClass = Class;                 \
    static const ::zqd::ClassInfo& StaticClass(); \
    static void DescribeMembers(::zqd::ClassBuilder<Class>& info)

namespace zqd {

class ClassInfo;
class CloneMap;
class Component;
class CopyBlock;
class SceneObject;
template <typename T>
class ClassBuilder;

using ComponentFactory = std::unique_ptr<Component> (*)();

enum class Inactive { Skip, Include };

// One behaviour of a scene object, which owns it. An exception in a callback is reported and the frame goes on.
class Component : public Trackable {
public:
    using DescribedClass = Component;
    static const ClassInfo& StaticClass();
    // The description of this class, or of the nearest base that has one.
    virtual const ClassInfo& GetClass() const { return StaticClass(); }
    bool IsA(const ClassInfo& base) const;

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;
    // Frees one that a copy placed among its neighbours as well as one made on its own.
    void operator delete(Component* component, std::destroying_delete_t);

    // Not available in the constructor.
    SceneObject& Object() const {
        if (!object_) ThrowEmptyHandle(typeid(SceneObject*));
        return *object_;
    }
    // These four are defined in scene_object.h.
    template <typename T>
    Ref<T> GetComponent() const;
    template <typename T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const;
    template <typename T>
    Ref<T> GetComponentInParent() const;
    template <typename T>
    List<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True from `OnEnabled` to `OnDisabled`.
    bool IsActiveAndEnabled() const { return live_; }

    // Stops this component at once, hides it from searches, and removes it from its object at the frame's end.
    void DestroyComponent();
    // Whether this, its object or one above that was destroyed in this frame.
    bool IsDestroying() const;
    // See `CloneObjectOf`.
    Component& CloneWithObject(const Ref<SceneObject>& parent) const;

    // Runs the first step now. The routine ends when the object is switched off, but not when the component is only
    // disabled. On an object that is off it does not start. The result can be stopped and awaited.
    Routine StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutines(std::string_view name);
    void StopAllRoutines();

    // Calls back after so many seconds of scaled time, also while the object is off.
    void CallLater(float seconds, Action call);
    bool IsCallPending(const Action& call) const;
    void CancelCall(const Action& call);

protected:
    Component() = default;

    // When the object is first active, whether or not the component is enabled.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    // Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisabled() {}
    // Only after `OnCreated`. Everything that is destroyed with it can still be reached.
    virtual void OnDestroyed() {}
    virtual void OnPaused(bool /*paused*/) {}
    virtual void OnQuit() {}

    // On a fresh copy, after its described fields were copied and before `OnCreated`: takes over further state.
    virtual void OnCopied(const Component& /*source*/, const CloneMap& /*map*/) {}

    // Change notices. They may only set marks: no changing the scene, no calling back.
    // The local place of `source`, which is this object or one above it, changed. Only sent while enabled.
    virtual void OnTransformChanged(const SceneObject& /*source*/) {}
    // `moved`, which is this object or one above it, got another parent or another place among its siblings.
    virtual void OnParentChanged(const SceneObject& /*moved*/) {}
    // A direct child came, left, moved among its siblings, or was switched on or off.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

private:
    friend class CloneMap;
    friend class SceneObject;
    friend class SceneState;
    friend class UpdateList;

    // Override these like the others. They are private because the ones here, which a subclass must not call, take
    // the component off the frame's list.
    virtual void OnUpdate();
    virtual void OnLateUpdate();

    // Runs the callbacks that bring the component in line with its flags and its object's.
    void Reconcile();

    static constexpr int kNotListed = -1;
    static constexpr int kNeverListed = -2;

    SceneObject* object_ = nullptr;
    ComponentFactory factory_ = nullptr;
    const ClassInfo* class_ = nullptr;   // `GetClass`, once the component is attached.
    mutable Component* copy_ = nullptr;  // Set only while `Clone` runs.
    CopyBlock* block_ = nullptr;         // What it was placed in, if a copy placed it.
    int update_slot_ = kNotListed;
    int late_update_slot_ = kNotListed;
    int start_slot_ = kNotListed;
    bool has_routines_ = false;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool doomed_ = false;
    bool dead_ = false;
};

// A component class with a description of its own, which a component is matched with by its class alone.
template <typename T>
concept DescribedComponent = requires { requires std::is_same_v<typename T::DescribedClass, T>; };

// The component as a `T`, or null. A class with a description of its own is matched without run-time type names.
template <typename T>
void* MatchComponent(Component& component) {
    if constexpr (DescribedComponent<T>) {
        static const ClassInfo& wanted = T::StaticClass();
        return component.IsA(wanted) ? static_cast<T*>(&component) : nullptr;
    } else {
        return dynamic_cast<T*>(&component);
    }
}

}  // namespace zqd
