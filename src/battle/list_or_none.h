#pragma once

#include "base/shared.h"

namespace zqd {

// The battle's records carry no list in place of an empty one.
template <class T>
SharedList<T> ListOrNone(List<T> items) {
    return items.IsEmpty() ? nullptr : ShareList(std::move(items));
}

}  // namespace zqd
