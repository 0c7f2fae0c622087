#pragma once

#include <optional>

#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// Makes its object touchable while enabled. It covers the object's widget or panel, unless it has a
// size of its own, and takes no touch where that is hidden by an alpha or clipped.
class ClickArea : public Component {
    ZQD_COMPONENT(ClickArea, Component);

public:
    // The enabled ones.
    static const List<ClickArea*>& All();

    // In the object's units.
    Rect LocalRect() const;
    bool IsVisible() const;

    std::optional<Vector2> size;
    // Reaches further on every side, so that a small icon is easy to hit.
    float padding = 0;
    // Keeps its drags from the scroll view around it.
    bool keeps_drags = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace zqd
