// Finding a guild: the recommended guilds page by page, the search by name, another guild's members, the requests
// to join and their cancelling, and the founding of a guild.

#include <algorithm>

#include "base/checked.h"
#include "base/guards.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "net/frame.h"
#include "net/packets/account_login.h"
#include "net/packets/guild.h"
#include "net/packets/reward.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/player_text_rules.h"

namespace zqd::standin {

namespace {

// Answers a player who looks for, joins or founds a guild: each handler fills one reply from the
// server's GuildHall and sends it. The listing handlers turn guilds into rows with ListEntry and
// number them through OtherGuilds, so a guild has the same row number in the recommendations, the
// search and the player's own requests. JoinRequest leaves the joining rules to Join, which either
// adds the player as a member at once or puts an entry on the guild's waiting list. Joining,
// cancelling and a successful founding save the hall before the reply goes out.
const CS_GuildConfig& ConfigOf(Peer& peer) {
    // The guild configuration is dereferenced unchecked, so it must be set before any of these
    // handlers runs.
    return *Player(peer).Config().guild_config;
}

// The player's number doubles as the account_idx by which guilds know their members, waiting
// players and former members.
int64_t Me(Peer& peer) {
    return Player(peer).State().player_idx;
}

// The guild's info must be set. The caller gives the row number: a place counted from 1 in the
// lists, or 0 where the guild is shown on its own.
Shared<CS_GuildListData> ListEntry(const HallGuild& guild, int64_t row_num) {
    const auto entry = MakeShared<CS_GuildListData>();
    const CS_GuildData& info = *guild.info;
    entry->guild_idx = info.guild_idx;
    entry->name = info.guild_name;
    entry->introduction = info.introduction;
    entry->master_name = info.master_nickname;
    entry->join_type = info.join_type;
    entry->user_max_count = info.user_max_count;
    // Counted from the member list itself, so it agrees with the count that Join holds against
    // user_max_count.
    entry->user_count = guild.members.Count();
    entry->emblem = info.emblem;
    entry->row_num = row_num;
    entry->level = info.guild_level;
    entry->open_skill_info = info.open_skill_info;
    // A guild that keeps its skills closed sends an empty list, and the flag above tells the
    // client why.
    entry->guild_skill_list = ShareList(info.open_skill_info ? guild.skills : List<Shared<CS_Guild_Skill>>());
    return entry;
}

bool HasRequested(const HallGuild& guild, int64_t account_idx) {
    return guild.waiting.Exists([&](const auto& waiting) { return waiting->account_idx == account_idx; });
}

// The guilds that the player may look at are the hall's by their numbers, but for the player's own: each guild's row
// counts its place among them from 1.
class OtherGuilds {
public:
    // The own guild's place is looked up once, so an object of this class serves one request and
    // must not be kept while guilds are added to or removed from the hall.
    explicit OtherGuilds(Peer& peer) : hall_(GuildHall::Of(peer.GetServer())) {
        const Shared<HallGuild> own = hall_.GuildOfMember(Me(peer));
        own_ = own && own->info ? hall_.PlaceOf(own->info->guild_idx) : -1;
    }

