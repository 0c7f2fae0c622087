#pragma once

#include <array>
#include <unordered_map>
#include <utility>

#include "base/list.h"
#include "engine/math/bounds.h"

namespace zqd {

class SceneObject;
class UIWidget;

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
// The share of the object that the hand may cover where its tip rests on the object's edge; past it the hand hides
// what it asks the player to touch.
inline constexpr float kMostOfObjectCovered = 0.2f;
// The share of another object that takes a touch, with the room kept around it, that the hand may cover: past it the
// player may take that object for the one to touch.
inline constexpr float kMostOfAnotherCovered = 0.05f;

// Where a ring's gold line is drawn across its oval, as shares of the oval's half axes, from the inside of its line to
// its outside, the soft edges that the picture's texels give it included.
struct RingLine {
    float inner = 0;
    float outer = 0;
};
// Of a ring drawn from a picture `texels` texels across, as an oval `shorter_pixels` pixels across its shorter axis.
RingLine RingLineOf(float texels, float shorter_pixels);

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

// The grounds of a popup's panels and lists, as they stand now, drawn over what lies beneath them: a text beneath a
// list that a popup shows over its tabs, say, is not read. A ground is a shown sprite that fills a large part of the
// screen, but not most of it as a shade or a backdrop does.
class Grounds {
public:
    // Those that `screen`, a popup, shows; none where it is the root, as the pages lay their panels side by side.
    Grounds(const SceneObject& root, const SceneObject& screen);
    // Whether a ground drawn after the widget holds the part of it, in the units of the root.
    bool Hide(const UIWidget& widget, const Bounds& part) const;

private:
    // Where the widget is drawn: its panel's place in the order of the panels, and its own in its panel's.
    using Order = std::pair<int, int>;
    Order OrderOf(const UIWidget& widget) const;

    struct Ground {
        Bounds bounds;
        const UIWidget* widget = nullptr;
    };
    List<Ground> grounds_;
    // Found as they are asked for.
    mutable std::unordered_map<const void*, int> panels_;
    mutable std::unordered_map<const void*, std::unordered_map<const UIWidget*, int>> widgets_;
};

}  // namespace guide_measures
}  // namespace zqd
