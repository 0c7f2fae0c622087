/*
 * Keeps callbacks in a map from event name to a combined delegate and calls them when that name
 * fires. The map is static, so callers share it along with the one failure handler.
 */
#include "qjlib/engine/qjx_event.h"

#include <map>
#include <optional>

#include "base/event.h"
#include "base/format.h"
#include "core/debug.h"

namespace zqd {
namespace {

// Absent until the first registration.
std::optional<std::map<std::string, Event<ValueList>>> mEventTable;
QJX_Event::delegateEventHandleException OnEventHandleException;

}  // namespace

void QJX_Event::SetEventHandleException(delegateEventHandleException handler) {
    OnEventHandleException = std::move(handler);
}

void QJX_Event::AddEvent(const std::string& name, _delegateEventCallback callback) {
    // A null callback and an empty name are refused with the same warning.
    if (!callback || name.empty()) return Debug::LogWarning("QJ_Event:AddEventHandler name is empty!");
    if (!mEventTable) mEventTable.emplace();
    (*mEventTable)[name] += std::move(callback);
}

void QJX_Event::RemoveEventWithParams(const std::string& name, const _delegateEventCallback& callback) {
    if (!callback || !mEventTable) return;
    const auto found = mEventTable->find(name);
    // When the last callback goes, the entry goes too, so firing that name later takes the warning
    // path in `TriggerEvent`.
    if (found != mEventTable->end() && !(found->second -= callback)) mEventTable->erase(found);
}

void QJX_Event::TriggerEvent(const std::string& name, const ValueList& args) {
    // Before the first registration a firing is dropped silently; after it, an unknown name is
    // logged.
    if (!mEventTable || name.empty()) return;
    const auto found = mEventTable->find(name);
    if (found == mEventTable->end() || !found->second) {
        return Debug::LogWarning(Format("TriggerEvent : Empty event({0})", name));
    }
    try {
        found->second(args);
    } catch (const std::exception& failure) {
        // `failure` is a reference to a polymorphic type, so `typeid` gives the class actually
        // thrown.
        const std::string text = TypeName(typeid(failure)) + ": " + failure.what();
        Debug::LogWarning(Format("EventExcetpion : {0}", text));
        OnEventHandleException(text);
    }
}

}  // namespace zqd
