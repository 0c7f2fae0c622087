// The reward of a battle event that the player took: only an event of the group of the battle under way that pays
// directly has one, once in that battle.

#include "standin/areas/battle_events.h"

#include "net/packets/event_dungeon.h"
#include "net/packets/reward.h"
#include "standin/areas/event_dungeon_entries.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// Reads the sample table "battle_events" anew for each lookup, so groups, events and rewards come
// out as newly filled records. A dungeon leads to its group through "dungeons", the group to its
// events through "groups", and group and event together to the payment through "rewards".
// TakeEventReward follows that path, checks the request at each step, then marks the event as
// taken, grants and answers. BattleEventsOf offers the first two steps to other code.
Shared<CS_BattleEventGroupData> FindGroup(Server& server, int group_idx) {
    const Json& data = server.Data().Find("battle_events");
    for (const Json& item : data["groups"].Items()) {
        const auto group = MakeShared<CS_BattleEventGroupData>();
        server.Data().Fill(item, *group);
        if (group->group_idx != group_idx) continue;
        // The sample gives the monsters of an event only their card, level and enchant.
        for (const Shared<CS_BattleEventData>& event : group->event_list) WithStats(OrEmpty(event->monster_list));
        return group;
    }
    return nullptr;
}

Shared<CS_BattleEventData> FindEvent(Server& server, int group_idx, int event_idx) {
    const Shared<CS_BattleEventGroupData> group = FindGroup(server, group_idx);
    if (!group) return nullptr;
    for (const Shared<CS_BattleEventData>& event : group->event_list) {
        if (event->idx == event_idx) return event;
    }
    return nullptr;
}

// Entries for the same group and event add up: two of them with one and two rewards give three. No
// entry gives an empty list, which is answered like a paid one.
List<Shared<CS_RewardData>> RewardsOf(Server& server, int group_idx, int event_idx) {
    List<Shared<CS_RewardData>> rewards;
    const Json& data = server.Data().Find("battle_events");
    for (const Json& item : data["rewards"].Items()) {
        if (item["group_idx"].AsInt() != group_idx || item["event_idx"].AsInt() != event_idx) continue;
        for (const Json& reward : item["reward_list"].Items()) {
            const auto record = MakeShared<CS_RewardData>();
            server.Data().Fill(reward, *record);
            rewards.Add(record);
        }
    }
    return rewards;
}

void TakeEventReward(Peer& peer, const C2G_BattleEventRewardGet& request) {
    Server& server = peer.GetServer();
    const int32_t in_battle = EventDungeonInBattle(peer);
    // Without the test against zero, a request for dungeon 0 would match an in_battle of 0.
    const Shared<CS_BattleEventGroupData> group =
        in_battle == request.dungeon_idn && in_battle != 0 ? BattleEventsOf(server, in_battle) : nullptr;
    // The group must be the dungeon's own, or an event of another dungeon's group could be claimed
    // here.
    const Shared<CS_BattleEventData> event =
        group && group->group_idx == request.battle_event_group_idx
            ? FindEvent(server, request.battle_event_group_idx, request.battle_event_idx)
            : nullptr;
    if (!event) Refuse("The battle has no such event.");
    if (event->result_type != eBATTLE_EVENT_RESULT_TYPE::DirectReward) Refuse("The event pays no reward.");
    List<int32_t>& taken = EventDungeonEventsTaken(peer);
    if (taken.Contains(event->idx)) Refuse("The event's reward has been taken.");
    // Marked before the grants, so a repeat is refused even if a grant fails midway.
    taken.Add(event->idx);

    Player player(peer);
    G2C_BattleEventRewardGetAck reply;
    reply.battle_event_idx = request.battle_event_idx;
    // One record is handed to every Grant below, so it must exist before the loop.
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list = ShareList<Shared<CS_RewardData>>();
    for (const Shared<CS_RewardData>& reward :
         RewardsOf(server, request.battle_event_group_idx, request.battle_event_idx))
        reply.real_reward_list->Add(player.Grant(*reward, *reply.reward_apply_data));
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(TakeEventReward); });

}  // namespace

Shared<CS_BattleEventGroupData> BattleEventsOf(Server& server, int32_t dungeon_idn) {
    const Json& data = server.Data().Find("battle_events");
    for (const Json& item : data["dungeons"].Items()) {
        // The dungeon's first entry decides: if its group is missing, the result is null and later
        // entries are not tried.
        if (item["dungeon_idn"].AsInt() == dungeon_idn) return FindGroup(server, item["group_idx"].AsInt());
    }
    return nullptr;
}

}  // namespace zqd::standin
