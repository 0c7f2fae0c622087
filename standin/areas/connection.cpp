// The requests that concern a connection and no account.

#include <algorithm>
#include <cmath>

#include "net/packets/account.h"
#include "net/packets/content_server.h"
#include "net/packets/login_server.h"
#include "standin/server.h"

namespace zqd::standin {
namespace {

constexpr int kTimeSyncSeconds = 300;
constexpr float kLongestPingPause = 3600;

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

// A client turns its pings off for a while, or until it turns them on again.
template <class Request>
void SetPingCheckEnable(Peer& peer, const Request& request) {
    const float seconds = std::isfinite(request.disable_timeout) ? request.disable_timeout : 0;
    peer.SetSilenceWatch(request.check_enabled, TimeSpan::FromSeconds(std::clamp(seconds, 0.f, kLongestPingPause)));
}

const Area kArea([](Routes& routes) {
    routes.On(Test);
    routes.On(TimeSync);
    routes.On(SetPingCheckEnable<C2G_SetPingCheckEnable>);
    routes.On(SetPingCheckEnable<C2CS_SetPingCheckEnable>);
});

}  // namespace
}  // namespace zqd::standin
