#pragma once

#include "engine/toolkit/ui_widget.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

// A card icon or a guild emblem that a list row makes under a placeholder the first time it needs one: its widgets
// stand above the row's, and it takes no touches of its own, so that the row's do.
template <class T>
PooledUI<T> MakeRowFace(const Ref<UIWidget>& parent) {
    PooledUI<T> face = PrefabManager::Instance().TakeUI<T>(&parent->Object());
    face->AddWidgetsDepth(5, 50);
    face->ClickEnable(false, {});
    return face;
}

}  // namespace zqd
