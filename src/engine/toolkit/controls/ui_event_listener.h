#pragma once

#include "base/event.h"
#include "engine/scene/scene_object.h"

namespace zqd {

// Hands the touch messages of its object to whoever subscribes, with that object first.
class UIEventListener : public Component {
    ZQD_COMPONENT(UIEventListener, Component);

public:
    using Sender = Ref<SceneObject>;

    static Ref<UIEventListener> Get(const Ref<SceneObject>& object) {
        return object->GetOrAddComponent<UIEventListener>();
    }

    Event<Sender> on_click;
    Event<Sender, bool> on_press;
    Event<Sender> on_drag_start;
    Event<Sender, Vector2> on_drag;
    Event<Sender> on_drag_end;

private:
    void OnClick() { on_click(&Object()); }
    void OnPress(bool pressed) { on_press(&Object(), pressed); }
    void OnDragStart() { on_drag_start(&Object()); }
    void OnDrag(Vector2 delta) { on_drag(&Object(), delta); }
    void OnDragEnd() { on_drag_end(&Object()); }
};

// Makes its object touchable, and calls lists of handlers without arguments. It has no look of its own.
class UIEventTrigger : public Component {
    ZQD_COMPONENT(UIEventTrigger, Component);

public:
    Event<> click;
    Event<> press;
    Event<> release;

protected:
    void OnCreated() override;

private:
    void OnClick() { click(); }
    void OnPress(bool pressed) { (pressed ? press : release)(); }
};

}  // namespace zqd
