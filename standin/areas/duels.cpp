// The duels: one ladder of places held by the sample's rivals and by every player who has opened the duels, what a
// start sends and what a result pays. The client plays these battles by itself. A player's standing is kept with its
// account and the rivals' places in the state folder, so that the ladder stays as it was when the stand-in starts
// again.

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/format.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/common.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/duel_standing.h"
#include "standin/areas/quest_progress.h"
#include "standin/json_posts.h"
#include "standin/kept_answers.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

const Json& Duels(Server& server) {
    return server.Data().Find("duels");
}

// What an account's duels have changed, kept in its "duels" section: the place it holds on the ladder once it has
// opened the duels, when the last challenge was, the duels fought, the cards of its last challenge, which others
// meet when they challenge it, and the rival of the duel it has started and not yet reported on.
struct DuelStanding : VRL::Record {
    ZQD_RECORD;
    std::optional<int64_t> ranking;
    std::optional<DateTime> last_challenge_time;
    List<Shared<CS_DuelHistory>> history;
    List<int32_t> deck;
    std::optional<int64_t> challenged;
};
ZQD_DESCRIBE_RECORD(DuelStanding, Record, ZQD_FIELD(ranking), ZQD_FIELD(last_challenge_time), ZQD_FIELD(history),
                    ZQD_FIELD(deck), ZQD_FIELD(challenged));

constexpr const char* kSection = "duels";
// The summary's field of the place that a player holds on the ladder, as a text of a fixed width, so that the
// summaries' values run in the order of the places.
constexpr const char* kPlaceField = "duel_ladder";

std::string PlaceText(int64_t place) {
    return Json(Format("{0:D19}", std::max<int64_t>(place, 0))).ToString();
}

DuelStanding& StandingOf(Account& account) {
    return account.Section<DuelStanding>(kSection);
}

// A sample rival at the place that the players' wins have moved it to.
struct DuelRivalPlace : VRL::Record {
    ZQD_RECORD;
    int64_t duel_user_idx = 0;
    int64_t ranking = 0;
};
ZQD_DESCRIBE_RECORD(DuelRivalPlace, Record, ZQD_FIELD(duel_user_idx), ZQD_FIELD(ranking));

struct DuelRivalPlaces : VRL::Record {
    ZQD_RECORD;
    List<Shared<DuelRivalPlace>> moved;
};
ZQD_DESCRIBE_RECORD(DuelRivalPlaces, Record, ZQD_FIELD(moved));

constexpr const char* kRivalsFile = "duel_rivals.json";

// The moved places of the sample's rivals, read from the state folder at the first use; none moved without a file.
struct RivalPlaces {
    DuelRivalPlaces file;
    bool loaded = false;
};

DuelRivalPlaces& MovedRivals(Server& server) {
    RivalPlaces& places = server.State<RivalPlaces>();
    server.NoteStateRead();
    if (!std::exchange(places.loaded, true)) LoadStateFile(server, kRivalsFile, "", places.file);
    return places.file;
}

void MoveRival(Server& server, int64_t duel_user_idx, int64_t ranking) {
    DuelRivalPlaces& places = MovedRivals(server);
    places.moved.RemoveAll([&](const auto& each) { return each->duel_user_idx == duel_user_idx; });
    const auto place = MakeShared<DuelRivalPlace>();
    place->duel_user_idx = duel_user_idx;
    place->ranking = ranking;
    places.moved.Add(place);
    SaveStateFile(server, kRivalsFile, places);
}

// Each free challenge of the day counts when its battle starts.
Shared<CS_DailyCountCheckData> FreeChallenges(Player& player, DateTime now) {
    return player.DailyCounter(eDailyCountCheckType::DuelFreeChallenge, now);
}

// The sample's rivals at the places they hold now.
List<Shared<CS_DuelUser>> SampleRivals(Server& server) {
    const List<Shared<DuelRivalPlace>>& moved = MovedRivals(server).moved;
    List<Shared<CS_DuelUser>> rivals;
    for (const Json& item : Duels(server)["rivals"].Items()) {
        const auto rival = MakeShared<CS_DuelUser>();
        server.Data().Fill(item, *rival);
        WithStats(rival->card_list);
        if (const auto place =
                moved.Find([&](const auto& each) { return each->duel_user_idx == rival->duel_user_idx; }))
            rival->ranking = place->ranking;
        rivals.Add(rival);
    }
    return rivals;
}

// A player as others meet it: its name, level and place, and the cards of its last challenge (before one, those of its
// first deck).
Shared<CS_DuelUser> PlayerRival(Server& server, Account& account, const DuelStanding& standing) {
    Player player(server, account);
    const auto rival = MakeShared<CS_DuelUser>();
    rival->duel_user_idx = player.State().player_idx;
    rival->user_nickname = player.State().nick_name;
    rival->user_level = player.State().level;
    rival->ranking = standing.ranking.value_or(0);
    rival->key_card_idn = player.State().key_card_idn;
    List<int32_t> deck = standing.deck;
    if (deck.IsEmpty() && !player.State().card_deck_list.IsEmpty()) {
        const CS_CardDeckData& first = *player.State().card_deck_list[0];
        deck = {first.card_idn_1, first.card_idn_2, first.card_idn_3};
    }
    for (const int32_t card_idn : deck) {
        const Shared<CS_CardData> owned = card_idn > 0 ? player.FindCard(card_idn) : nullptr;
        if (!owned) continue;
        const auto card = MakeShared<CS_AttributeCardBaseData>();
        card->CS_CardBaseData::Set(*owned);
        rival->card_list.Add(card);
    }
    return rival;
}

