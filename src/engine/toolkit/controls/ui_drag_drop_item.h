#pragma once

#include <optional>

#include "base/enum.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// An object that the player drags onto another. What moves is the object itself, which returns on
// the release, or a copy of it, which is then destroyed. Subclasses say what a drop does.
class UIDragDropItem : public Component {
    ZQD_COMPONENT(UIDragDropItem, Component);

public:
    // What starts the drag: any move, a move along one axis, or a finger that rests.
    ZQD_NESTED_ENUM(Restriction, uint8_t, None, Horizontal, Vertical, PressAndHold);

    bool IsBeingDragged() const { return static_cast<bool>(carrier_); }
    // Dragged as a copy once a finger has rested on it for `seconds`; `draggable` says whether it may be dragged yet.
    void DragCopyAfterHold(float seconds, bool draggable);

    Restriction restriction = Restriction::None;
    float press_and_hold_delay = 1;
    bool clone_on_drag = false;
    bool interactable = true;

protected:
    // On the pressed item. An override refuses the drag by not calling this one.
    virtual void StartDragging();
    // These two run on what moves. `surface` is the click area under the finger, if any.
    virtual void OnDragDropStart() {}
    virtual void OnDragDropRelease(Ref<SceneObject> surface);

    virtual void OnPress(bool pressed);
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnUpdate() override;
    void OnDragStart();
    void Lift(const Ref<SceneObject>& source);
    void Drop(const Ref<SceneObject>& surface);

    // On the pressed item.
    std::optional<double> hold_ends_;
    Ref<UIDragDropItem> moving_;

    // On what moves: the panel that carries it over everything, and how it came there.
    Ref<SceneObject> carrier_;
    Ref<SceneObject> source_;
    Ref<SceneObject> home_;
    Vector3 home_position_;
    Vector2 grip_;
    List<Ref<Component>> lifted_areas_;
};

}  // namespace zqd
