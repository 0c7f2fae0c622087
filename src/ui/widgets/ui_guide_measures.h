#pragma once

#include <array>

#include "engine/math/bounds.h"

namespace zqd {

class SceneObject;

// The measures that the guide's placing of its words, of its hand and of its rings share, in the units of the
// interface's root.
namespace guide_measures {

// How far the finger's tap takes it back from its tip.
inline constexpr float kTapTravel = 20;
// The hand on the object that it points at hides some of it, which counts a little: a hand beside the object is
// clearer.
inline constexpr float kOnObjectWeight = 0.25f;
// The share of the finger, at the back of the hand, that may lie under the edge of the text where no other place holds
// the text.
inline constexpr float kFingersEnd = 0.25f;

float OverlapArea(const Bounds& a, const Bounds& b);
bool Inside(const Bounds& part, const Bounds& whole);
// A widget's own rectangle, without what it holds or what hangs beyond it, in the units of `root`.
Bounds OwnBounds(const SceneObject& root, const SceneObject& object);
// The popup that an object belongs to, if any.
const SceneObject* PopupHolding(const SceneObject& object);

// A rectangle turned any way, as the hand hangs aslant, by its corners in order around it.
struct Quad {
    std::array<Vector3, 4> corners;

    // Whether it lies over a part of the box.
    bool Intersects(const Bounds& box) const;
    // The share of the box that it covers, as a grid of points over the box measures it.
    float Share(const Bounds& box) const;
};

}  // namespace guide_measures
}  // namespace zqd
