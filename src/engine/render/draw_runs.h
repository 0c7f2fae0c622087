// The order in which a mesh's quads are drawn in runs of one texture and one level: as few runs as the quads allow.
#pragma once

#include <span>
#include <vector>

#include "base/vector.h"

namespace zqd {

class Texture;

// A quad as the runs see it: what it samples and the pixels that it may touch, in any units of the target.
struct RunQuad {
    Texture* texture = nullptr;
    int level = 0;
    float left = 0, bottom = 0, right = 0, top = 0;
    // Whether the quad is the rectangle from `left` to `right` and from `bottom` to `top`, rather than only within it.
    bool upright = false;
};

// Sets the quad's place from its corners in order around it.
void PlaceQuad(RunQuad& quad, std::span<const Vector2, 4> corners);

// Quads drawn one after another from the same texture and level: `count` quads from `first` on in the order.
struct DrawRun {
    Texture* texture = nullptr;
    int level = 0;
    int first = 0;
    int count = 0;
};

// Puts each quad into the last run of its texture and level where it overlaps no quad of a later run, and into a new
// run at the end otherwise: a quad goes before another only where the two share no pixel, so the picture is the one
// that the quads draw in their own order. Upright rectangles that only touch do not overlap; quads of other shapes
// that touch, or nearly, do. `order` gets the
// quads' places in the order that the runs draw them; `left` and `bottom` to `width` and `height` is the target, which
// only spreads the search.
void OrderRuns(std::span<const RunQuad> quads, float left, float bottom, float width, float height,
               std::vector<int>& order, std::vector<DrawRun>& runs);

}  // namespace zqd
