// An upright rectangle, given by its lowest corner and its size.
#pragma once

#include "base/vector.h"

namespace zqd {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Edges 2, 3, 10 and 7 make a rectangle at (2, 3) of size 8 by 4. Edges are not sorted:
    // swapped ones make a negative size.
    static constexpr Rect FromEdges(float x_min, float y_min, float x_max, float y_max) {
        return {x_min, y_min, x_max - x_min, y_max - y_min};
    }
    static constexpr Rect FromCenter(Vector2 center, Vector2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    // The low edges count and the high ones do not, so a point on a shared edge belongs to one
    // neighbour only.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    // Rectangles that merely touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace zqd
