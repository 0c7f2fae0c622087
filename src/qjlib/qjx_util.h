#pragma once

#include <cstdint>

#include "base/ref.h"
#include "base/value.h"
#include "base/vector.h"

namespace zqd {

class SceneObject;
struct Color;

// Small helpers for parameters, numbers, colours and directions.
class QJX_Util {
public:
    // The parameter at `idx` if it is exactly a `T` (or an object of a class derived from it), else the default.
    template <class T>
    static T SafeCast(const ValueList& parms, int idx, T default_value = T()) {
        return HasParameter(parms, idx) ? parms[idx].GetOr<T>(std::move(default_value)) : default_value;
    }

    static constexpr int Seconds2Minutes(int seconds) { return seconds / 60; }
    // The unsigned reading of the bits, except that -1 stays -1.
    static constexpr int64_t Int32ToInt64(int32_t value) {
        return value == -1 ? -1 : int64_t{static_cast<uint32_t>(value)};
    }

    // The rest need the engine, and are defined in engine/qjx_util_scene.cpp.
    static bool IsColorEqual(const Color& a, const Color& b, bool with_alpha);
    static Color Color32RGB(uint8_t r, uint8_t g, uint8_t b);
    static Color Color32RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static Color ColorRGB(float r, float g, float b);
    static Color ColorRGBA(float r, float g, float b, float a);
    // As 0xAARRGGBB. A channel outside 0..1 spills into its neighbours.
    static int32_t Color2Int(const Color& color);
    static int32_t Color2Int(float r, float g, float b, float a);
    static Color Int2Color(int32_t packed);
    static Color RandomColor(bool alsoAlpha = false);

    static float CalcCenter(float a, float b);
    static Vector2 RandomRangeVector2(Vector2 min, Vector2 max);
    static Vector3 RandomRangeVector3(Vector3 min, Vector3 max);
    // The angle from `forward` to `target` about the world's up axis, 0 to 360 degrees.
    static float ContAngle(Vector3 forward, Vector3 target);
    // 1 when `target` lies to the right of `forward`, -1 to the left, 0 in line.
    static int AngleDir(Vector3 forward, Vector3 target, Vector3 up);

    // Switches the components that draw themselves, in the whole subtree.
    static void RenderEnable(const Ref<SceneObject>& object, bool bEnable);

private:
    static bool HasParameter(const ValueList& parms, int idx);
};

}  // namespace zqd
