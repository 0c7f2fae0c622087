/*
 * Samples a smooth curve into evenly spaced places and turns the drawn part of it into a ribbon of
 * quads. SetSpline does the sampling once; BuildMesh then works from the stored points for the
 * camera it is given. It measures width and direction on the screen and carries the corners back
 * into the object's space, so the ribbon keeps its width in pixels at any distance.
 */
#include "engine/render/spline_line.h"

#include <cmath>

#include "base/checked.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"

namespace zqd {
namespace {

// The point at `place`, counted in points, of a Catmull-Rom curve whose end points are doubled.
Vector3 CurveAt(const List<Vector3>& points, float place) {
    // The last point belongs to the section before it: with 4 points, place 3 gives section 2 and
    // t = 1. Needs at least two points.
    const int section = std::min(ToInt(place), points.Count() - 2);
    const auto at = [&](int offset) { return points[Clamp(section + offset, 0, points.Count() - 1)]; };
    const Vector3 chord = at(1) - at(0);
    const Vector3 leaving = (at(1) - at(-1)) / 2;
    const Vector3 arriving = (at(2) - at(0)) / 2;
    const float t = place - static_cast<float>(section);
    // At t = 0 this is at(0); at t = 1 the tangents cancel out and leave at(0) + chord, which is
    // at(1).
    return at(0) + (leaving + (chord * 3 - leaving * 2 - arriving + (leaving + arriving - chord * 2) * t) * t) * t;
}

}  // namespace

ZQD_DESCRIBE(SplineLine) {
    ZQD_FIELDS(line_width_, color_, texture_repeat_, head_, head_scale_);
    ZQD_COPIED_FIELDS(points_, range_);
}

void SplineLine::SetSpline(const List<Vector3>& through, int segments) {
    List<Vector3> points;
    for (int i = 0; i <= segments && segments > 0 && through.Count() > 1; ++i) {
        // With 3 points and 10 segments, i = 5 gives place 1, the middle point.
        points.Add(CurveAt(through, Ratio(i, segments) * static_cast<float>(through.Count() - 1)));
    }
    // Filled aside and moved in last, so `through` may be this line's own points.
    points_ = std::move(points);
}

void SplineLine::SetHead(Shared<Texture> texture, float scale) {
    head_ = std::move(texture);
    head_scale_ = scale;
}

Vector3 SplineLine::PointAt(float segment) const {
    // The far end falls into the last segment: of 10 segments, place 10 gives index 9 and fraction
    // 1.
    const int index = Clamp(ToInt(segment), 0, SegmentCount() - 1);
    return Lerp(points_[index], points_[index + 1], segment - static_cast<float>(index));
}

SplineLine::Joint SplineLine::JointAt(float segment, const Camera& camera) const {
    const auto seen = [&](float at) { return camera.WorldToScreenPoint(Object().TransformPoint(PointAt(at))); };
    // The direction spans both neighbouring segments, so quads that meet here share an edge. `u`
    // counts along the whole line, so the texture does not slide when the draw range changes.
    return {seen(segment), (seen(segment + 1) - seen(segment - 1)).XY().Normalized(),
            segment / static_cast<float>(SegmentCount()) * texture_repeat_};
}

void SplineLine::BuildMesh(Mesh& mesh, const Camera& camera) {
    mesh.Clear();
    const float start = std::max(range_.x, 0.f);
    const float end = std::min(range_.y, static_cast<float>(SegmentCount()));
    // Also leaves here for a line without segments, before anything divides by their number.
    if (!(start < end)) return;

    const Matrix4 to_local = Object().WorldToLocal();
    const auto add_quad = [&](const Joint& from, const Joint& to, float width, const Shared<Texture>& texture) {
        const auto edge = [&](const Joint& joint, float v) {
            const Vector2 aside = Vector2(-joint.forward.y, joint.forward.x) * ((v - 0.5f) * width);
            const Vector3 world = camera.ScreenToWorldPoint(joint.screen + Vector3(aside));
            return Vertex{to_local.TransformPoint(world), {joint.u, v}, color_.ToBytes()};
        };
        const Vertex quad[] = {edge(from, 0), edge(from, 1), edge(to, 1), edge(to, 0)};
        mesh.Append(quad, mesh.SlotFor(texture));
    };

    const Shared<Texture> body = SharedMaterial() ? SharedMaterial()->MainTexture() : nullptr;
    Joint last = JointAt(start, camera);
    for (float at = start; at < end;) {
        // Stops at each whole segment: a range of 2.3 to 4.5 has joints at 2.3, 3, 4 and 4.5.
        at = std::min(std::floor(at) + 1, end);
        const Joint next = JointAt(at, camera);
        add_quad(std::exchange(last, next), next, line_width_, body);
    }
    if (!head_) return;
    const float width = line_width_ * head_scale_;
    // Keeps the picture's proportions: a head 32 wide with a 64 x 32 picture is 64 long.
    const Vector3 tip = last.screen + Vector3(last.forward * (width * Ratio(head_->Width(), head_->Height())));
    add_quad({last.screen, last.forward, 0}, {tip, last.forward, 1}, width, head_);
}

}  // namespace zqd
