#pragma once

#include "base/value.h"
#include "engine/scene/component.h"

namespace zqd {

// Calls one callback once after a time-out in game time, unless it is stopped first.
class QJX_TimedCallbackComponent : public Component {
    ZQD_COMPONENT(QJX_TimedCallbackComponent, Component);

public:
    using delegateOnTimeout = Delegate<void(Ref<QJX_TimedCallbackComponent> component, ValueList values)>;

    // On an armed component the earlier time-out stays in force, with the new callback.
    void Begin(float timeout, delegateOnTimeout callback, ValueList values = {});
    void Stop();

private:
    Routine _TimeoutRoutine(float timeout);

    delegateOnTimeout mCallback;
    ValueList mValues;
};

}  // namespace zqd
