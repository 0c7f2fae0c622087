#include "qjlib/engine/qjx_timed_callback_component.h"

#include "engine/scene/describe.h"

namespace zqd {
namespace {

constexpr std::string_view kRoutineName = "_TimeoutRoutine";

}  // namespace

ZQD_DESCRIBE(QJX_TimedCallbackComponent) {}

void QJX_TimedCallbackComponent::Begin(float timeout, delegateOnTimeout callback, ValueList values) {
    mCallback = std::move(callback);
    mValues = std::move(values);
    StartRoutine(_TimeoutRoutine(timeout), kRoutineName);
}

void QJX_TimedCallbackComponent::Stop() {
    StopRoutines(kRoutineName);
    mCallback = nullptr;
}

Routine QJX_TimedCallbackComponent::_TimeoutRoutine(float timeout) {
    co_await WaitSeconds(timeout);
    // Taken before the call, so that a callback which arms the component again is not wiped out.
    mCallback.Take()(this, mValues);
}

}  // namespace zqd
