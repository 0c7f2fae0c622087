// The arena's season on the game server: the account's standing in its league group, the group's ranking page by page,
// the open-time check, the rewards of every tier and division, and a search that waits in a queue until its next
// request finds the sample rival, or is cancelled. Once the clock passes the season's end, the season is closed and
// the account's final place is told.

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/checked.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/codec/describe.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/currency.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/arena_standing.h"
#include "standin/areas/guilds.h"
#include "standin/client_numbers.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/player_rows.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// The summary's field of the standing of a player who has begun the arena: its group and its rating, as a text.
constexpr const char* kLadderField = "arena_ladder";
// What a player's row shows of its standing, kept beside its row as the text "[tier, division, rating]".
constexpr const char* kLeagueField = "arena_league";
constexpr int64_t kHighestRating = std::numeric_limits<int32_t>::max();

// The group, and the rating from the highest down, so that the texts of one group come in the order of its ladder.
std::string LadderText(int64_t group, int64_t rating) {
    return Format("{0:D19}:{1:D10}", group, kHighestRating - rating);
}

// The bounds of the texts of a group, as the summaries keep them.
std::string GroupBound(int64_t group, char after) {
    return Json(Format("{0:D19}{1}", group, after)).ToString();
}

const Json& Settings(Server& server, const std::string& name) {
    return server.Data().Find("arena")[name];
}

// The sample's side of a league group: its players (`ladder`) and the rival that a search in it finds (`rival`), or
// nothing for a group that the sample lacks, such as one kept from an earlier sample.
const Json* GroupSettings(Server& server, int64_t group) {
    for (const Json& entry : Settings(server, "groups").Items()) {
        if (entry["group_idn"].AsInt64() == group) return &entry;
    }
    return nullptr;
}

// Whether the connection's player waits in the queue.
struct ArenaSearch {
    bool queued = false;
};

ArenaSearch& SearchOf(Peer& peer) {
    return peer.State<ArenaSearch>();
}

// When each account last fought the rival. The battle ends on the battle server's connection, the next search comes on
// the game server's.
struct ArenaRivals {
    std::map<const Account*, DateTime> last_fought;
};

std::map<const Account*, DateTime>& LastFought(Peer& peer) {
    return peer.GetServer().State<ArenaRivals>().last_fought;
}

bool SeasonIsOver(Peer& peer) {
    const auto& info = ArenaStanding(peer).arena_info;
    return !info || peer.GetServer().Now() >= info->season_finish_time;
}

// A sample player's entry of its group: its row, with its league. The sample's players belong to no guild.
struct LadderSample : CS_ArenaUser {
    ZQD_RECORD;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
};

}  // namespace

ZQD_DESCRIBE_RECORD(LadderSample, CS_ArenaUser, ZQD_FIELD(tier), ZQD_FIELD(division));

