#include "player/player_flows.h"

#include <utility>

#include "player/flow_answer.h"

namespace zqd {

namespace {

std::unique_ptr<PlayerFlows>& Installed() {
    static std::unique_ptr<PlayerFlows> flows = std::make_unique<PlayerFlows>();
    return flows;
}

}  // namespace

delegatePopupCallback::delegatePopupCallback(Delegate<void(int)> callback) {
    if (!callback) return;
    const Lifetime owner = callback.Owner() ? callback.Owner()->GetLifetime() : Lifetime();
    *this = Make(owner, {}, [callback](Trackable*, int button, const ValueList&) { callback(button); });
}

delegatePopupCallback::delegatePopupCallback(Action callback) {
    if (!callback) return;
    const Lifetime owner = callback.Owner() ? callback.Owner()->GetLifetime() : Lifetime();
    *this = Make(owner, {}, [callback](Trackable*, int, const ValueList&) { callback(); });
}

PlayerFlows& PlayerFlows::Current() {
    return *Installed();
}

std::unique_ptr<PlayerFlows> PlayerFlows::Install(std::unique_ptr<PlayerFlows> flows) {
    return std::exchange(Installed(), flows ? std::move(flows) : std::make_unique<PlayerFlows>());
}

}  // namespace zqd
