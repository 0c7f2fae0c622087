#pragma once

#include <type_traits>
#include <utility>

#include "base/shared.h"

namespace zqd {

// For a list that is absent until its first item.
template <class T>
void AddToList(SharedList<T>& list, std::type_identity_t<T> item) {
    if (!list) list = ShareList<T>();
    list->Add(std::move(item));
}

}  // namespace zqd
