#pragma once

#include "base/shared.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// The part that the items of all lists share: a copy of the list's template.
class ListItem {
public:
    explicit ListItem(Ref<SceneObject> target) : Target(std::move(target)) {}

    // The first kind asked for is kept; any other kind then gives none.
    template <class T>
    Ref<T> ItemComponent() {
        if (!mComponent) mComponent = Target->GetComponent<T>();
        return mComponent ? dynamic_cast<T*>(&*mComponent) : nullptr;
    }

    const Ref<SceneObject> Target;

private:
    Ref<Component> mComponent;
};

}  // namespace zqd