namespace {

// The sample's players of a league group; none for a group that it lacks. A sample's key card is the first of its
// cards, the one that its row shows.
List<ArenaRanker> Samples(Server& server, int64_t group) {
    List<ArenaRanker> rankers;
    const Json* settings = GroupSettings(server, group);
    if (!settings) return rankers;
    for (const Json& entry : (*settings)["ladder"].Items()) {
        LadderSample sample;
        server.Data().Fill(entry, sample);
        ArenaRanker& ranker = rankers.Add(
            ArenaRanker{.row = MakeShared<CS_ArenaUser>(), .tier = sample.tier, .division = sample.division});
        static_cast<CS_ArenaUser&>(*ranker.row) = sample;
        if (!sample.card_list.IsEmpty()) ranker.key_card_idn = sample.card_list[0]->card_idn;
    }
    return rankers;
}

// A player of a group: the connection's own, or another player.
ArenaRanker PlayerRanker(Server& server, Account& account, bool is_own) {
    Player player(server, account);
    const G2C_AccountLoginAck& state = player.State();
    const CS_ArenaPlayerInfo& info = *account.Section<G2C_ArenaInfoGetAck>("arena").arena_info;
    const Shared<HallGuild> guild = GuildHall::Of(server).GuildOfMember(state.player_idx);
    ArenaRanker ranker{.row = MakeShared<CS_ArenaUser>(),
                       .tier = info.tier,
                       .division = info.division,
                       .key_card_idn = state.key_card_idn,
                       .guild = guild ? guild->info->guild_name : std::string(),
                       .account = &account};
    CS_ArenaUser& row = *ranker.row;
    row.user_nickname = state.nick_name;
    row.user_level = state.level;
    row.rating_point = info.rating_point;
    row.is_player = is_own;
    if (const Shared<CS_CardData> key_card = player.FindCard(state.key_card_idn)) {
        const auto face = MakeShared<CS_CardBaseShortData>();
        face->card_idn = key_card->card_idn;
        face->level = key_card->level;
        face->enchant = key_card->enchant;
        face->fighting_power = key_card->fighting_power;
        row.card_list.Add(face);
    }
    return ranker;
}

// Another player's ranker, from its summary alone: its account is not read. None for an account without a row.
std::optional<ArenaRanker> KeptRanker(Server& server, const std::string& name) {
    const std::optional<PlayerRow> kept = RowOf(server, name);
    const Json* league = server.GetAccounts().CurrentSummaryField(name, kLeagueField);
    const std::optional<Json> values = league && league->IsString() ? Json::TryParse(league->AsString()) : std::nullopt;
    if (!kept || !values || !values->IsArray() || values->Items().size() != 3) return std::nullopt;
    const std::vector<Json>& items = values->Items();
    const Shared<HallGuild> guild = GuildHall::Of(server).GuildOfMember(kept->player_idx);
    ArenaRanker ranker{.row = MakeShared<CS_ArenaUser>(),
                       .tier = static_cast<eARENA_LEAGUE_TIER>(items[0].AsInt64()),
                       .division = static_cast<uint8_t>(items[1].AsInt64()),
                       .key_card_idn = kept->key_card_idn,
                       .guild = guild ? guild->info->guild_name : std::string()};
    CS_ArenaUser& row = *ranker.row;
    row.user_nickname = kept->nick_name;
    row.user_level = kept->level;
    row.rating_point = Narrow<int32_t>(items[2].AsInt64());
    if (const Shared<CS_CardBaseShortData> face = KeyCardFace(*kept)) {
        face->equipment_set_idn = 0;  // as a player's own row shows it
        row.card_list.Add(face);
    }
    return ranker;
}

// The connection's group by rating.
ArenaLadder Ladder(Peer& peer) {
    return ArenaLadder(peer.GetServer(), ArenaStanding(peer).arena_info->group_idn, peer.GetAccount());
}

// Brings the ranking and the page count of the standing in line with the group.
void Rank(Peer& peer) {
    CS_ArenaPlayerInfo& info = *ArenaStanding(peer).arena_info;
    const ArenaLadder ladder = Ladder(peer);
    if (ladder.OwnIndex() >= 0) info.ranking = ladder.OwnIndex() + 1;
    const int per_page = std::max(1, info.count_per_page);
    info.total_page = (ladder.Count() + per_page - 1) / per_page;
}

Shared<CS_ArenaSeasonFinishInfo> FinalPlace(Peer& peer) {
    const CS_ArenaPlayerInfo& info = *ArenaStanding(peer).arena_info;
    const auto place = MakeShared<CS_ArenaSeasonFinishInfo>();
    place->season_idx = info.season_index;
    place->season_finish_time = info.season_finish_time;
    place->next_season_start_time = info.season_finish_time + TimeSpan::FromDays(1);
    place->tier = info.tier;
    place->division = info.division;
    place->ranking = info.ranking;
    place->rating_point = info.rating_point;
    return place;
}

void ArenaInfo(Peer& peer, const C2G_ArenaInfoGet&) {
    const G2C_ArenaInfoGetAck& standing = ArenaStanding(peer);
    G2C_ArenaInfoGetAck reply;
    reply.batch_count = standing.batch_count;
    if (SeasonIsOver(peer)) {
        reply.flags = eArenaFlag::Closed | eArenaFlag::SeasonFinished | eArenaFlag::UseSeasonFinishedInfo;
        reply.closed_message = Settings(peer.GetServer(), "closed_message").AsString();
        if (standing.arena_info) {
            Rank(peer);
            reply.season_finish_info = FinalPlace(peer);
        }
        peer.Send(reply);
        return;
    }
    Rank(peer);
    reply.flags = standing.flags;
    reply.closed_message = standing.closed_message;
    reply.arena_info = MakeShared<CS_ArenaPlayerInfo>(*standing.arena_info);
    peer.Send(reply);
}

void ArenaUserList(Peer& peer, const C2G_ArenaUserListGet& request) {
    G2C_ArenaUserListGetAck reply;
    if (SeasonIsOver(peer)) {
        peer.Send(reply);
        return;
    }
    Rank(peer);
    const CS_ArenaPlayerInfo& info = *ArenaStanding(peer).arena_info;
    reply.my_data = MakeShared<_P_ArenaUserListMyData>();
    reply.my_data->ranking = info.ranking;
    reply.my_data->rating_point = info.rating_point;
    if (request.request_page >= 1 && request.request_page <= info.total_page) {
        const ArenaLadder ladder = Ladder(peer);
        reply.page_user = MakeShared<CS_ArenaUserPage>();
        reply.page_user->current_page = request.request_page;
        const int per_page = std::max(1, info.count_per_page);
        const int64_t first = FirstRowOfPage(request.request_page, per_page);
        for (int64_t i = first; i < std::min<int64_t>(first + per_page, ladder.Count()); ++i)
            reply.page_user->user_list.Add(ladder.At(static_cast<int>(i)).row);
    }
    peer.Send(reply);
}

void ArenaOpenTime(Peer& peer, const C2G_ArenaOpenTimeCheck&) {
    G2C_ArenaOpenTimeCheckAck reply;
    reply.result = SeasonIsOver(peer) ? eArenaOpenResult::SeasonClosed : eArenaOpenResult::Success;
    peer.Send(reply);
}

// Every division of every tier in play: the top place, the top ten, the top hundred and the rest, each paid in gems
// and gold that grow with the league.
void ArenaRewards(Peer& peer, const C2G_ArenaRewardInfoGet&) {
    const Shared<CS_ArenaConfig>& config = Player(peer).Config().arena_config;
    G2C_ArenaRewardInfoGetAck reply;
    reply.reward_info = ShareList<Shared<CS_ArenaRewardInfo>>();
    if (!config) {
        peer.Send(reply);
        return;
    }
    constexpr int kEnds[] = {1, 10, 100, std::numeric_limits<int32_t>::max()};
    constexpr int kGems[] = {300, 150, 80, 30};
    for (int tier = 0; tier <= ToNumber(config->max_battle_tier); ++tier) {
        int divisions = config->default_max_division;
        for (const auto& league : OrEmpty(config->league_config_list)) {
            if (ToNumber(league->tier) == tier) divisions = league->max_division;
        }
        for (int division = 1; division <= divisions; ++division) {
            const auto page = reply.reward_info->Add(MakeShared<CS_ArenaRewardInfo>());
            page->tier = static_cast<eARENA_LEAGUE_TIER>(tier);
            page->division = Narrow<uint8_t>(division);
            const int scale = (tier + 1) * 4 - division;
            for (int row = 0; row < 4; ++row) {
                const auto item = page->reward_list.Add(MakeShared<CS_ArenaRewardItemInfo>());
                item->rank_end_value = kEnds[row];
                item->reward_list.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::Gem, 0, kGems[row] * scale / 4));
                if (row < 3) item->reward_list.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 5000 * scale));
            }
        }
    }
    peer.Send(reply);
}

