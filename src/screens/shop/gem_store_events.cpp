/*
 * Finds the goal of a gem-store event whose idx equals the package number and drops it when the
 * player's record marks it completed.
 */
#include "screens/shop/gem_store_events.h"

#include "net/packets/event.h"
#include "net/packets/lookup.h"
#include "net/packets/purchase.h"
#include "player/player_event_data.h"

namespace zqd {

Shared<CS_UEventObject_GemStore> OpenGemStoreGoal(const CS_UEventData_GemStore& event, int package_idn) {
    const Shared<CS_UEventObject_GemStore> goal =
        FirstWhere(event.object_list, [&](const auto& entry) { return entry.idx == package_idn; });
    if (!goal) return nullptr;
    // A goal without a player record yet does not count as completed and is still returned.
    const auto progress = PlayerEventData::Instance().UEvent_FindObjectPlayerData(event.event_idn, goal->idx);
    if (progress && HasAnyFlag(progress->flags, eUEventObjectPlayerFlag::IsCompleted)) return nullptr;
    return goal;
}

}  // namespace zqd
