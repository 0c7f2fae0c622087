#pragma once

#include <concepts>

#include "base/delegate.h"
#include "base/event.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// While a subtree is cloned: gives the copy's counterpart of what lies in the subtree, and anything else unchanged.
class CloneMap {
public:
    template <typename T>
    Ref<T> operator()(const Ref<T>& original) const {
        if constexpr (std::derived_from<T, Component> || std::same_as<T, SceneObject>) {
            if (T* object = original.Get(); object && object->copy_) return static_cast<T*>(object->copy_);
        }
        return original;
    }

    // A lambda whose owner lies in the subtree cannot follow it, and is left out.
    template <typename Signature>
    Delegate<Signature> operator()(const Delegate<Signature>& original) const {
        Trackable* copy = CopyOf(original.Owner());
        return copy ? original.WithOwner(*copy) : original;
    }

    template <typename... Args>
    Event<Args...> operator()(const Event<Args...>& original) const {
        Event<Args...> copy;
        for (const auto& handler : original.Handlers()) copy += (*this)(handler);
        return copy;
    }

    // The copy of what lies in the subtree; null for anything else.
    template <typename T>
        requires std::derived_from<T, Component> || std::same_as<T, SceneObject>
    T* CopyInSubtree(const T* original) const {
        return original ? static_cast<T*>(original->copy_) : nullptr;
    }

    // Whether `original` lies in the subtree and its copy holds the copies of its components, in their order, and
    // nothing else: all of them but the object that a copy is made into, which keeps what it held.
    bool CopiedWhole(const SceneObject& original) const { return original.copy_ && original.copy_ != made_into_; }

private:
    friend class SceneObject;

    explicit CloneMap(const SceneObject* made_into = nullptr) : made_into_(made_into) {}
    static Trackable* CopyOf(Trackable* original);

    const SceneObject* made_into_;
};

}  // namespace zqd
