#pragma once

#include <string_view>

#include "base/ref.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// A holder whose content waits for its first show (`content="@..."`) lends its parts to a component that the
// template's content cannot bind: they are found in it by name once it is built.

// The holder's object with its content built, when `make` and there is a holder; else null.
template <typename Holder>
const SceneObject* BuiltHolder(const Ref<Holder>& holder, bool make) {
    if (!make || !holder) return nullptr;
    holder->Object().EnsureBuilt();
    return &holder->Object();
}

// The component `T` of the first object named `name` below `holder`, active or not; null when there is none.
template <typename T>
Ref<T> NamedPart(const SceneObject& holder, std::string_view name) {
    const Ref<SceneObject> found = holder.FindDescendant(name);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace zqd
