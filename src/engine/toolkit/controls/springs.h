#pragma once

#include "base/event.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// The share of the remaining way that a spring covers in `seconds`: strength / 1000 each whole
// millisecond, for at most a second.
float SpringFactor(float strength, float seconds);

// Draws its object's local position towards a target, on unscaled time, and then disables itself.
class SpringPosition : public Component {
    ZQD_COMPONENT(SpringPosition, Component);

public:
    // Restarts the object's spring, without its callbacks.
    static Ref<SpringPosition> Begin(const Ref<SceneObject>& object, Vector3 target, float strength, float delay = 0);

    Vector3 target;
    float strength = 10;
    float delay = 0;
    Action on_step;
    Action on_finished;
    // Run after `on_finished`, and emptied as they run.
    Event<> on_finished_once;

protected:
    void Restart(Vector3 new_target, float new_strength, float new_delay);
    virtual void MoveTo(Vector3 position);

private:
    void OnUpdate() override;
};

// The same for a panel, whose clip offset moves the other way, so that its content scrolls.
class SpringPanel : public SpringPosition {
    ZQD_COMPONENT(SpringPanel, SpringPosition);

public:
    static Ref<SpringPanel> Begin(const Ref<SceneObject>& panel, Vector3 target, float strength);
    static void Stop(const SceneObject& panel);

protected:
    void MoveTo(Vector3 position) override;
};

}  // namespace zqd
