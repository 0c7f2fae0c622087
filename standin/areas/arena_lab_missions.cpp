// The account's missions: the list, a finished mission's reward, and the refresh of missions and achievements that the
// screens ask for after a popup. Only the missions that the account holds are known.

#include "base/shared_list.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/achievements.h"
#include "standin/areas/missions.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

G2C_MissionGetAck& Missions(Peer& peer) {
    return HeldMissions(peer.GetServer(), peer.GetAccount());
}

void MissionGet(Peer& peer, const C2G_MissionGet&) {
    G2C_MissionGetAck reply = Missions(peer);
    reply.server_time = peer.GetServer().Now();
    peer.Send(reply);
}

void TakeReward(Peer& peer, const C2G_MissionTakeReward& request) {
    const auto mission =
        Missions(peer).mission_list->Find([&](const auto& held) { return held->mission_idn == request.mission_idn; });
    if (!mission || !mission->is_completed || mission->is_taked) Refuse("That mission has no reward to take.");
    if (Player(peer).State().level < mission->request_level) Refuse("The account's level is below the mission's.");
    mission->is_taked = true;
    G2C_MissionTakeRewardAck reply;
    reply.mission_idn = request.mission_idn;
    reply.reward_data = MakeShared<CS_RewardApplyData>();
    if (mission->reward_info) reply.real_reward_list = Player(peer).Grant({mission->reward_info}, *reply.reward_data);
    peer.Send(reply);
}

void QuestRefresh(Peer& peer, const C2G_QuestDataRefresh&) {
    G2C_QuestDataRefreshAck reply;
    reply.server_time = peer.GetServer().Now();
    reply.update_mission_list = Missions(peer).mission_list;
    reply.achievement_container = AchievementReport(peer.GetServer(), peer.GetAccount());
    peer.Send(reply);
}

// The login tells of a quest mission whose reward waits; the arena lab's missions have a badge of their own.
void MarkWaitingMissions(Peer& peer) {
    const bool waits = Missions(peer).mission_list->Exists([](const Shared<CS_MissionData>& mission) {
        return mission->IsPageQuest() && mission->is_completed && !mission->is_taked && !mission->is_removed;
    });
    Player(peer).MarkAtLogin(eLOGIN_HAS_FLAG::CompleteMission, waits);
}

const Area kArea([](Routes& routes) {
    routes.on_login.push_back(MarkWaitingMissions);
    routes.On(MissionGet);
    routes.On(TakeReward);
    routes.On(QuestRefresh);
});

}  // namespace

}  // namespace zqd::standin