void CancelArenaSearch(Peer& peer, const C2G_ArenaSearchCancel&) {
    G2C_ArenaSearchCancelAck reply;
    reply.cancel_complete = std::exchange(SearchOf(peer).queued, false);
    peer.Send(reply);
}

bool HoldsBuff(Peer& peer, eGameBuffType type) {
    const auto& buffs = peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check").game_buff_list;
    return AnyWhere(buffs, [&](const CS_GameBuffData& buff) { return buff.buff_type == type; });
}

// A search that names the currency in which AP is sold buys one portion of it when the player lacks it.
bool BuyAP(Player& player, ePOINT_TYPE currency, CS_RewardApplyData& applied) {
    if (currency == ePOINT_TYPE::None) return false;
    for (const auto& config : player.Config().point_charge_config_list) {
        if (!config || config->point_type != ePOINT_TYPE::AP) continue;
        for (const auto& offer : OrEmpty(config->charge_price_list)) {
            if (!offer || offer->point_type != currency) continue;
            const CS_RewardData cost(GameCalculator::Point2Reward(currency), 0, offer->price);
            if (!player.Pay(cost, applied)) return false;
            player.Grant(CS_RewardData(eREWARD_TYPE::AP, 0, offer->charge_count_per), applied);
            return true;
        }
    }
    return false;
}

}  // namespace

