#include "engine/render/draw_runs.h"

#include <algorithm>
#include <cmath>

namespace zqd {
namespace {

// The side of a square of the search, in the target's units.
constexpr float kCell = 64;
// Quads of other shapes nearer than this may share a pixel once the rasteriser has put their corners on its grid of a
// pixel's parts.
constexpr float kTouching = 0.125f;

struct Placed {
    float left, bottom, right, top;
    int run;
    bool upright;
};

// Upright rectangles cover the pixels whose middles lie inside them, those on one of two sides of an edge alone, so
// that two that only touch share none; quads of any other shape count as overlapping what they nearly touch.
bool Overlap(const Placed& a, const Placed& b) {
    if (a.upright && b.upright) return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    return a.left - kTouching <= b.right && b.left <= a.right + kTouching && a.bottom - kTouching <= b.top &&
           b.bottom <= a.top + kTouching;
}

}  // namespace

void PlaceQuad(RunQuad& quad, std::span<const Vector2, 4> corners) {
    quad.left = quad.bottom = INFINITY;
    quad.right = quad.top = -INFINITY;
    for (const Vector2 corner : corners) {
        quad.left = std::min(quad.left, corner.x);
        quad.right = std::max(quad.right, corner.x);
        quad.bottom = std::min(quad.bottom, corner.y);
        quad.top = std::max(quad.top, corner.y);
    }
    // Upright where each corner lies on two of the edges and the opposite corners differ in both.
    const auto at_edges = [&](Vector2 corner) {
        return (corner.x == quad.left || corner.x == quad.right) && (corner.y == quad.bottom || corner.y == quad.top);
    };
    quad.upright = std::ranges::all_of(corners, at_edges) && corners[0].x != corners[2].x &&
                   corners[0].y != corners[2].y && corners[1].x != corners[3].x && corners[1].y != corners[3].y;
}

void OrderRuns(std::span<const RunQuad> quads, float left, float bottom, float width, float height,
               std::vector<int>& order, std::vector<DrawRun>& runs) {
    order.clear();
    runs.clear();
    if (quads.empty()) return;
    const bool one_kind = std::ranges::all_of(
        quads, [&](const RunQuad& quad) { return quad.texture == quads[0].texture && quad.level == quads[0].level; });
    if (one_kind) {
        for (int i = 0; i < static_cast<int>(quads.size()); ++i) order.push_back(i);
        runs.push_back({quads[0].texture, quads[0].level, 0, static_cast<int>(quads.size())});
        return;
    }

    const int columns = std::clamp(static_cast<int>(std::ceil(width / kCell)), 1, 256);
    const int rows = std::clamp(static_cast<int>(std::ceil(height / kCell)), 1, 256);
    const float per_column = static_cast<float>(columns) / std::max(width, 1.0f);
    const float per_row = static_cast<float>(rows) / std::max(height, 1.0f);
    // Reused from one ordering to the next: drawing happens on one thread.
    static thread_local std::vector<std::vector<Placed>> cells;
    static thread_local std::vector<std::vector<int>> members;
    cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (std::vector<Placed>& cell : cells) cell.clear();
    for (std::vector<int>& run : members) run.clear();
    // The last run of each texture and level.
    std::vector<int> last_runs;

    const auto cell_of = [](float at, float from, float per_cell, int count) {
        const float cell = (at - from) * per_cell;
        return cell > 0 ? std::min(static_cast<int>(std::min(cell, 1e6f)), count - 1) : 0;
    };
    for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
        const RunQuad& quad = quads[i];
        Placed box{quad.left, quad.bottom, quad.right, quad.top, -1, quad.upright};
        // A quad whose place is not known, as one behind the eye, overlaps every other.
        if (!(box.left <= box.right && box.bottom <= box.top)) {
            box = {-INFINITY, -INFINITY, INFINITY, INFINITY, -1, false};
        }
        const Placed near{
            box.left - kTouching, box.bottom - kTouching, box.right + kTouching, box.top + kTouching, -1, false};
        const int x0 = cell_of(near.left, left, per_column, columns);
        const int x1 = cell_of(near.right, left, per_column, columns);
        const int y0 = cell_of(near.bottom, bottom, per_row, rows);
        const int y1 = cell_of(near.top, bottom, per_row, rows);
        // The latest run of a quad that this one overlaps.
        int latest = -1;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (const Placed& other : cells[static_cast<size_t>(y) * columns + x]) {
                    if (other.run > latest && Overlap(box, other)) latest = other.run;
                }
            }
        }
        const auto last = std::ranges::find_if(last_runs, [&](int candidate) {
            return runs[candidate].texture == quad.texture && runs[candidate].level == quad.level;
        });
        int run = last != last_runs.end() ? *last : -1;
        if (run < 0 || run < latest) {
            run = static_cast<int>(runs.size());
            if (last != last_runs.end()) {
                *last = run;
            } else {
                last_runs.push_back(run);
            }
            runs.push_back({quad.texture, quad.level, 0, 0});
            if (members.size() < runs.size()) members.emplace_back();
        }
        members[static_cast<size_t>(run)].push_back(i);
        box.run = run;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) cells[static_cast<size_t>(y) * columns + x].push_back(box);
        }
    }
    for (size_t run = 0; run < runs.size(); ++run) {
        runs[run].first = static_cast<int>(order.size());
        runs[run].count = static_cast<int>(members[run].size());
        order.insert(order.end(), members[run].begin(), members[run].end());
    }
}

}  // namespace zqd
