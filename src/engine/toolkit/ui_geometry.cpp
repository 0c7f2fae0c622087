/*
 * Computes matrices between scene objects and the boxes around widgets and text. A relative matrix
 * is built through the nearest object above both ends, so that whatever lies above that object has
 * no part in it. The box functions take such a matrix, or the one to the world, and carry it down
 * the tree while a collector gathers the box of each widget.
 */
#include "engine/toolkit/ui_geometry.h"

#include <algorithm>
#include <optional>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

// `ancestor` is the object itself, one above it, or none for the world.
Matrix4 MatrixUpTo(const SceneObject& object, const SceneObject* ancestor) {
    // `ancestor` must lie on the chain of parents or be null, as the loop has no other end. Its
    // own transform is left out, so the result is in its local units.
    Matrix4 matrix;
    for (const SceneObject* step = &object; step != ancestor; step = step->RawParent()) {
        const Vector3 scale = step->LocalScale();
        if (step->LocalRotation() != Quaternion() || scale != Vector3::One()) {
            // Each parent is multiplied from the left: a child at x = 5 below a parent at x = 10
            // with scale 2 ends at 2 * 5 + 10 = 20. For a parent that only moves, this comes down
            // to adding its position, as is done below.
            matrix = step->LocalMatrix() * matrix;
            continue;
        }
        const Vector3 position = step->LocalPosition();
        matrix.m[12] += position.x;
        matrix.m[13] += position.y;
        matrix.m[14] += position.z;
    }
    return matrix;
}

Bounds TransformedBounds(const Matrix4& matrix, const Rect& rect) {
    // Starts as a point at one corner, so that the origin is not drawn in. All four corners are
    // needed because a rotation can make any of them the outermost.
    Bounds bounds{matrix.TransformPoint({rect.x, rect.y, 0}), {}};
    bounds.Encapsulate(matrix.TransformPoint({rect.x, rect.YMax(), 0}));
    bounds.Encapsulate(matrix.TransformPoint({rect.XMax(), rect.YMax(), 0}));
    bounds.Encapsulate(matrix.TransformPoint({rect.XMax(), rect.y, 0}));
    return bounds;
}

class BoundsCollector {
public:
    explicit BoundsCollector(Inactive inactive) : inactive_(inactive) {}

    Bounds Collect(const SceneObject& content, const Matrix4& matrix) {
        AddContent(content, matrix);
        // An empty optional tells "no widget" apart from a box of no size.
        return bounds_.value_or(Bounds{matrix.Translation(), {}});
    }

private:
    void Add(const Bounds& bounds) {
        if (!bounds_) bounds_ = bounds;
        bounds_->Encapsulate(bounds);
    }

    // The starting object is entered even if it is inactive or a clipping panel, since those tests
    // apply to children. A disabled widget adds no box, but its children are still visited.
    void AddContent(const SceneObject& object, const Matrix4& matrix) {
        const UIWidget* widget = object.RawComponent<UIWidget>();
        if (widget && widget->Enabled()) Add(TransformedBounds(matrix, widget->LocalRect()));

        for (int i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& child = object.Child(i);
            if (child.IsDestroying() || (inactive_ == Inactive::Skip && !child.ActiveSelf())) continue;
            const Matrix4 child_matrix = matrix * child.LocalMatrix();
            const UIPanel* panel = child.RawComponent<UIPanel>();
            if (panel && panel->GetClipping() != UIPanel::Clipping::None) {
                Add(TransformedBounds(child_matrix, panel->LocalRect()));
            } else {
                AddContent(child, child_matrix);
            }
        }
    }

    Inactive inactive_;
    std::optional<Bounds> bounds_;
};

}  // namespace

Matrix4 RelativeMatrix(const SceneObject& from, const SceneObject* to) {
    const SceneObject* common = to;
    while (common && !from.IsChildOf(*common)) common = common->RawParent();
    // If `from` is at x = 30 and `to` at x = 10 below the common object, the result moves by 30 -
    // 10 = 20. The inverse exists only while nothing from `to` up to the common object is scaled
    // to zero.
    const Matrix4 up = MatrixUpTo(from, common);
    return common == to ? up : MatrixUpTo(*to, common).Inverse() * up;
}

Rect TransformRect(const Matrix4& matrix, const Rect& rect) {
    const Bounds bounds = TransformedBounds(matrix, rect);
    return Rect::FromCenter(bounds.center.XY(), bounds.size.XY());
}

Bounds RelativeWidgetBounds(const SceneObject& relative_to, const SceneObject& content, Inactive inactive) {
    return BoundsCollector(inactive).Collect(content, RelativeMatrix(content, &relative_to));
}

Bounds AbsoluteWidgetBounds(const SceneObject& content) {
    return BoundsCollector(Inactive::Skip).Collect(content, content.LocalToWorld());
}

Bounds RelativeTextBounds(const SceneObject& relative_to, const UILabel& label) {
    const List<Rect> lines = label.SelectionRects(0, static_cast<int>(label.Text().size()));
    // Without characters there are no lines to measure, so the label's widget and those below it
    // give the box.
    if (lines.IsEmpty()) return RelativeWidgetBounds(relative_to, label.Object());
    float left = lines[0].x;
    float bottom = lines[0].y;
    float right = lines[0].XMax();
    float top = lines[0].YMax();
    for (const Rect& line : lines) {
        left = std::min(left, line.x);
        bottom = std::min(bottom, line.y);
        right = std::max(right, line.XMax());
        top = std::max(top, line.YMax());
    }
    const Rect placed =
        TransformRect(RelativeMatrix(label.Object(), &relative_to), Rect::FromEdges(left, bottom, right, top));
    return Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
}

}  // namespace zqd
