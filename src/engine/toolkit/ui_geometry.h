#pragma once

#include "engine/math/bounds.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

// Measures between the objects of an interface. They hold even while an object above both is scaled to nothing.
namespace zqd {

class UILabel;

// From the units of one object to those of another. No object stands for the world.
Matrix4 RelativeMatrix(const SceneObject& from, const SceneObject* to);

// The upright rectangle around a transformed one.
Rect TransformRect(const Matrix4& matrix, const Rect& rect);

// The box around the enabled widgets on `content` and below it, in the units of `relative_to`. A clipping panel below
// it counts with its region in place of its content. Without widgets it is the point where `content` lies.
Bounds RelativeWidgetBounds(const SceneObject& relative_to, const SceneObject& content,
                            Inactive inactive = Inactive::Skip);
inline Bounds RelativeWidgetBounds(const SceneObject& content, Inactive inactive = Inactive::Skip) {
    return RelativeWidgetBounds(content, content, inactive);
}
// The same in the world's units.
Bounds AbsoluteWidgetBounds(const SceneObject& content);
// Where a label's text is drawn, in the units of `relative_to`: the box around its lines, rather than all the room that
// the label takes, as a count at the right end of a label as wide as its slot.
Bounds RelativeTextBounds(const SceneObject& relative_to, const UILabel& label);

}  // namespace zqd
