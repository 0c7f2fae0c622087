#pragma once

#include <utility>

#include "base/delegate.h"
#include "base/list.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// A first-in-first-out store of idle components. The owner's callback makes new ones from a template object.
template <typename CType>
class QJX_ComponentPool {
public:
    using delegateNeedInstantiate = Delegate<Ref<SceneObject>(Ref<SceneObject> source)>;
    using delegatePreDestroy = Delegate<void(Ref<CType> component)>;

    QJX_ComponentPool() = default;
    QJX_ComponentPool(Ref<SceneObject> source, delegateNeedInstantiate instantiate, int default_size = 0)
        : mSourceObject(std::move(source)), mInstantiateCallback(std::move(instantiate)) {
        Fill(default_size);
    }

    void MakePool(int size) {
        if (mSourceObject && mInstantiateCallback) Fill(size);
    }

    // The oldest idle component, as it was put back, or else a new one. Empty when there is no callback.
    Ref<CType> POP() {
        while (!mQueue.IsEmpty()) {
            if (Ref<CType> component = mQueue.TakeFirst(); component && !component->IsDestroying()) return component;
        }
        return mInstantiateCallback ? Instantiate() : nullptr;
    }

    void PUSH(Ref<CType> component) {
        if (component) mQueue.Add(std::move(component));
    }

    // Switches the component's object off and puts it back.
    void Release(Ref<CType> component) {
        if (component) component->Object().SetActive(false);
        PUSH(std::move(component));
    }

    // Puts back each component of `used` that is still there, after `before` on it, and empties the list.
    template <class Before>
    void ReleaseAll(List<Ref<CType>>& used, Before&& before) {
        for (const Ref<CType>& component : used) {
            if (!component) continue;
            before(*component);
            Release(component);
        }
        used.Clear();
    }
    void ReleaseAll(List<Ref<CType>>& used) {
        ReleaseAll(used, [](CType&) {});
    }

    // Destroys the objects of the idle components and forgets the template.
    void Destroy(delegatePreDestroy pre_destroy = {}) {
        while (!mQueue.IsEmpty()) {
            const Ref<CType> component = mQueue.TakeFirst();
            if (!component) continue;
            pre_destroy(component);
            component->Object().Destroy();
        }
        mSourceObject = nullptr;
    }

    int GetQueueSize() const { return mQueue.Count(); }

private:
    Ref<CType> Instantiate() const { return mInstantiateCallback(mSourceObject)->template GetComponent<CType>(); }

    void Fill(int count) {
        for (int i = 0; i < count; ++i) Release(Instantiate());
    }

    List<Ref<CType>> mQueue;
    Ref<SceneObject> mSourceObject;
    delegateNeedInstantiate mInstantiateCallback;
};

}  // namespace zqd