    int64_t Count() const { return static_cast<int64_t>(hall_.ByNumber().size()) - (own_ >= 0 ? 1 : 0); }
    // The guild at that place among them, counted from 0.
    const Shared<HallGuild>& At(int64_t place) const {
        // Steps over the player's own guild. With the own guild at place 2, places 0 and 1 stay as
        // they are, while place 2 gives the hall's guild 3.
        return hall_.ByNumber()[static_cast<size_t>(own_ >= 0 && place >= own_ ? place + 1 : place)];
    }
    bool IsOwn(const HallGuild& guild) const { return own_ >= 0 && hall_.ByNumber()[own_].Get() == &guild; }
    // The row of a guild other than the player's own.
    int64_t RowOf(const HallGuild& guild) const {
        // The reverse of At, plus one. With the own guild at place 2, the hall's guild 3 gets row
        // 3 - 1 + 1 = 3, the row that Recommend gives it as i + 1 for i = 2.
        const int place = hall_.PlaceOf(guild.info->guild_idx);
        return place - (own_ >= 0 && place > own_ ? 1 : 0) + 1;
    }

private:
    GuildHall& hall_;
    // An index into the hall's guilds by number, or negative when the player has no guild and
    // nothing is to be skipped.
    int own_ = -1;
};

// The batch of guilds after the row that the client has shown last.
void Recommend(Peer& peer, const C2G_GuildRecommendGet& request) {
    G2C_GuildRecommendGetAck reply;
    reply.guild_list = ShareList<Shared<CS_GuildListData>>();
    const OtherGuilds guilds(peer);
    const int batch = ConfigOf(peer).max_recommendcount;
    // Rows count from 1 and places from 0, so the last row shown is also the next place to show:
    // after row 10, a batch of 5 holds rows 11 to 15. The clamp turns a negative row into the
    // start, and one past the end into an empty answer.
    for (int64_t i = std::clamp<int64_t>(request.last_get_rownum, 0, guilds.Count());
         i < guilds.Count() && reply.guild_list->Count() < batch; ++i) {
        reply.guild_list->Add(ListEntry(*guilds.At(i), i + 1));
    }
    peer.Send(reply);
}

// Every guild whose name holds the text, whatever its case and its blanks: the client sends the text without blanks,
// and some sample guilds' names have them. A text without blanks that is shorter or longer than a guild's name may be,
// which the client does not send, finds none. A text that more guilds hold than one answer can list finds the first
// of them by number, as many as it can list.
void Search(Peer& peer, const C2G_GuildSearch& request) {
    G2C_GuildSearchAck reply;
    reply.guild_data_list = ShareList<Shared<CS_GuildListData>>();
    const std::string folded = FoldedName(request.guild_name);
    // Blanks do not count towards the length here, so "A b" counts as 2. Create measures the name
    // as it was typed.
    const int length = Utf16Length(Replace(request.guild_name, " ", ""));
    if (length < ConfigOf(peer).guildname_min || length > ConfigOf(peer).guildname_max) return peer.Send(reply);
    const OtherGuilds guilds(peer);
    // Each row holds at least its guild's and its row's numbers.
    constexpr int kMostRows = VRL::kMaxScrambledFrameSize / 16;
    List<Shared<CS_GuildListData>> rows;
    // One more than an answer can hold is asked for, because the player's own guild may be among
    // those found and is then dropped.
    for (const auto& guild : GuildHall::Of(peer.GetServer()).WithNameHolding(folded, kMostRows + 1)) {
        if (!guilds.IsOwn(*guild)) rows.Add(ListEntry(*guild, guilds.RowOf(*guild)));
    }
    // Besides testing the size, each call leaves its rows in the reply, so the last call decides
    // what is sent.
    const auto fitting = [&](int count) {
        reply.guild_data_list = ShareList(rows.Range(0, count));
        return peer.Fits(reply);
    };
    if (!fitting(rows.Count())) {
        // The most rows that fit, found by halves: `fits` rows fit, `over` do not.
        int fits = 0;
        int over = rows.Count();
        // With 10 rows of which 6 fit, the halves try 5 (fits), 7 (does not) and 6 (fits), then
        // stop with fits at 6 and over at 7. That no rows fit is taken for granted and never
        // tried.
        while (over - fits > 1) {
            const int middle = fits + (over - fits) / 2;
            (fitting(middle) ? fits : over) = middle;
        }
        // The last trial may have been one that did not fit, so the reply is filled again with the
        // count that did.
        fitting(fits);
    }
    peer.Send(reply);
}

void MyJoinRequests(Peer& peer, const C2G_GuildMyJoinRequestList&) {
    // Comes before the list is read, so that a request it removes is no longer shown.
    LapseOwnRequests(peer);
    G2C_GuildMyJoinRequestListAck reply;
    reply.my_joinrequest_list = ShareList<Shared<CS_GuildListData>>();
    const OtherGuilds guilds(peer);
    for (const auto& guild : GuildHall::Of(peer.GetServer()).RequestedBy(Me(peer))) {
        if (!guilds.IsOwn(*guild)) reply.my_joinrequest_list->Add(ListEntry(*guild, guilds.RowOf(*guild)));
    }
    peer.Send(reply);
}

void UserList(Peer& peer, const C2G_GuildUserListGet& request) {
    G2C_GuildUserListGetAck reply;
    reply.guild_idx = request.guild_idx;
    const Shared<HallGuild> guild = GuildHall::Of(peer.GetServer()).Find(request.guild_idx);
    // A number that the hall does not know is answered as a deleted guild, with an empty member
    // list.
    reply.result = guild ? eGuildResult::Success : eGuildResult::IsDeleted;
    reply.user_list = ShareList(guild ? guild->members : List<Shared<CS_Guild_User>>());
    peer.Send(reply);
}

void ShortInfo(Peer& peer, const C2G_GuildShortInfoGet& request) {
    G2C_GuildShortInfoGetAck reply;
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const Shared<HallGuild> guild = hall.Find(request.guild_idx);
    reply.result = guild ? eGuildResult::Success : eGuildResult::IsDeleted;
    // Row 0 lies outside the lists' numbering, which starts at 1. For an unknown guild the data
    // stays unset.
    if (guild) reply.guild_data = ListEntry(*guild, 0);
    reply.user_list = ShareList(guild ? guild->members : List<Shared<CS_Guild_User>>());
    reply.guild_skill_info_list = ShareList(hall.File().skill_info_list);
    peer.Send(reply);
}

// Only builds the record from the player's login state; the caller puts it into a guild. Join also
// uses it as the source of a waiting entry.
Shared<CS_Guild_User> NewMember(Peer& peer, eGuildUserType user_type) {
    const G2C_AccountLoginAck& account = Player(peer).State();
    const auto member = MakeShared<CS_Guild_User>();
    member->account_idx = account.player_idx;
    member->nickname = account.nick_name;
    member->account_level = Narrow<int16_t>(account.level);
    member->key_card_idn = account.key_card_idn;
    member->guild_user_type = user_type;
    // One reading of the clock serves all three times, so they are equal in a new member.
    member->last_login_time = member->join_time = member->last_update_time = peer.GetServer().Now();
    member->guild_user_flag = eGuildUserFlag::Online;
    return member;
}

// One removed from the guild may ask again once the configured days have passed since, as the refusal tells the
// player; a removal whose time was not kept bars on. A removal that has run out is forgotten.
bool IsBarred(Peer& peer, HallGuild& guild, int64_t account_idx, DateTime now) {
    // The banned list decides first: without an entry there, a former member's record of a removal
    // bars nobody.
    if (!guild.banned.Contains(account_idx)) return false;
    const auto removal = guild.former.Find([&](const auto& former) {
        return former->account_idx == account_idx && former->IsUserType(eGuildUserType::Ban);
    });
    const TimeSpan bar = TimeSpan::FromDays(ConfigOf(peer).banuser_rejoin_request_days);
    // With 3 days configured, a removal on the 1st at 10:00 bars until the 4th at 10:00, and at
    // that very moment the player may ask again.
    if (!removal || removal->ban_time == DateTime::MinValue() || now < removal->ban_time + bar) return true;
    // This changes the guild, so the caller has to save the hall even if the request is then
    // refused for another reason.
    guild.banned.Remove(account_idx);
    return false;
}

// The caller has made sure that the player is in no guild. The checks run from the player's past
// to the guild's room and only then to its way of joining, and the first that fails names the
// refusal.
eGuildResult Join(Peer& peer, HallGuild& guild) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    LapseOwnRequests(peer);
    const int64_t me = Me(peer);
    const DateTime now = peer.GetServer().Now();
    if (IsBarred(peer, guild, me, now)) return eGuildResult::BanUserCannotJoinRequest;
    // One who left a guild may join one again only after the configured hours.
    const TimeSpan wait = TimeSpan::FromHours(ConfigOf(peer).rejoin_requesthour);
    // Looks through every guild that the player has been in, not just this one: leaving one guild
    // delays joining any other.
    for (const auto& each : hall.FormerlyOf(me)) {
        // Only a departure of the player's own will counts. With 24 hours configured, 23 hours
        // after it the request is refused, and at 24 it goes through.
        const bool has_left_lately = each->former.Exists([&](const auto& former) {
            return former->account_idx == me && former->IsUserType(eGuildUserType::Withdraw) &&
                   now < former->last_update_time + wait;
        });
        if (has_left_lately) return eGuildResult::JoinTimeLimit;
    }
    // Holds for both ways of joining, so a full guild takes no waiting requests either.
    if (guild.members.Count() >= guild.info->user_max_count) return eGuildResult::UserFull;
    switch (guild.info->join_type) {
        case eGuildJoinType::FreeJoin: {
            const auto member = NewMember(peer, eGuildUserType::Normal);
            hall.AddMember(guild, member);
            hall.RemoveFormer(guild, me);
            // Names no guild: once the player is a member, the requests still waiting at other
            // guilds have to go as well.
            hall.RemoveRequests(me);
            hall.AddHistory(guild, eGuildHistoryType::User_Join, member->nickname, member->key_card_idn);
            return eGuildResult::Success;
        }
        case eGuildJoinType::AcceptJoin: {
            // Asked before the limit, so that a player who repeats a request at the limit hears
            // that it is already there.
            if (HasRequested(guild, me)) return eGuildResult::AlreadyJoinRequest;
            const int pending = hall.RequestedBy(me).Count();
            // Counts the requests to all guilds together. With a limit of 3, the third passes
            // while 2 are pending, and a fourth is refused.
            if (pending >= ConfigOf(peer).max_join_requestcount) return eGuildResult::OverJoinRequestMax;
            // This member is never added to the guild; it only lends its fields to the waiting
            // entry.
            const auto member = NewMember(peer, eGuildUserType::Normal);
            const auto waiting = MakeShared<CS_Guild_Wait_User>();
            waiting->account_idx = member->account_idx;
            waiting->nickname = member->nickname;
            waiting->account_level = member->account_level;
            waiting->key_card_idn = member->key_card_idn;
            waiting->last_login_time = member->last_login_time;
            hall.AddRequest(guild, waiting, now);
            return eGuildResult::Success;
        }
        default: return eGuildResult::CannotJoinRequest;
    }
}

void JoinRequest(Peer& peer, const C2G_GuildJoinRequest& request) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    G2C_GuildJoinRequestAck reply;
    reply.guild_idx = request.guild_idx;
    const Shared<HallGuild> guild = hall.Find(request.guild_idx);
    // Membership is checked first, so a player with a guild gets this answer even when the guild
    // asked for is gone.
    if (MemberGuild(peer)) {
        reply.result = eGuildResult::AlreadyJoined;
    } else if (!guild) {
        reply.result = eGuildResult::IsDeleted;
    } else {
        // Join returns Success both for a member taken in at once and for a request left waiting;
        // the join type tells the client which it was.
        reply.join_type = guild->info->join_type;
        reply.result = Join(peer, *guild);
    }
    // Saved after a refusal too, since Join may have lifted a ban that has run out before another
    // rule refused the player.
    hall.Save();
    peer.Send(reply);
}