// An account that has never fought in the arena begins the season as a new player: no wins, no losses, placement
// battles ahead, in the lowest league with the lowest points of its group. A sample account that has fought keeps its
// record.
G2C_ArenaInfoGetAck& ArenaStanding(Peer& peer) {
    Account& account = peer.GetAccount();
    G2C_ArenaInfoGetAck& standing = account.Section<G2C_ArenaInfoGetAck>("arena");
    if (standing.arena_info) return standing;
    SampleData& data = peer.GetServer().Data();
    data.Fill(Settings(peer.GetServer(), "standing"), standing);
    if (const Json* record = Settings(peer.GetServer(), "records").Find(account.Sample()))
        data.Fill(*record, *standing.arena_info);
    return standing;
}

// The other players come from the summaries, in the order of their ratings and names; `own` stands by its standing as
// it is now, at its place among the players of its rating, whatever its summary still says, and the sample's players
// after the players of theirs. A place is counted and a ranker found without walking through those above it.
ArenaLadder::ArenaLadder(Server& server, int64_t group, Account& own)
    : server_(server), own_(own), samples_(Samples(server, group)) {
    std::stable_sort(samples_.begin(), samples_.end(), [](const ArenaRanker& a, const ArenaRanker& b) {
        return a.row->rating_point > b.row->rating_point;
    });
    std::optional<int64_t> own_rating;
    server.GetAccounts().TryRead(own, [&](Account& account) {
        const auto& standing = account.Section<G2C_ArenaInfoGetAck>("arena");
        if (standing.arena_info && standing.arena_info->group_idn == group)
            own_rating = standing.arena_info->rating_point;
    });

    Accounts& accounts = server.GetAccounts();
    const std::string last = GroupBound(group, ';');
    group_first_ = accounts.RankedBefore(kLadderField, GroupBound(group, ':'), "");
    players_ = accounts.RankedBefore(kLadderField, last, "") - group_first_;
    // The summary that still lists `own` in the group is left out, and `own` put in by its standing.
    const Json* own_summary = accounts.SummaryOf(own.Name());
    const Json* own_value = own_summary ? own_summary->Find(kLadderField) : nullptr;
    const std::string kept_text = own_value ? own_value->ToString() : std::string();
    if (own_value && kept_text > GroupBound(group, ':') && kept_text < last) {
        kept_own_ = accounts.RankedBefore(kLadderField, kept_text, own.Name()) - group_first_;
        --players_;
    }
    const auto players_up_to = [&](const std::string& text) {
        size_t count = accounts.RankedUpTo(kLadderField, text) - group_first_;
        if (kept_own_ && kept_text <= text) --count;
        if (own_rating && own_text_ <= text) ++count;
        return count;
    };
    if (own_rating) {
        own_text_ = Json(LadderText(group, *own_rating)).ToString();
        own_player_ = accounts.RankedBefore(kLadderField, own_text_, own.Name()) - group_first_;
        if (kept_own_ && RankedKeys::Key(kept_text, own.Name()) < RankedKeys::Key(own_text_, own.Name()))
            --*own_player_;
    }
    for (int index = 0; index < samples_.Count(); ++index) {
        const std::string text = Json(LadderText(group, samples_[index].row->rating_point)).ToString();
        sample_rows_.push_back(index + Narrow<int>(players_up_to(text)));
    }
    count_ = samples_.Count() + Narrow<int>(players_) + (own_rating ? 1 : 0);
    if (own_rating) {
        // The samples of higher ratings stand above it.
        const int above = static_cast<int>(std::ranges::count_if(
            samples_, [&](const ArenaRanker& sample) { return sample.row->rating_point > *own_rating; }));
        own_index_ = Narrow<int>(*own_player_) + above;
    }
}

