// The event dungeons on offer and their details. The list and its windows come from the sample data, read against the
// server's clock; the plays are the account's own. A detail is a main dungeon followed by its difficulties.

#include "base/shared_list.h"
#include "net/packets/event_dungeon.h"
#include "standin/accounts.h"
#include "standin/peer.h"
#include "standin/routes.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

SharedList<Shared<CS_EventDungeonPlayData>> PlaysOf(Peer& peer) {
    auto& kept = peer.GetAccount().Section<G2C_EventDungeonListGetAck>("event_dungeons");
    return kept.play_data_list ? kept.play_data_list : ShareList<Shared<CS_EventDungeonPlayData>>();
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

const Area kArea([](Routes& routes) {
    routes.On(ListGet);
    routes.On(DataGet);
});

}  // namespace

}  // namespace zqd::standin
