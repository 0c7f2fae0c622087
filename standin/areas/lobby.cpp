// What the lobby asks on arrival and from its trays: events, offers, attendance, and the resumes of raids and climbs.

#include "net/packets/account.h"
#include "net/packets/event.h"
#include "net/packets/reward.h"
#include "standin/areas/uevents.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// A U-event's reward can be taken once: the name list in the update check says which are ready.
void TakeUEventReward(Peer& peer, const C2G_UEventRewardTake& request) {
    if (TakeUEventObjective(peer, request)) return;
    G2C_CheckUpdateDataAck& updates = peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check");
    G2C_UEventRewardTakeAck reply;
    const Shared<CS_PlayerUEventNameData> entry =
        updates.uevent_name_list ? updates.uevent_name_list->Find([&](const Shared<CS_PlayerUEventNameData>& name) {
            return name->event_idn == request.event_idn && name->object_idx == request.object_idx;
        })
                                 : nullptr;
    if (!entry) {
        reply.result = eUEventResult::Expired;
        return peer.Send(reply);
    }
    if (!entry->is_take_enable) {
        reply.result = eUEventResult::Invalid;
        return peer.Send(reply);
    }
    entry->is_take_enable = false;
    reply.result = eUEventResult::Success;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list =
        Player(peer).Grant({MakeShared<CS_RewardData>(eREWARD_TYPE::Gem, 0, 50)}, *reply.reward_apply_data);
    reply.update_uevent_name_list = true;
    reply.uevent_name_list = updates.uevent_name_list;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(TakeUEventReward); });

}  // namespace

}  // namespace zqd::standin