ArenaRanker ArenaLadder::At(int index) const {
    const auto at = std::ranges::lower_bound(sample_rows_, index);
    ArenaRanker ranker;
    if (at != sample_rows_.end() && *at == index) {
        ranker = samples_[static_cast<int>(at - sample_rows_.begin())];
        ranker.row = MakeShared<CS_ArenaUser>(*ranker.row);
    } else if (size_t player = static_cast<size_t>(index - (at - sample_rows_.begin())); player == own_player_) {
        ranker = PlayerRanker(server_, own_, true);
    } else {
        // Past `own`'s place by its standing, and past its summary's.
        if (own_player_ && player > *own_player_) --player;
        if (kept_own_ && player >= *kept_own_) ++player;
        const std::string name = server_.GetAccounts().RankedAt(kLadderField, group_first_ + player).second;
        if (std::optional<ArenaRanker> kept = KeptRanker(server_, name)) ranker = std::move(*kept);
        if (!ranker.row) ranker.row = MakeShared<CS_ArenaUser>();
    }
    ranker.row->ranking = index + 1;
    return ranker;
}

int ArenaLadder::SampleIndex(const std::string& nickname) const {
    for (int index = 0; index < samples_.Count(); ++index) {
        if (samples_[index].row->user_nickname == nickname) return sample_rows_[index];
    }
    return -1;
}

void FillArenaRival(Peer& peer, CS_ArenaBattleUser& rival) {
    Server& server = peer.GetServer();
    int64_t group = ArenaStanding(peer).arena_info->group_idn;
    if (!GroupSettings(server, group)) group = Settings(server, "groups").Items().front()["group_idn"].AsInt64();
    server.Data().Fill((*GroupSettings(server, group))["rival"], rival);
    const ArenaLadder ladder(server, group, peer.GetAccount());
    if (const int place = ladder.SampleIndex(rival.user_nickname); place >= 0) {
        const ArenaRanker ranker = ladder.At(place);
        const CS_ArenaUser& row = *ranker.row;
        rival.tier = ranker.tier;
        rival.division = ranker.division;
        rival.user_level = row.user_level;
        rival.ranking = row.ranking;
        rival.rating_point = row.rating_point;
        rival.key_card_idn = ranker.key_card_idn;
        rival.card_list.Clear();
        for (const Shared<CS_CardBaseShortData>& face : row.card_list) {
            const auto card = rival.card_list.Add(MakeShared<CS_AttributeCardBaseData>());
            card->card_idn = face->card_idn;
            card->level = face->level;
            card->enchant = face->enchant;
        }
        return;
    }
    throw Error(Format("The arena's rival {0} has no entry in its group.", rival.user_nickname));
}

void FillArenaSide(Peer& peer, CS_ArenaBattleUser& user) {
    const CS_ArenaPlayerInfo& info = *ArenaStanding(peer).arena_info;
    Rank(peer);
    user.tier = info.tier;
    user.division = info.division;
    user.ranking = info.ranking;
    user.rating_point = info.rating_point;
}

