#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace zqd {

// The owner of all scene objects, and the searches over them.
class Scene {
public:
    static List<Ref<SceneObject>> Roots() { return Top().Children(); }
    // The first active object of that name, or at the end of a path such as "UI Root/Camera".
    static Ref<SceneObject> Find(std::string_view path);
    // On active objects only.
    template <typename T>
    static Ref<T> FindComponent() {
        return Top().GetComponentInChildren<T>();
    }
    template <typename T>
    static List<Ref<T>> FindComponents() {
        return Top().GetComponentsInChildren<T>();
    }
    static void BroadcastMessage(std::string_view name, MessageArgument argument = {});

    // While one lives, what is destroyed frees its memory only after `FreeDestroyed`: by the frame's end it has left
    // the scene, its components are stopped and told of their end and its handles fail, as for any destroyed object,
    // while the objects and all that only they hold are let go later. For a large tree whose freeing would lengthen
    // the frames in which something else is built.
    class FreeingLater {
    public:
        FreeingLater();
        ~FreeingLater();
        FreeingLater(const FreeingLater&) = delete;
        FreeingLater& operator=(const FreeingLater&) = delete;
    };
    // What was destroyed under `FreeingLater` and has left the scene by now is freed where the frame frees what was
    // destroyed.
    static void FreeDestroyed();
    static bool HasDestroyedToFree();

    // A scene change: destroys every root that was not told to `KeepAcrossScenes`.
    static void Unload();

    // A root outside the scene that serves only to be cloned. Nothing in it ever becomes active or is found by the
    // searches above, and it survives `Unload`.
    static Ref<SceneObject> CreatePrototype(std::string name);

    // Prototypes included.
    static int ObjectCount();

private:
    static SceneObject& Top();
};

}  // namespace zqd
