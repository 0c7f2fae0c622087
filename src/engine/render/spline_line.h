#pragma once

#include <algorithm>
#include <limits>

#include "engine/render/mesh_renderer.h"

namespace zqd {

// A ribbon of even width on the screen along a smooth curve, with the material's main texture along its length and an
// optional head at its far end.
class SplineLine : public MeshRenderer {
    ZQD_COMPONENT(SplineLine, MeshRenderer);

public:
    // Lays the line through the points, given in its object's space. Fewer than two leave it empty.
    void SetSpline(const List<Vector3>& through, int segments);
    const List<Vector3>& Points() const { return points_; }
    int SegmentCount() const { return std::max(points_.Count() - 1, 0); }

    // The part that is drawn, in segments, which need not be whole. The head moves with the end.
    void SetDrawRange(float start, float end) { range_ = {start, end}; }
    // In screen pixels.
    void SetWidth(float width) { line_width_ = width; }
    void SetColor(Color color) { color_ = color; }
    // How often the texture fits along the whole line. It has to wrap for more than once.
    void SetTextureRepeat(float repeat) { texture_repeat_ = repeat; }
    // A picture that points to the right. It is `scale` times as wide as the line.
    void SetHead(Shared<Texture> texture, float scale = 1);

protected:
    void BuildMesh(Mesh& mesh, const Camera& camera) override;

private:
    // A place on the line as the camera sees it.
    struct Joint {
        Vector3 screen;
        Vector2 forward;
        float u = 0;
    };

    Vector3 PointAt(float segment) const;
    Joint JointAt(float segment, const Camera& camera) const;

    List<Vector3> points_;
    Vector2 range_{0, std::numeric_limits<float>::max()};
    float line_width_ = 16;
    Color color_ = Color::White();
    float texture_repeat_ = 1;
    Shared<Texture> head_;
    float head_scale_ = 1;
};

}  // namespace zqd
