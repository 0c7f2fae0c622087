// The event dungeons on offer and their details. The list and its windows come from the sample data, read against the
// server's clock; the plays are the account's own, and a new day starts their daily count again. A detail is a main
// dungeon followed by its difficulties.

#include "standin/areas/event_dungeon_entries.h"

#include <algorithm>

#include "base/checked.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/peer.h"
#include "standin/routes.h"
#include "standin/server.h"

namespace zqd::standin {

// An account's entries, the day on which the daily ones were counted, and the dungeon of a battle under way with the
// battle events whose rewards it has taken.
struct EventDungeonPlays : VRL::Record {
    ZQD_RECORD;
    DateTime day;
    SharedList<Shared<CS_EventDungeonPlayData>> play_data_list;
    int32_t battle_dungeon_idn = 0;
    List<int32_t> taken_battle_events;
};
ZQD_DESCRIBE_RECORD(EventDungeonPlays, Record, ZQD_FIELD(day), ZQD_FIELD(play_data_list), ZQD_FIELD(battle_dungeon_idn),
                    ZQD_FIELD(taken_battle_events));

namespace {

EventDungeonPlays& Kept(Peer& peer) {
    auto& kept = peer.GetAccount().Section<EventDungeonPlays>("event_dungeons");
    if (!kept.play_data_list) kept.play_data_list = ShareList<Shared<CS_EventDungeonPlayData>>();
    return kept;
}

SharedList<Shared<CS_EventDungeonPlayData>> PlaysOf(Peer& peer) {
    EventDungeonPlays& kept = Kept(peer);
    const DateTime today = peer.GetServer().Now().Date();
    if (kept.day != today) {
        // A sample account's plays are of the day it starts on.
        if (kept.day != DateTime::MinValue()) {
            for (const auto& play : *kept.play_data_list) play->daily_play_count = 0;
        }
        kept.day = today;
    }
    return kept.play_data_list;
}

Shared<CS_EventDungeonPlayData> PlayOf(Peer& peer, int dungeon_idn) {
    const auto plays = PlaysOf(peer);
    if (const auto play = plays->Find([&](const auto& each) { return each->dungeon_idn == dungeon_idn; })) return play;
    auto play = MakeShared<CS_EventDungeonPlayData>();
    play->dungeon_idn = dungeon_idn;
    plays->Add(play);
    return play;
}

void ListGet(Peer& peer, const C2G_EventDungeonListGet& request) {
    G2C_EventDungeonListGetAck reply;
    reply.is_reset = request.reqeust_all;
    if (request.reqeust_all) {
        reply.event_dungeon_list =
            peer.GetServer().Data().Load<G2C_EventDungeonListGetAck>("event_dungeon_list")->event_dungeon_list;
    }
    reply.play_data_list = PlaysOf(peer);
    peer.Send(reply);
}

// An unknown dungeon has no records.
void DataGet(Peer& peer, const C2G_EventDungeonDataGet& request) {
    const auto dungeons = peer.GetServer().Data().Load<G2C_EventDungeonDataGetAck>("event_dungeons");
    G2C_EventDungeonDataGetAck reply;
    reply.event_dungeon_data_list = ShareList<Shared<CS_EventDungeonData>>();
    const auto& all = OrEmpty(dungeons->event_dungeon_data_list);
    const auto main = all.Find(
        [&](const auto& each) { return each->dungeon_idn == request.event_dungeon_idn && !each->is_linked_dungeon; });
    if (main) {
        reply.event_dungeon_data_list->Add(main);
        for (const auto& each : all) {
            if (each->is_linked_dungeon && each->main_dungeon_idn == main->dungeon_idn)
                reply.event_dungeon_data_list->Add(each);
        }
    }
    peer.Send(reply);
}

// A level without limits of its own counts on its main dungeon.
Shared<CS_EventDungeonData> CountedOn(Server& server, const CS_EventDungeonData& dungeon) {
    const auto& own = dungeon.entrance_data;
    if (!dungeon.is_linked_dungeon || (own && (own->daily_max_enter != 0 || own->time_max_enter != 0))) return nullptr;
    const auto all = server.Data().Load<G2C_EventDungeonDataGetAck>("event_dungeons");
    return OrEmpty(all->event_dungeon_data_list).Find([&](const auto& each) {
        return each->dungeon_idn == dungeon.main_dungeon_idn;
    });
}

}  // namespace

bool EnterEventDungeon(Peer& peer, Player& player, const CS_EventDungeonData& dungeon,
                       G2C_EventDungeonBattleStartAck& reply, CS_RewardApplyData& applied, int times) {
    Server& server = peer.GetServer();
    const auto list = server.Data().Load<G2C_EventDungeonListGetAck>("event_dungeon_list");
    const int main_idn = dungeon.is_linked_dungeon ? dungeon.main_dungeon_idn : dungeon.dungeon_idn;
    const auto entry =
        OrEmpty(list->event_dungeon_list).Find([&](const auto& each) { return each->dungeon_idn == main_idn; });
    if (!entry || (entry->time_data && !entry->time_data->IsAvailable(server.Now()))) {
        reply.result = eEventDungeonStartResult::TimeNotAvailable;
        return false;
    }
    const auto main = CountedOn(server, dungeon);
    const CS_EventDungeonData* counted = main ? main.Get() : &dungeon;
    const auto& own = dungeon.entrance_data;
    const auto& limits = counted->entrance_data;
    const Shared<CS_EventDungeonPlayData> play = PlayOf(peer, counted->dungeon_idn);
    if (limits && ((limits->time_max_enter != 0 && play->time_play_count + times > limits->time_max_enter) ||
                   (limits->daily_max_enter != 0 && play->daily_play_count + times > limits->daily_max_enter))) {
        reply.result = eEventDungeonStartResult::TimeNotAvailable;
        return false;
    }
    const auto items = own ? OrEmpty(own->paid_gameitem_list) : List<Shared<CS_PaidGameItemData>>();
    for (const auto& item : items) {
        if (player.Count(eREWARD_TYPE::GameItem, item->item_idn) < SaturatingMul(item->item_count, times)) {
            reply.result = eEventDungeonStartResult::GameItemNotEnough;
            return false;
        }
    }
    for (const auto& item : items)
        player.Pay(CS_RewardData(eREWARD_TYPE::GameItem, item->item_idn, SaturatingMul(item->item_count, times)),
                   applied);
    // The counts are bytes on the wire; a dungeon without limits stops counting at their top.
    const auto counted_up = [times](uint8_t count) { return static_cast<uint8_t>(std::min(count + times, 255)); };
    play->daily_play_count = counted_up(play->daily_play_count);
    play->time_play_count = counted_up(play->time_play_count);
    reply.play_data_dungeon_idn = play->dungeon_idn;
    reply.daily_play_count = play->daily_play_count;
    reply.time_play_count = play->time_play_count;
    return true;
}

CS_EventDungeonPlayData EventDungeonPlay(Peer& peer, const CS_EventDungeonData& dungeon) {
    const auto main = CountedOn(peer.GetServer(), dungeon);
    return *PlayOf(peer, main ? main->dungeon_idn : dungeon.dungeon_idn);
}

int32_t& EventDungeonInBattle(Peer& peer) {
    return Kept(peer).battle_dungeon_idn;
}

List<int32_t>& EventDungeonEventsTaken(Peer& peer) {
    return Kept(peer).taken_battle_events;
}

namespace {

const Area kArea([](Routes& routes) {
    routes.On(ListGet);
    routes.On(DataGet);
});

}  // namespace

}  // namespace zqd::standin
