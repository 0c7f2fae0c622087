#pragma once

#include "base/delegate.h"
#include "base/list.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// A first-in-first-out store of idle scene objects. The owner's callback makes new ones from a template object.
class QJX_GameObjectPool {
public:
    using delegateNeedInstantiate = Delegate<Ref<SceneObject>(Ref<SceneObject> prefab)>;

    explicit QJX_GameObjectPool(delegateNeedInstantiate instantiate = {});
    QJX_GameObjectPool(Ref<SceneObject> prefab, delegateNeedInstantiate instantiate, int default_size = 0);

    void SetPrefab(Ref<SceneObject> prefab) { mPrefab = std::move(prefab); }
    // Adds so many new idle objects. Throws when there is no callback.
    void CreatObject(int count);

    // The oldest idle object, as it was put back, or else a new one. Empty when there is no callback.
    Ref<SceneObject> POP();
    void PUSH(Ref<SceneObject> object);
    // Both switch the object off and put it in.
    void Release(Ref<SceneObject> object);
    void Add(Ref<SceneObject> object) { Release(std::move(object)); }

    // Destroys the idle objects and forgets the template.
    void Destroy();
    int GetQueueSize() const { return mQueue.Count(); }

private:
    List<Ref<SceneObject>> mQueue;
    Ref<SceneObject> mPrefab;
    delegateNeedInstantiate mInstantiateCallback;
};

}  // namespace zqd
