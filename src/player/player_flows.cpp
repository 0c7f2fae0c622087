/*
 * Wraps plain callbacks as popup callbacks tied to the lifetime of their owner, if they have one.
 */
#include "player/player_flows.h"

#include "player/flow_answer.h"

namespace zqd {

delegatePopupCallback::delegatePopupCallback(Delegate<void(int)> callback) {
    // An empty callback leaves the popup callback as default-constructed.
    if (!callback) return;
    const Lifetime owner = callback.Owner() ? callback.Owner()->GetLifetime() : Lifetime();
    *this = Make(owner, {}, [callback](Trackable*, int button, const ValueList&) { callback(button); });
}

delegatePopupCallback::delegatePopupCallback(Action callback) {
    // Same rule for an action, which is not told the button.
    if (!callback) return;
    const Lifetime owner = callback.Owner() ? callback.Owner()->GetLifetime() : Lifetime();
    *this = Make(owner, {}, [callback](Trackable*, int, const ValueList&) { callback(); });
}

}  // namespace zqd
