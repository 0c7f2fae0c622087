// The duels against the sample rivals: what a start sends and what a result pays. The client plays these battles by
// itself.

#include <map>
#include <optional>

#include "base/shared_list.h"
#include "net/packets/common.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/quest_progress.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

const Json& Duels(Server& server) {
    return server.Data().Find("duels");
}

// The rival that each account has challenged and not yet reported on.
struct Challenges {
    std::map<const Account*, int64_t> rival_of;
};

// What each account's duels have changed: the place won, when the last challenge was, and the duels fought.
struct Standing {
    std::optional<int64_t> ranking;
    std::optional<DateTime> last_challenge_time;
    List<Shared<CS_DuelHistory>> history;
};

Standing& StandingOf(Peer& peer) {
    return peer.GetServer().State<std::map<const Account*, Standing>>()[&peer.GetAccount()];
}

// Each free challenge of the day counts when its battle starts.
Shared<CS_DailyCountCheckData> FreeChallenges(Player& player, DateTime now) {
    auto& counters = player.PostState().daily_count_check_list;
    if (!counters) counters = ShareList<Shared<CS_DailyCountCheckData>>();
    Shared<CS_DailyCountCheckData> counter =
        counters->Find([](const auto& each) { return each->check_type == eDailyCountCheckType::DuelFreeChallenge; });
    if (!counter) {
        counter = MakeShared<CS_DailyCountCheckData>();
        counter->check_type = eDailyCountCheckType::DuelFreeChallenge;
        counters->Add(counter);
    }
    counter->count = counter->GetCount(now);
    counter->check_time = now;
    return counter;
}

List<Shared<CS_DuelUser>> Rivals(Server& server) {
    List<Shared<CS_DuelUser>> rivals;
    for (const Json& item : Duels(server)["rivals"].Items()) {
        const auto rival = MakeShared<CS_DuelUser>();
        server.Data().Fill(item, *rival);
        WithStats(rival->card_list);
        rivals.Add(rival);
    }
    return rivals;
}

Player::Rewards RewardsOf(Server& server, const Json& list) {
    Player::Rewards rewards;
    for (const Json& item : list.Items()) {
        const auto reward = MakeShared<CS_RewardData>();
        server.Data().Fill(item, *reward);
        rewards.Add(reward);
    }
    return rewards;
}

void DuelInfo(Peer& peer, const C2G_DuelInfoGet&) {
    Server& server = peer.GetServer();
    G2C_DuelInfoGetAck reply;
    server.Data().Fill(Duels(server)["info"], reply);
    const Standing& standing = StandingOf(peer);
    if (standing.ranking) reply.ranking = *standing.ranking;
    if (standing.last_challenge_time) reply.last_challenge_time = *standing.last_challenge_time;
    reply.duel_user_list = ShareList(Rivals(server));
    peer.Send(reply);
}

void StartDuel(Peer& peer, const C2G_DuelBattleStart& request) {
    Server& server = peer.GetServer();
    const auto rival =
        Rivals(server).Find([&](const auto& each) { return each->duel_user_idx == request.duel_user_idx; });
    if (!rival) Refuse("There is no such rival.");
    server.State<Challenges>().rival_of[&peer.GetAccount()] = rival->duel_user_idx;
    G2C_DuelBattleStartAck reply;
    server.Data().Fill(Duels(server)["start"], reply);
    reply.duel_user_idx = rival->duel_user_idx;
    Player player(peer);
    reply.daily_count_check_data = FreeChallenges(player, server.Now());
    reply.daily_count_check_data->count += 1;
    peer.Send(reply);
}

// A won duel pays its reward and moves the account up to the rival's place.
void DuelResult(Peer& peer, const C2G_DuelBattleResult& request) {
    Server& server = peer.GetServer();
    auto& challenges = server.State<Challenges>().rival_of;
    const auto challenge = challenges.find(&peer.GetAccount());
    if (challenge == challenges.end() || challenge->second != request.duel_user_idx)
        Refuse("No duel against that rival was started.");
    challenges.erase(challenge);
    const auto rival =
        Rivals(server).Find([&](const auto& each) { return each->duel_user_idx == request.duel_user_idx; });

    Standing& standing = StandingOf(peer);
    const int64_t before = standing.ranking.value_or(Duels(server)["info"]["ranking"].AsInt());
    G2C_DuelBattleResultAck reply;
    reply.is_victory = request.is_victory;
    reply.last_challenge_time = server.Now();
    standing.last_challenge_time = reply.last_challenge_time;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    if (request.is_victory) {
        Player player(peer);
        reply.real_reward_list =
            player.Grant(RewardsOf(server, Duels(server)["victory_rewards"]), *reply.reward_apply_data);
        reply.ranking_info = MakeShared<P_DuelRankingInfo>();
        reply.ranking_info->old_ranking = before;
        reply.ranking_info->new_ranking = rival ? std::min(rival->ranking, before) : before;
        standing.ranking = reply.ranking_info->new_ranking;
    }
    const auto history = MakeShared<CS_DuelHistory>();
    history->duel_user_idx = request.duel_user_idx;
    history->user_nickname = rival ? rival->user_nickname : "";
    history->card_idn_1 = rival && !rival->card_list.IsEmpty() ? rival->card_list[0]->card_idn : 0;
    history->victory = request.is_victory;
    history->before_ranking = before;
    history->changed_ranking = standing.ranking.value_or(before);
    history->duel_time = server.Now();
    standing.history.Insert(0, history);
    peer.Send(reply);
    CountDeed(peer, Deed::FightDuel);
    if (request.is_victory) CountDeed(peer, Deed::WinDuel);
}

// The duels of this run first, then the sample's older ones.
void DuelHistory(Peer& peer, const C2G_DuelHistoryGet&) {
    Server& server = peer.GetServer();
    G2C_DuelHistoryGetAck reply;
    reply.history_list = StandingOf(peer).history;
    for (const Json& item : Duels(server)["history"].Items()) {
        const auto entry = MakeShared<CS_DuelHistory>();
        server.Data().Fill(item, *entry);
        reply.history_list.Add(entry);
    }
    peer.Send(reply);
}

// Ends the wait for the info's price, unless a free challenge is left today.
void ResetChallenge(Peer& peer, const C2G_DuelChallengeReset&) {
    Server& server = peer.GetServer();
    Player player(peer);
    G2C_DuelChallengeResetAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.daily_count_data = FreeChallenges(player, server.Now());
    const int free = server.Data().Find("login")["duel_config"]["daily_free_challenge_count"].AsInt();
    if (reply.daily_count_data->count < free) {
        reply.result = eDuelChallengeResetResult::DailyFreeEnabled;
        return peer.Send(reply);
    }
    CS_RewardData price;
    server.Data().Fill(Duels(server)["info"]["challenge_reset_price"], price);
    if (!player.Pay(price, *reply.reward_apply_data)) Refuse("The reset price is not held.");
    reply.result = eDuelChallengeResetResult::Success;
    StandingOf(peer).last_challenge_time = DateTime::MinValue();
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(DuelInfo);
    routes.On(StartDuel);
    routes.On(DuelResult);
    routes.On(DuelHistory);
    routes.On(ResetChallenge);
});

}  // namespace

}  // namespace zqd::standin
