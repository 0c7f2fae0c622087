// Up to four numbers of any animated value, so that one piece of code can move them all.
#pragma once

#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace zqd {

constexpr Vector4 ToChannels(float value) {
    return {value, 0, 0, 0};
}
constexpr Vector4 ToChannels(Vector2 value) {
    return {value.x, value.y, 0, 0};
}
constexpr Vector4 ToChannels(Vector3 value) {
    return {value, 0};
}
constexpr Vector4 ToChannels(Color value) {
    return {value.r, value.g, value.b, value.a};
}
constexpr Vector4 ToChannels(Rect value) {
    return {value.x, value.y, value.width, value.height};
}
constexpr Color ChannelsToColor(Vector4 value) {
    return {value.x, value.y, value.z, value.w};
}

// Calls `function` with the x of each argument, then with their y, and so on.
template <class Function, class... Channels>
Vector4 EachChannel(Function function, Channels... values) {
    return {function(values.x...), function(values.y...), function(values.z...), function(values.w...)};
}

}  // namespace zqd
