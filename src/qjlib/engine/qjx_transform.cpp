/*
 * Computes positions and applies them to scene objects, keeping no state. The moves work from
 * `begin` and `time` alone and not from where the object is, so repeating a call gives the same
 * place. The other position setters all end in the `Vector3` overload of `SetPosition`.
 */
#include "qjlib/engine/qjx_transform.h"

#include <cmath>

#include "qjlib/qjx_easing.h"

namespace zqd {
namespace {

// Each wave is half a sine period, so the swing is 0, but for rounding, at time 0 and 1. One wave
// peaks at `wave_size` at time 0.5; two waves peak at 0.25 and dip to -`wave_size` at 0.75.
float Swing(float time, int wave_count, float wave_size) {
    return std::sin(static_cast<float>(wave_count) * time * kPi) * wave_size;
}

Vector3 PositionOf(const SceneObject& object, bool is_local) {
    return is_local ? object.LocalPosition() : object.Position();
}

}  // namespace

void QJX_Transform::Linear(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans) {
    trans->SetLocalPosition(Lerp(begin, end, time));
}

void QJX_Transform::SinWaveX(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans, int waveCount,
                             float waveSize) {
    // `end.x` and `end.z` have no effect: x swings around its start and z stays put.
    trans->SetLocalPosition(
        {begin.x + Swing(time, waveCount, waveSize), QJX_Easing::linear(begin.y, end.y, time), begin.z});
}

void QJX_Transform::SinWaveY(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans, int waveCount,
                             float waveSize) {
    trans->SetLocalPosition(
        {QJX_Easing::linear(begin.x, end.x, time), begin.y + Swing(time, waveCount, waveSize), begin.z});
}

void QJX_Transform::Move2D(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans, EASING_TYPE easing) {
    if (easing != EASING_TYPE::ExponentialOut) return trans->SetLocalPosition(begin);
    trans->SetLocalPosition(
        {QJX_Easing::easeOutExpo(begin.x, end.x, time), QJX_Easing::easeOutExpo(begin.y, end.y, time), begin.z});
}

Ref<SceneObject> QJX_Transform::GetRootTransform(const Ref<SceneObject>& trans) {
    return &trans->Root();
}

void QJX_Transform::SetUniformParent(const Ref<SceneObject>& child, const Ref<SceneObject>& parent) {
    child->SetLayer(parent->Layer());
    child->ResetLocalPlace();
    child->SetParent(parent);
}

void QJX_Transform::SetPosition(const Ref<SceneObject>& trans, Vector3 target, bool is_local, bool ignore_z) {
    // The kept z is read in the same space that the target is given in; mixing local and world
    // would shift the object in depth.
    if (ignore_z) target.z = PositionOf(*trans, is_local).z;
    is_local ? trans->SetLocalPosition(target) : trans->SetPosition(target);
}

void QJX_Transform::SetPosition(const Ref<SceneObject>& trans, Vector2 target, bool is_local, bool ignore_z) {
    SetPosition(trans, Vector3(target), is_local, ignore_z);
}

void QJX_Transform::AddPosition(const Ref<SceneObject>& trans, Vector3 offset, bool is_local) {
    // Reads and writes in one space, and passes false so that the offset's z counts too.
    SetPosition(trans, PositionOf(*trans, is_local) + offset, is_local, false);
}

}  // namespace zqd
