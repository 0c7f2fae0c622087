// The hall of all guilds: read from the state folder or begun from the sample data, and the player's view of their
// own guild. A sample account that begins in a guild names it in its "guild" section, with the player as the member
// without an account number.

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "base/checked.h"
#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "net/codec/describe.h"
#include "net/codec/record_json.h"
#include "net/packets/account_login.h"
#include "standin/accounts.h"
#include "standin/areas/guilds.h"
#include "standin/json_posts.h"
#include "standin/player.h"
#include "standin/player_rows.h"
#include "standin/server.h"

namespace zqd::standin {

ZQD_DESCRIBE_RECORD(MileageRewardDue, Record, ZQD_FIELD(account_idx), ZQD_FIELD(level));
ZQD_DESCRIBE_RECORD(JoinRequestMade, Record, ZQD_FIELD(account_idx), ZQD_FIELD(time));
ZQD_DESCRIBE_RECORD(HallGuild, Record, ZQD_FIELD(info), ZQD_FIELD(members), ZQD_FIELD(waiting),
                    ZQD_FIELD(requests_made), ZQD_FIELD(skills), ZQD_FIELD(history), ZQD_FIELD(banned),
                    ZQD_FIELD(former), ZQD_FIELD(mileage_level), ZQD_FIELD(mileage_value), ZQD_FIELD(mileage_donors),
                    ZQD_FIELD(mileage_rewards_due), ZQD_FIELD(board_unread), ZQD_FIELD(battles), ZQD_FIELD(boss_config),
                    ZQD_FIELD(boss_raids), ZQD_FIELD(crack_boss_config), ZQD_FIELD(crack_bosses));
ZQD_DESCRIBE_RECORD(GuildMileageLevel, Record, ZQD_FIELD(complete_value), ZQD_FIELD(info));
ZQD_DESCRIBE_RECORD(GuildHallFile, Record, ZQD_FIELD(next_guild_idx), ZQD_FIELD(next_history_idx), ZQD_FIELD(guilds),
                    ZQD_FIELD(authority_data), ZQD_FIELD(skill_info_list), ZQD_FIELD(donation_config),
                    ZQD_FIELD(mileage_levels), ZQD_FIELD(departures));

namespace {

constexpr const char* kFileName = "guilds.json";
// Each guild's own file: "guild-<number>.json".
constexpr const char* kGuildFilePrefix = "guild-";
// The stand-in numbers its players from here on.
constexpr int64_t kFirstPlayerIdx = 10'000'000;

// The summary's field of a sample player whose guild seat its "guild" section still names.
constexpr const char* kSeatWaits = "guild_seat_waits";

// A member record follows its player's account: its name, level and key card. Answers whether it changed.
bool RefreshRecord(const G2C_AccountLoginAck& account, CS_Guild_User& member) {
    const auto level = Narrow<int16_t>(account.level);
    if (member.nickname == account.nick_name && member.account_level == level &&
        member.key_card_idn == account.key_card_idn) {
        return false;
    }
    member.nickname = account.nick_name;
    member.account_level = level;
    member.key_card_idn = account.key_card_idn;
    return true;
}

// Whether a guild stands before another among the guilds by points: by more points, then by a lower number.
bool RanksBefore(const GuildHall::Ranked& a, const GuildHall::Ranked& b) {
    return a.points != b.points ? a.points > b.points : a.number < b.number;
}

DateTime ToTheSecond(DateTime time) {
    return DateTime(time.Ticks() - time.Ticks() % TimeSpan::kTicksPerSecond, time.Kind());
}

// A player member is online while signed in, seen from when it was first found so, and else last seen when it signed
// off: the record changes as the player comes and goes, not at each request, so that a request that changes nothing
// else leaves the hall's file as it is and keeps no answer waiting for a write. Answers whether it changed.
bool MarkPresence(CS_Guild_User& member, bool online, DateTime now, std::optional<DateTime> last_seen) {
    const eGuildUserFlag flags =
        online ? member.guild_user_flag | eGuildUserFlag::Online : member.guild_user_flag & ~eGuildUserFlag::Online;
    DateTime seen = member.last_login_time;
    if (online && !HasAnyFlag(member.guild_user_flag, eGuildUserFlag::Online)) seen = ToTheSecond(now);
    if (!online && last_seen) seen = ToTheSecond(*last_seen);
    if (flags == member.guild_user_flag && seen == member.last_login_time) return false;
    member.guild_user_flag = flags;
    member.last_login_time = seen;
    return true;
}

// The player's own member record follows the account, and the player, who asks, is online.
bool RefreshOwnRecord(Peer& peer, CS_Guild_User& member) {
    const bool is_refreshed = RefreshRecord(Player(peer).State(), member);
    return MarkPresence(member, true, peer.GetServer().Now(), std::nullopt) || is_refreshed;
}

// Puts a sample account into the guild that its "guild" section names, once: the section then no longer names the
// account among the members, so that one who leaves stays out.
Shared<HallGuild> Enrol(Server& server, Account& account, GuildHall& hall) {
    G2C_GuildInfoGetAck& view = account.Section<G2C_GuildInfoGetAck>("guild");
    const auto own = OrEmpty(view.user_list).Find([](const auto& member) { return member->account_idx == 0; });
    if (!own || !view.guild_info) return nullptr;
    view.user_list->Remove(own);
    Shared<HallGuild> guild = hall.Find(view.guild_info->guild_idx);
    if (!guild) {
        guild = MakeShared<HallGuild>();
        guild->info = view.guild_info;
        for (const auto& member : OrEmpty(view.user_list))
            if (member->account_idx != 0) guild->members.Add(member);
        hall.AddGuild(guild);
    }
    const auto member = MakeShared<CS_Guild_User>(*own);
    const Player player(server, account);
    member->account_idx = player.State().player_idx;
    RefreshRecord(player.State(), *member);
    hall.AddMember(*guild, member);
    return guild;
}

const Area kArea([](Routes& routes) {
    routes.on_start.push_back(GuildHall::ReadAtStart);
    routes.summaries[kSeatWaits] = [](Server&, Account& account) {
        if (account.IsOwnPlayer()) return Json();
        const G2C_GuildInfoGetAck& view = account.Section<G2C_GuildInfoGetAck>("guild");
        const bool waits = view.guild_info &&
                           OrEmpty(view.user_list).Exists([](const auto& member) { return member->account_idx == 0; });
        return waits ? Json(true) : Json();
    };
});

}  // namespace

GuildHall& GuildHall::Of(Server& server) {
    GuildHall& hall = server.State<GuildHall>();
    hall.server_ = &server;
    server.NoteStateRead();
    hall.Load();
    hall.EnrolSamplePlayers();
    return hall;
}

// A hall that an earlier kind of stand-in kept moves into its files at once, before the players come.
void GuildHall::ReadAtStart(Server& server) {
    GuildHall& hall = server.State<GuildHall>();
    hall.server_ = &server;
    const bool was_kept = !server.StateFolder().empty() && FileExists(JoinPath(server.StateFolder(), kFileName));
    hall.Load();
    if (!hall.is_split_ && was_kept) hall.Save();
}

// Every player of a sample account that its data seats in a guild takes the seat as soon as the stand-in knows the
// player, whether it has looked at its guild yet or not, so that the other members list it at once. The accounts'
// summaries name those whose seat waits.
void GuildHall::EnrolSamplePlayers() {
    Accounts& accounts = server_->GetAccounts();
    bool enrolled = false;
    for (Account* account : accounts.WithSummaryField(kSeatWaits)) {
        accounts.TryRead(*account, [&](Account& read) {
            if (GuildOfMember(Player(*server_, read).State().player_idx)) return;
            enrolled = Enrol(*server_, read, *this) != nullptr || enrolled;
        });
    }
    if (enrolled) Save();
}

// A guild's own file takes the place of the guild of its number that "guilds.json" kept, as a hall of an earlier kind
// kept them all; one without its information was removed. The guilds that "guilds.json" still keeps move to their own
// files at the next save.
void GuildHall::Load() {
    if (std::exchange(loaded_, true)) return;
    LoadStateFile(*server_, kFileName, "guilds", file_);
    is_split_ = file_.guilds.IsEmpty();
    for (Shared<CS_Guild_User>& departure : std::exchange(file_.departures, {}))
        departures_[departure->account_idx] = std::move(departure);
    for (auto& [number, json] : ReadNumberedStateFiles(*server_, kGuildFilePrefix)) {
        const auto kept = MakeShared<HallGuild>();
        try {
            VRL::ReadJson(json, *kept, {.ignore_unknown_keys = true});
        } catch (const std::exception& error) {
            LogError(Format("Stand-in: the guild file {0} does not read: {1}",
                            NumberedStateFile(kGuildFilePrefix, number), error.what()));
            continue;
        }
        file_.guilds.RemoveAll([&](const auto& guild) { return guild->info && guild->info->guild_idx == number; });
        if (kept->info && kept->info->guild_idx == number) file_.guilds.Add(kept);
    }
    TakeSampleBattles();
    for (const Shared<HallGuild>& guild : file_.guilds) Index(guild);
}

void GuildHall::Index(const Shared<HallGuild>& guild) {
    if (!guild->info) return;
    const int64_t number = guild->info->guild_idx;
    const auto place =
        std::ranges::lower_bound(by_number_, number, {}, [](const auto& each) { return each->info->guild_idx; });
    by_number_.insert(place, guild);
    Rank(guild);
    by_name_.emplace(ToUpper(guild->info->guild_name), guild);
    for (const auto& member : guild->members) by_member_.emplace(member->account_idx, guild);
    for (const auto& waiting : guild->waiting) requests_of_[waiting->account_idx].insert(number);
    for (const auto& former : guild->former) former_of_[former->account_idx].insert(number);
    const std::string folded = FoldedName(guild->info->guild_name);
    for (size_t i = 0; i + 3 <= folded.size(); ++i) by_trigram_[folded.substr(i, 3)].insert(number);
}

void GuildHall::Unindex(const HallGuild& guild) {
    if (!guild.info) return;
    const int64_t number = guild.info->guild_idx;
    std::erase_if(by_number_, [&](const auto& each) { return each.Get() == &guild; });
    Unrank(number);
    if (const auto named = by_name_.find(ToUpper(guild.info->guild_name));
        named != by_name_.end() && named->second.Get() == &guild) {
        by_name_.erase(named);
    }
    for (const auto& member : guild.members) {
        if (const auto found = by_member_.find(member->account_idx);
            found != by_member_.end() && found->second.Get() == &guild) {
            by_member_.erase(found);
        }
    }
    const auto drop = [&](std::map<int64_t, std::set<int64_t>>& index, int64_t account_idx) {
        const auto found = index.find(account_idx);
        if (found == index.end()) return;
        found->second.erase(number);
        if (found->second.empty()) index.erase(found);
    };
    for (const auto& waiting : guild.waiting) drop(requests_of_, waiting->account_idx);
    for (const auto& former : guild.former) drop(former_of_, former->account_idx);
    const std::string folded = FoldedName(guild.info->guild_name);
    for (size_t i = 0; i + 3 <= folded.size(); ++i) {
        const auto found = by_trigram_.find(std::string_view(folded).substr(i, 3));
        if (found == by_trigram_.end()) continue;
        found->second.erase(number);
        if (found->second.empty()) by_trigram_.erase(found);
    }
}

void GuildHall::Rank(const Shared<HallGuild>& guild) {
    const Ranked ranked{guild->info->guild_point, guild->info->guild_idx, guild};
    by_points_.insert(std::ranges::lower_bound(by_points_, ranked, RanksBefore), ranked);
    ranked_points_[ranked.number] = ranked.points;
}

void GuildHall::Unrank(int64_t number) {
    const auto points = ranked_points_.find(number);
    if (points == ranked_points_.end()) return;
    const auto place = std::ranges::lower_bound(by_points_, Ranked{points->second, number}, RanksBefore);
    if (place != by_points_.end() && place->number == number) by_points_.erase(place);
    ranked_points_.erase(points);
}

// A hall kept before its guilds held their battles has a sample guild without any: it takes them from the sample, as
// its members' accounts held them then. A guild that players founded has none in the sample and stays without.
void GuildHall::TakeSampleBattles() {
    const auto lacks_battles = [](const HallGuild& guild) {
        return guild.battles.IsEmpty() && !guild.boss_config && guild.boss_raids.IsEmpty() &&
               !guild.crack_boss_config && guild.crack_bosses.IsEmpty();
    };
    if (!file_.guilds.Exists([&](const auto& guild) { return lacks_battles(*guild); })) return;
    GuildHallFile sample;
    server_->Data().Load("guilds", sample);
    for (const Shared<HallGuild>& guild : file_.guilds) {
        if (!guild->info || !lacks_battles(*guild)) continue;
        const auto found = sample.guilds.Find(
            [&](const auto& each) { return each->info && each->info->guild_idx == guild->info->guild_idx; });
        if (!found) continue;
        guild->battles = found->battles;
        guild->boss_config = found->boss_config;
        guild->boss_raids = found->boss_raids;
        guild->crack_boss_config = found->crack_boss_config;
        guild->crack_bosses = found->crack_bosses;
        // Every guild is written again at the next save.
        is_split_ = false;
    }
}

// A guild's request may save the hall several times, and a burst of requests many more: it is written once, with the
// accounts, before the answers leave.
void GuildHall::Save() {
    is_saving_ = true;
    server_->SaveWithAccounts(this, [this] { WriteChanged(); });
}

// The guilds handed out in a round that saved the hall, in their own files, and the rest of the hall without them. A
// round that only read guilds writes nothing and compares nothing.
void GuildHall::WriteChanged() {
    if (!std::exchange(is_saving_, false)) {
        touched_.clear();
        return;
    }
    if (!std::exchange(is_split_, true)) {
        for (const Shared<HallGuild>& guild : file_.guilds) Touch(*guild);
    }
    for (const auto& [number, guild] : std::exchange(touched_, {}))
        SaveStateFile(*server_, NumberedStateFile(kGuildFilePrefix, number), *guild);
    List<Shared<HallGuild>> guilds;
    std::swap(guilds, file_.guilds);
    for (const auto& [account_idx, departure] : departures_) file_.departures.Add(departure);
    try {
        SaveStateFile(*server_, kFileName, file_);
    } catch (...) {
        std::swap(guilds, file_.guilds);
        file_.departures.Clear();
        throw;
    }
    std::swap(guilds, file_.guilds);
    file_.departures.Clear();
}

void GuildHall::Touch(const HallGuild& guild) {
    if (!guild.info) return;
    const auto found = std::ranges::lower_bound(by_number_, guild.info->guild_idx, {},
                                                [](const auto& each) { return each->info->guild_idx; });
    if (found == by_number_.end() || found->Get() != &guild) return;
    touched_[guild.info->guild_idx] = *found;
    // Written at the end of the round if the round saves the hall and it has changed; else forgotten then.
    server_->SaveWithAccounts(this, [this] { WriteChanged(); });
}

Shared<HallGuild> GuildHall::Find(int64_t guild_idx) {
    const int place = PlaceOf(guild_idx);
    if (place < 0) return nullptr;
    Touch(*by_number_[place]);
    return by_number_[place];
}

Shared<HallGuild> GuildHall::FindByName(const std::string& name) {
    const auto found = by_name_.find(ToUpper(name));
    if (found == by_name_.end()) return nullptr;
    Touch(*found->second);
    return found->second;
}

Shared<HallGuild> GuildHall::GuildOfMember(int64_t account_idx) {
    const auto found = by_member_.find(account_idx);
    if (found == by_member_.end()) return nullptr;
    Touch(*found->second);
    return found->second;
}

int GuildHall::PlaceOf(int64_t guild_idx) const {
    const auto found =
        std::ranges::lower_bound(by_number_, guild_idx, {}, [](const auto& each) { return each->info->guild_idx; });
    if (found == by_number_.end() || (*found)->info->guild_idx != guild_idx) return -1;
    return static_cast<int>(found - by_number_.begin());
}

int GuildHall::PointsPlaceOf(const HallGuild& guild) const {
    if (!guild.info) return -1;
    const auto points = ranked_points_.find(guild.info->guild_idx);
    if (points == ranked_points_.end()) return -1;
    const auto place = std::ranges::lower_bound(by_points_, Ranked{points->second, points->first}, RanksBefore);
    if (place == by_points_.end() || place->guild.Get() != &guild) return -1;
    return static_cast<int>(place - by_points_.begin());
}

// The text is looked for among the guilds that hold its rarest run of three bytes.
List<Shared<HallGuild>> GuildHall::WithNameHolding(const std::string& folded, int most) {
    List<Shared<HallGuild>> found;
    const auto holds = [&](const HallGuild& guild) {
        return FoldedName(guild.info->guild_name).find(folded) != std::string::npos;
    };
    if (folded.size() < 3) return found;
    const std::set<int64_t>* rarest = nullptr;
    for (size_t i = 0; i + 3 <= folded.size(); ++i) {
        const auto holders = by_trigram_.find(std::string_view(folded).substr(i, 3));
        if (holders == by_trigram_.end()) return found;
        if (!rarest || holders->second.size() < rarest->size()) rarest = &holders->second;
    }
    for (const int64_t number : *rarest) {
        if (found.Count() >= most) break;
        const Shared<HallGuild>& guild = by_number_[PlaceOf(number)];
        if (holds(*guild)) found.Add(guild);
    }
    return found;
}

List<Shared<HallGuild>> GuildHall::RequestedBy(int64_t account_idx) {
    List<Shared<HallGuild>> found;
    if (const auto numbers = requests_of_.find(account_idx); numbers != requests_of_.end()) {
        for (const int64_t number : numbers->second) found.Add(by_number_[PlaceOf(number)]);
    }
    return found;
}

List<Shared<HallGuild>> GuildHall::FormerlyOf(int64_t account_idx) {
    List<Shared<HallGuild>> found;
    if (const auto numbers = former_of_.find(account_idx); numbers != former_of_.end()) {
        for (const int64_t number : numbers->second) found.Add(by_number_[PlaceOf(number)]);
    }
    return found;
}

void GuildHall::AddGuild(const Shared<HallGuild>& guild) {
    file_.guilds.Add(guild);
    Index(guild);
    Touch(*guild);
    Save();
}

void GuildHall::SetPoints(HallGuild& guild, int32_t points) {
    const int place = guild.info ? PlaceOf(guild.info->guild_idx) : -1;
    if (place < 0 || by_number_[place].Get() != &guild) {
        if (guild.info) guild.info->guild_point = points;
        return;
    }
    Unrank(guild.info->guild_idx);
    guild.info->guild_point = points;
    Rank(by_number_[place]);
    Touch(guild);
    Save();
}

// Its file stays, without the guild's information, so that the next start leaves the guild out.
void GuildHall::RemoveGuild(const Shared<HallGuild>& guild) {
    if (!guild->info) return;
    file_.guilds.Remove(guild);
    Unindex(*guild);
    touched_[guild->info->guild_idx] = MakeShared<HallGuild>();
    Save();
}

void GuildHall::AddMember(HallGuild& guild, const Shared<CS_Guild_User>& member) {
    guild.members.Add(member);
    // A member of a guild again has nothing left to hear of the one it was removed from or that was destroyed.
    departures_.erase(member->account_idx);
    Touch(guild);
    Save();
    const int place = guild.info ? PlaceOf(guild.info->guild_idx) : -1;
    if (place >= 0 && by_number_[place].Get() == &guild) by_member_.emplace(member->account_idx, by_number_[place]);
}

void GuildHall::RemoveMember(HallGuild& guild, const Shared<CS_Guild_User>& member) {
    guild.members.Remove(member);
    Touch(guild);
    Save();
    const auto found = by_member_.find(member->account_idx);
    if (found == by_member_.end() || found->second.Get() != &guild) return;
    by_member_.erase(found);
}

void GuildHall::AddRequest(HallGuild& guild, const Shared<CS_Guild_Wait_User>& waiting, DateTime made) {
    guild.waiting.Add(waiting);
    const auto when = MakeShared<JoinRequestMade>();
    when->account_idx = waiting->account_idx;
    when->time = made;
    guild.requests_made.Add(when);
    Touch(guild);
    Save();
    if (guild.info) requests_of_[waiting->account_idx].insert(guild.info->guild_idx);
}

bool GuildHall::RemoveRequest(HallGuild& guild, int64_t account_idx) {
    const bool removed =
        guild.waiting.RemoveAll([&](const auto& each) { return each->account_idx == account_idx; }) > 0;
    guild.requests_made.RemoveAll([&](const auto& each) { return each->account_idx == account_idx; });
    if (!removed) return false;
    Touch(guild);
    Save();
    const auto found = requests_of_.find(account_idx);
    if (found != requests_of_.end() && guild.info) {
        found->second.erase(guild.info->guild_idx);
        if (found->second.empty()) requests_of_.erase(found);
    }
    return true;
}

void GuildHall::RemoveRequests(int64_t account_idx) {
    for (const Shared<HallGuild>& guild : RequestedBy(account_idx)) RemoveRequest(*guild, account_idx);
}

Shared<CS_Guild_User> GuildHall::DepartureOf(int64_t account_idx) const {
    const auto found = departures_.find(account_idx);
    return found == departures_.end() ? nullptr : found->second;
}

void GuildHall::AddDeparture(const Shared<CS_Guild_User>& departure) {
    departures_[departure->account_idx] = departure;
    Save();
}

void GuildHall::RemoveDeparture(int64_t account_idx) {
    if (departures_.erase(account_idx) > 0) Save();
}

void GuildHall::AddFormer(HallGuild& guild, const Shared<CS_Guild_User>& former) {
    guild.former.RemoveAll([&](const auto& each) { return each->account_idx == former->account_idx; });
    guild.former.Add(former);
    Touch(guild);
    Save();
    if (guild.info) former_of_[former->account_idx].insert(guild.info->guild_idx);
}

void GuildHall::RemoveFormer(HallGuild& guild, int64_t account_idx) {
    if (guild.former.RemoveAll([&](const auto& each) { return each->account_idx == account_idx; }) == 0) return;
    Touch(guild);
    Save();
    const auto found = former_of_.find(account_idx);
    if (found != former_of_.end() && guild.info) {
        found->second.erase(guild.info->guild_idx);
        if (found->second.empty()) former_of_.erase(found);
    }
}

Shared<GuildMileageLevel> GuildHall::MileageLevelOf(const HallGuild& guild) const {
    return MileageLevel(guild.mileage_level);
}

Shared<GuildMileageLevel> GuildHall::MileageLevel(int32_t level) const {
    return file_.mileage_levels.AtOr(level - 1);
}

eGuildAuthority GuildHall::AuthorityOf(eGuildUserType user_type) const {
    eGuildAuthority authority = eGuildAuthority::None;
    for (const auto& entry : file_.authority_data)
        if (HasAnyFlag(user_type, entry->user_type)) authority = authority | entry->authority_list;
    return authority;
}

void GuildHall::AddHistory(HallGuild& guild, eGuildHistoryType type, const std::string& nickname, int key_card_idn,
                           int value_1, int value_2, DateTime time) {
    const auto entry = MakeShared<CS_Guild_History>();
    entry->history_idx = file_.next_history_idx++;
    entry->history_type = type;
    entry->user_nick_name = nickname;
    entry->user_key_card_idn = key_card_idn;
    entry->history_value_1 = value_1;
    entry->history_value_2 = value_2;
    entry->history_time = time == DateTime() ? server_->Now() : time;
    guild.history.Add(entry);
    // A guild keeps its newest entries, as many as the configuration's limit of the history.
    const auto& config = LoginConfig(*server_).guild_config;
    if (config && config->max_history_count > 0 && guild.history.Count() > config->max_history_count)
        guild.history.RemoveRange(0, guild.history.Count() - config->max_history_count);
    Touch(guild);
    Save();
}

// Of each raid the later opening stands, as a new opening replaces the raid's last.
void GuildHall::TakeRaidsOpenedInAccount(HallGuild& guild, Account& account) {
    if (!account.HasBegun("guild_boss")) return;
    auto& kept = account.Section<G2C_GuildBossRaidInfoGetAck>("guild_boss");
    if (!kept.raid_value_list) return;
    for (const Shared<CS_GuildBossRaidValue>& opened : *kept.raid_value_list) {
        const auto held = guild.boss_raids.Find([&](const auto& each) { return each->raid_idn == opened->raid_idn; });
        if (held && held->open_time >= opened->open_time) continue;
        if (held) guild.boss_raids.Remove(held);
        guild.boss_raids.Add(opened);
    }
    kept.raid_value_list = nullptr;
    Touch(guild);
    Save();
}

Shared<HallGuild> MemberGuild(Peer& peer, Shared<CS_Guild_User>* member) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const int64_t me = Player(peer).State().player_idx;
    Shared<HallGuild> guild = hall.GuildOfMember(me);
    if (!guild) guild = Enrol(peer.GetServer(), peer.GetAccount(), hall);
    if (member) *member = nullptr;
    if (!guild) return nullptr;
    hall.TakeRaidsOpenedInAccount(*guild, peer.GetAccount());
    const auto own = guild->members.Find([&](const auto& each) { return each->account_idx == me; });
    bool is_changed = RefreshOwnRecord(peer, *own);
    if (own->IsUserType(eGuildUserType::Master) && guild->info->master_nickname != own->nickname) {
        guild->info->master_nickname = own->nickname;
        is_changed = true;
    }
    if (is_changed) hall.Save();
    if (member) *member = own;
    return guild;
}

