#pragma once

#include <cstdint>

namespace zqd {

// Counts what may change the rectangle that an anchored box follows up to the view without a box telling it: the
// places that layouts gave, boxes queued, boxes that start watching their target, ways up that a move changed. While
// it stands, with the hierarchy and the view's size, the anchors that read nothing else need not be looked at again.
namespace detail {
inline uint64_t layout_changes = 0;
}  // namespace detail

inline uint64_t LayoutChanges() {
    return detail::layout_changes;
}
inline void LayoutChanged() {
    ++detail::layout_changes;
}

}  // namespace zqd
