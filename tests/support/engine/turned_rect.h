// A rectangle turned any way, such as the guide's hand where it hangs aslant, and whether it lies over a box.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "engine/math/bounds.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace zqd {

// Its corners in order around it.
using TurnedRect = std::array<Vector3, 4>;

// The rectangle in the units that `to` takes it into.
inline TurnedRect Turned(const Rect& rect, const Matrix4& to) {
    return {to.TransformPoint({rect.x, rect.y, 0}), to.TransformPoint({rect.XMax(), rect.y, 0}),
            to.TransformPoint({rect.XMax(), rect.YMax(), 0}), to.TransformPoint({rect.x, rect.YMax(), 0})};
}

// Whether the two lie over each other: apart along no axis of either.
inline bool Overlaps(const TurnedRect& turned, const Bounds& box) {
    const TurnedRect of_box{box.Min(), Vector3(box.Max().x, box.Min().y, 0), box.Max(),
                            Vector3(box.Min().x, box.Max().y, 0)};
    const auto apart = [&](Vector3 axis) {
        const auto span = [&](const TurnedRect& corners) {
            float low = std::numeric_limits<float>::infinity();
            float high = -low;
            for (const Vector3& corner : corners) {
                low = std::min(low, corner.x * axis.x + corner.y * axis.y);
                high = std::max(high, corner.x * axis.x + corner.y * axis.y);
            }
            return std::pair{low, high};
        };
        const auto [a_low, a_high] = span(turned);
        const auto [b_low, b_high] = span(of_box);
        return a_high <= b_low || b_high <= a_low;
    };
    const Vector3 along = turned[1] - turned[0];
    const Vector3 across = turned[2] - turned[1];
    return !apart({1, 0, 0}) && !apart({0, 1, 0}) && !apart({-along.y, along.x, 0}) && !apart({-across.y, across.x, 0});
}

// The share of the box that the rectangle covers, as a grid of points over the box measures it.
inline float Share(const TurnedRect& turned, const Bounds& box) {
    constexpr int kAcross = 16;
    constexpr int kDown = 16;
    if (!Overlaps(turned, box)) return 0;
    const auto holds = [&](float x, float y) {
        bool inside = true;
        bool outside = true;
        for (size_t i = 0; i < turned.size(); ++i) {
            const Vector3 a = turned[i];
            const Vector3 b = turned[(i + 1) % turned.size()];
            const float side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            inside = inside && side >= 0;
            outside = outside && side <= 0;
        }
        return inside || outside;
    };
    int held = 0;
    for (int j = 0; j < kDown; ++j) {
        for (int i = 0; i < kAcross; ++i) {
            held += holds(box.Min().x + box.size.x * (static_cast<float>(i) + 0.5f) / kAcross,
                          box.Min().y + box.size.y * (static_cast<float>(j) + 0.5f) / kDown)
                        ? 1
                        : 0;
        }
    }
    return static_cast<float>(held) / (kAcross * kDown);
}

}  // namespace zqd
