// A box along the axes, given by its centre and its size.
#pragma once

#include "base/vector.h"

namespace zqd {

struct Bounds {
    Vector3 center;
    Vector3 size;

    static constexpr Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

    constexpr Vector3 Extents() const { return size / 2; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }

    // Grows just enough to hold the point or the other box.
    constexpr void Encapsulate(Vector3 point) { *this = FromCorners(MinOf(Min(), point), MaxOf(Max(), point)); }
    constexpr void Encapsulate(const Bounds& other) {
        *this = FromCorners(MinOf(Min(), other.Min()), MaxOf(Max(), other.Max()));
    }

    constexpr bool Contains(Vector3 point) const { return Intersects({point, {}}); }
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 overlap = MinOf(Max(), other.Max()) - MaxOf(Min(), other.Min());
        return overlap.x >= 0 && overlap.y >= 0 && overlap.z >= 0;
    }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace zqd
