// The reward cards after a won raid battle on the raid server: the countdown of the choice, the player's pick, the
// reveal of every card, the leader's bonus pick and the room's choice to go on. Other members' picks are pushed by
// the journey, which speaks for them.

#include <map>
#include <set>

#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/routes.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

constexpr float kSelectSeconds = 15;
constexpr float kResultSeconds = 10;
constexpr int kCards = 4;

// The positions taken in each raid's choice, by raid key.
struct RewardChoices {
    std::map<int64_t, std::set<int>> taken;
    std::map<int64_t, bool> bonus_taken;
};

RewardChoices& ChoicesOf(Server& server) {
    return server.State<RewardChoices>();
}

void Timer(Peer& peer, eRaidRewardTimerType type, float seconds) {
    CS2C_RaidBattleRewardTimeNotify notice;
    notice.timer_type = type;
    notice.remain_time = seconds;
    peer.Send(notice);
}

// A card for each position: the player's at the one picked, gold and gems elsewhere.
void Reveal(Peer& peer, int64_t player_idx, int mine) {
    CS2C_RaidBattleRewardResultNotify reveal;
    for (int position = 1; position <= kCards; ++position) {
        const auto reward = MakeShared<CS_RaidRewardData>();
        reward->reward_position = position;
        reward->reward_type = position % 2 == 1 ? eREWARD_TYPE::Gold : eREWARD_TYPE::Gem;
        reward->reward_count = position % 2 == 1 ? 1500 * position : 10 * position;
        if (position == mine) {
            reward->player_idx = player_idx;
            reward->has_reward_exp = true;
        }
        reveal.reward_list.Add(reward);
    }
    peer.Send(reveal);
    Timer(peer, eRaidRewardTimerType::WaitingResult, kResultSeconds);
}

void Ready(Peer& peer, const C2CS_RaidBattleRewardReady& request) {
    ChoicesOf(peer.GetServer()).taken[request.raid_key].clear();
    Timer(peer, eRaidRewardTimerType::Select, kSelectSeconds);
}

// A position that another member has taken already is refused.
void Select(Peer& peer, const C2CS_RaidBattleRewardSelect& request) {
    std::set<int>& taken = ChoicesOf(peer.GetServer()).taken[request.raid_key];
    CS2C_RaidBattleRewardSelectAck reply;
    reply.selected_position = request.selected_position;
    reply.is_success = request.selected_position >= 1 && request.selected_position <= kCards &&
                       taken.insert(request.selected_position).second;
    peer.Send(reply);
    if (!reply.is_success) return;
    // A content connection knows its player once the player has signed in on it.
    Reveal(peer, peer.HasAccount() ? Player(peer).State().player_idx : 0, request.selected_position);
}

void BonusSelect(Peer& peer, const C2CS_RaidBattleBonusRewardSelect& request) {
    bool& taken = ChoicesOf(peer.GetServer()).bonus_taken[request.raid_key];
    CS2C_RaidBattleBonusRewardSelectAck reply;
    reply.selected_position = request.selected_position;
    reply.is_success = !std::exchange(taken, true);
    peer.Send(reply);
}

void ResultSelect(Peer& peer, const C2CS_RaidBattleResultSelect& request) {
    CS2C_RaidBattleResultSelectNotify notice;
    notice.select_retry = request.select_retry;
    peer.Send(notice);
}

const Area kArea([](Routes& routes) {
    routes.On(Ready);
    routes.On(Select);
    routes.On(BonusSelect);
    routes.On(ResultSelect);
});

}  // namespace

}  // namespace zqd::standin
