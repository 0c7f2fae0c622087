#pragma once

#include <cmath>
#include <string>

#include "engine/scene/scene_object.h"

namespace zqd {

class FormatArg;
class XmlNode;

// Scene-object helpers of the animation code.
class FrameUtil {
public:
    // The next whole number away from zero.
    static float Far(float value) { return value > 0 ? std::ceil(value) : std::floor(value); }

    static std::string GetObjectPath(const SceneObject& object) { return object.Path(); }
    // Without the root's name, so it begins with "/" or is empty.
    static std::string GetPrefabPath(SceneObject& object) { return object.Path().substr(object.Root().Name().size()); }
    static Ref<SceneObject> GetPrefabRoot(SceneObject& object) { return &object.Root(); }
    static std::string GetPrefabRootName(SceneObject& object) { return object.Root().Name(); }
    static void AddAttribute(const XmlNode& node, std::string_view name, const FormatArg& value);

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
