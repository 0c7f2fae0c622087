// The account's player events: those whose rewards are taken by hand, weekly and at times of the day, and those that
// count values. An event is offered from its begin to its end. A daily event opens one reward on each of its days, a
// timed one each reward in its window, and any other all its rewards at once; a reward is taken once.

#include "standin/areas/player_events.h"

#include "base/shared_list.h"
#include "net/packets/account.h"
#include "net/packets/account_enums.h"
#include "net/packets/event.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

List<Shared<CS_PlayerEventData>>& Held(Peer& peer) {
    G2C_PlayerEventGetAck& held = peer.GetAccount().Section<G2C_PlayerEventGetAck>("player_events");
    if (!held.player_event_list) held.player_event_list = ShareList<Shared<CS_PlayerEventData>>();
    return *held.player_event_list;
}

bool IsRunning(const CS_PlayerEventData& event, DateTime now) {
    return event.begin_time <= now && now < event.end_time;
}

bool IsOpen(const CS_PlayerEventData& event, int position, const CS_PlayerEventRewardData& reward, DateTime now) {
    if (event.event_type == ePlayerEventType::DailyTimeRewardTake)
        return reward.time_take_info && reward.time_take_info->EnableTakeOnTime(now);
    if (event.use_time_progress || event.event_type == ePlayerEventType::WeeklyRewardTake)
        return (now.Date() - event.begin_time.Date()).Days() >= position;
    return true;
}

// Brings each reward's flag up to the time.
void Open(CS_PlayerEventData& event, DateTime now) {
    const List<Shared<CS_PlayerEventRewardData>>& rewards = OrEmpty(event.reward_list);
    for (int i = 0; i < rewards.Count(); ++i) {
        CS_PlayerEventRewardData& reward = *rewards[i];
        reward.take_enable = !reward.already_taked && IsOpen(event, i, reward, now);
    }
}

SharedList<Shared<CS_PlayerEventData>> Running(Peer& peer) {
    const DateTime now = peer.GetServer().Now();
    const auto running = ShareList<Shared<CS_PlayerEventData>>();
    for (const Shared<CS_PlayerEventData>& event : Held(peer)) {
        if (!IsRunning(*event, now)) continue;
        Open(*event, now);
        running->Add(event);
    }
    return running;
}

bool Ready(const CS_PlayerEventData& event) {
    return OrEmpty(event.reward_list).Exists([](const auto& reward) { return reward && reward->take_enable; });
}

void Events(Peer& peer, const C2G_PlayerEventGet&) {
    G2C_PlayerEventGetAck reply;
    reply.is_reset = true;
    reply.player_event_list = Running(peer);
    peer.Send(reply);
}

void TakeReward(Peer& peer, const C2G_PlayerEventRewardTake& request) {
    G2C_PlayerEventRewardTakeAck reply;
    reply.event_idn = request.event_idn;
    reply.reward_idx = request.reward_idx;
    const SharedList<Shared<CS_PlayerEventData>> running = Running(peer);
    const Shared<CS_PlayerEventData> event =
        running->Find([&](const auto& held) { return held->event_idn == request.event_idn; });
    const Shared<CS_PlayerEventRewardData> reward =
        event ? OrEmpty(event->reward_list).Find([&](const auto& held) { return held->idx == request.reward_idx; })
              : nullptr;
    if (!reward) {
        reply.result = ePlayerEventRewardTakeResult::NotFound;
        reply.refresh_event_list = running;
        return peer.Send(reply);
    }
    if (reward->already_taked) {
        reply.result = ePlayerEventRewardTakeResult::AlreadyTaked;
        return peer.Send(reply);
    }
    if (!reward->take_enable) {
        reply.result = ePlayerEventRewardTakeResult::NotEnabled;
        return peer.Send(reply);
    }
    reward->already_taked = true;
    reward->take_enable = false;
    reply.result = ePlayerEventRewardTakeResult::Success;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    if (reward->key_reward) reply.real_reward_list = Player(peer).Grant({reward->key_reward}, *reply.reward_apply_data);
    reply.update_enable_reward_idx_list = ShareList<int32_t>();
    peer.Send(reply);
}

void ValueEvents(Peer& peer, const C2G_PlayerEventValueGet&) {
    G2C_PlayerEventValueGetAck reply = peer.GetAccount().Section<G2C_PlayerEventValueGetAck>("player_value_events");
    reply.is_reset = true;
    if (!reply.player_event_list) reply.player_event_list = ShareList<Shared<CS_PlayerEventData>>();
    peer.Send(reply);
}

}  // namespace

void TellPlayerEvents(Peer& peer, G2C_CheckUpdateDataAck& reply) {
    const SharedList<Shared<CS_PlayerEventData>> running = Running(peer);
    const auto with_idn = [](int event_idn) {
        return [event_idn](const Shared<CS_PlayerEventData>& event) { return event->event_idn == event_idn; };
    };
    // Copies, so that the account's own list stays as it was sampled. An event that is not offered now holds nothing to
    // take; one that the account does not hold is told as sampled.
    for (Shared<CS_PlayerRewardEventNameData>& name : reply.player_event_name_list) {
        if (!Held(peer).Exists(with_idn(name->event_idn))) continue;
        const Shared<CS_PlayerEventData> event = running->Find(with_idn(name->event_idn));
        name = MakeShared<CS_PlayerRewardEventNameData>(*name);
        name->is_take_enable = event && Ready(*event);
    }
    const bool reward_take_ready = running->Exists([](const Shared<CS_PlayerEventData>& event) {
        return event->event_type == ePlayerEventType::RewardTake && Ready(*event);
    });
    if (reward_take_ready) {
        reply.check_update_data_flag |= eCheckUpdateDataFlag::HasPlayerEventTakeEnabled;
    } else {
        reply.check_update_data_flag &= ~eCheckUpdateDataFlag::HasPlayerEventTakeEnabled;
    }
}

namespace {

const Area kArea([](Routes& routes) {
    routes.On(Events);
    routes.On(TakeReward);
    routes.On(ValueEvents);
});

}  // namespace

}  // namespace zqd::standin
