/*
 * Recycles scene objects through a queue: objects go in at the back, come out at the front, and
 * the callback supplies a new one when no usable object is left.
 */
#include "qjlib/engine/qjx_game_object_pool.h"

#include <utility>

namespace zqd {

QJX_GameObjectPool::QJX_GameObjectPool(delegateNeedInstantiate instantiate)
    : mInstantiateCallback(std::move(instantiate)) {}

QJX_GameObjectPool::QJX_GameObjectPool(Ref<SceneObject> prefab, delegateNeedInstantiate instantiate, int default_size)
    : mPrefab(std::move(prefab)), mInstantiateCallback(std::move(instantiate)) {
    CreatObject(default_size);
}

void QJX_GameObjectPool::CreatObject(int count) {
    if (count > 0 && !mInstantiateCallback) throw Error("The pool has no callback to make objects with");
    // A count of zero or less makes nothing, so the default size needs no callback.
    for (int i = 0; i < count; ++i) Release(mInstantiateCallback(mPrefab));
}

Ref<SceneObject> QJX_GameObjectPool::POP() {
    while (!mQueue.IsEmpty()) {
        // Something else may have destroyed an object while it lay idle; such entries are dropped
        // for good and the search goes on.
        if (Ref<SceneObject> object = mQueue.TakeFirst(); object && !object->IsDestroying()) return object;
    }
    return mInstantiateCallback(mPrefab);
}

void QJX_GameObjectPool::PUSH(Ref<SceneObject> object) {
    // Unlike `Release`, this leaves the object's active state alone.
    if (object) mQueue.Add(std::move(object));
}

void QJX_GameObjectPool::Release(Ref<SceneObject> object) {
    if (object) object->SetActive(false);
    PUSH(std::move(object));
}

void QJX_GameObjectPool::Destroy() {
    while (!mQueue.IsEmpty()) {
        if (const Ref<SceneObject> object = mQueue.TakeFirst()) object->Destroy();
    }
    mPrefab = nullptr;
}

}  // namespace zqd
