// A climb of the first tower, floor after floor, and its end. The gold of a floor is the least its monsters carry and
// a sweep ticket drops where it is more likely than not, so that a run repeats exactly.

#include <algorithm>
#include <string>
#include <utility>

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "standin/areas/towers.h"
#include "standin/kept_answers.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/soul_tower_info.h"

namespace zqd::standin {

namespace {

Shared<SoulTowerInfo> FloorRow(int floor) {
    return SoulTowerInfoManager::Instance().GetInfoByIntKey(floor);
}

List<int32_t> GoldOf(const SoulTowerInfo& floor) {
    List<int32_t> golds;
    for (const auto& monster : floor.MonsterList()) golds.Add(monster->MobGold);
    return golds;
}

int TicketsOf(const SoulTowerInfo& floor) {
    int tickets = 0;
    for (const auto& drop : floor.SweepTicketList()) {
        if (drop.SweepTicketRate > 50) tickets += drop.SweepTicketCount;
    }
    return tickets;
}

// What a run that cleared floors 1 to `floor` has gathered.
void RunTotals(int floor, int& gold, int& tickets) {
    gold = 0;
    tickets = 0;
    for (int at = 1; at <= floor; ++at) {
        const auto row = FloorRow(at);
        if (!row) continue;
        for (const int32_t coins : GoldOf(*row)) gold += coins;
        tickets += TicketsOf(*row);
    }
}

CS_SoulTowerPlayData& Climbing(Peer& peer) {
    const auto& play = FirstTower(peer).play_data;
    if (!play) Refuse("The tower is not open.");
    return *play;
}

// The climb under way, which the request names by its key, and that has reached the floor.
TowerBattles& ClimbOf(Peer& peer, int64_t key, int floor) {
    TowerBattles& battles = TowerBattlesOf(peer);
    if (battles.climb_key == 0 || key != battles.climb_key) Refuse("That climb is not under way.");
    if (floor > battles.climb_floor) Refuse("The climb has not reached that floor.");
    return battles;
}

void NextFloor(Peer& peer, const C2G_SoulTowerNextFloor& request) {
    const CS_SoulTowerPlayData& play = Climbing(peer);
    TowerBattles& climb = ClimbOf(peer, request.soultower_key, request.clear_floor);
    const auto cleared = FloorRow(request.clear_floor);
    if (!cleared || request.clear_floor > play.max_floor) Refuse("That floor is not in the tower.");
    G2C_SoulTowerNextFloorAck reply;
    reply.reward_data = MakeShared<CS_SoulTowerFloorRewardData>();
    reply.reward_data->reward_gold_list = GoldOf(*cleared);
    RunTotals(request.clear_floor, reply.total_gold_count, reply.total_sweepticket_count);
    const auto next = FloorRow(request.clear_floor + 1);
    reply.is_finished = !next || request.clear_floor >= play.max_floor;
    if (!reply.is_finished) {
        reply.next_floor = request.clear_floor + 1;
        climb.climb_floor = std::max(climb.climb_floor, reply.next_floor);
        reply.monster_card_list = ShareList(WithStats(next->GetMonsterList()));
    }
    peer.Send(reply);
}

// The run's gold and tickets, and the first rewards of the floors above the best climb so far. A climb ends once.
void FinishClimb(Peer& peer, const C2G_SoulTowerFinish& request) {
    CS_SoulTowerPlayData& play = Climbing(peer);
    // The account's last ended climb is kept under its key: a finish sent again, after a lost connection or a restart,
    // hears it again, neither paid twice nor refused.
    const std::string key = ToText(request.soultower_key);
    if (request.soultower_key != 0) {
        if (const auto ended = KeptAnswer<G2C_SoulTowerFinishAck>(peer.GetAccount(), key)) return peer.Send(*ended);
    }
    ClimbOf(peer, request.soultower_key, request.clear_floor).climb_key = 0;
    const int floor = std::min(request.clear_floor, play.max_floor);
    G2C_SoulTowerFinishAck reply;
    reply.finished_data = MakeShared<P_SoulTowerFinishedData>();
    P_SoulTowerFinishedData& finished = *reply.finished_data;
    finished.last_clear_floor = floor;
    finished.last_clear_time_seconds = request.clear_time_seconds;
    finished.reward_apply_data = MakeShared<CS_RewardApplyData>();

    List<Shared<CS_RewardData>> rewards;
    int gold = 0;
    int tickets = 0;
    RunTotals(floor, gold, tickets);
    if (gold > 0) rewards.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, gold));
    if (tickets > 0) rewards.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::SweepTicket, 0, tickets));
    // Held here: a range over the list inside a temporary would outlive it. A first reward of a kind that the run has
    // gathered already joins it, so that the result shows each kind once.
    const auto first_clears = SoulTowerInfoManager::Instance().GetFirstClearRewards(play.last_clear_floor, floor);
    for (const auto& reward : OrEmpty(first_clears)) {
        const auto same = rewards.Find([&](const Shared<CS_RewardData>& each) {
            return each->reward_type == reward->reward_type && each->reward_value == reward->reward_value;
        });
        if (!same) {
            rewards.Add(MakeShared<CS_RewardData>(reward->reward_type, reward->reward_value, reward->reward_count));
            continue;
        }
        same->reward_count = SaturatingAdd(same->reward_count, reward->reward_count);
    }
    finished.real_reward_list = Player(peer).Grant(rewards, *finished.reward_apply_data);

    bool season_record = false;
    if (floor >= 1) play.UpdateLastFloor(floor, request.clear_time_seconds, season_record);
    finished.update_play_data = FirstTower(peer).play_data;
    KeepAnswer(peer.GetAccount(), key, reply);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(NextFloor);
    routes.On(FinishClimb);
});

}  // namespace

}  // namespace zqd::standin
