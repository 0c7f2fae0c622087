/*
 * Offers searches, messages and unloading over the tree that hangs from SceneState's top object.
 * It keeps no state of its own: deferred freeing, for instance, is a counter and a tree count in
 * SceneState that other code reads.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_state.h"

namespace zqd {
namespace {

Ref<SceneObject> FindActive(const SceneObject& below, std::string_view first, std::string_view rest) {
    for (SceneObject* child : below.RawChildren()) {
        if (!child->ActiveInHierarchy()) continue;
        if (child->Name() == first) {
            const Ref<SceneObject> found = rest.empty() ? child : child->Find(rest);
            // Find also returns inactive objects, so the end of the path is checked here; on
            // failure the search goes on below this child.
            if (found && found->ActiveInHierarchy()) return found;
        }
        if (Ref<SceneObject> found = FindActive(*child, first, rest)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject& Scene::Top() {
    return SceneState::Get().top;
}

Ref<SceneObject> Scene::Find(std::string_view path) {
    const size_t slash = path.find('/');
    // "UI Root/Camera" splits into "UI Root" and "Camera"; without a slash the rest is empty and
    // the name alone decides.
    return FindActive(Top(), path.substr(0, slash), slash == std::string_view::npos ? "" : path.substr(slash + 1));
}

void Scene::BroadcastMessage(std::string_view name, MessageArgument argument) {
    Top().BroadcastMessage(name, argument);
}

Scene::FreeingLater::FreeingLater() {
    // A counter rather than a flag, so that scopes may nest.
    ++SceneState::Get().freeing_later;
}

Scene::FreeingLater::~FreeingLater() {
    --SceneState::Get().freeing_later;
}

void Scene::FreeDestroyed() {
    SceneState& scene = SceneState::Get();
    // A snapshot: trees retired after this call are not counted.
    scene.trees_to_free = scene.retired_trees.size();
}

bool Scene::HasDestroyedToFree() {
    return !SceneState::Get().retired_trees.empty();
}

void Scene::Unload() {
    for (const Ref<SceneObject>& root : Roots()) {
        if (!root->persistent_) root->Destroy();
    }
}

Ref<SceneObject> Scene::CreatePrototype(std::string name) {
    return &SceneObject::Spawn(std::move(name), SceneState::Get().prototypes);
}

int Scene::ObjectCount() {
    return SceneState::Get().object_count;
}

}  // namespace zqd
