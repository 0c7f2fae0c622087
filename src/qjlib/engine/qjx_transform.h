#pragma once

#include <cstdint>

#include "base/enum.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// Places and moves scene objects. The moves set the local position for a `time` from 0 to 1.
class QJX_Transform {
public:
    ZQD_NESTED_ENUM(EASING_TYPE, int32_t, Linear, BackIn, BackOut, BackInOut, BackOutIn, BounceIn, BounceOut,
                    BounceInOut, BounceOutIn, CircularIn, CircularOut, CircularInOut, CircularOutIn, CubicIn, CubicOut,
                    CubicInOut, CubicOutIn, ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn, ExponentialIn,
                    ExponentialOut, ExponentialInOut, ExponentialOutIn, QuadraticIn, QuadraticOut, QuadraticInOut,
                    QuadraticOutIn, QuarticIn, QuarticOut, QuarticInOut, QuarticOutIn, QuinticIn, QuinticOut,
                    QuinticInOut, QuinticOutIn, SinusoidalIn, SinusoidalOut, SinusoidalInOut, SinusoidalOutIn, Spring,
                    Switch);

    static void Linear(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans);
    // Moves along y while swinging `waveCount` half-waves in x.
    static void SinWaveX(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans, int waveCount,
                         float waveSize);
    // Moves along x while swinging in y.
    static void SinWaveY(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans, int waveCount,
                         float waveSize);
    // Only `ExponentialOut` moves; any other easing leaves the object at `begin`.
    static void Move2D(Vector3 begin, Vector3 end, float time, const Ref<SceneObject>& trans, EASING_TYPE easing);

    static Ref<SceneObject> GetRootTransform(const Ref<SceneObject>& trans);
    // Also resets the child's local place and gives it, but not its descendants, the parent's layer.
    static void SetUniformParent(const Ref<SceneObject>& child, const Ref<SceneObject>& parent);

    static void SetPosition(const Ref<SceneObject>& trans, Vector3 target, bool is_local, bool ignore_z);
    static void SetPosition(const Ref<SceneObject>& trans, Vector2 target, bool is_local, bool ignore_z);
    static void AddPosition(const Ref<SceneObject>& trans, Vector3 offset, bool is_local);
};

}  // namespace zqd
