/*
 * Moves a component between its states and hands its timed work to the scene's scheduler. Enabling
 * and destroying only set flags and then call `Reconcile`, which compares them with `live_`,
 * updates the scene's start and update lists and runs the callbacks that are due. Routines are
 * tied to the object being active, so `Reconcile` also stops them, while delayed calls go to the
 * scheduler without that check.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/scene/class_info.h"
#include "engine/scene/copy_block.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/scene_state.h"

namespace zqd {

const ClassInfo& Component::StaticClass() {
    static const ClassInfo& info = *new ClassInfo("Component", nullptr, nullptr);
    return info;
}

void Component::operator delete(Component* component, std::destroying_delete_t) {
    CopyBlock* const block = component->block_;
    // Where the whole object begins, which a class with several bases may place its component part after.
    void* const whole = dynamic_cast<void*>(component);
    // Read before the destructor runs, since `class_` and the dynamic type that the cast above
    // relies on end with the object.
    const std::size_t size = block ? component->class_->PlacedSize() : 0;
    component->~Component();
    if (block) {
        block->Release(whole, size);
    } else {
        ::operator delete(whole);
    }
}

bool Component::IsA(const ClassInfo& base) const {
    return (class_ ? *class_ : GetClass()).IsA(base);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) Reconcile();
}

bool Component::IsDestroying() const {
    return doomed_ || Object().IsDestroying();
}

void Component::DestroyComponent() {
    // A second call returns here, so that the component is listed as doomed only once.
    if (doomed_) return;
    doomed_ = true;
    HierarchyChanged();
    object_->components_stamp_ = NewStamp();
    object_->ChangedForCopies();
    SceneState::Get().doomed_components.push_back(this);
    Reconcile();
}

Component& Component::CloneWithObject(const Ref<SceneObject>& parent) const {
    if (doomed_) throw Error("A destroyed " + TypeName(typeid(*this)) + " cannot be cloned");
    size_t index = 0;
    for (const auto& sibling : Object().components_) {
        if (sibling.get() == this) break;
        // Counts only the siblings before this one that are not doomed, as the copy is indexed
        // without those: with A, a doomed B and C, cloning C gives index 1.
        index += !sibling->doomed_;
    }
    return *Object().Clone(parent)->components_[index];
}

void Component::Reconcile() {
    // Each callback may change the flags and come back here, so they are read afresh after it.
    const auto may_run = [this] { return object_->active_ && !doomed_; };
    if (!created_ && may_run()) {
        created_ = true;
        LogFailures([this] { OnCreated(); });
    }
    if (!may_run()) StopAllRoutines();

    const bool live = enabled_ && may_run();
    if (live == live_) return;
    // Set before the callbacks: if `OnEnabled` disables the component, the nested call finds
    // `live_` true, takes it off the lists and runs `OnDisabled`.
    live_ = live;
    SceneState& scene = SceneState::Get();
    if (live) {
        scene.starts.Add(*this);
        // One made by its class's own factory is of that very class.
        const bool own_class = factory_ == class_->Factory();
        // A subclass without its own description shares `class_` but may override the updates, so
        // what was learnt is not applied to it.
        own_class && class_->SkipsUpdates() ? scene.updates.Skip(*this) : scene.updates.Add(*this);
        own_class && class_->SkipsLateUpdates() ? scene.late_updates.Skip(*this) : scene.late_updates.Add(*this);
        LogFailures([this] { OnEnabled(); });
    } else {
        scene.starts.Remove(*this);
        scene.updates.Remove(*this);
        scene.late_updates.Remove(*this);
        LogFailures([this] { OnDisabled(); });
    }
}

// These run only for a class that overrides neither, since nothing else may call them.
void Component::OnUpdate() {
    SceneState::Get().updates.RemoveForGood(*this);
    if (factory_ == class_->Factory()) class_->LearnSkipsUpdates();
}

void Component::OnLateUpdate() {
    SceneState::Get().late_updates.RemoveForGood(*this);
    if (factory_ == class_->Factory()) class_->LearnSkipsLateUpdates();
}

Routine Component::StartRoutine(Routine routine, std::string_view name) {
    if (!Object().active_ || doomed_) {
        if (!IsDestroying()) LogWarning("A routine cannot start on " + Object().Path() + ", which is switched off");
        routine.Stop();
        return routine;
    }
    // Set before `Start`, whose first step may already switch the object off; `StopAllRoutines`
    // does nothing while this is false.
    has_routines_ = true;
    SceneState::Get().scheduler.Start(*this, routine, name);
    return routine;
}

void Component::StopRoutines(std::string_view name) {
    if (has_routines_) SceneState::Get().scheduler.Stop(*this, name);
}

void Component::StopAllRoutines() {
    if (std::exchange(has_routines_, false)) SceneState::Get().scheduler.Stop(*this);
}

void Component::CallLater(float seconds, Action call) {
    SceneState::Get().scheduler.AddCall(*this, seconds, std::move(call));
}

bool Component::IsCallPending(const Action& call) const {
    return SceneState::Get().scheduler.HasCall(*this, call);
}

void Component::CancelCall(const Action& call) {
    SceneState::Get().scheduler.CancelCalls(*this, &call);
}

}  // namespace zqd