void FinishArenaBattle(Peer& peer, bool won, CS2C_ArenaBattleFinishedNotify& notice) {
    const Json& settings = Settings(peer.GetServer(), "battle");
    CS_ArenaPlayerInfo& info = *ArenaStanding(peer).arena_info;
    const int change = settings[won ? "won_rating" : "lost_rating"].AsInt();
    info.rating_point = std::max(0, info.rating_point + change);
    int32_t& tally = won ? info.victory_count : info.defeat_count;
    tally = SaturatingAdd(tally, 1);
    Rank(peer);
    notice.is_victory = won;
    notice.tier = info.tier;
    notice.division = info.division;
    notice.ranking = info.ranking;
    notice.update_rating_point = info.rating_point;
    notice.reward_point = settings[won ? "won_points" : "lost_points"].AsInt();
    LastFought(peer)[&peer.GetAccount()] = peer.GetServer().Now();
}

// A first request puts the player in the queue; a later one, or one that does not wait, finds the rival, unless the
// player's options keep the rival out: it is a computer's deck, and the last one fought.
bool TakeArenaRival(Peer& peer, const C2G_ArenaSearchEnemy& request, G2C_ArenaSearchEnemyAck& refusal) {
    ArenaSearch& search = SearchOf(peer);
    if (request.gamebuff_free && !HoldsBuff(peer, eGameBuffType::ArenaFreeEntrance)) {
        search.queued = false;
        refusal.is_gamebuff_invalid = true;
        peer.Send(refusal);
        return false;
    }
    if (request.is_guide) return true;
    if (request.wait) {
        search.queued = true;
        return false;
    }
    if (request.step > 0 && !search.queued) return false;
    const Server& server = peer.GetServer();
    const bool computer = Settings(peer.GetServer(), "rival_is_computer").AsBool();
    if (computer && HasAnyFlag(request.option_flags, eArenaPlayerOptionFlag::NotMatchAI)) return false;
    const auto& info = ArenaStanding(peer).arena_info;
    const TimeSpan shun = TimeSpan::FromSeconds(info->not_match_prev_user_timeout);
    const auto fought = LastFought(peer).find(&peer.GetAccount());
    if (HasAnyFlag(request.option_flags, eArenaPlayerOptionFlag::NotMatchPrevUser) &&
        fought != LastFought(peer).end() && server.Now() < fought->second + shun) {
        return false;
    }
    search.queued = false;
    // The battle's price, unless an event lets the player in free.
    if (!request.gamebuff_free && info->use_point > 0) {
        Player player(peer);
        CS_RewardApplyData applied;
        const CS_RewardData price(eREWARD_TYPE::AP, 0, info->use_point);
        if (!player.Pay(price, applied, ePointMixDisableContents::ArenaEnter)) {
            if (!BuyAP(player, request.charge_price_type, applied) ||
                !player.Pay(price, applied, ePointMixDisableContents::ArenaEnter))
                return false;
        }
        player.NotifyOtherPoints(peer, applied);
    }
    return true;
}

namespace {

const Area kArea([](Routes& routes) {
    // A player whose account does not read has no place.
    routes.summaries[kLadderField] = [](Server& server, Account& account) {
        if (!account.HasBegun("arena")) return Json();
        const auto& standing = account.Section<G2C_ArenaInfoGetAck>("arena");
        if (!standing.arena_info) return Json();
        Player(server, account);
        return Json(LadderText(standing.arena_info->group_idn, standing.arena_info->rating_point));
    };
    routes.summaries[kLeagueField] = [](Server& server, Account& account) {
        if (!account.HasBegun("arena")) return Json();
        const auto& standing = account.Section<G2C_ArenaInfoGetAck>("arena");
        if (!standing.arena_info) return Json();
        Json league = Json::Array();
        league.Add(static_cast<int64_t>(standing.arena_info->tier));
        league.Add(int64_t{standing.arena_info->division});
        league.Add(int64_t{standing.arena_info->rating_point});
        return Json(league.ToString());
    };
    routes.kept_summaries.insert(kLeagueField);
    // The ladder's order is made at the start, rather than at its first request.
    routes.on_start.push_back([](Server& server) { server.GetAccounts().RankedCount(kLadderField); });
    routes.On(ArenaInfo);
    routes.On(ArenaUserList);
    routes.On(ArenaOpenTime);
    routes.On(ArenaRewards);
    routes.On(CancelArenaSearch);
});

}  // namespace

}  // namespace zqd::standin
