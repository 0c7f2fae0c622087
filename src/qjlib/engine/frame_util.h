#pragma once

#include "engine/scene/scene_object.h"

namespace zqd {

// Scene-object helpers of the animation code.
class FrameUtil {
public:
    // The first `T` of each object in the subtree. Each object is judged by its own active flag alone, so the
    // children of one that is off still count.
    template <typename T>
    static List<Ref<T>> GetComponentRecursively(const Ref<SceneObject>& object, bool includeInactive) {
        List<Ref<T>> found;
        if (includeInactive || object->ActiveSelf()) {
            if (Ref<T> component = object->GetComponent<T>()) found.Add(component);
        }
        for (SceneObject* child : object->RawChildren()) {
            found.AddRange(GetComponentRecursively<T>(child, includeInactive));
        }
        return found;
    }
};

}  // namespace zqd
