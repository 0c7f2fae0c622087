// An object's position, rotation and scale.
#include "engine/scene/scene_object.h"

namespace zqd {

void SceneObject::SetLocalPosition(Vector3 position) {
    // An equal value returns here, so cached matrices stay valid and no component hears of a move
    // that changed nothing.
    if (position_ == position) return;
    position_ = position;
    Moved();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
    if (rotation_ == rotation) return;
    rotation_ = rotation;
    Moved();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    Moved();
}

void SceneObject::ResetLocalPlace() {
    SetLocalPosition({});
    SetLocalRotation({});
    SetLocalScale(Vector3::One());
}

void SceneObject::SetPosition(Vector3 position) {
    // A root works too: its parent_ is a hidden object whose world matrix is the default one, so
    // the position is stored as given.
    SetLocalPosition(parent_->InverseTransformPoint(position));
}

Quaternion SceneObject::Rotation() const {
    return RawParent() ? parent_->Rotation() * rotation_ : rotation_;
}

void SceneObject::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_->Rotation().Inverse() * rotation);
}

Vector3 SceneObject::WorldScale() const {
    return parent_ ? Scale(parent_->WorldScale(), scale_) : scale_;
}

// Writes the fields without calling Moved, which is left to the caller, and measures against
// whatever parent_ is at the time. A wanted scale of 6 under an outer scale of 2 is stored as 3.
void SceneObject::TakeWorldPlace(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    // Under a parent that is scaled to nothing no scale helps, and the present one stays.
    const auto divide = [](float wanted, float outer, float present) { return outer == 0 ? present : wanted / outer; };
    const Vector3 outer = parent_->WorldScale();
    position_ = parent_->InverseTransformPoint(position);
    rotation_ = parent_->Rotation().Inverse() * rotation;
    scale_ = {divide(scale.x, outer.x, scale_.x), divide(scale.y, outer.y, scale_.y),
              divide(scale.z, outer.z, scale_.z)};
}

const Matrix4& SceneObject::LocalToWorld() const {
    if (world_stale_) {
        // The recursion refreshes stale ancestors first, so computing one matrix leaves no stale
        // one above it. The early return in SpreadMove relies on that.
        world_ = parent_ ? parent_->LocalToWorld() * LocalMatrix() : Matrix4();
        world_stale_ = false;
    }
    return world_;
}

void SceneObject::Moved() {
    SpreadMove(*this);
}

void SceneObject::SpreadMove(const SceneObject& source) {
    // Everything below a stale object is stale, and nothing below an inactive one listens.
    if (world_stale_ && !active_) return;
    // Set before the callbacks, so that a component that asks for its place in OnTransformChanged
    // gets the new one.
    world_stale_ = true;
    for (const auto& component : components_) {
        if (component->live_) component->OnTransformChanged(source);
    }
    for (SceneObject* child : children_) child->SpreadMove(source);
}

}  // namespace zqd
