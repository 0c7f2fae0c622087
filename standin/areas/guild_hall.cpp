// The hall of all guilds: read from the state folder or begun from the sample data, and the player's view of their
// own guild. A sample account that begins in a guild names it in its "guild" section, with the player as the member
// without an account number.

#include <exception>
#include <optional>
#include <set>

#include "base/checked.h"
#include "base/files.h"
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
#include "standin/server.h"

namespace zqd::standin {

ZQD_DESCRIBE_RECORD(MileageRewardDue, Record, ZQD_FIELD(account_idx), ZQD_FIELD(level));
ZQD_DESCRIBE_RECORD(HallGuild, Record, ZQD_FIELD(info), ZQD_FIELD(members), ZQD_FIELD(waiting), ZQD_FIELD(skills),
                    ZQD_FIELD(history), ZQD_FIELD(banned), ZQD_FIELD(former), ZQD_FIELD(mileage_level),
                    ZQD_FIELD(mileage_value), ZQD_FIELD(mileage_donors), ZQD_FIELD(mileage_rewards_due),
                    ZQD_FIELD(board_unread), ZQD_FIELD(battles), ZQD_FIELD(boss_config), ZQD_FIELD(boss_raids),
                    ZQD_FIELD(crack_boss_config), ZQD_FIELD(crack_bosses));
ZQD_DESCRIBE_RECORD(GuildMileageLevel, Record, ZQD_FIELD(complete_value), ZQD_FIELD(info));
ZQD_DESCRIBE_RECORD(GuildHallFile, Record, ZQD_FIELD(next_guild_idx), ZQD_FIELD(next_history_idx), ZQD_FIELD(guilds),
                    ZQD_FIELD(authority_data), ZQD_FIELD(skill_info_list), ZQD_FIELD(donation_config),
                    ZQD_FIELD(mileage_levels), ZQD_FIELD(departures));

namespace {

constexpr const char* kFileName = "guilds.json";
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
        hall.File().guilds.Add(guild);
    }
    const auto member = MakeShared<CS_Guild_User>(*own);
    const Player player(server, account);
    member->account_idx = player.State().player_idx;
    RefreshRecord(player.State(), *member);
    guild->members.Add(member);
    return guild;
}

const Area kArea([](Routes& routes) {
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
    hall.Load();
    hall.EnrolSamplePlayers();
    return hall;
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

void GuildHall::Load() {
    if (std::exchange(loaded_, true)) return;
    LoadStateFile(*server_, kFileName, "guilds", file_);
    TakeSampleBattles();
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
    }
}

// A guild's request may save the hall several times, and a burst of requests many more: it is written once, with the
// accounts, before the answers leave.
void GuildHall::Save() {
    server_->SaveWithAccounts(this, [this] { SaveStateFile(*server_, kFileName, file_); });
}

Shared<HallGuild> GuildHall::Find(int64_t guild_idx) const {
    return file_.guilds.Find([&](const auto& guild) { return guild->info && guild->info->guild_idx == guild_idx; });
}

Shared<HallGuild> GuildHall::FindByName(const std::string& name) const {
    const std::string wanted = ToUpper(name);
    return file_.guilds.Find(
        [&](const auto& guild) { return guild->info && ToUpper(guild->info->guild_name) == wanted; });
}

Shared<HallGuild> GuildHall::GuildOfMember(int64_t account_idx) const {
    return file_.guilds.Find([&](const auto& guild) {
        return guild->members.Exists([&](const auto& member) { return member->account_idx == account_idx; });
    });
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
    for (const auto& guild : hall.File().guilds) {
        for (const auto& waiting : guild->waiting)
            if (waiting->account_idx == account.player_idx) waiting->nickname = account.nick_name;
    }
    MemberGuild(peer);
    hall.Save();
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
    std::set<int64_t> signed_in;
    for (Peer* player : SignedInPlayers(server)) signed_in.insert(PlayerNumber(*player));
    bool is_changed = false;
    for (const auto& member : *view.user_list) {
        // Online are the players signed in, whom an invitation can reach; the sample's other members never are.
        const bool online = IsPlayerMember(*member) && signed_in.contains(member->account_idx);
        std::optional<DateTime> seen;
        Account* account = online || !IsPlayerMember(*member) ? nullptr : PlayerAccount(server, member->account_idx);
        if (account) server.GetAccounts().TryRead(*account, [&](Account& read) { seen = LastSeen(server, read); });
        is_changed |= MarkPresence(*member, online, server.Now(), seen);
    }
    view.authority_data = ShareList(hall.File().authority_data);
    view.info_list = ShareList(hall.File().skill_info_list);
    Player(peer).PostState().checked_guild_idx = guild ? guild->info->guild_idx : 0;
    if (is_changed) hall.Save();
    return view;
}

}  // namespace zqd::standin
