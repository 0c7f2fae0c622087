#pragma once

#include <cstdint>

namespace zqd {

// Changes whenever an object gains or loses a component or a copy is put in its place, so that what was found by
// walking up the hierarchy can be kept until then. A move to another parent is told to the components below it
// (`Component::OnParentChanged`) instead, and what is destroyed takes all below it along.
namespace detail {
inline uint64_t hierarchy_version = 1;
inline uint64_t stamps = 0;
inline uint64_t lookups = 0;
}  // namespace detail

inline uint64_t HierarchyVersion() {
    return detail::hierarchy_version;
}
inline void HierarchyChanged() {
    ++detail::hierarchy_version;
}

// Counts what was found by walking up the hierarchy and kept until the version above changes, so that a copy that
// nothing looked above while it was made need not change the version when it is put in its place.
inline uint64_t LookupsAbove() {
    return detail::lookups;
}
inline void LookedAbove() {
    ++detail::lookups;
}

// A number never given before, for `SceneObject::ComponentsStamp`. They only grow, so an object whose stamp is above
// `LatestStamp` as it was read when something was found on it has gained or lost a component since, or is newer.
inline uint64_t NewStamp() {
    return ++detail::stamps;
}
inline uint64_t LatestStamp() {
    return detail::stamps;
}

}  // namespace zqd
