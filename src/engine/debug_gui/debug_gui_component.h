#pragma once

#include <memory>

#include "engine/scene/scene_object.h"

namespace zqd {

class DebugGui;

// A component that draws with the immediate-mode debug interface: `OnGUI` runs once a frame, after the updates.
class DebugGuiComponent : public Component {
    ZQD_COMPONENT(DebugGuiComponent, Component);

public:
    DebugGuiComponent();
    ~DebugGuiComponent() override;

protected:
    virtual void OnGUI(DebugGui& gui) {}

    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnLateUpdate() override;

private:
    std::unique_ptr<DebugGui> gui_;
};

}  // namespace zqd