// Someone on the ladder: a sample's rival, or a player with the account it is.
struct Rung {
    Shared<CS_DuelUser> user;
    Account* account = nullptr;
};

using HeldPlaces = std::map<std::string, std::set<std::string>>;

// The players nearest to the place, above it or from it down, until `wanted` of them have been read; the account
// `left_out` is passed over. Only those accounts are read.
void AddPlayers(Server& server, int64_t place, bool above, int wanted, const Account* left_out, List<Rung>& rungs) {
    Accounts& accounts = server.GetAccounts();
    std::string at = PlaceText(place);
    for (int added = 0, step = 0; added < wanted; ++step) {
        // Looked up anew at each step, since reading an account may change the summaries.
        const HeldPlaces& held = accounts.SummaryValues(kPlaceField);
        auto next = above || step == 0 ? held.lower_bound(at) : held.upper_bound(at);
        if (above) {
            if (next == held.begin()) return;
            --next;
        }
        if (next == held.end()) return;
        at = next->first;
        for (Account* player : accounts.WithSummary(kPlaceField, Json::Parse(at))) {
            if (player == left_out || added == wanted) continue;
            accounts.TryRead(*player, [&](Account& account) {
                if (!account.HasBegun(kSection)) return;
                const DuelStanding& standing = StandingOf(account);
                if (!standing.ranking) return;
                rungs.Add({PlayerRival(server, account, standing), &account});
                ++added;
            });
        }
    }
}

// The account's standing; a player who opens the duels for the first time enters at the foot of the ladder, at the
// first place from the count of its rankers on that nobody holds.
DuelStanding& StandingOf(Peer& peer) {
    Server& server = peer.GetServer();
    DuelStanding& standing = StandingOf(peer.GetAccount());
    if (standing.ranking) return standing;
    int64_t place = Duels(server)["info"]["ranker_total"].AsInt();
    const List<Shared<CS_DuelUser>> samples = SampleRivals(server);
    const HeldPlaces& held = server.GetAccounts().SummaryValues(kPlaceField);
    while (held.contains(PlaceText(place)) ||
           samples.Exists([&](const auto& rival) { return rival->ranking == place; }))
        ++place;
    standing.ranking = place;
    server.GetAccounts().NoteChanged(peer.GetAccount());
    return standing;
}

