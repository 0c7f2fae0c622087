// The operations of QJX_Util that need the engine's types.
#include <algorithm>

#include "engine/math/color.h"
#include "engine/math/engine_random.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"
#include "qjlib/qjx_util.h"

namespace zqd {

// Without alpha both colours get alpha 1 first, so only red, green and blue decide.
bool QJX_Util::IsColorEqual(const Color& a, const Color& b, bool with_alpha) {
    return with_alpha ? a == b : a.WithAlpha(1) == b.WithAlpha(1);
}

Color QJX_Util::Color32RGB(uint8_t r, uint8_t g, uint8_t b) {
    return Color32{r, g, b, 255};
}

Color QJX_Util::Color32RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return Color32{r, g, b, a};
}

Color QJX_Util::ColorRGB(float r, float g, float b) {
    return {r, g, b};
}

Color QJX_Util::ColorRGBA(float r, float g, float b, float a) {
    return {r, g, b, a};
}

int32_t QJX_Util::Color2Int(const Color& color) {
    return Color2Int(color.r, color.g, color.b, color.a);
}

// Packs alpha, red, green and blue from the top byte down, so opaque red becomes 0xFFFF0000.
// Channels must lie in 0 to 1, since a larger one spills into its neighbour's bits: 2 gives 510,
// which needs nine bits.
int32_t QJX_Util::Color2Int(float r, float g, float b, float a) {
    const auto bits = [](float channel) { return static_cast<uint32_t>(ToInt(channel * 255)); };
    return static_cast<int32_t>(bits(a) << 24 | bits(r) << 16 | bits(g) << 8 | bits(b));
}

Color QJX_Util::Int2Color(int32_t packed) {
    // Unsigned, so that the shift for alpha brings in zeros even when the packed value is
    // negative, as it is for opaque colours.
    const auto bits = static_cast<uint32_t>(packed);
    return Color::Rgb(bits).WithAlpha(static_cast<float>(bits >> 24) / 255);
}

Color QJX_Util::RandomColor(bool alsoAlpha) {
    // The draws run in order from red to alpha. Without `alsoAlpha` only three are made, which
    // shifts what later draws return.
    return {EngineRandom::Value(), EngineRandom::Value(), EngineRandom::Value(), alsoAlpha ? EngineRandom::Value() : 1};
}

float QJX_Util::CalcCenter(float a, float b) {
    return (std::max(a, b) - std::min(a, b)) * 0.5f + std::min(a, b);
}

Vector2 QJX_Util::RandomRangeVector2(Vector2 min, Vector2 max) {
    return {EngineRandom::Range(min.x, max.x), EngineRandom::Range(min.y, max.y)};
}

Vector3 QJX_Util::RandomRangeVector3(Vector3 min, Vector3 max) {
    return Vector3{RandomRangeVector2(min.XY(), max.XY()), EngineRandom::Range(min.z, max.z)};
}

// Widens the angle to a full turn around the up axis: 90 degrees on the side where `AngleDir`
// gives -1 becomes 270.
float QJX_Util::ContAngle(Vector3 forward, Vector3 target) {
    const float angle = Angle(forward, target);
    if (AngleDir(forward, target, Vector3::Up()) != -1) return angle;
    const float other_way = 360 - angle;
    // Keeps the result from reaching a full turn. An angle of 0.00001 would round to 360 here and
    // comes out as 0.
    return other_way > 359.9999f ? other_way - 360 : other_way;
}

int QJX_Util::AngleDir(Vector3 forward, Vector3 target, Vector3 up) {
    const float side = Dot(Cross(forward, target), up);
    // Gives 1, -1 or 0. Forward (0, 0, 1), target (1, 0, 0) and up (0, 1, 0) give 1; parallel or
    // opposite directions give 0.
    return (side > 0) - (side < 0);
}

void QJX_Util::RenderEnable(const Ref<SceneObject>& object, bool bEnable) {
    for (const Ref<Component>& component : object->GetComponentsInChildren<Component>(Inactive::Include)) {
        if (dynamic_cast<Drawable*>(component.Get())) component->SetEnabled(bEnable);
    }
}

}  // namespace zqd
