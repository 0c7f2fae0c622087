#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/value.h"

namespace zqd {

// The process's table of named events.
class QJX_Event {
public:
    using _delegateEventCallback = Delegate<void(ValueList args)>;
    using delegateEventHandleException = Delegate<void(std::string failure)>;

    static void SetEventHandleException(delegateEventHandleException handler);

    static void AddEvent(const std::string& name, _delegateEventCallback callback);
    // Removes the last occurrence.
    static void RemoveEventWithParams(const std::string& name, const _delegateEventCallback& callback);
    // A callback that throws ends the firing; the failure is logged and handed to the handler, never to the caller.
    static void TriggerEvent(const std::string& name, const ValueList& args = {});
};

}  // namespace zqd