void RenameInGuilds(Peer& peer) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const G2C_AccountLoginAck& account = Player(peer).State();
    for (const auto& guild : hall.RequestedBy(account.player_idx)) {
        for (const auto& waiting : guild->waiting)
            if (waiting->account_idx == account.player_idx) waiting->nickname = account.nick_name;
        hall.Touch(*guild);
    }
    MemberGuild(peer);
    hall.Save();
}

namespace {

// The requests of the guild that have lapsed by now: those of the accounts that asked that many days ago or longer.
List<int64_t> Lapsed(Peer& peer, const HallGuild& guild) {
    List<int64_t> lapsed;
    const auto& config = Player(peer).Config().guild_config;
    const int days = config ? config->max_joinrequestdays : 0;
    if (days <= 0) return lapsed;
    const DateTime now = peer.GetServer().Now();
    for (const auto& made : guild.requests_made)
        if (made->time.AddDays(days) <= now) lapsed.Add(made->account_idx);
    return lapsed;
}

}  // namespace

void LapseRequests(Peer& peer, HallGuild& guild) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    for (const int64_t account_idx : Lapsed(peer, guild)) hall.RemoveRequest(guild, account_idx);
}

void LapseOwnRequests(Peer& peer) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    for (const Shared<HallGuild>& guild : hall.RequestedBy(Player(peer).State().player_idx))
        LapseRequests(peer, *guild);
}

