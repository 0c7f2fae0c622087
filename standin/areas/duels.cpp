// The duels against the sample rivals and the rounds of the second duel: what a start sends, what a result pays, and
// the reports that a round's battle makes while it runs. The client plays these battles by itself.

#include <map>
#include <optional>

#include "base/shared_list.h"
#include "net/packet_exception.h"
#include "net/packets/common.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

[[noreturn]] void Refuse(const std::string& message) {
    throw VRL::PacketException(VRL::DisconnectErrorCode::InGameError, message);
}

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

// --- The second duel ---

G2C_Duel2InfoGetAck& Duel2Of(Peer& peer) {
    return peer.GetAccount().Section<G2C_Duel2InfoGetAck>("duel2");
}

// A card that has not fought in the second duel yet carries neither hit points nor cooldowns over.
Shared<CS_Duel2RuntimeCardData> Carried(const Shared<CS_Duel2RuntimeCardData>& runtime) {
    if (runtime && runtime->runtime_card_max_hp > 0) return runtime;
    const auto fresh = MakeShared<CS_Duel2RuntimeCardData>();
    fresh->Init();
    return fresh;
}

Shared<CS_Duel2RoundData> RoundOf(Peer& peer, int round_idx) {
    const auto& rounds = Duel2Of(peer).round_info_data;
    if (!rounds) return nullptr;
    return OrEmpty(rounds->round_data_list).Find([&](const auto& round) { return round->round_idx == round_idx; });
}

// A round's battle: the entered cards of the deck group as the account owns them, against the round's enemies.
void StartDuel2(Peer& peer, const C2G_Duel2BattleStart& request) {
    Server& server = peer.GetServer();
    const Shared<CS_Duel2RoundData> round = RoundOf(peer, request.round_idx);
    if (!round) Refuse("There is no such round.");
    if (round->is_clear) Refuse("The round is won already.");
    const auto& entered = Duel2Of(peer).enter_data;
    Player player(peer);
    const auto start = MakeShared<_P_Duel2BattleStartData>();
    start->round_idx = request.round_idx;
    start->deck_group_idx = request.deck_group_idx;
    server.Data().Fill(Duels(server)["duel2_start"], *start);
    for (const auto& card : entered ? entered->enter_card_list : List<Shared<CS_Duel2EnterCardData>>{}) {
        if (card->deck_group_idx != request.deck_group_idx) continue;
        const Shared<CS_CardData> owned = player.FindCard(card->card_idn);
        if (!owned) Refuse("The deck holds a card that the account does not own.");
        const auto entry = MakeShared<CS_Duel2BattleCardData>();
        entry->Set(*owned);
        entry->deck_idx = card->deck_idx;
        entry->runtime_card_data = card->runtime_card_data = Carried(card->runtime_card_data);
        start->mine_card_list.Add(entry);
    }
    if (start->mine_card_list.IsEmpty()) Refuse("The deck group has no cards.");
    for (const Json& item : Duels(server)["duel2_enemies"].Items()) {
        if (item["round_idx"].AsInt() != request.round_idx) continue;
        for (const Json& card : item["card_list"].Items()) {
            const auto entry = MakeShared<CS_Duel2BattleCardData>();
            server.Data().Fill(card, *entry);
            entry->runtime_card_data = Carried(entry->runtime_card_data);
            start->enemy_card_list.Add(entry);
        }
    }
    WithStats(start->enemy_card_list);
    if (start->enemy_card_list.IsEmpty()) Refuse("The round has no enemies.");
    G2C_Duel2BattleStartAck reply;
    reply.battle_start_data = start;
    peer.Send(reply);
}

// A won round is cleared and pays its reward.
void Duel2Result(Peer& peer, const C2G_Duel2BattleResult& request) {
    const Shared<CS_Duel2RoundData> round = RoundOf(peer, request.round_idx);
    if (!round) Refuse("There is no such round.");
    G2C_Duel2BattleResultAck reply;
    reply.round_idx = request.round_idx;
    reply.is_victory = request.is_victory;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    reply.real_reward_list = ShareList<Shared<CS_RewardData>>();
    if (request.is_victory && !round->is_clear) {
        round->is_clear = true;
        if (round->reward_data)
            reply.real_reward_list->Add(Player(peer).Grant(*round->reward_data, *reply.reward_apply_data));
    }
    reply.is_clear = round->is_clear;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(DuelInfo);
    routes.On(StartDuel);
    routes.On(DuelResult);
    routes.On(DuelHistory);
    routes.On(ResetChallenge);
    routes.On(StartDuel2);
    routes.On(Duel2Result);
    // The reports of a running round keep nothing here.
    routes.Accept<C2G_Duel2BattleSync>();
    routes.Accept<C2G_Duel2RuntimeDataSync>();
});

}  // namespace

}  // namespace zqd::standin
