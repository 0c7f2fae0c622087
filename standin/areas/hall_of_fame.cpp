// The hall of fame's five rankings, page by page. The arena's is the ranking of the arena's top league group, as the
// arena itself shows it: each row with its player's league, rating, place and cards from the one record that the arena
// reads, and the asker's own row only when it stands in that group. The others are the samples of "hall_of_fame" in
// their order, with the players put in among them. In the soul tower's, each row stands by its best climb: a sample's
// follows its place in the file, a player's is its own; a player enters at its first request, and among equal climbs
// stands at the place that the file gives, or the first one below it that no other player holds, which it keeps with
// its account. In the duels', a player stands at its place on the duels' ladder, which the asker takes at once, and a
// sample row's figures follow its place. The guild ranking is the guilds of the hall by their points, and among equal
// points by their numbers; the arena lab's lists its season champions, newest first. A request names the last row that
// the client holds, 0 for none, and a first page starts the list again.

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "base/checked.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "net/packets/mission.h"
#include "net/packets/soul_tower.h"
#include "standin/accounts.h"
#include "standin/areas/arena_standing.h"
#include "standin/areas/duel_standing.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/player_rows.h"
#include "standin/sample_data.h"
#include "standin/server.h"

namespace zqd::standin {

struct FameRanker : VRL::Record {
    ZQD_RECORD;
    std::string name;
    std::string guild;
};
ZQD_DESCRIBE_RECORD(FameRanker, Record, ZQD_FIELD(name), ZQD_FIELD(guild));

struct FameFile : VRL::Record {
    ZQD_RECORD;
    int32_t page_size = 10;
    // The league group whose ranking is the arena's.
    int64_t arena_group = 0;
    // Where the asking player stands on the soul tower's, counted from 1; 0 for nowhere.
    int32_t soul_tower_place = 0;
    int32_t seasons = 0;
    List<Shared<FameRanker>> rankers;
};
ZQD_DESCRIBE_RECORD(FameFile, Record, ZQD_FIELD(page_size), ZQD_FIELD(arena_group), ZQD_FIELD(soul_tower_place),
                    ZQD_FIELD(seasons), ZQD_FIELD(rankers));

namespace {

constexpr int kHeroes = 24;

Shared<FameFile> Samples(Peer& peer) {
    return peer.GetServer().Data().Load<FameFile>("hall_of_fame");
}

// The arena lab's champions are looked up each morning at five; the other rankings are read as they stand when asked.
DateTime ChampionsUpdate(Peer& peer) {
    const DateTime now = peer.GetServer().Now();
    const DateTime today = now.Date().AddHours(5);
    return now < today ? today.AddDays(-1) : today;
}

int KeyCard(int place) {
    return (place * 7) % kHeroes + 1;
}

// A ranker of a player's ranking: the sample at that place, or a player at its own, with its account.
struct Ranker {
    std::string name;
    int level = 0;
    std::string guild;
    int key_card_idn = 0;
    Account* account = nullptr;
};

Ranker SampleRanker(const FameRanker& sample, int place) {
    return {sample.name, std::max(60 - place / 2, 20), sample.guild, KeyCard(place)};
}

// A player as the others see it now: its name, level and key card, and its guild's name.
Ranker PlayerRanker(Server& server, Account& account) {
    const G2C_AccountLoginAck& state = Player(server, account).State();
    const Shared<HallGuild> guild = GuildHall::Of(server).GuildOfMember(state.player_idx);
    return {state.nick_name, state.level, guild ? guild->info->guild_name : std::string(), state.key_card_idn,
            &account};
}

// A player from its summary alone, without its account; none for an account without a row.
std::optional<Ranker> KeptRanker(Server& server, const std::string& name) {
    const std::optional<PlayerRow> row = RowOf(server, name);
    if (!row) return std::nullopt;
    const Shared<HallGuild> guild = GuildHall::Of(server).GuildOfMember(row->player_idx);
    return Ranker{row->nick_name, row->level, guild ? guild->info->guild_name : std::string(), row->key_card_idn};
}

// The places that an account holds, kept in its "hall_of_fame" section, counted from 1; 0 for none yet. Earlier runs
// kept an arena place here too, which the arena's ranking has replaced; it stays readable.
struct FameStanding : VRL::Record {
    ZQD_RECORD;
    int32_t arena_place = 0;
    int32_t soul_tower_place = 0;
};
ZQD_DESCRIBE_RECORD(FameStanding, Record, ZQD_FIELD(arena_place), ZQD_FIELD(soul_tower_place));

constexpr const char* kSection = "hall_of_fame";
// The summaries' fields of a player's place on the soul tower's ranking and of the climb that it stands there by, as
// texts of a fixed width, so that the values run in the order of the places and of the ranking's rows.
constexpr const char* kTowerPlaceField = "tower_place";
constexpr const char* kTowerClimbField = "tower_climb";

// The players who hold a place on a ranking, each at its place.
using Places = List<std::pair<int, Ranker>>;

std::string Padded(int64_t value) {
    return Format("{0:D10}", std::clamp<int64_t>(value, 0, 9'999'999'999));
}

// A climb's text, which runs before those of lower floors, then of longer times, then of later orders.
std::string ClimbText(int floor, float seconds, int order) {
    const float time = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return Padded(int64_t{1'000'000'000} - floor) + Padded(std::bit_cast<uint32_t>(time)) + Padded(order);
}

// The floor, time and order of a climb's text.
std::optional<std::tuple<int, float, int>> ReadClimbText(const Json& text) {
    if (!text.IsString() || text.AsString().size() != 30) return std::nullopt;
    const std::string_view digits = text.AsString();
    const auto part = [&](size_t at) { return Parse<int64_t>(digits.substr(at, 10)); };
    return std::tuple{static_cast<int>(int64_t{1'000'000'000} - part(0)),
                      std::bit_cast<float>(static_cast<uint32_t>(part(10))), static_cast<int>(part(20))};
}

// The first place from `place` on that no player holds. While no two players hold one place, a span of places holds
// fewer players than places only if one of them is free, which halving the span finds without walking through the
// places held; else they are walked.
int FreeTowerPlace(Accounts& accounts, int place) {
    const auto& held = accounts.SummaryValues(kTowerPlaceField);
    const auto text = [](int64_t at) { return Json(Padded(at)).ToString(); };
    if (!held.contains(text(place))) return place;
    if (accounts.RankedCount(kTowerPlaceField) == held.size()) {
        const auto holders = [&](int64_t from, int64_t to) {
            return static_cast<int64_t>(accounts.RankedBefore(kTowerPlaceField, text(to + 1), "") -
                                        accounts.RankedBefore(kTowerPlaceField, text(from), ""));
        };
        int64_t last = place;
        while (holders(place, last) > last - place) last = place + (last - place + 1) * 2;
        int64_t first = place;
        while (first < last) {
            const int64_t middle = first + (last - first) / 2;
            if (holders(first, middle) > middle - first) {
                first = middle + 1;
            } else {
                last = middle;
            }
        }
        return Narrow<int>(first);
    }
    while (held.contains(text(place))) ++place;
    return place;
}

// The asker's place: at its first request the sample's, or the first one below it that no other player holds.
void EnterTower(Peer& peer, int sample_place) {
    Account& own = peer.GetAccount();
    Accounts& accounts = peer.GetServer().GetAccounts();
    if (sample_place <= 0 || own.Section<FameStanding>(kSection).soul_tower_place > 0) return;
    own.Section<FameStanding>(kSection).soul_tower_place = FreeTowerPlace(accounts, sample_place);
    accounts.NoteChanged(own);
}

// The rankers in their places, counted from 1: the samples in their order with the players at the places they hold
// (those past the samples' end after them, in the order of their places).
List<Ranker> Rankers(Peer& peer, Places players) {
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    List<Ranker> rankers;
    int next = 0;
    const auto place_players = [&](bool all) {
        while (next < players.Count() && (all || players[next].first <= rankers.Count() + 1)) {
            rankers.Add(players[next++].second);
        }
    };
    const Shared<FameFile> file = Samples(peer);
    for (const Shared<FameRanker>& sample : file->rankers) {
        place_players(false);
        rankers.Add(SampleRanker(*sample, rankers.Count() + 1));
    }
    place_players(true);
    return rankers;
}

// The rows after `last_row` (rows count from 0), as far as a page goes, as they stand now. The reply's last row is that
// of its last entry, or the request's when there is none.
template <class Reply, class Request, class Make>
Reply Page(Peer& peer, const Request& request, int total, Make make) {
    Reply reply;
    const int page = std::max(Samples(peer)->page_size, 1);
    // A row past the end, up to the largest number, asks for nothing more.
    const int first = request.last_row <= 0 ? 0 : std::min(request.last_row, total) + 1;
    reply.last_row = request.last_row;
    reply.last_update_time = peer.GetServer().Now();
    reply.info_list = ShareList<typename decltype(reply.info_list)::element_type::value_type>();
    for (int row = first; row < std::min<int64_t>(total, int64_t{first} + page); ++row) {
        reply.info_list->Add(make(row));
        reply.last_row = row;
    }
    return reply;
}

template <class Info>
void Base(Info& info, int place, const Ranker& ranker) {
    info.ranking = place;
    info.level = ranker.level;
    info.name = ranker.name;
}

List<Shared<CS_CardBaseShortData>> ShortDeck(int place) {
    List<Shared<CS_CardBaseShortData>> deck;
    for (int slot = 0; slot < 5; ++slot) {
        const auto card = MakeShared<CS_CardBaseShortData>();
        card->card_idn = (place * 7 + slot * 5) % kHeroes + 1;
        card->level = Narrow<int16_t>(std::max(60 - place, 20));
        card->enchant = Narrow<uint8_t>((place + slot) % 4);
        card->fighting_power = 4200 - place * 35 - slot * 90;
        deck.Add(card);
    }
    return deck;
}

Shared<CS_HallOfFame_ArenaUserInfo> ArenaEntry(const ArenaRanker& ranker) {
    const CS_ArenaUser& row = *ranker.row;
    const auto entry = MakeShared<CS_HallOfFame_ArenaUserInfo>();
    entry->ranking = row.ranking;
    entry->level = row.user_level;
    entry->name = row.user_nickname;
    entry->key_card_idn = ranker.key_card_idn;
    entry->card_list = ShareList(row.card_list);
    entry->tier = ranker.tier;
    entry->division = ranker.division;
    entry->rating_point = row.rating_point;
    entry->guild_name = ranker.guild;
    return entry;
}

Shared<CS_HallOfFame_DuelUserInfo> DuelEntry(int place, const Ranker& ranker) {
    const auto entry = MakeShared<CS_HallOfFame_DuelUserInfo>();
    Base(*entry, place, ranker);
    entry->key_card_idn = ranker.key_card_idn;
    entry->card_list = ShareList<Shared<CS_CardBaseData>>();
    for (const Shared<CS_CardBaseShortData>& brief : ShortDeck(place)) {
        const auto card = MakeShared<CS_CardBaseData>();
        card->card_idn = brief->card_idn;
        card->level = brief->level;
        card->enchant = brief->enchant;
        card->fighting_power = brief->fighting_power;
        entry->card_list->Add(card);
    }
    entry->guild_name = ranker.guild;
    return entry;
}

// A row of the soul tower's ranking: its ranker with the best climb that it stands by. A sample's climb follows its
// place in the file; a player's is its own, as its tower page shows it.
struct Climb {
    Ranker ranker;
    int floor = 0;
    float seconds = 0;
    int order = 0;  // who stands first among equal climbs: a sample's place in the file, a player's entered place
};

Climb SampleClimb(const FameRanker& sample, int place) {
    return {SampleRanker(sample, place), std::max(80 - place, 1), 312.25f + static_cast<float>(place) * 17.5f, place};
}

// The season's best while the tower ranks by seasons, the best ever otherwise; floor 0 while it has climbed none.
Climb PlayerClimb(const Ranker& ranker, int order) {
    Climb climb{ranker, 0, 0, order};
    const auto& play = ranker.account->Section<G2C_SoulTowerInfoGetAck>("soul_tower").play_data;
    if (!play) return climb;
    if (play->use_season_ranking && play->season_data) {
        climb.floor = play->season_data->last_clear_floor;
        climb.seconds = play->season_data->last_clear_time;
    } else {
        climb.floor = play->GetLastFloor();
        climb.seconds = play->last_clear_time;
    }
    return climb;
}

Shared<CS_HallOfFame_SoulTowerUserInfo> TowerEntry(int place, const Climb& climb) {
    const auto entry = MakeShared<CS_HallOfFame_SoulTowerUserInfo>();
    Base(*entry, place, climb.ranker);
    entry->key_card_idn = climb.ranker.key_card_idn;
    entry->last_floor = climb.floor;
    entry->clear_sconds = climb.seconds;
    entry->guild_name = climb.ranker.guild;
    return entry;
}

void Arena(Peer& peer, const C2G_HallOfFameArena& request) {
    ArenaStanding(peer);  // the asker's record, as the arena has it
    const ArenaLadder ladder(peer.GetServer(), Samples(peer)->arena_group, peer.GetAccount());
    auto reply = Page<G2C_HallOfFameArenaAck>(peer, request, ladder.Count(),
                                              [&](int row) { return ArenaEntry(ladder.At(row)); });
    reply.reset = request.last_row <= 0;
    if (ladder.OwnIndex() >= 0) reply.myInfo = ArenaEntry(ladder.At(ladder.OwnIndex()));
    peer.Send(reply);
}

// A player on the duels' ranking, with the cards that others meet on the ladder.
Shared<CS_HallOfFame_DuelUserInfo> PlayerDuelEntry(int place, const Ranker& ranker, const CS_DuelUser& rival) {
    const auto entry = MakeShared<CS_HallOfFame_DuelUserInfo>();
    Base(*entry, place, ranker);
    entry->key_card_idn = ranker.key_card_idn;
    entry->card_list = ShareList<Shared<CS_CardBaseData>>();
    for (const auto& card : rival.card_list) {
        const auto copy = MakeShared<CS_CardBaseData>();
        copy->Set(*card);
        entry->card_list->Add(copy);
    }
    entry->guild_name = ranker.guild;
    return entry;
}

// The duels' ranking is their ladder: the samples hold its top rows, a player whose place falls among them is put in
// at it, and the asker has its own row at its place, however far down, taken now if it has not opened the duels yet.
// Only the accounts of those rows are read.
void Duel(Peer& peer, const C2G_HallOfFameDuel& request) {
    Server& server = peer.GetServer();
    MemberGuild(peer);  // the asker's guild, as it is now
    OwnDuelRival(peer);
    const int top = Samples(peer)->rankers.Count();
    Places places;
    std::map<const Account*, Shared<CS_DuelUser>> rivals;
    List<Account*> players = DuelPlayersUpTo(server, top);
    if (!players.Contains(&peer.GetAccount())) players.Add(&peer.GetAccount());
    for (Account* player : players) {
        server.GetAccounts().TryRead(*player, [&](Account& account) {
            const Shared<CS_DuelUser> rival = DuelRival(server, account);
            if (!rival) return;
            rivals[&account] = rival;
            if (rival->ranking <= top) places.Add({static_cast<int>(rival->ranking), PlayerRanker(server, account)});
        });
    }
    const auto entry = [&](int place, const Ranker& ranker) {
        const auto rival = ranker.account ? rivals.find(ranker.account) : rivals.end();
        return rival != rivals.end() ? PlayerDuelEntry(place, ranker, *rival->second) : DuelEntry(place, ranker);
    };
    const List<Ranker> rankers = Rankers(peer, places);
    auto reply = Page<G2C_HallOfFameDuelAck>(peer, request, rankers.Count(),
                                             [&](int row) { return entry(row + 1, rankers[row]); });
    reply.reset = request.last_row <= 0;
    if (const auto own = rivals.find(&peer.GetAccount()); own != rivals.end()) {
        reply.myInfo = entry(Narrow<int>(own->second->ranking), PlayerRanker(server, peer.GetAccount()));
    }
    peer.Send(reply);
}

// The soul tower's ranking goes by the climbs: the higher floor first, then the shorter time. A player who has
// entered stands there by its own best climb, and has no row while it has climbed none. The players' rows come in the
// order of their summaries, which tells a row's place and the row at a place without walking through those above it;
// only the accounts of the rows shown are read.
void SoulTower(Peer& peer, const C2G_HallOfFameSoulTower& request) {
    Server& server = peer.GetServer();
    Accounts& accounts = server.GetAccounts();
    MemberGuild(peer);  // the asker's guild, as it is now
    const Shared<FameFile> file = Samples(peer);
    EnterTower(peer, file->soul_tower_place);
    List<std::pair<std::string, Climb>> samples;
    for (const Shared<FameRanker>& sample : file->rankers) {
        Climb climb = SampleClimb(*sample, samples.Count() + 1);
        samples.Add({Json(ClimbText(climb.floor, climb.seconds, climb.order)).ToString(), std::move(climb)});
    }
    std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The rows in order, samples and players merged: a sample stands before the players of its climb's text and
    // after those of earlier ones. Those of the page are kept, and the asker's.
    const int64_t players = Narrow<int64_t>(accounts.RankedCount(kTowerClimbField));
    std::vector<int64_t> sample_rows;
    for (int index = 0; index < samples.Count(); ++index) {
        sample_rows.push_back(index +
                              Narrow<int64_t>(accounts.RankedBefore(kTowerClimbField, samples[index].first, "")));
    }
    const int64_t total = players + samples.Count();
    const int page = std::max(file->page_size, 1);
    // A row past the end, up to the largest number, asks for nothing more.
    const int64_t first = request.last_row <= 0 ? 0 : int64_t{request.last_row} + 1;
    struct Row {
        int64_t index = 0;
        int sample = -1;
        std::string name;
    };
    const auto row_at = [&](int64_t index) {
        const auto at = std::ranges::lower_bound(sample_rows, index);
        if (at != sample_rows.end() && *at == index)
            return Row{.index = index, .sample = Narrow<int>(at - sample_rows.begin())};
        const int64_t player = index - (at - sample_rows.begin());
        return Row{.index = index, .name = accounts.RankedAt(kTowerClimbField, Narrow<size_t>(player)).second};
    };
    List<Row> shown;
    for (int64_t index = first; index < std::min(total, first + page); ++index) shown.Add(row_at(index));
    std::optional<Row> own;
    const Json* own_summary = accounts.SummaryOf(peer.GetAccount().Name());
    if (const Json* climb = own_summary ? own_summary->Find(kTowerClimbField) : nullptr) {
        const std::string text = climb->ToString();
        const int64_t above = Narrow<int64_t>(accounts.RankedBefore(kTowerClimbField, text, peer.GetAccount().Name()));
        const int64_t samples_above =
            std::ranges::count_if(samples, [&](const auto& sample) { return sample.first <= text; });
        own = Row{.index = above + samples_above, .name = peer.GetAccount().Name()};
    }

    const auto climb_of = [&](const Row& row) -> std::optional<Climb> {
        if (row.sample >= 0) return samples[row.sample].second;
        // From the summaries alone: the row's ranker and the climb that its place is taken by.
        std::optional<Climb> climb;
        const Json* text = server.GetAccounts().CurrentSummaryField(row.name, kTowerClimbField);
        const auto kept = text ? ReadClimbText(*text) : std::nullopt;
        std::optional<Ranker> ranker = KeptRanker(server, row.name);
        if (kept && ranker)
            climb = Climb{std::move(*ranker), std::get<0>(*kept), std::get<1>(*kept), std::get<2>(*kept)};
        return climb;
    };
    G2C_HallOfFameSoulTowerAck reply;
    reply.last_row = request.last_row;
    reply.last_update_time = server.Now();
    reply.info_list = ShareList<Shared<CS_HallOfFame_SoulTowerUserInfo>>();
    for (const Row& row : shown) {
        if (const auto climb = climb_of(row)) reply.info_list->Add(TowerEntry(Narrow<int>(row.index + 1), *climb));
        reply.last_row = Narrow<int>(row.index);
    }
    reply.reset = request.last_row <= 0;
    if (own) {
        if (const auto climb = climb_of(*own)) reply.myInfo = TowerEntry(Narrow<int>(own->index + 1), *climb);
    }
    peer.Send(reply);
}

Shared<CS_HallOfFame_UserGuildInfo> GuildEntry(int place, const HallGuild& guild) {
    const auto entry = MakeShared<CS_HallOfFame_UserGuildInfo>();
    const CS_GuildData& info = *guild.info;
    entry->ranking = place;
    entry->level = info.guild_level;
    entry->name = info.guild_name;
    entry->guild_idx = info.guild_idx;
    entry->emblem = info.emblem;
    entry->guild_point = info.guild_point;
    entry->max_user = info.user_max_count;
    entry->user_count = guild.members.Count();
    return entry;
}

// The guilds by their points, as the hall keeps them in that order: a page is read off at its place.
void Guilds(Peer& peer, const C2G_HallOfFameGuild& request) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const Shared<HallGuild> own = MemberGuild(peer);
    const auto& guilds = hall.ByPoints();
    auto reply = Page<G2C_HallOfFameGuildAck>(peer, request, static_cast<int>(guilds.size()),
                                              [&](int row) { return GuildEntry(row + 1, *guilds[row].guild); });
    reply.reset = request.last_row <= 0;
    if (own) reply.myInfo = GuildEntry(hall.PointsPlaceOf(*own) + 1, *own);
    peer.Send(reply);
}

// A season's champion, the newest season first.
void ArenaLab(Peer& peer, const C2G_HallOfFameArenaLab& request) {
    const Shared<FameFile> file = Samples(peer);
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const int seasons = std::min(file->seasons, file->rankers.Count());
    auto reply = Page<G2C_HallOfFameArenaLabAck>(peer, request, seasons, [&](int row) {
        const FameRanker& sample = *file->rankers[row];
        const auto entry = MakeShared<CS_HallOfFame_ArenaLabUserInfo>();
        Base(*entry, row + 1, SampleRanker(sample, row + 1));
        entry->season_idx = seasons - row;
        if (const Shared<HallGuild> guild = hall.FindByName(sample.guild)) {
            entry->guild_name = guild->info->guild_name;
            entry->guild_emblem = guild->info->emblem;
        }
        entry->win_count = 48 - row * 2;
        return entry;
    });
    reply.last_update_time = ChampionsUpdate(peer);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.summaries[kTowerPlaceField] = [](Server&, Account& account) {
        if (!account.HasBegun(kSection)) return Json();
        const int place = account.Section<FameStanding>(kSection).soul_tower_place;
        return place > 0 ? Json(Padded(place)) : Json();
    };
    routes.summaries[kTowerClimbField] = [](Server&, Account& account) {
        if (!account.HasBegun(kSection)) return Json();
        const int place = account.Section<FameStanding>(kSection).soul_tower_place;
        if (place <= 0) return Json();
        const Climb climb = PlayerClimb(Ranker{.account = &account}, place);
        return climb.floor > 0 ? Json(ClimbText(climb.floor, climb.seconds, place)) : Json();
    };
    // The rankings' orders are made at the start, rather than at their first request.
    routes.on_start.push_back([](Server& server) {
        for (const char* field : {kTowerPlaceField, kTowerClimbField}) server.GetAccounts().RankedCount(field);
    });
    routes.On(Arena);
    routes.On(Duel);
    routes.On(SoulTower);
    routes.On(Guilds);
    routes.On(ArenaLab);
});

}  // namespace

}  // namespace zqd::standin
