#pragma once

#include "base/error.h"
#include "base/log.h"
#include "base/ref.h"
#include "engine/scene/scene.h"

namespace zqd {

// For a manager that is a component of the root scene: the recorded one, or else the first in the scene, which is then
// recorded. Empty, with a warning, when there is none.
template <class T>
Ref<T> FindSceneInstance(Ref<T>& recorded) {
    if (!recorded) recorded = Scene::FindComponent<T>();
    if (!recorded) LogWarning(TypeName(typeid(T)) + " instancing failed!");
    return recorded;
}

}  // namespace zqd