int64_t CheckGuild(Peer& peer) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const bool enrolled = hall.GuildOfMember(Player(peer).State().player_idx) != nullptr;
    const Shared<HallGuild> guild = MemberGuild(peer);
    // A sample member placed in its guild just now stays there.
    if (guild && !enrolled) hall.Save();
    int64_t& checked = Player(peer).PostState().checked_guild_idx;
    checked = guild && guild->info ? guild->info->guild_idx : 0;
    return checked;
}

bool IsPlayerMember(const CS_Guild_User& member) {
    return member.account_idx >= kFirstPlayerIdx;
}

G2C_GuildInfoGetAck& GuildOf(Peer& peer) {
    auto& view = peer.GetAccount().Section<G2C_GuildInfoGetAck>("guild");
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    Server& server = peer.GetServer();
    const Shared<HallGuild> guild = MemberGuild(peer);
    view.guild_info = guild ? guild->info : nullptr;
    view.user_list = ShareList(guild ? guild->members : List<Shared<CS_Guild_User>>());
    bool is_changed = false;
    for (const auto& member : *view.user_list) {
        // Online are the players signed in, whom an invitation can reach; the sample's other members never are.
        const bool online = IsPlayerMember(*member) && SignedIn(server, member->account_idx);
        std::optional<DateTime> seen;
        const std::optional<PlayerRow> row =
            online || !IsPlayerMember(*member) ? std::nullopt : RowOfPlayer(server, member->account_idx);
        if (row && row->last_seen != DateTime::MinValue()) seen = row->last_seen;
        is_changed |= MarkPresence(*member, online, server.Now(), seen);
    }
    view.authority_data = ShareList(hall.File().authority_data);
    view.info_list = ShareList(hall.File().skill_info_list);
    Player(peer).PostState().checked_guild_idx = guild ? guild->info->guild_idx : 0;
    if (is_changed) hall.Save();
    return view;
}

std::string FoldedName(std::string_view name) {
    return ToLower(Replace(name, " ", ""));
}

}  // namespace zqd::standin