void CancelJoinRequest(Peer& peer, const C2G_GuildJoinRequestCancel& request) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    G2C_GuildJoinRequestCancelAck reply;
    reply.guild_idx = request.guild_idx;
    const Shared<HallGuild> guild = hall.Find(request.guild_idx);
    const int64_t me = Me(peer);
    if (MemberGuild(peer)) {
        reply.result = eGuildResult::AlreadyJoined;
    } else if (!guild) {
        reply.result = eGuildResult::IsDeleted;
    } else {
        // Runs before the removal, so a request that has lapsed is answered as already cancelled.
        LapseRequests(peer, *guild);
        const bool removed = hall.RemoveRequest(*guild, me);
        reply.result = removed ? eGuildResult::Success : eGuildResult::AlreadyJoinRequestCancel;
    }
    hall.Save();
    peer.Send(reply);
}

// Gives 0 for a level that the configuration does not list. Level 1 needs a row, since Join takes
// a guild with a maximum of 0 to be full.
int MaxUsersAt(const CS_GuildConfig& config, int level) {
    for (const auto& row : config.level_config)
        if (row->level == level) return row->max_user_count;
    return 0;
}

void Create(Peer& peer, const C2G_GuildCreate& request) {
    GuildHall& hall = GuildHall::Of(peer.GetServer());
    const CS_GuildConfig& config = ConfigOf(peer);
    G2C_GuildCreateAck reply;
    const int length = Utf16Length(request.guild_name);
    // The checks that cost nothing come first and the payment last, so a name that is refused
    // never takes the player's points.
    if (MemberGuild(peer)) {
        reply.result = eGuildResult::AlreadyJoined;
    } else if (length < config.guildname_min || length > config.guildname_max) {
        reply.result = eGuildResult::GuildNameLength;
    } else if (!IsPlainPlayerText(request.guild_name)) {
        reply.result = eGuildResult::AbuseWords;
    } else if (hall.FindByName(request.guild_name)) {
        reply.result = eGuildResult::ExistName;
    } else {
        reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
        const CS_RewardData price(CS_Point::RewardTypeOf(config.make_price_type), 0, config.make_price);
        // Pay is called only for a real price. A founding that is free succeeds without it, and
        // its reply carries the reward data as it was made.
        const bool paid = config.make_price <= 0 || price.reward_type == eREWARD_TYPE::None ||
                          Player(peer).Pay(price, *reply.reward_apply_data, ePointMixDisableContents::GuildEmblem);
        reply.result = paid ? eGuildResult::Success : eGuildResult::NotEnoughPoint;
    }
    if (reply.result != eGuildResult::Success) {
        // A failed payment leaves the data made above, which must not reach the client with a
        // refusal.
        reply.reward_apply_data = nullptr;
        return peer.Send(reply);
    }
    const auto guild = MakeShared<HallGuild>();
    const auto member = NewMember(peer, eGuildUserType::Master);
    guild->info = MakeShared<CS_GuildData>();
    CS_GuildData& info = *guild->info;
    // Taken only after the payment, so refusals use up no numbers. If the next number is 7, this
    // guild gets 7 and the file keeps 8, which the save below writes.
    info.guild_idx = hall.File().next_guild_idx++;
    info.guild_name = request.guild_name;
    info.emblem = request.emblem;
    info.master_nickname = member->nickname;
    // A new guild starts with requests that wait for approval, so Join puts players on its waiting
    // list.
    info.join_type = eGuildJoinType::AcceptJoin;
    info.guild_level = 1;
    info.user_max_count = MaxUsersAt(config, 1);
    info.maked_time = peer.GetServer().Now();
    guild->members.Add(member);
    // The info and the founder are in place before the hall gets the guild.
    hall.AddGuild(guild);
    hall.AddHistory(*guild, eGuildHistoryType::Guild_Create, member->nickname, member->key_card_idn);
    // The founder may still be waiting at other guilds; those requests must not outlive the
    // founding.
    hall.RemoveRequests(member->account_idx);
    hall.RemoveDeparture(member->account_idx);
    GuildOf(peer);
    hall.Save();
    peer.Send(reply);
}

// These handlers are local to this namespace and nothing else in it calls them, so a new one
// answers no request until it is listed here.
const Area kArea([](Routes& routes) {
    routes.On(Recommend);
    routes.On(Search);
    routes.On(MyJoinRequests);
    routes.On(UserList);
    routes.On(ShortInfo);
    routes.On(JoinRequest);
    routes.On(CancelJoinRequest);
    routes.On(Create);
});

}  // namespace

}  // namespace zqd::standin
