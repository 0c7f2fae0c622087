// The scene's bookkeeping. Only the files of this folder include it.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"

namespace zqd {

// Components in the order in which they were enabled. Each knows its slot, so leaving costs nothing and is safe
// during a pass.
class UpdateList {
public:
    explicit UpdateList(int Component::*slot) : slot_(slot) {}

    void Add(Component& component) {
        if (component.*slot_ != Component::kNotListed) return;
        component.*slot_ = static_cast<int>(items_.size());
        items_.push_back({&component});
    }
    void Remove(Component& component) {
        if (component.*slot_ < 0) return;
        items_[std::exchange(component.*slot_, Component::kNotListed)] = {nullptr};
        has_gaps_ = true;
    }
    void RemoveForGood(Component& component) {
        Remove(component);
        component.*slot_ = Component::kNeverListed;
    }
    // For a component that would leave the list at its first turn: it is never listed.
    void Skip(Component& component) {
        if (component.*slot_ == Component::kNotListed) component.*slot_ = Component::kNeverListed;
    }
    // Calls the started components that were listed when the pass began and do not rest.
    void Run(void (Component::*callback)());
    // A resting component keeps its place but is passed by, until this wakes it or it is listed anew.
    void SetResting(Component& component, bool resting);
    // Starts and removes every component, also those that come meanwhile.
    void StartAll();

private:
    void CloseGaps();

    struct Item {
        Component* component;
        bool resting = false;
    };

    int Component::*slot_;
    std::vector<Item> items_;
    bool has_gaps_ = false;
};

// Memory is freed only in `Sweep`, which the frame loop calls while no callback runs. So the engine may hold plain
// pointers across callbacks.
class SceneState {
public:
    static SceneState& Get() {
        static SceneState& state = Make();
        return state;
    }

    void Update();
    void LateUpdate();
    void Sweep();
    void DestroyAll();
    // The first `count` of `retired_trees`.
    void FreeRetiredTrees(size_t count);
    void SendPaused(bool paused);
    void SendQuit();

    SceneObject top{""};
    SceneObject prototypes{""};
    UpdateList starts{&Component::start_slot_};
    UpdateList updates{&Component::update_slot_};
    UpdateList late_updates{&Component::late_update_slot_};
    Scheduler scheduler;
    std::vector<SceneObject*> doomed_objects;
    std::vector<Component*> doomed_components;
    std::unordered_map<const SceneObject*, SceneObject::ContentBuild> deferred_builds;
    // Objects destroyed while `freeing_later` was above 0, whose memory goes later, and those of them that have left
    // the scene.
    int freeing_later = 0;
    std::unordered_set<const SceneObject*> free_later;
    std::vector<SceneObject*> retired_trees;
    size_t trees_to_free = 0;
    int object_count = 0;
    // Emptied lists of the components that a change of active state reaches, with their room.
    std::vector<std::vector<Component*>> spare_affected;

private:
    SceneState() { top.active_ = true; }
    static SceneState& Make();

    static void Retire(Component& component);
    static void Retire(SceneObject& object);
    void Free(SceneObject& object);
    void EndLifetimes(SceneObject& object);
};

}  // namespace zqd
