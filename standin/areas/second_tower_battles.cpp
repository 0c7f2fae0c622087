// The end of a second-tower battle, won or lost, the sweep of a floor cleared with every star, and who cleared a floor.

#include <algorithm>
#include <string>
#include <utility>

#include "base/format.h"
#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "standin/accounts.h"
#include "standin/areas/achievements.h"
#include "standin/areas/towers.h"
#include "standin/client_numbers.h"
#include "standin/kept_answers.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/soul_tower2_info.h"

namespace zqd::standin {

namespace {

constexpr auto kEnter = ePointMixDisableContents::SoultowerEnter;

Shared<SoulTower2Info> OpenFloor(Peer& peer, int floor) {
    const Shared<CS_SoulTower2PlayData>& play = SecondTower(peer).play_2_data;
    const Shared<SoulTower2Info> row = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
    if (!play || !row || floor < 1 || floor > play->AvailableFloor()) Refuse("That floor is not open.");
    return row;
}

Shared<CS_SoulTower2_FloorData> FloorRecord(Peer& peer, int floor) {
    CS_SoulTower2PlayData& play = *SecondTower(peer).play_2_data;
    if (const auto record = play.GetFloorData(floor)) return record;
    const auto record = MakeShared<CS_SoulTower2_FloorData>();
    record->floor = floor;
    AddToList(play.floor_clear_list, record);
    return record;
}

Shared<CS_RewardData> RepeatReward(Peer& peer, int floor) {
    for (const auto& reward : OrEmpty(SecondTower(peer).repeat_reward_list)) {
        if (reward->floor == floor) return reward;
    }
    return nullptr;
}

// Every card standing gives three stars, half of them two, fewer one.
uint8_t StarsOf(const C2G_SoulTower_2_BattleFinished& request) {
    if (request.all_card_count == 0 || request.alive_card_count >= request.all_card_count) return 3;
    return request.alive_card_count * 2 >= request.all_card_count ? 2 : 1;
}

// Only the floor of the battle that was started can be won, and only once. A first clear pays the floor's first
// reward, a later one its repeat reward. A faster clear keeps its time and stars.
void FinishFloor(Peer& peer, const C2G_SoulTower_2_BattleFinished& request) {
    int32_t& in_battle = TowerBattlesOf(peer).second_tower_floor;
    // The account's last won floor is kept under its number: a finish sent again, after a lost connection or a
    // restart, hears it again, neither paid twice nor refused.
    const std::string key = ToText(request.floor);
    if (in_battle != request.floor) {
        if (const auto won = KeptAnswer<G2C_SoulTower_2_BattleFinishedAck>(peer.GetAccount(), key))
            return peer.Send(*won);
    }
    if (in_battle == 0 || in_battle != request.floor) Refuse("No battle of that floor is under way.");
    in_battle = 0;
    const Shared<SoulTower2Info> row = OpenFloor(peer, request.floor);
    const Shared<CS_SoulTower2_FloorData> record = FloorRecord(peer, request.floor);
    G2C_SoulTower_2_BattleFinishedAck reply;
    reply.is_first_clear = !record->is_cleared;
    const DateTime first = record->is_cleared ? record->first_clear_time : peer.GetServer().Now();
    if (!record->is_cleared || request.clear_time_seconds < record->battle_clear_seconds) {
        SecondTower(peer).play_2_data->UpdateFloorData_Finish(request.floor, first, StarsOf(request),
                                                              request.clear_time_seconds);
    }
    record->is_cleared = true;
    record->defeat_count = 0;

    Player player(peer);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const Shared<CS_RewardData> reward =
        reply.is_first_clear ? row->FirstClearReward : RepeatReward(peer, request.floor);
    reply.real_reward_list = reward ? player.Grant(List<Shared<CS_RewardData>>{reward}, *reply.reward_apply_data)
                                    : ShareList<Shared<CS_RewardData>>();
    reply.update_floor_data = record;
    reply.achievement_update_container = AchievementUpdate(peer, eACHIEVE_GROUP_TYPE::SoulTower2_ClearStar);
    KeepAnswer(peer.GetAccount(), key, reply);
    peer.Send(reply);
}

// A defeat ends the battle of its floor.
void FailFloor(Peer& peer, const C2G_SoulTower_2_BattleFailed& request) {
    OpenFloor(peer, request.floor);
    if (int32_t& in_battle = TowerBattlesOf(peer).second_tower_floor; in_battle == request.floor) in_battle = 0;
    const Shared<CS_SoulTower2_FloorData> record = FloorRecord(peer, request.floor);
    ++record->defeat_count;
    G2C_SoulTower_2_BattleFailedAck reply;
    reply.floor = request.floor;
    reply.update_defeat_count = record->defeat_count;
    peer.Send(reply);
}

// A sweep costs the floor's TP and its tickets, and pays its repeat reward.
void SweepFloor(Peer& peer, const C2G_SoulTower_2_BattleSweep& request) {
    const Shared<SoulTower2Info> row = OpenFloor(peer, request.floor);
    const auto& config = SecondTower(peer).config;
    const auto record = SecondTower(peer).play_2_data->GetFloorData(request.floor);
    const int required = config ? config->sweep_enable_clear_star_count : 0;
    if (request.sweep_count < 1 || !record || !record->is_cleared || record->clear_star < required)
        Refuse("That floor cannot be swept.");

    Player player(peer);
    G2C_SoulTower_2_BattleSweepAck reply;
    reply.floor = request.floor;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const std::optional<int> tp_price = Times(row->UseTP, request.sweep_count);
    const std::optional<int> ticket_price = Times(row->UseSweep, request.sweep_count);
    if (!tp_price || !ticket_price) Refuse("The sweep cannot be paid.");
    const CS_RewardData tp(eREWARD_TYPE::TP, 0, *tp_price);
    const CS_RewardData tickets(eREWARD_TYPE::SweepTicket, 0, *ticket_price);
    if (!player.Pay(tickets, *reply.reward_apply_data) ||
        (tp.reward_count > 0 && !player.Pay(tp, *reply.reward_apply_data, kEnter)))
        Refuse("The sweep cannot be paid.");
    List<Shared<CS_RewardData>> rewards;
    if (const auto reward = RepeatReward(peer, request.floor)) {
        for (int i = 0; i < request.sweep_count; ++i) rewards.Add(reward);
    }
    reply.real_reward_list = player.Grant(rewards, *reply.reward_apply_data);
    reply.update_point = MakeShared<CS_Point>(ePOINT_TYPE::TP, player.Point(ePOINT_TYPE::TP));
    peer.Send(reply);
}

// The climbers of the first tower have cleared the lower floors of the second, the best of them the most; the player
// stands among them with the floors it has cleared. The earliest first clear ranks first.
void FloorRanking(Peer& peer, const C2G_SoulTower_2_FloorRankGet& request) {
    G2C_SoulTower_2_FloorRankGetAck reply;
    reply.floor = request.floor;
    List<Shared<P_SoulTower2FloorRankData>> ranks;
    const DateTime today = peer.GetServer().Now().Date();
    const auto& climbers = peer.GetAccount().Section<G2C_SoulTowerFloorDetailAck>("soul_tower_climbers");
    const auto card = [](int card_idn) {
        const auto entry = MakeShared<P_SoulTower2FloorRankCardData>();
        entry->card_idn = card_idn;
        entry->level = 30;
        return ShareList<Shared<P_SoulTower2FloorRankCardData>>({entry});
    };
    int i = 0;
    for (const auto& climber : OrEmpty(climbers.user_detail_list)) {
        if (request.floor < 1 || request.floor > 6 - i) break;
        const auto rank = MakeShared<P_SoulTower2FloorRankData>();
        rank->player_idx = climber->player_idx;
        rank->nickname = climber->nickname;
        rank->user_level = static_cast<int16_t>(40 - 2 * i);
        rank->first_clear_star = static_cast<uint8_t>(3 - (i + request.floor) % 3);
        rank->first_clear_time = today - TimeSpan::FromDays(30 - 3 * request.floor - i) + TimeSpan::FromHours(9 + i);
        rank->card_list = card(climber->key_card_idn);
        ranks.Add(rank);
        ++i;
    }
    const auto& play = SecondTower(peer).play_2_data;
    if (const auto own = play ? play->GetFloorData(request.floor) : nullptr; own && own->is_cleared) {
        const Player player(peer);
        const auto rank = MakeShared<P_SoulTower2FloorRankData>();
        rank->player_idx = player.State().player_idx;
        rank->nickname = player.State().nick_name;
        rank->user_level = player.State().level;
        rank->first_clear_star = own->clear_star;
        rank->first_clear_time = own->first_clear_time;
        if (own->deck_card_idns && !own->deck_card_idns->IsEmpty()) rank->card_list = card((*own->deck_card_idns)[0]);
        ranks.Add(rank);
    }
    if (!ranks.IsEmpty()) {
        std::stable_sort(ranks.begin(), ranks.end(),
                         [](const auto& a, const auto& b) { return a->first_clear_time < b->first_clear_time; });
        for (int place = 0; place < ranks.Count(); ++place) ranks[place]->rank = place + 1;
        reply.rank_list = ShareList(ranks);
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(FinishFloor);
    routes.On(FailFloor);
    routes.On(SweepFloor);
    routes.On(FloorRanking);
});

}  // namespace

}  // namespace zqd::standin
