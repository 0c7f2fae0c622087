// The requests that concern a connection and no account.

#include "net/packets/account.h"
#include "net/packets/content_server.h"
#include "net/packets/login_server.h"
#include "standin/server.h"

namespace zqd::standin {
namespace {

constexpr int kTimeSyncSeconds = 300;

void Test(Peer& peer, const C2L_Test& request) {
    L2C_TestAck reply;
    reply.ack_number = request.number;
    peer.Send(reply);
}

void TimeSync(Peer& peer, const C2G_TimeSync&) {
    G2C_TimeSyncAck reply;
    reply.interval = kTimeSyncSeconds;
    reply.server_time = peer.GetServer().Now();
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(Test);
    routes.On(TimeSync);
    routes.Accept<C2G_SetPingCheckEnable>();
    routes.Accept<C2CS_SetPingCheckEnable>();
});

}  // namespace
}  // namespace zqd::standin
