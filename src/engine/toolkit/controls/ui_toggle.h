#pragma once

#include "base/event.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UIWidget;

// A check box; with a group number, one of a set of which at most one is on.
class UIToggle : public Component {
    ZQD_COMPONENT(UIToggle, Component);

public:
    bool IsOn() const { return on_; }
    // Calls `change` if that changes the state.
    void SetOn(bool on, bool notify = true);

    int group = 0;
    // Whether a tap may switch off the last one of a group.
    bool may_be_none = false;
    // Shown by their alpha.
    List<Ref<UIWidget>> when_on;
    List<Ref<UIWidget>> when_off;
    Event<bool> change;

protected:
    void OnCreated() override;

private:
    void OnClick();
    void Show();

    bool on_ = false;
};

}  // namespace zqd