// The three nearest above the player's place, or while fewer stand above, the nearest below; the lowest place first.
// Of the players, only the three nearest on either side are read.
List<Shared<CS_DuelUser>> RivalsOf(Peer& peer) {
    Server& server = peer.GetServer();
    const int64_t own = *StandingOf(peer).ranking;
    List<Rung> others;
    for (const auto& rival : SampleRivals(server)) others.Add({rival, nullptr});
    AddPlayers(server, own, true, 3, &peer.GetAccount(), others);
    AddPlayers(server, own, false, 3, &peer.GetAccount(), others);
    others.Sort([&](const Rung& a, const Rung& b) {
        const bool a_above = a.user->ranking < own;
        const bool b_above = b.user->ranking < own;
        if (a_above != b_above) return a_above;
        return a_above ? a.user->ranking > b.user->ranking : a.user->ranking < b.user->ranking;
    });
    List<Shared<CS_DuelUser>> rivals;
    for (const Rung& rung : others) {
        if (rivals.Count() == 3) break;
        rivals.Add(rung.user);
    }
    rivals.Sort([](const auto& a, const auto& b) { return a->ranking > b->ranking; });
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

// Anyone on the ladder but the player: a sample's rival, or the player of that number once it holds a place.
Rung FindRival(Peer& peer, int64_t duel_user_idx) {
    Server& server = peer.GetServer();
    for (const auto& rival : SampleRivals(server)) {
        if (rival->duel_user_idx == duel_user_idx) return {rival, nullptr};
    }
    Account* const found = server.GetAccounts().FirstWithSummary("player_idx", Json(duel_user_idx));
    if (!found || found == &peer.GetAccount()) return {};
    Rung rung;
    server.GetAccounts().TryRead(*found, [&](Account& account) {
        if (!account.HasBegun(kSection) || !StandingOf(account).ranking) return;
        rung = {PlayerRival(server, account, StandingOf(account)), &account};
    });
    return rung;
}

void DuelInfo(Peer& peer, const C2G_DuelInfoGet&) {
    Server& server = peer.GetServer();
    G2C_DuelInfoGetAck reply;
    server.Data().Fill(Duels(server)["info"], reply);
    const DuelStanding& standing = StandingOf(peer);
    reply.ranking = *standing.ranking;
    if (standing.last_challenge_time) reply.last_challenge_time = *standing.last_challenge_time;
    reply.duel_user_list = ShareList(RivalsOf(peer));
    peer.Send(reply);
}

void StartDuel(Peer& peer, const C2G_DuelBattleStart& request) {
    Server& server = peer.GetServer();
    const auto rival = FindRival(peer, request.duel_user_idx);
    if (!rival.user) Refuse("There is no such rival.");
    StandingOf(peer).challenged = rival.user->duel_user_idx;
    if (request.duel_deck_attack_data) StandingOf(peer).deck = request.duel_deck_attack_data->card_idns;
    G2C_DuelBattleStartAck reply;
    server.Data().Fill(Duels(server)["start"], reply);
    reply.duel_user_idx = rival.user->duel_user_idx;
    Player player(peer);
    reply.daily_count_check_data = FreeChallenges(player, server.Now());
    reply.daily_count_check_data->count += 1;
    peer.Send(reply);
}

// A won duel pays its reward, and a win over a rival of a higher place swaps the two places. The account's last result
// is kept under its rival: a result sent again, after a lost connection or a restart, hears it again, neither paid
// twice nor refused.
void DuelResult(Peer& peer, const C2G_DuelBattleResult& request) {
    Server& server = peer.GetServer();
    DuelStanding& standing = StandingOf(peer);
    const std::string key = ToText(request.duel_user_idx);
    if (standing.challenged != request.duel_user_idx) {
        if (const auto reported = KeptAnswer<G2C_DuelBattleResultAck>(peer.GetAccount(), key))
            return peer.Send(*reported);
        Refuse("No duel against that rival was started.");
    }
    standing.challenged.reset();
    const Rung found = FindRival(peer, request.duel_user_idx);
    const Shared<CS_DuelUser> rival = found.user;

    const int64_t before = *standing.ranking;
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
        if (reply.ranking_info->new_ranking != before) {
            if (found.account)
                StandingOf(*found.account).ranking = before;
            else
                MoveRival(server, rival->duel_user_idx, before);
            standing.ranking = reply.ranking_info->new_ranking;
        }
    }
    const auto record = [&](DuelStanding& whose, const Shared<CS_DuelUser>& opponent, int64_t duel_user_idx, bool won,
                            int64_t place_before) {
        const auto history = MakeShared<CS_DuelHistory>();
        history->duel_user_idx = duel_user_idx;
        history->user_nickname = opponent ? opponent->user_nickname : "";
        history->card_idn_1 = opponent && !opponent->card_list.IsEmpty() ? opponent->card_list[0]->card_idn : 0;
        history->victory = won;
        history->before_ranking = place_before;
        history->changed_ranking = whose.ranking.value_or(place_before);
        history->duel_time = server.Now();
        whose.history.Insert(0, history);
    };
    record(standing, rival, request.duel_user_idx, request.is_victory, before);
    // A player challenged keeps the duel too, with the challenger as it is met and the places it held.
    if (found.account) {
        const Shared<CS_DuelUser> challenger = PlayerRival(server, peer.GetAccount(), standing);
        record(StandingOf(*found.account), challenger, challenger->duel_user_idx, !request.is_victory, rival->ranking);
    }
    KeepAnswer(peer.GetAccount(), key, reply);
    peer.Send(reply);
    CountDeed(peer, Deed::FightDuel);
    if (request.is_victory) CountDeed(peer, Deed::WinDuel);
}

// The account's own duels, newest first.
void DuelHistory(Peer& peer, const C2G_DuelHistoryGet&) {
    G2C_DuelHistoryGetAck reply;
    reply.history_list = StandingOf(peer).history;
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
    routes.summaries[kPlaceField] = [](Server&, Account& account) {
        if (!account.HasBegun(kSection)) return Json();
        const DuelStanding& standing = StandingOf(account);
        return standing.ranking ? Json::Parse(PlaceText(*standing.ranking)) : Json();
    };
});

}  // namespace

List<Account*> DuelPlayersUpTo(Server& server, int64_t last_place) {
    List<std::string> places;
    const std::string last = PlaceText(last_place);
    for (const auto& [place, names] : server.GetAccounts().SummaryValues(kPlaceField)) {
        if (place > last) break;
        places.Add(place);
    }
    List<Account*> players;
    for (const std::string& place : places)
        players.AddRange(server.GetAccounts().WithSummary(kPlaceField, Json::Parse(place)));
    return players;
}

Shared<CS_DuelUser> DuelRival(Server& server, Account& account) {
    if (!account.HasBegun(kSection)) return nullptr;
    const DuelStanding& standing = StandingOf(account);
    return standing.ranking ? PlayerRival(server, account, standing) : nullptr;
}

Shared<CS_DuelUser> OwnDuelRival(Peer& peer) {
    StandingOf(peer);
    return DuelRival(peer.GetServer(), peer.GetAccount());
}

}  // namespace zqd::standin
