#pragma once

#include <cstdint>

namespace zqd {

// While a move to another parent is told to the components below the moved object (`Component::OnParentChanged`),
// the components on the way down leave marks for those below them, so that what moved along with the object need not
// search above it again. Each kind of component gives its own bits their meaning.
using MoveMarks = uint32_t;

namespace detail {
inline MoveMarks marks_above = 0;
inline MoveMarks marks_below = 0;
}  // namespace detail

// What the objects from the moved one down to the parent of the one being told left.
inline MoveMarks MarksAbove() {
    return detail::marks_above;
}
// Leaves marks for the children of the one being told.
inline void MarkBelow(MoveMarks marks) {
    detail::marks_below |= marks;
}

// What a widget or a panel that moved along with a moved object tells those below it.
enum MovedAlong : MoveMarks {
    // A panel lies between them and the moved object: the one that draws them moved with them.
    kMovedWithPanel = 1,
    // A widget lies between them and the moved object: the rectangle that they follow moved with them.
    kMovedWithWidget = 2,
};

}  // namespace zqd
