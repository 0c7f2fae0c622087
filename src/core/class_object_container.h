#pragma once

namespace zqd::VRL {

// Holds one object, so that a plain value can be shared.
template <class T>
struct ClassObjectContainer {
    T obj{};
};

}  // namespace zqd::VRL
